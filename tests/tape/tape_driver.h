#pragma once
// Plays keys against the tape the way the page does, with CounterIn reduced to the value
// it would read: typing sets it, the engine's EntryUpdate sets it back. The keys go through
// the document, as the page's do, so every test of the keys also builds a log.
#include <optional>
#include <string>
#include <vector>

#include "core/entry_format.h"
#include "tape/tape_document.h"

namespace numora::testing {

inline EntryFormat CounterInFormat() { return formats::Amount14(-99999999.99L, 99999999.99L); }

struct TapeDriver {
  CurrencyRegister reg;
  TapeDocument doc{reg};
  const TapeState& state = doc.State();
  std::optional<Real6> field = Real6();  // what CounterIn reads now
  std::vector<std::string> messages;
  int registerSaves = 0;
  bool currencyPanelShown = false;
  TapeOutcome last;

  // Types a text the way the field shows it ("1 234,50", "-25", "abc").
  void Type(const std::string& text) { field = ReadRealText(text, CounterInFormat()); }

  TapeOutcome Key(TapeKey key) {
    last = doc.Press(key, field);
    switch (last.entry) {
      case EntryUpdate::Keep: break;
      case EntryUpdate::Zero:
      case EntryUpdate::Empty: field = Real6(); break;
      case EntryUpdate::ShowVatRate: field = state.PendingVatRate; break;
    }
    messages.insert(messages.end(), last.messages.begin(), last.messages.end());
    if (last.saveRegister) ++registerSaves;
    if (last.command == TapeCommand::ResetTape) {
      doc.Clear();
      field = Real6();
    }
    if (last.command == TapeCommand::ToggleCurrencyPanel) currencyPanelShown = !currencyPanelShown;
    return last;
  }

  TapeOutcome Key(const std::string& text, TapeKey key) {
    Type(text);
    return Key(key);
  }

  Extended Balance() const { return state.TapeBalance; }
};

}  // namespace numora::testing
