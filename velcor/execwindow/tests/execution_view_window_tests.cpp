// The execution window's view window: pixel and world transforms and the
// rescale that fits the view to the installation.

#include <gtest/gtest.h>

#include "velcor/core/record_layout.h"
#include "velcor/core/units.h"
#include "velcor/execution/tests/deck_test_window.h"
#include "velcor/execwindow/tests/execution_form_fixture.h"

namespace velcor::execwindow {
namespace {

using execution::testing::CableRow;
using testing::TestNeighbours;

QVariantList ViewTable(const QList<QVariantList>& rows) {
  QVariantList table;
  for (const QVariantList& row : rows) table += row;
  QVariantList end(kCableFieldCount);
  end[0] = 0;
  return table + end;
}

// A directly buried cable at (x, y) metres.
QVariantList Cable(int circuit, double x, double y) { return CableRow(circuit, "A", "X1", x, y, 100.0); }

class ViewWindow : public ::testing::Test {
 protected:
  ViewWindow() {
    core::SetMetricUnits(true);
    form = testing::OpenNewExecution();
    // An 800 x 400 px drawing area below a 30 px top.
    form->DrawTop = 30;
    form->DrawWidth = 800;
    form->DrawHeight = 400;
    form->DrawBottom = 430;
    form->GeneralData[general::AxisX] = QVariantList{1, -5.0, 10.0, 2.0, true};
    form->GeneralData[general::AxisY] = QVariantList{1, 0.0, 7.0, 2.0, true};
  }
  ~ViewWindow() override { core::SetMetricUnits(true); }

  void Place(const QList<QVariantList>& cables) {
    form->DirectlyBuriedSpeedButton->setChecked(true);
    form->GeneralData[general::CableTable] = ViewTable(cables);
  }
  QVariantList AxisX() const { return form->GeneralData[general::AxisX].toList(); }
  QVariantList AxisY() const { return form->GeneralData[general::AxisY].toList(); }

  TestNeighbours neighbours;
  std::unique_ptr<TExecutionForm> form;
};

TEST_F(ViewWindow, TransformsRoundHalvesAwayFromTheSymmetryColumnAndInvertEachOther) {
  form->GeneralData[general::AxisX] = QVariantList{1, -2.0, 4.0, 0.5, true};
  EXPECT_EQ(form->WorldToScreenX(0.1), 420);
  EXPECT_EQ(form->SymmetryColumn, 400);
  EXPECT_EQ(form->WorldToScreenX(-0.1), 381);  // W·x/R = -20: -19.5 truncates to -19
  EXPECT_EQ(form->WorldToScreenX(-3.6 * 4.0 / 800), 397);
  EXPECT_EQ(form->WorldToScreenY(1.0), 230);
  EXPECT_NEAR(form->ScreenToWorldX(420), 0.1, 1e-12);
  EXPECT_NEAR(form->ScreenToWorldY(230), 1.0, 1e-12);
  for (const double x : {-1.9, -0.25, 0.0, 0.7, 1.95}) {
    EXPECT_NEAR(form->ScreenToWorldX(form->WorldToScreenX(x)), x, 4.0 / 800) << x;
    EXPECT_NEAR(form->ScreenToWorldY(form->WorldToScreenY(x + 2)), x + 2, 4.0 / 800) << x;
  }
  // A view to the right of x = 0 puts the symmetry column left of the drawing.
  form->GeneralData[general::AxisX] = QVariantList{1, 1.0, 4.0, 0.5, true};
  EXPECT_EQ(form->WorldToScreenX(1.0), 0);
  EXPECT_EQ(form->SymmetryColumn, -200);
}

TEST_F(ViewWindow, RescaleFitsTheDeepestCableAndCentresOnZero) {
  Place({Cable(1, 1.2, 1.0)});
  form->Rescale();
  EXPECT_EQ(AxisX(), (QVariantList{1, -2.0, 4.0, 0.5, true}));
  EXPECT_DOUBLE_EQ(AxisY().at(2).toDouble(), 2.0);
  EXPECT_DOUBLE_EQ(AxisY().at(3).toDouble(), 0.5);
}

TEST_F(ViewWindow, RescaleKeepsTheViewWithNothingPlaced) {
  const QVariantList before = AxisX();
  // Every cable at depth 0.
  Place({Cable(1, 0.5, 0.0), Cable(2, -0.5, 0.0)});
  form->Rescale();
  EXPECT_EQ(AxisX(), before);
  // No cable and no duct-bank or backfill type.
  form->GeneralData[general::CableTable] = ViewTable({});
  form->DirectlyBuriedSpeedButton->setChecked(false);
  form->Rescale();
  EXPECT_EQ(AxisX(), before);
}

TEST_F(ViewWindow, TickStepsFollowDepthAndUnits) {
  const struct {
    bool metric;
    double depth;  // display units
    double step;
  } cases[] = {
      {true, 0.8, 0.5}, {true, 6.0, 2.0}, {false, 2.62, 1.0}, {false, 20.0, 3.0}, {false, 50.0, 5.0},
  };
  for (const auto& c : cases) {
    core::SetMetricUnits(c.metric);
    const double metres = c.depth / core::MeterToFootFactor();
    Place({Cable(1, -0.5, metres), Cable(1, 0.5, metres)});
    form->Rescale();
    EXPECT_DOUBLE_EQ(AxisX().at(3).toDouble(), c.step) << c.depth;
    EXPECT_DOUBLE_EQ(AxisY().at(3).toDouble(), c.step) << c.depth;
  }
}

TEST_F(ViewWindow, ExtraRescaleDepthCountsForOneRescaleOnly) {
  Place({Cable(1, 1.2, 1.0)});
  form->SetRescaleDepth(5.0);
  form->Rescale();
  EXPECT_DOUBLE_EQ(AxisX().at(2).toDouble(), 12.5);
  EXPECT_DOUBLE_EQ(form->GetRescaleDepth(), -999);
  form->GeneralData[general::AxisX] = QVariantList{1, -5.0, 10.0, 2.0, true};
  form->Rescale();
  EXPECT_DOUBLE_EQ(AxisX().at(2).toDouble(), 4.0);
}

TEST_F(ViewWindow, ExtentsComeFromTheBoxBeingPlacedOrTheStoredBank) {
  form->DuctbankSpeedButton->setChecked(true);
  Write(form->GeneralData, general::BankX, 1.0);
  Write(form->GeneralData, general::BankWidth, 2.0);
  Write(form->GeneralData, general::BankDepth, 1.0);
  Write(form->GeneralData, general::BankHeight, 1.0);
  PlacementBox box{true, -1.0, 2.0, 1.0, 0.5, false};
  const struct {
    const char* name;
    bool designer, selector, depthToTop;
    double xmin, xmax, ymax;
  } cases[] = {
      {"stored duct bank", false, false, false, 0.0, 2.0, 1.5},
      {"designer", true, false, true, -1.5, -0.5, 2.25},
      {"selector, depth to the centre", false, true, false, -1.5, -0.5, 2.25},
      {"selector, depth to the top", false, true, true, -1.5, -0.5, 2.5},
  };
  for (const auto& c : cases) {
    neighbours.companions.designerVisible = c.designer;
    neighbours.companions.ductbankSelectorVisible = c.selector;
    box.depthToTop = c.depthToTop;
    neighbours.companions.designerBox = neighbours.companions.selectorBox = box;
    double xmin, xmax, ymin, ymax;
    form->ComputeWorldExtents(xmin, xmax, ymin, ymax);
    EXPECT_DOUBLE_EQ(xmin, c.xmin) << c.name;
    EXPECT_DOUBLE_EQ(xmax, c.xmax) << c.name;
    EXPECT_DOUBLE_EQ(ymax, c.ymax) << c.name;
  }
}

}  // namespace
}  // namespace velcor::execwindow
