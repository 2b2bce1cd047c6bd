// The tape file reader on arbitrary bytes. It must never crash nor throw; a file it reads
// must survive being written and read again unchanged, and writing that log again must
// give the same text, so that what the reader lets in is exactly what the writer writes.
// A log read is then opened as the program opens it (replayed, refused whole on an
// arithmetic error), and every line that shows a typed amount is corrected and the
// correction undone, which must give back the same tape. Then the opened tape is worked on
// as a user would (keys, a correction, undo, a note) and saved: what is saved must read back
// and replay to the same tape, however large the ids of the file it came from.
#include <cstdint>
#include <cstdlib>
#include <iterator>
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

// Keys chosen by the file's own bytes, so that the fuzzer steers them too.
void WorkOn(TapeDocument& doc, std::string_view bytes) {
  static constexpr TapeKey kKeys[] = {TapeKey::Enter,    TapeKey::KeypadPlus, TapeKey::KeypadMinus,
                                      TapeKey::Multiply, TapeKey::Divide,     TapeKey::VatOrRecall,
                                      TapeKey::Percent,  TapeKey::Clear,      TapeKey::ApplyConstant};
  const std::size_t steps = bytes.size() < 8 ? bytes.size() : 8;
  for (std::size_t i = 0; i < steps; ++i) {
    const auto b = static_cast<unsigned char>(bytes[bytes.size() - 1 - i]);
    try {
      doc.Press(kKeys[b % std::size(kKeys)], Real6(static_cast<Extended>(b) + 0.25L));
    } catch (const ArithmeticError&) {
    }
  }
  const int last = static_cast<int>(doc.State().lines.size()) - 1;
  if (last < 0) return;
  // A correction never throws: its failure is the revision's status.
  if (doc.State().CorrectableTape)
    doc.Correct(0, Real6(3.0L), AmountSign::Negative);
  else
    doc.Correct(last, Real6(3.0L), AmountSign::Positive);
  if (bytes.size() % 2 == 0) doc.Undo();
  doc.SetNote(static_cast<int>(doc.State().lines.size()) - 1, "sist");
}

void SaveAndReadBack(const TapeDocument& doc) {
  const auto read = ReadTapeFile(WriteTapeFile(doc.Saved()));
  const auto* back = std::get_if<TapeLog>(&read);
  if (back == nullptr) std::abort();
  CurrencyRegister reg;
  TapeDocument reopened(reg);
  if (!reopened.Restore(*back).ok()) std::abort();
  if (reopened.State().lines != doc.State().lines) std::abort();
  if (reopened.State().TapeBalance.bytes() != doc.State().TapeBalance.bytes()) std::abort();
  for (int line = 0; line < static_cast<int>(doc.State().lines.size()); ++line)
    if (reopened.NoteOf(line) != doc.NoteOf(line)) std::abort();
}

void OpenAndCorrect(const TapeLog& log, std::string_view bytes) {
  CurrencyRegister reg;
  TapeDocument doc(reg);
  ArithmeticScope scope;
  if (const Outcome restored = doc.Restore(log); !restored.ok()) {
    if (restored.failure().message.empty()) std::abort();
    return;
  }
  if (doc.Saved().actions.size() != log.actions.size()) std::abort();
  const std::vector<std::string> lines = doc.State().lines;
  for (int line = 0; line < static_cast<int>(lines.size()); ++line) {
    if (!doc.TypedAmountOf(line)) continue;
    if (doc.Correct(line, Real6(7.0L), AmountSign::AsTyped).status != RevisionStatus::Done) continue;
    if (!doc.Undo() || doc.State().lines != lines) std::abort();
  }
  WorkOn(doc, bytes);
  SaveAndReadBack(doc);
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
  OpenAndCorrect(log, bytes);
  return 0;
}
