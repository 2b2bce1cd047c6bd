// The journal reader on arbitrary bytes after a header that fits an empty tape. It must
// never crash nor throw; every record it takes counts; a reading that stops says where and,
// when the journal was damaged rather than cut, why. What it reads is a log that a tape file
// holds: written and read again it is the same, and it opens as the program opens it.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "currency/register.h"
#include "tape/tape_document.h"
#include "tape/tape_file.h"
#include "tape/tape_journal.h"

using namespace numora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string records(reinterpret_cast<const char*>(data), size);
  const std::string journal = JournalHeader("") + records;
  if (FitOfJournal(journal, "") != JournalFit::Fits) std::abort();
  const JournalReading reading = ReadJournal({}, journal);
  if (reading.cut && reading.damaged) std::abort();
  if ((reading.cut || reading.damaged) && reading.line < 2) std::abort();
  if (reading.damaged && reading.detail.empty()) std::abort();
  if (reading.log.actions.size() > kMaxLoggedActions || reading.log.notes.size() > kMaxNotes) std::abort();

  // What a journal gives, a tape file holds: the program writes it whole after reading it.
  TapeLog log = reading.log;
  for (auto it = log.notes.begin(); it != log.notes.end();) {
    const bool hasAction = std::any_of(log.actions.begin(), log.actions.end(),
                                       [&](const TapeAction& a) { return a.id == it->first.action; });
    it = hasAction ? std::next(it) : log.notes.erase(it);
  }
  const std::string written = WriteTapeFile(log);
  auto again = ReadTapeFile(written);
  if (!std::holds_alternative<TapeLog>(again)) std::abort();
  if (WriteTapeFile(std::get<TapeLog>(again)) != written) std::abort();

  CurrencyRegister reg;
  TapeDocument doc(reg);
  // A log read back whole may still not replay (a refused key); that is answered, not a fault.
  (void)doc.Restore(std::get<TapeLog>(std::move(again)));
  return 0;
}
