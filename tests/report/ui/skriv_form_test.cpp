// The output choice: the row of buttons, the window's width and place, the focus on the
// first offered output, Esc stepping back to "Avbryt" before it cancels.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "report/ui/skriv_form.h"

namespace numora {
namespace {

// Finds a button of the form by object name; when there is none, a test failure naming it is
// recorded and null is returned.
QPushButton* Button(TSkrivForm& form, const char* name) {
  auto* button = form.findChild<QPushButton*>(QString::fromLatin1(name));
  EXPECT_NE(button, nullptr) << name;
  return button;
}

// All three outputs offered, the case in which the form builds four buttons.
OutputFlags PrintoutFlags() {
  OutputFlags flags;
  flags.screen = flags.printer = flags.pdf = true;
  return flags;
}

// Shows the dialog without a modal loop: the test plays the user.
void Open(TSkrivForm& form, const QString& title, const OutputFlags& flags) {
  // Prepare runs before open so the title and buttons exist when the window appears; waiting for
  // exposure lets geometry and focus settle before the test reads them.
  form.Prepare(title, flags);
  form.open();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
}

// With three outputs the width is 117 + 3 × 100 = 417 and the left edge is 1000 − 417 = 583, the
// same rule the width test checks.
TEST(TSkrivForm, PrintoutsSeeFourButtonsAtTheRightEdge) {
  TSkrivForm form;
  Open(form, QString(), PrintoutFlags());
  EXPECT_EQ(form.objectName(), "SkrivForm");
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Välj utskrift till"));
  EXPECT_EQ(form.geometry().width(), 417);
  EXPECT_EQ(form.geometry().height(), 53);
  EXPECT_EQ(form.pos().x(), 583);
  EXPECT_EQ(form.pos().y(), 620);

  // Buttons sit 100 pixels apart from x 5, Avbryt first, each at y 8 and 95 × 38.
  const struct {
    const char* name;
    const char* caption;
    int x;
  } shown[] = {{"btnAvbryt", "Avbryt", 5},
               {"btnBild", "Bildskärm", 105},
               {"btnSkrivare", "Skrivare", 205},
               {"btnPDF", "PDF-fil", 305}};
  for (const auto& s : shown) {
    QPushButton* b = Button(form, s.name);
    EXPECT_TRUE(b->isVisible()) << s.name;
    EXPECT_EQ(b->text(), QString::fromUtf8(s.caption));
    // mapTo gives the button's top-left in the form's coordinates, so any widget between them does
    // not shift the check.
    EXPECT_EQ(b->mapTo(&form, QPoint(0, 0)), QPoint(s.x, 8)) << s.name;
    EXPECT_EQ(b->size(), QSize(95, 38)) << s.name;
  }
  // Only the outputs the program has are built: none is merely hidden.
  EXPECT_EQ(form.findChildren<QPushButton*>().size(), 4);
  // The focus starts on the first offered output, not on Avbryt.
  EXPECT_EQ(form.focusWidget(), Button(form, "btnBild"));
  form.done(0);
}

// The width is 117 plus 100 for each offered output, e.g. two outputs give 317, and the left edge
// is 1000 minus the width so the right edge stays at 1000; the offered buttons fill the places
// from x 105 onward in order.
TEST(TSkrivForm, WidthPlaceAndFocusFollowTheOfferedButtons) {
  struct Case {
    const char* what;
    OutputFlags flags;
    int width;
    const char* first;        // the focused button
    const char* secondPlace;  // the button at x = 205, or nullptr
  };
  OutputFlags pdfOnly;
  pdfOnly.pdf = true;
  OutputFlags screenAndPdf;
  screenAndPdf.screen = screenAndPdf.pdf = true;
  OutputFlags printerAndPdf;
  printerAndPdf.printer = printerAndPdf.pdf = true;
  const Case cases[] = {
      {"pdf only", pdfOnly, 217, "btnPDF", nullptr},
      {"screen and pdf", screenAndPdf, 317, "btnBild", "btnPDF"},
      {"printer and pdf", printerAndPdf, 317, "btnSkrivare", "btnPDF"},
      {"none", OutputFlags{}, 117, "btnAvbryt", nullptr},
  };
  // One form serves every case, so each Prepare must reset the width, place and focus the previous
  // case left.
  TSkrivForm form;
  for (const Case& c : cases) {
    Open(form, QString(), c.flags);
    EXPECT_EQ(form.geometry().width(), c.width) << c.what;
    EXPECT_EQ(form.pos().x(), 1000 - c.width) << c.what;
    EXPECT_EQ(form.focusWidget(), Button(form, c.first)) << c.what;
    // Avbryt keeps its place at x 5, so the check for x 105 holds only for an offered output.
    if (std::string(c.first) != "btnAvbryt") {
      EXPECT_EQ(Button(form, c.first)->x(), 105) << c.what;
    }
    if (c.secondPlace != nullptr) {
      EXPECT_EQ(Button(form, c.secondPlace)->x(), 205) << c.what;
    }
    form.done(0);
  }
}

TEST(TSkrivForm, TitleIsTheCaptionAndEmptyGivesTheDefault) {
  TSkrivForm form;
  form.Prepare(QStringLiteral("Skriv ut remsan"), PrintoutFlags());
  EXPECT_EQ(form.windowTitle(), "Skriv ut remsan");
  form.Prepare(QString(), PrintoutFlags());
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Välj utskrift till"));
}

// Without the close-button and system-menu hints the window has no close box, leaving the buttons
// and Esc as the ways out.
TEST(TSkrivForm, HasNoCloseBox) {
  TSkrivForm form;
  EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowSystemMenuHint));
}

TEST(TSkrivForm, EnterAtOnceGivesTheScreen) {
  TSkrivForm form;
  Open(form, QString(), PrintoutFlags());
  // The focus starts on Bildskärm, so Return presses it at once.
  QTest::keyClick(form.focusWidget(), Qt::Key_Return);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), kOutputScreen);
}

TEST(TSkrivForm, EachButtonGivesItsResult) {
  const struct {
    const char* name;
    int result;
  } cases[] = {{"btnAvbryt", 0}, {"btnBild", 1}, {"btnSkrivare", 2}, {"btnPDF", 5}};
  TSkrivForm form;
  for (const auto& c : cases) {
    Open(form, QString(), PrintoutFlags());
    // A press closes the dialog, so each case opens the form again first.
    QTest::keyClick(Button(form, c.name), Qt::Key_Space);
    EXPECT_FALSE(form.isVisible()) << c.name;
    EXPECT_EQ(form.result(), c.result) << c.name;
  }
}

TEST(TSkrivForm, EscMovesToAvbrytThenCancels) {
  TSkrivForm form;
  Open(form, QString(), PrintoutFlags());
  QSignalSpy finished(&form, &QDialog::finished);
  // The first Esc, on any button other than Avbryt, only moves the focus there and sends no
  // finished; the second Esc, on Avbryt, closes with the cancel result.
  QTest::keyClick(Button(form, "btnSkrivare"), Qt::Key_Escape);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.focusWidget(), Button(form, "btnAvbryt"));
  EXPECT_EQ(finished.count(), 0);
  QTest::keyClick(Button(form, "btnAvbryt"), Qt::Key_Escape);
  EXPECT_FALSE(form.isVisible());
  ASSERT_EQ(finished.count(), 1);
  EXPECT_EQ(finished.at(0).at(0).toInt(), kOutputCancel);
}

TEST(TSkrivForm, ClosingOtherwiseGivesZero) {
  TSkrivForm form;
  Open(form, QString(), PrintoutFlags());
  // Closing by other means than a button still leaves the cancel result.
  form.close();
  EXPECT_EQ(form.result(), kOutputCancel);
}

TEST(TSkrivForm, ModalChoiceReturnsTheButtonPressed) {
  TSkrivForm form;
  // Answered from inside the modal loop, as a user would.
  QMetaObject::invokeMethod(
      &form, [&form] { QTest::keyClick(Button(form, "btnPDF"), Qt::Key_Space); }, Qt::QueuedConnection);
  EXPECT_EQ(form.Choose(QString(), PrintoutFlags()), kOutputPdf);
}

}  // namespace
}  // namespace numora
