// The tape as a document on its page: undo and redo, notes, lines without a typed amount,
// tape files saved and opened through the file dialogs, and bad files refused.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <fstream>

#include "core/cp1252.h"
#include "platform/path_text.h"
#include "report/report_table.h"
#include "support/files.h"
#include "support/pdf_text.h"
#include "support/tape_list_view.h"
#include "tape/tape_file.h"
#include "tape/ui/tape_page_fixture.h"

namespace numora {
namespace {

namespace fs = std::filesystem;
using testing::FileBytes;
using testing::LineCount;
using testing::LineText;
using testing::LineToolTip;
using testing::SelectLine;
using testing::TapePageTest;

class TapeDocumentPageTest : public TapePageTest {
 protected:
  void Trigger(MenuItem item) { host.MenuAction(item)->trigger(); }
  void IntoTape(int row) {
    Key(Qt::Key_PageDown);
    SelectLine(list, row);
  }
  // What the status line says; it is broken into lines where the label's width ends, which
  // depends on the fonts' widths.
  QString Status() { return Find<QLabel>("lblRemsaStatus")->text().remove(u'\n'); }
  // 100, its VAT part and the total, then × 3: lines 1 and 2 show no typed amount.
  void TypeTapeWithAVatTotalAndATimes() {
    Enter("100");
    Type("1");
    Key(Qt::Key_M);
    Key(Qt::Key_Return);
    Type("3");
    Key(Qt::Key_X);
  }
  void Correct(int row, const QString& amount) {
    IntoTape(row);
    QTest::keyClick(list, Qt::Key_Return);
    auto* nytt = Find<EntryField>("NyttBelopp");
    nytt->selectAll();
    QTest::keyClicks(nytt, amount);
    QTest::keyClick(nytt, Qt::Key_Return);
  }
  void WriteNote(int row, const QString& note, Qt::Key end = Qt::Key_Return) {
    IntoTape(row);
    QTest::keyClick(list, Qt::Key_F2);
    auto* field = Find<QLineEdit>("Anteckning");
    EXPECT_TRUE(field->hasFocus());
    field->selectAll();
    QTest::keyClicks(field, note);
    QTest::keyClick(field, end);
  }
  void BackToCounterIn() { QTest::keyClick(list, Qt::Key_Escape); }
};

TEST_F(TapeDocumentPageTest, UndoAndRedoKeysWalkThroughACorrectionAndADeletion) {
  Enter("100");
  Enter("200");
  Enter("300");
  const QStringList typed = Lines();
  Correct(1, "250");
  const QStringList corrected = Lines();
  IntoTape(0);
  QTest::keyClick(list, Qt::Key_Delete);
  const QStringList removed = Lines();
  ASSERT_EQ(removed.size(), 2);
  BackToCounterIn();
  ASSERT_TRUE(in->hasFocus());

  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Lines(), corrected);
  EXPECT_EQ(saldo->text(), "650,00");
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Lines(), typed);
  EXPECT_EQ(saldo->text(), "600,00");
  Key(Qt::Key_Y, Qt::ControlModifier);
  Trigger(MenuItem::GorOmCounter);
  EXPECT_EQ(Lines(), removed);
  EXPECT_EQ(saldo->text(), "550,00");
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Status(), "Det finns inget att göra om.");
  // The menu item and N: N is undone like any other step.
  Key(Qt::Key_N);
  EXPECT_EQ(LineCount(list), 0);
  Trigger(MenuItem::AngraCounter);
  EXPECT_EQ(Lines(), removed);
}

TEST_F(TapeDocumentPageTest, ALineWithoutATypedAmountSaysSoAndStaysAsItIs) {
  TypeTapeWithAVatTotalAndATimes();
  const QStringList before = Lines();
  for (int row : {1, 2}) {
    IntoTape(row);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(PanelShown("pnlNyttBelopp"));
    EXPECT_EQ(Status(), "Raden visar inget inslaget belopp och kan inte rättas.");
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(Lines(), before);
    BackToCounterIn();
    Type("1");
    EXPECT_EQ(Status(), "") << "the next key clears the status";
    Key(Qt::Key_Delete);
  }
}

// A line that could not be corrected, then one that could: the first answer goes with the
// successful correction.
TEST_F(TapeDocumentPageTest, ASuccessfulCorrectionClearsWhatTheLineBeforeSaid) {
  TypeTapeWithAVatTotalAndATimes();
  IntoTape(1);
  QTest::keyClick(list, Qt::Key_Return);
  ASSERT_EQ(Status(), "Raden visar inget inslaget belopp och kan inte rättas.");
  QTest::keyClick(list, Qt::Key_Up);
  QTest::keyClick(list, Qt::Key_Return);
  ASSERT_TRUE(PanelShown("pnlNyttBelopp"));
  auto* field = Find<EntryField>("NyttBelopp");
  field->selectAll();
  QTest::keyClicks(field, "200");
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_FALSE(PanelShown("pnlNyttBelopp"));
  EXPECT_TRUE(Lines()[0].startsWith("+        200.00")) << Lines()[0].toStdString();
  EXPECT_EQ(Status(), "");
}

TEST_F(TapeDocumentPageTest, ACorrectionThatWouldOverflowIsRefusedWithAMessage) {
  Enter("1000");
  for (int i = 0; i < 4; ++i) {
    Type("99999999");
    Key(Qt::Key_X);
  }
  const QStringList before = Lines();
  Correct(0, "99999999");
  ASSERT_EQ(host.dialogs.messages.size(), 1);
  EXPECT_TRUE(host.dialogs.messages[0].startsWith("Rättelsen ger ett räknefel ("))
      << host.dialogs.messages[0].toStdString();
  EXPECT_TRUE(host.dialogs.messages[0].endsWith("). Remsan är oförändrad."));
  EXPECT_EQ(Lines(), before);
}

TEST_F(TapeDocumentPageTest, ANoteIsWrittenWithF2ShownAfterItsLineAndUndone) {
  Enter("1200");
  Enter("300");
  WriteNote(0, "Hyra januari");
  EXPECT_TRUE(list->hasFocus());
  EXPECT_FALSE(PanelShown("pnlAnteckning"));
  EXPECT_EQ(LineText(list, 0), "+      1 200.00   =      1 200.00  Hyra januari");
  EXPECT_EQ(LineToolTip(list, 0), "Hyra januari");
  EXPECT_EQ(LineToolTip(list, 1), "");
  WriteNote(0, "något annat", Qt::Key_Escape);  // Esc drops the change
  EXPECT_EQ(LineToolTip(list, 0), "Hyra januari");
  BackToCounterIn();
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(LineText(list, 0), "+      1 200.00   =      1 200.00");
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(LineToolTip(list, 0), "Hyra januari");
}

// With notes the tape prints them in a column of their own, from the same data file name.
TEST_F(TapeDocumentPageTest, NotesArePrintedToTheRightOfTheirLines) {
  Enter("1200");
  Enter("300");
  WriteNote(1, "el, februari");
  BackToCounterIn();
  host.chooser.answers = {kOutputCancel};  // the data file stays for a look
  Key(Qt::Key_U);
  EXPECT_EQ(FileBytes(host.Dir() / "RPD" / "counter.rpd"),
            Utf8ToCp1252("+      1 200.00   =      1 200.00 \t\r\n"
                         "+        300.00   =      1 500.00 \tel, februari\r\n"));
  host.chooser.answers = {kOutputPdf};
  Key(Qt::Key_U);
  const auto pdf = testing::PdfWordLines(host.Dir() / "Export" / "Remsa.pdf");
  EXPECT_TRUE(testing::HasLine(pdf, "+ 300.00 = 1 500.00 el, februari")) << ::testing::PrintToString(pdf);
  EXPECT_TRUE(testing::HasLine(pdf, "+ 1 200.00 = 1 200.00"));
}

TEST_F(TapeDocumentPageTest, ATapeIsSavedAndOpenedAgainWithItsNotes) {
  Enter("100");
  Type("3");
  Key(Qt::Key_X);
  WriteNote(1, "tre stycken");
  BackToCounterIn();
  const QStringList tape = Lines();
  host.files.picks = {host.Dir() / "kvartal"};
  Trigger(MenuItem::SparaRemsa);
  ASSERT_EQ(host.files.asked.size(), 1u);
  EXPECT_EQ(host.files.asked[0].title, "Spara remsa som");
  EXPECT_EQ(host.files.asked[0].filter, "Remsor (*.remsa)");
  const fs::path saved = host.Dir() / "kvartal.remsa";
  ASSERT_TRUE(fs::exists(saved));
  EXPECT_EQ(FileBytes(saved).rfind("numora-remsa 1\n", 0), 0u);
  EXPECT_EQ(Status(), "Remsan är sparad i kvartal.remsa.");

  Key(Qt::Key_N);
  Enter("5");
  host.files.picks = {saved};
  Trigger(MenuItem::OppnaRemsa);
  EXPECT_EQ(Lines(), tape);
  EXPECT_EQ(saldo->text(), "300,00");
  EXPECT_TRUE(host.dialogs.messages.isEmpty()) << host.dialogs.messages.join("|").toStdString();
  // Opening is a step like any other: undone, the tape before it is back.
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Lines(), (QStringList{"+          5.00   =          5.00"}));
  // A cancelled dialog does nothing.
  Trigger(MenuItem::OppnaRemsa);
  EXPECT_EQ(LineCount(list), 1);
}

// Tape files start where the last one was saved or opened, kept between runs; the first
// time in the documents folder (home when there is none), never in the data directory.
class ScopedHome {
 public:
  explicit ScopedHome(const fs::path& home) : old_(qgetenv("HOME")), oldConfig_(qgetenv("XDG_CONFIG_HOME")) {
    qputenv("HOME", QByteArray::fromStdString(home.string()));
    qunsetenv("XDG_CONFIG_HOME");
  }
  ~ScopedHome() {
    qputenv("HOME", old_);
    if (oldConfig_.isEmpty())
      qunsetenv("XDG_CONFIG_HOME");
    else
      qputenv("XDG_CONFIG_HOME", oldConfig_);
  }

 private:
  QByteArray old_;
  QByteArray oldConfig_;
};

TEST_F(TapeDocumentPageTest, NUMORA_NOT_UNDER_WINE(TheFileDialogsStartInTheDocumentsFolderOrHome)) {
  const fs::path home = host.Dir() / "hem";
  fs::create_directories(home);
  ScopedHome scoped(home);
  Enter("100");
  Trigger(MenuItem::SparaRemsa);  // cancelled
  Trigger(MenuItem::OppnaRemsa);  // cancelled
  ASSERT_EQ(host.files.asked.size(), 2u);
  EXPECT_EQ(host.files.asked[0].start, home / "Remsa 2026-12-16.remsa");  // no Documents folder
  EXPECT_EQ(host.files.asked[1].start, home);

  fs::create_directories(home / "Documents");
  Trigger(MenuItem::OppnaRemsa);
  EXPECT_EQ(host.files.asked[2].start, home / "Documents");
}

TEST_F(TapeDocumentPageTest, TheFileDialogsProposeTodaysNameWhereTheLastTapeFileWas) {
  Enter("100");
  const fs::path folder = host.Dir() / "Bokslut åren";
  fs::create_directories(folder);
  host.files.picks = {folder / "kvartal.remsa"};
  Trigger(MenuItem::SparaRemsa);
  ASSERT_TRUE(fs::exists(folder / "kvartal.remsa"));
  Trigger(MenuItem::SparaRemsa);
  Trigger(MenuItem::OppnaRemsa);
  ASSERT_EQ(host.files.asked.size(), 3u);
  EXPECT_NE(host.files.asked[0].start.parent_path(), folder);  // the first time: not there yet
  EXPECT_EQ(host.files.asked[1].start, folder / "Remsa 2026-12-16.remsa");
  EXPECT_EQ(host.files.asked[2].start, folder);
  // The folder is kept for the next run, in the settings file.
  EXPECT_NE(FileBytes(host.Dir() / "Installningar.txt").find("remsmapp=" + Utf8Path(folder) + "\n"), std::string::npos);
}

// A note is read with keys only: while its line is selected the status line under the tape
// shows it whole (wrapped, between words where it can), and nothing once the line is left.
TEST_F(TapeDocumentPageTest, TheSelectedLinesNoteIsShownWholeInTheStatusLine) {
  const QString notes[] = {
      QString(60, QLatin1Char('W')),
      QStringLiteral("Hyra for lokalen pa Storgatan 12, januari-mars, moms 25 %"),
      QStringLiteral("<b>inte fetstil</b> & inget annat"),
  };
  Enter("100");
  Enter("200");
  auto* status = Find<QLabel>("lblRemsaStatus");
  for (const QString& note : notes) {
    SCOPED_TRACE(note.toStdString());
    WriteNote(1, note);
    EXPECT_EQ(status->text().remove(QLatin1Char('\n')), "Anteckning: " + note);
    for (const QString& line : status->text().split(QLatin1Char('\n')))
      EXPECT_LE(status->fontMetrics().horizontalAdvance(line), status->width()) << line.toStdString();
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(status->text(), "");
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(status->text().remove(QLatin1Char('\n')), "Anteckning: " + note);
    BackToCounterIn();
    EXPECT_EQ(status->text(), "");
  }
  // Words are kept whole where they fit.
  WriteNote(1, notes[1]);
  for (const QString& line : status->text().split(QLatin1Char('\n')))
    EXPECT_TRUE(line.endsWith(QLatin1Char(' ')) || notes[1].endsWith(line)) << line.toStdString();
}

struct BadFile {
  const char* name;
  std::string bytes;
  const char* says;
};

TEST_F(TapeDocumentPageTest, EachKindOfBadFileIsNamedAndTheTapeStays) {
  std::string tooLarge = "numora-remsa 1\n";
  tooLarge.resize(kMaxTapeFileBytes + 1, 'x');
  std::string overflow = "numora-remsa 1\nkey 1 enter 1000\n";
  for (int id = 2; id <= 7; ++id) overflow += "key " + std::to_string(id) + " times 99999999\n";
  overflow += "end 7\n";
  const BadFile files[] = {
      {"inte.remsa", "Kära dagbok\n", "filen är ingen remsa från Numora"},
      {"ny.remsa", "numora-remsa 9\nend 0\n", "nyare version"},
      {"skadad.remsa", "numora-remsa 1\nkey 1 bogus 5\nend 1\n", "filen är skadad (rad 2"},
      {"avkortad.remsa", "numora-remsa 1\nkey 1 enter 5\nkey 2 ent", "filen är avkortad"},
      {"stor.remsa", tooLarge, "filen är för stor"},
      {"fel.remsa", overflow, "beloppen ger ett räknefel"},
  };
  Enter("42");
  const QStringList tape = Lines();
  for (const BadFile& bad : files) {
    const fs::path path = host.Dir() / bad.name;
    std::ofstream(path, std::ios::binary) << bad.bytes;
    host.dialogs.messages.clear();
    ASSERT_FALSE(page->OpenTapeFile(path)) << bad.name;
    ASSERT_EQ(host.dialogs.messages.size(), 1) << bad.name;
    const QString message = host.dialogs.messages[0];
    EXPECT_TRUE(message.startsWith("Remsan i filen " + QString::fromStdString(path.string()) + " kan inte öppnas: "))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8(bad.says))) << message.toStdString();
    EXPECT_EQ(Lines(), tape) << bad.name;
    EXPECT_EQ(FileBytes(path), bad.bytes) << "nothing is written";
  }
  host.dialogs.messages.clear();
  EXPECT_FALSE(page->OpenTapeFile(host.Dir() / "saknas.remsa"));
  ASSERT_EQ(host.dialogs.messages.size(), 1);
  EXPECT_TRUE(host.dialogs.messages[0].endsWith("kan inte öppnas: filen eller mappen finns inte."));
  EXPECT_FALSE(page->Document().CanRedo());
  EXPECT_EQ(page->Document().UndoDepth(), 1u);
}

// A write the system refuses half-way, as on a full disk: the earlier file stays whole.
TEST_F(TapeDocumentPageTest, NUMORA_POSIX_ONLY(ASaveThatFailsLeavesTheEarlierFileWhole)) {
  for (int i = 1; i <= 300; ++i) Enter(QString::number(i));
  const fs::path path = host.Dir() / "remsa.remsa";
  std::ofstream(path, std::ios::binary) << "the earlier tape";
  bool saved = true;
  {
    testing::FileSizeLimit limit(2048);
    ASSERT_TRUE(limit.Set());
    saved = page->SaveTapeFile(path);
  }
  EXPECT_FALSE(saved);
  EXPECT_EQ(FileBytes(path), "the earlier tape");
  ASSERT_EQ(host.dialogs.messages.size(), 1);
  EXPECT_EQ(host.dialogs.messages[0], "Kan ej spara remsan i filen " + QString::fromStdString(path.string()) +
                                          ": filen är för stor. En tidigare fil med det namnet är orörd.");
}

// A tape longer than version 1 of the file holds is saved (as the kept tape is: the same
// writer) and opened again: what the program holds it can always write and read back.
TEST_F(TapeDocumentPageTest, ATapeLongerThanVersionOneHoldsIsSavedAndOpenedAgain) {
  std::string text = "numora-remsa 1\n";
  for (std::size_t id = 1; id <= kVersion1MaxActions; ++id)
    text += "key " + std::to_string(id) + " store " + (id % 2 ? "1" : "2") + "\n";
  text += "end " + std::to_string(kVersion1MaxActions) + "\n";
  const fs::path full = host.Dir() / "full.remsa";
  std::ofstream(full, std::ios::binary) << text;
  ASSERT_TRUE(page->OpenTapeFile(full));
  ASSERT_TRUE(page->SaveTapeFile(full));  // as long as version 1 holds: written as version 1
  EXPECT_TRUE(FileBytes(full) == text);   // no diff of two 400 kB texts if not
  Type("3");
  Key(Qt::Key_S);
  ASSERT_EQ(page->Document().Actions().size(), kVersion1MaxActions + 1);
  ASSERT_TRUE(page->SaveTapeFile(full));
  EXPECT_TRUE(FileBytes(full).starts_with("numora-remsa 2\n"));
  EXPECT_TRUE(host.dialogs.messages.empty()) << host.dialogs.messages.join("\n").toStdString();

  Key(Qt::Key_N);
  ASSERT_TRUE(page->OpenTapeFile(full));
  EXPECT_EQ(page->Document().Actions().size(), kVersion1MaxActions + 1);
  EXPECT_EQ(page->Document().Actions().back().key, TapeKey::StoreConstant);
}

}  // namespace
}  // namespace numora
