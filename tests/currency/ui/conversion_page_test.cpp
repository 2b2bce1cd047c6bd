// The currency page's conversion alone, on the fake host (the window's part scripted),
// driven by real keys on the controls found by name.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "currency/ui/currency_page.h"
#include "kit/entry_field.h"
#include "support/control_text.h"
#include "support/fake_host.h"
#include "support/form_fixture.h"
#include "support/shown.h"

namespace numora {
namespace {

using testing::FieldText;
using testing::LabelText;
using testing::SampleRegister;
using testing::Shown;

// The page made and started as the window does, with the focus in ValutaIn.
struct PageOnHost : testing::FakeHost {
  // reg and workingCopy start equal so that the page opens on one consistent register. A failed
  // ASSERT here returns only from Start, not from the calling test.
  void Start(const CurrencyRegister& r = SampleRegister()) {
    reg = r;
    workingCopy = r;
    page = &Open<CurrencyPage>(kCurrencyPage);
    ASSERT_EQ(FocusedName(), "ValutaIn");
  }
  // Started with `slot` as the register's chosen currency.
  void StartWithSlot(int slot) {
    // SampleRegister is copied and only its saved index is changed, so every other slot keeps the
    // sample rates.
    CurrencyRegister chosen = SampleRegister();
    chosen.SetSavedCurrencyIndex(slot);
    Start(chosen);
  }
  QAction* Action(MenuItem item) { return MenuAction(item); }

  // Null until Start opens the page.
  CurrencyPage* page = nullptr;
};

// USD in slot 1 at 8,5: 100 SEK buys 100 / 8,5 = 11,7647, shown as 11,76. The reverse line gives
// 100 × 8,5 = 850,00, and the info label warns that the reverse uses the buying rate.
TEST(CurrencyPage, AmountConvertsBothWaysWithTheChosenSlotsRate) {
  PageOnHost f;
  CurrencyRegister reg = SampleRegister();
  reg.SetRateInSek(1, 8.5L);
  reg.SetSavedCurrencyIndex(1);
  f.Start(reg);

  f.Enter("ValutaIn", "100");

  EXPECT_EQ(FieldText(f, "ValutaBas"), "100,00");
  EXPECT_EQ(FieldText(f, "ValutaBuy"), "11,76");
  EXPECT_EQ(FieldText(f, "ValutaBas1"), "100,00");
  EXPECT_EQ(FieldText(f, "ValutaBuy1"), "850,00");
  EXPECT_EQ(LabelText(f, "lblValutaInfo"),
            QString::fromUtf8(
                "OBS! Omvänd beräkning gjord med KÖP-kursen för USD Beloppet blir lägre med en korrekt SÄLJ-kurs!"));
  // After a conversion the amount field shows 0,00 and keeps the focus, ready for the next amount.
  EXPECT_EQ(FieldText(f, "ValutaIn"), "0,00");
  EXPECT_EQ(f.FocusedName(), "ValutaIn");
  EXPECT_TRUE(f.dialogs.messages.isEmpty());
}

TEST(CurrencyPage, NextAmountReplacesTheZeroShownAfterAConversion) {
  PageOnHost f;
  f.Start();  // slot 0: EUR at 10,85
  // The first key after a conversion replaces the 0,00 shown instead of appending to it, so "2"
  // reads as 2. That gives 2 × 10,85 = 21,70 on the reverse line.
  f.Enter("ValutaIn", "10");
  f.Enter("ValutaIn", "2");
  EXPECT_EQ(FieldText(f, "ValutaBas"), "2,00");
  EXPECT_EQ(FieldText(f, "ValutaBuy1"), "21,70");
}

TEST(CurrencyPage, ZeroOrEmptyAmountConvertsNothingAndSaysNothing) {
  struct Case {
    const char* name;
    // Four backspaces clear the four characters of "0,00", leaving the field empty.
    int backspaces;  // from the 0,00 shown after a conversion
    const char* typed;
  };
  const Case cases[] = {
      {"empty", 4, ""}, {"zero", 0, "0"}, {"zeroWithDecimals", 0, "0,00"}, {"belowACent", 0, "0,005"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PageOnHost f;
    CurrencyRegister reg = SampleRegister();
    reg.SetRateInSek(0, 8.5L);
    f.Start(reg);
    f.Enter("ValutaIn", "100");
    for (int i = 0; i < c.backspaces; ++i) f.Key("ValutaIn", Qt::Key_Backspace);
    f.Enter("ValutaIn", QString::fromLatin1(c.typed));
    // The results of the 100 SEK conversion at 8,5 stay on show: a zero amount neither clears nor
    // recomputes them.
    EXPECT_EQ(FieldText(f, "ValutaBuy"), "11,76");  // still the previous conversion
    EXPECT_EQ(FieldText(f, "ValutaBuy1"), "850,00");
    EXPECT_EQ(FieldText(f, "ValutaIn"), "0,00");
    EXPECT_EQ(f.FocusedName(), "ValutaIn");
    EXPECT_TRUE(f.dialogs.messages.isEmpty());
  }
}

TEST(CurrencyPage, SlotWithoutRateGivesTheMessageAndKeepsTheAmount) {
  PageOnHost f;
  CurrencyRegister reg = SampleRegister();
  // A zero rate means the slot has no rate.
  reg.SetRateInSek(3, 0.0L);  // NOK, Norge
  reg.SetSavedCurrencyIndex(3);
  f.Start(reg);

  f.Enter("ValutaIn", "100");

  // The message names the slot's country, not its code.
  EXPECT_EQ(f.dialogs.messages, QStringList{QString::fromUtf8("Valutaindex saknas på Norge")});
  // Unlike a successful conversion, the typed amount is left in place so the user can retry after
  // setting a rate.
  EXPECT_EQ(FieldText(f, "ValutaIn"), "100");
  EXPECT_EQ(FieldText(f, "ValutaBuy"), "0,00");
  EXPECT_EQ(FieldText(f, "ValutaBuy1"), "0,00");
  EXPECT_TRUE(LabelText(f, "lblValutaInfo").isEmpty());
}

TEST(CurrencyPage, FullStopMinusAndLettersHaveNoEffectInTheAmount) {
  PageOnHost f;
  f.Start();
  // Full stop, minus and letters are dropped, so "1.-x5,2" leaves "15,2". The letter x opens
  // neither the chooser nor the editor.
  f.Type("ValutaIn", "1.-x5,2");
  EXPECT_EQ(FieldText(f, "ValutaIn"), "15,2");
  EXPECT_FALSE(f.Find("pnlValutaVal")->isVisible());
  EXPECT_FALSE(f.Find("pnlGetValuta")->isVisible());
}

TEST(CurrencyPage, EscInTheAmountGoesToTheTabStrip) {
  PageOnHost f;
  f.Start();
  // Esc leaves the amount for the tab strip rather than clearing it.
  f.Key("ValutaIn", Qt::Key_Escape);
  EXPECT_EQ(f.FocusedName(), "NoteBokTabs");
}

TEST(CurrencyPage, ValutaValKlartAfterMovingWithArrowsConfirmsTheOldChoice) {
  PageOnHost f;
  f.StartWithSlot(1);
  // "b" opens the chooser with its current row on the chosen slot's line.
  f.Type("ValutaIn", "b");
  ASSERT_TRUE(f.Find("pnlValutaVal")->isVisible());
  ASSERT_EQ(f.FocusedName(), "UtValuta");
  EXPECT_EQ(f.Find<QListWidget>("UtValuta")->currentRow(), 1);

  f.Key("UtValuta", Qt::Key_Down);
  f.Key("UtValuta", Qt::Key_Down);
  // The arrows only move the highlight. The confirm button keeps the slot already chosen, which
  // stays 1 (USD).
  QTest::mouseClick(f.Find<QPushButton>("btnValutaValKlart"), Qt::LeftButton);

  EXPECT_EQ(f.page->SelectedSlot(), 1);
  EXPECT_EQ(LabelText(f, "lblUtvaluta"), QString::fromUtf8("får du USD - USA"));
  EXPECT_FALSE(f.Find("pnlValutaVal")->isVisible());
  EXPECT_EQ(f.FocusedName(), "ValutaIn");
}

TEST(CurrencyPage, EnterInTheListTakesTheSlotOfTheLineNotItsPosition) {
  PageOnHost f;
  CurrencyRegister reg = SampleRegister();
  // An empty code removes the slot's line, so the list has 9 lines and every line after EUR sits
  // one row above its slot number.
  reg.SetCurrencyCode(1, "");  // USD has no line: the list is EUR, GBP, NOK, ...
  reg.SetSavedCurrencyIndex(0);
  f.Start(reg);
  ASSERT_EQ(f.Find<QListWidget>("UtValuta")->count(), 9);
  f.Enter("ValutaIn", "100");

  f.Type("ValutaIn", "B");
  // Down from EUR on row 0 reaches row 1, which is GBP in slot 2.
  f.Key("UtValuta", Qt::Key_Down);
  EXPECT_EQ(f.Find<QListWidget>("UtValuta")->currentItem()->text(), "GBP - Storbritannien");
  f.Key("UtValuta", Qt::Key_Return);

  // Enter takes the slot behind the line, 2, rather than its row, 1.
  EXPECT_EQ(f.page->SelectedSlot(), 2);
  EXPECT_EQ(f.saves, 1);  // the choice is kept in the register
  EXPECT_EQ(f.reg.SavedCurrencyIndex(), 2);
  EXPECT_EQ(LabelText(f, "lblInValuta"), "För SEK - Sverige");
  EXPECT_EQ(LabelText(f, "lblUtvaluta"), QString::fromUtf8("får du GBP - Storbritannien"));
  EXPECT_EQ(LabelText(f, "lblInValuta1"), QString::fromUtf8("För GBP - Storbritannien"));
  EXPECT_EQ(LabelText(f, "lblUtValuta1"), QString::fromUtf8("får du SEK - Sverige"));
  // A new choice clears the previous results, because they were worked out at the old rate.
  for (const char* name : {"ValutaBas", "ValutaBuy", "ValutaBas1", "ValutaBuy1"})
    EXPECT_EQ(FieldText(f, name), "0,00") << name;
  EXPECT_EQ(f.FocusedName(), "ValutaIn");

  f.Enter("ValutaIn", "100");
  // GBP at 12,60: 100 × 12,60 = 1 260,00.
  EXPECT_EQ(FieldText(f, "ValutaBuy1"), Shown("1 260,00"));  // GBP at 12,60

  // Back on the page, B marks the chosen slot's line, not line 2.
  f.Type("ValutaIn", "b");
  // GBP's line is row 1, because USD's line is gone.
  EXPECT_EQ(f.Find<QListWidget>("UtValuta")->currentRow(), 1);
}

TEST(CurrencyPage, DoubleClickInTheListTakesTheLine) {
  PageOnHost f;
  f.Start();
  f.Type("ValutaIn", "b");
  auto* list = f.Find<QListWidget>("UtValuta");
  // Every slot of the sample register has a line, so row 4 is slot 4.
  const QRect line = list->visualItemRect(list->item(4));
  // A double click arrives after the press of its first click.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, line.center());
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, line.center());
  EXPECT_EQ(f.page->SelectedSlot(), 4);
  EXPECT_EQ(f.saves, 1);
  EXPECT_EQ(f.reg.SavedCurrencyIndex(), 4);
  EXPECT_FALSE(f.Find("pnlValutaVal")->isVisible());
}

TEST(CurrencyPage, ValutaValKlartWithoutAValidChoiceSaysFelaktigaVal) {
  PageOnHost f;
  f.Start();
  // A slot of -1 is no valid choice, so the confirm button cannot accept it.
  f.page->SetSelectedSlot(-1);
  f.Type("ValutaIn", "b");
  QTest::mouseClick(f.Find<QPushButton>("btnValutaValKlart"), Qt::LeftButton);
  EXPECT_EQ(f.dialogs.messages, QStringList{"Felaktiga val!"});
  EXPECT_EQ(f.FocusedName(), "UtValuta");
  // After the refusal the chooser stays open with the focus on the list, so the user can pick
  // again.
  EXPECT_TRUE(f.Find("pnlValutaVal")->isVisible());
}

TEST(CurrencyPage, EscInTheListHidesTheChooser) {
  PageOnHost f;
  f.Start();
  f.Type("ValutaIn", "b");
  // Esc in the list leaves for the tab strip, not for the amount field.
  f.Key("UtValuta", Qt::Key_Escape);
  EXPECT_FALSE(f.Find("pnlValutaVal")->isVisible());
  EXPECT_EQ(f.FocusedName(), "NoteBokTabs");
}

TEST(CurrencyPage, MenuBytValutorOpensTheChooserOnTheChosenLine) {
  PageOnHost f;
  f.StartWithSlot(5);
  // The menu opens the same chooser as "b", with slot 5 (CHF) already on its line.
  f.Action(MenuItem::BytValutaUt)->trigger();
  EXPECT_TRUE(f.Find("pnlValutaVal")->isVisible());
  EXPECT_EQ(f.FocusedName(), "UtValuta");
  EXPECT_EQ(f.Find<QListWidget>("UtValuta")->currentItem()->text(), "CHF - Schweiz");
}

// Reset keeps the last results but writes the labels in their reset wording ("köper du", with two
// spaces after "För"), which differs from the "får du" wording set by a choice.
TEST(CurrencyPage, ResetLeavesTheResultsAndRewritesTheLabels) {
  PageOnHost f;
  CurrencyRegister reg = SampleRegister();
  reg.SetRateInSek(0, 8.5L);
  f.Start(reg);
  f.Type("ValutaIn", "b");
  f.Key("UtValuta", Qt::Key_Return);  // labels for a choice
  f.Enter("ValutaIn", "100");

  f.ResetPage(kCurrencyPage);  // what the page's "Nollställ" asks of the window

  // 100 SEK at 8,5 gives 11,76 and 850,00, and these stay on show after the reset.
  EXPECT_EQ(FieldText(f, "ValutaBas"), "100,00");
  EXPECT_EQ(FieldText(f, "ValutaBuy"), "11,76");
  EXPECT_EQ(FieldText(f, "ValutaBas1"), "100,00");
  EXPECT_EQ(FieldText(f, "ValutaBuy1"), "850,00");
  EXPECT_EQ(LabelText(f, "lblInValuta"), QString::fromUtf8("För  SEK - Sverige"));
  EXPECT_EQ(LabelText(f, "lblUtvaluta"), QString::fromUtf8("köper du EUR - Euroland"));
  EXPECT_EQ(LabelText(f, "lblInValuta1"), QString::fromUtf8("För  EUR - Euroland"));
  EXPECT_EQ(LabelText(f, "lblUtValuta1"), QString::fromUtf8("köper du SEK - Sverige"));
  EXPECT_TRUE(LabelText(f, "lblValutaInfo").isEmpty());
  EXPECT_EQ(FieldText(f, "ValutaIn"), "0,00");
}

TEST(CurrencyPage, FixedTextsOfThePage) {
  PageOnHost f;
  f.Start();
  EXPECT_EQ(LabelText(f, "lblInValutaBelopp"), QString::fromUtf8("Belopp att räkna på"));
  EXPECT_EQ(LabelText(f, "lblBytValuta"), "[B] = Byta valuta           [V] = Se/ändra valutakurser");
  // The date shown comes from the update date of the register the page was started on.
  EXPECT_EQ(LabelText(f, "lblKursUppdatering"), QString::fromUtf8("Växelkurser uppdaterade 2026-12-01"));
  EXPECT_EQ(f.Find<QPushButton>("btnValutaValKlart")->text(), "Valutaval klart");
  // The four result fields are read-only, so only ValutaIn takes typed amounts.
  for (const char* name : {"ValutaBas", "ValutaBuy", "ValutaBas1", "ValutaBuy1"})
    EXPECT_TRUE(f.Find<QLineEdit>(name)->isReadOnly()) << name;
}

}  // namespace
}  // namespace numora
