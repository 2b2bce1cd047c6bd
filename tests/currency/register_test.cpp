// The register record and Valutor.dta: where every field lies, Windows-1252 texts, and a
// file that is only ever rewritten in place, keeping every byte the program does not own.
#include "currency/register.h"
#include "core/cp1252.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace numora {
namespace {

namespace fs = std::filesystem;
using ByteVector = std::vector<std::uint8_t>;

// Checks the 781-byte CurrencyRegister record and how RegisterFile loads it from and saves it to
// Valutor.dta. The getters and setters are tested at fixed offsets, with a texts' length byte,
// capacity, Windows-1252 coding and kept tails. The file tests run Load then Save on real files in
// a temporary folder and compare the file byte for byte with the expected content. They cover
// exact-size and longer files, short, missing, read-only and removed files, and a folder in the
// file's place. Hex, Put and PutText build and show the raw bytes that the expectations are
// written in.
std::string Hex(const std::uint8_t* p, std::size_t n) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0) out += ' ';
    out += digits[p[i] >> 4];
    out += digits[p[i] & 15];
  }
  return out;
}

// Copies the bytes to a fixed offset without any bounds check, so offset plus count must stay
// inside the record.
void Put(ByteVector& record, std::size_t offset, std::initializer_list<std::uint8_t> bytes) {
  std::copy(bytes.begin(), bytes.end(), record.begin() + static_cast<std::ptrdiff_t>(offset));
}

// Writes a short text as one length byte followed by its characters. The caller passes bytes that
// are already Windows-1252 and short enough for the field.
void PutText(ByteVector& record, std::size_t offset, std::string_view cp1252) {
  record[offset] = static_cast<std::uint8_t>(cp1252.size());
  std::copy(cp1252.begin(), cp1252.end(), record.begin() + static_cast<std::ptrdiff_t>(offset + 1));
}

// A record in which every byte differs from its neighbours, so that a byte written at the
// wrong place or a byte lost shows. Its short texts get valid length bytes.
ByteVector PatternedRecord(std::size_t size = kRegisterSize) {
  // The vector is never shorter than a record, so every field offset is in range. When size is
  // below kRegisterSize, only the first size bytes get the pattern and the rest stay zero.
  ByteVector record(std::max(size, kRegisterSize));
  for (std::size_t i = 0; i < size; ++i) record[i] = static_cast<std::uint8_t>(i * 7 + 3);
  // The raw pattern would give lengths beyond capacity. Byte 291 would be 291*7+3 mod 256 = 248
  // against a capacity of 50, so the length bytes are set to values that fit and still leave
  // unused tail bytes.
  record[0] = 10;    // UpdateDate: 10 of 255
  record[291] = 20;  // RatesPageAddress: 20 of 50
  for (int slot = 0; slot < kCurrencySlots; ++slot) {
    // A code of length 1 in a 3-character field leaves two pattern bytes behind it, which a save
    // must keep.
    record[391 + 4 * slot] = 1;   // codes: 1 of 3, so two tail bytes each
    record[431 + 23 * slot] = 5;  // names: 5 of 22
  }
  return record;
}

class RegisterFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing::MakeTemporaryDirectory("numora-register");
    ASSERT_FALSE(dir_.empty());
    path_ = dir_ / "Valutor.dta";
  }
  // The owner gets all rights back before removal, because the read-only test leaves the file at
  // 0444. The error_code overloads keep a cleanup failure, or a file that is already gone, from
  // throwing.
  void TearDown() override {
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_all, ec);
    fs::remove_all(dir_, ec);
  }

  // Because this helper returns void, the ASSERT only ends the helper, and the test carries on
  // with whatever was written.
  void WriteFile(const ByteVector& bytes) {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good());
  }
  ByteVector ReadFile() const {
    std::ifstream in(path_, std::ios::binary);
    // A missing file reads as an empty vector.
    return ByteVector(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  fs::path dir_;
  fs::path path_;
};

// --- Offsets -------------------------------------------------------------------------

struct FieldCase {
  const char* name;
  std::function<void(CurrencyRegister&)> set;
  std::size_t offset;
  std::vector<std::uint8_t> bytes;
};

class RegisterFieldOffsets : public ::testing::TestWithParam<FieldCase> {};

// A default register is all zero, so any non-zero byte outside the field's own range shows that
// its setter wrote into a neighbour.
TEST_P(RegisterFieldOffsets, WritesOnlyItsOwnBytes) {
  const FieldCase& c = GetParam();
  CurrencyRegister reg;
  c.set(reg);
  const auto& b = reg.bytes();
  // The values are compared as hex strings so that a failure prints readable bytes.
  EXPECT_EQ(Hex(b.data() + c.offset, c.bytes.size()), Hex(c.bytes.data(), c.bytes.size()));
  for (std::size_t i = 0; i < kRegisterSize; ++i) {
    if (i >= c.offset && i < c.offset + c.bytes.size()) continue;
    ASSERT_EQ(b[i], 0) << "byte " << i << " changed";
  }
}

// Each case shows where a field lies: codes at 391+4*slot (slot 9 at 427), names at 431+23*slot
// (slot 9 at 638), rates at 661+6*slot (slot 9 at 715). Integers are little-endian, so 0x01020304
// is stored as 04 03 02 01 and -2 as FE FF FF FF.
INSTANTIATE_TEST_SUITE_P(
    Layout, RegisterFieldOffsets,
    ::testing::Values(
        FieldCase{"UpdateDate",
                  [](CurrencyRegister& r) { r.SetUpdateDate("2009-12-31"); },
                  0,
                  {10, '2', '0', '0', '9', '-', '1', '2', '-', '3', '1'}},
        FieldCase{"VatRate1", [](CurrencyRegister& r) { r.SetVatRate(1, 25.0L); }, 256, {0x85, 0, 0, 0, 0, 0x48}},
        FieldCase{"VatRate2", [](CurrencyRegister& r) { r.SetVatRate(2, 12.0L); }, 262, {0x84, 0, 0, 0, 0, 0x40}},
        FieldCase{"VatRate3", [](CurrencyRegister& r) { r.SetVatRate(3, 6.0L); }, 268, {0x83, 0, 0, 0, 0, 0x40}},
        FieldCase{
            "SavedCurrencyIndex", [](CurrencyRegister& r) { r.SetSavedCurrencyIndex(0x01020304); }, 278, {4, 3, 2, 1}},
        FieldCase{"SavedTapeCurrencyIndex",
                  [](CurrencyRegister& r) { r.SetSavedTapeCurrencyIndex(-2); },
                  286,
                  {0xFE, 0xFF, 0xFF, 0xFF}},
        FieldCase{
            "RatesPageAddress", [](CurrencyRegister& r) { r.SetRatesPageAddress("abc"); }, 291, {3, 'a', 'b', 'c'}},
        FieldCase{"Constant", [](CurrencyRegister& r) { r.SetConstant(100.0L); }, 342, {0x87, 0, 0, 0, 0, 0x48}},
        FieldCase{"WindowTop", [](CurrencyRegister& r) { r.SetWindowTop(0x11223344); }, 349, {0x44, 0x33, 0x22, 0x11}},
        FieldCase{"WindowLeft", [](CurrencyRegister& r) { r.SetWindowLeft(-1); }, 353, {0xFF, 0xFF, 0xFF, 0xFF}},
        FieldCase{"FirstCode", [](CurrencyRegister& r) { r.SetCurrencyCode(0, "EUR"); }, 391, {3, 'E', 'U', 'R'}},
        FieldCase{"LastCode", [](CurrencyRegister& r) { r.SetCurrencyCode(9, "USD"); }, 427, {3, 'U', 'S', 'D'}},
        FieldCase{"FirstName", [](CurrencyRegister& r) { r.SetCountryName(0, "EMU"); }, 431, {3, 'E', 'M', 'U'}},
        FieldCase{
            "LastName", [](CurrencyRegister& r) { r.SetCountryName(9, "Norge"); }, 638, {5, 'N', 'o', 'r', 'g', 'e'}},
        FieldCase{"FirstRate", [](CurrencyRegister& r) { r.SetRateInSek(0, 1.0L); }, 661, {0x81, 0, 0, 0, 0, 0}},
        FieldCase{
            "LastRate", [](CurrencyRegister& r) { r.SetRateInSek(9, 365.0L); }, 715, {0x89, 0, 0, 0, 0x80, 0x36}}),
    [](const auto& info) { return std::string(info.param.name); });

// Puts raw bytes at the documented offsets and reads them back through the getters, the reverse of
// the previous suite.
TEST(CurrencyRegister, ReadsEveryFieldFromItsOffset) {
  ByteVector record(kRegisterSize, 0);
  PutText(record, 0, "2009-03-15");
  Put(record, 256, {0x85, 0, 0, 0, 0, 0x48});  // 25
  Put(record, 262, {0x84, 0, 0, 0, 0, 0x40});  // 12
  Put(record, 268, {0x83, 0, 0, 0, 0, 0x40});  // 6
  Put(record, 278, {7, 0, 0, 0});
  Put(record, 286, {3, 0, 0, 0});
  PutText(record, 291, "www.example.se/kurser");
  Put(record, 342, {0x87, 0, 0, 0, 0, 0xC8});  // -100
  Put(record, 349, {0x10, 0x27, 0, 0});        // 10000
  Put(record, 353, {0xFF, 0xFF, 0xFF, 0xFF});  // -1
  // Slot 4 gives its code at 391+16=407, its name at 431+92=523 and its rate at 661+24=685.
  PutText(record, 391 + 4 * 4, "NOK");
  PutText(record, 431 + 23 * 4, "Norge");
  Put(record, 661 + 6 * 4, {0x81, 0, 0, 0, 0, 0});  // 1
  CurrencyRegister reg;
  std::copy(record.begin(), record.end(), reg.bytes().begin());

  EXPECT_EQ(reg.UpdateDate(), "2009-03-15");
  EXPECT_EQ(reg.VatRate(1).Widen(), 25.0L);
  EXPECT_EQ(reg.VatRate(2).Widen(), 12.0L);
  EXPECT_EQ(reg.VatRate(3).Widen(), 6.0L);
  EXPECT_EQ(reg.SavedCurrencyIndex(), 7);
  EXPECT_EQ(reg.SavedTapeCurrencyIndex(), 3);
  EXPECT_EQ(reg.RatesPageAddress(), "www.example.se/kurser");
  EXPECT_EQ(reg.Constant().Widen(), -100.0L);
  EXPECT_EQ(reg.WindowTop(), 10000);
  EXPECT_EQ(reg.WindowLeft(), -1);
  EXPECT_EQ(reg.CurrencyCode(4), "NOK");
  EXPECT_EQ(reg.CountryName(4), "Norge");
  EXPECT_EQ(reg.RateInSek(4).Widen(), 1.0L);
  // Slots left at zero read as an empty code and a rate of 0.
  for (int slot : {0, 3, 5, 9}) {
    EXPECT_EQ(reg.CurrencyCode(slot), "") << slot;
    EXPECT_EQ(reg.RateInSek(slot).Widen(), 0.0L) << slot;
  }
}

TEST(CurrencyRegister, AllZeroRecordIsAValidEmptyRegister) {
  const CurrencyRegister reg;
  EXPECT_EQ(reg.UpdateDate(), "");
  EXPECT_EQ(reg.RatesPageAddress(), "");
  EXPECT_EQ(reg.SavedCurrencyIndex(), 0);
  EXPECT_EQ(reg.SavedTapeCurrencyIndex(), 0);
  EXPECT_EQ(reg.Constant().Widen(), 0.0L);
  for (int slot = 0; slot < kCurrencySlots; ++slot) {
    EXPECT_EQ(reg.CurrencyCode(slot), "");
    EXPECT_EQ(reg.CountryName(slot), "");
  }
}

// Byte 278 set to 12 lies beyond the slots. FF FF FF FF at 286 is read as signed, so it gives -1.
TEST(CurrencyRegister, StoredIndexOutsideTheSlotsIsReadAsStored) {
  // The record gives the raw number; turning it into a slot is the reader's business.
  CurrencyRegister reg;
  reg.bytes()[278] = 12;
  for (int i = 286; i < 290; ++i) reg.bytes()[static_cast<std::size_t>(i)] = 0xFF;
  EXPECT_EQ(reg.SavedCurrencyIndex(), 12);
  EXPECT_EQ(reg.SavedTapeCurrencyIndex(), -1);
}

// --- Short texts ------------------------------------------------------------------------

TEST(CurrencyRegister, SwedishLettersAndEuroAreStoredInWindows1252) {
  CurrencyRegister reg;
  // The UTF-8 text takes 15 bytes but is 10 characters in Windows-1252, so the length byte is 0A
  // and Å, ä, ö and € each take one byte.
  reg.SetCountryName(0, "\xC3\x85land \xC3\xA4\xC3\xB6 \xE2\x82\xAC");  // "Åland äö €"
  EXPECT_EQ(Hex(reg.bytes().data() + 431, 11), "0A C5 6C 61 6E 64 20 E4 F6 20 80");
  EXPECT_EQ(reg.CountryName(0), "\xC3\x85land \xC3\xA4\xC3\xB6 \xE2\x82\xAC");
}

TEST(CurrencyRegister, EveryByteValueOfATextGoesBackUnchanged) {
  // All 255 non-zero byte values, the five that Windows-1252 leaves undefined included:
  // reading the text and storing it again must give the same bytes.
  CurrencyRegister reg;
  // A length of 255 with bytes 1 to 255 fills the UpdateDate field exactly, which covers offsets 0
  // through 255.
  reg.bytes()[0] = 255;
  for (int b = 1; b < 256; ++b) reg.bytes()[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(b);
  const auto before = reg.bytes();
  // Decoding to UTF-8 and encoding again must give back every original byte, including those that
  // have no defined character.
  reg.SetUpdateDate(reg.UpdateDate());
  EXPECT_EQ(reg.bytes(), before);
}

// Holds a setter and getter for one short text, the offset of its length byte, and its capacity in
// characters.
struct CutCase {
  const char* name;
  std::function<void(CurrencyRegister&, std::string_view)> set;
  std::function<std::string(const CurrencyRegister&)> get;
  std::size_t offset;
  int capacity;
};

class ShortTextCapacity : public ::testing::TestWithParam<CutCase> {};

TEST_P(ShortTextCapacity, StoresUpToTheCapacityAndNotBeyond) {
  const CutCase& c = GetParam();
  CurrencyRegister reg;
  // Filling with 0xEE makes any write outside the field visible against the snapshot.
  for (auto& b : reg.bytes()) b = 0xEE;
  const auto before = reg.bytes();
  std::string full, tooLong;
  // Builds exactly capacity letters, cycling through a to z.
  for (int i = 0; i < c.capacity; ++i) full += static_cast<char>('a' + i % 26);
  // Adds four characters beyond capacity, one of them two bytes in UTF-8, so the cut must count
  // characters.
  tooLong = full + "\xC3\xA4xyz";

  c.set(reg, full);
  EXPECT_EQ(c.get(reg), full);
  EXPECT_EQ(reg.bytes()[c.offset], c.capacity);

  // The over-long text is cut to capacity, so the getter returns exactly the full text again.
  c.set(reg, tooLong);
  EXPECT_EQ(c.get(reg), full);
  for (std::size_t i = 0; i < kRegisterSize; ++i) {
    // The field covers its length byte plus capacity characters, so the upper bound is inclusive.
    if (i >= c.offset && i <= c.offset + static_cast<std::size_t>(c.capacity)) continue;
    ASSERT_EQ(reg.bytes()[i], before[i]) << "byte " << i << " outside the field changed";
  }
}

// Slot 5 puts its code's length byte at 391+20 and its name's at 431+115.
INSTANTIATE_TEST_SUITE_P(
    Fields, ShortTextCapacity,
    ::testing::Values(CutCase{"RatesPageAddress",
                              [](CurrencyRegister& r, std::string_view t) { r.SetRatesPageAddress(t); },
                              [](const CurrencyRegister& r) { return r.RatesPageAddress(); }, 291, 50},
                      CutCase{"UpdateDate", [](CurrencyRegister& r, std::string_view t) { r.SetUpdateDate(t); },
                              [](const CurrencyRegister& r) { return r.UpdateDate(); }, 0, 255},
                      CutCase{"CurrencyCode", [](CurrencyRegister& r, std::string_view t) { r.SetCurrencyCode(5, t); },
                              [](const CurrencyRegister& r) { return r.CurrencyCode(5); }, 391 + 20, 3},
                      CutCase{"CountryName", [](CurrencyRegister& r, std::string_view t) { r.SetCountryName(5, t); },
                              [](const CurrencyRegister& r) { return r.CountryName(5); }, 431 + 115, 22}),
    [](const auto& info) { return std::string(info.param.name); });

// Twenty-three ä are 46 UTF-8 bytes but 23 characters. Slot 2 at 431+46 stores 22 of them, which
// read back as 44 UTF-8 bytes.
TEST(CurrencyRegister, CapacityCountsWindows1252CharactersNotUtf8Bytes) {
  CurrencyRegister reg;
  std::string name;
  for (int i = 0; i < 23; ++i) name += "\xC3\xA4";  // 23 x ä
  reg.SetCountryName(2, name);
  EXPECT_EQ(reg.bytes()[431 + 46], 22);
  EXPECT_EQ(reg.CountryName(2), name.substr(0, 44));
}

// "Danmark" and then "EMU" in slot 1, at 454, leaves the length at 3 and the letters "mark" still
// in place after it.
TEST(CurrencyRegister, ShorterTextLeavesTheOldTailInPlace) {
  CurrencyRegister reg;
  reg.SetCountryName(1, "Danmark");
  reg.SetCountryName(1, "EMU");
  EXPECT_EQ(reg.CountryName(1), "EMU");
  EXPECT_EQ(Hex(reg.bytes().data() + 454, 8), "03 45 4D 55 6D 61 72 6B");
}

// A length byte beyond capacity is read as the capacity: 200 on a 3-character code gives "EUR",
// and 255 on the address gives 50 characters.
TEST(CurrencyRegister, DamagedLengthByteDoesNotReadIntoTheNextField) {
  CurrencyRegister reg;
  reg.SetCurrencyCode(0, "EUR");
  reg.SetCurrencyCode(1, "USD");
  reg.bytes()[391] = 200;
  EXPECT_EQ(reg.CurrencyCode(0), "EUR");
  reg.bytes()[291] = 255;
  EXPECT_EQ(Cp1252Length(reg.RatesPageAddress()), 50u);
}

// Only bytes 391 through 720 are taken from the other register: all codes, names and rates. Every
// other byte keeps its own value.
TEST(CurrencyRegister, TakeSlotsFromCopiesCodesNamesAndRatesOnly) {
  CurrencyRegister reg, working;
  for (std::size_t i = 0; i < kRegisterSize; ++i) {
    reg.bytes()[i] = 0x11;
    working.bytes()[i] = 0x22;
  }
  reg.TakeSlotsFrom(working);
  for (std::size_t i = 0; i < kRegisterSize; ++i) {
    const bool slot = i >= 391 && i <= 720;
    ASSERT_EQ(reg.bytes()[i], slot ? 0x22 : 0x11) << "byte " << i;
  }
}

// --- The file ------------------------------------------------------------------------

TEST_F(RegisterFileTest, RecordOfExactly781BytesLoadsAndSavesInPlace) {
  // The file is exactly one record long, with no tail.
  ByteVector record(kRegisterSize, 0);
  PutText(record, 391, "EUR");
  Put(record, 661, {0x84, 0, 0, 0, 0, 0x2E});  // 10.875
  WriteFile(record);

  RegisterFile file(path_);
  CurrencyRegister reg;
  ASSERT_EQ(file.Load(reg), RegisterStatus::Ok);
  EXPECT_FALSE(file.LoadFailed());
  EXPECT_EQ(reg.CurrencyCode(0), "EUR");
  EXPECT_EQ(reg.RateInSek(0).Widen(), 10.875L);

  reg.SetVatRate(1, 25.0L);
  ASSERT_EQ(file.Save(reg), RegisterStatus::Ok);
  // The expected file is the original record with only the six bytes of VAT rate 1 replaced.
  Put(record, 256, {0x85, 0, 0, 0, 0, 0x48});
  EXPECT_EQ(ReadFile(), record);
}

// A record followed by 219 more bytes; the file must keep them after the save.
TEST_F(RegisterFileTest, LongerFileKeepsItsTail) {
  ByteVector contents = PatternedRecord(kRegisterSize + 219);
  WriteFile(contents);
  RegisterFile file(path_);
  CurrencyRegister reg;
  ASSERT_EQ(file.Load(reg), RegisterStatus::Ok);
  // The register receives only the first kRegisterSize bytes of the file.
  EXPECT_TRUE(std::equal(reg.bytes().begin(), reg.bytes().end(), contents.begin()));

  reg.SetConstant(2.0L);
  ASSERT_EQ(file.Save(reg), RegisterStatus::Ok);
  Put(contents, 342, {0x82, 0, 0, 0, 0, 0});
  EXPECT_EQ(ReadFile(), contents);
}

TEST_F(RegisterFileTest, ReservedBytesAndTextTailsSurviveManySaves) {
  ByteVector expected = PatternedRecord();
  WriteFile(expected);
  RegisterFile file(path_);
  CurrencyRegister reg;
  ASSERT_EQ(file.Load(reg), RegisterStatus::Ok);

  // What the commands change: indices, window, VAT rate, constant, one slot, the address.
  reg.SetSavedTapeCurrencyIndex(4);
  // Each expectation patches only the bytes its setter owns, so anything else that differs is a
  // byte the save should have kept.
  Put(expected, 286, {4, 0, 0, 0});
  ASSERT_EQ(file.Save(reg), RegisterStatus::Ok);
  reg.SetWindowTop(0);
  reg.SetWindowLeft(0);
  Put(expected, 349, {0, 0, 0, 0, 0, 0, 0, 0});
  ASSERT_EQ(file.Save(reg), RegisterStatus::Ok);
  reg.SetVatRate(1, 25.0L);
  reg.SetConstant(100.0L);
  Put(expected, 256, {0x85, 0, 0, 0, 0, 0x48});
  Put(expected, 342, {0x87, 0, 0, 0, 0, 0x48});
  ASSERT_EQ(file.Save(reg), RegisterStatus::Ok);
  reg.SetCurrencyCode(3, "NO");       // two characters where one stood: the third byte stays
  reg.SetRatesPageAddress("kurser");  // six of the twenty stored: the other fourteen stay
  // The length goes from 1 to 2, and the third code byte at 406 keeps its pattern value.
  Put(expected, 391 + 12, {2, 'N', 'O'});
  PutText(expected, 291, "kurser");
  ASSERT_EQ(file.Save(reg), RegisterStatus::Ok);
  ASSERT_EQ(file.Save(reg), RegisterStatus::Ok);

  // Compared byte by byte so that a failure names the offset.
  const ByteVector written = ReadFile();
  ASSERT_EQ(written.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(written[i], expected[i]) << "byte " << i;

  // And the next run reads what this one saved.
  RegisterFile again(path_);
  CurrencyRegister next;
  ASSERT_EQ(again.Load(next), RegisterStatus::Ok);
  EXPECT_EQ(next.bytes(), reg.bytes());
  EXPECT_EQ(next.CurrencyCode(3), "NO");
  EXPECT_EQ(next.RatesPageAddress(), "kurser");
}

// Indices outside the slots go through Load and Save unchanged, so the file comes back identical.
TEST_F(RegisterFileTest, StoredIndexOutsideTheSlotsSurvivesLoadAndSave) {
  ByteVector record(kRegisterSize, 0);
  Put(record, 278, {12, 0, 0, 0});
  Put(record, 286, {0xFF, 0xFF, 0xFF, 0xFF});
  WriteFile(record);
  RegisterFile file(path_);
  CurrencyRegister reg;
  ASSERT_EQ(file.Load(reg), RegisterStatus::Ok);
  EXPECT_EQ(reg.SavedCurrencyIndex(), 12);
  EXPECT_EQ(reg.SavedTapeCurrencyIndex(), -1);
  ASSERT_EQ(file.Save(reg), RegisterStatus::Ok);
  EXPECT_EQ(ReadFile(), record);
}

// Fifty characters fill the address field at bytes 292 to 341. The constant starting at 342 shows
// that nothing spilled over.
TEST_F(RegisterFileTest, RatesPageAddressOfFiftyCharactersIsStoredWhole) {
  WriteFile(PatternedRecord());
  RegisterFile file(path_);
  CurrencyRegister reg;
  ASSERT_EQ(file.Load(reg), RegisterStatus::Ok);
  const std::string address = "https://www.example.se/valuta/kurser/idag?lista=10";
  ASSERT_EQ(address.size(), 50u);
  reg.SetRatesPageAddress(address);
  ASSERT_EQ(file.Save(reg), RegisterStatus::Ok);

  const ByteVector written = ReadFile();
  EXPECT_EQ(written[291], 50);
  EXPECT_EQ(std::string(written.begin() + 292, written.begin() + 342), address);
  EXPECT_EQ(Hex(written.data() + 342, 6), Hex(PatternedRecord().data() + 342, 6));  // Constant untouched
  RegisterFile again(path_);
  CurrencyRegister next;
  ASSERT_EQ(again.Load(next), RegisterStatus::Ok);
  EXPECT_EQ(next.RatesPageAddress(), address);
}

// Load on a missing file leaves the register as it was. Save, whether a Load came first or not,
// reports CannotOpen and creates no file.
TEST_F(RegisterFileTest, MissingFileIsReportedAndNeverCreated) {
  RegisterFile file(path_);
  EXPECT_FALSE(file.Exists());
  CurrencyRegister reg;
  reg.SetConstant(3.0L);
  EXPECT_EQ(file.Load(reg), RegisterStatus::Missing);
  EXPECT_TRUE(file.LoadFailed());
  EXPECT_EQ(reg.Constant().Widen(), 3.0L);  // unchanged
  EXPECT_EQ(file.Save(reg), RegisterStatus::CannotOpen);
  EXPECT_FALSE(fs::exists(path_));

  RegisterFile neverLoaded(path_);
  EXPECT_EQ(neverLoaded.Save(reg), RegisterStatus::CannotOpen);
  EXPECT_FALSE(fs::exists(path_));
}

// A folder with the file's name counts as a missing file, and neither call replaces the folder.
TEST_F(RegisterFileTest, DirectoryInPlaceOfTheFileCountsAsMissing) {
  fs::create_directory(path_);
  RegisterFile file(path_);
  CurrencyRegister reg;
  EXPECT_FALSE(file.Exists());
  EXPECT_EQ(file.Load(reg), RegisterStatus::Missing);
  EXPECT_EQ(file.Save(reg), RegisterStatus::CannotOpen);
  EXPECT_TRUE(fs::is_directory(path_));
}

class ShortRegisterFile : public RegisterFileTest, public ::testing::WithParamInterface<std::size_t> {};

// A file shorter than a record gives TooShort and leaves the register unchanged. After that, every
// Save is refused and the file stays byte for byte as it was.
TEST_P(ShortRegisterFile, IsRefusedAndLaterSavesDoNotTouchIt) {
  ByteVector contents = PatternedRecord();
  contents.resize(GetParam());
  WriteFile(contents);
  RegisterFile file(path_);
  CurrencyRegister reg;
  reg.SetCurrencyCode(0, "SEK");
  const auto before = reg.bytes();
  EXPECT_EQ(file.Load(reg), RegisterStatus::TooShort);
  EXPECT_TRUE(file.LoadFailed());
  EXPECT_EQ(reg.bytes(), before);

  reg.SetConstant(5.0L);
  EXPECT_EQ(file.Save(reg), RegisterStatus::RefusedAfterFailedLoad);
  EXPECT_EQ(file.Save(reg), RegisterStatus::RefusedAfterFailedLoad);
  EXPECT_EQ(ReadFile(), contents);
}

// Sizes 0, 1 and one byte short of a record.
INSTANTIATE_TEST_SUITE_P(Sizes, ShortRegisterFile, ::testing::Values(0u, 1u, 780u),
                         [](const auto& size) { return std::to_string(size.param) + "Bytes"; });

// Opens the file as a user for whom it is read-only. Root opens any file for writing, so
// as root the checks run in a child process that has dropped to the unprivileged "nobody".
struct ReadOnlyRun {
  // Stays false when the setup could not be made; why then gives the reason for the skip.
  bool ran = false;
  std::string why;
  RegisterStatus load{}, saveWhileReadOnly{}, saveAfterwards{};
  // The register as it stands after the failed load and both saves.
  CurrencyRegister::Bytes afterFailedLoad{};
};

#ifdef _WIN32
// On Windows another program that has the file open and lets nobody write it (as an
// editor or a backup tool may) keeps the program out the same way; unlike the read-only
// attribute, Wine enforces it for root too. The checks run here.
ReadOnlyRun RunAgainstReadOnlyFile(const fs::path&, const fs::path& path) {
  ReadOnlyRun run;
  // The handle is shared for reading only, so other opens for writing fail while it is held.
  HANDLE held = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (held == INVALID_HANDLE_VALUE) {
    run.why = "cannot hold the file open";
    return run;
  }
  RegisterFile file(path);
  CurrencyRegister reg;
  run.load = file.Load(reg);
  run.saveWhileReadOnly = file.Save(reg);
  ::CloseHandle(held);  // the cause goes away
  // After the handle is closed, this Save shows whether an earlier failed load still blocks
  // saving.
  run.saveAfterwards = file.Save(reg);
  run.afterFailedLoad = reg.bytes();
  run.ran = true;
  return run;
}
#else
ReadOnlyRun RunAgainstReadOnlyFile(const fs::path& dir, const fs::path& path) {
  // 65534 is used both as the uid and as the gid of the unprivileged user.
  constexpr uid_t kNobody = 65534;
  ReadOnlyRun run;
  const bool root = ::geteuid() == 0;
  // As root, the file is given to that user, and the folder is made traversable so the user can
  // reach the file.
  if (root && (::chown(path.c_str(), kNobody, kNobody) != 0 || ::chmod(dir.c_str(), 0755) != 0)) {
    run.why = "cannot hand the file to nobody";
    return run;
  }
  ::chmod(path.c_str(), 0444);
  int fds[2];
  // If the pipe fails, ran stays false and why stays empty.
  if (::pipe(fds) != 0) return run;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    // Supplementary groups and the gid are dropped before the uid, because once the uid is dropped
    // the process may no longer change them. Exit code 2 reports the failure.
    if (root && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(2);
    // If the file is still writable, for example through extra capabilities, exit code 3 makes the
    // test skip instead of checking nothing.
    if (::access(path.c_str(), W_OK) == 0) ::_exit(3);
    RegisterFile file(path);
    CurrencyRegister reg;
    // The layout is three status bytes, then the register's bytes.
    std::uint8_t result[3 + kRegisterSize];
    result[0] = static_cast<std::uint8_t>(file.Load(reg));
    result[1] = static_cast<std::uint8_t>(file.Save(reg));
    ::chmod(path.c_str(), 0644);  // the cause goes away
    result[2] = static_cast<std::uint8_t>(file.Save(reg));
    std::copy(reg.bytes().begin(), reg.bytes().end(), result + 3);
    // _exit keeps the forked copy of the test runner from running exit handlers or flushing
    // buffers it inherited.
    const bool written = ::write(fds[1], result, sizeof result) == static_cast<ssize_t>(sizeof result);
    ::_exit(written ? 0 : 4);
  }
  ::close(fds[1]);
  std::uint8_t result[3 + kRegisterSize];
  // A single read must bring the whole result; anything short is treated as a failed child.
  const ssize_t got = ::read(fds[0], result, sizeof result);
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // The exit code picks the skip reason; a signal or a short read gives the general one.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || got != static_cast<ssize_t>(sizeof result)) {
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.why = code == 2 ? "cannot drop root privileges" : code == 3 ? "the file stays writable" : "the child failed";
    return run;
  }
  run.ran = true;
  // Each status travels as one byte, so this works only while every status value fits in a byte.
  run.load = static_cast<RegisterStatus>(result[0]);
  run.saveWhileReadOnly = static_cast<RegisterStatus>(result[1]);
  run.saveAfterwards = static_cast<RegisterStatus>(result[2]);
  std::copy(result + 3, result + 3 + kRegisterSize, run.afterFailedLoad.begin());
  return run;
}
#endif

// Load already gives CannotOpen on a file it may read but not write. Later saves stay refused
// after the cause is gone, the register stays all zero, and the file is never touched.
TEST_F(RegisterFileTest, ReadOnlyFileCannotBeOpenedAndIsNeverOverwritten) {
  const ByteVector contents = PatternedRecord();
  WriteFile(contents);
  const ReadOnlyRun run = RunAgainstReadOnlyFile(dir_, path_);
  if (!run.ran) GTEST_SKIP() << "no way to make the file read-only here: " << run.why;
  EXPECT_EQ(run.load, RegisterStatus::CannotOpen);
  EXPECT_EQ(run.saveWhileReadOnly, RegisterStatus::CannotOpen);
  EXPECT_EQ(run.saveAfterwards, RegisterStatus::RefusedAfterFailedLoad);
  EXPECT_EQ(run.afterFailedLoad, CurrencyRegister().bytes());  // the program goes on all zero
  EXPECT_EQ(ReadFile(), contents);
}

// After a successful load and save, the file is removed. The next Save reports CannotOpen instead
// of creating the file again, and the register in memory keeps the new constant.
TEST_F(RegisterFileTest, FileRemovedAfterLoadingIsNotCreatedAgain) {
  ByteVector contents = PatternedRecord();
  WriteFile(contents);
  RegisterFile file(path_);
  CurrencyRegister reg;
  ASSERT_EQ(file.Load(reg), RegisterStatus::Ok);
  reg.SetConstant(7.0L);
  ASSERT_EQ(file.Save(reg), RegisterStatus::Ok);
  // The expected file differs from the original only in the constant's six bytes.
  Put(contents, 342, {0x83, 0, 0, 0, 0, 0x60});
  EXPECT_EQ(ReadFile(), contents);
  fs::remove(path_);
  reg.SetConstant(9.0L);
  EXPECT_EQ(file.Save(reg), RegisterStatus::CannotOpen);
  EXPECT_FALSE(fs::exists(path_));
  EXPECT_EQ(reg.Constant().Widen(), 9.0L);  // memory keeps the change
}

}  // namespace
}  // namespace numora
