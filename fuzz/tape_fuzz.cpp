// The tape engine on arbitrary key sequences. Every byte is a key (or a correction of a
// line, or a typed amount); after every one the tape's invariants must hold: one line per
// row, a correctable tape rebuilt from its rows gives the same lines and balance, no row
// beyond the line limit is ever written, and no error but an arithmetic one leaves Press.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tape/tape_driver.h"

namespace {

using namespace numora;
using testing::TapeDriver;

constexpr int kKeyCount = static_cast<int>(TapeKey::Typing) + 1;

// The first typing of a '-' line shows its amount without sign, the rewritten line with it.
std::string WithoutOperandSign(std::string line) {
  for (std::size_t i = 1; i < 15 && i < line.size(); ++i)
    if (line[i] == '-') line[i] = ' ';
  return line;
}

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : p_(data), end_(data + size) {}
  bool empty() const { return p_ == end_; }
  std::uint8_t Next() { return empty() ? 0 : *p_++; }
  // An amount as the field would show it, its digits and sign from the input.
  std::string AmountText() {
    const std::uint8_t shape = Next();
    std::string text = shape & 1 ? "-" : "";
    const int digits = 1 + shape / 2 % 9;
    for (int i = 0; i < digits; ++i) text += static_cast<char>('0' + Next() % 10);
    if (shape & 0x80) text += "," + std::to_string(Next() % 100);
    return text;
  }

 private:
  const std::uint8_t* p_;
  const std::uint8_t* end_;
};

// Rebuilding costs a pass over the tape: on a long tape it is done every 32nd key and after
// the last, which keeps an input that fills all 950 lines within the fuzzer's time limit.
void CheckInvariants(const TapeState& s, bool copiedSinceReset, bool rebuild) {
  if (static_cast<std::size_t>(s.RowCount) != s.lines.size()) std::abort();
  for (int row = kTapeLineLimit + 1; row <= kTapeRowCapacity; ++row)
    if (s.Row(row).code != 0 || s.Row(row).amount.Widen() != 0) std::abort();
  if (!s.CorrectableTape) return;
  if (s.RowCount > kTapeLineLimit) std::abort();
  if (!rebuild && s.RowCount > 64) return;
  TapeState rebuilt = s;
  RebuildTape(rebuilt, s.RowCount);
  for (std::size_t i = 0; i < s.lines.size(); ++i)
    if (WithoutOperandSign(rebuilt.lines[i]) != WithoutOperandSign(s.lines[i])) std::abort();
  // F6 rounds the balance to what its field shows.
  const bool same = copiedSinceReset ? TapeNumberText(rebuilt.TapeBalance, true) == TapeNumberText(s.TapeBalance, true)
                                     : rebuilt.TapeBalance.bytes() == s.TapeBalance.bytes();
  if (!same) std::abort();
}

// A correction through the document, as the page makes it. Only a correctable tape: any
// other replays its whole log for each one, which the document's own tests cover, and
// thousands of them would take a long input past the fuzzer's time limit.
void Correct(TapeDriver& d, Input& in) {
  if (d.state.RowCount == 0 || !d.state.CorrectableTape) return;
  const int selected = in.Next() * 256 % d.state.RowCount;
  const std::uint8_t how = in.Next();
  if (how % 4 == 0) {
    d.doc.Remove(selected);
  } else {
    const auto typed = ReadRealText(in.AmountText(), testing::CounterInFormat());
    d.doc.Correct(selected, typed.value_or(Real6()), static_cast<AmountSign>(how % 3));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in(data, size);
  TapeDriver d;
  d.reg.SetVatRate(1, Real6(25.0L));
  d.reg.SetVatRate(2, Real6(-100.0L));
  d.reg.SetConstant(Real6(-5.0L));
  d.reg.SetCurrencyCode(0, "EUR");
  d.reg.SetRateInSek(0, Real6(10.5L));
  bool copiedSinceReset = false;
  for (int step = 1; !in.empty(); ++step) {
    const std::uint8_t b = in.Next();
    const int action = b % (kKeyCount + 3);
    const int rowsBefore = d.state.RowCount;
    const Real6 balanceBefore = d.state.TapeBalance;
    try {
      if (action == kKeyCount)
        d.Type(in.AmountText());
      else if (action == kKeyCount + 1)
        d.field.reset();  // a text that is not a number
      else if (action == kKeyCount + 2)
        Correct(d, in);
      else {
        const auto key = static_cast<TapeKey>(action);
        d.Key(key);
        if (key == TapeKey::CopyBalance) copiedSinceReset = true;
        if (key == TapeKey::Reset) copiedSinceReset = false;
      }
    } catch (const ArithmeticError&) {
      // Overflow and division by zero are the user's; the tape stays as it was.
      if (d.state.RowCount != rowsBefore || d.state.TapeBalance.bytes() != balanceBefore.bytes()) std::abort();
    }
    CheckInvariants(d.state, copiedSinceReset, step % 32 == 0 || in.empty());
  }
  return 0;
}
