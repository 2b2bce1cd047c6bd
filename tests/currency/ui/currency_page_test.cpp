// The register editor on the started main window (it saves through the window, to the
// file on disk), driven by real keys on the controls found by name. The conversion page
// alone is conversion_page_test.cpp.
#include <gtest/gtest.h>

#include <QDate>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QWindow>

#include "core/amounts.h"
#include "currency/ui/currency_page.h"
#include "kit/entry_field.h"
#include "support/control_text.h"
#include "support/form_fixture.h"
#include "support/shown.h"

namespace numora {
namespace {

using testing::FieldText;
using testing::FormFixture;
using testing::LabelText;
using testing::SampleRegister;
using testing::Shown;

// Starts the program and goes to the currency page with the focus in ValutaIn.
void StartOnCurrencyPage(FormFixture& f, const CurrencyRegister& reg = SampleRegister()) {
  // Start shows the main window, the menu item activates the currency tab, and Return on the tab
  // strip moves the focus into the page. A failed ASSERT here only leaves the helper.
  f.Start(reg);
  f.Action(MenuItem::AktiveraValuta)->trigger();
  f.Key("NoteBokTabs", Qt::Key_Return);
  ASSERT_EQ(f.FocusedName(), "ValutaIn");
}

// The static_cast relies on the page registered at kCurrencyPage being a CurrencyPage.
CurrencyPage& Page(FormFixture& f) { return static_cast<CurrencyPage&>(f.Form().Page(kCurrencyPage)); }

QTableView* Table(FormFixture& f) { return f.Find<QTableView>("tblValuta"); }

// Gives an empty string when the table is not found. Otherwise it reads the display data of the
// cell as text.
QString Cell(FormFixture& f, int row, int column) {
  QTableView* table = Table(f);
  return table ? table->model()->index(row, column).data().toString() : QString();
}

std::pair<int, int> CurrentCell(FormFixture& f) {
  // The table is dereferenced without a check, so this is called only while the editor is open.
  const QModelIndex index = Table(f)->currentIndex();
  return {index.row(), index.column()};
}

void OpenEditorFromMenu(FormFixture& f) {
  // Opened from the menu, the editor starts on a copy of the register as it is saved, and a later
  // Spara or Avbryt returns the focus to the tab strip.
  f.Action(MenuItem::HamtaValutaTabell)->trigger();
  ASSERT_EQ(f.FocusedName(), "tblValuta");
}

// Types into whatever has the focus (the table hands the keys on to the cell it opens).
// Letters beyond ASCII (å, ä, ö) go as key events carrying their text, as a Swedish
// keyboard sends them.
void TypeOnFocus(FormFixture& f, const QString& text) {
  for (QChar c : text) {
    // Plain ASCII goes through keyClicks, which builds the key and its text itself.
    if (c.unicode() < 128) {
      QTest::keyClicks(f.Focused(), QString(c));
    } else {
      // For Latin-1 letters, Qt key codes equal the upper-case Unicode value, so the upper-case
      // code names the key while the event text carries the actual letter, small or capital.
      const auto key = static_cast<Qt::Key>(c.toUpper().unicode());
      QTest::sendKeyEvent(QTest::Press, f.Focused(), key, QString(c), Qt::NoModifier);
      QTest::sendKeyEvent(QTest::Release, f.Focused(), key, QString(c), Qt::NoModifier);
    }
  }
}

// The window installs the pages' clipboard offers (links/).
TEST(CurrencyPage, DoubleClickOnABoughtAmountOffersItForTheClipboard) {
  FormFixture f;
  CurrencyRegister reg = SampleRegister();
  reg.SetRateInSek(0, 8.5L);
  StartOnCurrencyPage(f, reg);
  // 1000 SEK at 8,5 buys 8 500,00 on the reverse line.
  f.Enter("ValutaIn", "1000");
  // The Yes answer is queued before the double click, because the question is asked during it.
  f.dialogs.answers.push_back(Answer::Yes);
  QTest::mouseDClick(f.Find("ValutaBuy1"), Qt::LeftButton);
  EXPECT_EQ(f.dialogs.questions, QStringList{"Belopp " + Shown("8 500,00") + " kr till Urklipp?"});
  EXPECT_EQ(f.clipboard.content, Shown("8 500,00"));
  EXPECT_EQ(f.FocusedName(), "ValutaIn");

  QTest::mouseDClick(f.Find("ValutaBas"), Qt::LeftButton);  // only moves the focus
  EXPECT_EQ(f.dialogs.questions.size(), 1);
  EXPECT_EQ(f.FocusedName(), "ValutaIn");
}

// ---- the register editor

TEST(RegisterEditor, VReopensTheEditedWorkingCopyWhileTheMenuShowsTheRegister) {
  FormFixture f;
  StartOnCurrencyPage(f);  // slot 0: EUR at 10,85
  // "v" from the amount opens the editor on the working copy, with the current cell on row 0's
  // rate.
  f.Type("ValutaIn", "v");
  ASSERT_TRUE(f.Find("pnlGetValuta")->isVisible());
  ASSERT_EQ(f.FocusedName(), "tblValuta");
  EXPECT_TRUE(Page(f).EditorOpenedFromInput());
  EXPECT_EQ(CurrentCell(f), std::make_pair(0, 3));

  // A typed character opens the cell's editor, ValutaBelopp, with that character in place of the
  // old rate.
  TypeOnFocus(f, "9");  // starts the edit of the rate with the 9
  EXPECT_EQ(f.FocusedName(), "ValutaBelopp");
  f.KeyOnFocus(Qt::Key_Return);
  // Return commits 9 to the working copy only. The register keeps 10,85 until Spara.
  EXPECT_EQ(Cell(f, 0, 3), "9,00000");
  f.Key("tblValuta", Qt::Key_Escape);
  EXPECT_EQ(f.FocusedName(), "btnRegValutaAvbryt");
  f.KeyOnFocus(Qt::Key_Escape);  // "Avbryt"
  EXPECT_FALSE(f.Find("pnlGetValuta")->isVisible());
  EXPECT_EQ(f.FocusedName(), "ValutaIn");
  EXPECT_FALSE(Page(f).EditorOpenedFromInput());
  // Widen compares values rather than bytes, which is enough to show the register kept its rate.
  EXPECT_EQ(f.Form().Register().RateInSek(0).Widen(), Real6(10.85L).Widen());

  f.Type("ValutaIn", "v");
  // Reopened with "v", the editor shows the edited working copy again, not the register.
  EXPECT_EQ(Cell(f, 0, 3), "9,00000");
  f.Key("tblValuta", Qt::Key_Escape);
  f.KeyOnFocus(Qt::Key_Escape);

  OpenEditorFromMenu(f);
  // Opened from the menu, the editor shows the register as saved, and the flag of an editor opened
  // from the amount is cleared.
  EXPECT_EQ(Cell(f, 0, 3), "10,85000");
  EXPECT_FALSE(Page(f).EditorOpenedFromInput());
}

TEST(RegisterEditor, SparaReturnsToTheAmountAfterV) {
  FormFixture f;
  StartOnCurrencyPage(f);
  f.Type("ValutaIn", "v");
  // F2 is Spara. After an editor opened with "v", the focus goes back to the amount.
  f.Key("tblValuta", Qt::Key_F2);
  EXPECT_FALSE(f.Find("pnlGetValuta")->isVisible());
  EXPECT_EQ(f.FocusedName(), "ValutaIn");
  EXPECT_FALSE(Page(f).EditorOpenedFromInput());
}

// A conversion on show is worked out again at the rate just saved, so that its figures and
// the update date beside them agree; a rate emptied takes the figures away.
TEST(RegisterEditor, SparaWithANewRateConvertsTheShownAmountAgain) {
  FormFixture f;
  StartOnCurrencyPage(f);  // slot 0: EUR at 10,85
  // 10 SEK at 10,85 gives 108,50 on the reverse line.
  f.Enter("ValutaIn", "10");
  ASSERT_EQ(FieldText(f, "ValutaBuy1"), "108,50");
  f.Type("ValutaIn", "v");
  TypeOnFocus(f, "11,5");
  f.KeyOnFocus(Qt::Key_Return);
  f.Key("tblValuta", Qt::Key_F2);  // "Spara"
  ASSERT_EQ(f.FocusedName(), "ValutaIn");
  EXPECT_EQ(FieldText(f, "ValutaBas"), "10,00");
  // At the new rate: 10 / 11,5 = 0,8696, shown as 0,87, and 10 × 11,5 = 115,00.
  EXPECT_EQ(FieldText(f, "ValutaBuy"), "0,87");
  EXPECT_EQ(FieldText(f, "ValutaBas1"), "10,00");
  EXPECT_EQ(FieldText(f, "ValutaBuy1"), "115,00");

  f.Type("ValutaIn", "v");
  TypeOnFocus(f, "9");
  f.KeyOnFocus(Qt::Key_Backspace);  // the rate cell emptied reads as zero
  f.KeyOnFocus(Qt::Key_Return);
  f.Key("tblValuta", Qt::Key_F2);
  // The emptied rate is saved as zero. The shown figures go, and no missing-rate message appears,
  // since no new amount was entered.
  EXPECT_EQ(f.Form().Register().RateInSek(0).Widen(), 0.0L);
  EXPECT_EQ(FieldText(f, "ValutaBuy1"), "0,00");
  EXPECT_EQ(LabelText(f, "lblValutaInfo"), "");
  EXPECT_TRUE(f.dialogs.messages.isEmpty()) << f.dialogs.messages.join("|").toStdString();
}

// With no program to show it, the manual or a web page is not opened silently.
TEST(RegisterEditor, AWebPageWithNoBrowserToShowItIsSaidSo) {
  FormFixture f;
  StartOnCurrencyPage(f);
  OpenEditorFromMenu(f);
  // With the fake shell reporting no browser, opening the stored page must show a message naming
  // the address.
  f.shell.hasBrowser = false;
  f.Key("tblValuta", Qt::Key_F5);
  ASSERT_EQ(f.dialogs.messages.size(), 1);
  EXPECT_EQ(
      f.dialogs.messages[0],
      QString::fromUtf8("Webbsidan https://www.example.com/valutakurser kan inte visas: ingen webbläsare hittades."));
}

TEST(RegisterEditor, SparaLeavesTheFocusOnTheTabStripAfterTheMenu) {
  FormFixture f;
  StartOnCurrencyPage(f);
  OpenEditorFromMenu(f);
  // After an editor opened from the menu, Spara returns to the tab strip rather than to the
  // amount.
  f.Key("tblValuta", Qt::Key_F2);
  EXPECT_FALSE(f.Find("pnlGetValuta")->isVisible());
  EXPECT_EQ(f.FocusedName(), "NoteBokTabs");
}

TEST(RegisterEditor, VOnTheTabStripGoesBackIntoTheTableOpenedFromTheAmount) {
  FormFixture f;
  StartOnCurrencyPage(f);
  f.Type("ValutaIn", "v");
  // V on the tab strip goes back into the editor left open from the amount.
  f.Key("NoteBokTabs", Qt::Key_V);
  EXPECT_EQ(f.FocusedName(), "tblValuta");
}

TEST(RegisterEditor, PageResetClosesTheEditor) {
  FormFixture f;
  StartOnCurrencyPage(f);
  f.Type("ValutaIn", "v");
  // The page's reset closes the editor and clears the flag of an editor opened from the amount.
  f.Action(MenuItem::NollaValuta)->trigger();
  EXPECT_FALSE(f.Find("pnlGetValuta")->isVisible());
  EXPECT_FALSE(Page(f).EditorOpenedFromInput());
}

TEST(RegisterEditor, EnterWalksFromNameToCodeToRateAndDownTheRates) {
  FormFixture f;
  StartOnCurrencyPage(f);
  OpenEditorFromMenu(f);
  // Two steps left from the rate column reach the name column.
  f.Key("tblValuta", Qt::Key_Left);
  f.Key("tblValuta", Qt::Key_Left);
  ASSERT_EQ(CurrentCell(f), std::make_pair(0, 1));
  TypeOnFocus(f, "Eurozon");
  f.KeyOnFocus(Qt::Key_Return);
  // Return after the name moves right to the code, and the focus returns to the table.
  EXPECT_EQ(CurrentCell(f), std::make_pair(0, 2));
  EXPECT_EQ(f.FocusedName(), "tblValuta");
  TypeOnFocus(f, "EUX");
  f.KeyOnFocus(Qt::Key_Return);
  EXPECT_EQ(CurrentCell(f), std::make_pair(0, 3));
  TypeOnFocus(f, "11,5");
  f.KeyOnFocus(Qt::Key_Return);
  // Return after a rate moves down to the next row's rate instead of right.
  EXPECT_EQ(CurrentCell(f), std::make_pair(1, 3));

  const CurrencyRegister& copy = f.Form().WorkingCopy();
  EXPECT_EQ(copy.CountryName(0), "Eurozon");
  EXPECT_EQ(copy.CurrencyCode(0), "EUX");
  EXPECT_EQ(copy.RateInSek(0).Widen(), Real6(11.5L).Widen());
  EXPECT_EQ(f.Form().Register().CountryName(0), "Euroland");  // until "Spara"
}

// Row 9 is the last of the ten slots.
TEST(RegisterEditor, EnterOnTheLastRateCellGoesToSparaAndOnTheTableStays) {
  FormFixture f;
  StartOnCurrencyPage(f);
  OpenEditorFromMenu(f);
  for (int i = 0; i < 9; ++i) f.Key("tblValuta", Qt::Key_Down);
  ASSERT_EQ(CurrentCell(f), std::make_pair(9, 3));
  // Return without an edit leaves the current cell where it is.
  f.Key("tblValuta", Qt::Key_Return);
  EXPECT_EQ(CurrentCell(f), std::make_pair(9, 3));
  EXPECT_EQ(f.FocusedName(), "tblValuta");

  TypeOnFocus(f, "5");
  f.KeyOnFocus(Qt::Key_Return);
  // Return after an edit in the last rate cell moves on to Spara, and a further Return saves to
  // disk.
  EXPECT_EQ(f.FocusedName(), "btnRegValutaSpara");
  f.KeyOnFocus(Qt::Key_Return);
  EXPECT_EQ(f.RegisterOnDisk().RateInSek(9).Widen(), 5.0L);
}

TEST(RegisterEditor, TableLayoutHeadingsAndButtons) {
  FormFixture f;
  StartOnCurrencyPage(f);
  OpenEditorFromMenu(f);
  QTableView* table = Table(f);
  // The expected headings, widths and alignments are listed by column, one entry per column.
  const QStringList headings{"Nr", QString::fromUtf8("Valuta från"), "Kod", "Kurs i SEK"};
  const int widths[] = {23, 165, 46, 100};
  const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
  ASSERT_EQ(table->model()->columnCount(), 4);
  EXPECT_EQ(table->model()->rowCount(), 10);  // below the heading row
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(table->model()->headerData(c, Qt::Horizontal).toString(), headings[c]);
    EXPECT_EQ(table->columnWidth(c), widths[c]);
    const auto align = table->model()->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
    // Only the horizontal part of the alignment is compared here, because every heading also
    // carries vertical centring, which is checked on the next line.
    EXPECT_EQ(align & Qt::AlignHorizontal_Mask, alignments[c]) << c;
    EXPECT_TRUE(align & Qt::AlignVCenter);
  }
  EXPECT_EQ(Cell(f, 9, 0), "10");
  EXPECT_EQ(Cell(f, 2, 1), "Storbritannien");
  EXPECT_EQ(Cell(f, 2, 2), "GBP");
  EXPECT_EQ(Cell(f, 2, 3), "12,60000");
  EXPECT_EQ(table->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  // The button texts are compared with their trailing spaces.
  EXPECT_EQ(f.Find<QPushButton>("btnRegValutaSpara")->text(), "Spara     ");
  EXPECT_EQ(f.Find<QPushButton>("btnRegValutaAvbryt")->text(), "Avbryt");
  EXPECT_EQ(f.Find<QPushButton>("btnRegValutaURL")->text(), "WebbAdress ");
  EXPECT_EQ(f.Find<QPushButton>("btnTillWebSida")->text(), "Till Webbsida");
  for (const char* b : {"btnRegValutaSpara", "btnRegValutaAvbryt", "btnRegValutaURL", "btnTillWebSida"})
    EXPECT_FALSE(f.Find(b)->focusPolicy() & Qt::TabFocus) << b;
  EXPECT_FALSE(f.Find("pnlWebadress")->isVisible());
}

TEST(RegisterEditor, WebAddressIsStoredOnlyWhenLongerThanTenCharacters) {
  struct Case {
    const char* typed;
    bool stored;
  };
  const QString old = "https://www.example.com/valutakurser";
  for (const Case& c : {Case{"http://a.se", true}, Case{"http://a.s", false}}) {
    SCOPED_TRACE(c.typed);
    FormFixture f;
    StartOnCurrencyPage(f);
    OpenEditorFromMenu(f);
    f.Key("tblValuta", Qt::Key_F3);
    ASSERT_TRUE(f.Find("pnlWebadress")->isVisible());
    ASSERT_EQ(f.FocusedName(), "WebAdress");
    EXPECT_EQ(FieldText(f, "WebAdress"), old);
    f.Type("WebAdress", QString::fromLatin1(c.typed));  // the first key replaces the old address
    f.Key("WebAdress", Qt::Key_Return);
    EXPECT_FALSE(f.Find("pnlWebadress")->isVisible());
    EXPECT_EQ(f.FocusedName(), "tblValuta");
    const std::string expected = c.stored ? c.typed : old.toStdString();
    // An accepted address goes at once to the register, the working copy and the file, without
    // Spara.
    EXPECT_EQ(f.Form().Register().RatesPageAddress(), expected);
    EXPECT_EQ(f.Form().WorkingCopy().RatesPageAddress(), expected);
    EXPECT_EQ(f.RegisterOnDisk().RatesPageAddress(), expected);
  }
}

TEST(RegisterEditor, EscInTheWebAddressKeepsTheOldAddress) {
  FormFixture f;
  StartOnCurrencyPage(f);
  OpenEditorFromMenu(f);
  f.Key("tblValuta", Qt::Key_F3);
  // The text typed here is thrown away by the Esc that follows.
  f.Type("WebAdress", "http://annan.example.se");
  f.Key("WebAdress", Qt::Key_Escape);
  EXPECT_FALSE(f.Find("pnlWebadress")->isVisible());
  EXPECT_EQ(f.FocusedName(), "tblValuta");
  EXPECT_EQ(f.Form().Register().RatesPageAddress(), "https://www.example.com/valutakurser");
}

TEST(RegisterEditor, F5OpensTheStoredAddressThroughTheShell) {
  FormFixture f;
  StartOnCurrencyPage(f);
  OpenEditorFromMenu(f);
  f.Key("tblValuta", Qt::Key_F5);
  ASSERT_EQ(f.shell.opened.size(), 1u);
  // F5 hands the stored address to the shell unchanged.
  EXPECT_EQ(f.shell.opened.back(), QUrl("https://www.example.com/valutakurser"));
}

TEST(RegisterEditor, AnAddressWithoutSchemeOpensAsAWebAddress) {
  FormFixture f;
  CurrencyRegister reg = SampleRegister();
  // This address has no scheme.
  reg.SetRatesPageAddress("www.example.se/kurser");
  StartOnCurrencyPage(f, reg);
  OpenEditorFromMenu(f);
  QTest::mouseClick(f.Find<QPushButton>("btnTillWebSida"), Qt::LeftButton);
  ASSERT_EQ(f.shell.opened.size(), 1u);
  // The address is opened with http in front, with its first part as the host.
  EXPECT_EQ(f.shell.opened.back().scheme(), "http");
  EXPECT_EQ(f.shell.opened.back().host(), "www.example.se");
}

TEST(RegisterEditor, AVatRateSavedAfterTheCopyWasMadeSurvivesSpara) {
  FormFixture f;
  StartOnCurrencyPage(f);  // the working copy holds VAT rate 1 = 25
  // The VAT rate is changed and saved after the working copy was made at start, when it still held
  // 25.
  f.Form().Register().SetVatRate(1, 20.0L);
  ASSERT_TRUE(f.Form().SaveRegister());
  f.Type("ValutaIn", "v");
  // Spara must keep the VAT rate saved in between instead of writing the copy's stale 25 back.
  f.Key("tblValuta", Qt::Key_F2);
  EXPECT_EQ(f.RegisterOnDisk().VatRate(1).Widen(), 20.0L);
  EXPECT_EQ(f.Form().Register().VatRate(1).Widen(), 20.0L);
}

TEST(RegisterEditor, SparaWritesTodaysDateEvenWithNothingChanged) {
  FormFixture f;
  const CurrencyRegister before = SampleRegister();
  StartOnCurrencyPage(f, before);
  OpenEditorFromMenu(f);
  f.Key("tblValuta", Qt::Key_F2);
  // The date is written as year-month-day.
  const QString today = QDate::currentDate().toString("yyyy-MM-dd");
  const CurrencyRegister after = f.RegisterOnDisk();
  EXPECT_EQ(QString::fromStdString(after.UpdateDate()), today);
  EXPECT_EQ(LabelText(f, "lblKursUppdatering"), QString::fromUtf8("Växelkurser uppdaterade ") + today);
  // Everything after the date is as it was.
  EXPECT_TRUE(std::equal(before.bytes().begin() + 256, before.bytes().end(), after.bytes().begin() + 256));
}

TEST(RegisterEditor, SwedishLettersRoundTripThroughTableAndFile) {
  FormFixture f;
  StartOnCurrencyPage(f);
  OpenEditorFromMenu(f);
  f.Key("tblValuta", Qt::Key_Left);
  f.Key("tblValuta", Qt::Key_Left);
  // Å and Ö go through the non-ASCII branch of TypeOnFocus, as from a Swedish keyboard.
  TypeOnFocus(f, QString::fromUtf8("Åland Ö"));
  f.KeyOnFocus(Qt::Key_Return);
  f.Key("tblValuta", Qt::Key_F2);

  const std::string bytes = f.RegisterBytesOnDisk();
  const std::string name = bytes.substr(431, 8);
  EXPECT_EQ(name, std::string("\x07\xC5land \xD6", 8));  // Windows-1252 in the file

  FormFixture again;
  // A second fixture started from those bytes must read the same name back into the table and into
  // the chooser's line.
  again.StartWithFile(bytes);
  again.Action(MenuItem::AktiveraValuta)->trigger();
  OpenEditorFromMenu(again);
  EXPECT_EQ(Cell(again, 0, 1), QString::fromUtf8("Åland Ö"));
  EXPECT_EQ(again.Find<QListWidget>("UtValuta")->item(0)->text(), QString::fromUtf8("EUR - Åland Ö"));
}

// Letters are refused; the first key still replaced the rate shown, so the cell is empty
// and reads as 0, as an emptied amount field does everywhere.
TEST(RegisterEditor, RateCellRefusesLettersAndAnEmptiedCellReadsAsZero) {
  FormFixture f;
  StartOnCurrencyPage(f);
  OpenEditorFromMenu(f);  // on row 1, the rate
  // None of the three letters is accepted, yet the first key still opens the cell's editor.
  TypeOnFocus(f, "abc");
  EXPECT_EQ(f.FocusedName(), "ValutaBelopp");
  EXPECT_TRUE(FieldText(f, "ValutaBelopp").isEmpty());
  f.KeyOnFocus(Qt::Key_Return);
  EXPECT_EQ(Cell(f, 0, 3), "0,00000");
  EXPECT_TRUE(IsZeroAmount(f.Form().WorkingCopy().RateInSek(0)));
  EXPECT_EQ(f.Form().Register().RateInSek(0).Widen(), Real6(10.85L).Widen());  // saved only by "Spara"
}

TEST(RegisterEditor, ARateCellEmptiedWithBackspaceReadsAsZero) {
  FormFixture f;
  StartOnCurrencyPage(f);
  OpenEditorFromMenu(f);
  TypeOnFocus(f, "9");  // the edit starts with the 9 in place of the old rate
  f.KeyOnFocus(Qt::Key_Backspace);
  // Backspace removes the 9 that replaced the old rate, leaving the cell empty.
  EXPECT_TRUE(FieldText(f, "ValutaBelopp").isEmpty());
  f.KeyOnFocus(Qt::Key_Return);
  EXPECT_EQ(Cell(f, 0, 3), "0,00000");
  EXPECT_TRUE(IsZeroAmount(f.Form().WorkingCopy().RateInSek(0)));
}

TEST(RegisterEditor, RateCellTakesAtMostSevenAndFiveDigits) {
  FormFixture f;
  StartOnCurrencyPage(f);
  OpenEditorFromMenu(f);
  // The mask drops the eighth integer digit and the sixth and seventh decimals.
  TypeOnFocus(f, "12345678,1234567");
  EXPECT_EQ(FieldText(f, "ValutaBelopp"), "1234567,12345");
  f.KeyOnFocus(Qt::Key_Return);
  EXPECT_EQ(Cell(f, 0, 3), "1234567,12345");
}

TEST(RegisterEditor, RateTextTheMaskCouldNotHaveMadeIsRefused) {
  // A text that arrives in the cell without being typed (as from another program) is
  // checked again when the edit ends.
  for (const char* text : {"12345678", "8,5x", "1,123456"}) {
    SCOPED_TRACE(text);
    FormFixture f;
    StartOnCurrencyPage(f);
    OpenEditorFromMenu(f);
    TypeOnFocus(f, "1");
    // setText goes around the mask, so only the check at the end of the edit can refuse these
    // texts. The cases are an eight-digit integer part, a letter, and six decimals.
    f.Find<QLineEdit>("ValutaBelopp")->setText(QString::fromLatin1(text));
    f.KeyOnFocus(Qt::Key_Return);
    // A refused text leaves both the cell and the copy at 10,85.
    EXPECT_EQ(Cell(f, 0, 3), "10,85000");
    EXPECT_EQ(f.Form().WorkingCopy().RateInSek(0).Widen(), Real6(10.85L).Widen());
  }
}

TEST(RegisterEditor, NamesAndCodesLongerThanTheirSlotsCannotBeStored) {
  FormFixture f;
  StartOnCurrencyPage(f);
  OpenEditorFromMenu(f);
  f.Key("tblValuta", Qt::Key_Left);
  f.Key("tblValuta", Qt::Key_Left);
  // Only the first 22 characters fit the name slot, so the stored name ends with the space after
  // "Arabemiraten".
  TypeOnFocus(f, QString::fromUtf8("Förenade Arabemiraten ÅÄÖ"));  // 25 characters
  f.KeyOnFocus(Qt::Key_Return);
  // Only the first three letters fit the code slot, so the code stays "EUR".
  TypeOnFocus(f, "EURO");
  f.KeyOnFocus(Qt::Key_Return);
  EXPECT_EQ(f.Form().WorkingCopy().CountryName(0), "Förenade Arabemiraten ");
  EXPECT_EQ(f.Form().WorkingCopy().CurrencyCode(0), "EUR");

  QAbstractItemModel* model = Table(f)->model();
  // Text set directly through the model is refused whole instead of being cut to fit.
  EXPECT_FALSE(model->setData(model->index(1, 1), QString(23, u'x')));
  EXPECT_FALSE(model->setData(model->index(1, 2), QString("ABCD")));
  EXPECT_EQ(f.Form().WorkingCopy().CountryName(1), "USA");
  EXPECT_EQ(f.Form().WorkingCopy().CurrencyCode(1), "USD");
}

// Esc and F2 only move the focus between the two buttons. Return then presses the one that has the
// focus.
TEST(RegisterEditor, KeysOnTheButtonsMoveBetweenSparaAndAvbryt) {
  FormFixture f;
  StartOnCurrencyPage(f);
  OpenEditorFromMenu(f);
  f.Key("tblValuta", Qt::Key_Escape);
  EXPECT_EQ(f.FocusedName(), "btnRegValutaAvbryt");
  f.KeyOnFocus(Qt::Key_F2);
  EXPECT_EQ(f.FocusedName(), "btnRegValutaSpara");
  f.KeyOnFocus(Qt::Key_Escape);
  EXPECT_EQ(f.FocusedName(), "btnRegValutaAvbryt");
  f.KeyOnFocus(Qt::Key_Return);  // "Avbryt" after the menu: back to the tab strip
  EXPECT_FALSE(f.Find("pnlGetValuta")->isVisible());
  EXPECT_EQ(f.FocusedName(), "NoteBokTabs");
  // The file still starts as it did when loaded, with the original update date, so nothing was
  // written.
  EXPECT_EQ(f.RegisterBytesOnDisk().substr(0, 11), std::string("\x0a"
                                                               "2026-12-01"));  // nothing saved
}

TEST(RegisterEditor, EscInACellKeepsEditing) {
  FormFixture f;
  StartOnCurrencyPage(f);
  OpenEditorFromMenu(f);
  TypeOnFocus(f, "7");
  // Esc inside a cell does not end the edit. The 7 stays, and the 5 is appended to it.
  f.KeyOnFocus(Qt::Key_Escape);
  EXPECT_EQ(f.FocusedName(), "ValutaBelopp");
  TypeOnFocus(f, "5");
  f.KeyOnFocus(Qt::Key_Return);
  EXPECT_EQ(Cell(f, 0, 3), "75,00000");
}

TEST(RegisterEditor, F2WhileEditingSavesTheTypedValue) {
  FormFixture f;
  StartOnCurrencyPage(f);
  OpenEditorFromMenu(f);
  TypeOnFocus(f, "4,25");
  // F2 while a cell is being edited commits the typed value first, so Spara writes 4,25 to disk.
  f.KeyOnFocus(Qt::Key_F2);
  EXPECT_FALSE(f.Find("pnlGetValuta")->isVisible());
  EXPECT_EQ(f.RegisterOnDisk().RateInSek(0).Widen(), Real6(4.25L).Widen());
}

TEST(RegisterEditor, ListsShowWhatSparaSaved) {
  FormFixture f;
  CurrencyRegister reg = SampleRegister();
  reg.SetCurrencyCode(1, "");
  // Slot 1 has no code, so it has no line in the chooser.
  StartOnCurrencyPage(f, reg);
  ASSERT_EQ(f.Find<QListWidget>("UtValuta")->count(), 9);
  auto* page = f.Form().findChild<CurrencyPage*>("Valuta");
  QSignalSpy saved(page, &CurrencyPage::registerSlotsSaved);
  OpenEditorFromMenu(f);
  // Down then Left moves from row 0's rate to row 1's code.
  f.Key("tblValuta", Qt::Key_Down);
  f.Key("tblValuta", Qt::Key_Left);
  TypeOnFocus(f, "DKR");
  f.KeyOnFocus(Qt::Key_Return);
  f.Key("tblValuta", Qt::Key_F2);
  // One registerSlotsSaved per Spara, after which the chooser is rebuilt and slot 1 has a line
  // again.
  EXPECT_EQ(saved.count(), 1);
  ASSERT_EQ(f.Find<QListWidget>("UtValuta")->count(), 10);
  EXPECT_EQ(f.Find<QListWidget>("UtValuta")->item(1)->text(), "DKR - USA");
}

TEST(RegisterEditor, WindowStaysOnTopOnlyWhileTheFocusIsInThePanel) {
  FormFixture f;
  StartOnCurrencyPage(f);
  QWindow* window = f.Form().windowHandle();
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->flags().testFlag(Qt::WindowStaysOnTopHint));
  OpenEditorFromMenu(f);
  // Opening the editor sets stay-on-top for as long as the focus is in the panel.
  EXPECT_TRUE(window->flags().testFlag(Qt::WindowStaysOnTopHint));
  f.Key("tblValuta", Qt::Key_Escape);  // to "Avbryt", still in the panel
  // The Avbryt button is still inside the panel, so the hint stays on.
  EXPECT_TRUE(window->flags().testFlag(Qt::WindowStaysOnTopHint));
  f.KeyOnFocus(Qt::Key_Escape);
  EXPECT_FALSE(window->flags().testFlag(Qt::WindowStaysOnTopHint));
  // Changing the window flags in Qt hides a visible window, so the test checks that the window is
  // shown again after the hint is cleared.
  EXPECT_TRUE(f.Form().isVisible());
}

TEST(RegisterEditor, TableTakesTheActiveColoursWithTheFocus) {
  FormFixture f;
  StartOnCurrencyPage(f);
  OpenEditorFromMenu(f);
  // The table uses the active background while it has the focus, and the idle background once the
  // editor closes.
  EXPECT_EQ(Table(f)->palette().color(QPalette::Base), kActiveBackColor);
  f.Key("tblValuta", Qt::Key_Escape);
  f.KeyOnFocus(Qt::Key_Escape);
  EXPECT_EQ(Table(f)->palette().color(QPalette::Base), kIdleBackColor);
}

}  // namespace
}  // namespace numora
