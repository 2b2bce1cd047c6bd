#include "kit/field_ring_page.h"

#include "kit/entry_field.h"
#include "kit/page_keys.h"

namespace numora {

FieldRingPage::FieldRingPage(PageHost& host, const char* objectName, int pageIndex, QWidget* parent)
    : PageWidget(host, objectName, parent), pageIndex_(pageIndex) {}

void FieldRingPage::StartUp() {
  for (EntryField* field : ring_) field->SetIdleColors();
  ring_.front()->SetActiveColors();
}

QWidget* FieldRingPage::FirstField() { return ring_.front(); }

void FieldRingPage::PageActivated() { ring_.front()->SetActiveColors(); }

void FieldRingPage::BindRing(const std::vector<RingStep>& steps) {
  ring_.clear();
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const RingStep& step = steps[i];
    ring_.push_back(step.field);
    step.field->SetFocusColors(FocusColors::FollowFocus);
    step.field->SetKeyHandler([this, step, i](QKeyEvent* event) { return HandleKey(step, i, event); });
    // A refused value says why under the page; the text stays to be corrected.
    connect(step.field, &EntryField::refused, this, [this](const QString& why) { ShowStatus(why); });
  }
}

bool FieldRingPage::HandleKey(const RingStep& step, std::size_t index, QKeyEvent* event) {
  const bool commandField = index == 0;
  switch (RingPageKey(event)) {
    case PageKey::Confirm: Confirm(step, index, step.next); return true;
    case PageKey::Up:
      if (!step.up) return false;
      Confirm(step, index, step.up);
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

void FieldRingPage::Confirm(const RingStep& step, std::size_t index, EntryField* target) {
  if (!step.accept()) return;
  if (RunAction([this, index] { Recompute(index); })) target->setFocus();
}

}  // namespace numora
