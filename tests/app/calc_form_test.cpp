// The main window: start-up, menus per page, the page-level keys, focus colours and the
// register at start-up and on "&Spara".
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <fstream>

#include "currency/ui/currency_page.h"
#include "finance/ui/leasing_page.h"
#include "kit/entry_field.h"
#include "support/files.h"
#include "support/form_fixture.h"
#include "support/tape_list_view.h"

namespace numora::testing {
namespace {

// Page items of the first notebook page, the only ones the start-up test expects enabled; their
// order fixes the order in which EnabledPageItems appends names, and the tests compare ordered
// lists.
const MenuItem kTapeItems[] = {MenuItem::NollaCounter, MenuItem::UtskriftCounter, MenuItem::BytCounterValutaIn,
                               MenuItem::VisaCounterValutaUt};
// Page items of pages 1 to 5, grouped page by page in the same order as the expected lists in
// PageChangeEnablesOnlyThatPagesItems, so each page's enabled subset comes out in the order the
// test compares.
const MenuItem kOtherPageItems[] = {MenuItem::NollaValuta,
                                    MenuItem::BytValutaUt,
                                    MenuItem::HamtaValutaTabell,
                                    MenuItem::HamtaKurser,
                                    MenuItem::KursForDag,
                                    MenuItem::NollaRanta,
                                    MenuItem::UtskriftRanta,
                                    MenuItem::NollaPeriodisera,
                                    MenuItem::UtskriftPeriodisera,
                                    MenuItem::NollaLeasing,
                                    MenuItem::LeasingInklMoms,
                                    MenuItem::LeasingExklMoms1,
                                    MenuItem::LeasingPeriodAvgift,
                                    MenuItem::LeasingRanta,
                                    MenuItem::UtskriftLeasing,
                                    MenuItem::NollaAnnuitet,
                                    MenuItem::AnnuitetPeriodBetalning,
                                    MenuItem::AnnuitetLanebelopp,
                                    MenuItem::AnnuitetRanta};
// Items that PageChangeEnablesOnlyThatPagesItems requires to stay enabled on every page;
// MenuItem::UtskriftAnnuitet sits here, so it is checked as always enabled rather than tied to
// page 5.
const MenuItem kAlwaysEnabled[] = {MenuItem::NollaAlla,       MenuItem::Spara,
                                   MenuItem::Utskrift,        MenuItem::Avsluta,
                                   MenuItem::AktiveraCounter, MenuItem::AktiveraValuta,
                                   MenuItem::AktiveraRanta,   MenuItem::AktiveraPeriodisera,
                                   MenuItem::AktiveraLeasing, MenuItem::AktiveraAnnuitet,
                                   MenuItem::MomsKonstant,    MenuItem::UtskriftAnnuitet};

// The object names of the page items enabled, as users and the tests of the menus know them.
QStringList EnabledPageItems(FormFixture& f) {
  // Walks kTapeItems first and then kOtherPageItems, so the result follows these arrays rather
  // than the menus' own order, and an item missing from both arrays never shows up.
  QStringList enabled;
  for (MenuItem item : kTapeItems)
    if (f.Action(item)->isEnabled()) enabled << f.Action(item)->objectName();
  for (MenuItem item : kOtherPageItems)
    if (f.Action(item)->isEnabled()) enabled << f.Action(item)->objectName();
  return enabled;
}

// Start() with no argument uses the default register; an empty message list here shows that
// start-up reported nothing, so a failed read would surface in this test as well.
TEST(CalcFormStartUp, ShowsTheTapePageWithTheTabStripFocusedAndOnlyTapeItemsEnabled) {
  FormFixture f;
  f.Start();
  EXPECT_EQ(f.Form().windowTitle(), QStringLiteral("Numora - räknehjälp från Ostrel System"));
  EXPECT_EQ(f.Form().NoteBok()->currentIndex(), 0);
  EXPECT_EQ(f.Form().Shell().CurrentPage, 0);
  EXPECT_EQ(f.Focused(), f.Form().NoteBok()->tabBar());
  EXPECT_EQ(EnabledPageItems(f),
            QStringList({"mnuNollaCounter", "mnuUtskriftCounter", "mnuBytCounterValutaIn", "mnuVisaCounterValutaUt"}));
  EXPECT_TRUE(f.dialogs.messages.isEmpty());
}

// Checks each index as an object-name and caption pair, so moving a page or renaming a tab breaks
// exactly the index it touches; the tabs must sit along the bottom edge.
TEST(CalcFormStartUp, PagesAndCaptionsInNotebookOrder) {
  FormFixture f;
  f.Start();
  const QStringList objects = {"Counter", "Valuta", "Periodisera", "Ranta", "Leasing", "Annuitet", "Page1"};
  const QStringList captions = {"Räkna", "Valutor", "Räntor", "Periodisering", "Leasing", "Annuitet", "Instruktioner"};
  QTabWidget* book = f.Form().NoteBok();
  ASSERT_EQ(book->count(), 7);
  EXPECT_EQ(book->tabPosition(), QTabWidget::South);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(book->widget(i)->objectName(), objects[i]);
    EXPECT_EQ(book->tabText(i), captions[i]);
  }
}

// Each row pins an action's text, its shortcut and its tick at start-up; an empty shortcut string
// means the action has no key sequence, because QKeySequence::toString of an empty sequence is
// empty.
TEST(CalcFormStartUp, MenuCaptionsShortcutsAndTicks) {
  FormFixture f;
  f.Start();
  struct Row {
    const char* name;
    const char* caption;
    const char* shortcut;
    bool checked;
  };
  const Row rows[] = {{"mnuNollaAlla", "&Nollställ Allt", "Ctrl+N", false},
                      {"mnuSpara", "&Spara", "Ctrl+S", false},
                      {"mnuUtskrift", "&Utskrift", "Ctrl+P", false},
                      {"mnuAvsluta", "&Avsluta", "Ctrl+Q", false},
                      {"mnuNollaCounter", "&Nollställ    [N]", "", false},
                      {"mnuBytCounterValutaIn", "&Byt Valutor   [B]", "", false},
                      {"mnuVisaCounterValutaUt", "&ValutaSaldo  [V]", "", false},
                      {"mnuLeasingInklMoms", "Pris &Inkl Moms", "", true},
                      {"mnuLeasingExklMoms1", "Pris &Exkl Moms", "", false},
                      {"mnuLeasingPeriodAvgift", "&Räkna Leasingavgift", "", true},
                      {"mnuAnnuitetPeriodBetalning", "Periodbetalning", "", true},
                      {"mnuUtskriftAnnuitet", "Utskrift   [U]", "", false},
                      {"mnuKursForDag", "Kurs för en dag…", "Ctrl+D", false}};
  for (const Row& r : rows) {
    // findChild searches recursively, so actions that live inside the submenus are found from the
    // menu bar by object name; a missing name stops the test at the ASSERT_NE below.
    auto* a = f.Form().menuBar()->findChild<QAction*>(QString::fromLatin1(r.name));
    ASSERT_NE(a, nullptr) << r.name;
    EXPECT_EQ(a->text(), QString::fromUtf8(r.caption)) << r.name;
    EXPECT_EQ(a->shortcut().toString(), QString::fromLatin1(r.shortcut)) << r.name;
    EXPECT_EQ(a->isChecked(), r.checked) << r.name;
  }
  // Only the top-level entries, in menu bar order; the items inside each menu are checked through
  // the row table above.
  QStringList menus;
  for (QAction* a : f.Form().menuBar()->actions()) menus << a->text();
  EXPECT_EQ(menus, QStringList({"&Arkiv", "&Räknare", "&Valuta", "Rä&nta", "&Periodisera", "&Leasing", "A&nnuitet"}));
}

// expected is indexed by page number, so page 6 expects no page items at all, and every item in
// kAlwaysEnabled must stay enabled on every page.
TEST(CalcFormMenus, PageChangeEnablesOnlyThatPagesItems) {
  FormFixture f;
  f.Start();
  const QStringList expected[] = {
      {"mnuNollaCounter", "mnuUtskriftCounter", "mnuBytCounterValutaIn", "mnuVisaCounterValutaUt"},
      {"mnuNollaValuta", "mnuBytValutaUt", "mnuHamtaValutaTabell", "mnuHamtaKurser", "mnuKursForDag"},
      {"mnuNollaRanta", "mnuUtskriftRanta"},
      {"mnuNollaPeriodisera", "mnuUtskriftPeriodisera"},
      {"mnuNollaLeasing", "mnuLeasingInklMoms", "mnuLeasingExklMoms1", "mnuLeasingPeriodAvgift", "mnuLeasingRanta",
       "mnuUtskriftLeasing"},
      {"mnuNollaAnnuitet", "mnuAnnuitetPeriodBetalning", "mnuAnnuitetLanebelopp", "mnuAnnuitetRanta"},
      {}};
  // Visits every index once, in an order where each step really changes the page; setCurrentIndex
  // on the index already shown emits no change, so starting at 3 and ending at 0 makes every step
  // run the page change.
  for (int page : {3, 1, 6, 5, 2, 4, 0}) {
    f.Form().NoteBok()->setCurrentIndex(page);
    EXPECT_EQ(f.Form().Shell().CurrentPage, page);
    EXPECT_EQ(EnabledPageItems(f), expected[page]) << "page " << page;
    for (MenuItem item : kAlwaysEnabled)
      EXPECT_TRUE(f.Action(item)->isEnabled()) << f.Action(item)->objectName().toStdString() << " on page " << page;
  }
}

// Triggering from page 2 must first switch to page 0, with the same menu enabling as a tab change,
// and then reset the page so CounterIn reads "0,00".
TEST(CalcFormMenus, AktiveraFromAnotherPageRunsThePageChangeThenTheReset) {
  FormFixture f;
  f.Start();
  f.Form().NoteBok()->setCurrentIndex(2);
  f.Action(MenuItem::AktiveraCounter)->trigger();
  EXPECT_EQ(f.Form().NoteBok()->currentIndex(), 0);
  EXPECT_EQ(f.Form().Shell().CurrentPage, 0);
  EXPECT_EQ(f.Find<EntryField>("CounterIn")->text(), QStringLiteral("0,00"));
  EXPECT_TRUE(f.Action(MenuItem::UtskriftCounter)->isEnabled());
  EXPECT_FALSE(f.Action(MenuItem::UtskriftRanta)->isEnabled());
}

// One entered amount adds one tape line; the reset on the page already shown must empty the tape
// and zero CounterSaldoForCut without any page switch.
TEST(CalcFormMenus, AktiveraOnTheShownPageResetsIt) {
  FormFixture f;
  f.Start();
  f.Enter("CounterIn", "100");
  ASSERT_EQ(LineCount(f.Find<QListView>("boxRemsa")), 1);
  f.Action(MenuItem::AktiveraCounter)->trigger();
  EXPECT_EQ(LineCount(f.Find<QListView>("boxRemsa")), 0);
  EXPECT_EQ(f.Find<EntryField>("CounterSaldoForCut")->text(), QStringLiteral("0,00"));
}

// Starting from page 0, the action moves to index 2 and puts the focus on that page's first entry
// field.
TEST(CalcFormMenus, AktiveraOfInterestFocusesItsFirstField) {
  FormFixture f;
  f.Start();
  f.Action(MenuItem::AktiveraRanta)->trigger();
  EXPECT_EQ(f.Form().NoteBok()->currentIndex(), 2);
  EXPECT_EQ(f.FocusedName(), QStringLiteral("RantaLaneBelopp"));
}

// The amount is entered on page 0 before page 5 is shown, so the cleared tape proves the reset
// reaches pages that are not shown, while the current index stays 5.
TEST(CalcFormMenus, NollstallAlltClearsEveryPageButKeepsThePage) {
  FormFixture f;
  f.Start();
  f.Enter("CounterIn", "250");
  f.Form().NoteBok()->setCurrentIndex(5);
  f.Action(MenuItem::NollaAlla)->trigger();
  EXPECT_EQ(f.Form().NoteBok()->currentIndex(), 5);
  EXPECT_EQ(LineCount(f.Find<QListView>("boxRemsa")), 0);
  EXPECT_EQ(f.Find<EntryField>("CounterSaldoForCut")->text(), QStringLiteral("0,00"));
}

// NollaLeasing is disabled on page 0, so it is enabled by hand first; triggering it must neither
// change the page nor move the focus away from CounterIn.
TEST(CalcFormMenus, LeasingNollstallFromAnotherPageKeepsPageAndFocus) {
  FormFixture f;
  f.Start();
  f.Find("CounterIn")->setFocus();
  f.Action(MenuItem::NollaLeasing)->setEnabled(true);  // as if chosen while enabled elsewhere
  f.Action(MenuItem::NollaLeasing)->trigger();
  EXPECT_EQ(f.Form().NoteBok()->currentIndex(), 0);
  EXPECT_EQ(f.FocusedName(), QStringLiteral("CounterIn"));
}

// Pages 1 and 6 have no printout, so Utskrift must neither open the chooser (no titles) nor show a
// message.
TEST(CalcFormMenus, UtskriftOnPagesWithoutPrintoutDoesNothing) {
  FormFixture f;
  f.Start();
  for (int page : {1, 6}) {
    f.Form().NoteBok()->setCurrentIndex(page);
    f.Action(MenuItem::Utskrift)->trigger();
  }
  EXPECT_TRUE(f.chooser.titles.isEmpty());
  EXPECT_TRUE(f.dialogs.messages.isEmpty());
}

// dialogs.answers supplies the reply to the next question; the quit question must offer no cancel
// choice, and a No keeps the window shown.
TEST(CalcFormKeys, EscOnTheTabStripAsksAndNoKeepsTheWindow) {
  FormFixture f;
  f.Start();
  f.dialogs.answers = {Answer::No};
  f.KeyOnFocus(Qt::Key_Escape);
  ASSERT_EQ(f.dialogs.questions, QStringList({"Avsluta programarbete?"}));
  EXPECT_FALSE(f.dialogs.questionHadCancel.at(0));
  EXPECT_TRUE(f.Form().isVisible());
}

TEST(CalcFormKeys, EscOnTheTabStripAndYesClosesTheWindow) {
  FormFixture f;
  f.Start();
  f.dialogs.answers = {Answer::Yes};
  f.KeyOnFocus(Qt::Key_Escape);
  EXPECT_FALSE(f.Form().isVisible());
}

// FocusTabStrip before each key puts the focus back on the tab bar so Return is handled there;
// pages 0 to 5 each move the focus to their first field, while page 6 has none and the focus stays
// on the tab bar.
TEST(CalcFormKeys, EnterOnTheTabStripFocusesTheCurrentPagesFirstField) {
  FormFixture f;
  f.Start();
  const char* const firstFields[] = {"CounterIn",  "ValutaIn",          "RantaLaneBelopp",
                                     "DelaBelopp", "LeasingObjektPris", "AnnuitetData1"};
  for (int page = 0; page < 6; ++page) {
    f.Form().NoteBok()->setCurrentIndex(page);
    f.Form().FocusTabStrip();
    f.KeyOnFocus(Qt::Key_Return);
    EXPECT_EQ(f.FocusedName(), QString::fromLatin1(firstFields[page])) << "page " << page;
  }
  f.Form().NoteBok()->setCurrentIndex(6);
  f.Form().FocusTabStrip();
  f.KeyOnFocus(Qt::Key_Return);
  EXPECT_EQ(f.Focused(), f.Form().NoteBok()->tabBar());
}

// Escape inside an entry field is handled at page level and only moves the focus, with no quit
// question.
TEST(CalcFormKeys, EscInAnEntryFieldReturnsToTheTabStrip) {
  FormFixture f;
  f.Start();
  f.Key("CounterIn", Qt::Key_Escape);
  EXPECT_EQ(f.Focused(), f.Form().NoteBok()->tabBar());
}

// F1 in a field opens numora.html from the fixture's directory as a local-file URL through the
// shell fake, exactly once.
TEST(CalcFormKeys, F1OpensTheManualFromAField) {
  FormFixture f;
  f.Start();
  f.Key("CounterIn", Qt::Key_F1);
  ASSERT_EQ(f.shell.opened.size(), 1u);
  EXPECT_EQ(f.shell.opened[0], QUrl::fromLocalFile(QString::fromStdString((f.Dir() / "numora.html").string())));
}

// A focused field shows back colour (255,255,224) with text (0,2,255); once the focus leaves, the
// same field must return to (242,244,242) and (0,0,129).
TEST(CalcFormColours, FieldsFollowTheFocus) {
  FormFixture f;
  f.Start();
  f.Form().NoteBok()->setCurrentIndex(2);
  auto* amount = f.Find<EntryField>("RantaLaneBelopp");
  auto* rate = f.Find<EntryField>("RantaProcent");
  amount->setFocus();
  EXPECT_EQ(amount->BackColor(), QColor(255, 255, 224));
  EXPECT_EQ(amount->TextColor(), QColor(0, 2, 255));
  rate->setFocus();
  EXPECT_EQ(amount->BackColor(), QColor(242, 244, 242));
  EXPECT_EQ(amount->TextColor(), QColor(0, 0, 129));
  EXPECT_EQ(rate->BackColor(), QColor(255, 255, 224));
  EXPECT_EQ(f.Find<EntryField>("CounterIn")->BackColor(), QColor(255, 255, 224));
}

// Blanking the codes of slots 2 and 7 leaves those slots out of both currency lists, so the
// remaining lines close up and item 2 of UtValuta shows "NOK - Norge".
TEST(CalcFormRegister, TwoEmptyCodesGiveEightLinesInBothLists) {
  CurrencyRegister reg = SampleRegister();
  reg.SetCurrencyCode(2, "");
  reg.SetCurrencyCode(7, "");
  FormFixture f;
  f.Start(reg);
  EXPECT_EQ(f.Find<QListWidget>("UtValuta")->count(), 8);
  EXPECT_EQ(f.Find<QListWidget>("UtValutaCounterVal")->count(), 8);
  EXPECT_EQ(f.Find<QListWidget>("UtValuta")->item(2)->text(), QStringLiteral("NOK - Norge"));
}

// VAT rate slot 1 drives the leasing page's Factor and Share: 25 gives factor 0.25 and share 0.2,
// that is 0.25 of 1.25; 0 gives 0 and 0; and -100 gives factor -1 with share pinned to 0.
TEST(CalcFormRegister, VatShareFollowsRateOneAndZeroRateGivesZero) {
  struct Case {
    Extended rate;
    Extended factor;
    Extended share;
  };
  // Both sides are passed through Real6 before comparing, so the expected values get the same
  // conversion as the stored ones and exact equality can hold.
  for (const Case c : {Case{25.0L, 0.25L, 0.2L}, Case{0.0L, 0.0L, 0.0L}, Case{-100.0L, -1.0L, 0.0L}}) {
    CurrencyRegister reg = SampleRegister();
    reg.SetVatRate(1, c.rate);
    FormFixture f;
    f.Start(reg);
    const LeasingVat& vat = static_cast<LeasingPage&>(f.Form().Page(kLeasingPage)).Vat();
    EXPECT_EQ(static_cast<Extended>(vat.Factor), static_cast<Extended>(Real6(c.factor)));
    EXPECT_EQ(static_cast<Extended>(vat.Share), static_cast<Extended>(Real6(c.share)));
  }
}

// With writeRegister false no file is written, so start-up must end quietly and must not create
// the register file on its way out.
TEST(CalcFormRegister, MissingRegisterEndsStartUpWithoutAMessage) {
  FormFixture f;
  f.Start(SampleRegister(), /*writeRegister=*/false);
  EXPECT_TRUE(f.Form().StartupEnded());
  EXPECT_TRUE(f.dialogs.messages.isEmpty());
  EXPECT_FALSE(std::filesystem::exists(f.RegisterPath()));
}

// Something else named Valutor.dta is no register: the start ends as without one, but says
// what is there (a FIFO would have held the read for ever: the ctest timeout of NotAFile*
// suites fails the test then).
TEST(NotAFileRegister, ItIsSaidAndTheStartEnds) {
  // SCOPED_TRACE names the failing kind; make() puts that kind of non-file at the register path,
  // and the last check shows start-up neither replaced nor removed it with a regular file.
  for (const testing::NotAFile& thing : testing::kEveryNotAFile) {
    SCOPED_TRACE(thing.name);
    FormFixture f;
    ASSERT_TRUE(thing.make(f.RegisterPath()));
    f.Start(SampleRegister(), /*writeRegister=*/false);
    EXPECT_TRUE(f.Form().StartupEnded());
    EXPECT_EQ(f.dialogs.messages,
              QStringList{QString::fromStdString("Valutaregistret " + f.RegisterPath().string() +
                                                 " kan inte läsas: det " + thing.says + ". Programmet avslutas.")});
    EXPECT_FALSE(std::filesystem::is_regular_file(f.RegisterPath()));
  }
}

// One hundred copies of a single byte give a file that is not a whole register: start-up goes on
// with empty lists after one message, and a later Spara adds a second message but leaves the bytes
// on disk unchanged.
TEST(CalcFormRegister, ShortRegisterIsReportedAndNeverOverwritten) {
  const std::string shortFile(100, '\x07');
  FormFixture f;
  f.StartWithFile(shortFile);
  EXPECT_FALSE(f.Form().StartupEnded());
  ASSERT_EQ(f.dialogs.messages, QStringList({"Kunde inte läsa in valutaregister!"}));
  EXPECT_EQ(f.Find<QListWidget>("UtValuta")->count(), 0);
  f.Action(MenuItem::Spara)->trigger();
  EXPECT_EQ(f.dialogs.messages.size(), 2);
  EXPECT_EQ(f.RegisterBytesOnDisk(), shortFile);
}

// The file starts with index 3, while the form's register is changed to 6 before saving, so
// reading back 6 proves Spara writes the form's current register.
TEST(CalcFormRegister, SparaStoresTapeCurrencyAndPositionInPlace) {
  CurrencyRegister reg = SampleRegister();
  reg.SetSavedTapeCurrencyIndex(3);
  FormFixture f;
  f.Start(reg);
  // A longer file keeps what follows the record.
  {
    // Append mode adds the tail after the written record without touching it, so the size check
    // shows Spara rewrites only the first kRegisterSize bytes and does not truncate the file.
    std::ofstream out(f.RegisterPath(), std::ios::binary | std::ios::app);
    out << "tail";
  }
  f.Form().Register().SetSavedTapeCurrencyIndex(6);  // as "Inställning OK" leaves it
  f.Action(MenuItem::Spara)->trigger();
  EXPECT_TRUE(f.dialogs.messages.isEmpty());
  const std::string disk = f.RegisterBytesOnDisk();
  ASSERT_EQ(disk.size(), kRegisterSize + 4);
  EXPECT_EQ(disk.substr(kRegisterSize), "tail");
  // The record is rebuilt from the first kRegisterSize bytes on disk, and the window position read
  // back must match the form's y() and x() at save time.
  CurrencyRegister back;
  std::copy(disk.begin(), disk.begin() + kRegisterSize, back.bytes().begin());
  EXPECT_EQ(back.SavedTapeCurrencyIndex(), 6);
  EXPECT_EQ(back.WindowTop(), f.Form().y());
  EXPECT_EQ(back.WindowLeft(), f.Form().x());
  EXPECT_EQ(back.CurrencyCode(0), "EUR");
}

// Deleting the file after a good start makes Spara report that it cannot open the register, and
// the file must not come back.
TEST(CalcFormRegister, RegisterRemovedBeforeSaveIsReportedAndNotRecreated) {
  FormFixture f;
  f.Start();
  std::filesystem::remove(f.RegisterPath());
  f.Action(MenuItem::Spara)->trigger();
  EXPECT_EQ(f.dialogs.messages, QStringList({"Kunde inte öppna dataregistret!"}));
  EXPECT_FALSE(std::filesystem::exists(f.RegisterPath()));
}

// Stored indexes of 57 and -3 both lie outside the slots, so the currency page, UtValuta and
// UtValutaCounterVal all start on slot 0.
TEST(CalcFormRegister, StoredIndexOutsideTheSlotsReadsAsSlotZero) {
  CurrencyRegister reg = SampleRegister();
  reg.SetSavedCurrencyIndex(57);
  reg.SetSavedTapeCurrencyIndex(-3);
  FormFixture f;
  f.Start(reg);
  EXPECT_EQ(static_cast<CurrencyPage&>(f.Form().Page(kCurrencyPage)).SelectedSlot(), 0);
  EXPECT_EQ(f.Find<QListWidget>("UtValuta")->currentRow(), 0);
  EXPECT_EQ(f.Find<QListWidget>("UtValutaCounterVal")->currentRow(), 0);
  f.Action(MenuItem::Spara)->trigger();  // stores the tape's currency as the tape uses it
  EXPECT_EQ(f.RegisterOnDisk().SavedTapeCurrencyIndex(), 0);
  EXPECT_EQ(f.RegisterOnDisk().SavedCurrencyIndex(), 57);  // stored by "Valutaval klart" only
}

}  // namespace
}  // namespace numora::testing

namespace numora::testing {
namespace {

// HamtaValutaTabell opens pnlGetValuta with pnlInValutaCounterVal hidden; a code changed in
// WorkingCopy and saved with F2 on tblValuta must then appear in both currency lists.
TEST(CalcFormRegister, EditorSaveRefillsTheTapesCurrencyListAndHidesItsChooser) {
  FormFixture f;
  f.Start();
  f.Form().NoteBok()->setCurrentIndex(1);
  f.Action(MenuItem::HamtaValutaTabell)->trigger();
  ASSERT_TRUE(f.Find("pnlGetValuta")->isVisible());
  EXPECT_FALSE(f.Find("pnlInValutaCounterVal")->isVisible());
  f.Form().WorkingCopy().SetCurrencyCode(0, "XEU");
  f.Key("tblValuta", Qt::Key_F2);
  EXPECT_EQ(f.Find<QListWidget>("UtValutaCounterVal")->item(0)->text(), QStringLiteral("XEU - Euroland"));
  EXPECT_EQ(f.Find<QListWidget>("UtValuta")->item(0)->text(), QStringLiteral("XEU - Euroland"));
}

}  // namespace
}  // namespace numora::testing
