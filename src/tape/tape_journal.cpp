#include "tape/tape_journal.h"

#include <algorithm>
#include <charconv>
#include <optional>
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
  std::optional<std::size_t> Edit(const std::vector<JournalLine>& lines, std::size_t i);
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
    const std::optional<LineKey> key = ReadKey(line.text.substr(std::min(line.text.size(), std::size_t{7})));
    if (!key || line.text.size() < 8 || line.text[6] != ' ') {
      Fail("ogiltig radnyckel " + QuotedForMessage(line.text));
      return std::nullopt;
    }
    log_.notes.erase(*key);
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
  const auto it = std::lower_bound(log_.actions.begin(), log_.actions.end(), id,
                                   [](const TapeAction& a, int wanted) { return a.id < wanted; });
  return it != log_.actions.end() && it->id == id;
}

bool JournalApplier::SetNote(const std::pair<LineKey, std::string>& note) {
  if (!log_.notes.count(note.first) && log_.notes.size() >= kMaxNotes) return Fail("för många anteckningar");
  log_.notes[note.first] = note.second;
  return true;
}

// edit <at> <removed> <inserted>, the inserted actions' lines, note lines, done.
std::optional<std::size_t> JournalApplier::Edit(const std::vector<JournalLine>& lines, std::size_t i) {
  const std::string_view text = lines[i].text;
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
  // The edit is taken whole or not at all: it is gathered first.
  TapeLog edited;
  edited.actions.assign(log_.actions.begin(), log_.actions.begin() + static_cast<std::ptrdiff_t>(*at));
  JournalApplier part(std::move(edited));
  std::size_t j = i + 1;
  for (std::size_t n = 0; n < *inserted; ++n, ++j) {
    if (j >= lines.size() || !lines[j].complete) {
      Fail("ändringen är inte avslutad", true);
      return std::nullopt;
    }
    auto read = ReadLoneRecord(lines[j].text);
    auto* action = std::get_if<TapeAction>(&read);
    if (!action || !part.Append(*action)) {
      Fail(action ? part.detail_ : "ogiltig händelse i ändringen " + QuotedForMessage(lines[j].text));
      return std::nullopt;
    }
  }
  const auto after = log_.actions.begin() + static_cast<std::ptrdiff_t>(*at + *removed);
  if (after != log_.actions.end() && !part.log_.actions.empty() && after->id <= part.log_.actions.back().id) {
    Fail("händelserna i ändringen kommer inte före händelse " + std::to_string(after->id));
    return std::nullopt;
  }
  NoteChanges notes;
  for (;; ++j) {
    if (j >= lines.size() || !lines[j].complete) {
      Fail("ändringen är inte avslutad", true);
      return std::nullopt;
    }
    const std::string_view line = lines[j].text;
    if (line == "done") break;
    if (line.starts_with("unnote ")) {
      const std::optional<LineKey> key = ReadKey(line.substr(7));
      if (!key) {
        Fail("ogiltig radnyckel " + QuotedForMessage(line));
        return std::nullopt;
      }
      notes.emplace_back(*key, std::string());
      continue;
    }
    auto read = ReadLoneRecord(line);
    auto* note = std::get_if<std::pair<LineKey, std::string>>(&read);
    if (!note) {
      Fail("ogiltig anteckning i ändringen " + QuotedForMessage(line));
      return std::nullopt;
    }
    notes.push_back(std::move(*note));
  }
  const std::size_t tail = part.log_.actions.size();
  part.log_.actions.insert(part.log_.actions.end(), after, log_.actions.end());
  // An action after the edit whose line went with it would leave a log no file can hold.
  for (auto it = part.log_.actions.begin() + static_cast<std::ptrdiff_t>(tail); it != part.log_.actions.end(); ++it) {
    if (it->kind != ActionKind::Key && !part.HasAction(it->target.action)) {
      Fail("händelse " + std::to_string(it->id) + " gäller en rad som ändringen tar bort");
      return std::nullopt;
    }
  }
  for (auto& [key, text] : notes) {
    if (text.empty()) {
      log_.notes.erase(key);
    } else if (!SetNote({key, std::move(text)})) {
      return std::nullopt;
    }
  }
  log_.actions = std::move(part.log_.actions);
  return j + 1;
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
