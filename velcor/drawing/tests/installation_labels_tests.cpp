#include <algorithm>
#include <cmath>

#include <QDir>
#include <QSet>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "velcor/drawing/tests/installation_drawing_fixture.h"

namespace velcor::drawing {
namespace {

using platform::ui::DrawingRecorder;
using platform::ui::DrawKind;
using testing::AddCable;
using testing::InstallationDrawingTest;

class ResultLabels : public InstallationDrawingTest {
 protected:
  void SetUp() override {
    InstallationDrawingTest::SetUp();
    SetFlag(general::DirectlyBuried);
    painter.Paint(true);
    painter.FillLabelGrid(grid);
    painter.LabelGrid = &grid;
    painter.SetShowResults(true);
  }
  // A placed label at pixel (left, top) of the given pixel size.
  QVariantList PlacedLabel(int left, int top, int width, int height, bool threeLine) {
    QVariantList label = DefaultCableLabel();
    const double x = painter.PixelToWorldX(left);
    const double y = painter.PixelToWorldY(top);
    Write(label, label::X, x);
    Write(label, label::Y, y);
    Write(label, label::Width, painter.GetLabelWorldWidth(width, x));
    Write(label, label::Height, painter.GetLabelWorldHeight(height, y));
    if (threeLine) Write(label, label::AmpB, 400.0);
    return label;
  }
  static platform::ui::DrawnOperation Box(const DrawingRecorder& recorder) {
    return recorder.OfKind(DrawKind::Rectangle).at(0);
  }
  LabelStringGrid grid;
};

TEST_F(ResultLabels, BoxesAreClampedToTheirLineCount) {
  struct Case {
    int width, height;
    bool threeLine;
    int drawnWidth, drawnHeight;
  };
  for (const Case c : {Case{150, 30, false, 92, 23}, Case{120, 60, true, 107, 50}, Case{80, 20, false, 80, 20}}) {
    QVariantList label = PlacedLabel(200, 200, c.width, c.height, c.threeLine);
    DrawingRecorder recorder(canvas);
    painter.DrawResultLabel(label, false, 0, painter.PixelToWorldY(400), painter.PixelToWorldX(100));
    const auto box = Box(recorder);
    EXPECT_NEAR(box.Right() - box.Left(), c.drawnWidth, 1) << c.width;
    EXPECT_NEAR(box.Bottom() - box.Top(), c.drawnHeight, 1) << c.height;
  }
}

TEST_F(ResultLabels, LabelAboveItsCableConnectsAtTheMiddleOfItsBottomAndStaysAutomatic) {
  QVariantList label = PlacedLabel(200, 100, 80, 20, false);
  DrawingRecorder recorder(canvas);
  const int cx = 260;
  const int cy = 300;
  painter.DrawResultLabel(label, false, 0, painter.PixelToWorldY(cy), painter.PixelToWorldX(cx));
  EXPECT_EQ(Read(label, label::UsedConnection), 7);
  EXPECT_EQ(Read(label, label::ConnectedLine), 0);
  const auto box = Box(recorder);
  const int middle = box.Left() + (box.Right() - box.Left()) / 2;
  const auto leaders = recorder.OfKind(DrawKind::Polyline);
  ASSERT_EQ(leaders.size(), 1u);
  EXPECT_EQ(leaders[0].points.at(1), QPoint(middle, painter.WorldToPixelY(painter.PixelToWorldY(cy))));
  EXPECT_EQ(leaders[0].points.at(2), QPoint(middle, box.Bottom()));
}

TEST_F(ResultLabels, LabelDraggedOffTheRightEdgeIsDrawnFlushButKeepsItsPosition) {
  QVariantList label = PlacedLabel(painter.DrawWidth - 30, 100, 80, 20, false);
  const double stored = Read(label, label::X);
  DrawingRecorder recorder(canvas);
  painter.DrawResultLabel(label, false, 0, painter.PixelToWorldY(300), painter.PixelToWorldX(200));
  EXPECT_NEAR(Box(recorder).Right(), painter.DrawWidth, 1);
  EXPECT_DOUBLE_EQ(Read(label, label::X), stored);
  EXPECT_NE(Read(label, label::DrawnX), kLabelLengthNotSet);
  EXPECT_EQ(painter.LabelRects.size(), 1);
}

TEST_F(ResultLabels, LightGreyBackgroundFillsLikeSilver) {
  for (const int colour : {14, 16}) {
    QVariantList label = PlacedLabel(200, 100, 80, 20, false);
    Write(label, label::BackgroundColor, colour);
    DrawingRecorder recorder(canvas);
    painter.DrawResultLabel(label, false, 0, painter.PixelToWorldY(300), painter.PixelToWorldX(200));
    EXPECT_EQ(Box(recorder).brush.color, QColor(192, 192, 192));
  }
}

TEST_F(ResultLabels, FirstRowOfThreeGoesUpLeftUpAndUpRight) {
  const double depth = painter.PixelToWorldY(250);
  auto xOf = [this](int n) { return painter.PixelToWorldX(300 + 100 * n); };
  for (int n = 0; n < 3; ++n) AddCable(painter.GeneralData, n, QStringLiteral("C"), xOf(n), depth);
  painter.SetLabelOrder({0, kCableFieldCount, 2 * kCableFieldCount}, 1);
  int cableRow = -1;
  int cableColumn = -1;
  std::vector<std::pair<int, int>> moves;
  for (int n = 0; n < 3; ++n) {
    const double x = xOf(n);
    ASSERT_TRUE(painter.FindLabelCell(cableRow, cableColumn, x, depth));
    QVariantList label = DefaultCableLabel();
    painter.DrawResultLabel(label, false, n * kCableFieldCount, depth, x);
    int row = -1;
    int column = -1;
    ASSERT_TRUE(painter.FindLabelCell(row, column, Read(label, label::X) + 0.01, Read(label, label::Y) + 0.01));
    moves.emplace_back(column - cableColumn, row - cableRow);
    if (n == 1) {
      EXPECT_EQ(Read(label, label::ConnectedLine), 6);
    }
  }
  EXPECT_LT(moves[0].first, 0);
  EXPECT_LT(moves[0].second, 0);
  EXPECT_EQ(moves[1].first, 0);
  EXPECT_LT(moves[1].second, 0);
  EXPECT_GT(moves[2].first, 0);
  EXPECT_LT(moves[2].second, 0);
}

TEST_F(ResultLabels, QualityMarkerHidesEveryLabelAndOnlyHiddenOnesAreListed) {
  QTemporaryDir folder;
  QFile marker(QDir(folder.path()).filePath(QStringLiteral("compare.ok")));
  ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
  marker.close();
  painter.DataFolder = folder.path();
  for (int n = 0; n < 2; ++n) {
    AddCable(painter.GeneralData, n, QStringLiteral("C"), n * 1.0, 1.0);
    SetCableField(n, cable::Layout, QStringLiteral("s"));
    SetCableField(n, cable::CablesPerPhase, 1);
  }
  SetCableField(1, cable::Selected, 1);
  painter.SetAllLabels(false);
  painter.SetSelectedLabelsOnly(true);
  painter.SetHottestTemperature(90.0f);  // no hottest frame
  DrawingRecorder recorder(canvas);
  drawing.DrawCables(painter, true);
  EXPECT_EQ(painter.LabelRects, QStringList{QStringLiteral("-99,-99,-100,-100")});
  EXPECT_TRUE(recorder.OfKind(DrawKind::Rectangle).empty());
  EXPECT_EQ(painter.GetLabelRect(0), (PixelRect{-99, -99, -100, -100}));
}

// After a solve every label of a trefoil and of a full 3 x 3 duct bank that
// its row gives a direction lies inside the drawing and off every cable; a
// label whose row gives it none (the middle cable of the middle row) stays
// where its first placement put it, 100 px left of and 22 px above its cable.
class SolvedLabels : public ResultLabels {
 protected:
  static QVariantList Solved(double ampacity, double temperature) {
    QVariantList results = UnassignedItems(kCableResultsSize);
    Write(results, results::Ampacity, ampacity);
    Write(results, results::ConductorTemperature, temperature);
    return results;
  }
  void AddSolvedCable(int n, const QString& layout, double x, double depth) {
    AddCable(painter.GeneralData, n, QStringLiteral("C"), x, depth);
    SetCableField(n, cable::Layout, layout);
    SetCableField(n, cable::CablesPerPhase, 1);
    SetCableField(n, cable::DuctNo, -1);
    SetCableField(n, cable::Results, Solved(500 + n, 89.0));
  }
  // A full 3 x 3 bank, one solved cable a duct, its ducts far enough apart
  // that a label a cell left of a middle cable reaches its neighbour.
  void PaintSolvedThreeByThreeBank() {
    painter.CableDesigns = {QVariant(Design(QStringLiteral("C"), 0.14))};
    SetDuctbank(3, 3);
    Write(painter.GeneralData, general::DistX, 0.5);
    Write(painter.GeneralData, general::BankWidth, 1.2);
    for (int n = 0; n < 9; ++n) AddSolvedCable(n, QStringLiteral("s"), -0.5 + 0.5 * (n % 3), 1.2 + 0.3 * (n / 3));
    PaintResults(9);
  }
  // Label order by depth then x, as the window gives it after a run; the
  // grid is refilled for the drawing's scale first, as the window does.
  void PaintResults(int count) {
    QList<std::pair<std::pair<double, double>, int>> keyed;
    for (int n = 0; n < count; ++n) keyed.append({{CableField(n, cable::YL), CableField(n, cable::XL)}, n});
    std::sort(keyed.begin(), keyed.end());
    QVariantList order;
    QSet<double> depths;
    for (const auto& k : keyed) {
      order.append(k.second * kCableFieldCount);
      depths.insert(k.first.first);
    }
    painter.SetLabelOrder(order, static_cast<int>(depths.size()));
    painter.SetShowResults(false);
    painter.Paint(true);
    painter.FillLabelGrid(grid);
    painter.SetShowResults(true);
    painter.Paint(true);
  }
  void ExpectLabelsClear(int count, const QSet<int>& withoutDirection = {}) {
    ASSERT_EQ(painter.LabelRects.size(), count);
    for (int n = 0; n < count; ++n) {
      if (withoutDirection.contains(n)) continue;
      const PixelRect label = painter.GetLabelRect(n);
      SCOPED_TRACE(painter.LabelRects.at(n).toStdString());
      EXPECT_GE(label.left, 0);
      EXPECT_LE(label.right, painter.DrawWidth);
      EXPECT_GE(label.top, painter.DrawTop);
      EXPECT_LE(label.bottom, painter.DrawTop + painter.DrawHeight);
      for (int c = 0; c < count; ++c) {
        const QVariantList drawn = CableField(c, cable::SymbolRect);
        ASSERT_EQ(drawn.size(), 4);
        const double left = drawn[0].toInt(), right = drawn[1].toInt(), top = drawn[2].toInt();
        const double radius = (right - left) / 2;
        const double cx = left + radius;
        const double cy = top + radius;
        const double dx = std::clamp(cx, double(label.left), double(label.right)) - cx;
        const double dy = std::clamp(cy, double(label.top), double(label.bottom)) - cy;
        EXPECT_GE(std::hypot(dx, dy), radius) << "label " << n << " over cable " << c;
      }
    }
  }
};

TEST_F(SolvedLabels, TrefoilLabelLiesBesideItsCables) {
  painter.CableDesigns = {QVariant(Design(QStringLiteral("C"), 0.15))};
  AddSolvedCable(0, QStringLiteral("t"), 0.0, 1.0);
  PaintResults(1);
  ExpectLabelsClear(1);
}

// The drawing rescaled to a smaller scale (the window halved beside its
// report, a resize): the boxes keep their pixel size, so each label keeps the
// pixel offset from its cable it had when placed, and stays off the cables
// and the ducts;
// the stored places do not change, and back at the first scale every label is
// where it was. A place set at the smaller scale is drawn where it was set.
TEST_F(SolvedLabels, AtASmallerScaleLabelsKeepTheirOffsetFromTheirCablesAndTheirStoredPlaces) {
  PaintSolvedThreeByThreeBank();
  auto offsets = [this] {  // each label's top-left from its cable, in pixels
    QList<QPoint> from;
    for (int n = 0; n < 9; ++n) {
      const PixelRect r = painter.GetLabelRect(n);
      from << QPoint(r.left - painter.WorldToPixelX(CableField(n, cable::XL)),
                     r.top - painter.WorldToPixelY(CableField(n, cable::YL)));
    }
    return from;
  };
  auto expectDuctsClear = [this](const char* when) {  // every duct circle off every placed label
    SCOPED_TRACE(when);
    for (int n = 0; n < 9; ++n) {
      if (n == 4) continue;
      const PixelRect label = painter.GetLabelRect(n);
      for (const QVariant& duct : painter.DuctPositions) {
        const QVariantList at = duct.toList();
        const double x = core::ItemAsFloat(at.value(0)), y = core::ItemAsFloat(at.value(1));
        const double cx = painter.WorldToPixelX(x), cy = painter.WorldToPixelY(y);
        const double radius = painter.WorldToPixelX(x + 0.085) - cx;
        const double dx = std::clamp(cx, double(label.left), double(label.right)) - cx;
        const double dy = std::clamp(cy, double(label.top), double(label.bottom)) - cy;
        EXPECT_GE(std::hypot(dx, dy), radius) << "label " << n << " over the duct at " << x << ", " << y;
      }
    }
  };
  expectDuctsClear("first scale");
  const QList<QPoint> full = offsets();
  QList<QVariantList> stored;
  for (int n = 0; n < 9; ++n) stored << CableField(n, cable::Label);
  const QVariant axisX = painter.GeneralData[general::AxisX];
  const QVariant axisY = painter.GeneralData[general::AxisY];
  const double range = core::ItemAsFloat(axisX.toList().value(2));

  painter.SetDrawArea(0, 0, 800, 300);
  painter.RequestRescale();
  painter.Paint(true);
  ASSERT_GT(core::ItemAsFloat(painter.GeneralData[general::AxisX].toList().value(2)), 1.5 * range) << "no smaller scale";
  ExpectLabelsClear(9, {4});
  expectDuctsClear("smaller scale");
  for (int n = 0; n < 9; ++n) {
    const QVariantList label = CableField(n, cable::Label);
    EXPECT_EQ(label.value(label::X.index), stored[n].value(label::X.index)) << n;
    EXPECT_EQ(label.value(label::Y.index), stored[n].value(label::Y.index)) << n;
    const PixelRect drawn = painter.GetLabelRect(n);
    if (n != 4) {
      EXPECT_NEAR(offsets().at(n).x(), full.at(n).x(), 1) << n;
      EXPECT_NEAR(offsets().at(n).y(), full.at(n).y(), 1) << n;
      EXPECT_EQ(QPoint(drawn.left, drawn.top),
                QPoint(painter.WorldToPixelX(Read(label, label::DrawnX)), painter.WorldToPixelY(Read(label, label::DrawnY))))
          << "the drawn place is not the one a drag starts from";
    }
  }

  // A place set at this scale (a drag) is drawn where it was set.
  QVariantList moved = CableField(0, cable::Label);
  Write(moved, label::X, painter.PixelToWorldX(50));
  Write(moved, label::Y, painter.PixelToWorldY(painter.DrawTop + 10));
  SetCableField(0, cable::Label, moved);
  painter.Paint(true);
  EXPECT_EQ(painter.GetLabelRect(0).left, painter.WorldToPixelX(painter.PixelToWorldX(50)));
  SetCableField(0, cable::Label, stored[0]);

  // Back at the first scale.
  painter.SetDrawArea(0, 0, 800, 600);
  painter.GeneralData[general::AxisX] = axisX;
  painter.GeneralData[general::AxisY] = axisY;
  painter.Paint(true);
  EXPECT_EQ(offsets(), full);
}

TEST_F(SolvedLabels, FullThreeByThreeBankLabelsLieBesideTheirCables) {
  PaintSolvedThreeByThreeBank();
  ExpectLabelsClear(9, {4});
  // The middle one's label where its first placement put it (it used to go to the free cell nearest its cable).
  const PixelRect middle = painter.GetLabelRect(4);
  const int cx = painter.WorldToPixelX(CableField(4, cable::XL));
  const int cy = painter.WorldToPixelY(CableField(4, cable::YL));
  EXPECT_NEAR(middle.left, cx - 100, 1) << painter.LabelRects.at(4).toStdString();
  EXPECT_NEAR(middle.top, cy - 22, 1) << painter.LabelRects.at(4).toStdString();
}

}  // namespace
}  // namespace velcor::drawing
