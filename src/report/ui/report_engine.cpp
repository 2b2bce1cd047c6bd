#include "report/ui/report_engine.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>

namespace numora {

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kPointsPerInch = 72.0;
constexpr int kPdfResolution = 1200;

}  // namespace

struct ReportDocument::Context {
  double pxPerMm;
  double pxPerPoint;
  double Px(double mm) const { return mm * pxPerMm; }
};

QString FontFamilyOf(FontFace face) {
  return face == FontFace::CourierNew ? QStringLiteral("Liberation Mono") : QStringLiteral("Liberation Sans");
}

QFont ReportFont(const Font& font) {
  QFont f(FontFamilyOf(font.face));
  f.setPointSizeF(font.points);
  f.setBold(font.bold);
  f.setStyleHint(font.face == FontFace::CourierNew ? QFont::TypeWriter : QFont::SansSerif);
  // Hinting would bend the advances to the device grid; the layouts are measured in
  // millimetres and must come out the same at every resolution.
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setKerning(false);
  return f;
}

QString PageDescription(int page, int pageCount) { return QStringLiteral("Sida %1 av %2").arg(page).arg(pageCount); }

void SetReportPage(QPagedPaintDevice& device) {
  device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}

std::optional<QByteArray> RenderPdf(const PaintableReport& report, const PagePainted& painted) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  bool whole = false;
  {
    QPdfWriter writer(&buffer);
    writer.setResolution(kPdfResolution);
    writer.setTitle(QStringLiteral("Report"));
    writer.setCreator(QStringLiteral("Numora"));
    SetReportPage(writer);
    whole = report.Paint(writer, painted);
  }
  if (!whole) return std::nullopt;
  return bytes;
}

ReportDocument::ReportDocument(const ReportTemplate& report, std::vector<Record> records, ReportValues values,
                               QDateTime printed)
    : report_(report), records_(std::move(records)), values_(std::move(values)), printed_(std::move(printed)) {
  pages_ = LayOut(report_, records_);
}

bool ReportDocument::Paint(QPagedPaintDevice& device, const PagePainted& painted) const {
  const auto goOn = [&](int done) { return !painted || painted(done, PageCount()); };
  if (!goOn(0)) return false;
  QPainter painter(&device);
  const double dpi = device.logicalDpiX();
  const Context context{dpi / kMmPerInch, dpi / kPointsPerInch};
  painter.setRenderHint(QPainter::Antialiasing);
  for (int page = 0; page < PageCount(); ++page) {
    if (page > 0) device.newPage();
    PaintPage(painter, context, page);
    if (!goOn(page + 1)) return false;
  }
  return true;
}

void ReportDocument::PaintPage(QPainter& painter, const Context& context, int page) const {
  for (const PlacedBand& placed : pages_[static_cast<std::size_t>(page)].bands)
    PaintBand(painter, context, placed, page);
}

void ReportDocument::PaintBand(QPainter& painter, const Context& context, const PlacedBand& placed, int page) const {
  for (const Element& element : BandOf(report_, placed.kind).elements) {
    PaintElement(painter, context, element, placed.top, placed, page);
  }
}

QString ReportDocument::TextOf(const Element& element, const PlacedBand& placed, int page) const {
  switch (element.kind) {
    case ElementKind::Label:
    case ElementKind::MakerText: return QString::fromStdString(element.text);
    case ElementKind::Field:
      if (placed.record < 0) return {};
      return QString::fromStdString(
          FieldValue(report_.columns, records_[static_cast<std::size_t>(placed.record)], element.text));
    case ElementKind::Value: {
      const auto it = values_.labels.find(element.text);
      return it == values_.labels.end() ? QString() : QString::fromStdString(it->second);
    }
    case ElementKind::PrintDate: return printed_.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    case ElementKind::PageDescription: return PageDescription(page + 1, PageCount());
    case ElementKind::Line: break;
  }
  return {};
}

void ReportDocument::PaintElement(QPainter& painter, const Context& context, const Element& element, double bandTop,
                                  const PlacedBand& placed, int page) const {
  const double left = context.Px(report_.leftMargin + element.box.x);
  const double top = context.Px(bandTop + element.box.y);
  if (element.kind == ElementKind::Line) {
    QPen pen(Qt::black, element.weight * context.pxPerPoint, Qt::SolidLine, Qt::FlatCap);
    painter.setPen(pen);
    const double y = element.bottom ? top + context.Px(element.box.height) : top;
    painter.drawLine(QPointF(left, y), QPointF(left + context.Px(element.box.width), y));
    return;
  }
  const QString text = TextOf(element, placed, page);
  if (text.isEmpty()) return;
  const QFont font = ReportFont(element.font);
  painter.setFont(font);
  painter.setPen(Qt::black);
  const QFontMetricsF metrics(font, painter.device());
  // No clipping: a right-aligned text longer than its box grows to the left from the
  // box's right edge, a left-aligned one to the right. Growing to the left stops at the
  // left margin: a text wider than that is condensed to fit, whole, never cut off by the
  // paper's edge.
  double x = left;
  double scale = 1.0;
  if (element.align == Align::Right) {
    const double right = left + context.Px(element.box.width);
    const double width = metrics.horizontalAdvance(text);
    const double room = right - context.Px(report_.leftMargin);
    if (width > room && room > 0) scale = room / width;
    x = right - width * scale;
  }
  painter.save();
  painter.translate(x, top + metrics.ascent());
  painter.scale(scale, 1.0);
  painter.drawText(QPointF(0, 0), text);
  painter.restore();
}

}  // namespace numora
