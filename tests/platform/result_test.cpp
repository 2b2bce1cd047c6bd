// A Result holds exactly one of its value and its failure, hands the value out without
// copying it when asked to, and refuses to hand out the one it does not hold.
#include "platform/result.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>
#include <variant>

namespace numora {
namespace {

Result<int> Halved(int n) {
  if (n % 2 != 0) return Failure{"Talet är udda.", 0};
  return n / 2;
}

Outcome Removed(bool there) {
  if (!there) return Failure{"Filen finns inte.", ENOENT};
  return {};
}

TEST(ResultTest, AValueIsOkAndHoldsIt) {
  const Result<int> r = Halved(42);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.value(), 21);
  EXPECT_THROW((void)r.failure(), std::bad_variant_access);
}

TEST(ResultTest, AFailureIsNotOkAndSaysWhyWithItsCode) {
  const Result<std::string> r = Failure{"Kan ej skriva filen, fel nr 28", ENOSPC};
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.failure().message, "Kan ej skriva filen, fel nr 28");
  EXPECT_EQ(r.failure().code, ENOSPC);
  EXPECT_THROW((void)r.value(), std::bad_variant_access);
}

TEST(ResultTest, AFailureWithoutASystemErrorHasCodeZero) {
  const Result<int> r = Halved(3);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.failure().message, "Talet är udda.");
  EXPECT_EQ(r.failure().code, 0);
}

TEST(ResultTest, TheValueMayBeChangedAndMovedOut) {
  Result<std::string> r = std::string("remsa");
  r.value() += ".txt";
  const std::string taken = std::move(r).value();
  EXPECT_EQ(taken, "remsa.txt");
}

TEST(ResultTest, AValueThatCannotBeCopiedIsMovedIn) {
  Result<std::unique_ptr<int>> r = std::make_unique<int>(7);
  ASSERT_TRUE(r.ok());
  const std::unique_ptr<int> taken = std::move(r).value();
  EXPECT_EQ(*taken, 7);
}

TEST(ResultTest, AnOutcomeIsOkUntilItFails) {
  const Outcome done = Removed(true);
  EXPECT_TRUE(done.ok());
  EXPECT_THROW((void)done.failure(), std::bad_variant_access);
  const Outcome failed = Removed(false);
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(failed.failure().message, "Filen finns inte.");
  EXPECT_EQ(failed.failure().code, ENOENT);
  EXPECT_TRUE(Outcome().ok());
}

}  // namespace
}  // namespace numora
