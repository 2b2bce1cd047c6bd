#include "tape/tape_journal.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <set>
#include <variant>

#include "tape/tape_file.h"
#include "tape/tape_file_text.h"

namespace numora {

namespace {

std::optional<std::size_t> ReadSize(std::string_view t) {
  if (t.empty() || (t.size() > 1 && t[0] == '0') || !std::all_of(t.begin(), t.end(), IsDigit)) return std::nullopt;
  std::size_t value = 0;
  const auto result = std::from_chars(t.data(), t.data() + t.size(), value);
  if (result.ec != std::errc() || result.ptr != t.data() + t.size()) return std::nullopt;
  return value;
}

std::optional<LineKey> ReadKey(std::string_view t) {
  const std::size_t dot = t.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const auto action = ReadSize(t.substr(0, dot));
  const auto part = ReadSize(t.substr(dot + 1));
  if (!action || !part || *action == 0 || *action > 2147483647u || *part > 2147483647u) return std::nullopt;
  return LineKey{static_cast<int>(*action), static_cast<int>(*part)};
}

std::string NoteChangeLine(const std::pair<LineKey, std::string>& change) {
  const std::string line = NoteLine(change.first, change.second);
  // A note with nothing writable is no note, as a file would hold it.
  if (change.second.empty() || line.size() == 6 + KeyText(change.first).size()) return "unnote " + KeyText(change.first);
  return line;
}

// Lines of the journal, each with whether its line end was there.
struct JournalLine {
  std::string_view text;
  bool complete = false;
};

std::vector<JournalLine> SplitLines(std::string_view bytes) {
  std::vector<JournalLine> lines;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    if (end == std::string_view::npos) {
      lines.push_back({bytes, false});
      break;
    }
    lines.push_back({bytes.substr(0, end), true});
    bytes.remove_prefix(end + 1);
  }
  return lines;
}

// Nothing but NUL bytes: what a file system may show of a write that a power cut stopped.
bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == '\0'; });
}

class JournalApplier {
 public:
  explicit JournalApplier(TapeLog base) : log_(std::move(base)) {}

  // The records from line `first` on; stops at the first it cannot take.
  JournalReading Run(const std::vector<JournalLine>& lines, std::size_t first);

 private:
  // Takes the record that starts at line `i`; returns the line after it, or nullopt.
  std::optional<std::size_t> Record(const std::vector<JournalLine>& lines, std::size_t i);
  struct Splice {
    std::size_t at = 0;
    std::size_t removed = 0;
    std::size_t inserted = 0;
  };
  struct ById {
    bool operator()(const TapeAction& a, int id) const { return a.id < id; }
    bool operator()(int id, const TapeAction& a) const { return id < a.id; }
  };
  std::optional<std::size_t> Edit(const std::vector<JournalLine>& lines, std::size_t i);
  std::optional<Splice> ReadSplice(std::string_view text);
  bool FitsIn(const Splice& splice, const std::vector<TapeAction>& before, const TapeAction& action);
  bool ClosesBefore(const Splice& splice, const std::vector<TapeAction>& inserted);
  bool LeavesNoLineBehind(const Splice& splice, const std::vector<TapeAction>& inserted);
  bool RoomForNotes(const NoteChanges& notes);
  std::optional<std::pair<LineKey, std::string>> ReadNoteChange(std::string_view line);
  std::optional<std::size_t> Cut() {
    Fail("ändringen är inte avslutad", true);
    return std::nullopt;
  }
  bool Append(const TapeAction& action);
  bool SetNote(const std::pair<LineKey, std::string>& note);
  bool HasAction(int id) const;
  bool Fail(std::string detail, bool cut = false) {
    detail_ = std::move(detail);
    cut_ = cut;
    return false;
  }

  TapeLog log_;
  std::string detail_;
  bool cut_ = false;
};

JournalReading JournalApplier::Run(const std::vector<JournalLine>& lines, std::size_t first) {
  JournalReading reading;
  std::size_t i = first;
  while (i < lines.size()) {
    const std::optional<std::size_t> next = Record(lines, i);
    if (!next) break;
    ++reading.records;
    i = *next;
  }
  if (i < lines.size()) {
    reading.line = static_cast<int>(i) + 1;
    // A write cut short leaves an unfinished last line, an unfinished edit, or blank bytes.
    const bool onlyBlankAfter =
        std::all_of(lines.begin() + static_cast<std::ptrdiff_t>(i), lines.end(), [](const JournalLine& l) {
          return IsBlank(l.text);
        });
    reading.cut = cut_ || onlyBlankAfter || (i + 1 == lines.size() && !lines[i].complete);
    reading.damaged = !reading.cut;
    reading.detail = detail_;
  }
  reading.log = std::move(log_);
  return reading;
}

std::optional<std::size_t> JournalApplier::Record(const std::vector<JournalLine>& lines, std::size_t i) {
  const JournalLine& line = lines[i];
  if (!line.complete) {
    Fail("raden är inte avslutad", true);
    return std::nullopt;
  }
  const std::string_view word = line.text.substr(0, line.text.find(' '));
  if (word == "edit") return Edit(lines, i);
  if (word == "unnote") {
    const auto change = ReadNoteChange(line.text);
    if (!change) return std::nullopt;
    log_.notes.erase(change->first);
    return i + 1;
  }
  auto read = ReadLoneRecord(line.text);
  if (auto* why = std::get_if<std::string>(&read)) {
    Fail(*why);
    return std::nullopt;
  }
  if (auto* action = std::get_if<TapeAction>(&read)) {
    if (!Append(*action)) return std::nullopt;
    return i + 1;
  }
  if (!SetNote(std::get<std::pair<LineKey, std::string>>(read))) return std::nullopt;
  return i + 1;
}

bool JournalApplier::Append(const TapeAction& action) {
  if (!log_.actions.empty() && action.id <= log_.actions.back().id)
    return Fail("händelse " + std::to_string(action.id) + " kommer efter händelse " +
                std::to_string(log_.actions.back().id));
  if (log_.actions.size() >= kMaxLoggedActions) return Fail("remsan rymmer inga fler steg");
  // As in a tape file: a correction names a line of an action before it.
  if (action.kind != ActionKind::Key && !HasAction(action.target.action))
    return Fail("händelse " + std::to_string(action.target.action) + " finns inte före raden");
  log_.actions.push_back(action);
  return true;
}

bool JournalApplier::HasAction(int id) const {
  return std::binary_search(log_.actions.begin(), log_.actions.end(), id, ById{});
}

bool JournalApplier::SetNote(const std::pair<LineKey, std::string>& note) {
  if (!log_.notes.count(note.first) && log_.notes.size() >= kMaxNotes) return Fail("för många anteckningar");
  log_.notes[note.first] = note.second;
  return true;
}

// edit <at> <removed> <inserted>, the inserted actions' lines, note lines, done. The edit
// is gathered and checked first, then applied whole; an edit is not a copy of the log, so a
// long journal of undos on a long tape reads in time.
std::optional<std::size_t> JournalApplier::Edit(const std::vector<JournalLine>& lines, std::size_t i) {
  const std::optional<Splice> splice = ReadSplice(lines[i].text);
  if (!splice) return std::nullopt;
  std::size_t j = i + 1;
  std::vector<TapeAction> inserted;
  for (std::size_t n = 0; n < splice->inserted; ++n, ++j) {
    if (j >= lines.size() || !lines[j].complete) return Cut();
    auto read = ReadLoneRecord(lines[j].text);
    auto* action = std::get_if<TapeAction>(&read);
    if (!action) {
      Fail("ogiltig händelse i ändringen " + QuotedForMessage(lines[j].text));
      return std::nullopt;
    }
    if (!FitsIn(*splice, inserted, *action)) return std::nullopt;
    inserted.push_back(*action);
  }
  if (!ClosesBefore(*splice, inserted)) return std::nullopt;
  NoteChanges notes;
  for (;; ++j) {
    if (j >= lines.size() || !lines[j].complete) return Cut();
    if (lines[j].text == "done") break;
    std::optional<std::pair<LineKey, std::string>> change = ReadNoteChange(lines[j].text);
    if (!change) return std::nullopt;
    notes.push_back(std::move(*change));
  }
  if (!LeavesNoLineBehind(*splice, inserted) || !RoomForNotes(notes)) return std::nullopt;
  const auto from = log_.actions.begin() + static_cast<std::ptrdiff_t>(splice->at);
  log_.actions.insert(log_.actions.erase(from, from + static_cast<std::ptrdiff_t>(splice->removed)),
                      inserted.begin(), inserted.end());
  for (auto& [key, text] : notes) {
    if (text.empty())
      log_.notes.erase(key);
    else
      log_.notes[key] = std::move(text);
  }
  return j + 1;
}

std::optional<JournalApplier::Splice> JournalApplier::ReadSplice(std::string_view text) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    fields.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  const auto at = fields.size() == 4 ? ReadSize(fields[1]) : std::nullopt;
  const auto removed = fields.size() == 4 ? ReadSize(fields[2]) : std::nullopt;
  const auto inserted = fields.size() == 4 ? ReadSize(fields[3]) : std::nullopt;
  const std::size_t size = log_.actions.size();
  if (!at || !removed || !inserted || *at > size || *removed > size - *at) {
    Fail("ogiltig ändring " + QuotedForMessage(text));
    return std::nullopt;
  }
  if (size - *removed + std::min(*inserted, kMaxLoggedActions + 1) > kMaxLoggedActions) {
    Fail("remsan rymmer inga fler steg");
    return std::nullopt;
  }
  return Splice{*at, *removed, *inserted};
}

// An inserted action's id rises from the one before it, and a correction names a line of an
// action before it: in the log before the edit, or inserted before it.
bool JournalApplier::FitsIn(const Splice& splice, const std::vector<TapeAction>& before, const TapeAction& action) {
  const int previous = !before.empty() ? before.back().id : splice.at > 0 ? log_.actions[splice.at - 1].id : 0;
  if (action.id <= previous)
    return Fail("händelse " + std::to_string(action.id) + " kommer efter händelse " + std::to_string(previous));
  if (action.kind == ActionKind::Key) return true;
  const int target = action.target.action;
  const auto prefixEnd = log_.actions.begin() + static_cast<std::ptrdiff_t>(splice.at);
  const bool inPrefix = std::binary_search(log_.actions.begin(), prefixEnd, target, ById{});
  const bool inserted = std::binary_search(before.begin(), before.end(), target, ById{});
  if (inPrefix || inserted) return true;
  return Fail("händelse " + std::to_string(target) + " finns inte före raden");
}

// The actions after the edit come after the last one it inserts.
bool JournalApplier::ClosesBefore(const Splice& splice, const std::vector<TapeAction>& inserted) {
  const std::size_t next = splice.at + splice.removed;
  if (next >= log_.actions.size()) return true;
  const int last = !inserted.empty() ? inserted.back().id : splice.at > 0 ? log_.actions[splice.at - 1].id : 0;
  if (log_.actions[next].id > last) return true;
  return Fail("händelserna i ändringen kommer inte före händelse " + std::to_string(log_.actions[next].id));
}

// An action after the edit whose line went with it would leave a log no file can hold.
bool JournalApplier::LeavesNoLineBehind(const Splice& splice, const std::vector<TapeAction>& inserted) {
  if (splice.removed == 0) return true;
  std::vector<int> gone;
  for (std::size_t k = splice.at; k < splice.at + splice.removed; ++k) {
    const int id = log_.actions[k].id;
    if (!std::binary_search(inserted.begin(), inserted.end(), id, ById{})) gone.push_back(id);
  }
  for (std::size_t k = splice.at + splice.removed; k < log_.actions.size(); ++k) {
    const TapeAction& a = log_.actions[k];
    if (a.kind != ActionKind::Key && std::binary_search(gone.begin(), gone.end(), a.target.action))
      return Fail("händelse " + std::to_string(a.id) + " gäller en rad som ändringen tar bort");
  }
  return true;
}

bool JournalApplier::RoomForNotes(const NoteChanges& notes) {
  std::size_t count = log_.notes.size();
  std::set<LineKey> added;
  for (const auto& [key, text] : notes)
    if (!text.empty() && !log_.notes.count(key) && added.insert(key).second) ++count;
  return count <= kMaxNotes || Fail("för många anteckningar");
}

std::optional<std::pair<LineKey, std::string>> JournalApplier::ReadNoteChange(std::string_view line) {
  if (line.starts_with("unnote ")) {
    const std::optional<LineKey> key = ReadKey(line.substr(7));
    if (key) return std::make_pair(*key, std::string());
    Fail("ogiltig radnyckel " + QuotedForMessage(line));
    return std::nullopt;
  }
  auto read = ReadLoneRecord(line);
  if (auto* note = std::get_if<std::pair<LineKey, std::string>>(&read)) return std::move(*note);
  Fail("ogiltig anteckning i ändringen " + QuotedForMessage(line));
  return std::nullopt;
}

}  // namespace

std::string JournalHash(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3u;
  }
  char text[17];
  for (int i = 15; i >= 0; --i, hash >>= 4) text[i] = "0123456789abcdef"[hash & 0xf];
  return std::string(text, 16);
}

std::string JournalHeader(std::string_view baseBytes) {
  return std::string(kTapeJournalMagic) + " " + std::to_string(kTapeJournalVersion) + " " +
         std::to_string(baseBytes.size()) + " " + JournalHash(baseBytes) + "\n";
}

std::string JournalAppend(const TapeAction& action) { return ActionLine(action) + "\n"; }

std::string JournalEdit(std::size_t at, std::size_t removed, const std::vector<TapeAction>& inserted,
                        const NoteChanges& notes) {
  std::string out;
  const bool notesAlone = removed == 0 && inserted.empty();
  if (!notesAlone)
    out = "edit " + std::to_string(at) + " " + std::to_string(removed) + " " + std::to_string(inserted.size()) + "\n";
  for (const TapeAction& action : inserted) out += ActionLine(action) + "\n";
  for (const auto& change : notes) out += NoteChangeLine(change) + "\n";
  if (!notesAlone) out += "done\n";
  return out;
}

JournalFit FitOfJournal(std::string_view journal, std::string_view baseBytes) {
  const std::size_t end = journal.find('\n');
  const std::string_view first = journal.substr(0, end);
  const std::string prefix = std::string(kTapeJournalMagic) + " ";
  if (end == std::string_view::npos || !first.starts_with(prefix)) return JournalFit::NotAJournal;
  // A journal of another version is kept for the program that wrote it, never let go.
  const std::string version = std::to_string(kTapeJournalVersion) + " ";
  if (!first.substr(prefix.size()).starts_with(version)) return JournalFit::NotAJournal;
  const std::string expected = JournalHeader(baseBytes);
  return first == std::string_view(expected).substr(0, expected.size() - 1) ? JournalFit::Fits : JournalFit::OtherBase;
}

JournalReading ReadJournal(TapeLog base, std::string_view journal) {
  const std::vector<JournalLine> lines = SplitLines(journal);
  return JournalApplier(std::move(base)).Run(lines, 1);
}

}  // namespace numora
