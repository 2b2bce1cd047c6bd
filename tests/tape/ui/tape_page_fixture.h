#pragma once
// The tape page on the fake host, driven by real key events in CounterIn and checked
// through its widgets, found by object name.
#include <gtest/gtest.h>

#include <QListView>
#include <QTabBar>
#include <QTest>

#include "kit/entry_field.h"
#include "support/fake_host.h"
#include "support/tape_list_view.h"
#include "support/test_register.h"
#include "tape/ui/tape_page.h"

namespace numora::testing {

class TapePageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetTestVatAndConstant(host.reg);
    host.reg.SetCurrencyCode(0, "EUR");
    host.reg.SetCountryName(0, "Euroland");
    host.reg.SetRateInSek(0, Real6(10.5L));
    host.reg.SetCurrencyCode(2, "USD");
    host.reg.SetCountryName(2, "USA");
    host.reg.SetRateInSek(2, Real6(9.0L));
    host.reg.SetCurrencyCode(3, "NOK");
    host.reg.SetCountryName(3, "Norge");  // no rate
    page = &host.Open<TapePage>(kTapePage);
    tabStrip = host.TabStrip();
    in = Find<EntryField>("CounterIn");
    list = Find<QListView>("boxRemsa");
    saldo = Find<EntryField>("CounterSaldoForCut");
    ASSERT_TRUE(in->hasFocus());
  }

  template <typename T>
  T* Find(const char* name) {
    return host.Find<T>(name);
  }
  bool PanelShown(const char* name) { return !Find<QWidget>(name)->isHidden(); }

  void Type(const QString& text) { QTest::keyClicks(in, text); }
  void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(in, key, mods); }
  void KeypadPlus() { Key(Qt::Key_Plus, Qt::KeypadModifier); }
  void KeypadMinus() { Key(Qt::Key_Minus, Qt::KeypadModifier); }
  void Enter(const QString& amount) {
    Type(amount);
    Key(Qt::Key_Return);
  }

  QStringList Lines() const {
    QStringList out;
    for (int i = 0; i < LineCount(list); ++i) out << LineText(list, i);
    return out;
  }
  bool LineVisible(int row) const { return list->viewport()->rect().contains(LineRect(list, row)); }

  FakeHost host;
  QTabBar* tabStrip = nullptr;
  TapePage* page = nullptr;
  EntryField* in = nullptr;
  QListView* list = nullptr;
  EntryField* saldo = nullptr;
};

}  // namespace numora::testing
