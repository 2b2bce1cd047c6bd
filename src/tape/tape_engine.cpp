#include "tape/tape_engine.h"

#include <cmath>

#include "core/amounts.h"
#include "core/entry_format.h"

namespace numora {

namespace {

// Everything of the state but its lines and their tags, which a key only ever appends to.
TapeState FiguresOf(TapeState& state) {
  std::vector<std::string> lines;
  std::vector<LineTag> tags;
  lines.swap(state.lines);
  tags.swap(state.tags);
  TapeState figures = state;
  lines.swap(state.lines);
  tags.swap(state.tags);
  return figures;
}

void Restore(TapeState& state, TapeState&& figures, std::size_t lineCount) {
  state.lines.resize(lineCount);
  state.tags.resize(lineCount);
  figures.lines.swap(state.lines);
  figures.tags.swap(state.tags);
  state = std::move(figures);
}

TapeOutcome Passed() {
  TapeOutcome o;
  o.consumed = false;
  return o;
}

TapeOutcome WithCommand(TapeCommand command) {
  TapeOutcome o;
  o.command = command;
  return o;
}

TapeOutcome LineLimitReached() {
  TapeOutcome o = Passed();
  o.messages.emplace_back(kLineLimitMessage);
  return o;
}

}  // namespace

TapeOutcome TapeEngine::Press(TapeKey key, std::optional<Real6> entry) {
  const std::size_t lineCount = state_.lines.size();
  TapeState before = FiguresOf(state_);
  try {
    return Dispatch(key, entry);
  } catch (const ArithmeticError&) {
    Restore(state_, std::move(before), lineCount);
    throw;
  }
}

TapeOutcome TapeEngine::Dispatch(TapeKey key, std::optional<Real6> entry) {
  switch (key) {
    case TapeKey::Enter:
    case TapeKey::KeypadPlus: return AddOrComplete(key, entry);
    case TapeKey::KeypadMinus: return SubtractOrComplete(entry);
    case TapeKey::Multiply:
    case TapeKey::Divide: return MultiplyOrDivide(key, entry);
    case TapeKey::VatOrRecall: return VatOrRecall(entry);
    case TapeKey::Percent: return ChoosePercent(entry);
    case TapeKey::Clear: return ClearBalance(entry);
    case TapeKey::ApplyConstant: return ApplyConstant(entry);
    case TapeKey::StoreConstant: return StoreConstant(entry);
    case TapeKey::ToggleCurrency: state_.CorrectableTape = false; return WithCommand(TapeCommand::ToggleCurrencyPanel);
    case TapeKey::ChooseCurrency: return WithCommand(TapeCommand::OpenCurrencyChooser);
    case TapeKey::Reset: return WithCommand(TapeCommand::ResetTape);
    case TapeKey::Print: {
      TapeOutcome o = WithCommand(TapeCommand::PrintTape);
      o.commonEnd = false;
      return o;
    }
    case TapeKey::CopyBalance: return CopyBalance();
    case TapeKey::EnterTape: {
      TapeOutcome o = WithCommand(TapeCommand::EnterTape);
      o.consumed = false;
      return o;
    }
    case TapeKey::ScrollUp: return WithCommand(TapeCommand::ScrollUp);
    case TapeKey::ScrollDown: return WithCommand(TapeCommand::ScrollDown);
    case TapeKey::Leave: return WithCommand(TapeCommand::FocusTabStrip);
    case TapeKey::EmptyEntry: {
      TapeOutcome o;
      o.entry = EntryUpdate::Empty;
      return o;
    }
    case TapeKey::Typing: return Passed();
  }
  return Passed();
}

bool TapeEngine::Read(std::optional<Real6> entry, Real6& variable, TapeOutcome& outcome) {
  if (!entry) {
    outcome.entryReadFailed = true;
    return false;
  }
  variable = *entry;
  return true;
}

TapeOutcome TapeEngine::AddOrComplete(TapeKey key, std::optional<Real6> entry) {
  if (state_.RowCount >= kTapeLineLimit) return LineLimitReached();
  TapeOutcome o;
  if (!Read(entry, state_.EntryAmount, o) || IsZeroAmount(state_.EntryAmount)) return o;
  if (!IsZeroAmount(state_.PendingVatRate)) {
    CompleteVatInclusive();
  } else if (!IsZeroAmount(state_.PendingPercent)) {
    PercentStep(key);
  } else {
    state_.TapeBalance = state_.TapeBalance + state_.EntryAmount;
    const char sign = state_.EntryAmount <= -0.001L ? '-' : '+';
    state_.AppendPlainLine(sign, state_.EntryAmount, state_.EntryAmount);
    state_.LastTotal = Real6();
  }
  o.entry = EntryUpdate::Zero;
  return o;
}

TapeOutcome TapeEngine::SubtractOrComplete(std::optional<Real6> entry) {
  if (state_.RowCount >= kTapeLineLimit) return LineLimitReached();
  TapeOutcome o;
  if (!Read(entry, state_.EntryAmount, o) || IsZeroAmount(state_.EntryAmount)) {
    // The field may take it as the minus sign of the amount being typed.
    o.consumed = false;
    return o;
  }
  if (!IsZeroAmount(state_.PendingVatRate)) {
    CompleteVatExclusive();
  } else if (!IsZeroAmount(state_.PendingPercent)) {
    PercentStep(TapeKey::KeypadMinus);
  } else {
    state_.TapeBalance = state_.TapeBalance - state_.EntryAmount;
    state_.AppendPlainLine('-', state_.EntryAmount, -state_.EntryAmount.Widen());
    state_.LastTotal = Real6();
  }
  o.entry = EntryUpdate::Zero;
  state_.EntryAmount = Real6();
  return o;
}

TapeOutcome TapeEngine::MultiplyOrDivide(TapeKey key, std::optional<Real6> entry) {
  TapeOutcome o;
  if (!Read(entry, state_.EntryAmount, o) || IsZeroAmount(state_.EntryAmount)) return o;
  state_.CorrectableTape = false;
  const bool multiply = key == TapeKey::Multiply;
  // The divisor is not empty here, so never 0.
  state_.TapeBalance = multiply ? state_.TapeBalance * state_.EntryAmount : state_.TapeBalance / state_.EntryAmount;
  state_.AppendLine(OperationLine(multiply ? 'x' : '/', state_.EntryAmount, state_.TapeBalance), state_.currentAction);
  state_.LastTotal = state_.PendingPercent = state_.PendingVatRate = Real6();
  o.entry = EntryUpdate::Zero;
  return o;
}

TapeOutcome TapeEngine::VatOrRecall(std::optional<Real6> entry) {
  TapeOutcome o;
  if (Read(entry, state_.PendingVatRate, o) && !IsZeroAmount(state_.PendingVatRate)) {
    ChooseVatRate();
    o.entry = EntryUpdate::ShowVatRate;
    o.showPlusMinus = true;
    return o;
  }
  if (!IsZeroAmount(state_.LastTotal)) {
    RecallLastTotal();
  } else if (!IsZeroAmount(state_.ClearedBalance) && IsZeroAmount(state_.TapeBalance)) {
    RecallClearedBalance();
  }
  return o;
}

void TapeEngine::ChooseVatRate() {
  const Real6 v = state_.PendingVatRate;
  for (int which = 1; which <= 3; ++which) {
    if (IsZeroAmount(v - which)) {
      state_.PendingVatRate = reg_.VatRate(which);
      return;
    }
  }
}

void TapeEngine::RecallLastTotal() {
  state_.CorrectableTape = false;
  state_.PendingPercent = Real6();
  state_.LastTotal = std::fabs(state_.LastTotal.Widen());
  state_.AppendLine(OperationLine('+', state_.LastTotal, state_.LastTotal));
  state_.TapeBalance = state_.LastTotal;
  state_.LastTotal = Real6();
}

void TapeEngine::RecallClearedBalance() {
  state_.PendingPercent = Real6();
  state_.ClearedBalance = std::fabs(state_.ClearedBalance.Widen());
  state_.AppendLine(OperationLine('+', state_.ClearedBalance, state_.ClearedBalance));
  state_.TapeBalance = state_.ClearedBalance;
  state_.ClearedBalance = Real6();
}

TapeOutcome TapeEngine::ChoosePercent(std::optional<Real6> entry) {
  TapeOutcome o;
  if (Read(entry, state_.PendingPercent, o) && !IsZeroAmount(state_.PendingPercent)) {
    state_.percentSource = state_.currentAction;
    state_.CorrectableTape = false;
    state_.PendingVatRate = Real6();
    o.showPlusMinus = true;
  } else {
    state_.PendingPercent = Real6();
  }
  return o;
}

TapeOutcome TapeEngine::ClearBalance(std::optional<Real6> entry) {
  TapeOutcome o;
  if (Read(entry, state_.EntryAmount, o) && IsZeroAmount(state_.EntryAmount)) {
    state_.CorrectableTape = false;
    state_.AppendLine(std::string(kSeparatorLine));
    state_.ClearedBalance = state_.TapeBalance;
    state_.TapeBalance = Real6();
    state_.LastTotal = state_.PendingPercent = state_.PendingVatRate = Real6();
  }
  o.entry = EntryUpdate::Zero;
  return o;
}

TapeOutcome TapeEngine::ApplyConstant(std::optional<Real6> entry) {
  TapeOutcome o;
  o.entry = EntryUpdate::Zero;
  if (!Read(entry, state_.EntryAmount, o) || IsZeroAmount(state_.EntryAmount)) return o;
  state_.CorrectableTape = false;
  const Real6 k = reg_.Constant();
  if (IsZeroAmount(k)) {
    o.messages.emplace_back(kNoConstantMessage);
    return o;
  }
  const Real6 amount = state_.EntryAmount;
  const Extended percent = std::fabs(k.Widen());
  state_.AppendLine(std::string(kSeparatorLine));
  state_.TapeBalance = amount;  // the previous balance is dropped, not kept for recall
  state_.AppendLine(OperationLine('+', amount, state_.TapeBalance), state_.currentAction);
  state_.TapeBalance = amount * percent / 100;
  state_.AppendLine(OperationLine('%', percent, state_.TapeBalance));
  if (k > 0) {
    state_.TapeBalance = amount + state_.TapeBalance;
    EndWithTotal(kLabelSurcharge);
  } else {
    state_.TapeBalance = amount - state_.TapeBalance;
    EndWithTotal(kLabelDeduction);
  }
  return o;
}

TapeOutcome TapeEngine::StoreConstant(std::optional<Real6> entry) {
  TapeOutcome o;
  if (Read(entry, state_.EntryAmount, o) && !IsZeroAmount(state_.EntryAmount)) {
    reg_.SetConstant(state_.EntryAmount);
    o.saveRegister = true;
  }
  o.entry = EntryUpdate::Zero;
  return o;
}

TapeOutcome TapeEngine::CopyBalance() {
  TapeOutcome o = Passed();
  // The balance becomes what its field shows, two decimals.
  const EntryFormat format = formats::Amount14();
  const std::string shown = ShowRealText(state_.TapeBalance, format);
  const auto value = ReadRealText(shown, format);
  if (!value) return o;
  state_.TapeBalance = *value;
  if (IsZeroAmount(state_.TapeBalance)) return o;
  o.command = TapeCommand::CopyBalance;
  o.balanceText = shown;
  return o;
}

void TapeEngine::CompleteVatInclusive() {
  state_.CorrectableTape = false;
  const Real6 b = state_.TapeBalance;
  const Real6 r = state_.PendingVatRate;
  state_.TapeBalance = b * r / 100;
  state_.AppendLine(OperationLine('%', r, state_.TapeBalance));
  state_.EntryAmount = b;
  state_.LastTotal = state_.PendingVatRate = Real6();
  state_.TapeBalance = state_.TapeBalance + b;
  EndWithTotal(kLabelInclVat);
}

void TapeEngine::CompleteVatExclusive() {
  state_.CorrectableTape = false;
  const Real6 b = state_.TapeBalance;
  const Real6 r = state_.PendingVatRate;
  // The VAT share of a VAT-inclusive amount in percent (25 gives 20). A rate of -100 has
  // none: the division by zero ends the key and Press puts the state back.
  const Real6 share = 100 / ((r + 100) / r);
  state_.TapeBalance = b * share / 100;
  state_.AppendLine(OperationLine('%', share, state_.TapeBalance));
  state_.LastTotal = state_.PendingVatRate = Real6();
  state_.TapeBalance = b - state_.TapeBalance;
  EndWithTotal(kLabelExclVat);
}

void TapeEngine::PercentStep(TapeKey key) {
  state_.CorrectableTape = false;
  const Real6 b = state_.TapeBalance;
  const Real6 p = state_.PendingPercent;
  state_.LastTotal = b;
  state_.TapeBalance = b * p / 100;
  state_.AppendLine(OperationLine('%', p, state_.TapeBalance), state_.percentSource);
  if (key == TapeKey::Enter) return;  // p stays pending, LastTotal holds b
  state_.PendingPercent = Real6();
  if (key == TapeKey::KeypadPlus) {
    state_.EntryAmount = b;
    state_.TapeBalance = state_.TapeBalance + b;
    EndWithTotal(kLabelGross);
  } else {
    state_.TapeBalance = b - state_.TapeBalance;
    EndWithTotal(kLabelNet);
  }
}

void TapeEngine::EndWithTotal(std::string_view label) {
  state_.AppendLine(TotalLine(label, state_.TapeBalance));
  state_.LastTotal = state_.TapeBalance;
  state_.TapeBalance = Real6();
}

CurrencyPanelFigures RefreshCurrencyPanel(const TapeState& state, const CurrencyRegister& reg, int slot) {
  const bool known = slot >= 0 && slot < kCurrencySlots;
  const std::string code = known ? reg.CurrencyCode(slot) : std::string();
  const Real6 rate = known ? reg.RateInSek(slot) : Real6();
  CurrencyPanelFigures f;
  f.sekToCurrencyLabel = "SEK blir i " + code + " =";
  f.currencyToSekLabel = code + " blir i SEK =";
  if (!IsZeroAmount(state.TapeBalance)) {
    if (IsZeroAmount(rate)) {
      f.missingRate = true;
      f.message = std::string(kMissingRateMessage) + (known ? reg.CountryName(slot) : std::string());
      return f;
    }
    f.currencyAmount = state.TapeBalance / rate;
    f.sekAmount = state.TapeBalance * rate;
  }
  f.balance = state.TapeBalance;
  return f;
}

std::string ChosenCurrencyLabel(const CurrencyRegister& reg, int slot) {
  const std::string code = slot >= 0 && slot < kCurrencySlots ? reg.CurrencyCode(slot) : std::string();
  return "Total köpkurs i " + code + " =";
}

}  // namespace numora
