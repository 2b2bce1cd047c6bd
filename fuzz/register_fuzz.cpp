// The register loader on arbitrary bytes and lengths, served through the file seam from
// memory, with reads that may come back short. Whatever loads must read in every field
// without going past the record, and a save must give back exactly the record loaded.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>

#include "core/cp1252.h"
#include "currency/register.h"

namespace {

using namespace numora;

// A file in memory; every read returns at most `chunk` bytes.
class MemoryIo final : public RegisterFileIo {
 public:
  std::vector<std::uint8_t> file;
  std::size_t chunk = 1;

  // A real descriptor of the stand-in file, so that the loader's check that it opened a
  // regular file sees one; the bytes themselves come from memory.
  int Open(const char* path, int) override { return ::open(path, O_RDONLY | O_CLOEXEC); }
  long ReadAt(int, void* buffer, std::size_t n, std::int64_t offset) override {
    const auto at = static_cast<std::size_t>(offset);
    if (at >= file.size()) return 0;
    const std::size_t count = std::min({n, chunk, file.size() - at});
    std::memcpy(buffer, file.data() + at, count);
    return static_cast<long>(count);
  }
  long WriteAt(int, const void* buffer, std::size_t n, std::int64_t offset) override {
    const auto at = static_cast<std::size_t>(offset);
    if (at + n > file.size()) file.resize(at + n);
    std::memcpy(file.data() + at, buffer, n);
    return static_cast<long>(n);
  }
  std::int64_t Size(int) override { return static_cast<std::int64_t>(file.size()); }
  int LockExclusive(int) override { return 0; }
  int Sync(int) override { return 0; }
  int Close(int fd) override { return ::close(fd); }
};

// Exists() looks at the real path, so one empty file stands in for it.
const std::filesystem::path& StandIn() {
  static const std::filesystem::path path = [] {
    auto p = std::filesystem::temp_directory_path() / ("numora_fuzz_register_" + std::to_string(::getpid()));
    std::ofstream{p};
    return p;
  }();
  return path;
}

void ReadEveryField(const CurrencyRegister& reg) {
  std::size_t total = reg.UpdateDate().size() + reg.RatesPageAddress().size();
  for (int which = 1; which <= 3; ++which) total += static_cast<std::size_t>(reg.VatRate(which).Widen() != 0);
  total += static_cast<std::size_t>(reg.Constant().Widen() != 0) + static_cast<std::size_t>(reg.SavedCurrencyIndex()) +
           static_cast<std::size_t>(reg.SavedTapeCurrencyIndex());
  total += static_cast<std::size_t>(reg.WindowTop()) + static_cast<std::size_t>(reg.WindowLeft());
  for (int slot = 0; slot < kCurrencySlots; ++slot) {
    // A text is at most its capacity in Windows-1252 characters, at most 3 UTF-8 bytes each.
    if (reg.CurrencyCode(slot).size() > 3 * 3 || reg.CountryName(slot).size() > 22 * 3) std::abort();
    total += static_cast<std::size_t>(reg.RateInSek(slot).Widen() != 0);
  }
  if (Utf8ToCp1252(reg.UpdateDate()) != Utf8ToCp1252(Cp1252ToUtf8(Utf8ToCp1252(reg.UpdateDate())))) std::abort();
  (void)total;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  MemoryIo io;
  io.chunk = 1 + data[0] % 64 * 13;
  io.file.assign(data + 1, data + size);
  RegisterFile file(StandIn(), io);
  CurrencyRegister reg;
  const RegisterStatus status = file.Load(reg);
  if ((status == RegisterStatus::Ok) != (io.file.size() >= kRegisterSize)) std::abort();
  if (status != RegisterStatus::Ok) {
    if (reg.bytes() != CurrencyRegister().bytes()) std::abort();  // left unchanged
    if (file.Save(reg) != RegisterStatus::RefusedAfterFailedLoad) std::abort();
    return 0;
  }
  ReadEveryField(reg);
  const std::vector<std::uint8_t> before = io.file;
  if (file.Save(reg) != RegisterStatus::Ok || io.file != before) std::abort();
  return 0;
}
