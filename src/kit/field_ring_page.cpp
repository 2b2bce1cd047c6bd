#include "kit/field_ring_page.h"

#include "kit/entry_field.h"
#include "kit/page_keys.h"

namespace numora {

FieldRingPage::FieldRingPage(PageHost& host, const char* objectName, int pageIndex, QWidget* parent)
    : PageWidget(host, objectName, parent), pageIndex_(pageIndex) {}

void FieldRingPage::BindRing(const std::vector<RingStep>& steps) {
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const RingStep& step = steps[i];
    const bool commandField = i == 0;
    step.field->SetKeyHandler([this, step, commandField](QKeyEvent* event) { return HandleKey(step, commandField, event); });
  }
}

bool FieldRingPage::HandleKey(const RingStep& step, bool commandField, QKeyEvent* event) {
  switch (FinancePageKey(event)) {
    case PageKey::Confirm: Confirm(step, step.next); return true;
    case PageKey::Up:
      if (!step.up) return false;
      Confirm(step, step.up);
      return true;
    case PageKey::Escape: host_.FocusTabStrip(); return true;
    case PageKey::Reset:
      if (!commandField) return false;
      host_.ResetPage(pageIndex_);
      return true;
    case PageKey::Print:
      if (!commandField) return false;
      Print();
      return true;
    case PageKey::Other: return false;
  }
  return false;
}

void FieldRingPage::Confirm(const RingStep& step, EntryField* target) {
  if (!step.accept()) return;
  if (RunAction([this] { Recompute(); })) target->setFocus();
}

}  // namespace numora
