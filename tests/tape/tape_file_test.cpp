// The tape file: exact numbers, the text the writer gives, logs read back to the byte, and
// the reader refusing every kind of bad file with the right problem, line and message.
#include "tape/tape_file.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <charconv>
#include <functional>
#include <locale>
#include <random>

namespace numora {
namespace {

// Tests the tape file's exact number text, its writer and its reader. ExactNumberText and
// ReadExactNumber are checked for byte-exact round trips and the shortest spelling. WriteTapeFile
// and ReadTapeFile are checked against fixed texts, and SameTapeLog compares a written log with
// the log read back. The builders below fill TapeAction values. ExampleLog mirrors kExample line
// for line. ReadGood and ReadBad unwrap ReadTapeFile's variant so that an unexpected outcome
// becomes a test failure. Parameterized tables list bad files with the problem, line and detail
// fragment the reader must report, and the limits tests build files at and just past each ceiling.
TapeAction Key(int id, TapeKey key, std::optional<Real6> entry) {
  TapeAction a;
  a.id = id;
  a.key = key;
  a.entry = entry;
  return a;
}

// Builds a VatOrRecall key action holding three rates; the writer emits them as a vat= field only
// for this key, as RegisterFiguresAreKeptOnlyForTheKeysThatReadThem shows.
TapeAction Vat(int id, std::optional<Real6> entry, Real6 r1, Real6 r2, Real6 r3) {
  TapeAction a = Key(id, TapeKey::VatOrRecall, entry);
  a.vatRates = {r1, r2, r3};
  return a;
}

// Builds an ApplyConstant key action; its constant is written as a trailing constant= field, e.g.
// "key 4 constant 100 constant=-5".
TapeAction Constant(int id, std::optional<Real6> entry, Real6 constant) {
  TapeAction a = Key(id, TapeKey::ApplyConstant, entry);
  a.constant = constant;
  return a;
}

// A correction sets only kind, id, target, amount and sign; key and entry keep their defaults and
// are not written for this record kind.
TapeAction Correct(int id, LineKey target, Real6 amount, AmountSign sign) {
  TapeAction a;
  a.kind = ActionKind::CorrectLine;
  a.id = id;
  a.target = target;
  a.amount = amount;
  a.sign = sign;
  return a;
}

// A removal carries only an id and the line it targets, written as "remove <id> <id>.<part>".
TapeAction Remove(int id, LineKey target) {
  TapeAction a;
  a.kind = ActionKind::RemoveLine;
  a.id = id;
  a.target = target;
  return a;
}

// Both extremes are built from raw bytes so the stored figure is fixed exactly, with no long
// double conversion in between.
Real6 Largest() { return Real6::FromBytes(Real6::Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}); }
Real6 Smallest() { return Real6::FromBytes(Real6::Bytes{0x01, 0, 0, 0, 0, 0}); }

// On refusal it records a non-fatal failure with the formatted message and returns an empty log,
// so the caller's comparisons fail as well instead of the test stopping.
TapeLog ReadGood(std::string_view text) {
  auto read = ReadTapeFile(text);
  if (auto* error = std::get_if<TapeFileError>(&read)) {
    ADD_FAILURE() << "refused: " << TapeFileMessage("f", *error);
    return {};
  }
  return std::get<TapeLog>(std::move(read));
}

// If the file was accepted, it adds a failure and returns a placeholder error with line -1, so any
// later check of problem or line against a real expectation fails too.
TapeFileError ReadBad(std::string_view text) {
  auto read = ReadTapeFile(text);
  if (auto* error = std::get_if<TapeFileError>(&read)) return *error;
  ADD_FAILURE() << "read although bad:\n" << text;
  return TapeFileError{TapeFileProblem::NotATapeFile, -1, "read"};
}

const std::string kHeader = "numora-remsa 1\n";

// The format as docs/tape-file.md shows it.
const std::string kExample =
    "numora-remsa 1\n"
    "key 1 enter 1234.5\n"
    "key 2 minus 200\n"
    "key 3 vat 1 vat=25,12,6\n"
    "key 4 constant 100 constant=-5\n"
    "key 5 times -\n"
    "correct 6 1.0 250 typed\n"
    "remove 7 2.0\n"
    "note 1.0 Hyra januari\n"
    "end 7\n";

// Field-for-field counterpart of kExample: writing it must give kExample exactly, and reading
// kExample must give it back.
TapeLog ExampleLog() {
  TapeLog log;
  // An absent entry is written as "-" (see "key 5 times -"), LineKey {1, 0} as "1.0", and AsTyped
  // as "typed".
  log.actions = {Key(1, TapeKey::Enter, Real6(1234.5L)),
                 Key(2, TapeKey::KeypadMinus, Real6(200.0L)),
                 Vat(3, Real6(1.0L), Real6(25.0L), Real6(12.0L), Real6(6.0L)),
                 Constant(4, Real6(100.0L), Real6(-5.0L)),
                 Key(5, TapeKey::Multiply, std::nullopt),
                 Correct(6, {1, 0}, Real6(250.0L), AmountSign::AsTyped),
                 Remove(7, {2, 0})};
  // Notes are written after all actions and before the end line, whose count (7 here) is the
  // number of actions.
  log.notes[{1, 0}] = "Hyra januari";
  return log;
}

// Every key, every record kind and the figures that are hard to write exactly.
TapeLog AwkwardLog() {
  TapeLog log;
  // One third has no finite decimal spelling, so its text must be the shortest one that reads back
  // to the same bytes.
  const Real6 third(1.0L / 3.0L);
  // Ids jump from 10 to 12 and then to 40 because the reader only needs them to rise. The last
  // action uses the highest int for both its id and its part, and a VAT action has no entry.
  log.actions = {Key(1, TapeKey::Enter, Real6(0.1L)),
                 Key(2, TapeKey::KeypadPlus, Real6(1e-30L)),
                 Key(3, TapeKey::KeypadMinus, Real6(-99999999.99L)),
                 Key(4, TapeKey::Multiply, Real6(99999999.99L)),
                 Key(5, TapeKey::Divide, third),
                 Vat(6, std::nullopt, Real6(-100.0L), Largest(), Smallest()),
                 Key(7, TapeKey::Percent, Real6(-0.001L)),
                 Key(8, TapeKey::Clear, std::nullopt),
                 Constant(9, Real6(0.0L), Real6(-Largest().Widen())),
                 Key(10, TapeKey::StoreConstant, Real6(7.0L / 3.0L)),
                 Key(12, TapeKey::ToggleCurrency, Real6(12345678.9L)),
                 Key(40, TapeKey::CopyBalance, std::nullopt),
                 Correct(41, {1, 0}, third, AmountSign::AsTyped),
                 Correct(42, {3, 2}, Real6(-0.1L), AmountSign::Positive),
                 Correct(43, {41, 0}, Real6(0.0L), AmountSign::Negative),
                 Remove(2147483647, {42, 2147483647})};
  // The notes mix non-ASCII text with the four characters the writer must escape: backslash, tab,
  // newline and carriage return.
  log.notes[{1, 0}] = "Hyra januari";
  log.notes[{3, 2}] = "moms, åäö € 😀";
  // This note belongs to the removal with the highest id, so a note can hang on any written
  // action.
  log.notes[{2147483647, 0}] = "a\\b\tc\nd\re";
  return log;
}

// ---- Exact numbers ----------------------------------------------------------------------

struct NumberTextCase {
  // Used only to name the test instance and in failure output.
  const char* name;
  Extended x;
  // The exact spelling the writer must produce; the reader must turn it back into x's bytes.
  const char* text;
};

// gtest calls this to print a parameter in failure messages; printing the name keeps the output
// readable.
void PrintTo(const NumberTextCase& c, std::ostream* os) { *os << c.name; }

class TapeFileNumberText : public ::testing::TestWithParam<NumberTextCase> {};

// Checks both directions: the writer's spelling, and that reading that spelling restores the very
// same six bytes.
TEST_P(TapeFileNumberText, IsShortAndReadsBack) {
  const Real6 x(GetParam().x);
  EXPECT_EQ(ExactNumberText(x), GetParam().text);
  const auto back = ReadExactNumber(GetParam().text);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->bytes(), x.bytes());
}

// The cases pin where the writer switches to exponent form. 0.0001 stays plain but 0.00001 becomes
// "1e-05". 1500000 stays plain but 1e15 becomes "1e+15". The exponent always carries a sign and at
// least two digits. The lambda names each instance after its name field.
INSTANTIATE_TEST_SUITE_P(
    Table, TapeFileNumberText,
    ::testing::Values(NumberTextCase{"TypedAmount", 1234.5L, "1234.5"}, NumberTextCase{"Whole", 25.0L, "25"},
                      NumberTextCase{"Hundred", 100.0L, "100"}, NumberTextCase{"Million", 1500000.0L, "1500000"},
                      NumberTextCase{"Zero", 0.0L, "0"}, NumberTextCase{"NegativeThousandth", -0.001L, "-0.001"},
                      NumberTextCase{"Tenth", 0.1L, "0.1"},
                      NumberTextCase{"LargestTyped", -99999999.99L, "-99999999.99"},
                      NumberTextCase{"TenThousandth", 0.0001L, "0.0001"},
                      NumberTextCase{"HundredThousandth", 0.00001L, "1e-05"}, NumberTextCase{"Tiny", 1e-30L, "1e-30"},
                      NumberTextCase{"FromTenToTheFifteen", 1e15L, "1e+15"}),
    [](const auto& info) { return std::string(info.param.name); });

// The significant digits of a text that matched the number grammar.
int SignificantDigits(std::string text) {
  // Drops the exponent, sign and point, then counts from the first to the last nonzero digit. For
  // "1.2340e-05" that is "12340", giving 4. For "1500000" it gives 2. A text of zeros only, such
  // as "0", counts as 1.
  text = text.substr(0, text.find('e'));
  std::erase(text, '-');
  std::erase(text, '.');
  const std::size_t first = text.find_first_not_of('0');
  if (first == std::string::npos) return 1;
  const std::size_t last = text.find_last_not_of('0');
  return static_cast<int>(last - first + 1);
}

// Formats in general (%g-like) form with the given precision; result.ptr marks the end of the
// written characters, and its error code is not checked.
std::string WithDigits(Extended v, int digits) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, digits);
  return std::string(buffer, result.ptr);
}

// For each hard figure the text must read back to the same bytes. Spelling it with one significant
// digit fewer must not, which proves the writer gives the shortest exact text.
TEST(TapeFileNumbers, AwkwardFiguresReadBackToTheByteWithNoDigitToSpare) {
  const Real6 values[] = {Real6(0.1L),
                          Real6(1e-30L),
                          Real6(-99999999.99L),
                          Largest(),
                          Real6(-Largest().Widen()),
                          Smallest(),
                          Real6(1.0L / 3.0L),
                          Real6(-2.0L / 3.0L),
                          Real6(123456789.123L),
                          Real6(1e38L),
                          Real6(3.14159265358979L)};
  for (const Real6& x : values) {
    const std::string text = ExactNumberText(x);
    const auto back = ReadExactNumber(text);
    ASSERT_TRUE(back.has_value()) << text;
    EXPECT_EQ(back->bytes(), x.bytes()) << text;
    const int digits = SignificantDigits(text);
    EXPECT_LE(digits, 14) << text;  // 40 bits never need more
    if (digits > 1) {
      // If the reader refuses the shorter spelling, shorter is empty and the check passes as well;
      // only a shorter text that restores the same bytes fails it.
      const auto shorter = ReadExactNumber(WithDigits(x.Widen(), digits - 1));
      EXPECT_FALSE(shorter && shorter->bytes() == x.bytes()) << text << " is not the shortest";
    }
  }
}

// The fixed seed makes the 20000 byte patterns the same on every run, so a failure can be
// repeated.
TEST(TapeFileNumbers, EveryKindOfRealReadsBackToTheByte) {
  std::mt19937_64 random(20240611);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t bits = random();
    Real6::Bytes b{};
    // Byte k takes bits 8k to 8k+7 of the random word; only the low six bytes are used.
    for (int k = 0; k < 6; ++k) b[k] = static_cast<std::uint8_t>(bits >> (8 * k));
    // Every pattern with a zero first byte is replaced by the single all-zero pattern, so the byte
    // comparison below does not have to treat them separately.
    if (b[0] == 0) b = Real6::Bytes{};  // the one zero
    const Real6 x = Real6::FromBytes(b);
    const std::string text = ExactNumberText(x);
    const auto back = ReadExactNumber(text);
    ASSERT_TRUE(back.has_value()) << text;
    ASSERT_EQ(back->bytes(), x.bytes()) << text;
  }
}

// Refused spellings include a leading plus, spaces, a comma, hex, a capital E, a point with no
// digit on one side, doubled signs or exponents, an underscore, and non-ASCII characters.
TEST(TapeFileNumbers, RefusesEveryOtherSpelling) {
  const char* refused[] = {"",      "-",     "nan", "inf", "-inf", "+1",   " 1",           "1 ",    "1,5",  "0x10",
                           "1.",    ".5",    "-.5", "1e",  "1e+",  "1e-",  "1E5",          "1.5.2", "--1",  "1..5",
                           "1e5.0", "1_000", "١",   "12a", "e5",   "1e 5", "\xEF\xBC\x91", "1ee5",  "1e++5"};
  for (const char* text : refused) EXPECT_FALSE(ReadExactNumber(text).has_value()) << '"' << text << '"';
}

// The grammar allows a signed exponent and an integer mantissa. "-0" reads as the default Real6.
TEST(TapeFileNumbers, ReadsTheGrammarsEdges) {
  EXPECT_EQ(ReadExactNumber("1e2")->Widen(), 100.0L);
  EXPECT_EQ(ReadExactNumber("25e-1")->Widen(), 2.5L);
  EXPECT_EQ(ReadExactNumber("-1.5e+1")->Widen(), -15.0L);
  EXPECT_EQ(ReadExactNumber("-0")->bytes(), Real6().bytes());
  // Values too small underflow to zero rather than being refused, even with a mantissa full of
  // leading zeros and an exponent far below any Extended.
  EXPECT_EQ(ReadExactNumber("1e-40")->bytes(), Real6().bytes());     // below 2^-128: zero
  EXPECT_EQ(ReadExactNumber("1e-99999")->bytes(), Real6().bytes());  // below any Extended
  EXPECT_EQ(ReadExactNumber("0.000000000000000000000000000000000000000000000001e-5000")->bytes(), Real6().bytes());
  EXPECT_FALSE(ReadExactNumber("1.8e38").has_value());  // 2^127 and beyond do not fit
  EXPECT_FALSE(ReadExactNumber("-1e39").has_value());
  EXPECT_FALSE(ReadExactNumber("1e99999").has_value());
  // 10^40 scaled by 10^-1 is still 10^39, so overflow is judged on the value and not on the number
  // of digits; likewise 0.0001e5000 is 10^4996.
  EXPECT_FALSE(ReadExactNumber("10000000000000000000000000000000000000000e-1").has_value());
  EXPECT_FALSE(ReadExactNumber("0.0001e5000").has_value());
}

// A divide-by-zero flag raised beforehand must survive a successful read and a whole file read, so
// the reader does not clear flags it did not raise.
TEST(TapeFileNumbers, NeitherAnswersForNorLeavesArithmeticFlags) {
  std::feclearexcept(FE_ALL_EXCEPT);
  std::feraiseexcept(FE_DIVBYZERO);
  const auto read = ReadExactNumber("1.5");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->Widen(), 1.5L);
  EXPECT_TRUE(std::holds_alternative<TapeLog>(ReadTapeFile(kExample)));
  EXPECT_NE(std::fetestexcept(FE_DIVBYZERO), 0);
  std::feclearexcept(FE_ALL_EXCEPT);
  // After clearing, even a refused overflowing figure must leave no flag set apart from
  // FE_INEXACT, which is excluded from the check.
  EXPECT_FALSE(ReadExactNumber("1e39").has_value());
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT & ~FE_INEXACT), 0);
}

// A numpunct facet with a comma decimal point and space grouping by threes; installed as the
// global locale it would change any formatting that followed the locale.
struct CommaPoint : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return ' '; }
  std::string do_grouping() const override { return "\3"; }
};

TEST(TapeFileNumbers, TheLocaleNeverMatters) {
  // locale::global returns the old locale. The locale owns the facet made with new. The old locale
  // is restored before the checks run, so later tests see the classic locale whatever happens.
  const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
  const std::string text = ExactNumberText(Real6(1234567.5L));
  const auto read = ReadExactNumber("1234.5");
  std::locale::global(before);
  EXPECT_EQ(text, "1234567.5");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->Widen(), 1234.5L);
}

// ---- Writing and reading back -----------------------------------------------------------

TEST(TapeFileRoundTrip, WritesTheExampleOfTheFormat) { EXPECT_EQ(WriteTapeFile(ExampleLog()), kExample); }

// Reading kExample must give exactly ExampleLog, compared field by field through SameTapeLog.
TEST(TapeFileRoundTrip, ReadsTheExampleOfTheFormat) { EXPECT_TRUE(SameTapeLog(ReadGood(kExample), ExampleLog())); }

// Beyond equality, writing the log that was read back must give the identical text, so writing is
// stable across a round trip.
TEST(TapeFileRoundTrip, EveryKeyRecordAndAwkwardFigureComesBackToTheByte) {
  const TapeLog log = AwkwardLog();
  const std::string text = WriteTapeFile(log);
  const TapeLog back = ReadGood(text);
  EXPECT_TRUE(SameTapeLog(back, log)) << text;
  EXPECT_EQ(WriteTapeFile(back), text);
}

// An empty log is still a file: the header plus "end 0". Reading it gives no actions and no notes.
TEST(TapeFileRoundTrip, AnEmptyLogIsAFileToo) {
  EXPECT_EQ(WriteTapeFile(TapeLog{}), "numora-remsa 1\nend 0\n");
  const TapeLog back = ReadGood("numora-remsa 1\nend 0\n");
  EXPECT_TRUE(back.actions.empty());
  EXPECT_TRUE(back.notes.empty());
}

// Every \n of the example becomes \r\n, and the reader must strip the CR of each line end.
TEST(TapeFileRoundTrip, CrLfLineEndsReadAsLf) {
  std::string crlf;
  for (char c : kExample) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_TRUE(SameTapeLog(ReadGood(crlf), ExampleLog()));
}

// Extra fields set on actions that do not use them are dropped by the writer: rates and a constant
// on a plus key, and key, entry and constant on a correction. The written text shows only the
// fields each record holds, and AmountSign::Negative is spelled "minus".
TEST(TapeFileRoundTrip, RegisterFiguresAreKeptOnlyForTheKeysThatReadThem) {
  TapeLog log;
  TapeAction plus = Key(1, TapeKey::KeypadPlus, Real6(5.0L));
  plus.vatRates = {Real6(25.0L), Real6(12.0L), Real6(6.0L)};
  plus.constant = Real6(3.0L);
  TapeAction correct = Correct(2, {1, 0}, Real6(7.0L), AmountSign::Negative);
  correct.key = TapeKey::Divide;
  correct.entry = Real6(9.0L);
  correct.constant = Real6(3.0L);
  log.actions = {plus, correct, Remove(3, {2, 0})};
  // The removal is given an entry too; the expected text shows it is ignored.
  log.actions[2].entry = Real6(4.0L);

  const std::string text = WriteTapeFile(log);
  EXPECT_EQ(text, kHeader + "key 1 plus 5\ncorrect 2 1.0 7 minus\nremove 3 2.0\nend 3\n");
  TapeLog expected;
  expected.actions = {Key(1, TapeKey::KeypadPlus, Real6(5.0L)), Correct(2, {1, 0}, Real6(7.0L), AmountSign::Negative),
                      Remove(3, {2, 0})};
  EXPECT_TRUE(SameTapeLog(ReadGood(text), expected));
}

// Print is not a logged key, so action 2 is not written and the end line counts 2. Notes on action
// 2, on the absent action 9 and the empty note are all left out, and only "kvar" survives.
TEST(TapeFileRoundTrip, LeavesOutWhatNoFileCanHold) {
  TapeLog log;
  log.actions = {Key(1, TapeKey::Enter, Real6(1.0L)), Key(2, TapeKey::Print, std::nullopt),
                 Key(3, TapeKey::Enter, Real6(2.0L))};
  log.notes[{1, 0}] = "kvar";
  log.notes[{2, 0}] = "utskriften skrev ingen rad";
  log.notes[{3, 0}] = "";
  log.notes[{9, 0}] = "ingen sådan händelse";
  EXPECT_EQ(WriteTapeFile(log), kHeader + "key 1 enter 1\nkey 3 enter 2\nnote 1.0 kvar\nend 2\n");
}

// Each change alters one field. SameTapeLog must see the difference in both argument orders, so a
// comparison that only walks the first log's notes or actions would be caught.
TEST(TapeFileRoundTrip, SameTapeLogSeesEveryField) {
  const TapeLog original = AwkwardLog();
  ASSERT_TRUE(SameTapeLog(original, original));
  // actions[5] is the VAT action (id 6), actions[8] the constant (id 9) and actions[13] the
  // correction with id 42. notes.begin() is the first note in key order.
  const std::vector<std::function<void(TapeLog&)>> changes = {
      [](TapeLog& l) { l.actions.pop_back(); },
      [](TapeLog& l) { l.actions[0].kind = ActionKind::RemoveLine; },
      [](TapeLog& l) { l.actions[0].id = 99; },
      [](TapeLog& l) { l.actions[0].key = TapeKey::KeypadPlus; },
      [](TapeLog& l) { l.actions[0].entry = std::nullopt; },
      [](TapeLog& l) { l.actions[0].entry = Real6(0.2L); },
      [](TapeLog& l) { l.actions[5].vatRates[2] = Real6(); },
      [](TapeLog& l) { l.actions[8].constant = Real6(); },
      [](TapeLog& l) { l.actions[13].target.part = 3; },
      [](TapeLog& l) { l.actions[13].amount = Real6(0.1L); },
      [](TapeLog& l) { l.actions[13].sign = AmountSign::Negative; },
      [](TapeLog& l) {
        l.notes[{1, 0}] = "Hyra februari";
      },
      [](TapeLog& l) { l.notes.erase(l.notes.begin()); },
  };
  for (std::size_t i = 0; i < changes.size(); ++i) {
    TapeLog changed = original;
    changes[i](changed);
    EXPECT_FALSE(SameTapeLog(original, changed)) << "change " << i;
    EXPECT_FALSE(SameTapeLog(changed, original)) << "change " << i;
  }
}

// ---- Typed amounts ----------------------------------------------------------------------

// An entry and a correction's amount are what a field read, and CounterIn reads no more
// than 99 999 999,99 of either sign: a file with more was not written by the program.
struct TypedCase {
  const char* name;
  const char* amount;
  // True when the amount lies within the entry field's range and the file must be accepted.
  bool read;
};

class TapeFileTypedAmount : public ::testing::TestWithParam<TypedCase> {};

// The same amount is put in four places: an enter entry, a times entry, a VAT entry and a
// correction's amount. Each must be judged the same way.
TEST_P(TapeFileTypedAmount, IsReadOnlyWithinTheEntryFieldsRange) {
  const TypedCase& c = GetParam();
  const std::string amount = c.amount;
  const std::string files[] = {kHeader + "key 1 enter " + amount + "\nend 1\n",
                               kHeader + "key 1 enter 1\nkey 2 times " + amount + "\nend 2\n",
                               kHeader + "key 1 vat " + amount + " vat=25,12,6\nend 1\n",
                               kHeader + "key 1 enter 1\ncorrect 2 1.0 " + amount + " typed\nend 2\n"};
  const int lines[] = {2, 3, 2, 3};
  for (int i = 0; i < 4; ++i) {
    const auto read = ReadTapeFile(files[i]);
    if (c.read) {
      EXPECT_TRUE(std::holds_alternative<TapeLog>(read)) << files[i];
      continue;
    }
    const auto* error = std::get_if<TapeFileError>(&read);
    ASSERT_NE(error, nullptr) << files[i];
    EXPECT_EQ(error->problem, TapeFileProblem::Damaged);
    EXPECT_EQ(error->line, lines[i]) << files[i];
    // The detail quotes the amount as it stands in the file, e.g. "100000000.00" and not a
    // reformatted value.
    EXPECT_EQ(error->detail, "beloppet \"" + amount + "\" kan inte ha slagits in (högst ±99 999 999,99)");
    // TapeFileMessage wraps the detail with the file name and the line number.
    EXPECT_EQ(TapeFileMessage("r.remsa", *error), "Remsan i filen r.remsa kan inte öppnas: filen är skadad (rad " +
                                                      std::to_string(lines[i]) + ": beloppet \"" + amount +
                                                      "\" kan inte ha slagits in (högst ±99 999 999,99)).");
  }
}

// "9.999999999e7" equals 99999999.99 and is read, so the limit applies to the value and not to its
// spelling. One cent over, 100000000.00, is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, TapeFileTypedAmount,
    ::testing::Values(TypedCase{"Largest", "99999999.99", true}, TypedCase{"LargestNegative", "-99999999.99", true},
                      TypedCase{"LargestInExponentForm", "9.999999999e7", true}, TypedCase{"Small", "0.01", true},
                      TypedCase{"HundredMillion", "100000000", false},
                      TypedCase{"NegativeHundredMillion", "-100000000", false},
                      TypedCase{"OneCentOver", "100000000.00", false}, TypedCase{"Nine9Digits", "999999999.99", false},
                      TypedCase{"TwelvePointOneSeven", "1.2e17", false}, TypedCase{"TenToTheThirty", "1e30", false},
                      TypedCase{"NegativeTenToTheThirty", "-1e30", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Figures that no one types keep the rules of exact numbers: a VAT rate, the constant.
TEST(TapeFileTypedAmounts, RegisterFiguresMayBeLarger) {
  // VAT rates and the constant may exceed the typed range; only exact-number rules apply to them.
  const TapeLog log =
      ReadGood(kHeader + "key 1 vat 1 vat=1e30,1.2e17,100000000\nkey 2 constant 1 constant=-1e30\nend 2\n");
  ASSERT_EQ(log.actions.size(), 2u);
  // Only the first rate and the constant are compared here; the file's other figures need only be
  // accepted.
  EXPECT_EQ(log.actions[0].vatRates[0].bytes(), Real6(1e30L).bytes());
  EXPECT_EQ(log.actions[1].constant.bytes(), Real6(-1e30L).bytes());
}

// ---- Notes ------------------------------------------------------------------------------

TapeLog OneLineWithNote(std::string note) {
  TapeLog log;
  log.actions = {Key(1, TapeKey::Enter, Real6(1.0L))};
  log.notes[{1, 0}] = std::move(note);
  return log;
}

std::string NoteFile(std::string_view noteLine) {
  return kHeader + "key 1 enter 1\n" + std::string(noteLine) + "\nend 1\n";
}

// 60 characters of one, two, three and four bytes and escapes.
std::string SixtyCharacters() {
  // Each round adds five characters: one-, two-, three- and four-byte UTF-8 and a backslash, which
  // the writer escapes as two bytes. Twelve rounds make 60 characters.
  std::string note;
  for (int i = 0; i < 12; ++i) note += "aå€😀\\";
  return note;
}

// The space after "1.0" separates fields, and the second space is part of the note, so leading and
// trailing spaces survive. The expected text shows the escapes \\, \t, \n and \r.
TEST(TapeFileNotes, EscapesAreWrittenAndReadBack) {
  const TapeLog log = OneLineWithNote(" a\\b\tc\nd\re ");
  const std::string text = WriteTapeFile(log);
  EXPECT_EQ(text, NoteFile("note 1.0  a\\\\b\\tc\\nd\\re "));
  EXPECT_TRUE(SameTapeLog(ReadGood(text), log));
}

TEST(TapeFileNotes, SixtyCharactersOfAnyWidthAreANote) {
  const TapeLog log = OneLineWithNote(SixtyCharacters());
  const std::string text = WriteTapeFile(log);
  EXPECT_TRUE(SameTapeLog(ReadGood(text), log));
}

TEST(TapeFileNotes, SixtyOneCharactersAreRefused) {
  std::string escaped;
  for (int i = 0; i < 12; ++i) escaped += "aå€😀\\\\";
  ASSERT_EQ(ReadGood(NoteFile("note 1.0 " + escaped)).notes.at({1, 0}), SixtyCharacters());
  for (const char* extra : {"x", "ö", "\\t"}) {
    const TapeFileError error = ReadBad(NoteFile("note 1.0 " + escaped + extra));
    EXPECT_EQ(error.problem, TapeFileProblem::Damaged);
    EXPECT_EQ(error.line, 3);
    EXPECT_EQ(error.detail, "anteckningen är längre än 60 tecken");
  }
}

// Emoji are four bytes in the file and two units in the note field's UTF-16: a note is
// counted in characters all the same.
TEST(TapeFileNotes, SixtyEmojiAreANoteAndTheWriterCutsTheSixtyFirst) {
  // The writer cuts a 61-character note to 60, while the reader refuses a file that holds 61.
  std::string sixty;
  for (int i = 0; i < 60; ++i) sixty += "😀";
  EXPECT_EQ(ReadGood(WriteTapeFile(OneLineWithNote(sixty))).notes.at({1, 0}), sixty);
  EXPECT_EQ(ReadGood(WriteTapeFile(OneLineWithNote(sixty + "😀"))).notes.at({1, 0}), sixty);
  EXPECT_EQ(ReadBad(NoteFile("note 1.0 " + sixty + "😀")).detail, "anteckningen är längre än 60 tecken");
}

// The writer cuts a long note to 60 characters. It replaces each of the bytes after a, b and c,
// which the reader would refuse, with the same three-byte sequence, so the written file reads
// back.
TEST(TapeFileNotes, TheWriterCutsALongNoteAndReplacesWhatCannotBeRead) {
  EXPECT_EQ(ReadGood(WriteTapeFile(OneLineWithNote(SixtyCharacters() + "ö"))).notes.at({1, 0}), SixtyCharacters());
  const std::string replaced = ReadGood(WriteTapeFile(OneLineWithNote("a\x01"
                                                                      "b\xFF"
                                                                      "c\x7F")))
                                   .notes.at({1, 0});
  EXPECT_EQ(replaced,
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD"
            "c\xEF\xBF\xBD");
}

// ---- Bad files --------------------------------------------------------------------------

struct BadFile {
  const char* name;
  std::string text;
  TapeFileProblem problem;
  int line;
  // Checked as a substring of the reader's detail; an empty fragment matches any detail.
  const char* detail;  // a part of the detail
};

// Prints only the case name in gtest failure output.
void PrintTo(const BadFile& f, std::ostream* os) { *os << f.name; }

class TapeFileBad : public ::testing::TestWithParam<BadFile> {};

// Problem and line must match exactly; the detail only has to contain the fragment.
TEST_P(TapeFileBad, IsRefusedAtItsLine) {
  const TapeFileError error = ReadBad(GetParam().text);
  EXPECT_EQ(error.problem, GetParam().problem);
  EXPECT_EQ(error.line, GetParam().line);
  EXPECT_NE(error.detail.find(GetParam().detail), std::string::npos) << error.detail;
}

using enum TapeFileProblem;
const std::string H = kHeader;
const std::string K = "key 1 enter 5\n";  // line 2 after H

INSTANTIATE_TEST_SUITE_P(NotATapeFile, TapeFileBad,
                         ::testing::Values(BadFile{"Empty", "", NotATapeFile, 0, ""},
                                           BadFile{"OtherText", "Hyra januari\n", NotATapeFile, 0, ""},
                                           BadFile{"OtherBytesWithoutLineEnd", "PK\x03\x04", NotATapeFile, 0, ""},
                                           BadFile{"MagicAlone", "numora-remsa\nend 0\n", NotATapeFile, 0, ""},
                                           BadFile{"MagicInCapitals", "NUMORA-REMSA 1\nend 0\n", NotATapeFile, 0, ""},
                                           BadFile{"ByteOrderMark", "\xEF\xBB\xBFnumora-remsa 1\nend 0\n", NotATapeFile,
                                                   0, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Header, TapeFileBad,
                         ::testing::Values(BadFile{"Version3", "numora-remsa 3\nwhatever\n", NewerVersion, 1, ""},
                                           BadFile{"Version12WithMore", "numora-remsa 12 x\n", NewerVersion, 1, ""},
                                           BadFile{"Version0", "numora-remsa 0\nend 0\n", Damaged, 1, "version"},
                                           BadFile{"NegativeVersion", "numora-remsa -1\nend 0\n", Damaged, 1, "-1"},
                                           BadFile{"LeadingZero", "numora-remsa 01\nend 0\n", Damaged, 1, "01"},
                                           BadFile{"Word", "numora-remsa ett\nend 0\n", Damaged, 1, "ett"},
                                           BadFile{"TwoSpaces", "numora-remsa  1\nend 0\n", Damaged, 1, "version"},
                                           BadFile{"TrailingSpace", "numora-remsa 1 \nend 0\n", Damaged, 1, "efter"},
                                           BadFile{"Huge", "numora-remsa 99999999999\n", Damaged, 1, "version"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Tab is not a separator, so "key\t1" is read as one unknown record name and quoted with the tab
// shown as '?'. After one CR is stripped as part of the line end, a second CR stays in the entry
// and makes it an invalid number. Garbage thousands of bytes long is quoted cut short with an
// ellipsis.
INSTANTIATE_TEST_SUITE_P(
    Lines, TapeFileBad,
    ::testing::Values(BadFile{"BlankLine", H + "\nend 0\n", Damaged, 2, "tom rad"},
                      BadFile{"BlankLineCrLf", H + "\r\nend 0\n", Damaged, 2, "tom rad"},
                      BadFile{"UnknownRecord", H + "keys 1 enter 5\nend 1\n", Damaged, 2, "okänd post \"keys\""},
                      BadFile{"SecondHeader", H + H + "end 0\n", Damaged, 2, "okänd post"},
                      BadFile{"TwoSpaces", H + "key 1  enter 5\nend 1\n", Damaged, 2, "blanksteg"},
                      BadFile{"LeadingSpace", H + " key 1 enter 5\nend 1\n", Damaged, 2, "blanksteg"},
                      BadFile{"TrailingSpace", H + "key 1 enter 5 \nend 1\n", Damaged, 2, "blanksteg"},
                      BadFile{"TabSeparated", H + "key\t1 enter 5\nend 1\n", Damaged, 2, "okänd post \"key?1\""},
                      BadFile{"StrayCarriageReturn", H + "key 1 enter 5\r\r\nend 1\n", Damaged, 2, "ogiltigt tal"},
                      BadFile{"LongGarbageIsQuotedShort", H + std::string(5000, 'x') + "\n", Damaged, 2,
                              "\"xxxxxxxxxxxxxxxxxxxxxxxx…\""}),
    [](const auto& info) { return std::string(info.param.name); });

// Key records: an id must be a positive decimal int with no sign or leading zero, and it must rise
// strictly. Print is not logged, so it has no name.
INSTANTIATE_TEST_SUITE_P(
    Keys, TapeFileBad,
    ::testing::Values(BadFile{"UnknownKey", H + "key 1 foo 5\nend 1\n", Damaged, 2, "okänd tangent \"foo\""},
                      BadFile{"KeyThatIsNotLogged", H + "key 1 print -\nend 1\n", Damaged, 2, "okänd tangent"},
                      BadFile{"KeyNameInCapitals", H + "key 1 Enter 5\nend 1\n", Damaged, 2, "okänd tangent"},
                      BadFile{"NoEntry", H + "key 1 enter\nend 1\n", Damaged, 2, "fel antal fält"},
                      BadFile{"IdZero", H + "key 0 enter 5\nend 1\n", Damaged, 2, "händelsenummer \"0\""},
                      BadFile{"IdLeadingZero", H + "key 01 enter 5\nend 1\n", Damaged, 2, "händelsenummer"},
                      BadFile{"IdSigned", H + "key +1 enter 5\nend 1\n", Damaged, 2, "händelsenummer"},
                      BadFile{"IdBeyondInt", H + "key 2147483648 enter 5\nend 1\n", Damaged, 2, "händelsenummer"},
                      BadFile{"IdRepeated", H + K + "key 1 enter 6\nend 2\n", Damaged, 3, "efter händelse 1"},
                      BadFile{"IdFalling", H + "key 5 enter 5\nkey 3 enter 6\nend 2\n", Damaged, 3, "händelse 3"},
                      BadFile{"EntryWithComma", H + "key 1 enter 1,5\nend 1\n", Damaged, 2, "ogiltigt tal \"1,5\""},
                      BadFile{"EntryNan", H + "key 1 enter nan\nend 1\n", Damaged, 2, "ogiltigt tal"},
                      BadFile{"EntryTooLarge", H + "key 1 enter 1e39\nend 1\n", Damaged, 2, "för stort tal \"1e39\""},
                      BadFile{"EntryBeyondExtended", H + "key 1 enter 1e99999\nend 1\n", Damaged, 2, "för stort tal"},
                      BadFile{"RegisterFieldOnOtherKey", H + "key 1 enter 5 vat=25,12,6\nend 1\n", Damaged, 2,
                              "hör inte till tangenten \"enter\""},
                      BadFile{"ConstantOnStore", H + "key 1 store 5 constant=5\nend 1\n", Damaged, 2, "hör inte"},
                      BadFile{"VatWithoutRates", H + "key 1 vat 5\nend 1\n", Damaged, 2, "momssatserna"},
                      BadFile{"VatWithConstant", H + "key 1 vat 5 constant=1\nend 1\n", Damaged, 2, "momssatserna"},
                      BadFile{"VatTwoRates", H + "key 1 vat 5 vat=25,12\nend 1\n", Damaged, 2, "tre momssatser"},
                      BadFile{"VatFourRates", H + "key 1 vat 5 vat=25,12,6,1\nend 1\n", Damaged, 2, "\"6,1\""},
                      BadFile{"VatEmptyRate", H + "key 1 vat 5 vat=25,,6\nend 1\n", Damaged, 2, "ogiltigt tal \"\""},
                      BadFile{"ConstantMissing", H + "key 1 constant 5\nend 1\n", Damaged, 2, "konstanten"},
                      BadFile{"ConstantBad", H + "key 1 constant 5 constant=x\nend 1\n", Damaged, 2, "\"x\""},
                      BadFile{"ConstantTwice", H + "key 1 constant 5 constant=1 constant=1\nend 1\n", Damaged, 2,
                              "fel antal fält"}),
    [](const auto& info) { return std::string(info.param.name); });

// A target must be an earlier action, so an action cannot target itself. A line key must be
// id.part with one dot and a part that has no sign or leading zero.
INSTANTIATE_TEST_SUITE_P(
    Corrections, TapeFileBad,
    ::testing::Values(
        BadFile{"TargetMissing", H + K + "correct 2 5.0 10 typed\nend 2\n", Damaged, 3, "händelse 5 finns inte"},
        BadFile{"TargetItself", H + K + "remove 2 2.0\nend 2\n", Damaged, 3, "händelse 2 finns inte"},
        BadFile{"TargetWithoutPart", H + K + "remove 2 1\nend 2\n", Damaged, 3, "radnyckel \"1\""},
        BadFile{"TargetEmptyPart", H + K + "remove 2 1.\nend 2\n", Damaged, 3, "radnyckel"},
        BadFile{"TargetNegativePart", H + K + "remove 2 1.-1\nend 2\n", Damaged, 3, "radnyckel"},
        BadFile{"TargetLeadingZero", H + K + "remove 2 1.01\nend 2\n", Damaged, 3, "radnyckel"},
        BadFile{"TargetTwoDots", H + K + "remove 2 1.0.0\nend 2\n", Damaged, 3, "radnyckel"},
        BadFile{"CorrectUnknownSign", H + K + "correct 2 1.0 10 up\nend 2\n", Damaged, 3, "okänt tecken \"up\""},
        BadFile{"CorrectWithoutAmount", H + K + "correct 2 1.0 - typed\nend 2\n", Damaged, 3, "ogiltigt tal \"-\""},
        BadFile{"CorrectWithoutSign", H + K + "correct 2 1.0 10\nend 2\n", Damaged, 3, "fel antal fält"},
        BadFile{"RemoveWithAmount", H + K + "remove 2 1.0 10\nend 2\n", Damaged, 3, "fel antal fält"},
        BadFile{"CorrectIdNotRising", H + K + "correct 1 1.0 10 typed\nend 2\n", Damaged, 3, "efter händelse 1"}),
    [](const auto& info) { return std::string(info.param.name); });

// Notes must come after every action, target an existing action, appear once per line and hold
// text. A backslash must start a known escape, and raw control characters, including C1 ones, are
// refused.
INSTANTIATE_TEST_SUITE_P(
    Notes, TapeFileBad,
    ::testing::Values(
        BadFile{"ActionAfterNote", H + K + "note 1.0 x\nkey 2 enter 1\nend 2\n", Damaged, 4, "efter anteckningarna"},
        BadFile{"NoteOfMissingAction", H + K + "note 3.0 x\nend 1\n", Damaged, 3, "händelse 3 finns inte"},
        BadFile{"NoteTwice", H + K + "note 1.0 x\nnote 1.0 y\nend 1\n", Damaged, 4, "två anteckningar till rad 1.0"},
        BadFile{"NoteEmpty", H + K + "note 1.0 \nend 1\n", Damaged, 3, "tom anteckning"},
        BadFile{"NoteWithoutText", H + K + "note 1.0\nend 1\n", Damaged, 3, "text saknas"},
        BadFile{"NoteWithoutKey", H + K + "note\nend 1\n", Damaged, 3, "text saknas"},
        BadFile{"NoteBadKey", H + K + "note 1 x\nend 1\n", Damaged, 3, "radnyckel"},
        BadFile{"NoteUnknownEscape", H + K + "note 1.0 a\\qb\nend 1\n", Damaged, 3, "okänd kod \"\\q\""},
        BadFile{"NoteBackslashAtEnd", H + K + "note 1.0 a\\\nend 1\n", Damaged, 3, "okänd kod"},
        BadFile{"NoteRawTab", H + K + "note 1.0 a\tb\nend 1\n", Damaged, 3, "styrtecken"},
        BadFile{"NoteRawCarriageReturn", H + K + "note 1.0 a\rb\nend 1\n", Damaged, 3, "styrtecken"},
        BadFile{"NoteC1Control",
                H + K +
                    "note 1.0 a\xC2\x85"
                    "b\nend 1\n",
                Damaged, 3, "styrtecken"},
        BadFile{"NoteCutUtf8", H + K + "note 1.0 a\xC3\nend 1\n", Damaged, 3, "UTF-8"},
        BadFile{"NoteOverlongUtf8", H + K + "note 1.0 \xC0\xAF\nend 1\n", Damaged, 3, "UTF-8"},
        BadFile{"NoteSurrogate", H + K + "note 1.0 \xED\xA0\x80\nend 1\n", Damaged, 3, "UTF-8"},
        BadFile{"NoteBeyondUnicode", H + K + "note 1.0 \xF4\x90\x80\x80\nend 1\n", Damaged, 3, "UTF-8"},
        BadFile{"NoteLatin1", H + K + "note 1.0 Hyra f\xF6rr\nend 1\n", Damaged, 3, "UTF-8"}),
    [](const auto& info) { return std::string(info.param.name); });

// The end line's count must equal the number of actions, and nothing may follow it, not even a
// blank line or bytes without a line end. A missing end line, or one with no line end, is
// Truncated at the line where it was expected.
INSTANTIATE_TEST_SUITE_P(
    End, TapeFileBad,
    ::testing::Values(BadFile{"CountTooHigh", H + K + "end 2\n", Damaged, 3,
                              "slutraden räknar 2 händelser, filen har 1"},
                      BadFile{"CountTooLow", H + K + "end 0\n", Damaged, 3, "slutraden räknar 0"},
                      BadFile{"CountLeadingZero", H + K + "end 01\n", Damaged, 3, "ogiltigt antal"},
                      BadFile{"CountMissing", H + K + "end\n", Damaged, 3, "fel antal fält"},
                      BadFile{"MoreAfterCount", H + K + "end 1 x\n", Damaged, 3, "fel antal fält"},
                      BadFile{"ActionAfterEnd", H + K + "end 1\nkey 2 enter 5\n", Damaged, 4, "efter slutraden"},
                      BadFile{"BlankLineAfterEnd", H + K + "end 1\n\n", Damaged, 4, "efter slutraden"},
                      BadFile{"BytesAfterEnd", H + K + "end 1\nx", Damaged, 4, "efter slutraden"},
                      BadFile{"SecondEnd", H + K + "end 1\nend 1\n", Damaged, 4, "efter slutraden"},
                      BadFile{"NoEnd", H + K, Truncated, 3, ""}, BadFile{"HeaderOnly", H, Truncated, 2, ""},
                      BadFile{"EndWithoutLineEnd", H + K + "end 1", Truncated, 3, ""},
                      BadFile{"HeaderWithoutLineEnd", "numora-remsa 1", Truncated, 1, ""},
                      BadFile{"MagicCut", "numor", Truncated, 1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Every proper prefix of a valid file, with LF or CRLF line ends, must be Truncated at some line.
// A prefix that stops after a CR or in the middle of a number must not be taken as damage.
TEST(TapeFileTruncated, EveryCutOfAFileIsRefusedAsCut) {
  std::string crlf;
  for (char c : kExample) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  for (const std::string& whole : {WriteTapeFile(AwkwardLog()), crlf}) {
    ASSERT_TRUE(std::holds_alternative<TapeLog>(ReadTapeFile(whole)));
    EXPECT_EQ(ReadBad(whole.substr(0, 0)).problem, NotATapeFile);
    for (std::size_t size = 1; size < whole.size(); ++size) {
      const TapeFileError error = ReadBad(whole.substr(0, size));
      // ASSERT stops at the first failing cut, so that one wrong rule does not give thousands of
      // failures.
      ASSERT_EQ(error.problem, Truncated) << "cut after " << size << " bytes: " << error.detail;
      ASSERT_GE(error.line, 1);
    }
  }
}

// ---- Limits -----------------------------------------------------------------------------

std::string ClearKeys(std::size_t count) {
  // Ids 1 to count, each a clear key with no entry ("-"), then an end line with the matching
  // count.
  std::string text = kHeader;
  for (std::size_t id = 1; id <= count; ++id) text += "key " + std::to_string(id) + " clear -\n";
  return text + "end " + std::to_string(count) + "\n";
}

TEST(TapeFileLimits, ALargerFileIsRefusedUnread) {
  std::string big = kHeader + "note 1.0 ";
  big.resize(kMaxTapeFileBytes, 'x');
  const TapeFileError atTheLimit = ReadBad(big);  // read through: its note line is cut
  EXPECT_EQ(atTheLimit.problem, Truncated);
  EXPECT_EQ(atTheLimit.line, 2);
  big += "\n";
  const TapeFileError beyond = ReadBad(big);
  EXPECT_EQ(beyond.problem, TooLarge);
  EXPECT_EQ(beyond.line, 0);
  // Even a file of only line ends is TooLarge, so the size is checked before any line.
  EXPECT_EQ(ReadBad(std::string(kMaxTapeFileBytes + 1, '\n')).problem, TooLarge);
}

TEST(TapeFileLimits, AsManyActionsAsATapeHoldsAreTheMost) {
  EXPECT_EQ(ReadGood(ClearKeys(kMaxTapeFileActions)).actions.size(), kMaxTapeFileActions);
  const TapeFileError error = ReadBad(ClearKeys(kMaxTapeFileActions + 1));
  EXPECT_EQ(error.problem, TooLarge);
  EXPECT_EQ(error.line, static_cast<int>(kMaxTapeFileActions) + 2);
}

// The writer names version 1 while a reader of version 1 would take the file, 2 beyond.
TEST(TapeFileLimits, AFileWithinVersionOnesLimitsIsWrittenAsVersionOne) {
  const auto firstLine = [](const std::string& text) { return text.substr(0, text.find('\n')); };
  // Builds count StoreConstant actions with ids 1 to count, each with entry 1.
  const auto stores = [](std::size_t count) {
    TapeLog log;
    for (std::size_t id = 1; id <= count; ++id)
      log.actions.push_back(Key(static_cast<int>(id), TapeKey::StoreConstant, Real6(1.0L)));
    return log;
  };
  // One action past kVersion1MaxActions makes the writer name version 2; the reader must still
  // accept the longer file.
  EXPECT_EQ(firstLine(WriteTapeFile(stores(kVersion1MaxActions))), "numora-remsa 1");
  const std::string longer = WriteTapeFile(stores(kVersion1MaxActions + 1));
  EXPECT_EQ(firstLine(longer), "numora-remsa 2");
  EXPECT_TRUE(SameTapeLog(ReadGood(longer), stores(kVersion1MaxActions + 1)));

  TapeLog wordy = stores(6000);  // few actions, but more than 1 MiB of notes
  std::string note;
  for (int i = 0; i < kMaxNoteLength; ++i) note += "\xE2\x82\xAC";  // the euro sign
  for (int id = 1; id <= 6000; ++id) wordy.notes[LineKey{id, 0}] = note;
  const std::string big = WriteTapeFile(wordy);
  // Checked first, so the version test below really exercises the byte limit and not the action
  // limit.
  ASSERT_GT(big.size(), kVersion1MaxBytes);
  EXPECT_EQ(firstLine(big), "numora-remsa 2");
  EXPECT_TRUE(SameTapeLog(ReadGood(big), wordy));
}

// Of the figures a Real6 holds, the one with the longest exact text: the full mantissa,
// negative, at every binary exponent.
Real6 LongestFigure() {
  // Starting from the default Real6, it keeps the first candidate whose exact text is strictly
  // longer; on a tie the earlier exponent stays.
  Real6 longest;
  for (int exponent = 1; exponent <= 255; ++exponent) {
    const Real6 x = Real6::FromBytes(Real6::Bytes{static_cast<std::uint8_t>(exponent), 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    if (ExactNumberText(x).size() > ExactNumberText(longest).size()) longest = x;
  }
  return longest;
}

// The most the program lets a tape hold, every action of the longest kind with the longest
// figures and ids, every note of the longest text, fits a tape file. The lines differ only
// in their ids, all of ten digits, so the file of a thousand of each measures the whole;
// that one is written and read back.
TEST(TapeFileLimits, TheLargestTapeTheProgramHoldsFitsAFile) {
  // Each sampled action is a VAT key with the longest typed entry and the longest figure in all
  // three rates. Its ids run up to the highest int.
  const Real6 longest = LongestFigure();
  const Real6 typed(-99999999.99L);  // the entry field takes no more
  std::string note;
  for (int i = 0; i < kMaxNoteLength; ++i) note += "\xF0\x9F\x98\x80";
  constexpr std::size_t kSample = 1000;
  TapeLog log;
  const int firstId = 2147483647 - static_cast<int>(kMaxLoggedActions) + 1;
  for (std::size_t i = 0; i < kSample; ++i)
    log.actions.push_back(Vat(firstId + static_cast<int>(i), typed, longest, longest, longest));
  // The written size with actions only; the size of the notes is then the difference once they are
  // added.
  const std::size_t actionsOnly = WriteTapeFile(log).size();
  // Each note has kMaxNoteLength four-byte characters, the most bytes a note can take.
  for (std::size_t i = 0; i < kSample; ++i) log.notes[LineKey{firstId + static_cast<int>(i), 999}] = note;
  const std::string text = WriteTapeFile(log);
  EXPECT_TRUE(SameTapeLog(ReadGood(text), log));

  // The fixed part is the header and an end line with a six-digit count.
  const std::size_t frame = std::string("numora-remsa 1\nend 200000\n").size();
  // Average bytes per action line and per note line over the sample.
  const std::size_t actionLine = (actionsOnly - frame) / kSample;
  const std::size_t noteLine = (text.size() - actionsOnly) / kSample;
  // These floors make sure the sample lines really are long, so the estimate below cannot pass on
  // lines shorter than the figures need.
  EXPECT_GT(actionLine, 80u);
  EXPECT_GT(noteLine, 240u);
  // The measured line sizes are scaled up to the most actions and notes a tape holds, and the
  // total must still fit the file limit.
  EXPECT_LE(frame + kMaxLoggedActions * actionLine + kMaxNotes * noteLine, kMaxTapeFileBytes);
}

TEST(TapeFileLimits, MoreNotesThanATapeHoldsAreRefused) {
  std::string text = kHeader + "key 1 enter 1\n";
  for (std::size_t part = 0; part <= kMaxTapeFileNotes; ++part) text += "note 1." + std::to_string(part) + " x\n";
  const TapeFileError error = ReadBad(text + "end 1\n");
  EXPECT_EQ(error.problem, TooLarge);
  EXPECT_EQ(error.line, static_cast<int>(kMaxTapeFileNotes) + 3);
}

// ---- Messages ---------------------------------------------------------------------------

struct MessageCase {
  const char* name;
  TapeFileError error;
  // The whole message TapeFileMessage must give for the file /x/y.remsa.
  const char* message;
};

void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

class TapeFileMessageTable : public ::testing::TestWithParam<MessageCase> {};

TEST_P(TapeFileMessageTable, NameTheFileAndTheProblem) {
  EXPECT_EQ(TapeFileMessage("/x/y.remsa", GetParam().error), GetParam().message);
}

// The fourth field of the NewerVersion error, 3, appears as the file's version. The Truncated
// message does not show the line, and TooLarge's message states the three limits.
INSTANTIATE_TEST_SUITE_P(
    Table, TapeFileMessageTable,
    ::testing::Values(
        MessageCase{"NotATapeFile",
                    {NotATapeFile, 0, ""},
                    "Remsan i filen /x/y.remsa kan inte öppnas: filen är ingen remsa från Numora."},
        MessageCase{"NewerVersion",
                    {NewerVersion, 1, "", 3},
                    "Remsan i filen /x/y.remsa kan inte öppnas: filen är från en nyare version av programmet "
                    "(version 3, programmet läser version 2)."},
        MessageCase{"Damaged",
                    {Damaged, 7, "okänd tangent \"foo\""},
                    "Remsan i filen /x/y.remsa kan inte öppnas: filen är skadad (rad 7: okänd tangent \"foo\")."},
        MessageCase{"Truncated",
                    {Truncated, 9, ""},
                    "Remsan i filen /x/y.remsa kan inte öppnas: filen är avkortad (slutraden saknas)."},
        MessageCase{"TooLarge",
                    {TooLarge, 0, ""},
                    "Remsan i filen /x/y.remsa kan inte öppnas: filen är för stor (mer än 64 MB, 200 000 "
                    "händelser eller 20 000 anteckningar)."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TapeFileMessages, TellWhatTheReaderFound) {
  EXPECT_EQ(TapeFileMessage("Remsa.remsa", ReadBad(H + K + "key 2 foo 5\nend 2\n")),
            "Remsan i filen Remsa.remsa kan inte öppnas: filen är skadad (rad 3: okänd tangent \"foo\").");
  EXPECT_EQ(TapeFileMessage("ny.remsa", ReadBad("numora-remsa 3\n")),
            "Remsan i filen ny.remsa kan inte öppnas: filen är från en nyare version av programmet (version 3, "
            "programmet läser version 2).");
}

// ---- Keys -------------------------------------------------------------------------------

TEST(TapeFileKeys, EveryLoggedKeyAndOnlyThoseHasAName) {
  // Walks the TapeKey values from 0 up to Typing. A key has a name exactly when IsLoggedKey says
  // it is logged, and TapeKeyFromName must map that name back to the key.
  int named = 0;
  for (int k = 0; k <= static_cast<int>(TapeKey::Typing); ++k) {
    const auto key = static_cast<TapeKey>(k);
    const auto name = TapeKeyName(key);
    EXPECT_EQ(name.has_value(), IsLoggedKey(key)) << k;
    if (!name) continue;
    ++named;
    EXPECT_EQ(TapeKeyFromName(*name), key) << *name;
  }
  // Twelve keys are logged; an empty name and "reset" map to no key.
  EXPECT_EQ(named, 12);
  EXPECT_FALSE(TapeKeyFromName("").has_value());
  EXPECT_FALSE(TapeKeyFromName("reset").has_value());
}

TEST(TapeFileKeys, TheKeysThatChangeNoFigureAreNotLogged) {
  // Each of these keys leaves the figures as they are, so none of them is logged.
  for (TapeKey key : {TapeKey::ChooseCurrency, TapeKey::Reset, TapeKey::Print, TapeKey::EnterTape, TapeKey::ScrollUp,
                      TapeKey::ScrollDown, TapeKey::Leave, TapeKey::EmptyEntry, TapeKey::Typing})
    EXPECT_FALSE(IsLoggedKey(key)) << static_cast<int>(key);
}

}  // namespace
}  // namespace numora
