#pragma once
// Pen, brush and font settings of a canvas, with the styles and modes the
// drawing code names.

#include <cstdint>

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

namespace platform::ui {

enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Clear, InsideFrame };

// How a pen or a brush combines with what is already drawn. Xor and NotXor
// undo themselves when the same figure is drawn twice; Not inverts whatever
// is there, whatever the colour.
enum class PenMode { Copy, Xor, NotXor, Not };

enum class BrushStyle { Solid, Clear, Horizontal, Vertical, ForwardDiagonal, BackwardDiagonal, Cross, DiagonalCross };

enum FontStyle : unsigned {
  FontRegular = 0,
  FontBold = 1u << 0,
  FontItalic = 1u << 1,
  FontUnderline = 1u << 2,
  FontStrikeOut = 1u << 3,
};

struct CanvasPen {
  QColor color = Qt::black;
  int width = 1;
  PenStyle style = PenStyle::Solid;
  PenMode mode = PenMode::Copy;
};

struct CanvasBrush {
  QColor color = Qt::white;
  BrushStyle style = BrushStyle::Solid;
  QImage bitmap;  // a pattern that tiles the fill when set
};

struct CanvasFont {
  QString name = QStringLiteral("MS Sans Serif");
  int size = 8;  // points
  unsigned style = FontRegular;
  QColor color = Qt::black;
};

// The area of a box given by left, top, right and bottom, whose right and
// bottom edges lie outside it (either corner may come first).
QRect BoxArea(int left, int top, int right, int bottom);

// A colour given as a Windows colour value (0x00BBGGRR).
QColor ColorFromWindowsValue(std::uint32_t value);
std::uint32_t WindowsValueFromColor(const QColor& color);

}  // namespace platform::ui
