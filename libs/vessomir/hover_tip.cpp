/*
 * Shows lines of text in a child widget laid over the parent and takes it away again. Create and
 * AddStringInfo supply the windows and the text, and have to come before ShowToolTip, which erases
 * the old box, measures the lines and places a new HoverBox. The box size doubles as the shown
 * flag: erasing acts while both dimensions are non-zero and clears them last. Erasing works out
 * the area again from the stored position and size, so these must still describe the box on
 * screen.
 */
#include "libs/vessomir/hover_tip.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QToolTip>
#include <QWidget>
#include <algorithm>

namespace vessomir {
namespace {

// The box itself: fill, etched frame and the lines, painted where it lies.
// It keeps its own copy of the lines, which the tip may replace meanwhile.
class HoverBox : public QWidget {
 public:
  HoverBox(QWidget* parent, const CQZToolTipInfo& info, int inset, int step)
      : QWidget(parent), info_(info), inset_(inset), step_(step) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFont(QToolTip::font());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QRect area = rect();
    painter.fillRect(area, info_.backColor);
    // An etched edge: a dark line inside a light one.
    painter.setPen(palette().color(QPalette::Dark));
    // A one-pixel pen makes drawRect cover one pixel more than the rectangle's size, hence the
    // reductions: in a box 100 wide the dark line spans columns 0 to 98 and the light one 1 to 99.
    painter.drawRect(area.adjusted(0, 0, -2, -2));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(area.adjusted(1, 1, -1, -1));
    painter.setPen(info_.textColor);
    const QFontMetrics metrics(font());
    const int x = metrics.averageCharWidth() / 2;
    int y = inset_;
    for (const CString& line : info_.lines) {
      // drawText takes the baseline, so the ascent is added to the top of the line.
      painter.drawText(QPoint(x, y + metrics.ascent()), QString::fromStdString(line));
      y += step_;
    }
  }

 private:
  const CQZToolTipInfo info_;
  int inset_;
  int step_;
};

}  // namespace

CQZToolTip::~CQZToolTip() { ErasePreviousToolTipDisplay(); }

void CQZToolTip::Create(QWidget* owner, WindowHandle backgroundWindow) {
  parent = owner;
  background = IsWindow(backgroundWindow) ? backgroundWindow : nullptr;
}

int CQZToolTip::AddStringInfo(const CStringArray& lines, QColor back, QColor text) {
  // Replaces the previous lines and colours as a whole; a box already on screen keeps its own copy
  // until the next ShowToolTip.
  info = std::make_unique<CQZToolTipInfo>();
  info->lines = lines;
  info->lineCount = static_cast<int>(lines.size());
  info->backColor = back;
  info->textColor = text;
  return 1;
}

int CQZToolTip::AddStringInfo(const CString& line, QColor back, QColor text) {
  return AddStringInfo(CStringArray{line}, back, text);
}

const QRect* CQZToolTip::ShowToolTip(const QPoint& point) {
  ErasePreviousToolTipDisplay();
  return DisplayInfo(point);
}

int CQZToolTip::InternalLeading(const QFontMetrics& metrics) {
  // The part of the line height beyond the font's pixel size: height 16 and size 13 give 3. It is
  // held at 0 for fonts whose height is below their size.
  return std::max(0, metrics.height() - QFontInfo(QToolTip::font()).pixelSize());
}

int CQZToolTip::Inset(const QFontMetrics& metrics) {
  return std::max(metrics.descent(), InternalLeading(metrics) + metrics.leading());
}

// With line height 16, internal leading 3 and inset 4, two lines need 2 * 4 + 2 * 19 = 46 pixels.
// The extra average character leaves half of one on either side, as painting starts half a
// character in.
void CQZToolTip::CalculateHeightAndWidth(const QFontMetrics& metrics, const CStringArray& lines) {
  lineCount = static_cast<int>(lines.size());
  int width = 0;
  int height = 0;
  for (const CString& line : lines) {
    width = std::max(width, metrics.horizontalAdvance(QString::fromStdString(line)));
    height += metrics.height() + InternalLeading(metrics);
  }
  boxHeight = 2 * Inset(metrics) + height;
  boxWidth = metrics.averageCharWidth() + width;
}

// Called for drawing and again for erasing, so an override must give the same rectangle for the
// same point, or the wrong area is repainted.
void CQZToolTip::CalculateInfoBoxRect(const QPoint& point, QRect* rect) {
  boxPosition = point;
  if (rect) *rect = QRect(point, QSize(boxWidth, boxHeight));
}

const QRect* CQZToolTip::DisplayInfo(const QPoint& point) {
  if (!info || info->lines.empty() || !IsWindow(parent)) return nullptr;
  boxPosition = point;
  const QPalette palette = QToolTip::palette();
  info->backColor = palette.color(QPalette::ToolTipBase);
  info->textColor = palette.color(QPalette::ToolTipText);
  const QFontMetrics metrics(QToolTip::font());
  CalculateHeightAndWidth(metrics, info->lines);
  CalculateInfoBoxRect(boxPosition, &drawn);
  auto* widget = new HoverBox(parent, *info, Inset(metrics), fontSize - 1);
  widget->setGeometry(drawn);
  widget->raise();
  widget->show();
  box = widget;
  // Points at a member, so the next box shown overwrites the rectangle.
  return &drawn;
}

void CQZToolTip::ErasePreviousToolTipDisplay() {
  if (!isShown()) return;
  QRect area;
  CalculateInfoBoxRect(boxPosition, &area);
  // The box goes before the repaints, so that what lay beneath it is drawn. The guarded pointer is
  // null if the parent has already destroyed the box, and deleting null does nothing.
  delete box.data();
  if (IsWindow(background) && IsWindow(parent)) {
    // The area is in the parent's coordinates; it passes through screen coordinates to reach those
    // of the background window.
    const QRect there(background->mapFromGlobal(parent->mapToGlobal(area.topLeft())), area.size());
    background->repaint(there);
  }
  if (IsWindow(parent)) parent->repaint(area);
  boxHeight = 0;
  boxWidth = 0;
}

}  // namespace vessomir
