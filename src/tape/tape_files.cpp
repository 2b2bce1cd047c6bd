#include "tape/tape_files.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <set>
#include <vector>
#include <system_error>
#include <variant>

#include "platform/files.h"
#include "platform/file_lock.h"
#include "platform/path_text.h"
#include "platform/positioned_io.h"
#include "tape/tape_file.h"

namespace numora {

namespace {

// Codes beside errno's (and platform/files.h's) for a tape that is not saved.
constexpr int kKeptByAnotherWindow = -2;  // the kept tape of a window that owns it
constexpr int kIsTheLock = -3;            // the lock file itself
constexpr int kIsAJournal = -4;           // the journal of a tape kept as it is typed
constexpr int kIsThisWindowsFile = -5;    // where this window keeps its tape as it is typed

constexpr const char* kHeldByAnotherWindow =
    "Remsan sparas redan av ett annat Numora-fönster i den här mappen. Det här fönstret börjar med en tom "
    "remsa och sparar inte över den; när det stängs kan du spara remsan som en egen fil.";
constexpr const char* kHeldKeptElsewhere =
    "Remsan sparas redan av ett annat Numora-fönster i den här mappen. Det här fönstret börjar med en tom "
    "remsa. Remsan sparas i ";

// A window without the lock that was started with a tape file says that it holds that file.
std::string HeldElsewhereWithFile(const std::filesystem::path& file, const std::filesystem::path& keptIn) {
  std::string message = "Remsan sparas redan av ett annat Numora-fönster i den här mappen. Det här fönstret visar "
                        "remsan i " + Utf8Path(file.filename()) + ".";
  if (!keptIn.empty()) return message + " Ändringar sparas i " + Utf8Path(keptIn.filename()) + " medan du skriver.";
  return message + " När fönstret stängs kan du spara remsan som en fil.";
}

// The files of a window that is not the owner: "Remsa 2.remsa", "Remsa 3.remsa", ...
std::string OwnFileName(int number) { return "Remsa " + std::to_string(number) + ".remsa"; }
constexpr int kMostWindows = 999;

// The number of "Remsa <n>.remsa" or "Remsa <n>.journal" (n from 2), or 0.
int OwnFileNumber(const std::string& name) {
  constexpr std::string_view prefix = "Remsa ";
  if (!name.starts_with(prefix)) return 0;
  const std::size_t dot = name.find('.', prefix.size());
  if (dot == std::string::npos) return 0;
  const std::string extension = name.substr(dot);
  if (extension != ".remsa" && extension != ".journal") return 0;
  const std::string digits = name.substr(prefix.size(), dot - prefix.size());
  if (digits.empty() || digits.size() > 3 || digits[0] == '0' ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  const int number = std::stoi(digits);
  return number >= 2 ? number : 0;
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!out.empty()) out += "\n\n";
    out += part;
  }
  return out;
}

// Whether the log's ids are 1, 2, 3...: as the document numbers a tape it reads.
bool NumberedFromOne(const TapeLog& log) {
  for (std::size_t i = 0; i < log.actions.size(); ++i)
    if (log.actions[i].id != static_cast<int>(i) + 1) return false;
  return true;
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  if (std::filesystem::equivalent(a, b, ec)) return true;
  std::error_code ecA;
  std::error_code ecB;
  const std::filesystem::path canonicalA = std::filesystem::weakly_canonical(a, ecA);
  const std::filesystem::path canonicalB = std::filesystem::weakly_canonical(b, ecB);
  return !ecA && !ecB && canonicalA == canonicalB;
}

// The lock of a lock file, or of a journal (which the next start reads while it is locked).
bool LockWithoutWaiting(int fd, bool& heldByAnother, LockRegion region = LockRegion::FirstByte) {
  const LockAnswer answer = TryLockFile(fd, region);
  heldByAnother = answer.heldByAnother;
  return answer.locked;
}

void CloseLock(int fd, LockRegion region = LockRegion::FirstByte) {
  UnlockFile(fd, region);
  CloseFile(fd);
}

std::string ReplayFailedMessage(const std::filesystem::path& path, const std::string& error) {
  return "Remsan i filen " + Utf8Path(path) + " kan inte öppnas: beloppen ger ett räknefel (" + error + ").";
}

// Why a tape was not saved, in Swedish ("disken är full").
std::string SaveErrorText(int code) {
  switch (code) {
    case kKeptByAnotherWindow: return "där sparar ett annat Numora-fönster sin remsa";
    case kIsTheLock: return "det är låsfilen för remsan som sparas till nästa start";
    case kIsAJournal: return "det är journalen för en remsa som sparas medan du skriver";
    case kIsThisWindowsFile: return "där sparas den här remsan medan du skriver; välj ett annat namn";
    default: return FileErrorText(code);
  }
}

// A tape file read and checked, or nullopt and the message that says why not, naming it.
std::optional<TapeLog> LoadTapeLog(const std::filesystem::path& path, std::string& message) {
  std::string bytes;
  const int code = ReadFileWhole(path, kMaxTapeFileBytes, bytes);
  if (code == EFBIG) {
    message = TapeFileMessage(Utf8Path(path), TapeFileError{TapeFileProblem::TooLarge, 0, {}});
    return std::nullopt;
  }
  if (code != 0) {
    message = "Remsan i filen " + Utf8Path(path) + " kan inte öppnas: " + FileErrorText(code) + ".";
    return std::nullopt;
  }
  auto read = ReadTapeFile(bytes);
  if (auto* error = std::get_if<TapeFileError>(&read)) {
    message = TapeFileMessage(Utf8Path(path), *error);
    return std::nullopt;
  }
  return std::get<TapeLog>(std::move(read));
}

// The log as a tape file, whole or not at all: 0 or the error code. Every tape the
// document holds fits a tape file (tape_log.h's limits), so none is refused for its size.
int SaveTapeLog(const std::filesystem::path& path, const TapeLog& log) {
  return ReplaceFileWhole(path, WriteTapeFile(log));
}

}  // namespace

TapeFileOutcome TapeFiles::Open(TapeDocument& doc, const std::filesystem::path& path) {
  TapeFileOutcome outcome;
  std::optional<TapeLog> log = LoadTapeLog(path, outcome.message);
  if (!log) return outcome;
  if (const Outcome opened = doc.Open(std::move(*log)); !opened.ok()) {
    outcome.message = ReplayFailedMessage(path, opened.failure().message);
    return outcome;
  }
  outcome.done = true;
  outcome.status = "Remsan i " + Utf8Path(path.filename()) + " är öppnad.";
  fileGeneration_ = doc.Generation();
  heldFile_ = path;
  return outcome;
}

TapeFileOutcome TapeFiles::Save(const TapeDocument& doc, const std::filesystem::path& path) {
  TapeFileOutcome outcome;
  int code = RefusedSaveTarget(path);
  if (code == 0) code = SaveTapeLog(path, doc.Saved());
  if (code != 0) {
    outcome.message = "Kan ej spara remsan i filen " + Utf8Path(path) + ": " + SaveErrorText(code) +
                      ". En tidigare fil med det namnet är orörd.";
    return outcome;
  }
  outcome.done = true;
  outcome.status = "Remsan är sparad i " + Utf8Path(path.filename()) + ".";
  fileGeneration_ = doc.Generation();
  heldFile_ = path;
  return outcome;
}

TapeFiles::~TapeFiles() { LetGoOfLock(); }

void TapeFiles::LetGoOfLock() {
  if (lockFd_ >= 0) CloseLock(lockFd_);
  lockFd_ = -1;
}

// A read-only directory may still hold a lock file from before; a read-only descriptor
// takes a lock as well.
bool TapeFiles::TakeLock() {
  const std::filesystem::path lock = File(kKeptTapeLock);
  int error = 0;
  lockFd_ = OpenLockFile(lock, error);
  if (lockFd_ < 0 && (error == EACCES || error == EROFS)) lockFd_ = OpenRegularFile(lock, O_RDONLY, error);
  if (lockFd_ < 0) return true;
  bool heldByAnother = false;
  if (LockWithoutWaiting(lockFd_, heldByAnother)) return true;
  LetGoOfLock();
  return !heldByAnother;
}

KeptTapeStart TapeFiles::StartKeptTape(const std::filesystem::path& dataDir, TapeDocument& doc,
                                       AppendWriteFn write) {
  LetGoOfLock();
  if (keeper_) keeper_->Stop();
  keeper_ = std::make_unique<TapeKeeper>(write);
  dir_ = dataDir;
  doc_ = &doc;
  fileGeneration_ = doc.Generation();
  owns_ = TakeLock();
  return owns_ ? StartOwnedTape(doc) : StartOwnFile(doc);
}

KeptTapeStart TapeFiles::StartKeptTapeWith(const std::filesystem::path& dataDir, TapeDocument& doc,
                                           const std::filesystem::path& file, AppendWriteFn write) {
  KeptTapeStart start = StartKeptTape(dataDir, doc, std::move(write));
  if (file.empty()) return start;
  const TapeFileOutcome opened = Open(doc, file);
  if (!opened.done) {
    start.message = Joined({start.message, opened.message});
    return start;
  }
  start.shown = start.fileOpened = true;
  start.status = opened.status;
  // Without the lock the start said only that this window begins empty, which it does not.
  if (!owns_) start.message = HeldElsewhereWithFile(file, KeptIn());
  return start;
}

KeptTapeStart TapeFiles::StartOwnedTape(TapeDocument& doc) {
  KeptTapeStart start;
  if (lockFd_ >= 0) {
    RemoveLeftoverTemporaries(File(kKeptTapeFile));
    RemoveLeftoverTemporaries(File(kKeepNothingMark));
  }
  std::vector<std::string> messages;
  if (KeepsTape()) {
    const std::filesystem::path tape = File(kKeptTapeFile);
    KeptPair pair = ReadKeptPair(tape);
    messages = pair.messages;
    start.status = pair.status;
    std::optional<std::string> onDisk;  // the tape file, when it holds the document's log as it is
    if (pair.log) {
      const bool asRead = pair.journalRecords == 0 && NumberedFromOne(*pair.log);
      const bool found = !pair.baseBytes.empty() || pair.journalRecords > 0;
      if (const Outcome restored = doc.Restore(std::move(*pair.log)); restored.ok()) {
        start.shown = found;
        if (asRead) onDisk = pair.baseBytes;
      } else {
        messages.push_back(PutAsideKept(ReplayFailedMessage(tape, restored.failure().message)));
        start.status.clear();
        onDisk = std::string();
      }
    } else {
      onDisk = std::string();  // put aside: there is no tape file now
    }
    // Where something else stands in the tape file's place, nothing can go on from it.
    const FileKind kind = KindOfFile(tape);
    if (kind == FileKind::Missing || kind == FileKind::Regular) messages.push_back(KeepFromNow(doc, onDisk));
  }
  if (lockFd_ >= 0) messages.push_back(NameLeftTapes());
  start.message = Joined(messages);
  return start;
}

// Another window owns the kept tape: this one keeps its tape in a file of its own, the first
// number that nothing has, locked by its journal while the window runs.
KeptTapeStart TapeFiles::StartOwnFile(TapeDocument& doc) {
  KeptTapeStart start;
  for (int number = 2; number <= kMostWindows; ++number) {
    const std::filesystem::path tape = *dir_ / OwnFileName(number);
    if (KindOfFile(tape) != FileKind::Missing || KindOfFile(JournalBeside(tape)) != FileKind::Missing) continue;
    const int code = keeper_->OpenJournal(tape, true);
    if (code == EEXIST) continue;  // another window took it just now
    if (code != 0) break;
    bool held = false;
    LockWithoutWaiting(keeper_->JournalDescriptor(), held, LockRegion::BeyondJournal);
    if (keeper_->Start(doc, std::string()) != 0) {
      keeper_->Discard();
      break;
    }
    start.message = kHeldKeptElsewhere + OwnFileName(number) + ".";
    return start;
  }
  start.message = kHeldByAnotherWindow;
  return start;
}

// The tape kept as it is typed from now on; empty, or the message why it cannot be.
std::string TapeFiles::KeepFromNow(TapeDocument& doc, const std::optional<std::string>& baseBytes) {
  const std::filesystem::path tape = File(kKeptTapeFile);
  int code = keeper_->OpenJournal(tape, false);
  if (code == 0) code = keeper_->Start(doc, baseBytes);
  if (code == 0) return {};
  keeper_->Stop();
  return "Remsan kan inte sparas medan du skriver (" + Utf8Path(JournalBeside(tape)) + ": " + FileErrorText(code) +
         "). Den sparas när programmet avslutas.";
}

// The tapes other windows left when they ended without asking (a crash, a kill, a logout):
// a journal is written into its tape file, so that the tape opens as any other; a window
// that still runs holds its journal's lock and is left alone. One message names them all.
std::string TapeFiles::NameLeftTapes() const {
  std::set<int> numbers;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(*dir_, ec), end; !ec && it != end; it.increment(ec))
    if (const int number = OwnFileNumber(Utf8Path(it->path().filename())); number != 0) numbers.insert(number);
  std::vector<std::string> left;
  std::vector<std::string> messages;
  for (const int number : numbers) {
    const std::filesystem::path tape = *dir_ / OwnFileName(number);
    if (!CollectLeftTape(tape, messages)) continue;
    if (KindOfFile(tape) == FileKind::Regular) left.push_back(OwnFileName(number));
  }
  if (left.size() == 1) messages.push_back("En remsa från ett annat fönster finns kvar: " + left.front());
  if (left.size() > 1) {
    std::string names;
    for (const std::string& name : left) names += (names.empty() ? "" : ", ") + name;
    messages.push_back("Remsor från andra fönster finns kvar: " + names);
  }
  return Joined(messages);
}

bool TapeFiles::KeepsTape() const {
  if (!dir_) return true;
  std::error_code ec;
  return !std::filesystem::exists(File(kKeepNothingMark), ec);
}

std::string TapeFiles::SetKeepTape(bool keep) {
  if (!dir_) return {};
  const std::filesystem::path mark = File(kKeepNothingMark);
  int code = 0;
  if (keep) {
    std::error_code ec;
    std::filesystem::remove(mark, ec);
    code = ec.value();
  } else {
    code = ReplaceFileWhole(mark, {});
  }
  if (code != 0) return "Valet kunde inte sparas i " + Utf8Path(mark) + ": " + FileErrorText(code) + ".";
  if (!owns_ || !doc_) return {};
  if (keep) return KeepFromNow(*doc_, std::nullopt);
  // Nothing is kept from now on: the journal goes, and the tape file stays as it was.
  keeper_->Stop();
  std::error_code ec;
  std::filesystem::remove(File(kKeptJournal), ec);
  return {};
}

// A tape another window left: its journal (when no window holds it) written into the tape
// file and removed; a tape with nothing on it removed. False when a window still works on
// it.
bool TapeFiles::CollectLeftTape(const std::filesystem::path& tape, std::vector<std::string>& messages) const {
  const std::filesystem::path journal = JournalBeside(tape);
  if (KindOfFile(journal) != FileKind::Regular) return true;
  int error = 0;
  const int fd = OpenRegularFile(journal, O_RDWR, error);
  if (fd < 0) return false;
  bool held = false;
  if (!LockWithoutWaiting(fd, held, LockRegion::BeyondJournal) && held) {
    CloseLock(fd, LockRegion::BeyondJournal);
    return false;
  }
  KeptPair pair = ReadKeptPair(tape);
  for (std::string& message : pair.messages) messages.push_back(std::move(message));
  const bool nothingOnIt = pair.log && pair.log->actions.empty() && pair.log->notes.empty();
  const bool written = pair.log && !nothingOnIt && ReplaceFileWhole(tape, WriteTapeFile(*pair.log)) == 0;
  // Closed first: Windows removes no file that is open.
  CloseLock(fd, LockRegion::BeyondJournal);
  std::error_code ec;
  if (nothingOnIt) std::filesystem::remove(tape, ec);
  if (nothingOnIt || written) std::filesystem::remove(journal, ec);
  return true;
}

std::string TapeFiles::PutAsideKept(std::string message) const {
  for (const char* name : {kKeptTapeFile, kKeptJournal}) {
    const std::filesystem::path path = File(name);
    if (KindOfFile(path) != FileKind::Regular) continue;
    const std::filesystem::path aside = FreeAsideName(path);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (!ec) message += " Filen har flyttats till " + Utf8Path(aside) + ".";
  }
  return message;
}

KeptTapeEnd TapeFiles::KeepAtEnd(const TapeDocument& doc, WindowEnd how) {
  KeptTapeEnd end;
  if (!dir_) return end;
  if (!owns_) return KeepOwnFileAtEnd(doc, how);
  if (!KeepsTape()) {
    keeper_->Stop();
    return end;
  }
  // Numbered as the next start numbers it, so that the next start need not write it again.
  const int code = keeper_->Finish(File(kKeptTapeFile), Renumbered(doc.Saved(), 1));
  if (code == 0) return end;
  end.message = "Remsan kunde inte sparas till nästa start i " + Utf8Path(File(kKeptTapeFile)) + ": " +
                SaveErrorText(code) + ".";
  if (keeper_->Keeping()) {
    end.message += " Det du skrivit finns kvar i " + std::string(kKeptJournal) + " och läses in vid nästa start.";
    keeper_->Stop();
    return end;
  }
  end.offerAFile = how == WindowEnd::Asked;
  return end;
}

KeptTapeEnd TapeFiles::KeepOwnFileAtEnd(const TapeDocument& doc, WindowEnd how) {
  KeptTapeEnd end;
  const bool nothingToLose = doc.Actions().empty() || doc.Generation() == fileGeneration_;
  if (nothingToLose) {
    LetGoOfOwnFile();
  } else if (how == WindowEnd::Told) {
    // No question may hold up a logout: the tape stays in its own file, which the next
    // start names.
    if (keeper_ && keeper_->Keeping()) keeper_->Finish(keeper_->TapeFile(), Renumbered(doc.Saved(), 1));
  } else {
    end.offerAFile = true;
  }
  return end;
}

void TapeFiles::KeepNow() {
  if (keeper_ && keeper_->Keeping()) keeper_->Compact();
}

void TapeFiles::LetGoOfOwnFile() {
  if (!owns_ && keeper_) keeper_->Discard();
}

std::filesystem::path TapeFiles::KeptIn() const {
  return keeper_ && keeper_->Keeping() ? keeper_->TapeFile() : std::filesystem::path();
}

HeldTapeFile TapeFiles::Held(const TapeDocument& doc) const {
  if (!heldFile_.empty()) return {heldFile_, doc.Generation() != fileGeneration_};
  return {KeptIn(), false};
}

std::string TapeFiles::TakeKeepingTrouble() {
  const int code = keeper_ ? keeper_->TakeFailure() : 0;
  if (code == 0) return {};
  return "Remsan kan inte längre sparas medan du skriver (" + Utf8Path(JournalBeside(keeper_->TapeFile())) + ": " +
         FileErrorText(code) + "). Den sparas när programmet avslutas.";
}

int TapeFiles::RefusedSaveTarget(const std::filesystem::path& path) const {
  if (!dir_) return 0;
  if (SameFile(path, File(kKeptTapeLock))) return kIsTheLock;
  const std::string name = Utf8Path(path.filename());
  if ((name == kKeptJournal || OwnFileNumber(name) != 0) && path.extension() == ".journal" &&
      SameFile(path.parent_path(), *dir_))
    return kIsAJournal;
  if (!owns_ && keeper_ && !keeper_->TapeFile().empty() && SameFile(path, keeper_->TapeFile())) return kIsThisWindowsFile;
  if (!owns_ && SameFile(path, File(kKeptTapeFile))) return kKeptByAnotherWindow;
  return 0;
}

}  // namespace numora
