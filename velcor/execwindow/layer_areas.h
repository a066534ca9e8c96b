#pragma once
// The layers of a multiple duct-bank and backfill installation as
// rectangles: their texts ("top,left,bottom,right" in display units), the
// overlap test of a candidate rectangle against them, and the search that
// cuts the drawing area around them into free areas, each stored as
// [left, top, right, bottom, selected, layer index, horizontal border code,
// vertical border code] in pixels. Widget-free: the execution window, the
// data check and the placement selectors share it.

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

#include "velcor/drawing/view_window.h"

namespace velcor::execwindow {

// The drawing area in pixels and the view window that maps it to the world.
struct LayerAreaFrame {
  int left = 0;
  int top = 0;
  int width = 0;  // also the right column
  int bottom = 0;
  drawing::ViewTransform view;
};

// A layer rectangle read from its text (display units).
struct LayerRect {
  double top = 0, left = 0, bottom = 0, right = 0;
};

QString LayerRectText(const LayerRect& rect);
LayerRect ParseLayerRect(const QString& text);

// One text per named layer of the table (up to the first layer number 0),
// leaving out row `leaveOut` (-1 none); alignment widens a rectangle to the
// drawing area's sides and top.
QStringList LayerRectTexts(const QVariantList& layerTable, int leaveOut, const LayerAreaFrame& frame);
// By increasing top, then left at equal top texts.
void SortLayerRectTexts(QStringList& texts);

// True when the candidate (world, display units) crosses no vertical edge
// of a listed rectangle in one of the ways that count; a candidate wholly
// inside a layer, or one that only touches edges, is free.
bool IsRectFree(const QStringList& texts, double left, double top, double right, double bottom);

// Entries of a free-area array.
namespace free_area {
inline constexpr int Left = 0;
inline constexpr int Top = 1;
inline constexpr int Right = 2;
inline constexpr int Bottom = 3;
inline constexpr int Selected = 4;
inline constexpr int Layer = 5;
inline constexpr int HorizontalBorder = 6;
inline constexpr int VerticalBorder = 7;
}  // namespace free_area

// Stores one pixel area into `areas` (element `element`, or -1 to append
// unless the same area is there): none 3 px or less across; border codes
// from the sides it touches; the other sides pulled in.
void AddFreeArea(QVariantList& areas, const LayerAreaFrame& frame, int left, int top, int right, int bottom,
                 int element, int layer);
// The number of areas held: 0 when the first element is empty.
int FreeAreaCount(const QVariantList& areas);

// The free-area search over sorted layer rectangle texts.
class FreeAreaSearch {
 public:
  FreeAreaSearch(const QStringList& sortedTexts, const LayerAreaFrame& frame);

  // Rebuilds `areas` and answers how many there are.
  int FindFreeAreas(QVariantList& areas);

  // The finders; each answers a list index or -1.
  int FindLayerBetween(int i, int p) const;
  int FindNearestLayerToRight(int i, int n, double a, double b) const;
  int FindNextRightNeighbour(int i, const QList<int>& visited) const;
  int FindNextLayerBelow(int i) const;
  int FindLowestLayer() const;

 private:
  void BuildFreeAreas();
  void AddFreeAreasLeftOfLayer(int i);
  void AddFreeAreasRightOfLayer(int i);
  // The layer between p's right and i's left nearest to the spans given.
  int FindLayerBetweenSpans(int i, int p, double topA, double bottomA, double topB, double bottomB) const;
  bool Free(double left, double top, double right, double bottom) const;
  // Pixel column of x; the left and right borders are the drawing's sides.
  int Column(double x) const;
  int Row(double y) const;
  // Stores the world rectangle in pixels.
  void Store(double left, double top, double right, double bottom, int layer);

  QStringList texts_;
  QList<LayerRect> rects_;
  LayerAreaFrame frame_;
  QVariantList* areas_ = nullptr;
  double leftBorder_ = -100;
  double rightBorder_ = 0;
};

}  // namespace velcor::execwindow
