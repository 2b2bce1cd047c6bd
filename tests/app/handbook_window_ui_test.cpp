// F1 where no browser can be started (PATH emptied, so the desktop's own opener finds
// nothing): the handbook opens in the program's own window, with its pictures, its links
// within the handbook followed there, and Esc closes it. A handbook that is not there is
// said so. Run on offscreen and, with the window's tests, on xcb.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <filesystem>

#include "app/qt_seams.h"
#include "support/form_fixture.h"

namespace numora::testing {
namespace {

namespace fs = std::filesystem;

// The pictures the handbook's text shows, by the names it gives them.
QStringList PictureNames(const QTextDocument& document) {
  QStringList names;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isImageFormat()) names << it.fragment().charFormat().toImageFormat().name();
  return names;
}

class NoBrowser : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef _WIN32
    GTEST_SKIP() << "Windows opens a document through its shell, not a program on PATH";
#endif
    path_ = qgetenv("PATH");
    qputenv("PATH", emptyPath_.path().toLocal8Bit());
    f.desktopShell = &desktop_;
  }
  void TearDown() override {
    if (!path_.isNull()) qputenv("PATH", path_);
  }
  // The shipped handbook and its pictures beside the program, as the package puts them.
  void ShipTheHandbook() {
    for (const auto& entry : fs::directory_iterator(NUMORA_MANUAL_DIR)) fs::copy_file(entry.path(), f.Dir() / entry.path().filename());
  }
  QWidget* HandbookWindow() { return f.Form().findChild<QWidget*>(QStringLiteral("HandbokFonster")); }
  QTextBrowser* Browser() { return f.Form().findChild<QTextBrowser*>(QStringLiteral("HandbokText")); }

  FormFixture f;

 private:
  QTemporaryDir emptyPath_;
  QByteArray path_;
  QtShell desktop_;
};

TEST_F(NoBrowser, F1OpensTheHandbookInAWindowOfItsOwnWithItsPictures) {
  f.Start();
  ShipTheHandbook();
  f.Key("CounterIn", Qt::Key_F1);
  ASSERT_NE(HandbookWindow(), nullptr) << f.dialogs.messages.join(u'|').toStdString();
  EXPECT_TRUE(f.dialogs.messages.isEmpty()) << f.dialogs.messages.join(u'|').toStdString();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(HandbookWindow()));
  QTextBrowser* browser = Browser();
  EXPECT_EQ(browser->source(), QUrl::fromLocalFile(QString::fromStdString((f.Dir() / "numora.html").string())));
  EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Numora – handbok")));
  EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Annuitet")));
  // Every picture the text names is found beside the handbook and read.
  const QStringList pictures = PictureNames(*browser->document());
  ASSERT_GE(pictures.size(), 10) << pictures.join(u' ').toStdString();
  for (const QString& name : pictures) {
    const QVariant picture = browser->loadResource(QTextDocument::ImageResource, QUrl(name));
    // The browser hands the file's bytes to the document, which reads them as a picture.
    const QImage image = picture.typeId() == QMetaType::QByteArray ? QImage::fromData(picture.toByteArray())
                                                                     : picture.value<QImage>();
    const QImage onDisk(QString::fromStdString((f.Dir() / name.toStdString()).string()));
    ASSERT_FALSE(onDisk.isNull()) << name.toStdString();
    EXPECT_EQ(image.size(), onDisk.size()) << name.toStdString();
  }
}

// A link of the contents (Tab to it, Enter) goes to its heading in the same window; Esc
// closes the window.
TEST_F(NoBrowser, LinksWithinTheHandbookAreFollowedAndEscCloses) {
  f.Start();
  ShipTheHandbook();
  f.KeyOnFocus(Qt::Key_F1);
  ASSERT_NE(Browser(), nullptr);
  QTextBrowser* browser = Browser();
  QApplication::setActiveWindow(HandbookWindow());
  browser->setFocus();
  ASSERT_EQ(QApplication::activeWindow(), HandbookWindow());
  EXPECT_EQ(browser->verticalScrollBar()->value(), 0);
  // The first link of the contents: the last section, far down.
  for (int i = 0; i < 12; ++i) QTest::keyClick(browser, Qt::Key_Tab);
  const QString link = browser->textCursor().charFormat().anchorHref();
  ASSERT_TRUE(link.startsWith(u'#')) << link.toStdString();
  QTest::keyClick(browser, Qt::Key_Return);
  EXPECT_GT(browser->verticalScrollBar()->value(), 0) << link.toStdString();
  EXPECT_TRUE(browser->source().path().endsWith(QStringLiteral("numora.html")));
  QTest::keyClick(browser, Qt::Key_Escape);
  EXPECT_FALSE(HandbookWindow()->isVisible());
  EXPECT_TRUE(f.Form().isVisible());
}

// "Öppna handboken" on the instructions page does the same.
TEST_F(NoBrowser, TheInstructionsPageButtonOpensTheSameWindow) {
  f.Start();
  ShipTheHandbook();
  f.Form().NoteBok()->setCurrentIndex(kInstructionsPage);
  f.Find<QWidget>("BitBtn2")->setFocus();
  f.KeyOnFocus(Qt::Key_Space);
  ASSERT_NE(HandbookWindow(), nullptr);
  EXPECT_TRUE(HandbookWindow()->isVisible());
  EXPECT_TRUE(f.dialogs.messages.isEmpty()) << f.dialogs.messages.join(u'|').toStdString();
}

TEST_F(NoBrowser, AHandbookThatIsNotThereIsSaidSo) {
  f.Start();
  f.Key("CounterIn", Qt::Key_F1);
  EXPECT_EQ(HandbookWindow(), nullptr);
  ASSERT_EQ(f.dialogs.messages.size(), 1);
  EXPECT_EQ(f.dialogs.messages[0],
            QStringLiteral("Handboken %1 finns inte.")
                .arg(QDir::toNativeSeparators(QString::fromStdString((f.Dir() / "numora.html").string()))));
}

}  // namespace
}  // namespace numora::testing
