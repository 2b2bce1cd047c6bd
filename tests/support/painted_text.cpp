#include "support/painted_text.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QWidget>

namespace numora::testing {

namespace {

class RecordingEngine : public QPaintEngine {
 public:
  explicit RecordingEngine(std::vector<PaintedText>& texts) : QPaintEngine(AllFeatures), texts_(texts) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  Type type() const override { return User; }
  void updateState(const QPaintEngineState& state) override {
    if (state.state() & DirtyTransform) transform_ = state.transform();
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawPath(const QPainterPath&) override {}
  void drawTextItem(const QPointF& p, const QTextItem& item) override {
    const QFontMetricsF metrics(item.font());
    const QRectF box(p.x(), p.y() - metrics.ascent(), metrics.horizontalAdvance(item.text()), metrics.height());
    texts_.push_back({item.text(), transform_.mapRect(box)});
  }

 private:
  std::vector<PaintedText>& texts_;
  QTransform transform_;
};

class RecordingDevice : public QPaintDevice {
 public:
  RecordingDevice(const QWidget& widget, std::vector<PaintedText>& texts) : widget_(widget), engine_(texts) {}
  QPaintEngine* paintEngine() const override { return &engine_; }

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth: return widget_.width();
      case PdmHeight: return widget_.height();
      case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
      case PdmDevicePixelRatio: return 1;
      case PdmDepth: return 32;
      case PdmNumColors: return 0;
      case PdmWidthMM: return widget_.widthMM();
      case PdmHeightMM: return widget_.heightMM();
      case PdmDpiX:
      case PdmPhysicalDpiX: return widget_.logicalDpiX();
      case PdmDpiY:
      case PdmPhysicalDpiY: return widget_.logicalDpiY();
    }
    return 0;
  }

 private:
  const QWidget& widget_;
  mutable RecordingEngine engine_;
};

}  // namespace

std::vector<PaintedText> PaintedTexts(QWidget& widget) {
  std::vector<PaintedText> texts;
  RecordingDevice device(widget, texts);
  widget.render(&device, QPoint(), QRegion(), QWidget::DrawWindowBackground);
  return texts;
}

}  // namespace numora::testing
