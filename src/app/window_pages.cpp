#include "app/window_pages.h"

#include <stdexcept>
#include <utility>

namespace numora {

WindowPages::WindowPages(int shownFirst, std::function<PageWidget&(const PageRow& row)> make,
                         std::function<void()> othersMade)
    : shownFirst_(shownFirst), make_(std::move(make)), whenOthersMade_(std::move(othersMade)) {}

PageWidget& WindowPages::operator[](int index) {
  if (index < 0 || index >= kPageCount) throw std::out_of_range("no page at this index");
  if (index != shownFirst_) MakeOthers();
  PageWidget*& page = pages_[static_cast<std::size_t>(index)];
  if (!page) page = &make_(kPageTable[index]);
  return *page;
}

void WindowPages::MakeOthers() {
  if (othersMade_) return;
  othersMade_ = true;
  (*this)[shownFirst_];  // the others take their places beside it
  // A page that asks for another while it is made finds it made: none is made twice.
  for (const PageRow& row : kPageTable) (*this)[row.index];
  whenOthersMade_();
}

}  // namespace numora
