#include "report/ui/report_printer.h"

#include <QAction>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

#include "report/ui/report_engine.h"

namespace numora {

namespace {

QString TitleOf(ReportId id) { return QString::fromUtf8(InfoOf(id).title); }

// The printer queue shows the job under the report's name.
void SetUpPrinter(QPrinter& printer, ReportId id) {
  printer.setDocName(TitleOf(id));
  // The templates measure from the paper's edge, margins included.
  printer.setFullPage(true);
  SetReportPage(printer);
}

QSize PreviewSize(QWidget* parent) {
  QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  return {std::max(800, available.width() * 9 / 10), std::max(600, available.height() * 9 / 10)};
}

// Qt's zoom to the page width scrolls the page's top just out of sight each time the view
// changes size, and the view changes size as the window opens, maximises and settles. Until
// the reader first scrolls, clicks or types, every new size goes back to the top of page 1.
class TopOfFirstPageKeeper : public QObject {
 public:
  explicit TopOfFirstPageKeeper(QPrintPreviewWidget& preview, QGraphicsView& view)
      : QObject(&view), preview_(preview), view_(view) {
    view_.installEventFilter(this);
    view_.viewport()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Resize:
      case QEvent::Show: QTimer::singleShot(0, this, [this] { ShowTopOfFirstPage(preview_); }); break;
      case QEvent::Wheel:
      case QEvent::KeyPress:
      case QEvent::MouseButtonPress:
        view_.removeEventFilter(this);
        view_.viewport()->removeEventFilter(this);
        deleteLater();
        break;
      default: break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QPrintPreviewWidget& preview_;
  QGraphicsView& view_;
};

}  // namespace

void ShowTopOfFirstPage(QPrintPreviewWidget& view) {
  view.setCurrentPage(1);
  if (auto* scroller = view.findChild<QGraphicsView*>()) {
    QScrollBar* bar = scroller->verticalScrollBar();
    bar->setValue(bar->minimum());
  }
}

QtReportPrinter::QtReportPrinter() = default;
QtReportPrinter::~QtReportPrinter() = default;

QPrinter& QtReportPrinter::PrinterFor(ReportId id) {
  auto& printer = printers_[id];
  if (!printer) {
    printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    SetUpPrinter(*printer, id);
  }
  return *printer;
}

void QtReportPrinter::Preview(ReportId id, const PaintableReport& report, QWidget* parent, const PagePainted& painted) {
  QPrinter printer(QPrinter::HighResolution);
  SetUpPrinter(printer, id);
  QPrintPreviewDialog dialog(&printer, parent);
  dialog.setWindowTitle(TitleOf(id));
  // A preview whose painting the user stopped closes as soon as it may: the pages painted
  // so far are no report of the whole.
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                   [&report, &painted, &dialog](QPrinter* target) {
                     if (!report.Paint(*target, painted)) QTimer::singleShot(0, &dialog, &QDialog::reject);
                   });
  // Where the desktop does not maximise a dialog (no window manager, some tiling ones),
  // its own size would be a strip; this one shows a whole page width zoomed to fit.
  dialog.resize(PreviewSize(parent));
  dialog.setWindowState(Qt::WindowMaximized);
  // Through the dialog's own action, so that its tool bar shows the zoom it has.
  if (auto* fitWidth = dialog.findChild<QAction*>(QStringLiteral("fitWidthAction"))) {
    fitWidth->trigger();
  } else if (auto* view = dialog.findChild<QPrintPreviewWidget*>()) {
    view->fitToWidth();
  }
  // A reader starts at the top of page 1.
  if (auto* preview = dialog.findChild<QPrintPreviewWidget*>()) {
    if (auto* view = preview->findChild<QGraphicsView*>()) new TopOfFirstPageKeeper(*preview, *view);
  }
  ShowPreview(dialog);
}

void QtReportPrinter::Print(ReportId id, const PaintableReport& report, bool resetCopies, QWidget* parent,
                            const PagePainted& painted) {
  QPrinter& printer = PrinterFor(id);
  if (resetCopies) printer.setCopyCount(1);
  if (!RunPrintDialog(printer, parent)) return;
  // Stopped after some pages, the job is withdrawn while it is still open, so that the
  // printer gets none of it rather than the first pages.
  report.Paint(printer, [&painted, &printer](int done, int count) {
    if (!painted || painted(done, count)) return true;
    if (done > 0) printer.abort();
    return false;
  });
}

std::optional<QByteArray> QtReportPrinter::PdfBytes(const PaintableReport& report, const PagePainted& painted) {
  return RenderPdf(report, painted);
}

void QtReportPrinter::ShowPreview(QPrintPreviewDialog& dialog) { dialog.exec(); }

bool QtReportPrinter::RunPrintDialog(QPrinter& printer, QWidget* parent) {
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace numora
