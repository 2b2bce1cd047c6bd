#pragma once
// The report engine: one renderer for every template. A ReportDocument takes its records,
// lays them out on pages (report_layout.h) and paints those pages on any paged device,
// so the preview, the printer and the PDF file show the very same pages.
//
// Painting works in device pixels computed from millimetres, never through a scaled
// painter, so that fonts keep their point sizes on every device resolution.
#include <QByteArray>
#include <QDateTime>
#include <optional>
#include <vector>

#include "report/report_layout.h"
#include "report/report_template.h"
#include "report/ui/report_seams.h"

class QFont;
class QPainter;

namespace numora {

class ReportDocument : public PaintableReport {
 public:
  ReportDocument(const ReportTemplate& report, std::vector<Record> records, ReportValues values, QDateTime printed);

  int PageCount() const override { return static_cast<int>(pages_.size()); }
  bool Paint(QPagedPaintDevice& device, const PagePainted& painted) const override;
  const std::vector<LaidOutPage>& Pages() const { return pages_; }

 private:
  struct Context;
  void PaintPage(QPainter& painter, const Context& context, int page) const;
  void PaintBand(QPainter& painter, const Context& context, const PlacedBand& placed, int page) const;
  void PaintElement(QPainter& painter, const Context& context, const Element& element, double bandTop,
                    const PlacedBand& placed, int page) const;
  QString TextOf(const Element& element, const PlacedBand& placed, int page) const;

  const ReportTemplate& report_;
  std::vector<Record> records_;
  ReportValues values_;
  QDateTime printed_;
  std::vector<LaidOutPage> pages_;
};

// The family a template's face is drawn with: metric-compatible with the designed one.
QString FontFamilyOf(FontFace face);
QFont ReportFont(const Font& font);

// "Sida 2 av 3".
QString PageDescription(int page, int pageCount);

// A4 portrait with no margins: the templates place everything from the paper's edge.
void SetReportPage(QPagedPaintDevice& device);

// The whole report as a PDF, made without any window or dialog; nothing when `painted`
// stopped it.
std::optional<QByteArray> RenderPdf(const PaintableReport& report, const PagePainted& painted = {});

}  // namespace numora
