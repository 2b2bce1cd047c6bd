#include "tape/tape_keeper.h"

#include <cerrno>
#include <system_error>
#include <variant>

#include "platform/files.h"
#include "platform/path_text.h"
#include "tape/tape_file.h"

namespace numora {

namespace {

std::string Name(const std::filesystem::path& path) { return Utf8Path(path.filename()); }

// Moves a file that cannot be read out of the way; the message says where to.
std::string PutAside(const std::filesystem::path& path, std::string message) {
  if (KindOfFile(path) != FileKind::Regular) return message;
  const std::filesystem::path aside = FreeAsideName(path);
  std::error_code ec;
  std::filesystem::rename(path, aside, ec);
  if (!ec) message += " Filen har flyttats till " + Utf8Path(aside) + ".";
  return message;
}

std::string ReadFailure(const std::filesystem::path& path, int code) {
  if (code == EFBIG)
    return TapeFileMessage(Utf8Path(path), TapeFileError{TapeFileProblem::TooLarge, 0, {}});
  return "Remsan i filen " + Utf8Path(path) + " kan inte öppnas: " + FileErrorText(code) + ".";
}

// A journal whose first line was being written when the program ended holds nothing yet.
bool IsUnfinishedHeader(std::string_view bytes) {
  return bytes.find('\n') == std::string_view::npos && std::string_view(kTapeJournalMagic).starts_with(bytes.substr(
                                                            0, std::min(bytes.size(), kTapeJournalMagic.size())));
}

void ApplyJournal(const std::filesystem::path& journal, KeptPair& pair) {
  if (KindOfFile(journal) == FileKind::Missing) return;
  std::string bytes;
  if (const int code = ReadFileWhole(journal, kMaxTapeFileBytes, bytes); code != 0) {
    pair.messages.push_back(PutAside(journal, "Ändringarna av remsan i " + Utf8Path(journal) +
                                                  " kan inte läsas: " + FileErrorText(code) + "."));
    return;
  }
  if (bytes.empty() || IsUnfinishedHeader(bytes)) return;
  switch (FitOfJournal(bytes, pair.baseBytes)) {
    case JournalFit::OtherBase: return;  // the tape was written whole after its last change
    case JournalFit::NotAJournal:
      pair.messages.push_back(PutAside(journal, "Filen " + Utf8Path(journal) +
                                                    " är ingen journal över remsan och har inte lästs."));
      return;
    case JournalFit::Fits: break;
  }
  JournalReading reading = ReadJournal(std::move(*pair.log), bytes);
  pair.log = std::move(reading.log);
  pair.journalRecords = reading.records;
  const std::string count = std::to_string(reading.records) + " steg";
  if (reading.cut) {
    pair.messages.push_back("Remsan återställdes efter ett avbrott: " + count + " lästes in ur " + Name(journal) +
                            ". Det sista steget hann inte skrivas färdigt och saknas.");
  } else if (reading.damaged) {
    pair.messages.push_back(PutAside(journal, "Remsan återställdes efter ett avbrott: " + count + " lästes in ur " +
                                                  Name(journal) + ". Resten är skadat (rad " +
                                                  std::to_string(reading.line) + ": " + reading.detail + ")."));
  } else if (reading.records > 0) {
    pair.status = "Remsan återställdes efter ett avbrott (" + count + ").";
  }
}

}  // namespace

std::filesystem::path JournalBeside(const std::filesystem::path& tapeFile) {
  std::filesystem::path journal = tapeFile;
  journal.replace_extension(".journal");
  return journal;
}

std::filesystem::path FreeAsideName(const std::filesystem::path& path) {
  std::filesystem::path aside = path;
  aside += ".trasig";
  for (int n = 2; KindOfFile(aside) != FileKind::Missing || std::filesystem::is_symlink(aside); ++n) {
    aside = path;
    aside += ".trasig-" + std::to_string(n);
  }
  return aside;
}

KeptPair ReadKeptPair(const std::filesystem::path& tapeFile) {
  KeptPair pair;
  const std::filesystem::path journal = JournalBeside(tapeFile);
  if (KindOfFile(tapeFile) == FileKind::Missing) {
    pair.log = TapeLog{};
  } else if (const int code = ReadFileWhole(tapeFile, kMaxTapeFileBytes, pair.baseBytes); code != 0) {
    pair.messages.push_back(PutAside(tapeFile, ReadFailure(tapeFile, code)));
  } else if (auto read = ReadTapeFile(pair.baseBytes); auto* error = std::get_if<TapeFileError>(&read)) {
    pair.messages.push_back(PutAside(tapeFile, TapeFileMessage(Utf8Path(tapeFile), *error)));
  } else {
    pair.log = std::get<TapeLog>(std::move(read));
  }
  if (!pair.log) {
    // A journal goes on from its tape file; without it, it is put aside with it.
    if (KindOfFile(journal) == FileKind::Regular)
      pair.messages.back() = PutAside(journal, pair.messages.back() + " Ändringarna efter den i " + Name(journal) +
                                                   " har inte lästs.");
    pair.baseBytes.clear();
    return pair;
  }
  ApplyJournal(journal, pair);
  return pair;
}

int TapeKeeper::OpenJournal(const std::filesystem::path& tapeFile, bool exclusive) {
  Stop();
  tapeFile_ = tapeFile;
  return journal_.Open(JournalBeside(tapeFile), true, exclusive);
}

int TapeKeeper::WriteBase(const TapeLog& log, std::string& bytes) {
  bytes = WriteTapeFile(log);
  return ReplaceFileWhole(tapeFile_, bytes);
}

int TapeKeeper::Start(TapeDocument& doc, const std::optional<std::string>& baseBytes) {
  if (!journal_.IsOpen()) return EBADF;
  std::string bytes;
  int code = 0;
  if (baseBytes)
    bytes = *baseBytes;
  else
    code = WriteBase(doc.Log(), bytes);
  if (code == 0) code = journal_.Restart(JournalHeader(bytes));
  if (code != 0) return code;
  doc_ = &doc;
  doc.SetObserver(this);
  failure_ = 0;
  failureTaken_ = false;
  return 0;
}

int TapeKeeper::Compact() {
  if (!doc_ || !journal_.IsOpen()) return EBADF;
  std::string bytes;
  int code = WriteBase(doc_->Log(), bytes);
  if (code == 0) code = journal_.Restart(JournalHeader(bytes));
  return code;
}

int TapeKeeper::Finish(const std::filesystem::path& tapeFile, const TapeLog& final) {
  if (tapeFile != tapeFile_) Stop();
  tapeFile_ = tapeFile;
  std::string bytes;
  const int code = WriteBase(final, bytes);
  if (code != 0) return code;
  const bool hadJournal = journal_.IsOpen();
  Stop();
  std::error_code ec;
  if (hadJournal) std::filesystem::remove(JournalBeside(tapeFile_), ec);
  return 0;
}

void TapeKeeper::Stop() {
  if (doc_) doc_->SetObserver(nullptr);
  doc_ = nullptr;
  journal_.Close();
}

void TapeKeeper::Discard() {
  Stop();
  if (tapeFile_.empty()) return;
  std::error_code ec;
  std::filesystem::remove(JournalBeside(tapeFile_), ec);
  std::filesystem::remove(tapeFile_, ec);
}

int TapeKeeper::TakeFailure() {
  if (failure_ == 0 || failureTaken_) return 0;
  failureTaken_ = true;
  return failure_;
}

void TapeKeeper::Write(const std::string& record) {
  if (record.empty() || !Keeping()) return;
  if (const int code = journal_.Append(record); code != 0) {
    if (failure_ == 0) failure_ = code;
    return;
  }
  // A long session is written whole now and then, so that the journal stays short to read.
  if (journal_.Size() > kJournalCompactBytes) Compact();
}

void TapeKeeper::Appended(const TapeAction& action) { Write(JournalAppend(action)); }

void TapeKeeper::Spliced(std::size_t at, std::size_t removed, const std::vector<TapeAction>& inserted,
                         const NoteChanges& notes) {
  Write(JournalEdit(at, removed, inserted, notes));
}

}  // namespace numora
