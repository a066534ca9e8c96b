#pragma once
// The texts a widget puts on a printed page, with where each starts on it:
// the widget is rendered as the print renders it (a picture of it and its
// children) and the picture played onto a device that keeps every text.

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPicture>
#include <QTextItem>
#include <QTransform>
#include <QWidget>
#include <vector>

namespace velcor::execwindow::testing {

struct PrintedText {
  QString text;
  QPointF at;  // baseline start, in the widget's pixels
};

class TextKeepingEngine : public QPaintEngine {
 public:
  TextKeepingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState& state) override {
    if (state.state() & QPaintEngine::DirtyTransform) transform_ = state.transform();
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawTextItem(const QPointF& at, const QTextItem& item) override {
    if (!item.text().trimmed().isEmpty()) texts.push_back({item.text(), transform_.map(at)});
  }
  Type type() const override { return QPaintEngine::User; }

  std::vector<PrintedText> texts;

 private:
  QTransform transform_;
};

class TextKeepingDevice : public QPaintDevice {
 public:
  QPaintEngine* paintEngine() const override { return &engine; }
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth: return 4000;
      case PdmHeight: return 4000;
      case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
      case PdmWidthMM: case PdmHeightMM: return 1058;
      case PdmNumColors: return 0x7fffffff;
      case PdmDepth: return 32;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
      default: return QPaintDevice::metric(metric);
    }
  }
  mutable TextKeepingEngine engine;
};

inline std::vector<PrintedText> PrintedTexts(QWidget& area) {
  QPicture picture;
  area.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
  TextKeepingDevice device;
  QPainter painter(&device);
  painter.drawPicture(0, 0, picture);
  painter.end();
  return device.engine.texts;
}

}  // namespace velcor::execwindow::testing
