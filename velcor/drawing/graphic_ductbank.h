#pragma once
// The painter of one duct bank of the library: the box in the "Granite"
// pattern, its grid of ducts and, at full size, its width and height
// dimensions. Before drawing it makes the grid consistent (minimum
// distances, width and height from the grid, the top 0.5 m below ground),
// writes the derived values back into its record and into an open designer,
// and fits its own view window (record items 16 and 17) to the box.

#include <QString>
#include <QVariantList>

#include "platform/ui/paint_surface.h"
#include "velcor/execution/ductbank_box_edges.h"

namespace velcor::drawing {

// The duct-bank designer's fields that the painter keeps in step with the
// geometry; implemented by the designer window, absent while it is closed.
class DuctbankDesigner {
 public:
  enum class DistanceEdit { LeftEdge, RightEdge, TopEdge, BottomEdge, Horizontal, Vertical };

  virtual ~DuctbankDesigner() = default;
  virtual bool IsVisible() const = 0;
  virtual QString WidthData() const = 0;
  virtual QString HeightData() const = 0;
  virtual void SetWidthData(const QString& text) = 0;
  virtual void SetHeightData(const QString& text) = 0;
  virtual void SetDistanceEdit(DistanceEdit edit, const QString& text) = 0;
  virtual void DisableEditEvents() = 0;
  virtual void EnableEditEvents() = 0;
};

// The box of the duct bank in display units.
using DuctbankOutline = execution::BoxEdges;

class TGraphicDuctbank {
 public:
  explicit TGraphicDuctbank(platform::ui::PaintSurface& canvas);

  void SetCanvas(platform::ui::PaintSurface& canvas) { Canvas = &canvas; }
  // The designer to keep in step, or nullptr while it is closed.
  void SetDesigner(DuctbankDesigner* designer) { Designer = designer; }
  // Takes a copy of the record with the default view window.
  void SetDuctbank(const QVariantList& record);
  QVariantList GetDuctbank() const { return Record; }
  // The working copy itself, which the library windows edit item by item.
  QVariantList& WorkingCopy() { return Record; }
  void SetDefaultAxes();
  void SetDrawArea(int left, int top, int right, int bottom);
  void ClearDrawArea();
  void DrawBackground();
  // `compact`: the navigator's preview, without margins and dimensions.
  void Paint(bool compact);
  int GetDrawErrorCount() const { return StatusCounter; }
  const DuctbankOutline& Outline() const { return Box; }

  int WorldToScreenX(double x);
  int WorldToScreenY(double y) const;
  double ScreenToWorldY(int py) const;

  int DrawBottom = 0;
  int DrawRight = 0;
  int DrawTop = 0;
  int DrawWidth = 0;
  int DrawHeight = 0;
  int OriginPixelY = 0;
  int OriginPixelX = 0;
  int AreaLeft = 0;
  int AreaTop = 0;
  int AreaRight = 0;
  int AreaBottom = 0;

 private:
  // The grid in display units, as the drawing adjusts it.
  struct Geometry;
  void DrawDuctbank();
  void ComputeGeometry(Geometry& g);
  void UpdateDesigner(const Geometry& g);
  void ComputeOutline(const Geometry& g);
  void Rescale();
  void DrawDucts(const Geometry& g);
  void DrawDimension(int from, int to, int position, double value, bool vertical);

  platform::ui::PaintSurface* Canvas;
  DuctbankDesigner* Designer = nullptr;
  QVariantList Record;
  DuctbankOutline Box;
  bool Compact = false;
  int StatusCounter = 0;
  QColor Background = Qt::white;
};

}  // namespace velcor::drawing
