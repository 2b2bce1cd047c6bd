#include "tape/tape_log.h"

#include <unordered_map>

namespace numora {

TapeLog Renumbered(TapeLog log, int firstId) {
  std::unordered_map<int, int> newId;
  newId.reserve(log.actions.size());
  int next = firstId;
  for (TapeAction& action : log.actions) {
    newId.emplace(action.id, next);
    action.id = next++;
    // Targets name earlier actions (the reader checks it), so they are numbered already.
    if (action.kind != ActionKind::Key) {
      const auto it = newId.find(action.target.action);
      if (it != newId.end()) action.target.action = it->second;
    }
  }
  TapeNotes notes;
  for (auto& [key, text] : log.notes) {
    const auto it = newId.find(key.action);
    if (it != newId.end()) notes.emplace(LineKey{it->second, key.part}, std::move(text));
  }
  log.notes = std::move(notes);
  return log;
}

// Every key is listed without a default, so that -Wswitch names a new key until it is decided here.
bool IsLoggedKey(TapeKey key) {
  switch (key) {
    case TapeKey::Enter:
    case TapeKey::KeypadPlus:
    case TapeKey::KeypadMinus:
    case TapeKey::Multiply:
    case TapeKey::Divide:
    case TapeKey::VatOrRecall:
    case TapeKey::Percent:
    case TapeKey::Clear:
    case TapeKey::ApplyConstant:
    case TapeKey::StoreConstant:
    case TapeKey::ToggleCurrency:
    case TapeKey::CopyBalance: return true;
    case TapeKey::ChooseCurrency:
    case TapeKey::Reset:
    case TapeKey::Print:
    case TapeKey::EnterTape:
    case TapeKey::ScrollUp:
    case TapeKey::ScrollDown:
    case TapeKey::Leave:
    case TapeKey::EmptyEntry:
    case TapeKey::Typing: return false;
  }
  return false;
}

}  // namespace numora
