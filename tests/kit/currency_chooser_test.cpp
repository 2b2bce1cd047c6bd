// The currency chooser on its own, in the fake host's window, with real keys and clicks:
// its lines and their slots, and what Enter, a double click and Esc do under each setting.
#include "kit/currency_chooser.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "kit/controls.h"
#include "support/fake_host.h"

namespace numora {
namespace {

using testing::FakeHost;
using Keys = CurrencyChooser::Keys;

// The currency page's keys and the tape's.
constexpr Keys kTakeAndClose{.line = Keys::OnLine::TakeLineAndConfirm,
                             .listEscape = Keys::OnListEscape::Close,
                             .escapeOnButtonToTabStrip = true,
                             .buttonShowsAsDefault = false};
// With these keys, the tests below show that Enter or a double click on a line only moves the
// focus to the button and emits nothing. Esc in the list emits confirmed once the focus is already
// on the tab strip, and leaves the chooser shown. Esc on the button does nothing.
constexpr Keys kButtonAndConfirm{.line = Keys::OnLine::FocusButton,
                                 .listEscape = Keys::OnListEscape::Confirm,
                                 .escapeOnButtonToTabStrip = false,
                                 .buttonShowsAsDefault = true};

// No places are given, so the parts stand in a column that follows the panel's size. tapeLookList
// stays off, so the list keeps its ordinary font and colours. The heading also becomes the list's
// accessible name.
const CurrencyChooser::Look kColumnLook{.panelName = "pnlVal",
                                        .heading = "Välj valuta",
                                        .headingName = "lblVal",
                                        .listName = "Lista",
                                        .buttonText = "Klart",
                                        .buttonName = "btnKlart"};

// Every test calls Make itself. A test that makes a second chooser deletes the first beforehand,
// so that Find by name cannot land on the old chooser's list or button.
class CurrencyChooserTest : public ::testing::Test {
 protected:
  // EUR in slot 0, no code in slot 1, USD in slot 2, NOK in slot 3: three lines.
  void Make(const Keys& keys, const CurrencyChooser::Look& look = kColumnLook) {
    // Slot 1 has a country name but no currency code, so it gets no line. The rows stand for slots
    // 0, 2 and 3, and row and slot differ from the second row on.
    host.reg.SetCurrencyCode(0, "EUR");
    host.reg.SetCountryName(0, "Euroland");
    host.reg.SetCountryName(1, "Utan kod");
    host.reg.SetCurrencyCode(2, "USD");
    host.reg.SetCountryName(2, "USA");
    host.reg.SetCurrencyCode(3, "NOK");
    host.reg.SetCountryName(3, "Norge");
    // The window must be shown and active before Open, because the list can only hold the focus in
    // the active window, and the check at the end of Make depends on that.
    QWidget* window = host.MainWindow();
    chooser = new CurrencyChooser(host, window, look, keys);
    chooser->setGeometry(0, 30, 400, 400);
    // The log keeps the order of the signals and where the focus stood at each one. The tests
    // compare the whole log, not just a count.
    QObject::connect(chooser, &CurrencyChooser::lineTaken, [this](int slot) { Log("taken " + std::to_string(slot)); });
    QObject::connect(chooser, &CurrencyChooser::confirmed, [this] { Log("confirmed"); });
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // Slot 0 is marked, so row 0 (EUR) is current when the test starts.
    chooser->Fill(host.reg, 0);
    chooser->Open();
    // The parts are looked up by the names in the Look. A test that renames them still reaches
    // them through these pointers.
    list = host.Find<QListWidget>(look.listName);
    button = host.Find<QPushButton>(look.buttonName);
    ASSERT_TRUE(list->hasFocus());
  }

  // Each signal with where the focus was when it came.
  void Log(const std::string& what) { events.push_back(what + " at " + host.FocusedName().toStdString()); }

  FakeHost host;
  // The chooser has the main window as its parent; tests that remake it delete it by hand first.
  CurrencyChooser* chooser = nullptr;
  QListWidget* list = nullptr;
  QPushButton* button = nullptr;
  std::vector<std::string> events;
};

TEST_F(CurrencyChooserTest, LinesStandForTheSlotsWithACode) {
  Make(kTakeAndClose);
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->item(0)->text(), "EUR - Euroland");
  EXPECT_EQ(list->item(1)->text(), "USD - USA");
  EXPECT_EQ(list->item(2)->text(), "NOK - Norge");
  EXPECT_EQ(chooser->CurrentLineSlot(), 0);
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(chooser->CurrentLineSlot(), 2);  // the second line is slot 2
  EXPECT_EQ(chooser->SelectedLineSlot(), 2);

  // Slot 3 has the third line, so row 2 becomes current.
  chooser->MarkSlot(3);
  EXPECT_EQ(list->currentRow(), 2);
  chooser->MarkSlot(1);  // no line: none is current
  EXPECT_EQ(list->currentRow(), -1);
  EXPECT_EQ(chooser->CurrentLineSlot(), std::nullopt);
  EXPECT_EQ(chooser->SelectedLineSlot(), std::nullopt);

  // Filled again from a changed register, the marked slot's line is current.
  host.reg.SetCurrencyCode(1, "XXX");
  chooser->Fill(host.reg, 2);
  EXPECT_EQ(list->count(), 4);
  EXPECT_EQ(list->currentRow(), 2);
  EXPECT_EQ(list->currentItem()->text(), "USD - USA");
}

// A line can be current without being selected: only the current line counts as taken,
// only a selected one as selected.
TEST_F(CurrencyChooserTest, ACurrentLineCanBeUnselected) {
  Make(kButtonAndConfirm);
  QTest::keyClick(list, Qt::Key_Down);
  const QRect line = list->visualItemRect(list->item(1));
  // A Ctrl click on the current row takes its selection away but leaves it current.
  // CurrentLineSlot still gives 2, while SelectedLineSlot gives nothing.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, line.center());
  EXPECT_EQ(list->currentRow(), 1);
  EXPECT_FALSE(list->item(1)->isSelected());
  EXPECT_EQ(chooser->CurrentLineSlot(), 2);
  EXPECT_EQ(chooser->SelectedLineSlot(), std::nullopt);
}

struct KeyCase {
  const char* name;
  Keys keys;
  bool doubleClick;  // else Enter
  // The expected log in full, in order. An empty vector means no signal at all.
  std::vector<std::string> events;
  // The object name expected to hold the focus afterwards.
  const char* focus;
};

class LineChosen : public CurrencyChooserTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(LineChosen, TakesTheLineOrMovesToTheButton) {
  const KeyCase& c = GetParam();
  Make(c.keys);
  QTest::keyClick(list, Qt::Key_Down);  // USD: slot 2
  if (c.doubleClick) {
    const QRect line = list->visualItemRect(list->item(1));
    // The first click makes row 1 current before the double click, the same row that Down already
    // chose.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, line.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, line.center());
  } else {
    QTest::keyClick(list, Qt::Key_Return);
  }
  EXPECT_EQ(events, c.events);
  EXPECT_EQ(host.FocusedName(), c.focus);
  EXPECT_TRUE(chooser->isVisible());  // the page puts the chooser away
}

// With take-and-close keys, lineTaken(2) comes before confirmed and the focus stays in the list.
// With button-and-confirm keys nothing is emitted and the focus moves to btnKlart.
INSTANTIATE_TEST_SUITE_P(
    CurrencyChooser, LineChosen,
    ::testing::Values(KeyCase{"EnterTakes", kTakeAndClose, false, {"taken 2 at Lista", "confirmed at Lista"}, "Lista"},
                      KeyCase{
                          "DoubleClickTakes", kTakeAndClose, true, {"taken 2 at Lista", "confirmed at Lista"}, "Lista"},
                      KeyCase{"EnterMovesToTheButton", kButtonAndConfirm, false, {}, "btnKlart"},
                      KeyCase{"DoubleClickMovesToTheButton", kButtonAndConfirm, true, {}, "btnKlart"}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// Without a current line Enter takes nothing, yet confirms: the page answers for the choice.
TEST_F(CurrencyChooserTest, EnterWithoutACurrentLineOnlyConfirms) {
  Make(kTakeAndClose);
  chooser->MarkSlot(1);
  // This is the keypad Enter rather than Return. Marking slot 1 leaves no current row, so only
  // confirmed is emitted.
  QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(events, std::vector<std::string>{"confirmed at Lista"});
}

TEST_F(CurrencyChooserTest, EscInTheListClosesOrConfirmsFromTheTabStrip) {
  {
    SCOPED_TRACE("close");
    Make(kTakeAndClose);
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(chooser->isVisible());
    // Esc closes the chooser without a signal and hands the focus to the tab strip.
    EXPECT_EQ(host.FocusedName(), "NoteBokTabs");
  }
  // The events are not cleared here, since the first block left them empty.
  delete chooser;
  {
    SCOPED_TRACE("confirm");
    Make(kButtonAndConfirm);
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_EQ(events, std::vector<std::string>{"confirmed at NoteBokTabs"});  // the tab strip first
    EXPECT_TRUE(chooser->isVisible());
  }
}

TEST_F(CurrencyChooserTest, TheButtonConfirmsOnEnterSpaceAndAClick) {
  // Both key sets share how the button behaves. Only autoDefault differs, following
  // buttonShowsAsDefault.
  for (const Keys& keys : {kTakeAndClose, kButtonAndConfirm}) {
    Make(keys);
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Return);
    QTest::keyClick(button, Qt::Key_Space);
    QTest::mouseClick(button, Qt::LeftButton);
    // Enter, Space and the click give one confirmed each, three in all, with the focus on the
    // button every time.
    EXPECT_EQ(events, std::vector<std::string>(3, "confirmed at btnKlart"));
    EXPECT_EQ(button->autoDefault(), keys.buttonShowsAsDefault);
    delete chooser;
    events.clear();
  }
}

TEST_F(CurrencyChooserTest, EscOnTheButtonGoesToTheTabStripOnlyWhenSet) {
  Make(kTakeAndClose);
  button->setFocus();
  QTest::keyClick(button, Qt::Key_Escape);
  // The focus moves to the tab strip, but the chooser stays shown and nothing is emitted.
  EXPECT_EQ(host.FocusedName(), "NoteBokTabs");
  EXPECT_TRUE(chooser->isVisible());
  delete chooser;

  Make(kButtonAndConfirm);
  button->setFocus();
  QTest::keyClick(button, Qt::Key_Escape);
  EXPECT_EQ(host.FocusedName(), "btnKlart");
  EXPECT_TRUE(chooser->isVisible());
  EXPECT_TRUE(events.empty());
}

TEST_F(CurrencyChooserTest, NamesTextsAndPlaces) {
  CurrencyChooser::Look placed = kColumnLook;
  placed.panelName = "pnlFast";
  placed.buttonText = "Inställning OK";
  // The rectangles are the heading, the list and the button, in the panel's own coordinates.
  placed.places = CurrencyChooser::Places{QRect(10, 10, 376, 24), QRect(10, 40, 376, 260), QRect(10, 310, 200, 32)};
  // The list takes the fixed-pitch font and the active colours.
  placed.tapeLookList = true;
  Make(kButtonAndConfirm, placed);
  // The panel itself carries panelName, while the heading keeps headingName from kColumnLook.
  EXPECT_EQ(host.Find("pnlFast"), chooser);
  EXPECT_EQ(button->text(), QString::fromUtf8("Inställning OK"));
  EXPECT_EQ(host.Find<QLabel>("lblVal")->geometry(), QRect(10, 10, 376, 24));
  EXPECT_EQ(list->geometry(), QRect(10, 40, 376, 260));
  EXPECT_EQ(button->geometry(), QRect(10, 310, 200, 32));
  EXPECT_EQ(list->font(), FixedPitchFont(false));
  EXPECT_EQ(list->palette().color(QPalette::Base), kActiveBackColor);
  EXPECT_EQ(list->palette().color(QPalette::Text), kActiveTextColor);
  delete chooser;

  Make(kTakeAndClose);
  EXPECT_EQ(host.Find<QLabel>("lblVal")->text(), QString::fromUtf8("Välj valuta"));
  EXPECT_EQ(list->accessibleName(), QString::fromUtf8("Välj valuta"));
  EXPECT_NE(list->font(), FixedPitchFont(false));
  EXPECT_NE(list->palette().color(QPalette::Base), kActiveBackColor);
  // In a column that follows the panel: the list grows with it.
  const int height = list->height();
  chooser->resize(400, 500);
  EXPECT_EQ(list->height(), height + 100);
}

}  // namespace
}  // namespace numora
