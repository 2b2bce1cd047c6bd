// What Qt draws for the program speaks Swedish whatever the machine's locale: the buttons
// of its message boxes, the print dialog and the preview. Without the catalogues the
// questions still work, in English.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTimer>
#include <QTranslator>

#include "app/numora_application.h"
#include "app/qt_seams.h"
#include "support/files.h"

namespace numora::testing {
namespace {

// The catalogues for one test, taken away after it so that other tests see Qt as it is.
class SwedishQt : public ::testing::Test {
 protected:
  void SetUp() override { installed = InstallSwedishTranslations(*qApp); }
  void TearDown() override { RemoveTranslations(); }

  static void RemoveTranslations() {
    for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
      QCoreApplication::removeTranslator(t);
      delete t;
    }
  }

  int installed = 0;
};

struct BoxSeen {
  QStringList buttons;  // as drawn, with their mnemonics
  QStringList spoken;   // as a screen reader names them
};

// Answers the next message box with the button whose text is `answer` and records what the
// box offered. Nothing blocks: the box is answered from the event loop it runs.
void AnswerNextBox(BoxSeen& seen, const QString& answer) {
  QTimer::singleShot(0, [&seen, answer] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    QAbstractButton* chosen = nullptr;
    for (QAbstractButton* b : box->buttons()) {
      seen.buttons << b->text();
      seen.spoken << QString(b->text()).remove(u'&');
      if (QString(b->text()).remove(u'&') == answer) chosen = b;
    }
    if (chosen)
      chosen->click();
    else
      box->reject();
  });
}

TEST_F(SwedishQt, TheQuitQuestionAnswersJaAndNej) {
  ASSERT_EQ(installed, 2);
  QtDialogs dialogs;
  BoxSeen seen;
  AnswerNextBox(seen, QStringLiteral("Nej"));
  EXPECT_EQ(dialogs.Ask(QStringLiteral("Avsluta programarbete?"), false), Answer::No);
  seen.spoken.sort();
  EXPECT_EQ(seen.spoken, (QStringList{"Ja", "Nej"}));
  EXPECT_TRUE(seen.buttons.contains(QStringLiteral("&Ja")));

  BoxSeen again;
  AnswerNextBox(again, QStringLiteral("Ja"));
  EXPECT_EQ(dialogs.Ask(QStringLiteral("Avsluta programarbete?"), false), Answer::Yes);
}

TEST_F(SwedishQt, TheClipboardOfferAnswersJaNejAvbrytAndAMessageOk) {
  QtDialogs dialogs;
  BoxSeen offer;
  AnswerNextBox(offer, QStringLiteral("Avbryt"));
  EXPECT_EQ(dialogs.Ask(QStringLiteral("Kopiera 1 234,50 kr till Urklipp?"), true), Answer::Cancel);
  offer.spoken.sort();  // the order is the desktop's
  EXPECT_EQ(offer.spoken, (QStringList{"Avbryt", "Ja", "Nej"}));

  BoxSeen message;
  AnswerNextBox(message, QStringLiteral("OK"));
  dialogs.Message(QStringLiteral("Felaktiga datum!"));
  EXPECT_EQ(message.spoken, QStringList{"OK"});
}

// On Windows the print dialog is the system's own, in the system's language.
TEST_F(SwedishQt, NUMORA_NOT_UNDER_WINE(ThePrintDialogIsSwedish)) {
  QPrinter printer;
  QPrintDialog dialog(&printer);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Skriv ut"));
  QStringList buttons;
  for (auto* box : dialog.findChildren<QDialogButtonBox*>())
    for (QAbstractButton* b : box->buttons()) buttons << QString(b->text()).remove(u'&');
  EXPECT_TRUE(buttons.contains(QStringLiteral("Skriv ut"))) << buttons.join(u'|').toStdString();
  EXPECT_TRUE(buttons.contains(QStringLiteral("Avbryt"))) << buttons.join(u'|').toStdString();
  EXPECT_FALSE(buttons.contains(QStringLiteral("Print")));
  EXPECT_FALSE(buttons.contains(QStringLiteral("Cancel")));
}

TEST_F(SwedishQt, ThePreviewsToolsAreSwedish) {
  QPrinter printer;
  QPrintPreviewDialog dialog(&printer);
  QStringList tips;
  for (QAction* a : dialog.findChildren<QAction*>())
    if (!a->text().isEmpty()) tips << a->toolTip();
  for (const char* tip : {"Nästa sida", "Föregående sida", "Anpassa till bredd", "Zooma in", "Skriv ut", "Stående"})
    EXPECT_TRUE(tips.contains(QString::fromUtf8(tip))) << tip << " in " << tips.join(u'|').toStdString();
  for (const char* english : {"Next page", "Fit width", "Zoom in", "Print", "Portrait"})
    EXPECT_FALSE(tips.contains(QString::fromLatin1(english))) << english;
}

// Without any catalogue the question still works, in Qt's own English.
TEST_F(SwedishQt, WithoutTheCataloguesTheQuestionStillWorks) {
  RemoveTranslations();
  QtDialogs dialogs;
  BoxSeen seen;
  AnswerNextBox(seen, QStringLiteral("Yes"));
  EXPECT_EQ(dialogs.Ask(QStringLiteral("Avsluta programarbete?"), false), Answer::Yes);
  seen.spoken.sort();
  EXPECT_EQ(seen.spoken, (QStringList{"No", "Yes"}));
}

}  // namespace
}  // namespace numora::testing
