// Layer rectangles, the overlap test and the free-area search. The drawing
// area runs from pixel 0 to 500 across (x = -5 m to 5 m, 50 px a metre) and
// from row 20 (depth 0) to row 420 (depth 8 m).

#include <gtest/gtest.h>

#include "velcor/core/record_layout.h"
#include "velcor/execwindow/layer_areas.h"

namespace velcor::execwindow {
namespace {

LayerAreaFrame Frame() {
  return {0, 20, 500, 420, drawing::ViewTransform(QVariantList{0, -5.0, 10.0, 1.0, 1}, 500, 20)};
}

struct LayerBox {
  double left, top, width, height;
  int alignHor = 0;
  int alignVer = 0;
  const char* name = "L";
};

QVariantList Layers(const QList<LayerBox>& boxes) {
  QVariantList table;
  int number = 0;
  for (const LayerBox& s : boxes) {
    QVariantList row = EmptyLayer();
    row[layer::Number] = ++number;
    row[layer::Name] = QString::fromLatin1(s.name);
    row[layer::Type] = layer::Backfill;
    row[layer::XLeft] = s.left;
    row[layer::YTop] = s.top;
    row[layer::Width] = s.width;
    row[layer::Height] = s.height;
    row[layer::AlignHor] = s.alignHor;
    row[layer::AlignVer] = s.alignVer;
    table.append(QVariant(row));
  }
  return table;
}

QList<QList<int>> FreeAreasOf(const QList<LayerBox>& boxes) {
  QStringList texts = LayerRectTexts(Layers(boxes), -1, Frame());
  SortLayerRectTexts(texts);
  QVariantList areas;
  const int count = FreeAreaSearch(texts, Frame()).FindFreeAreas(areas);
  QList<QList<int>> result;
  for (int i = 0; i < count; ++i) {
    QList<int> area;
    for (const QVariant& v : areas.at(i).toList()) area.append(v.toInt());
    result.append(area);
  }
  return result;
}

TEST(LayerRectTexts, AreTopLeftBottomRightSortedByTopThenLeftAndAlignedToTheDrawing) {
  const QVariantList table = Layers({{1.0, 2.0, 1.0, 0.5},
                                     {0.0, 1.5, 2.0, 1.0},
                                     {-1.0, 2.0, 0.5, 1.0},
                                     {0.0, 0.0, 1.0, 1.0, 0, 0, "<none>"},
                                     {0.0, 4.0, 1.0, 1.0, 3, 1}});
  QStringList texts = LayerRectTexts(table, 0, Frame());
  EXPECT_EQ(texts, (QStringList{"1.5,0.0,2.5,2.0", "2.0,-1.0,3.0,-0.5", "0.0,-5.0,5.0,5.0"}));
  SortLayerRectTexts(texts);
  EXPECT_EQ(texts, (QStringList{"0.0,-5.0,5.0,5.0", "1.5,0.0,2.5,2.0", "2.0,-1.0,3.0,-0.5"}));
  texts = LayerRectTexts(table, -1, Frame());
  SortLayerRectTexts(texts);
  EXPECT_EQ(texts.mid(2), (QStringList{"2.0,-1.0,3.0,-0.5", "2.0,1.0,2.5,2.0"}));
}

TEST(IsRectFree, OnlyCrossingALayersSideInTheCountedWaysIsAnOverlap) {
  const QStringList layer{"1.0,-1.0,3.0,1.0"};
  struct Case {
    const char* name;
    double left, top, right, bottom;
    bool free;
  } cases[] = {
      {"wholly inside", -0.5, 1.5, 0.5, 2.5, true},
      {"over the left side, top inside", -2, 1.5, 0, 4, false},
      {"over the left side, spanning the layer", -2, 0, 0, 4, false},
      {"over the right side, top and bottom inside", 0, 1.5, 2, 2.5, false},
      {"over the right side, straddling its bottom", 0, 2, 2, 4, false},
      {"touching the left side", -3, 1, -1, 3, true},
      {"touching the top", -1, 0, 1, 1, true},
      {"beside it", 2, 1, 3, 3, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsRectFree(layer, c.left, c.top, c.right, c.bottom), c.free) << c.name;
}

TEST(AddFreeArea, DropsThinAreasPullsInInnerSidesAndStoresAnAreaOnce) {
  QVariantList areas{QVariant()};
  AddFreeArea(areas, Frame(), 100, 100, 103, 200, -1, 0);
  AddFreeArea(areas, Frame(), 100, 100, 200, 103, -1, 0);
  EXPECT_EQ(FreeAreaCount(areas), 0);
  AddFreeArea(areas, Frame(), 100, 100, 104, 200, -1, 2);
  AddFreeArea(areas, Frame(), 100, 100, 104, 200, -1, 3);
  ASSERT_EQ(FreeAreaCount(areas), 1);
  EXPECT_EQ(areas[0].toList(), (QVariantList{101, 101, 102, 199, 0, 2, 0, 0}));
  AddFreeArea(areas, Frame(), 0, 20, 500, 420, 0, -1);
  EXPECT_EQ(areas[0].toList(), (QVariantList{0, 20, 500, 420, 0, -1, 3, 3}));
}

TEST(FindFreeAreas, CutsTheDrawingAroundTheLayers) {
  using Areas = QList<QList<int>>;
  // A backfill from x -1 to 1 m, 2 to 3 m deep: rows 120 to 170, columns 201 to 300
  // (negative x rounds toward the origin).
  const LayerBox middle{-1.0, 2.0, 2.0, 1.0};
  EXPECT_EQ(FreeAreasOf({}), (Areas{{0, 20, 500, 420, 0, -1, 3, 3}}));
  EXPECT_EQ(FreeAreasOf({middle}), (Areas{{0, 20, 500, 119, 0, 0, 3, 1},
                                          {0, 121, 199, 169, 0, 1, 1, 0},
                                          {301, 121, 500, 169, 0, 1, 2, 0},
                                          {0, 171, 500, 420, 0, -1, 3, 2}}));
  // At the surface: no band above.
  EXPECT_EQ(FreeAreasOf({{-1.0, 0.0, 2.0, 1.0}}).size(), 3);
  // Aligned to the left side: nothing to its left.
  const Areas aligned = FreeAreasOf({{-1.0, 2.0, 2.0, 1.0, 1}});
  EXPECT_EQ(aligned, (Areas{{0, 20, 500, 119, 0, 0, 3, 1},
                            {301, 121, 500, 169, 0, 1, 2, 0},
                            {0, 171, 500, 420, 0, -1, 3, 2}}));
}

TEST(FindFreeAreas, TheGapBetweenTwoLayersSideBySideRunsFromEdgeToEdge) {
  // Columns 51 to 101 and 350 to 400, rows 120 to 170.
  const auto areas = FreeAreasOf({{-4.0, 2.0, 1.0, 1.0}, {2.0, 2.0, 1.0, 1.0}});
  const QList<int> gap{102, 121, 348, 169, 0, 0, 0, 0};
  EXPECT_EQ(areas.count(gap), 1);
  EXPECT_TRUE(areas.contains(QList<int>{0, 121, 49, 169, 0, 2, 1, 0}));  // left of the first
  EXPECT_TRUE(areas.contains(QList<int>{401, 121, 500, 169, 0, 0, 2, 0}));  // right of the second
}

TEST(FindFreeAreas, ALayerStackedBelowAnotherLeavesTheBandBetweenThem) {
  // Rows 120 to 170 and 220 to 270, both across columns 200 to 300.
  const auto areas = FreeAreasOf({{-1.0, 2.0, 2.0, 1.0}, {-1.0, 4.0, 2.0, 1.0}});
  EXPECT_TRUE(areas.contains(QList<int>{0, 171, 500, 219, 0, 0, 3, 0}));
  EXPECT_EQ(areas.last(), (QList<int>{0, 271, 500, 420, 0, -1, 3, 2}));
}

}  // namespace
}  // namespace velcor::execwindow
