// Larger text: "Textstorlek" under "Arkiv" keeps one of four sizes in the settings file and
// says when it takes effect; the program's entry turns the kept size into Qt's scale
// factor, unless the user has set one. The window drawn at a size (this program runs again
// at 150 % in the suite) keeps every caption whole and fits a 1280 by 1024 screen.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <filesystem>
#include <fstream>

#include "app/text_size_menu.h"
#include "platform/path_text.h"
#include "core/settings_file.h"
#include "support/files.h"
#include "support/form_fixture.h"

namespace numora {
namespace {

namespace fs = std::filesystem;
using testing::FileBytes;
using testing::FormFixture;

// Binary mode keeps the bytes exactly as given, with no newline translation on Windows. The stream
// is a temporary, so it is closed and flushed at the end of the statement, before the next line
// reads the file.
void WriteFile(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// Separators are skipped, so the expected lists don't depend on them. A submenu is named by its
// menu's objectName, not its action's.
QStringList NamesOf(const QList<QAction*>& actions) {
  QStringList names;
  for (QAction* a : actions)
    if (!a->isSeparator()) names << (a->menu() ? a->menu()->objectName() : a->objectName());
  return names;
}

// In a fresh fixture the size submenu comes last in Arkiv, after the menu's own items, and only
// the 100 item is ticked.
TEST(TextSizeMenu, ComesAfterTheArkivMenusOwnItemsWithFourSizesOneTicked) {
  FormFixture f;
  f.Start();
  auto* arkiv = f.Form().menuBar()->findChild<QMenu*>(QStringLiteral("mnuArkiv"));
  ASSERT_NE(arkiv, nullptr);
  EXPECT_EQ(NamesOf(arkiv->actions()),
            QStringList({"mnuNollaAlla", "mnuSpara", "mnuUtskrift", "mnuAvsluta", "mnuExportera", "mnuTextstorlek"}));
  auto* sizes = arkiv->findChild<QMenu*>(QStringLiteral("mnuTextstorlek"));
  ASSERT_NE(sizes, nullptr);
  EXPECT_EQ(sizes->title(), "&Textstorlek");
  EXPECT_EQ(NamesOf(sizes->actions()),
            QStringList({"mnuTextstorlek100", "mnuTextstorlek125", "mnuTextstorlek150", "mnuTextstorlek200"}));
  QStringList captions;
  for (QAction* item : sizes->actions()) {
    captions << item->text();
    EXPECT_TRUE(item->isCheckable());
    ASSERT_NE(item->actionGroup(), nullptr);
    EXPECT_EQ(item->actionGroup()->exclusionPolicy(), QActionGroup::ExclusionPolicy::Exclusive);
    // Each item is checked against its own name, so a failure names the item wrongly ticked or
    // left unticked.
    EXPECT_EQ(item->isChecked(), item->objectName() == "mnuTextstorlek100") << item->objectName().toStdString();
  }
  // Each has an access letter of its own.
  EXPECT_EQ(captions, QStringList({QString::fromUtf8("&100\u00A0%"), QString::fromUtf8("12&5\u00A0%"),
                                   QString::fromUtf8("15&0\u00A0%"), QString::fromUtf8("&200\u00A0%")}));
}

// The settings file is written before the choice is made. This shows the choice is added after the
// lines already there, with the header and "amorteringsplan=exakt" left as they were.
TEST(TextSizeMenu, AChosenSizeIsKeptBesideTheOtherChoicesAndSaidToApplyAtTheNextStart) {
  FormFixture f;
  f.Start();
  const fs::path file = f.Dir() / kSettingsFileName;
  WriteFile(file, "Numora inställningar 1\namorteringsplan=exakt\n");
  f.Find<QAction>("mnuTextstorlek150")->trigger();
  EXPECT_EQ(FileBytes(file), "Numora inställningar 1\namorteringsplan=exakt\ntextstorlek=150\n");
  EXPECT_TRUE(f.Find<QAction>("mnuTextstorlek150")->isChecked());
  EXPECT_FALSE(f.Find<QAction>("mnuTextstorlek100")->isChecked());
  EXPECT_EQ(f.Find<QLabel>("lblRemsaStatus")->text(),
            QString::fromUtf8("Textstorleken 150\u00A0% gäller från nästa start."));
  EXPECT_TRUE(f.dialogs.messages.isEmpty());

  // Back to the size this run is drawn at: nothing waits for the next start.
  f.Find<QAction>("mnuTextstorlek100")->trigger();
  // Choosing again replaces the kept line instead of adding a second one: the file still holds a
  // single textstorlek line, now 100.
  EXPECT_EQ(FileBytes(file), "Numora inställningar 1\namorteringsplan=exakt\ntextstorlek=100\n");
  EXPECT_EQ(f.Find<QLabel>("lblRemsaStatus")->text(), QString::fromUtf8("Textstorleken 100\u00A0% gäller redan."));
}

// The message goes to the status line of the page shown, here the interest page, not to the
// tape's. The kept value is read back through ReadKeptSetting and TextSizeOf as 200.
TEST(TextSizeMenu, IsSaidUnderThePageShown) {
  FormFixture f;
  f.Start();
  f.Form().NoteBok()->setCurrentIndex(kInterestPage);
  f.Find<QAction>("mnuTextstorlek200")->trigger();
  auto* status = f.Form().Page(kInterestPage).findChild<QLabel*>(QStringLiteral("lblStatus"));
  ASSERT_NE(status, nullptr);
  EXPECT_TRUE(status->isVisible());
  EXPECT_EQ(status->text(), QString::fromUtf8("Textstorleken 200\u00A0% gäller från nästa start."));
  EXPECT_EQ(TextSizeOf(ReadKeptSetting(f.Dir() / kSettingsFileName, kTextSizeSetting)), 200);
}

TEST(TextSizeMenu, ADamagedSettingsFileIsSaidAndLeftAsItIs) {
  FormFixture f;
  f.Start();
  const fs::path file = f.Dir() / kSettingsFileName;
  const std::string damaged = "Numora inställningar 1\ntrasig\n";
  WriteFile(file, damaged);
  f.Find<QAction>("mnuTextstorlek125")->trigger();
  ASSERT_EQ(f.dialogs.messages.size(), 1);
  EXPECT_EQ(f.dialogs.messages[0],
            QString::fromUtf8("Textstorleken kan inte sparas till nästa gång i %1: filen är skadad (rad 2: raden "
                              "saknar likhetstecken)")
                .arg(QString::fromStdString(Utf8Path(file))));
  EXPECT_EQ(FileBytes(file), damaged);
  EXPECT_NE(f.Find<QLabel>("lblRemsaStatus")->text(),
            QString::fromUtf8("Textstorleken 125\u00A0% gäller från nästa start."));
}

// Another window of the program may have chosen meanwhile: the menu shows what is kept.
TEST(TextSizeMenu, TheTickIsWhatTheFileKeepsWhenTheMenuOpens) {
  FormFixture f;
  f.Start();
  WriteFile(f.Dir() / kSettingsFileName, "Numora inställningar 1\ntextstorlek=200\n");
  auto* sizes = f.Form().menuBar()->findChild<QMenu*>(QStringLiteral("mnuTextstorlek"));
  ASSERT_NE(sizes, nullptr);
  // aboutToShow is emitted directly, as when the menu opens, so the tick is read again from the
  // file: 200 while the file keeps it, and 100 once the file is gone.
  emit sizes->aboutToShow();
  EXPECT_TRUE(f.Find<QAction>("mnuTextstorlek200")->isChecked());
  EXPECT_FALSE(f.Find<QAction>("mnuTextstorlek100")->isChecked());
  fs::remove(f.Dir() / kSettingsFileName);
  emit sizes->aboutToShow();
  EXPECT_TRUE(f.Find<QAction>("mnuTextstorlek100")->isChecked());
}

// The entry of the program, before the application object: the kept size as QT_SCALE_FACTOR.
class KeptTextSizeAtStart : public ::testing::Test {
 protected:
  // Both whether QT_SCALE_FACTOR was set and its value are saved, since qgetenv gives an empty
  // array for unset and for empty alike. The variable is then unset so each test starts without a
  // user's factor. TearDown restores it and the running size, so a run of the suite at 150 % keeps
  // its factor for later tests.
  void SetUp() override {
    dir_ = testing::MakeTemporaryDirectory("numora-textsize");
    ASSERT_FALSE(dir_.empty());
    hadScale_ = qEnvironmentVariableIsSet("QT_SCALE_FACTOR");
    scale_ = qgetenv("QT_SCALE_FACTOR");
    running_ = RunningTextSize();
    qunsetenv("QT_SCALE_FACTOR");
  }
  void TearDown() override {
    if (hadScale_) {
      qputenv("QT_SCALE_FACTOR", scale_);
    } else {
      qunsetenv("QT_SCALE_FACTOR");
    }
    RunningTextSize() = running_;
    fs::remove_all(dir_);
  }
  fs::path dir_;
  bool hadScale_ = false;
  QByteArray scale_;
  TextSizeAtStart running_;
};

TEST_F(KeptTextSizeAtStart, TheKeptSizeIsTheScaleFactor) {
  const struct {
    const char* name;
    const char* file;  // nullptr: no settings file
    int percent;
    const char* factor;  // nullptr: left unset
  } cases[] = {
      {"NoFile", nullptr, 100, nullptr},
      {"NoSizeKept", "Numora inställningar 1\namorteringsplan=exakt\n", 100, nullptr},
      {"Hundred", "Numora inställningar 1\ntextstorlek=100\n", 100, nullptr},
      {"HundredTwentyFive", "Numora inställningar 1\ntextstorlek=125\n", 125, "1.25"},
      {"HundredFifty", "Numora inställningar 1\ntextstorlek=150\n", 150, "1.5"},
      {"TwoHundred", "Numora inställningar 1\ntextstorlek=200\n", 200, "2"},
      {"NotOffered", "Numora inställningar 1\ntextstorlek=175\n", 100, nullptr},
      {"Damaged", "Numora inställningar 1\ntextstorlek=150\ntrasig\n", 100, nullptr},
      {"OtherVersion", "Numora inställningar 2\ntextstorlek=150\n", 100, nullptr},
  };
  // Each case starts with the variable unset and no settings file, so nothing carries over from
  // the case before. Only 125, 150 and 200 set a factor. A size not offered (175), a damaged file
  // and another header number all give 100 with the factor unset.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qunsetenv("QT_SCALE_FACTOR");
    fs::remove(dir_ / kSettingsFileName);
    if (c.file) WriteFile(dir_ / kSettingsFileName, c.file);
    const TextSizeAtStart found = ApplyKeptTextSize(dir_);
    EXPECT_EQ(found.percent, c.percent);
    // The variable was unset before the call, so the factor is never the user's here.
    EXPECT_FALSE(found.usersOwnScale);
    EXPECT_EQ(RunningTextSize().percent, c.percent);
    if (c.factor) {
      EXPECT_EQ(qgetenv("QT_SCALE_FACTOR"), c.factor);
    } else {
      EXPECT_FALSE(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"));
    }
  }
}

TEST_F(KeptTextSizeAtStart, TheUsersOwnScaleFactorWins) {
  WriteFile(dir_ / kSettingsFileName, "Numora inställningar 1\ntextstorlek=150\n");
  // The user's factor 2, set before the entry runs, beats the kept 150. It is left as it is,
  // reported as the user's own, and LeaveScaleFactorToThisProgram keeps it.
  qputenv("QT_SCALE_FACTOR", "2");
  const TextSizeAtStart found = ApplyKeptTextSize(dir_);
  EXPECT_TRUE(found.usersOwnScale);
  EXPECT_EQ(qgetenv("QT_SCALE_FACTOR"), "2");
  LeaveScaleFactorToThisProgram();
  EXPECT_EQ(qgetenv("QT_SCALE_FACTOR"), "2") << "the user's own stays for the programs this one starts";
}

TEST_F(KeptTextSizeAtStart, TheProgramsOwnFactorIsNotHandedOnToOtherPrograms) {
  WriteFile(dir_ / kSettingsFileName, "Numora inställningar 1\ntextstorlek=125\n");
  // The factor the entry set itself (1.25) is removed by LeaveScaleFactorToThisProgram, so
  // programs started from this one don't inherit it.
  ApplyKeptTextSize(dir_);
  ASSERT_EQ(qgetenv("QT_SCALE_FACTOR"), "1.25");
  LeaveScaleFactorToThisProgram();
  EXPECT_FALSE(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"));
}

TEST_F(KeptTextSizeAtStart, AChoiceWhileTheUsersFactorDecidesSaysSo) {
  FormFixture f;
  f.Start();
  // Setting the running size by hand to 100 with the user's factor deciding makes the menu answer
  // that the choice is saved but the environment decides.
  RunningTextSize() = TextSizeAtStart{100, true};
  f.Find<QAction>("mnuTextstorlek150")->trigger();
  // The tape's status line breaks a long text into lines after a space.
  EXPECT_EQ(f.Find<QLabel>("lblRemsaStatus")->text().remove(u'\n').toStdString(),
            QString::fromUtf8("Textstorleken 150\u00A0% är sparad, men QT_SCALE_FACTOR i miljön bestämmer storleken så "
                              "länge den är satt.")
                .toStdString());
}

// The scale this run was started at: QT_SCALE_FACTOR, as the suite sets it (1 when unset).
double ScaleOfThisRun() {
  bool ok = false;
  const double scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
  // A value that doesn't parse, or is zero or negative, counts as 1.0. For example, "1.5" gives
  // 1.5, and an unset variable gives 1.0.
  return ok && scale > 0 ? scale : 1.0;
}

// Each '&' not followed by another '&' is removed: "&Spara" becomes "Spara", and "A&&B" becomes
// "A&B", since only the second '&' matches.
QString WithoutAccessMark(QString text) { return text.remove(QRegularExpression(QStringLiteral("&(?!&)"))); }

// The captions of the page shown that are cut short: a label line, a button or a tab whose
// text is wider than its widget's room for it.
QStringList CutCaptions(TCalcForm& form) {
  QStringList cut;
  for (QLabel* label : form.findChildren<QLabel*>()) {
    // Widgets hidden within the form, such as those on other pages, are skipped, along with empty
    // captions and wrapping labels, which break a line instead of cutting it.
    if (!label->isVisibleTo(&form) || label->text().isEmpty() || label->wordWrap()) continue;
    // The room is the contents width less the margin on both sides. Each line of a multi-line
    // label is measured on its own.
    const int room = label->contentsRect().width() - 2 * label->margin();
    for (const QString& line : label->text().split(u'\n'))
      if (label->fontMetrics().horizontalAdvance(line) > room) cut << label->objectName() + QStringLiteral(": ") + line;
  }
  for (QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
    if (!button->isVisibleTo(&form) || button->text().isEmpty()) continue;
    // A button's text is measured without its access mark, since the '&' itself is not drawn.
    if (button->fontMetrics().horizontalAdvance(WithoutAccessMark(button->text())) > button->contentsRect().width())
      cut << button->objectName() + QStringLiteral(": ") + button->text();
  }
  QTabBar* tabs = form.NoteBok()->tabBar();
  for (int i = 0; i < tabs->count(); ++i) {
    // The current tab's caption is measured bold at 13 pixels and the others in the bar's own
    // font. Each is compared with its tab's width.
    QFont caption = tabs->font();
    if (i == tabs->currentIndex()) {
      caption.setBold(true);
      caption.setPixelSize(13);
    }
    if (QFontMetrics(caption).horizontalAdvance(tabs->tabText(i)) > tabs->tabRect(i).width()) cut << tabs->tabText(i);
  }
  for (QAction* menu : form.menuBar()->actions()) {
    const QRect item = form.menuBar()->actionGeometry(menu);
    // An item the bar gives an empty rectangle has no place in the bar, so it counts as cut.
    // TextShowMnemonic measures the caption as drawn, without the '&'.
    if (item.isEmpty() || form.menuBar()->fontMetrics().size(Qt::TextShowMnemonic, menu->text()).width() > item.width())
      cut << menu->text();
  }
  return cut;
}

TEST(WindowAtTextSize, EveryCaptionIsWholeAndTheWindowFitsTheScreen) {
  FormFixture f;
  f.Start();
  const double scale = ScaleOfThisRun();
  // At this run's factor, the window's device pixel ratio is expected to match it within 0.01.
  EXPECT_NEAR(f.Form().devicePixelRatioF(), scale, 0.01) << "the whole window is drawn at the scale";
  for (int page = 0; page < kPageCount; ++page) {
    SCOPED_TRACE(page);
    f.Form().NoteBok()->setCurrentIndex(page);
    QApplication::processEvents();
    EXPECT_EQ(CutCaptions(f.Form()), QStringList());
    // The layout is the one the window was drawn for, in the pixels of the scale.
    EXPECT_EQ(f.Form().frameGeometry().size(), QSize(404, 489));
  }
  // The logical size times the ratio gives screen pixels. For example, 404 by 489 at 1.5 gives 606
  // by 734, and at 2 gives 808 by 978, both within 1280 by 1024.
  const QSize onScreen = f.Form().frameGeometry().size() * f.Form().devicePixelRatioF();
  EXPECT_LE(onScreen.width(), 1280);
  EXPECT_LE(onScreen.height(), 1024);
  // Where the screen is that large (the suite's X server and Wine's), the window is on it.
  QScreen* screen = f.Form().screen();
  // The screen's geometry is in logical pixels, so it is multiplied by the screen's ratio. The
  // placement is checked only where the screen reaches 1280 by 1024.
  if (screen->geometry().width() * screen->devicePixelRatio() >= 1280 &&
      screen->geometry().height() * screen->devicePixelRatio() >= 1024) {
    EXPECT_TRUE(screen->geometry().contains(f.Form().frameGeometry()));
  }
}

}  // namespace
}  // namespace numora
