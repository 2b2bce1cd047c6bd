// The six-byte number format: its bytes, narrowing (ties away from zero, flush to zero,
// overflow), exact widening, and the arithmetic errors noticed when a result is stored.
#include "core/real6.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace numora {
namespace {

using Bytes = Real6::Bytes;

// ldexp builds exact powers of two, so every case lands on an exact bit boundary. Pow2(-39) is the
// lowest stored fraction bit when the exponent is 1, as the formula in the random-pattern test
// gives.
Extended Pow2(int exponent) { return std::ldexp(1.0L, exponent); }

// The bytes come out in order, byte 0 first, as uppercase pairs separated by single spaces:
// {0x87,0,0,0,0,0x48} gives "87 00 00 00 00 48".
std::string Hex(const Bytes& b) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (std::uint8_t byte : b) {
    if (!out.empty()) out += ' ';
    out += digits[byte >> 4];
    out += digits[byte & 15];
  }
  return out;
}

// Every exception path below must leave the flags clean for the next test.
class Real6Test : public ::testing::Test {
 protected:
  // Several tests raise processor flags on purpose. If those flags stayed set, a store in a later,
  // unrelated test would throw, as the earlier-step test shows.
  void SetUp() override { ClearArithmeticFlags(); }
  void TearDown() override { ClearArithmeticFlags(); }
};

struct ByteCase {
  const char* name;
  Extended value;
  const char* hex;
};

class Real6ByteExample : public Real6Test, public ::testing::WithParamInterface<ByteCase> {};

// Each value is checked both ways, so every example must be exactly representable: it narrows to
// exactly these bytes and widens back unchanged.
TEST_P(Real6ByteExample, NarrowsToTheseBytesAndWidensBack) {
  const ByteCase& c = GetParam();
  const Real6 r(c.value);
  EXPECT_EQ(Hex(r.bytes()), c.hex);
  EXPECT_EQ(r.Widen(), c.value);
}

// Worked example: 100 = 1.5625 × 2^6. The exponent byte is 6 + 129 = 135 = 0x87. The fraction
// 0.5625 = 2^-1 + 2^-4 puts bits 1001 at the top of byte 5's low seven bits, giving 0x48, and the
// sign bit stays clear.
INSTANTIATE_TEST_SUITE_P(
    Examples, Real6ByteExample,
    ::testing::Values(ByteCase{"One", 1.0L, "81 00 00 00 00 00"}, ByteCase{"MinusOne", -1.0L, "81 00 00 00 00 80"},
                      ByteCase{"Hundred", 100.0L, "87 00 00 00 00 48"},
                      ByteCase{"DaysOfAYear", 365.0L, "89 00 00 00 80 36"}, ByteCase{"Half", 0.5L, "80 00 00 00 00 00"},
                      ByteCase{"Smallest", Pow2(-128), "01 00 00 00 00 00"},
                      ByteCase{"Largest", (2.0L - Pow2(-39)) * Pow2(126), "FF FF FF FF FF 7F"},
                      ByteCase{"MinusLargest", -(2.0L - Pow2(-39)) * Pow2(126), "FF FF FF FF FF FF"},
                      ByteCase{"LowestFractionBit", 1.0L + Pow2(-39), "81 01 00 00 00 00"}),
    [](const auto& info) { return std::string(info.param.name); });

// The second pattern has the sign bit set, yet it still widens to +0: an exponent byte of 0
// overrides the sign and fraction.
TEST_F(Real6Test, ZeroExponentReadsAsZeroWhateverTheOtherBytesHold) {
  for (const Bytes b : {Bytes{0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, Bytes{0, 0, 0, 0, 0, 0x80}, Bytes{0, 1, 2, 3, 4, 5}}) {
    const Extended v = Real6::FromBytes(b).Widen();
    EXPECT_EQ(v, 0.0L) << Hex(b);
    EXPECT_FALSE(std::signbit(v)) << Hex(b);
  }
}

// Negative zero keeps no sign; it stores as all-zero bytes like +0.
TEST_F(Real6Test, ZerosNarrowToSixZeroBytes) {
  EXPECT_EQ(Hex(Real6(0.0L).bytes()), "00 00 00 00 00 00");
  EXPECT_EQ(Hex(Real6(-0.0L).bytes()), "00 00 00 00 00 00");
}

struct NarrowCase {
  const char* name;
  Extended value;
  Extended stored;
};

class Real6Narrowing : public Real6Test, public ::testing::WithParamInterface<NarrowCase> {};

TEST_P(Real6Narrowing, StoresTheRoundedValue) {
  const NarrowCase& c = GetParam();
  const Real6 r(c.value);
  EXPECT_EQ(r.Widen(), c.stored) << "bytes " << Hex(r.bytes());
  // A flushed value must leave no stray sign or fraction bits, so its bytes must also be all zero.
  if (c.stored == 0) {
    EXPECT_EQ(Hex(r.bytes()), "00 00 00 00 00 00");
  }
}

// TieOnOddLastBit rounds up even though the last kept bit is 1, so the rule is away from zero, not
// to even. JustBelowTie has its first dropped bit clear and truncates to 1. CarryRaisesExponent
// has all 39 fraction bits set, so rounding up carries into the exponent and gives 2.
// RoundsUpToSmallest lies below 2^-128 before rounding and becomes 2^-128 afterwards, so it is
// kept rather than flushed.
INSTANTIATE_TEST_SUITE_P(
    Rounding, Real6Narrowing,
    ::testing::Values(
        // A tie goes away from zero; only the first dropped bit is looked at.
        NarrowCase{"TieUp", 1.0L + Pow2(-40), 1.0L + Pow2(-39)},
        NarrowCase{"TieUpNegative", -(1.0L + Pow2(-40)), -(1.0L + Pow2(-39))},
        NarrowCase{"TieOnOddLastBit", 1.0L + Pow2(-39) + Pow2(-40), 1.0L + Pow2(-38)},
        NarrowCase{"JustBelowTie", 1.0L + Pow2(-40) - Pow2(-63), 1.0L},
        NarrowCase{"JustBelowTieNegative", -(1.0L + Pow2(-40) - Pow2(-63)), -1.0L},
        NarrowCase{"AboveTieWithTailBits", 1.0L + Pow2(-40) + Pow2(-63), 1.0L + Pow2(-39)},
        NarrowCase{"CarryRaisesExponent", 2.0L - Pow2(-40), 2.0L},
        NarrowCase{"LargestStores", (2.0L - Pow2(-39)) * Pow2(126), (2.0L - Pow2(-39)) * Pow2(126)},
        NarrowCase{"LargestStoresNegative", -(2.0L - Pow2(-39)) * Pow2(126), -(2.0L - Pow2(-39)) * Pow2(126)},
        // Flush to zero below 2^-128, after rounding.
        NarrowCase{"SmallestStores", Pow2(-128), Pow2(-128)}, NarrowCase{"BelowSmallestFlushes", Pow2(-129), 0.0L},
        NarrowCase{"BelowSmallestFlushesNegative", -Pow2(-129), 0.0L},
        NarrowCase{"BelowSmallestWithFractionFlushes", -1.75L * Pow2(-129), 0.0L},
        NarrowCase{"RoundsUpToSmallest", (2.0L - Pow2(-41)) * Pow2(-129), Pow2(-128)},
        NarrowCase{"SmallestExtendedFlushes", std::numeric_limits<Extended>::min(), 0.0L},
        NarrowCase{"DenormalExtendedFlushes", std::numeric_limits<Extended>::denorm_min(), 0.0L},
        NarrowCase{"ExactInteger", 99999999.0L, 99999999.0L}),
    [](const auto& info) { return std::string(info.param.name); });

// Reuses NarrowCase with stored left unused. RoundsUpToTwoToThe127 is below the largest value
// before rounding but rounds up past it. Infinity and NaN, when no flag is set, are also reported
// as overflow.
class Real6Overflow : public Real6Test, public ::testing::WithParamInterface<NarrowCase> {};

TEST_P(Real6Overflow, RaisesTheOverflowError) {
  const NarrowCase& c = GetParam();
  try {
    const Real6 r(c.value);
    ADD_FAILURE() << "stored " << Hex(r.bytes());
  } catch (const ArithmeticError& e) {
    EXPECT_EQ(e.kind(), ArithmeticKind::Overflow);
    EXPECT_STREQ(e.what(), "Floating point overflow");
  }
}

INSTANTIATE_TEST_SUITE_P(TooLarge, Real6Overflow,
                         ::testing::Values(NarrowCase{"TwoToThe127", Pow2(127), 0},
                                           NarrowCase{"MinusTwoToThe127", -Pow2(127), 0},
                                           NarrowCase{"RoundsUpToTwoToThe127", (2.0L - Pow2(-41)) * Pow2(126), 0},
                                           NarrowCase{"FarBeyond", 1e300L, 0},
                                           NarrowCase{"Infinity", std::numeric_limits<Extended>::infinity(), 0},
                                           NarrowCase{"MinusInfinity", -std::numeric_limits<Extended>::infinity(), 0},
                                           NarrowCase{"QuietNaN", std::numeric_limits<Extended>::quiet_NaN(), 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The throw comes from building the temporary, before any assignment, so kept still holds 42.
TEST_F(Real6Test, OverflowLeavesTheOldValueStored) {
  Real6 kept(42.0L);
  EXPECT_THROW(kept = Real6(Pow2(127)), ArithmeticError);
  EXPECT_EQ(kept.Widen(), 42.0L);
}

TEST_F(Real6Test, WideningIsExactForEveryFieldOfTheBytes) {
  // Each byte pattern with a non-zero exponent is a value; widening and narrowing again
  // must give the same six bytes, and the value must be (-1)^s 2^(e-129) (1 + f/2^39).
  std::mt19937_64 random(20091231);
  for (int i = 0; i < 20000; ++i) {
    Bytes b{};
    for (auto& byte : b) byte = static_cast<std::uint8_t>(random());
    // A zero exponent byte reads as zero and would not round-trip, so it is raised to 1.
    if (b[0] == 0) b[0] = 1;
    std::uint64_t fraction = 0;
    // Bytes 5 down to 1 form a 40-bit number. Masking to 39 bits drops byte 5's top bit, which is
    // the sign.
    for (int k = 5; k >= 1; --k) fraction = (fraction << 8) | b[k];
    fraction &= (std::uint64_t{1} << 39) - 1;
    const Extended expected =
        (b[5] & 0x80 ? -1.0L : 1.0L) * std::ldexp(1.0L + std::ldexp(static_cast<Extended>(fraction), -39), b[0] - 129);
    const Extended wide = Real6::FromBytes(b).Widen();
    // ASSERT stops at the first mismatching pattern instead of flooding the output from 20000
    // iterations.
    ASSERT_EQ(wide, expected) << Hex(b);
    ASSERT_EQ(Hex(Real6(wide).bytes()), Hex(b));
  }
}

TEST_F(Real6Test, FromBytesReadsSixBytesFromAPointer) {
  // The 0xEE guards on both sides show that FromBytes takes exactly the six bytes after the
  // pointer; those bytes are the ones for 100.
  const std::uint8_t record[] = {0xEE, 0x87, 0, 0, 0, 0, 0x48, 0xEE};
  EXPECT_EQ(Real6::FromBytes(record + 1).Widen(), 100.0L);
}

// Real6 plus Extended yields an Extended; only the assignment to Real6 narrows. At 1, 2^-50 lies
// below the lowest stored bit 2^-39, so it is dropped.
TEST_F(Real6Test, ArithmeticRunsAtExtendedPrecisionAndNarrowsOnStore) {
  // 1 + 2^-50 exists only as an Extended; stored, it becomes 1.
  const Real6 one(1.0L);
  const Extended tiny = Pow2(-50);
  const Extended sum = one + tiny;
  EXPECT_EQ(sum, 1.0L + tiny);
  const Real6 stored = sum;
  EXPECT_EQ(stored.Widen(), 1.0L);
}

TEST_F(Real6Test, DivisionByZeroIsNoticedWhenTheResultIsNarrowed) {
  ArithmeticScope scope;
  // volatile keeps the compiler from folding the division at compile time, so the processor really
  // raises the flag. ArithmeticScope clears any flag left by earlier steps.
  volatile Extended zero = 0.0L;
  const Extended quotient = 1.0L / zero;
  try {
    const Real6 r(quotient);
    ADD_FAILURE() << "stored " << Hex(r.bytes());
  } catch (const ArithmeticError& e) {
    // The quotient is infinite, yet the kind is DivisionByZero rather than Overflow, so a raised
    // flag is checked before the value itself.
    EXPECT_EQ(e.kind(), ArithmeticKind::DivisionByZero);
    EXPECT_STREQ(e.what(), "Floating point division by zero");
  }
}

TEST_F(Real6Test, InvalidOperationIsNoticedWhenTheResultIsNarrowed) {
  ArithmeticScope scope;
#ifdef _WIN32
  // MinGW's logl answers log(-1) with NaN but raises no flag; 0/0 does on the processor.
  volatile Extended zero = 0.0L;
  const Extended logarithm = zero / zero;
#else
  volatile Extended minusOne = -1.0L;
  const Extended logarithm = std::log(minusOne);
#endif
  try {
    const Real6 r(logarithm);
    ADD_FAILURE() << "stored " << Hex(r.bytes());
  } catch (const ArithmeticError& e) {
    // A NaN with no flag counts as overflow (QuietNaN), but here the raised flag makes it
    // InvalidOperation.
    EXPECT_EQ(e.kind(), ArithmeticKind::InvalidOperation);
    EXPECT_STREQ(e.what(), "Invalid floating point operation");
  }
}

TEST_F(Real6Test, AnErrorOfAnEarlierStepEndsTheActionAtTheNextStore) {
  // The failing step's own result is not what is narrowed: the flag still stops the store.
  ArithmeticScope scope;
  volatile Extended zero = 0.0L;
  // 0/0 raises the invalid flag; 5.0 is itself storable, and the pending flag alone makes the
  // store throw.
  volatile Extended lost = 0.0L / zero;
  (void)lost;
  EXPECT_THROW(Real6(5.0L), ArithmeticError);
}

TEST_F(Real6Test, ArithmeticScopeStartsAnActionWithCleanFlags) {
  volatile Extended zero = 0.0L;
  // This flag is raised before the scope exists; constructing the scope clears it, so the store
  // below succeeds.
  volatile Extended lost = 1.0L / zero;
  (void)lost;
  ArithmeticScope nextAction;
  EXPECT_EQ(Real6(5.0L).Widen(), 5.0L);
}

TEST_F(Real6Test, CheckArithmeticFlagsReportsOnceAndInvalidBeforeDivision) {
  volatile Extended zero = 0.0L;
  volatile Extended a = 1.0L / zero;
  volatile Extended b = zero / zero;
  (void)a;
  (void)b;
  // Both flags are set, and InvalidOperation is the kind reported. The check also clears the
  // flags, so the second call throws nothing.
  try {
    CheckArithmeticFlags();
    ADD_FAILURE() << "no error";
  } catch (const ArithmeticError& e) {
    EXPECT_EQ(e.kind(), ArithmeticKind::InvalidOperation);
  }
  EXPECT_NO_THROW(CheckArithmeticFlags());
}

TEST_F(Real6Test, InexactAndUnderflowPassSilently) {
  ArithmeticScope scope;
  // 1/3 raises inexact and the tiny quotient underflows; neither flag stops a store.
  volatile Extended three = 3.0L;
  volatile Extended third = 1.0L / three;
  volatile Extended tiny = std::numeric_limits<Extended>::min() / (three * 1e10L);
  EXPECT_NO_THROW(Real6(third + tiny));
}

// These are the texts that ArithmeticError::what() returns in the tests above.
TEST(ArithmeticMessage, IsTheRuntimeText) {
  EXPECT_STREQ(ArithmeticMessage(ArithmeticKind::Overflow), "Floating point overflow");
  EXPECT_STREQ(ArithmeticMessage(ArithmeticKind::DivisionByZero), "Floating point division by zero");
  EXPECT_STREQ(ArithmeticMessage(ArithmeticKind::InvalidOperation), "Invalid floating point operation");
}

// The program's own messages name the fault in Swedish; the runtime's text stays for the
// general error report.
TEST(ArithmeticReason, IsTheSwedishWordingOfEachKind) {
  EXPECT_STREQ(ArithmeticReason(ArithmeticKind::Overflow), "talet blir för stort");
  EXPECT_STREQ(ArithmeticReason(ArithmeticKind::DivisionByZero), "division med noll");
  EXPECT_STREQ(ArithmeticReason(ArithmeticKind::InvalidOperation), "ogiltig räkneoperation");
}

}  // namespace
}  // namespace numora
