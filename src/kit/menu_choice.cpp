#include "kit/menu_choice.h"

#include <QAction>
#include <QActionGroup>

namespace numora {

QActionGroup* MakeExclusiveChoice(QObject* owner, const std::vector<QAction*>& items,
                                  std::function<void(int index)> chosen) {
  auto* group = new QActionGroup(owner);
  group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    QAction* item = items[static_cast<std::size_t>(i)];
    item->setCheckable(true);
    group->addAction(item);
    QObject::connect(item, &QAction::triggered, owner, [chosen, i] { chosen(i); });
  }
  return group;
}

}  // namespace numora
