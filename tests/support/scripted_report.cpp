#include "support/scripted_report.h"

#include <utility>

#include "support/scripted_seams.h"

#include <QAction>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QTest>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace numora::testing {

bool ScriptedJobProgress::Step(const QString& text, int done, int) {
  if (!running) ++jobs;
  running = true;
  texts << text;
  return cancelAfter < 0 || done < cancelAfter;
}

void ScriptedJobProgress::End() { running = false; }

int ScriptedChooser::Choose(const QString& title, const OutputFlags& flags) {
  titles.push_back(title);
  offers.push_back(flags);
  if (whileOpen) std::exchange(whileOpen, nullptr)();
  return NextAnswer(answers, defaultAnswer);
}

namespace {

// The top edge of the first page lies in the upper quarter of the preview's view.
bool FirstPageTopInView(QPrintPreviewWidget& preview) {
  auto* view = preview.findChild<QGraphicsView*>();
  if (!view || !view->scene()) return false;
  qreal top = 0;
  bool found = false;
  for (QGraphicsItem* item : view->scene()->items()) {
    const QRectF r = item->sceneBoundingRect();
    if (r.width() < 100 || r.height() < 100) continue;  // pages only, not their shadows
    if (!found || r.top() < top) top = r.top();
    found = true;
  }
  if (!found) return false;
  const int y = view->mapFromScene(QPointF(0, top)).y();
  return y >= 0 && y < view->viewport()->height() / 4;
}

}  // namespace

void ScriptedReportPrinter::ShowPreview(QPrintPreviewDialog& dialog) {
  PreviewSeen seen;
  seen.maximised = dialog.windowState().testFlag(Qt::WindowMaximized);
  seen.title = dialog.windowTitle();
  seen.size = dialog.size();
  if (auto* view = dialog.findChild<QPrintPreviewWidget*>()) {
    auto* fitWidth = dialog.findChild<QAction*>(QStringLiteral("fitWidthAction"));
    seen.fitToWidth =
        view->zoomMode() == QPrintPreviewWidget::FitToWidth && (fitWidth == nullptr || fitWidth->isChecked());
    QObject::connect(&dialog, &QDialog::rejected, [&seen] { seen.closedByItself = true; });
    view->updatePreview();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    seen.pages = view->pageCount();
    if (showPreviewWindow) {
      // Shown as a desktop that does not maximise it at once would: first at some small
      // size, then at its full size.
      const QSize full = dialog.size();
      dialog.setWindowState(Qt::WindowNoState);
      dialog.resize(600, 100);
      dialog.show();
      QTest::qWait(50);
      dialog.resize(full);
      QTest::qWait(50);
      seen.atTopOfFirstPage = view->currentPage() == 1 && FirstPageTopInView(*view);
      dialog.hide();
    }
  }
  previews.push_back(seen);
}

bool ScriptedReportPrinter::RunPrintDialog(QPrinter& printer, QWidget*) {
  PrintSeen seen;
  seen.copiesShown = printer.copyCount();
  seen.jobName = printer.docName();
  prints.push_back(seen);
  if (!acceptPrintDialog) return false;
  printer.setCopyCount(copiesChosen);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(printedFile.string()));
  return true;
}

std::filesystem::path ScriptedReportPrinter::DefaultPrintedFile() {
  return std::filesystem::temp_directory_path() / ("numora_printed_" + std::to_string(::getpid()) + ".pdf");
}

}  // namespace numora::testing
