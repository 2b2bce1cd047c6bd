#pragma once
// Base of the pages whose input fields form a ring (interest, accrual, leasing, annuity). Enter
// and Down confirm a field and move on, Up confirms it and moves back, Esc goes to the tab
// strip; in the ring's first field N resets the page and U or F5 print it. A confirmed
// field recomputes the page's answer before the focus moves.
#include <functional>
#include <vector>

#include "kit/page_widget.h"

class QKeyEvent;

namespace numora {

class EntryField;

class FieldRingPage : public PageWidget {
  Q_OBJECT
 public:
  FieldRingPage(PageHost& host, const char* objectName, int pageIndex, QWidget* parent);

  // The first field of the ring shows itself as the one to type in, the others as idle.
  void StartUp() override;
  QWidget* FirstField() override;
  void PageActivated() override;

 protected:
  struct RingStep {
    EntryField* field;
    // Reads the field into the page's figures; false (unreadable, or a value that may
    // not be zero) keeps the focus and computes nothing.
    std::function<bool()> accept;
    EntryField* up;  // null: Up is the field's own key
    EntryField* next;
  };

  // The first step's field is the one where the page's N, U and F5 commands work. Every
  // field of the ring shows whether it has the focus.
  void BindRing(const std::vector<RingStep>& steps);
  // The page's answer from its figures, run as one user action after the field of
  // steps[step] was confirmed; an arithmetic error ends it and the focus stays.
  virtual void Recompute(std::size_t step) = 0;

 private:
  bool HandleKey(const RingStep& step, std::size_t index, QKeyEvent* event);
  void Confirm(const RingStep& step, std::size_t index, EntryField* target);

  int pageIndex_;
  std::vector<EntryField*> ring_;
};

}  // namespace numora
