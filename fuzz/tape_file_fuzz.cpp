// The tape file reader on arbitrary bytes. It must never crash nor throw; a file it reads
// must survive being written and read again unchanged, and writing that log again must
// give the same text, so that what the reader lets in is exactly what the writer writes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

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
  return 0;
}
