/*
 * Builds the instructions page: a picture, two texts, a button that opens the handbook, one that
 * opens the slide shows on the web site, and a contact line. The picture is read from an SVG
 * resource at the screen's pixel ratio only when the page is shown, so building the page does not
 * start the renderer. Both buttons act through the host's seams rather than the desktop directly.
 * After the handbook opens, and on Esc on the slide-show button, the focus goes back to the tab
 * strip.
 */
#include "app/instructions_page.h"
#include "app/handbook_window.h"

#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/path_text.h"
#include "platform/system.h"
#include "kit/controls.h"
#include "kit/label_look.h"

namespace numora {

namespace {

// The picture's side in logical pixels; the label's fixed height uses it too.
constexpr int kPictureSize = 96;

}  // namespace

// Read through Qt's SVG image plugin, which is loaded here, on first use, rather than
// linked into the program, whose start would pay for it.
QPixmap InstructionsPage::Picture(qreal devicePixelRatio) {
  // At a ratio of 1.5 the side is qRound(144) = 144 device pixels, which setDevicePixelRatio then
  // lays out as 96 logical ones.
  const int side = qRound(kPictureSize * devicePixelRatio);
  QImageReader reader(QString::fromLatin1(kPictureResource));
  // Setting the size on the reader draws the SVG at that size instead of scaling a finished
  // bitmap.
  reader.setScaledSize(QSize(side, side));
  // A resource that cannot be read gives a null image, so the pixmap is null too.
  QPixmap pixmap = QPixmap::fromImage(reader.read());
  pixmap.setDevicePixelRatio(devicePixelRatio);
  return pixmap;
}

void InstructionsPage::showEvent(QShowEvent* event) {
  // A null result leaves the label empty and the next show tries again. The ratio is the one at
  // that show; a later move to a screen with another ratio keeps this picture.
  if (Image1_->pixmap().isNull()) Image1_->setPixmap(Picture(devicePixelRatioF()));
  PageWidget::showEvent(event);
}

QUrl HelpFileUrl(const ShellState& shell) {
  // The start directory and the help file's name, passed through UTF-8 so that folder names with
  // non-ASCII letters survive, made into a file URL.
  return QUrl::fromLocalFile(QString::fromStdString(Utf8Path(shell.StartDir / shell.HelpFileName)));
}

InstructionsPage::InstructionsPage(PageHost& host, QWidget* parent) : PageWidget(host, "Page1", parent) {
  auto* layout = new QVBoxLayout(this);

  // The picture is drawn when the page is first shown: the window's start does not wait
  // for the SVG renderer.
  Image1_ = ShowsPlainText(new QLabel(this));
  Image1_->setObjectName("Image1");
  Image1_->setAlignment(Qt::AlignCenter);
  Image1_->setFixedHeight(kPictureSize);
  Image1_->setAccessibleName(QStringLiteral("Numora: en räknare med remsa"));
  layout->addWidget(Image1_);

  auto* about = MakeLabel(
      this,
      QStringLiteral("Räknaren har en speciell egenskap då den speciellt anpassats för arbeten med felsökning. "
                     "På varje rad visas inslaget belopp plus ackumulerat saldo för att förenkla kontroller. "
                     "För att slippa göra korrigeringar som kan skapa fel kan man enkelt ändra belopp i slagremsan. "
                     "Du kan göra utskrifter på arbeten i samtliga flikar."));
  about->setObjectName("lblInstruktion");
  about->setWordWrap(true);
  layout->addWidget(about);

  auto* slideNote = MakeLabel(
      this,
      QStringLiteral("Se gärna bildvisningarna på vår webbplats: där visas steg för steg hur varje flik används."));
  slideNote->setObjectName("lblBildvisning");
  slideNote->setWordWrap(true);
  layout->addWidget(slideNote);

  auto* manual = new QPushButton(QStringLiteral("Öppna handboken"), this);
  manual->setObjectName("BitBtn2");
  connect(manual, &QPushButton::clicked, this, [this] { OpenManual(); });
  layout->addWidget(manual);

  webSkola_ = new QPushButton(QStringLiteral("Se bildvisningar"), this);
  webSkola_->setObjectName("btnWebSkola");
  // Lets Esc on this button reach eventFilter below before the button handles it.
  webSkola_->installEventFilter(this);
  connect(webSkola_, &QPushButton::clicked, this, [this] { OpenSlideShows(); });
  layout->addWidget(webSkola_);

  auto* maker = MakeLabel(this, QStringLiteral("Ostrel System · www.example.com · info@example.com"));
  maker->setObjectName("lblKontakt");
  SetLabelLook(maker, Qt::gray, 10, false);
  maker->setAlignment(Qt::AlignCenter);
  layout->addStretch();
  layout->addWidget(maker);
}

void InstructionsPage::OpenManual() {
  // The handbook's window belongs to the main window, not to this page.
  OpenHandbook(host_.GetSeams(), HelpFileUrl(host_.Shell()), host_.MainWindow());
  host_.FocusTabStrip();
}

void InstructionsPage::OpenSlideShows() {
  // The site and the path are joined as text, so the path keeps its leading slash.
  OpenWithDesktop(host_.GetSeams(), QUrl(QString::fromLatin1(kProductSite) + QString::fromLatin1(kSlideShowPath)));
}

bool InstructionsPage::eventFilter(QObject* watched, QEvent* event) {
  // Esc on the slide-show button is consumed and returns the focus to the tab strip; every other
  // event goes on to PageWidget's filter.
  if (watched == webSkola_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    host_.FocusTabStrip();
    return true;
  }
  return PageWidget::eventFilter(watched, event);
}

}  // namespace numora
