#pragma once
// A box showing lines of text over a parent window, drawn by a child of the
// parent raised above its controls (so it covers them) that lets the mouse
// through. Erasing it has the parent, and a background window when given,
// repaint the area at once. Font and colours are the system tooltip's.

#include <QColor>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <memory>
#include <vector>

#include "libs/vessomir/toolbox_strings.h"
#include "libs/vessomir/window_handle.h"

class QFontMetrics;
class QWidget;

namespace vessomir {

using CStringArray = std::vector<CString>;

class CQZToolTipInfo {
 public:
  virtual ~CQZToolTipInfo() = default;

  int lineCount = 0;
  CStringArray lines;
  QColor textColor;
  QColor backColor;
};

class CQZToolTip {
 public:
  CQZToolTip() = default;
  CQZToolTip(const CQZToolTip&) = delete;
  CQZToolTip& operator=(const CQZToolTip&) = delete;
  // Takes the box off the screen.
  virtual ~CQZToolTip();

  // Nothing is created: the box is drawn on `parent` when shown.
  void Create(QWidget* parent, WindowHandle background);
  void SetFontSize(int size) { fontSize = size; }
  // The lines to show; the colours given are the system's when drawn. 1.
  int AddStringInfo(const CStringArray& lines, QColor back, QColor text);
  int AddStringInfo(const CString& line, QColor back, QColor text);
  // Erases the previous box and draws one with its top-left corner at
  // `point` (parent client coordinates); null when there is nothing to show.
  const QRect* ShowToolTip(const QPoint& point);
  void ErasePreviousToolTipDisplay();

  virtual void CalculateInfoBoxRect(const QPoint& point, QRect* rect);
  // Box height: 2 × inset + the lines' heights with their internal leading;
  // width: one average character + the widest line.
  virtual void CalculateHeightAndWidth(const QFontMetrics& metrics, const CStringArray& lines);

  int getBoxHeight() const { return boxHeight; }
  int getBoxWidth() const { return boxWidth; }
  bool isShown() const { return boxHeight != 0 && boxWidth != 0; }
  // The widget drawing the box; null while none is shown.
  QWidget* boxWidget() const { return box; }

  // The metrics the box is measured and drawn with.
  static int Inset(const QFontMetrics& metrics);
  static int InternalLeading(const QFontMetrics& metrics);

 protected:
  const QRect* DisplayInfo(const QPoint& point);

 private:
  QWidget* parent = nullptr;
  int boxHeight = 0;
  int boxWidth = 0;
  int fontSize = 14;
  int lineCount = 0;
  QPointer<QWidget> background;
  std::unique_ptr<CQZToolTipInfo> info;
  QPoint boxPosition;
  QRect drawn;
  QPointer<QWidget> box;
};

}  // namespace vessomir
