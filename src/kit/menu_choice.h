#pragma once
// A choice among checkable menu items of which exactly one is ticked (the VAT basis, a
// page's mode): clicking the ticked item leaves it ticked, and the item chosen reaches
// `chosen` with its place in `items`. Ticking one in code unticks the others.
#include <functional>
#include <vector>

class QAction;
class QActionGroup;
class QObject;

namespace numora {

QActionGroup* MakeExclusiveChoice(QObject* owner, const std::vector<QAction*>& items,
                                  std::function<void(int index)> chosen);

}  // namespace numora
