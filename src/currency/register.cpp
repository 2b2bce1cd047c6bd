#include "currency/register.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace numora {

namespace {

// Unicode code points of Windows-1252 bytes 0x80 to 0x9F (0 = undefined byte).
constexpr char32_t kHigh1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one UTF-8 sequence at i; a broken sequence gives U+FFFD and moves one byte.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  const int extra = (b0 >> 5) == 6 ? 1 : (b0 >> 4) == 14 ? 2 : (b0 >> 3) == 30 ? 3 : -1;
  if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  char32_t cp = b0 & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

unsigned char To1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
  // The five bytes that Windows-1252 leaves undefined are read as the control characters
  // of the same number; they go back as the byte they came from.
  if (cp >= 0x80 && cp < 0xA0 && kHigh1252[cp - 0x80] == 0) return static_cast<unsigned char>(cp);
  for (int k = 0; k < 32; ++k)
    if (kHigh1252[k] == cp && cp != 0) return static_cast<unsigned char>(0x80 + k);
  return '?';
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    char32_t cp = b;
    if (b >= 0x80 && b < 0xA0) cp = kHigh1252[b - 0x80] ? kHigh1252[b - 0x80] : b;
    AppendUtf8(out, cp);
  }
  return out;
}

std::string Utf8ToCp1252(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) out += static_cast<char>(To1252(NextCodePoint(utf8, i)));
  return out;
}

std::size_t Cp1252Length(std::string_view utf8) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < utf8.size(); ++n) NextCodePoint(utf8, i);
  return n;
}

Real6 CurrencyRegister::VatRate(int which) const {
  return RealAt(which == 1 ? reg::kVatRate1 : which == 2 ? reg::kVatRate2 : reg::kVatRate3);
}

void CurrencyRegister::SetVatRate(int which, Real6 value) {
  SetRealAt(which == 1 ? reg::kVatRate1 : which == 2 ? reg::kVatRate2 : reg::kVatRate3, value);
}

void CurrencyRegister::TakeSlotsFrom(const CurrencyRegister& other) {
  std::memcpy(bytes_.data() + reg::kCurrencyCodes, other.bytes_.data() + reg::kCurrencyCodes, reg::kSlotsEnd - reg::kCurrencyCodes);
}

std::string CurrencyRegister::ShortText(std::size_t offset, int capacity) const {
  // A damaged length byte must not pull the next fields into the text.
  const std::size_t length = std::min<std::size_t>(bytes_[offset], static_cast<std::size_t>(capacity));
  const std::size_t available = kRegisterSize - offset - 1;
  return Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(bytes_.data() + offset + 1), std::min(length, available)));
}

void CurrencyRegister::SetShortText(std::size_t offset, int capacity, std::string_view utf8) {
  std::string stored = Utf8ToCp1252(utf8);
  if (stored.size() > static_cast<std::size_t>(capacity)) stored.resize(static_cast<std::size_t>(capacity));
  bytes_[offset] = static_cast<std::uint8_t>(stored.size());
  // Only the characters are written: the bytes after them are not ours to change.
  std::memcpy(bytes_.data() + offset + 1, stored.data(), stored.size());
}

Real6 CurrencyRegister::RealAt(std::size_t offset) const { return Real6::FromBytes(bytes_.data() + offset); }

void CurrencyRegister::SetRealAt(std::size_t offset, Real6 v) { std::memcpy(bytes_.data() + offset, v.bytes().data(), 6); }

std::int32_t CurrencyRegister::Int(std::size_t offset) const {
  std::uint32_t u = 0;
  for (int i = 3; i >= 0; --i) u = (u << 8) | bytes_[offset + static_cast<std::size_t>(i)];
  return static_cast<std::int32_t>(u);
}

void CurrencyRegister::SetInt(std::size_t offset, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) bytes_[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(u >> (8 * i));
}

namespace {

class PosixIo final : public RegisterFileIo {
 public:
  int Open(const char* path, int flags) override { return ::open(path, flags); }
  long ReadAt(int fd, void* buffer, std::size_t n, std::int64_t offset) override {
    return ::pread(fd, buffer, n, static_cast<off_t>(offset));
  }
  long WriteAt(int fd, const void* buffer, std::size_t n, std::int64_t offset) override {
    return ::pwrite(fd, buffer, n, static_cast<off_t>(offset));
  }
  std::int64_t Size(int fd) override {
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? static_cast<std::int64_t>(st.st_size) : -1;
  }
  int LockExclusive(int fd) override {
    int r;
    do r = ::flock(fd, LOCK_EX);
    while (r != 0 && errno == EINTR);
    return r;
  }
  int Sync(int fd) override { return ::fsync(fd); }
  int Close(int fd) override { return ::close(fd); }
};

// Closes a descriptor when it goes out of scope.
struct Fd {
  RegisterFileIo& io;
  int fd = -1;
  ~Fd() {
    if (fd >= 0) io.Close(fd);
  }
};

// Reads exactly n bytes from the start; a shorter file fails.
bool ReadRecord(RegisterFileIo& io, int fd, std::uint8_t* p, std::size_t n) {
  std::size_t done = 0;
  while (done < n) {
    const long got = io.ReadAt(fd, p + done, n - done, static_cast<std::int64_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace

RegisterFileIo& PosixRegisterFileIo() {
  static PosixIo io;
  return io;
}

bool RegisterFile::Exists() const {
  std::error_code ec;
  return std::filesystem::is_regular_file(path_, ec);
}

RegisterStatus RegisterFile::Load(CurrencyRegister& reg) {
  loadFailed_ = true;
  if (!Exists()) return RegisterStatus::Missing;
  Fd f{*io_, io_->Open(path_.c_str(), O_RDWR | O_CLOEXEC)};  // read-write, as a save will need
  if (f.fd < 0) return RegisterStatus::CannotOpen;
  CurrencyRegister::Bytes buffer{};
  if (!ReadRecord(*io_, f.fd, buffer.data(), buffer.size())) return RegisterStatus::TooShort;
  reg.bytes() = buffer;
  loadFailed_ = false;
  return RegisterStatus::Ok;
}

bool RegisterFile::WriteRecord(int fd, const std::uint8_t* bytes) {
  std::size_t done = 0;
  while (done < kRegisterSize) {
    const long n = io_->WriteAt(fd, bytes + done, kRegisterSize - done, static_cast<std::int64_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return io_->Sync(fd) == 0;
}

// A write that stops part-way (a full disk, an I/O error) would leave a record that is half
// new and half old; the old bytes go back before the failure is reported.
RegisterStatus RegisterFile::WriteOrRestore(int fd, const CurrencyRegister::Bytes& before, const CurrencyRegister& reg) {
  if (WriteRecord(fd, reg.bytes().data())) return RegisterStatus::Ok;
  WriteRecord(fd, before.data());
  return RegisterStatus::WriteFailed;
}

RegisterStatus RegisterFile::Save(const CurrencyRegister& reg) {
  if (!Exists()) return RegisterStatus::CannotOpen;  // never create it
  Fd f{*io_, io_->Open(path_.c_str(), O_RDWR | O_CLOEXEC)};  // no O_CREAT, no O_TRUNC
  // While the file cannot be opened, that is what the user is told, failed load or not;
  // only once it opens does the refusal to write the all-zero register matter.
  if (f.fd < 0) return RegisterStatus::CannotOpen;
  if (loadFailed_) return RegisterStatus::RefusedAfterFailedLoad;
  if (io_->LockExclusive(f.fd) != 0) return RegisterStatus::CannotOpen;
  const std::int64_t size = io_->Size(f.fd);
  if (size < 0) return RegisterStatus::CannotOpen;
  if (size < static_cast<std::int64_t>(kRegisterSize)) return RegisterStatus::TooShort;
  CurrencyRegister::Bytes before{};
  if (!ReadRecord(*io_, f.fd, before.data(), before.size())) return RegisterStatus::CannotOpen;
  return WriteOrRestore(f.fd, before, reg);
}

}  // namespace numora
