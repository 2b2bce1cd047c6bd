#pragma once
// The currency register: one packed 781-byte record, kept in memory as raw bytes so that
// every byte the program does not own (reserved areas, the tails of short texts) goes back
// to the file exactly as it was read. Fields are read and written through the accessors.
// Short texts are Windows-1252 in the record and UTF-8 in the program.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/real6.h"

namespace numora {

inline constexpr std::size_t kRegisterSize = 781;
inline constexpr int kCurrencySlots = 10;

namespace reg {
inline constexpr std::size_t kUpdateDate = 0;  // short text, capacity 255
inline constexpr std::size_t kVatRate1 = 256;  // Real6
inline constexpr std::size_t kVatRate2 = 262;
inline constexpr std::size_t kVatRate3 = 268;
inline constexpr std::size_t kSavedCurrencyIndex = 278;      // int32
inline constexpr std::size_t kSavedTapeCurrencyIndex = 286;  // int32
inline constexpr std::size_t kRatesPageAddress = 291;        // short text, capacity 50
inline constexpr std::size_t kConstant = 342;                // Real6
inline constexpr std::size_t kWindowTop = 349;               // int32
inline constexpr std::size_t kWindowLeft = 353;              // int32
inline constexpr std::size_t kCurrencyCodes = 391;           // 10 x short text, capacity 3
inline constexpr std::size_t kCountryNames = 431;            // 10 x short text, capacity 22
inline constexpr std::size_t kRatesInSek = 661;              // 10 x Real6
inline constexpr std::size_t kSlotsEnd = 721;
}  // namespace reg

class CurrencyRegister {
 public:
  using Bytes = std::array<std::uint8_t, kRegisterSize>;

  const Bytes& bytes() const { return bytes_; }
  Bytes& bytes() { return bytes_; }

  std::string UpdateDate() const { return ShortText(reg::kUpdateDate, 255); }
  void SetUpdateDate(std::string_view text) { SetShortText(reg::kUpdateDate, 255, text); }
  Real6 VatRate(int which) const;  // 1, 2 or 3
  void SetVatRate(int which, Real6 value);
  std::int32_t SavedCurrencyIndex() const { return Int(reg::kSavedCurrencyIndex); }
  void SetSavedCurrencyIndex(std::int32_t v) { SetInt(reg::kSavedCurrencyIndex, v); }
  std::int32_t SavedTapeCurrencyIndex() const { return Int(reg::kSavedTapeCurrencyIndex); }
  void SetSavedTapeCurrencyIndex(std::int32_t v) { SetInt(reg::kSavedTapeCurrencyIndex, v); }
  std::string RatesPageAddress() const { return ShortText(reg::kRatesPageAddress, 50); }
  void SetRatesPageAddress(std::string_view text) { SetShortText(reg::kRatesPageAddress, 50, text); }
  Real6 Constant() const { return RealAt(reg::kConstant); }
  void SetConstant(Real6 v) { SetRealAt(reg::kConstant, v); }
  std::int32_t WindowTop() const { return Int(reg::kWindowTop); }
  void SetWindowTop(std::int32_t v) { SetInt(reg::kWindowTop, v); }
  std::int32_t WindowLeft() const { return Int(reg::kWindowLeft); }
  void SetWindowLeft(std::int32_t v) { SetInt(reg::kWindowLeft, v); }

  std::string CurrencyCode(int slot) const { return ShortText(reg::kCurrencyCodes + 4 * slot, 3); }
  void SetCurrencyCode(int slot, std::string_view code) { SetShortText(reg::kCurrencyCodes + 4 * slot, 3, code); }
  std::string CountryName(int slot) const { return ShortText(reg::kCountryNames + 23 * slot, 22); }
  void SetCountryName(int slot, std::string_view name) { SetShortText(reg::kCountryNames + 23 * slot, 22, name); }
  Real6 RateInSek(int slot) const { return RealAt(reg::kRatesInSek + 6 * slot); }
  void SetRateInSek(int slot, Real6 rate) { SetRealAt(reg::kRatesInSek + 6 * slot, rate); }

  // The slots (codes, names, rates: offsets 391 to 720) from another record.
  void TakeSlotsFrom(const CurrencyRegister& other);

  // A short text: the length byte, then the characters. UTF-8 in, Windows-1252 stored;
  // characters outside Windows-1252 become '?', and the text is cut at the capacity.
  // Reading never takes more characters than the capacity, whatever the length byte says.
  std::string ShortText(std::size_t offset, int capacity = 255) const;
  void SetShortText(std::size_t offset, int capacity, std::string_view utf8);
  Real6 RealAt(std::size_t offset) const;
  void SetRealAt(std::size_t offset, Real6 v);
  std::int32_t Int(std::size_t offset) const;
  void SetInt(std::size_t offset, std::int32_t v);

 private:
  Bytes bytes_{};
};

// The system calls the register file makes, behind one interface so that tests can put a
// full disk, a short write or a refused open between the program and the file. The answers
// are those of the POSIX calls (-1 with errno set on failure).
class RegisterFileIo {
 public:
  virtual ~RegisterFileIo() = default;
  virtual int Open(const char* path, int flags) = 0;
  virtual long ReadAt(int fd, void* buffer, std::size_t n, std::int64_t offset) = 0;
  virtual long WriteAt(int fd, const void* buffer, std::size_t n, std::int64_t offset) = 0;
  virtual std::int64_t Size(int fd) = 0;
  virtual int LockExclusive(int fd) = 0;  // held until the descriptor is closed
  virtual int Sync(int fd) = 0;
  virtual int Close(int fd) = 0;
};
// The system's calls: the file opened as platform/files.h opens every file, read and
// written at an offset (platform/positioned_io.h), locked by platform/file_lock.h.
RegisterFileIo& SystemRegisterFileIo();

// Reads and writes Valutor.dta. The file is opened read-write, never created or truncated.
// A save writes the 781 bytes of record 0 in place and flushes them; what follows record 0
// stays as it is. A save takes an exclusive lock, so that two instances saving at once
// write one whole record after the other. Before writing it reads the record on disk; when
// a write fails part-way, it writes those old bytes back and reports WriteFailed. A file
// replaced since start-up is written in place when it still holds a whole record; a
// shorter one is refused with TooShort, untouched. A symbolic link at the register's name is
// followed to read the register, but a save refuses it with RefusedLink and writes nothing:
// whoever put the link there could otherwise have any file of the user's overwritten.
enum class RegisterStatus { Ok, Missing, CannotOpen, TooShort, WriteFailed, RefusedAfterFailedLoad, RefusedLink };

class RegisterFile {
 public:
  explicit RegisterFile(std::filesystem::path path, RegisterFileIo& io = SystemRegisterFileIo())
      : path_(std::move(path)), io_(&io) {}
  const std::filesystem::path& path() const { return path_; }

  bool Exists() const;
  // Loads record 0. On any failure the register is left unchanged and later saves are
  // refused, so that the all-zero register never overwrites the user's file.
  RegisterStatus Load(CurrencyRegister& reg);
  // CannotOpen while the file cannot be opened for reading and writing (or is gone);
  // RefusedAfterFailedLoad, without writing, when it opens but the load had failed;
  // RefusedLink, without writing, when its name is a symbolic link.
  RegisterStatus Save(const CurrencyRegister& reg);
  bool LoadFailed() const { return loadFailed_; }

 private:
  bool WriteRecord(int fd, const std::uint8_t* bytes);
  RegisterStatus WriteOrRestore(int fd, const CurrencyRegister::Bytes& before, const CurrencyRegister& reg);

  std::filesystem::path path_;
  RegisterFileIo* io_;
  bool loadFailed_ = false;
};

}  // namespace numora
