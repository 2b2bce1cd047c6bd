#pragma once
// The window's pages by their index, never null. The page the first window shows is made
// as soon as the window asks for any page; the others are made together the first time one
// of them is asked for (or when the window says so, once the first has been drawn), so that
// they cost the first window nothing.
#include <array>
#include <functional>

#include "app/page_table.h"
#include "kit/page_widget.h"

namespace numora {

class WindowPages {
 public:
  // `make` makes the page of a row; `othersMade` runs once the others are all there.
  WindowPages(int shownFirst, std::function<PageWidget&(const PageRow& row)> make, std::function<void()> othersMade);

  // The page at `index` (a row of the page table), made first when it is not yet.
  PageWidget& operator[](int index);
  // Makes the pages but the first; then does nothing.
  void MakeOthers();
  bool OthersMade() const { return othersMade_; }

 private:
  int shownFirst_;
  std::function<PageWidget&(const PageRow& row)> make_;
  std::function<void()> whenOthersMade_;
  // Only the accessors read it: a slot is null until the accessor makes its page.
  std::array<PageWidget*, kPageCount> pages_{};
  bool othersMade_ = false;
};

}  // namespace numora
