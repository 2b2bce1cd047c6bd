// The tape file reader on arbitrary bytes. It must never crash nor throw; a file it reads
// must survive being written and read again unchanged, and writing that log again must
// give the same text, so that what the reader lets in is exactly what the writer writes.
// A log read is then opened as the program opens it (replayed, refused whole on an
// arithmetic error), and every line that shows a typed amount is corrected and the
// correction undone, which must give back the same tape.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tape/tape_document.h"
#include "tape/tape_file.h"

namespace {

using namespace numora;

// A refusal must say what is wrong: a damaged line names its line and the fault.
void CheckRefusal(const TapeFileError& error) {
  if (error.line < 0) std::abort();
  if (error.problem == TapeFileProblem::Damaged && (error.line < 1 || error.detail.empty())) std::abort();
  if (error.problem == TapeFileProblem::NewerVersion && error.version <= kTapeFileVersion) std::abort();
  if (TapeFileMessage("f.remsa", error).empty()) std::abort();
}

void OpenAndCorrect(const TapeLog& log) {
  CurrencyRegister reg;
  TapeDocument doc(reg);
  std::string error;
  ArithmeticScope scope;
  if (!doc.Restore(log, &error)) {
    if (error.empty()) std::abort();
    return;
  }
  if (doc.Saved().actions.size() != log.actions.size()) std::abort();
  const std::vector<std::string> lines = doc.State().lines;
  for (int line = 0; line < static_cast<int>(lines.size()); ++line) {
    if (!doc.TypedAmountOf(line)) continue;
    if (doc.ReviseLine(line, Real6(7.0L), AmountSign::AsTyped).status != RevisionStatus::Done) continue;
    if (!doc.Undo() || doc.State().lines != lines) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto read = ReadTapeFile(bytes);
  if (const auto* error = std::get_if<TapeFileError>(&read)) {
    CheckRefusal(*error);
    return 0;
  }
  const TapeLog& log = std::get<TapeLog>(read);
  const std::string text = WriteTapeFile(log);
  const auto again = ReadTapeFile(text);
  const auto* back = std::get_if<TapeLog>(&again);
  if (back == nullptr || !SameTapeLog(log, *back)) std::abort();
  if (WriteTapeFile(*back) != text) std::abort();
  OpenAndCorrect(log);
  return 0;
}
