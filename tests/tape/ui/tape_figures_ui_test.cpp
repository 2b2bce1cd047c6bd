// Figures of every size on the tape page, driven by real key events: balances of ten and
// more digits grouped by threes in the list, the data file and the PDF; lines wider than
// the list drawn whole within it; a note of 60 emoji; arithmetic errors said in Swedish.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QScrollBar>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "support/files.h"
#include "support/painted_text.h"
#include "support/pdf_text.h"
#include "support/shown.h"
#include "support/tape_list_view.h"
#include "tape/ui/tape_page_fixture.h"

namespace numora {
namespace {

namespace fs = std::filesystem;
using testing::FileBytes;
using testing::LineCount;
using testing::LineRect;
using testing::LineText;
using testing::LineToolTip;
using testing::PaintedText;
using testing::PaintedTexts;
using testing::SelectLine;
using testing::Shown;
using testing::TapePageTest;

class TapeFiguresTest : public TapePageTest {
 protected:
  // The texts the list paints on a row, left to right.
  std::vector<PaintedText> PaintedOnRow(int row) {
    const QRect rowRect = LineRect(list, row);
    std::vector<PaintedText> onRow;
    for (const PaintedText& painted : PaintedTexts(*list->viewport()))
      if (rowRect.contains(painted.box.center().toPoint())) onRow.push_back(painted);
    std::sort(onRow.begin(), onRow.end(), [](const auto& a, const auto& b) { return a.box.left() < b.box.left(); });
    return onRow;
  }

  // Every visible line is painted whole (no "…"), inside the list: nothing to scroll to.
  void ExpectEveryLineWholeInSight() {
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
    const double width = list->viewport()->width();
    for (int row = 0; row < LineCount(list); ++row) {
      const std::vector<PaintedText> painted = PaintedOnRow(row);
      ASSERT_FALSE(painted.empty()) << row;
      EXPECT_EQ(painted.front().text, LineText(list, row)) << row;
      EXPECT_GE(painted.front().box.left(), 0.0) << row;
      EXPECT_LE(painted.front().box.right(), width + 0.5) << row;
    }
  }

  QLineEdit* OpenNote(int row) {
    Key(Qt::Key_PageDown);
    SelectLine(list, row);
    QTest::keyClick(list, Qt::Key_F2);
    auto* note = Find<QLineEdit>("Anteckning");
    EXPECT_TRUE(note->hasFocus());
    return note;
  }

  // One key event per character, as a keyboard or an input method sends an emoji: its
  // text is both halves of the surrogate pair.
  static void TypeCharacters(QLineEdit* field, const QString& character, int times) {
    for (int i = 0; i < times; ++i)
      QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, character, Qt::NoModifier);
  }

  bool OpenFile(const char* name, const std::string& bytes) {
    const fs::path path = host.Dir() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    host.dialogs.messages.clear();
    return page->OpenTapeFile(path);
  }
  QString OpenFailure(const char* name, const QString& reason) {
    return "Remsan i filen " + QString::fromStdString((host.Dir() / name).string()) +
           " kan inte öppnas: beloppen ger ett räknefel (" + reason + ").";
  }
};

TEST_F(TapeFiguresTest, TwelveEightDigitAmountsGroupTheBalanceByThreesEverywhere) {
  for (int i = 0; i < 12; ++i) Enter("99999999");
  const QStringList lines = Lines();
  ASSERT_EQ(lines.size(), 12);
  EXPECT_EQ(lines[0], "+ 99 999 999.00   = 99 999 999.00");
  EXPECT_EQ(lines[9], "+ 99 999 999.00   =999 999 990.00");
  EXPECT_EQ(lines[10], "+ 99 999 999.00   =1 099 999 989.00");
  EXPECT_EQ(lines[11], "+ 99 999 999.00   =1 199 999 988.00");
  EXPECT_EQ(saldo->text(), Shown("1 199 999 988,00"));
  ExpectEveryLineWholeInSight();

  host.chooser.answers = {kOutputCancel};  // the data file stays for a look
  Key(Qt::Key_U);
  std::string records;
  for (const QString& line : lines) records += line.toStdString() + " \r\n";
  EXPECT_EQ(FileBytes(host.shell.ReportDir / "counter.rpd"), records);

  host.chooser.answers = {kOutputPdf};
  Key(Qt::Key_U);
  const fs::path pdf = host.shell.ExportDir / "Remsa.pdf";
  const auto words = testing::PdfWordLines(pdf);
  EXPECT_TRUE(testing::HasLine(words, "+ 99 999 999.00 =1 099 999 989.00")) << ::testing::PrintToString(words);
  EXPECT_TRUE(testing::HasLine(words, "+ 99 999 999.00 =1 199 999 988.00"));
  // The last digits of the long balances in the column of the shorter ones.
  const auto boxes = testing::PdfWords(pdf);
  const auto nine = testing::WordsNamed(boxes, "990.00");
  const auto ten = testing::WordsNamed(boxes, "989.00");
  ASSERT_EQ(nine.size(), 1u);
  ASSERT_EQ(ten.size(), 1u);
  EXPECT_NEAR(ten[0].xMax, nine[0].xMax, 0.2);
}

TEST_F(TapeFiguresTest, ANegativeTenDigitBalanceKeepsItsSignBeforeTheGroups) {
  for (int i = 0; i < 11; ++i) Enter("-99999999");
  EXPECT_EQ(Lines().back(), "- 99 999 999.00   =-1 099 999 989.00");
  EXPECT_EQ(saldo->text(), Shown("-1 099 999 989,00"));
  ExpectEveryLineWholeInSight();
}

TEST_F(TapeFiguresTest, LinesWiderThanTheListAreDrawnWholeWithinIt) {
  Enter("99999999,99");
  Type("99999999,99");
  Key(Qt::Key_X);
  EXPECT_EQ(Lines().back(), "x 99 999 999.99   =9 999 999 998 001 152.00");
  for (int i = 0; i < 2; ++i) {
    Type("99999999,99");
    Key(Qt::Key_X);
  }
  ASSERT_EQ(LineCount(list), 4);
  EXPECT_EQ(LineText(list, 3).size(), 64);  // a balance of 32 digits
  ExpectEveryLineWholeInSight();
  // Condensed: the longest line fills the list's width rather than running past it.
  EXPECT_GT(PaintedOnRow(3).front().box.right(), list->viewport()->width() - 12);
}

// A note shows on a second, smaller line under its entry: well over its first 25
// characters in sight, the rest cut with "…" at the list's edge; the entry stays whole.
TEST_F(TapeFiguresTest, ANoteShowsOnASecondLineUnderItsEntry) {
  Enter("1200");
  Enter("300");
  const QString note = QString(30, QLatin1Char('W')) + QString(30, QLatin1Char('n'));
  QLineEdit* field = OpenNote(0);
  QTest::keyClicks(field, note);
  QTest::keyClick(field, Qt::Key_Return);
  const std::vector<PaintedText> painted = PaintedOnRow(0);
  ASSERT_EQ(painted.size(), 2u);
  const PaintedText& entry = painted[0].box.top() < painted[1].box.top() ? painted[0] : painted[1];
  const PaintedText& shown = &entry == &painted[0] ? painted[1] : painted[0];
  EXPECT_EQ(entry.text, "+      1 200.00   =      1 200.00");
  EXPECT_GE(shown.box.top(), entry.box.bottom() - 1);
  EXPECT_TRUE(shown.text.startsWith(note.left(25))) << shown.text.toStdString();
  EXPECT_TRUE(shown.text.endsWith(QChar(0x2026))) << shown.text.toStdString();
  EXPECT_LE(shown.box.right(), list->viewport()->width() + 0.5);
  // The line under it keeps its place below the note.
  EXPECT_GE(LineRect(list, 1).top(), shown.box.bottom() - 1);
  EXPECT_EQ(PaintedOnRow(1).size(), 1u);
}

// Lines with notes are taller, so fewer fit: the newest line still comes into sight.
TEST_F(TapeFiguresTest, TheNewestLineStaysInSightWhenNotedLinesFillTheList) {
  for (int i = 1; i <= 12; ++i) Enter(QString::number(i));
  for (int row = 0; row < 12; ++row) {
    QLineEdit* field = OpenNote(row);
    QTest::keyClicks(field, QStringLiteral("rad %1").arg(row + 1));
    QTest::keyClick(field, Qt::Key_Return);
  }
  QTest::keyClick(list, Qt::Key_Escape);
  Enter("13");
  const QRect last = LineRect(list, 12);
  EXPECT_TRUE(list->viewport()->rect().contains(last)) << last.top() << " " << list->viewport()->height();
  EXPECT_EQ(PaintedOnRow(12).front().text, LineText(list, 12));
}

TEST_F(TapeFiguresTest, ANoteTakesSixtyCharactersHoweverWideTheirEncoding) {
  Enter("100");
  const QString emoji = QString::fromUtf8("😀");
  ASSERT_EQ(emoji.size(), 2);  // a surrogate pair
  QString sixty;
  for (int i = 0; i < 60; ++i) sixty += emoji;

  QLineEdit* note = OpenNote(0);
  TypeCharacters(note, emoji, 61);
  EXPECT_EQ(note->text(), sixty);
  note->home(false);
  QTest::keyClick(note, Qt::Key_A);  // a full field takes nothing in front either
  EXPECT_EQ(note->text(), sixty);
  QTest::keyClick(note, Qt::Key_Return);
  EXPECT_EQ(LineToolTip(list, 0), sixty);
  EXPECT_EQ(page->Document().NoteOf(0), sixty.toStdString());

  note = OpenNote(0);
  note->selectAll();
  QTest::keyClicks(note, QString(61, QLatin1Char('x')));
  EXPECT_EQ(note->text(), QString(60, QLatin1Char('x')));
  note->selectAll();
  TypeCharacters(note, QString::fromUtf8("å"), 59);
  TypeCharacters(note, emoji, 2);
  EXPECT_EQ(note->text(), QString(59, QChar(0xE5)) + emoji);
}

TEST_F(TapeFiguresTest, ArithmeticErrorsInTheProgramsOwnMessagesAreSwedish) {
  std::string overflow = "numora-remsa 1\nkey 1 enter 1000\n";
  for (int id = 2; id <= 7; ++id) overflow += "key " + std::to_string(id) + " times 99999999.99\n";
  overflow += "end 7\n";
  EXPECT_FALSE(OpenFile("stor.remsa", overflow));
  EXPECT_EQ(host.dialogs.messages, QStringList{OpenFailure("stor.remsa", "talet blir för stort")});

  EXPECT_FALSE(OpenFile("noll.remsa",
                        "numora-remsa 1\nkey 1 enter 100\nkey 2 vat -100 vat=25,12,6\n"
                        "key 3 minus -100\nend 3\n"));
  EXPECT_EQ(host.dialogs.messages, QStringList{OpenFailure("noll.remsa", "division med noll")});

  Enter("1000");
  for (int i = 0; i < 4; ++i) {
    Type("99999999");
    Key(Qt::Key_X);
  }
  host.dialogs.messages.clear();
  Key(Qt::Key_PageDown);
  SelectLine(list, 0);
  QTest::keyClick(list, Qt::Key_Return);
  auto* nytt = Find<EntryField>("NyttBelopp");
  nytt->selectAll();
  QTest::keyClicks(nytt, "99999999");
  QTest::keyClick(nytt, Qt::Key_Return);
  EXPECT_EQ(host.dialogs.messages,
            QStringList{"Rättelsen ger ett räknefel (talet blir för stort). Remsan är oförändrad."});
}

// A typed amount the entry field could never have taken makes the file refused, with the
// line that holds it; the tape on the page stays.
TEST_F(TapeFiguresTest, AFileWithAnAmountNoOneCouldTypeIsRefused) {
  Enter("42");
  EXPECT_FALSE(OpenFile("stor.remsa", "numora-remsa 1\nkey 1 enter 5\nkey 2 plus 1e30\nend 2\n"));
  ASSERT_EQ(host.dialogs.messages.size(), 1);
  EXPECT_EQ(host.dialogs.messages[0], "Remsan i filen " + QString::fromStdString((host.Dir() / "stor.remsa").string()) +
                                          " kan inte öppnas: filen är skadad (rad 3: beloppet \"1e30\" kan inte ha "
                                          "slagits in (högst ±99 999 999,99)).");
  EXPECT_EQ(Lines(), QStringList{"+         42.00   =         42.00"});
}

}  // namespace
}  // namespace numora
