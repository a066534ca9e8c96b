// The duct-bank box around its grid and the fitting of the grid to its
// ducts, and what the fitting shows in the designer and the selector.

#include <gtest/gtest.h>

#include "velcor/core/units.h"
#include "velcor/execwindow/ductbank_grid.h"
#include "velcor/execwindow/tests/execution_form_fixture.h"
#include "velcor/execwindow/tests/placement_windows_stand_in.h"

namespace velcor::execwindow {
namespace {

TEST(ComputeDuctbankBox, CentresTheGridAndAZeroRightOrBottomEdgeTakesTheOpposite) {
  const DuctbankBox box = ComputeDuctbankBox(3, 2, 0.3, 0.3, 0.1, 0.1, 0.1, 0.1, 0.0, 1.0);
  EXPECT_DOUBLE_EQ(box.left, -0.4);
  EXPECT_DOUBLE_EQ(box.right, 0.4);
  EXPECT_DOUBLE_EQ(box.top, 1.0 - 0.15 - 0.1);
  EXPECT_DOUBLE_EQ(box.bottom, 1.0 + 0.15 + 0.1);
  const DuctbankBox zero = ComputeDuctbankBox(3, 2, 0.3, 0.3, 0.1, 0.0, 0.2, 0.0, 0.0, 1.0);
  EXPECT_DOUBLE_EQ(zero.right, 0.4);
  EXPECT_DOUBLE_EQ(zero.bottom, 1.0 + 0.15 + 0.2);
}

TEST(FitDuctbankGrid, EnlargesWhatTheDuctsDoNotClearAndLowersABoxAtTheGround) {
  struct Case {
    const char* name;
    DuctbankGrid grid;
    double f;
    double distX, leftEdge, cy, width;
    bool distXChanged, leftChanged, cyChanged;
  } cases[] = {
      // rows, columns, r, distX, distY, left, right, top, bottom, cy, w, h
      {"spacing too small", {1, 2, 0.1, 0.2, 0, 0.15, 0.15, 0.15, 0.15, 2, 0, 0}, 1, 0.3, 0.15, 2, 0.6, true, false, false},
      {"imperial clearance", {1, 2, 0.328084, 0.656168, 0, 0.5, 0.5, 0.5, 0.5, 6, 0, 0}, 3.28084,
       0.656168 + 0.328084, 0.5, 6, 0.656168 + 0.328084 + 1.0, true, false, false},
      {"single column keeps its spacing", {1, 1, 0.1, 0.2, 0, 0.15, 0.15, 0.15, 0.15, 2, 0, 0}, 1, 0.2, 0.15, 2, 0.3,
       false, false, false},
      {"edge equal to the radius", {1, 1, 0.1, 0.3, 0, 0.1, 0.15, 0.15, 0.15, 2, 0, 0}, 1, 0.3, 0.2, 2, 0.35, false,
       true, false},
      {"box at the ground", {2, 1, 0.05, 0.3, 0.3, 0.1, 0.1, 0.1, 0.1, 0.25, 0, 0}, 1, 0.3, 0.1, 1.0 + 0.25, 0.2,
       false, false, true},
  };
  for (Case& c : cases) {
    const DuctbankFitChanges changed = FitDuctbankGrid(c.grid, c.f);
    EXPECT_NEAR(c.grid.distX, c.distX, 1e-9) << c.name;
    EXPECT_NEAR(c.grid.leftEdge, c.leftEdge, 1e-9) << c.name;
    EXPECT_NEAR(c.grid.cy, c.cy, 1e-9) << c.name;
    EXPECT_NEAR(c.grid.width, c.width, 1e-9) << c.name;
    EXPECT_EQ(changed.distX, c.distXChanged) << c.name;
    EXPECT_EQ(changed.leftEdge, c.leftChanged) << c.name;
    EXPECT_EQ(changed.cy, c.cyChanged) << c.name;
  }
}

class FitWriteBack : public ::testing::Test {
 protected:
  FitWriteBack() : form(testing::OpenNewExecution()) {}
  // One row of three 0.1 m ducts 0.3 m apart with 0.1 m edges, its grid at depth `cy`.
  void Fit(double cy = 0.0) {
    double distX = 0.3, distY = 0, left = 0.1, right = 0.1, top = 0.1, bottom = 0.1, w = 0, h = 0;
    form->FitDuctbankToDucts(1, 3, 0.05, 0.0, distX, distY, left, right, top, bottom, cy, w, h);
  }
  testing::TestNeighbours neighbours;
  testing::TestPlacementWindows windows;
  std::unique_ptr<TExecutionForm> form;
};

TEST_F(FitWriteBack, TheDesignerGetsTheSizeAndTheLoweredCentreBetweenEditEvents) {
  neighbours.companions.designerVisible = true;
  windows.designer.rescaleRequested = true;
  Fit();
  EXPECT_EQ(windows.designer.calls, (QStringList{"disable", "set 2 0.800", "set 3 0.200", "set 1 1.100", "enable"}));
  EXPECT_FALSE(windows.designer.rescaleRequested);
  EXPECT_TRUE(form->RescaleRequested);

  windows.designer.calls.clear();
  Fit(1.1);
  EXPECT_TRUE(windows.designer.calls.isEmpty());  // already showing the fitted size
}

TEST_F(FitWriteBack, TheDesignerShowsEnlargedEdgesAndTheSelectorOnlyTheSize) {
  double distX = 0.3, distY = 0, left = 0.05, right = 0.1, top = 0.1, bottom = 0.1, cy = 1.0, w = 0, h = 0;
  neighbours.companions.designerVisible = true;
  form->FitDuctbankToDucts(1, 3, 0.05, 0.0, distX, distY, left, right, top, bottom, cy, w, h);
  EXPECT_TRUE(windows.designer.calls.contains("set 6 150.000"));  // left edge, millimetres

  neighbours.companions.designerVisible = false;
  neighbours.companions.ductbankSelectorVisible = true;
  left = 0.05;
  form->FitDuctbankToDucts(1, 3, 0.05, 0.0, distX, distY, left, right, top, bottom, cy, w, h);
  EXPECT_EQ(windows.selector.calls, (QStringList{"disable", "set 2 0.850", "set 3 0.200", "enable"}));

  windows.selector.calls.clear();
  left = 0.05;
  form->FitDuctbankToDucts(1, 3, 0.05, 0.0, distX, distY, left, right, top, bottom, cy, w, h);
  EXPECT_TRUE(windows.selector.calls.isEmpty());  // already showing the fitted size
}

}  // namespace
}  // namespace velcor::execwindow
