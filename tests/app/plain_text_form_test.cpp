// Text from outside the program (a tape file, a file name, the bank's answer, a note) is
// shown as the characters it is, never read as markup: the message boxes the program makes
// and every label of the window show plain text, and the messages and status lines quote
// the outside text as it was, "<h1>" and "<img>" and all.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextDocumentFragment>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/qt_seams.h"
#include "currency/riksbank_answer.h"
#include "kit/plain_text.h"
#include "support/files.h"
#include "support/form_fixture.h"
#include "support/tape_list_view.h"

namespace numora {
namespace {

namespace fs = std::filesystem;
using testing::FormFixture;

const QString kMarkup = QStringLiteral("<h1>BIG</h1><img src=x>");

QLabel* TextOf(QMessageBox& box) { return box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")); }

// What the running program's box shows of a message: the message itself, as plain text.
void ExpectShownAsItIs(const QString& message) {
  const auto box = MakeMessageBox(nullptr, QMessageBox::Information, message, QMessageBox::Ok, QMessageBox::Ok);
  box->show();
  QLabel* label = TextOf(*box);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(box->textFormat(), Qt::PlainText);
  EXPECT_EQ(label->textFormat(), Qt::PlainText);
  EXPECT_EQ(label->text(), message);
}

// The box is the one QtDialogs shows (Message and Ask), built without being run.
TEST(ProgramMessageBox, ShowsMarkupAsText) {
  const QString text = QStringLiteral("Riksbankens svar har ett felaktigt datum: \"") + kMarkup + QStringLiteral("\".");
  const auto box = MakeMessageBox(nullptr, QMessageBox::Question, text,
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
  box->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
  EXPECT_EQ(box->windowTitle(), "Numora");
  EXPECT_EQ(box->textFormat(), Qt::PlainText);
  QLabel* label = TextOf(*box);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->textFormat(), Qt::PlainText);
  EXPECT_EQ(label->text(), text);
  EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::Yes));
  ExpectShownAsItIs(kMarkup);
}

TEST(PlainToolTip, ShowsMarkupAsTextAndLeavesOtherTextAlone) {
  EXPECT_EQ(PlainToolTip("Hyra januari"), "Hyra januari");
  const QString shown = PlainToolTip(kMarkup + "\nrad två");
  EXPECT_TRUE(Qt::mightBeRichText(shown));  // so that Qt reads it as the markup it is
  EXPECT_EQ(QTextDocumentFragment::fromHtml(shown).toPlainText(), kMarkup + "\nrad två");
}

class OutsideTextInTheWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    hadAddress_ = qEnvironmentVariableIsSet(kRiksbankAddressVariable);
    savedAddress_ = qgetenv(kRiksbankAddressVariable);
    qunsetenv(kRiksbankAddressVariable);
  }
  void TearDown() override {
    if (hadAddress_) qputenv(kRiksbankAddressVariable, savedAddress_);
  }
  // The one message said since the last look, which must quote `quoted` as it is.
  void ExpectOneMessageQuoting(const QString& quoted) {
    ASSERT_EQ(f.dialogs.messages.size(), 1) << f.dialogs.messages.join("\n").toStdString();
    const QString message = f.dialogs.messages.takeFirst();
    EXPECT_TRUE(message.contains(quoted)) << message.toStdString();
    ExpectShownAsItIs(message);
  }

  FormFixture f;

 private:
  bool hadAddress_ = false;
  QByteArray savedAddress_;
};

TEST_F(OutsideTextInTheWindow, EveryLabelShowsPlainText) {
  f.Start();
  f.Action(MenuItem::AktiveraValuta)->trigger();
  f.Key("NoteBokTabs", Qt::Key_Return);
  f.Form().Page(f.Form().Shell().CurrentPage).ShowStatus(kMarkup);  // the page's status line
  auto* status = f.Form().findChild<QLabel*>(QStringLiteral("lblStatus"));
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->text(), kMarkup);
  f.Key("ValutaIn", Qt::Key_V);  // the register editor and its rates panel
  QStringList rich;
  for (QLabel* label : f.Form().findChildren<QLabel*>())
    if (label->textFormat() != Qt::PlainText) rich << label->objectName() + " \"" + label->text() + "\"";
  EXPECT_TRUE(rich.isEmpty()) << rich.join(", ").toStdString();
  EXPECT_GT(f.Form().findChildren<QLabel*>().size(), 30);
}

TEST_F(OutsideTextInTheWindow, ADamagedTapeFileIsQuotedAsItIs) {
  f.Start();
  const fs::path bad = f.Dir() / "skadad.remsa";
  std::ofstream(bad, std::ios::binary) << "numora-remsa 1\nkey 1 <h1>BIG</h1><img> 1\nend 1\n";
  f.files.picks = {bad};
  f.Action(MenuItem::OppnaRemsa)->trigger();
  ExpectOneMessageQuoting("<h1>BIG</h1><img>");
}

// Windows allows no "<" or ">" in a file name.
TEST_F(OutsideTextInTheWindow, NUMORA_POSIX_ONLY(AFileNameIsShownAsItIsInTheStatusLineAndTheMessages)) {
  f.Start();
  f.Enter("CounterIn", "100");
  f.files.picks = {f.Dir() / "<h1>kvartal<h1>"};
  f.Action(MenuItem::SparaRemsa)->trigger();
  ASSERT_TRUE(fs::exists(f.Dir() / "<h1>kvartal<h1>.remsa"));
  auto* status = f.Find<QLabel>("lblRemsaStatus");
  EXPECT_EQ(status->textFormat(), Qt::PlainText);
  EXPECT_EQ(status->text().remove(u'\n'), "Remsan är sparad i <h1>kvartal<h1>.remsa.");

  f.files.picks = {f.Dir() / "<img src=x>" / "kvartal"};  // no such folder
  f.Action(MenuItem::SparaRemsa)->trigger();
  ExpectOneMessageQuoting(QString::fromStdString((f.Dir() / "<img src=x>" / "kvartal.remsa").string()));
}

TEST_F(OutsideTextInTheWindow, TheBanksAnswerIsQuotedAsItIs) {
  f.Start();
  f.Action(MenuItem::AktiveraValuta)->trigger();
  f.Key("NoteBokTabs", Qt::Key_Return);
  f.Key("ValutaIn", Qt::Key_V);
  f.Key("tblValuta", Qt::Key_F6);
  f.rates.AnswerBody(R"([{"seriesId":"SEKEURPMI","date":"<img src=x><h1>HI</h1>","value":11.05}])");
  ExpectOneMessageQuoting("<img src=x><h1>HI</h1>");
}

// A note is typed by the user and kept in tape files: its tool tip on the tape shows it
// as typed.
TEST_F(OutsideTextInTheWindow, ANoteWithMarkupIsItsOwnToolTip) {
  f.Start();
  f.Enter("CounterIn", "100");
  f.Key("CounterIn", Qt::Key_PageDown);
  auto* list = f.Find<QListView>("boxRemsa");
  testing::SelectLine(list, 0);
  QTest::keyClick(list, Qt::Key_F2);
  QTest::keyClicks(f.Focused(), kMarkup);
  QTest::keyClick(f.Focused(), Qt::Key_Return);
  const QString tip = testing::LineToolTip(list, 0);
  EXPECT_EQ(QTextDocumentFragment::fromHtml(tip).toPlainText(), kMarkup) << tip.toStdString();
  auto* status = f.Find<QLabel>("lblRemsaStatus");
  EXPECT_EQ(status->textFormat(), Qt::PlainText);
  EXPECT_TRUE(status->text().remove(u'\n').contains(kMarkup)) << status->text().toStdString();
}

}  // namespace
}  // namespace numora
