#include "tape/tape_entry.h"

#include "core/entry_refusal.h"

#include <optional>

namespace numora {

namespace {

// Digit positions for any figure a Real6 holds (below 2^127, 39 digits): the field's text
// read as a number whatever its length, to say which end of the range it is beyond.
constexpr std::string_view kAnyAmountMask = "###,###,###,###,###,###,###,###,###,###,###,###,###.##";

std::optional<Real6> ReadAnyAmount(std::string_view text) {
  const EntryFormat any{kAnyAmountMask, static_cast<int>(kAnyAmountMask.size()), EntryKind::Real};
  return ReadRealText(text, any);
}

}  // namespace

EntryFormat TapeEntryFormat() { return formats::Amount14(kTapeEntryMin, kTapeEntryMax); }

// Every key is listed without a default, so that -Wswitch names a new key until it is decided here.
bool KeyReadsEntry(TapeKey key) {
  switch (key) {
    case TapeKey::Enter:
    case TapeKey::KeypadPlus:
    case TapeKey::KeypadMinus:
    case TapeKey::Multiply:
    case TapeKey::Divide:
    case TapeKey::VatOrRecall:
    case TapeKey::Percent:
    case TapeKey::ApplyConstant:
    case TapeKey::StoreConstant: return true;
    case TapeKey::Clear:
    case TapeKey::ToggleCurrency:
    case TapeKey::ChooseCurrency:
    case TapeKey::Reset:
    case TapeKey::Print:
    case TapeKey::CopyBalance:
    case TapeKey::EnterTape:
    case TapeKey::ScrollUp:
    case TapeKey::ScrollDown:
    case TapeKey::Leave:
    case TapeKey::EmptyEntry:
    case TapeKey::Typing: return false;
  }
  return false;
}

std::string EntryOutOfRangeMessage(std::string_view fieldText) {
  const EntryFormat format = TapeEntryFormat();
  if (ReadRealText(fieldText, format) || !ReadAnyAmount(fieldText)) return {};
  return RefusalText(fieldText, format, {"Beloppet", "för stort", "för litet", " på remsan"}).value_or(std::string());
}

}  // namespace numora
