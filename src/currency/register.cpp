#include "currency/register.h"
#include "platform/files.h"
#include "core/cp1252.h"
#include "platform/file_lock.h"
#include "platform/path_text.h"
#include "platform/positioned_io.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>

namespace numora {

Real6 CurrencyRegister::VatRate(int which) const {
  return RealAt(which == 1 ? reg::kVatRate1 : which == 2 ? reg::kVatRate2 : reg::kVatRate3);
}

void CurrencyRegister::SetVatRate(int which, Real6 value) {
  SetRealAt(which == 1 ? reg::kVatRate1 : which == 2 ? reg::kVatRate2 : reg::kVatRate3, value);
}

void CurrencyRegister::TakeSlotsFrom(const CurrencyRegister& other) {
  std::memcpy(bytes_.data() + reg::kCurrencyCodes, other.bytes_.data() + reg::kCurrencyCodes,
              reg::kSlotsEnd - reg::kCurrencyCodes);
}

std::string CurrencyRegister::ShortText(std::size_t offset, int capacity) const {
  // A damaged length byte must not pull the next fields into the text.
  const std::size_t length = std::min<std::size_t>(bytes_[offset], static_cast<std::size_t>(capacity));
  const std::size_t available = kRegisterSize - offset - 1;
  return Cp1252ToUtf8(
      std::string_view(reinterpret_cast<const char*>(bytes_.data() + offset + 1), std::min(length, available)));
}

void CurrencyRegister::SetShortText(std::size_t offset, int capacity, std::string_view utf8) {
  std::string stored = Utf8ToCp1252(utf8);
  if (stored.size() > static_cast<std::size_t>(capacity)) stored.resize(static_cast<std::size_t>(capacity));
  bytes_[offset] = static_cast<std::uint8_t>(stored.size());
  // Only the characters are written: the bytes after them are not ours to change.
  std::memcpy(bytes_.data() + offset + 1, stored.data(), stored.size());
}

Real6 CurrencyRegister::RealAt(std::size_t offset) const { return Real6::FromBytes(bytes_.data() + offset); }

void CurrencyRegister::SetRealAt(std::size_t offset, Real6 v) {
  std::memcpy(bytes_.data() + offset, v.bytes().data(), 6);
}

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

// Opened as every file of the program is: only a regular file, never waiting on a FIFO,
// never written through a link at its name. The answer is open(2)'s.
int OpenThroughPlatform(const std::filesystem::path& path, int flags) {
  int error = 0;
  const int fd = OpenRegularFile(path, flags, error);
  if (fd < 0) errno = error;
  return fd;
}

// The system's calls: on Windows the lock is one byte far beyond the record, so that another
// program reading the register is not kept out while a save holds it (platform/file_lock.h).
class SystemIo final : public RegisterFileIo {
 public:
  int Open(const char* path, int flags) override { return OpenThroughPlatform(PathFromUtf8(path), flags); }
  long ReadAt(int fd, void* buffer, std::size_t n, std::int64_t offset) override {
    return ReadFileAt(fd, buffer, n, offset);
  }
  long WriteAt(int fd, const void* buffer, std::size_t n, std::int64_t offset) override {
    return WriteFileAt(fd, buffer, n, offset);
  }
  std::int64_t Size(int fd) override { return SizeOfOpenFile(fd); }
  int LockExclusive(int fd) override {
    const int error = LockFileWaiting(fd, LockRegion::BeyondRecord);
    if (error == 0) return 0;
    errno = error;
    return -1;
  }
  int Sync(int fd) override { return SyncFile(fd); }
  int Close(int fd) override {
    UnlockFile(fd, LockRegion::BeyondRecord);  // at once; closing lets go only in due course
    return CloseFile(fd);
  }
};

// Read-write, never created or truncated. A register reached through a symbolic link is
// opened for reading only: it is read, and a save refuses to write through the link.
constexpr int kOpenFlags = O_RDWR;
constexpr int kReadOnlyFlags = O_RDONLY;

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

RegisterFileIo& SystemRegisterFileIo() {
  static SystemIo io;
  return io;
}

bool RegisterFile::Exists() const {
  std::error_code ec;
  return std::filesystem::is_regular_file(path_, ec);
}

RegisterStatus RegisterFile::Load(CurrencyRegister& reg) {
  loadFailed_ = true;
  if (!Exists()) return RegisterStatus::Missing;
  Fd f{*io_, io_->Open(Utf8Path(path_).c_str(), kOpenFlags)};  // read-write, as a save will need
  if (f.fd < 0 && errno == kErrorIsLink) f.fd = io_->Open(Utf8Path(path_).c_str(), kReadOnlyFlags);
  if (f.fd < 0 || KindOfOpenFile(f.fd) != FileKind::Regular) return RegisterStatus::CannotOpen;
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
RegisterStatus RegisterFile::WriteOrRestore(int fd, const CurrencyRegister::Bytes& before,
                                            const CurrencyRegister& reg) {
  if (WriteRecord(fd, reg.bytes().data())) return RegisterStatus::Ok;
  WriteRecord(fd, before.data());
  return RegisterStatus::WriteFailed;
}

RegisterStatus RegisterFile::Save(const CurrencyRegister& reg) {
  if (KindOfName(path_) == FileKind::Link) return RegisterStatus::RefusedLink;
  if (!Exists()) return RegisterStatus::CannotOpen;                           // never create it
  Fd f{*io_, io_->Open(Utf8Path(path_).c_str(), kOpenFlags)};                 // no O_CREAT, no O_TRUNC
  if (f.fd < 0 && errno == kErrorIsLink) return RegisterStatus::RefusedLink;  // put there since the look
  // While the file cannot be opened, that is what the user is told, failed load or not;
  // only once it opens does the refusal to write the all-zero register matter.
  if (f.fd < 0 || KindOfOpenFile(f.fd) != FileKind::Regular) return RegisterStatus::CannotOpen;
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
