// Thousands of random keys, corrections among them, with the tape's invariants checked
// after every one: the line count, the rows behind a correctable tape, the rows never
// written past the line limit, and no error but the arithmetic ones, which leave the
// tape as it was. The log is checked against the keys: replaying it gives, after every
// prefix, the tape the keys gave at that point, and a key that was not logged changed
// nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "core/amounts.h"
#include "support/outcome.h"
#include "support/test_register.h"
#include "tape/tape_driver.h"
#include "tape/tape_engine.h"
#include "tape/tape_file.h"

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
    testing::SetTestVatAndConstant(d_.reg);
    d_.reg.SetCurrencyCode(0, "EUR");
    d_.reg.SetRateInSek(0, Real6(10.5L));
  }

  // One phase: `keys` keys drawn from `table`, with a correction instead of a key in
  // `correctionPercent` percent of the steps.
  void Phase(const std::vector<KeyWeight>& table, int keys, int correctionPercent, bool freshTape = true) {
    if (freshTape) {
      VerifyLogAgainstKeys();
      d_.doc.Clear();
      copiedSinceReset_ = false;
    }
    for (int i = 0; i < keys; ++i) {
      Step(table, correctionPercent);
      if (::testing::Test::HasFailure()) return;
    }
    VerifyLogAgainstKeys();
    VerifyFileRoundTrip();
  }

  // Saved as a tape file, read back and replayed on a new document: the same tape.
  void VerifyFileRoundTrip() {
    const TapeLog saved = d_.doc.Saved();
    const auto read = ReadTapeFile(WriteTapeFile(saved));
    ASSERT_TRUE(std::holds_alternative<TapeLog>(read)) << std::get<TapeFileError>(read).detail;
    ASSERT_TRUE(SameTapeLog(std::get<TapeLog>(read), saved));
    CurrencyRegister reg;
    TapeDocument opened(reg);
    ASSERT_TRUE(testing::Succeeded(opened.Restore(std::get<TapeLog>(read))));
    // The opened tape numbers its actions anew: the same tape, under the new numbers.
    ASSERT_EQ(TapeHash(opened.State(), false), TapeHash(d_.state, false));
    ASSERT_EQ(TapeHash(opened.State()), TapeHash(ReplayLog(Renumbered(saved, 1).actions)));
    ++roundTrips_;
  }

  // Random steps, then every one of them undone and redone: each undo must give back the
  // tape as it was before the step, each redo the tape after it.
  void UndoPhase(const std::vector<KeyWeight>& table, int keys, int correctionPercent) {
    VerifyLogAgainstKeys();
    std::vector<std::uint64_t> tapes{TapeHash(d_.state)};
    const std::size_t startDepth = d_.doc.UndoDepth();
    for (int i = 0; i < keys; ++i) {
      const std::size_t depth = d_.doc.UndoDepth();
      Step(table, correctionPercent);
      if (::testing::Test::HasFailure()) return;
      if (d_.doc.UndoDepth() > depth)
        tapes.push_back(TapeHash(d_.state));
      else
        tapes.back() = TapeHash(d_.state);  // a step that only joined the last one
    }
    const std::vector<std::uint64_t> done = tapes;
    while (d_.doc.UndoDepth() > startDepth) {
      ASSERT_TRUE(d_.doc.Undo());
      tapes.pop_back();
      ASSERT_EQ(TapeHash(d_.state), tapes.back()) << "undo to depth " << d_.doc.UndoDepth();
      ++undos_;
    }
    while (d_.doc.CanRedo()) {
      ASSERT_TRUE(d_.doc.Redo());
      tapes.push_back(done[tapes.size()]);
      ASSERT_EQ(TapeHash(d_.state), tapes.back()) << "redo to depth " << d_.doc.UndoDepth();
    }
    marks_.clear();  // the tape is as it was after the last step, and so is its log
    marks_.push_back({d_.doc.Actions().size(), TapeHash(d_.state)});
  }

  int errors() const { return errors_; }
  int refusedAtLimit() const { return refusedAtLimit_; }
  int maxLines() const { return maxLines_; }
  int corrections() const { return corrections_; }
  int revisions() const { return revisions_; }
  int unchangedCorrections() const { return unchangedCorrections_; }
  int refusedRevisions() const { return refusedRevisions_; }
  int undos() const { return undos_; }
  int roundTrips() const { return roundTrips_; }

 private:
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
    if (key == TapeKey::Reset) VerifyLogAgainstKeys();  // N empties the log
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

  void Step(const std::vector<KeyWeight>& table, int correctionPercent) {
    if (Chance(correctionPercent))
      Correct();
    else
      PressRandomKey(table);
    CheckInvariants();
    marks_.push_back({d_.doc.Actions().size(), TapeHash(d_.state)});
    maxLines_ = std::max(maxLines_, d_.state.RowCount);
  }

  Real6 RandomTypedAmount() {
    return Chance(15) ? Real6() : Real6(static_cast<Extended>(Between(-500000, 500000)) / 100);
  }

  void Correct() {
    const int n = d_.state.RowCount;
    if (n == 0) return;
    const int selected = Between(0, n - 1);
    const Snapshot before(d_.state);
    // What a correction of the rows would be is drawn on any tape, so that a seed gives the
    // same run whichever way the tapes take.
    const std::optional<Real6> shown = d_.doc.TypedAmountOf(selected);
    const bool remove = Chance(30);
    const bool keepAmount = !remove && shown && Chance(25);
    const bool drawn = !remove && !keepAmount;
    const AmountSign sign = drawn ? static_cast<AmountSign>(Between(0, 2)) : AmountSign::AsTyped;
    const Real6 amount = drawn ? RandomTypedAmount() : keepAmount ? *shown : Real6();
    if (!before.CorrectableTape) {
      Revise(selected, before);
      return;
    }
    if (remove) {
      d_.doc.Remove(selected);
    } else {
      d_.doc.Correct(selected, amount, sign);
      if (keepAmount) ++unchangedCorrections_;  // Enter twice: the amount stays
    }
    ++corrections_;
  }

  // Any line of a tape that is not correctable: the log is rewritten from the line's
  // action and replayed.
  void Revise(int selected, const Snapshot& before) {
    VerifyLogAgainstKeys();
    const bool typed = d_.doc.TypedAmountOf(selected).has_value();
    const std::optional<Real6> amount = Chance(20) ? std::nullopt : std::optional<Real6>(RandomTypedAmount());
    const AmountSign sign = static_cast<AmountSign>(Between(0, 2));
    const Revision r = amount ? d_.doc.Correct(selected, *amount, sign) : d_.doc.Remove(selected);
    if (!typed) {
      EXPECT_EQ(r.status, RevisionStatus::NoTypedAmount);
      ExpectUnchanged(before);
    } else if (r.status == RevisionStatus::ArithmeticError) {
      ++refusedRevisions_;
      EXPECT_EQ(r.message.rfind("Rättelsen ger ett räknefel (", 0), 0u) << r.message;
      ExpectUnchanged(before);
    } else {
      ASSERT_EQ(r.status, RevisionStatus::Done);
      ++revisions_;
      // The line now shows what was typed, as it would on the tape typed anew with it.
      if (amount && !IsZeroAmount(*amount) && d_.state.lines.size() == before.lineCount) {
        const std::optional<Real6> now = d_.doc.TypedAmountOf(selected);
        ASSERT_TRUE(now.has_value()) << "line " << selected;
        EXPECT_EQ(now->bytes(), SignedAmount(*amount, sign).bytes()) << "line " << selected;
      }
    }
    marks_.clear();
  }

  // Replays the log once, comparing the tape after each step's prefix with the tape that
  // step left.
  void VerifyLogAgainstKeys() {
    TapeReplay replay;
    std::size_t applied = 0;
    const auto& actions = d_.doc.Actions();
    for (const auto& [count, hash] : marks_) {
      ASSERT_LE(count, actions.size());
      try {
        while (applied < count) replay.Apply(actions[applied++]);
      } catch (const ArithmeticError& e) {
        FAIL() << "the replay of action " << applied << " failed: " << e.what();
      }
      ASSERT_EQ(TapeHash(replay.State()), hash) << "after " << count << " actions";
    }
    marks_.clear();
  }

  // Everything of the tape but the currency panel's figures, which are a view of the balance.
  static std::uint64_t TapeHash(const TapeState& s, bool withIds = true) {
    std::uint64_t h = 1469598103934665603ull;
    auto add = [&h](const void* data, std::size_t size) {
      for (std::size_t i = 0; i < size; ++i) h = (h ^ static_cast<const unsigned char*>(data)[i]) * 1099511628211ull;
    };
    auto addInt = [&add](int v) { add(&v, sizeof v); };
    auto addReal = [&add](Real6 r) { add(r.bytes().data(), r.bytes().size()); };
    for (const std::string& line : s.lines) add(line.data(), line.size() + 1);
    for (const LineTag& tag : s.tags) {
      addInt(withIds ? tag.key.action : 0);
      addInt(tag.key.part);
      addInt(withIds ? tag.source : tag.source != 0);
    }
    addInt(s.RowCount);
    for (int row = 1; row <= std::min(s.RowCount, kTapeRowCapacity); ++row) {
      addReal(s.Row(row).amount);
      addInt(s.Row(row).code);
      addInt(withIds ? s.Row(row).tag.key.action : 0);
      addInt(withIds ? s.Row(row).tag.source : s.Row(row).tag.source != 0);
    }
    for (Real6 r : {s.TapeBalance, s.EntryAmount, s.PendingVatRate, s.PendingPercent, s.LastTotal, s.ClearedBalance})
      addReal(r);
    addInt(s.CorrectableTape);
    addInt(withIds ? s.percentSource : s.percentSource != 0);
    return h;
  }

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
  int revisions_ = 0;
  int unchangedCorrections_ = 0;
  int refusedRevisions_ = 0;
  int undos_ = 0;
  int roundTrips_ = 0;
  std::vector<std::pair<std::size_t, std::uint64_t>> marks_;  // actions logged, tape then
};

TEST(TapeRandomKeys, InvariantsHoldAfterEveryKey) {
  RandomTape tape(20261216u);
  for (int round = 0; round < 3; ++round) {
    tape.Phase(kPlainKeys, 300, 15);
    tape.Phase(kAllKeys, 200, 10, false);  // the corrected plain tape goes on, and its lines are revised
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
  EXPECT_GT(tape.revisions(), 50);
  EXPECT_GT(tape.unchangedCorrections(), 10);
  EXPECT_EQ(tape.roundTrips(), 11);
}

TEST(TapeRandomKeys, UndoAndRedoWalkBackAndForthThroughEveryStep) {
  RandomTape tape(7u);
  for (int round = 0; round < 4; ++round) {
    tape.UndoPhase(kPlainKeys, 150, 15);
    tape.UndoPhase(kAllKeys, 300, 8);
    if (::testing::Test::HasFailure()) return;
  }
  EXPECT_GT(tape.undos(), 500);
  EXPECT_GT(tape.revisions(), 20);
}

// Plain tapes corrected line by line (a good part of the corrections keep the amount, as
// Enter twice on a line does), then made uncorrectable by a multiplication, then one line
// revised: the tape must be the one typed anew with the amounts it then shows.
TEST(TapeRandomKeys, ARevisionAfterCorrectionsGivesTheTapeTypedAnew) {
  std::mt19937 random(20261217u);
  const auto between = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  const auto amount = [&between] { return Real6(static_cast<Extended>(between(1, 9999999)) / 100); };
  for (int round = 0; round < 300; ++round) {
    testing::TapeDriver typed;
    std::vector<Real6> amounts;
    for (int i = between(2, 25); i > 0; --i) {
      amounts.push_back(amount());
      typed.field = amounts.back();
      typed.Key(TapeKey::Enter);
    }
    for (int i = between(1, 6); i > 0; --i) {
      const int line = between(0, static_cast<int>(amounts.size()) - 1);
      if (between(0, 1) == 0) amounts[static_cast<std::size_t>(line)] = amount();
      typed.doc.Correct(line, amounts[static_cast<std::size_t>(line)], AmountSign::AsTyped);
    }
    typed.field = Real6(2.0L);
    typed.Key(TapeKey::Multiply);
    ASSERT_FALSE(typed.state.CorrectableTape);
    const int line = between(0, static_cast<int>(amounts.size()) - 1);
    amounts[static_cast<std::size_t>(line)] = amount();
    ASSERT_EQ(typed.doc.Correct(line, amounts[static_cast<std::size_t>(line)], AmountSign::AsTyped).status,
              RevisionStatus::Done);

    testing::TapeDriver anew;
    for (Real6 a : amounts) {
      anew.field = a;
      anew.Key(TapeKey::Enter);
    }
    anew.field = Real6(2.0L);
    anew.Key(TapeKey::Multiply);
    ASSERT_EQ(typed.state.lines, anew.state.lines) << "round " << round << ", line " << line;
    ASSERT_EQ(typed.state.TapeBalance.bytes(), anew.state.TapeBalance.bytes());
  }
}

}  // namespace
}  // namespace numora
