#pragma once
// The keystroke engine of the tape. The page turns a key of CounterIn into a TapeKey and
// hands over what the field holds; the engine changes the tape and answers with what the
// page must do with its widgets (TapeOutcome). It never touches a widget itself.
//
// A key either completes or leaves the tape exactly as it was: an arithmetic error thrown
// half-way (an overflowing balance, a VAT rate of -100 taken out of a gross amount) rolls
// the state back before it leaves Press.
#include <optional>
#include <string>
#include <vector>

#include "core/real6.h"
#include "currency/register.h"
#include "tape/tape.h"

namespace numora {

enum class TapeKey {
  Enter,  // Enter, keypad Enter
  KeypadPlus,
  KeypadMinus,
  Multiply,        // X, keypad *
  Divide,          // D, keypad /
  VatOrRecall,     // M
  Percent,         // P, Left
  Clear,           // C
  ApplyConstant,   // K
  StoreConstant,   // S
  ToggleCurrency,  // V
  ChooseCurrency,  // B
  Reset,           // N
  Print,           // U, F5
  CopyBalance,     // F6
  EnterTape,       // Page Down
  ScrollUp,        // Up
  ScrollDown,      // Down
  Leave,           // Esc
  EmptyEntry,      // Delete
  Typing           // any other key
};

// What happens to CounterIn after the key.
enum class EntryUpdate {
  Keep,
  Zero,         // emptied, then 0 (shows 0,00)
  ShowVatRate,  // shows PendingVatRate
  Empty
};

// What the page does beyond the tape and the entry field.
enum class TapeCommand {
  None,
  ToggleCurrencyPanel,
  OpenCurrencyChooser,
  ResetTape,  // ResetPage(0)
  PrintTape,
  CopyBalance,  // copy TapeOutcome::balanceText
  EnterTape,    // select the first line and focus the tape
  ScrollUp,
  ScrollDown,
  FocusTabStrip
};

struct TapeOutcome {
  bool consumed = true;
  bool commonEnd = true;  // false only after printing
  EntryUpdate entry = EntryUpdate::Keep;
  bool entryReadFailed = false;  // the field should signal its unreadable text
  bool showPlusMinus = false;
  bool saveRegister = false;
  TapeCommand command = TapeCommand::None;
  std::string balanceText;  // for CopyBalance: the balance as its field shows it
  std::vector<std::string> messages;

  // The common end scrolls to the end after every key but Up, Down and the printout.
  bool ScrollsToEnd() const {
    return commonEnd && command != TapeCommand::ScrollUp && command != TapeCommand::ScrollDown;
  }
};

inline constexpr std::string_view kLineLimitMessage = "Max 950 raderi räknaren!";
inline constexpr std::string_view kNoConstantMessage = "Du saknar värde på konstant!";
inline constexpr std::string_view kMissingRateMessage = "Valutaindex saknas på ";

class TapeEngine {
 public:
  TapeEngine(TapeState& state, CurrencyRegister& reg) : state_(state), reg_(reg) {}

  // `entry` is what CounterIn reads: its value, or nullopt when its text is not a number.
  TapeOutcome Press(TapeKey key, std::optional<Real6> entry);
  // As Press, on a tape that is thrown away whole when a key fails (a replay of the log):
  // the figures are not copied aside to be put back, which for a long log was most of the
  // replay's time (the rows are 1 000 of them).
  TapeOutcome PressWithoutRollback(TapeKey key, std::optional<Real6> entry) { return Dispatch(key, entry); }

 private:
  TapeOutcome Dispatch(TapeKey key, std::optional<Real6> entry);
  TapeOutcome AddOrComplete(TapeKey key, std::optional<Real6> entry);
  TapeOutcome SubtractOrComplete(std::optional<Real6> entry);
  TapeOutcome MultiplyOrDivide(TapeKey key, std::optional<Real6> entry);
  TapeOutcome VatOrRecall(std::optional<Real6> entry);
  TapeOutcome ChoosePercent(std::optional<Real6> entry);
  TapeOutcome ClearBalance(std::optional<Real6> entry);
  TapeOutcome ApplyConstant(std::optional<Real6> entry);
  TapeOutcome StoreConstant(std::optional<Real6> entry);
  TapeOutcome CopyBalance();

  // Reads the entry into `variable` as a field read does: false (variable unchanged) when
  // the text was not a number.
  bool Read(std::optional<Real6> entry, Real6& variable, TapeOutcome& outcome);

  void ChooseVatRate();
  void CompleteVatInclusive();
  void CompleteVatExclusive();
  void PercentStep(TapeKey key);
  void RecallLastTotal();
  void RecallClearedBalance();
  // Ends a completion: the balance becomes the total, kept for recall.
  void EndWithTotal(std::string_view label);

  TapeState& state_;
  CurrencyRegister& reg_;
};

// The balance in the tape's currency (refreshed after every key while its panel shows).
struct CurrencyPanelFigures {
  std::string sekToCurrencyLabel;  // lblUtValutaCounter
  std::string currencyToSekLabel;  // lblUtValutaCounter2
  bool missingRate = false;        // message shown, panel hidden, fields left as they were
  std::string message;
  Real6 balance;
  Real6 currencyAmount;
  Real6 sekAmount;
};

// The balance converted both ways at the rate of `slot`.
CurrencyPanelFigures RefreshCurrencyPanel(const TapeState& state, const CurrencyRegister& reg, int slot);
// lblUtValutaCounter after "Inställning OK".
std::string ChosenCurrencyLabel(const CurrencyRegister& reg, int slot);

}  // namespace numora
