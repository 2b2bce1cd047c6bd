// Thousands of random keys, corrections among them, with the tape's invariants checked
// after every one: the line count, the rows behind a correctable tape, the rows never
// written past the line limit, and no error but the arithmetic ones, which leave the
// tape as it was.
#include <gtest/gtest.h>

#include <random>

#include "tape/tape_driver.h"
#include "tape/tape_engine.h"

namespace numora {
namespace {

using testing::TapeDriver;

// The first typing of a '-' line shows its amount without sign, the rewritten line with it.
std::string WithoutOperandSign(std::string line) {
  for (std::size_t i = 1; i < 15 && i < line.size(); ++i)
    if (line[i] == '-') line[i] = ' ';
  return line;
}

struct KeyWeight {
  TapeKey key;
  int weight;
};

// Keys that leave a tape correctable, and all keys.
const std::vector<KeyWeight> kPlainKeys = {
    {TapeKey::Enter, 40},        {TapeKey::KeypadPlus, 20},    {TapeKey::KeypadMinus, 25},
    {TapeKey::StoreConstant, 2}, {TapeKey::ChooseCurrency, 1}, {TapeKey::Typing, 3},
    {TapeKey::ScrollUp, 2},      {TapeKey::ScrollDown, 2},     {TapeKey::EmptyEntry, 1}};
const std::vector<KeyWeight> kAllKeys = {
    {TapeKey::Enter, 30},        {TapeKey::KeypadPlus, 12},    {TapeKey::KeypadMinus, 14},
    {TapeKey::Multiply, 5},      {TapeKey::Divide, 5},         {TapeKey::VatOrRecall, 8},
    {TapeKey::Percent, 5},       {TapeKey::Clear, 3},          {TapeKey::ApplyConstant, 3},
    {TapeKey::StoreConstant, 2}, {TapeKey::ToggleCurrency, 1}, {TapeKey::ChooseCurrency, 1},
    {TapeKey::CopyBalance, 3},   {TapeKey::Print, 1},          {TapeKey::Typing, 2},
    {TapeKey::ScrollUp, 1},      {TapeKey::Leave, 1},          {TapeKey::Reset, 1}};
const std::vector<KeyWeight> kAddingKeys = {
    {TapeKey::Enter, 60}, {TapeKey::KeypadPlus, 20}, {TapeKey::KeypadMinus, 20}};

class RandomTape {
 public:
  explicit RandomTape(unsigned seed) : rng_(seed) {
    d_.reg.SetVatRate(1, Real6(25.0L));
    d_.reg.SetVatRate(2, Real6(12.0L));
    d_.reg.SetVatRate(3, Real6(6.0L));
    d_.reg.SetConstant(Real6(-5.0L));
    d_.reg.SetCurrencyCode(0, "EUR");
    d_.reg.SetRateInSek(0, Real6(10.5L));
  }

  // One phase: `keys` keys drawn from `table`, with a correction instead of a key in
  // `correctionPercent` percent of the steps.
  void Phase(const std::vector<KeyWeight>& table, int keys, int correctionPercent, bool freshTape = true) {
    if (freshTape) {
      d_.state.Reset();
      copiedSinceReset_ = false;
    }
    for (int i = 0; i < keys; ++i) {
      if (Chance(correctionPercent))
        Correct();
      else
        PressRandomKey(table);
      CheckInvariants();
      if (::testing::Test::HasFailure()) return;
      maxLines_ = std::max(maxLines_, d_.state.RowCount);
    }
  }

  int errors() const { return errors_; }
  int refusedAtLimit() const { return refusedAtLimit_; }
  int maxLines() const { return maxLines_; }
  int corrections() const { return corrections_; }

 private:
  bool Chance(int percent) { return std::uniform_int_distribution<int>(0, 99)(rng_) < percent; }
  int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  std::string RandomAmountText() {
    const int kind = Between(0, 99);
    if (kind < 15) return "";
    if (kind < 18) return "99 999 999,99";
    if (kind < 23) return std::to_string(Between(1, 3));
    if (kind < 26) return "-100";
    if (kind < 28) return "0,004";
    const std::string cents = std::to_string(Between(0, 99));
    const std::string text = std::to_string(Between(0, 5000)) + "," + (cents.size() == 1 ? "0" : "") + cents;
    return kind < 38 ? "-" + text : text;
  }

  TapeKey Draw(const std::vector<KeyWeight>& table) {
    int total = 0;
    for (const auto& k : table) total += k.weight;
    int pick = Between(0, total - 1);
    for (const auto& k : table) {
      if (pick < k.weight) return k.key;
      pick -= k.weight;
    }
    return table.front().key;
  }

  void PressRandomKey(const std::vector<KeyWeight>& table) {
    const TapeKey key = Draw(table);
    if (Chance(2))
      d_.field.reset();  // an unreadable text
    else if (Chance(85))
      d_.Type(RandomAmountText());
    const Snapshot before(d_.state);
    try {
      const TapeOutcome o = d_.Key(key);
      if (!o.messages.empty() && o.messages.front() == kLineLimitMessage) ++refusedAtLimit_;
      if (key == TapeKey::CopyBalance) copiedSinceReset_ = true;
      if (key == TapeKey::Reset) copiedSinceReset_ = false;
    } catch (const ArithmeticError& e) {
      ++errors_;
      EXPECT_TRUE(e.kind() == ArithmeticKind::Overflow || e.kind() == ArithmeticKind::DivisionByZero) << e.what();
      ExpectUnchanged(before);
    }
  }

  void Correct() {
    const int n = d_.state.RowCount;
    if (n == 0) return;
    const int selected = Between(0, n - 1);
    const Snapshot before(d_.state);
    if (Chance(30)) {
      RemoveTapeLine(d_.state, selected);
    } else {
      const Real6 typed = Chance(15) ? Real6() : Real6(static_cast<Extended>(Between(-500000, 500000)) / 100);
      TakeNewAmount(d_.state, selected, typed, static_cast<AmountSign>(Between(0, 2)));
    }
    if (before.CorrectableTape) {
      ++corrections_;
    } else {
      ExpectUnchanged(before);
    }
  }

  // What a key may change: the figures, and lines at the end of the tape.
  struct Snapshot {
    explicit Snapshot(const TapeState& s)
        : lineCount(s.lines.size()),
          lastLine(s.lines.empty() ? std::string() : s.lines.back()),
          RowCount(s.RowCount),
          CorrectableTape(s.CorrectableTape),
          TapeBalance(s.TapeBalance),
          EntryAmount(s.EntryAmount),
          PendingVatRate(s.PendingVatRate),
          PendingPercent(s.PendingPercent),
          LastTotal(s.LastTotal),
          ClearedBalance(s.ClearedBalance) {}
    std::size_t lineCount;
    std::string lastLine;
    int RowCount;
    bool CorrectableTape;
    Real6 TapeBalance, EntryAmount, PendingVatRate, PendingPercent, LastTotal, ClearedBalance;
  };

  void ExpectUnchanged(const Snapshot& before) {
    ASSERT_EQ(d_.state.lines.size(), before.lineCount);
    if (before.lineCount > 0) {
      EXPECT_EQ(d_.state.lines.back(), before.lastLine);
    }
    EXPECT_EQ(d_.state.RowCount, before.RowCount);
    EXPECT_EQ(d_.state.CorrectableTape, before.CorrectableTape);
    for (auto [now, then] :
         {std::pair{d_.state.TapeBalance, before.TapeBalance}, std::pair{d_.state.EntryAmount, before.EntryAmount},
          std::pair{d_.state.PendingVatRate, before.PendingVatRate},
          std::pair{d_.state.PendingPercent, before.PendingPercent}, std::pair{d_.state.LastTotal, before.LastTotal},
          std::pair{d_.state.ClearedBalance, before.ClearedBalance}})
      EXPECT_EQ(now.bytes(), then.bytes());
  }

  void CheckInvariants() {
    const TapeState& s = d_.state;
    ASSERT_EQ(static_cast<std::size_t>(s.RowCount), s.lines.size());
    for (int row = kTapeLineLimit + 1; row <= kTapeRowCapacity; ++row) {
      ASSERT_EQ(s.Row(row).code, 0) << "row " << row << " written";
      ASSERT_EQ(s.Row(row).amount.Widen(), 0.0L) << "row " << row << " written";
    }
    if (!s.CorrectableTape) return;
    ASSERT_LE(s.RowCount, kTapeLineLimit);
    TapeState rebuilt = s;
    RebuildTape(rebuilt, s.RowCount);
    for (int i = 0; i < s.RowCount; ++i) {
      const auto at = static_cast<std::size_t>(i);
      ASSERT_EQ(WithoutOperandSign(rebuilt.lines[at]), WithoutOperandSign(s.lines[at])) << "line " << i;
    }
    if (copiedSinceReset_) {
      // F6 rounds the balance to what its field shows.
      ASSERT_EQ(TapeNumberText(rebuilt.TapeBalance, true), TapeNumberText(s.TapeBalance, true));
    } else {
      ASSERT_EQ(rebuilt.TapeBalance.bytes(), s.TapeBalance.bytes());
    }
  }

  std::mt19937 rng_;
  TapeDriver d_;
  bool copiedSinceReset_ = false;
  int errors_ = 0;
  int refusedAtLimit_ = 0;
  int maxLines_ = 0;
  int corrections_ = 0;
};

TEST(TapeRandomKeys, InvariantsHoldAfterEveryKey) {
  RandomTape tape(20261216u);
  for (int round = 0; round < 3; ++round) {
    tape.Phase(kPlainKeys, 300, 15);
    tape.Phase(kAllKeys, 800, 5);
    if (::testing::Test::HasFailure()) return;
  }
  tape.Phase(kAddingKeys, 1400, 0);  // runs into the line limit
  tape.Phase(kAllKeys, 400, 5, false);
  // The run went where it was meant to go.
  EXPECT_GT(tape.corrections(), 100);
  EXPECT_GT(tape.refusedAtLimit(), 0);
  EXPECT_GT(tape.maxLines(), kTapeLineLimit);
  EXPECT_GT(tape.errors(), 0);
}

}  // namespace
}  // namespace numora
