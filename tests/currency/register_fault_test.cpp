// Valutor.dta when the disk or another program gets in the way between start-up and a save:
// a refused open, a full disk or a write that stops part-way, a file removed or replaced, and
// two instances saving over each other. Whatever happens, the record on disk is one whole
// record: the old one or the new one, never a mix.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "currency/register.h"

namespace numora {
namespace {

namespace fs = std::filesystem;
using ByteVector = std::vector<std::uint8_t>;

// The real calls, with one fault armed at a time. A write fault fires once, on the first
// write after it was armed, so that what follows (the restore) reaches the disk.
class FaultyIo final : public RegisterFileIo {
 public:
  int refuseOpenFor = 0;        // errno for an open for writing; 0: none
  long acceptBeforeFault = -1;  // bytes the faulty write takes; -1: no write fault
  int writeErrno = ENOSPC;      // errno of the failing write; 0: the write returns 0
  bool faultEveryWrite = false;
  int syncErrno = 0;  // errno of the first fsync; 0: none
  int writes = 0;
  std::function<void()> beforeOpen;  // another program at work between the look and the open

  int Open(const char* path, int flags) override {
    if (beforeOpen) beforeOpen();
    if (refuseOpenFor != 0 && (flags & O_ACCMODE) != O_RDONLY) return Fail(refuseOpenFor);
    return posix().Open(path, flags);
  }
  long ReadAt(int fd, void* b, std::size_t n, std::int64_t off) override { return posix().ReadAt(fd, b, n, off); }
  long WriteAt(int fd, const void* b, std::size_t n, std::int64_t off) override {
    ++writes;
    if (acceptBeforeFault < 0) return posix().WriteAt(fd, b, n, off);
    // A short write first (as the kernel gives when the disk fills up part-way), then the
    // error on the write that tries the rest.
    if (acceptBeforeFault > 0) {
      const long accepted = posix().WriteAt(fd, b, std::min(n, static_cast<std::size_t>(acceptBeforeFault)), off);
      acceptBeforeFault = 0;
      return accepted;
    }
    if (!faultEveryWrite) acceptBeforeFault = -1;
    return writeErrno == 0 ? 0 : Fail(writeErrno);
  }
  std::int64_t Size(int fd) override { return posix().Size(fd); }
  int LockExclusive(int fd) override { return posix().LockExclusive(fd); }
  int Sync(int fd) override {
    if (syncErrno != 0) return Fail(std::exchange(syncErrno, 0));
    return posix().Sync(fd);
  }
  int Close(int fd) override { return posix().Close(fd); }

 private:
  static RegisterFileIo& posix() { return SystemRegisterFileIo(); }
  static int Fail(int error) {
    errno = error;
    return -1;
  }
};

ByteVector Patterned(std::size_t size, std::uint8_t seed) {
  ByteVector bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + seed);
  return bytes;
}

class RegisterFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    dir_ = fs::temp_directory_path() / ("numora_fault_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = dir_ / "Valutor.dta";
  }
  void TearDown() override { fs::remove_all(dir_); }

  void WriteFile(const ByteVector& bytes) {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  ByteVector ReadFile() {
    std::ifstream in(path_, std::ios::binary);
    return ByteVector(std::istreambuf_iterator<char>(in), {});
  }
  // A register loaded from a 900-byte file, changed in every byte of record 0.
  CurrencyRegister LoadedAndChanged(RegisterFile& file) {
    CurrencyRegister reg;
    EXPECT_EQ(file.Load(reg), RegisterStatus::Ok);
    for (auto& b : reg.bytes()) b = static_cast<std::uint8_t>(~b);
    return reg;
  }

  fs::path dir_, path_;
};

ByteVector WithRecord(ByteVector file, const CurrencyRegister& reg) {
  std::copy(reg.bytes().begin(), reg.bytes().end(), file.begin());
  return file;
}

TEST_F(RegisterFaultTest, FileMadeReadOnlyAfterStartUpIsNotWritten) {
  const ByteVector original = Patterned(900, 1);
  WriteFile(original);
  FaultyIo io;
  RegisterFile file(path_, io);
  const CurrencyRegister changed = LoadedAndChanged(file);
  io.refuseOpenFor = EACCES;  // what a mode of 0444 does to anyone but root
  EXPECT_EQ(file.Save(changed), RegisterStatus::CannotOpen);
  EXPECT_EQ(io.writes, 0);
  EXPECT_EQ(ReadFile(), original);
  io.refuseOpenFor = 0;  // the cause goes away: the next save goes through
  EXPECT_EQ(file.Save(changed), RegisterStatus::Ok);
  EXPECT_EQ(ReadFile(), WithRecord(original, changed));
}

#ifndef _WIN32  // no FIFO on Windows
// A FIFO put in the file's place after it was looked at is not read or written as the
// register (a read that waited on it would hang: the ctest timeout of NotAFile* suites
// fails the test then).
using NotAFileRegisterFile = RegisterFaultTest;

TEST_F(NotAFileRegisterFile, AFifoSwappedInAtTheOpenIsNeitherReadNorWritten) {
  WriteFile(Patterned(900, 4));
  FaultyIo io;
  RegisterFile file(path_, io);
  const CurrencyRegister changed = LoadedAndChanged(file);
  io.beforeOpen = [this] {
    fs::remove(path_);
    ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);
  };
  EXPECT_EQ(file.Save(changed), RegisterStatus::CannotOpen);
  EXPECT_EQ(io.writes, 0);
  EXPECT_TRUE(fs::is_fifo(path_));

  RegisterFile later(path_, io);
  fs::remove(path_);
  WriteFile(Patterned(900, 5));
  CurrencyRegister reg;
  EXPECT_EQ(later.Load(reg), RegisterStatus::CannotOpen);
  EXPECT_TRUE(later.LoadFailed());
  EXPECT_EQ(reg.bytes(), CurrencyRegister().bytes());
}
#endif

TEST_F(RegisterFaultTest, FileRemovedAfterStartUpIsNotCreated) {
  WriteFile(Patterned(900, 2));
  FaultyIo io;
  RegisterFile file(path_, io);
  const CurrencyRegister changed = LoadedAndChanged(file);
  fs::remove(path_);
  EXPECT_EQ(file.Save(changed), RegisterStatus::CannotOpen);
  EXPECT_EQ(io.writes, 0);
  EXPECT_FALSE(fs::exists(path_));
  EXPECT_TRUE(fs::is_empty(dir_));
}

struct WriteFault {
  const char* name;
  long acceptBeforeFault;
  int writeErrno;
  int syncErrno;
};

class RegisterWriteFault : public RegisterFaultTest, public ::testing::WithParamInterface<WriteFault> {};

TEST_P(RegisterWriteFault, LeavesTheOldRecordAndSaysSo) {
  const WriteFault& fault = GetParam();
  const ByteVector original = Patterned(900, 3);
  WriteFile(original);
  FaultyIo io;
  RegisterFile file(path_, io);
  const CurrencyRegister changed = LoadedAndChanged(file);
  io.acceptBeforeFault = fault.acceptBeforeFault;
  io.writeErrno = fault.writeErrno;
  io.syncErrno = fault.syncErrno;
  EXPECT_EQ(file.Save(changed), RegisterStatus::WriteFailed);
  EXPECT_EQ(ReadFile(), original);
  // Nothing stays broken: the next save writes the new record whole.
  EXPECT_EQ(file.Save(changed), RegisterStatus::Ok);
  EXPECT_EQ(ReadFile(), WithRecord(original, changed));
}

INSTANTIATE_TEST_SUITE_P(Faults, RegisterWriteFault,
                         ::testing::Values(WriteFault{"DiskFullAtOnce", 0, ENOSPC, 0},
                                           WriteFault{"DiskFullAfter400Bytes", 400, ENOSPC, 0},
                                           WriteFault{"IoErrorAfter780Bytes", 780, EIO, 0},
                                           WriteFault{"WriteReturnsZero", 0, 0, 0},
                                           WriteFault{"FlushFails", -1, 0, EIO}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegisterFaultTest, WriteFailingEvenForTheRestoreIsReportedAndKeepsTheTail) {
  const ByteVector original = Patterned(900, 4);
  WriteFile(original);
  FaultyIo io;
  RegisterFile file(path_, io);
  const CurrencyRegister changed = LoadedAndChanged(file);
  io.acceptBeforeFault = 100;
  io.faultEveryWrite = true;
  EXPECT_EQ(file.Save(changed), RegisterStatus::WriteFailed);
  const ByteVector after = ReadFile();
  ASSERT_EQ(after.size(), original.size());
  EXPECT_TRUE(std::equal(after.begin() + kRegisterSize, after.end(), original.begin() + kRegisterSize));
}

// The decision for a file that another program replaced while this one ran: as long as it
// holds a whole record, record 0 is written in place and the rest kept; a shorter file is
// not the register any more and is left alone.
TEST_F(RegisterFaultTest, FileReplacedByALongerOneGetsRecordZeroInPlace) {
  WriteFile(Patterned(kRegisterSize, 5));
  RegisterFile file(path_);
  const CurrencyRegister changed = LoadedAndChanged(file);
  const ByteVector replacement = Patterned(4096, 6);
  WriteFile(replacement);
  EXPECT_EQ(file.Save(changed), RegisterStatus::Ok);
  EXPECT_EQ(ReadFile(), WithRecord(replacement, changed));
}

TEST_F(RegisterFaultTest, FileReplacedByAShorterOneIsLeftAlone) {
  WriteFile(Patterned(900, 7));
  FaultyIo io;
  RegisterFile file(path_, io);
  const CurrencyRegister changed = LoadedAndChanged(file);
  for (std::size_t size : {std::size_t{0}, std::size_t{500}, kRegisterSize - 1}) {
    const ByteVector replacement = Patterned(size, 8);
    WriteFile(replacement);
    EXPECT_EQ(file.Save(changed), RegisterStatus::TooShort) << size;
    EXPECT_EQ(ReadFile(), replacement) << size;
  }
  EXPECT_EQ(io.writes, 0);
}

TEST_F(RegisterFaultTest, TwoInstancesSavingOneAfterTheOtherLeaveTheLastWhole) {
  const ByteVector original = Patterned(900, 9);
  WriteFile(original);
  RegisterFile first(path_), second(path_);
  CurrencyRegister a, b;
  ASSERT_EQ(first.Load(a), RegisterStatus::Ok);
  ASSERT_EQ(second.Load(b), RegisterStatus::Ok);
  a.SetCountryName(0, "Första instansen");
  b.SetVatRate(1, 12.0L);
  ASSERT_EQ(first.Save(a), RegisterStatus::Ok);
  EXPECT_EQ(ReadFile(), WithRecord(original, a));
  ASSERT_EQ(second.Save(b), RegisterStatus::Ok);
  EXPECT_EQ(ReadFile(), WithRecord(original, b));  // the second has no trace of the first's name
  ASSERT_EQ(first.Save(a), RegisterStatus::Ok);
  EXPECT_EQ(ReadFile(), WithRecord(original, a));
}

TEST_F(RegisterFaultTest, TwoInstancesSavingAtOnceNeverLeaveAMix) {
  const ByteVector original = Patterned(900, 10);
  WriteFile(original);
  CurrencyRegister a, b;
  for (std::size_t i = 0; i < kRegisterSize; ++i) {
    a.bytes()[i] = 0xAA;
    b.bytes()[i] = 0x55;
  }
  RegisterFile first(path_), second(path_);
  CurrencyRegister ignored;
  ASSERT_EQ(first.Load(ignored), RegisterStatus::Ok);
  ASSERT_EQ(second.Load(ignored), RegisterStatus::Ok);
  auto saveMany = [](RegisterFile& file, const CurrencyRegister& reg) {
    for (int i = 0; i < 200; ++i) ASSERT_EQ(file.Save(reg), RegisterStatus::Ok);
  };
  std::thread t1(saveMany, std::ref(first), std::cref(a));
  std::thread t2(saveMany, std::ref(second), std::cref(b));
  t1.join();
  t2.join();
  const ByteVector after = ReadFile();
  EXPECT_TRUE(after == WithRecord(original, a) || after == WithRecord(original, b));
}

}  // namespace
}  // namespace numora
