// The menu table's own check: a table that leaves an item out, names one twice or gives two
// items one object name is refused, which is what stops the build on such a table.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenuBar>
#include <iterator>
#include <vector>

#include "app/menu_table.h"
#include "support/fake_host.h"
#include "support/form_fixture.h"

namespace numora::testing {
namespace {

std::vector<MenuRow> TheTable() { return {std::begin(kMenuRows), std::end(kMenuRows)}; }

TEST(MenuTable, TheWindowsTableNamesEachItemOnce) { EXPECT_TRUE(NamesEachItemOnce(TheTable())); }

TEST(MenuTable, ATableWithoutAnItemIsRefused) {
  for (const MenuItem left : {MenuItem::NollaAlla, MenuItem::KursForDag, MenuItem::VisaPlan}) {
    std::vector<MenuRow> rows = TheTable();
    std::erase_if(rows, [left](const MenuRow& row) { return row.item == left; });
    ASSERT_EQ(rows.size(), kMenuItemCount - 1);
    EXPECT_FALSE(NamesEachItemOnce(rows)) << "without item " << MenuIndex(left);
  }
}

TEST(MenuTable, AnItemNamedTwiceInPlaceOfAnotherIsRefused) {
  std::vector<MenuRow> rows = TheTable();
  rows.back().item = MenuItem::Spara;  // the count still matches: VisaPlan is missing
  EXPECT_FALSE(NamesEachItemOnce(rows));
}

TEST(MenuTable, TwoItemsUnderOneObjectNameAreRefused) {
  std::vector<MenuRow> rows = TheTable();
  rows.back().objectName = "mnuSpara";
  EXPECT_FALSE(NamesEachItemOnce(rows));
}

TEST(MenuTable, ARowBeyondTheItemsIsRefused) {
  std::vector<MenuRow> rows = TheTable();
  rows.back().item = MenuItem::Count;
  EXPECT_FALSE(NamesEachItemOnce(rows));
}

// The window's action for an item is the one users and tests find by the item's object name.
TEST(MenuTable, EachItemIsTheWindowsActionOfItsObjectName) {
  FormFixture f;
  f.Start();
  for (const MenuRow& row : kMenuRows) {
    const QString name = QString::fromLatin1(row.objectName);
    EXPECT_EQ(f.Form().menuBar()->findChildren<QAction*>(name).size(), 1) << row.objectName;
    EXPECT_EQ(f.Action(row.item), f.Form().menuBar()->findChild<QAction*>(name)) << row.objectName;
  }
}

// A page under test sees the window's items, ticked as the window ticks them at start.
TEST(MenuTable, TheFakeHostHoldsTheWindowsItems) {
  FakeHost host;
  for (const MenuRow& row : kMenuRows) {
    QAction* action = host.MenuAction(row.item);
    EXPECT_EQ(action->objectName(), QString::fromLatin1(row.objectName));
    EXPECT_EQ(action->isCheckable(), row.checkable) << row.objectName;
    EXPECT_EQ(action->isChecked(), row.checked) << row.objectName;
  }
}

}  // namespace
}  // namespace numora::testing
