// The cable zoom, the clipboard copy and the selection marks of a real
// execution window (offscreen).

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "platform/ui/clipboard.h"
#include "platform/ui/message_answerer.h"
#include "velcor/core/record_layout.h"
#include "velcor/drawing/drawing_pictures.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execution/tests/fake_execution_tables.h"
#include "velcor/execwindow/tests/execution_form_fixture.h"

namespace velcor::execwindow {
namespace {

using testing::RecordingFeatures;
using testing::TestNeighbours;

struct PlacedCable {
  QString phase;
  double x;
  double y;
};

QVariantList CablesAt(const QList<PlacedCable>& placed) {
  QVariantList cables;
  for (const PlacedCable& c : placed) {
    QVariantList fields(kCableFieldCount);
    fields[cable::Circuit] = 1;
    fields[cable::PhaseId] = c.phase;
    fields[cable::IdCab] = QStringLiteral("X1");
    fields[cable::XL] = c.x;
    fields[cable::YL] = c.y;
    fields[cable::Layout] = QStringLiteral("s");
    fields[cable::Selected] = 0;
    fields[cable::Label] = QVariantList(kCableLabelSize);
    cables += fields;
  }
  return cables;
}

class ZoomAndSelection : public ::testing::Test {
 protected:
  ZoomAndSelection() : tables(1) {
    neighbours.memoryTables = &tables;
    area.resize(1000, 700);
    area.show();
    TExecutionFormArguments arguments;
    arguments.StudyId = "S1";
    arguments.ExecutionNumber = 1;
    arguments.IsNew = true;
    form = new TExecutionForm(&area, arguments);
    area.addSubWindow(form)->resize(800, 500);
    form->show();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  void Place(const QList<PlacedCable>& placed) { form->GeneralData[general::CableTable] = CablesAt(placed); }
  int Field(int row, int field) const {
    return execution::CableTableOf(form->GeneralData).value(row * kCableFieldCount + field).toInt();
  }
  int LabelChosen(int row) const {
    return execution::CableTableOf(form->GeneralData)
        .value(row * kCableFieldCount + cable::Label)
        .toList()
        .value(label::Chosen)
        .toInt();
  }

  TestNeighbours neighbours;
  execution::testing::FakeExecutionTables tables;
  RecordingFeatures features;
  platform::ui::MessageAnswerer messages;
  QMdiArea area;
  TExecutionForm* form = nullptr;
};

TEST_F(ZoomAndSelection, ButtonAlternatesOutAndTwoAndPopupSetsTheFactor) {
  // The glyph shows the mode.
  const auto shows = [this](const char* name) {
    const QImage glyph = drawing::DrawingPicture(QString::fromLatin1(name)).convertToFormat(QImage::Format_RGB32);
    return form->ZoomSpeedButton->icon().pixmap(glyph.size()).toImage().convertToFormat(QImage::Format_RGB32) == glyph;
  };
  // Zoom is offered once an installation type is drawn.
  ASSERT_FALSE(form->ZoomSpeedButton->isEnabled());
  form->DirectlyBuriedSpeedButton->setChecked(true);
  form->DrawingArea->Repaint();
  EXPECT_EQ(form->ZoomTag, 1);
  EXPECT_TRUE(shows("ZOOMOUT"));
  form->ZoomSpeedButton->click();
  EXPECT_EQ(form->ZoomTag, 2);
  EXPECT_EQ(form->ZoomSpeedButton->toolTip(), "Zoom in mode");
  EXPECT_TRUE(shows("ZOOMIN"));
  form->ZoomSpeedButton->click();
  EXPECT_EQ(form->ZoomTag, 1);
  EXPECT_EQ(form->ZoomSpeedButton->toolTip(), "Zoom out mode");
  EXPECT_TRUE(shows("ZOOMOUT"));
  // Zoom Out while zoomed out changes nothing.
  form->PopupZoomOut->trigger();
  EXPECT_EQ(form->ZoomTag, 1);
  EXPECT_EQ(form->ZoomSpeedButton->toolTip(), "Zoom out mode");

  form->PopupZoomBy[3]->trigger();  // x 5
  EXPECT_EQ(form->ZoomTag, 5);
  EXPECT_EQ(form->ZoomSpeedButton->toolTip(), "Zoom in mode");
  form->ZoomSpeedButton->click();
  EXPECT_EQ(form->ZoomTag, 1);
  form->PopupZoomBy[4]->trigger();
  EXPECT_EQ(form->ZoomTag, 10);
  form->PopupZoomOut->trigger();
  EXPECT_EQ(form->ZoomTag, 1);
}

TEST_F(ZoomAndSelection, ZoomedDiameterGrowsWithTheFactorAndTheInstallation) {
  const struct {
    int tag;
    double reach;
    double diameter;
    double drawn;
  } cases[] = {
      {1, 0.5, 0.015, 0.015},
      {3, 0.5, 0.015, 0.015 * 3 * 1.5},  // small cable, small installation
      {3, 0.5, 0.05, 0.15},
      {3, 25.0, 0.1, 0.6},  // cables beyond 20 m
      {2, -25.0, 0.1, 0.4},
  };
  for (const auto& c : cases) {
    Place({{"A", c.reach, 1.0}});
    form->ZoomTag = c.tag;
    EXPECT_NEAR(form->ZoomedCableDiameter(c.diameter), c.drawn, 1e-12) << c.tag << " " << c.reach;
  }
}

TEST_F(ZoomAndSelection, ClipboardGetsTheStripBetweenRibbonAndBottomPanel) {
  form->EditCopytoclipboard->trigger();
  const QImage copied = platform::ui::ClipboardImage();
  EXPECT_EQ(copied.width(), form->DrawingArea->width());
  EXPECT_EQ(copied.height(),
            form->DrawingArea->height() - form->BottomPanel->height() - form->GetRibbonHeight());
}

TEST_F(ZoomAndSelection, LabelSelectionFollowsTheLabelGrid) {
  Place({{"A", 0.0, 1.0}, {"B", 0.3, 1.0}});
  EXPECT_EQ(form->SelectLabel(1), kCableFieldCount);
  EXPECT_EQ(LabelChosen(1), 1);
  EXPECT_EQ(Field(1, cable::Selected), 0);

  form->ViewLabelGridItem->setChecked(true);
  form->SelectLabel(0);
  EXPECT_EQ(LabelChosen(0), 1);
  EXPECT_EQ(Field(0, cable::Selected), 1);
  EXPECT_TRUE(neighbours.companions.calls.contains("cable line 0 1"));
  // Deselecting the cable under the grid clears its label too.
  form->DeselectCable(0);
  EXPECT_EQ(Field(0, cable::Selected), 0);
  EXPECT_EQ(LabelChosen(0), 0);
  form->DeselectAllLabels(false);
  EXPECT_EQ(LabelChosen(1), 0);
}

TEST_F(ZoomAndSelection, SelectAllMarksEveryCableAndPhaseSpacingReadsTheSelection) {
  Place({{"A", 0.0, 1.0}, {"B", 0.3, 1.0}, {"C", 0.9, 1.2}});
  EXPECT_EQ(form->SelectedPhaseSpacing(), 0.0);
  form->EditSelectAll->trigger();
  for (int row = 0; row < 3; ++row) EXPECT_EQ(Field(row, cable::Selected), 1) << row;
  EXPECT_TRUE(features.calls.contains("DrawCables"));
  EXPECT_DOUBLE_EQ(form->SelectedPhaseSpacing(), 0.3);
  form->DeselectCable(1);
  form->DeselectAllCables(false);
  for (int row = 0; row < 3; ++row) EXPECT_EQ(Field(row, cable::Selected), 0) << row;
  EXPECT_TRUE(neighbours.companions.calls.contains("cable line 2 0"));
}

TEST_F(ZoomAndSelection, LayerSelectionMarksTheLayerAndMinusOneChangesNothing) {
  QVariantList layer(kLayerItemCount);
  layer[layer::Number] = 1;
  form->GeneralData[general::LayerTable] = QVariantList{layer, layer};
  form->LayerCount = 2;
  const QVariantList before = form->GeneralData;
  EXPECT_EQ(form->SelectLayer(-1, false), 0);
  EXPECT_EQ(form->DeselectLayer(-1, false), 0);
  EXPECT_EQ(form->GeneralData, before);

  EXPECT_EQ(form->SelectLayer(1, true), 1);
  EXPECT_EQ(form->GetSelectedLayer(), 1);
  EXPECT_EQ(form->CurrentLayer.toList().value(layer::Mark).toInt(), 1);
  const auto mark = [&](int i) {
    return execution::LayerTableOf(form->GeneralData).value(i).toList().value(layer::Mark).toInt();
  };
  EXPECT_EQ(mark(1), 1);
  EXPECT_EQ(mark(0), 0);
  form->EditSelectAllLayers->trigger();
  EXPECT_EQ(mark(0), 1);
  form->DeselectAllLayers(false);
  EXPECT_EQ(mark(0) + mark(1), 0);
}

}  // namespace
}  // namespace velcor::execwindow

namespace velcor::execwindow {
namespace {

TEST_F(ZoomAndSelection, WheelStepsThePortAndGivesItToASelectedLabel) {
  Place({{"A", 0.0, 1.0}, {"B", 0.3, 1.0}});
  const auto port = [&](int row) {
    return execution::CableTableOf(form->GeneralData)
        .value(row * kCableFieldCount + cable::Label)
        .toList()
        .value(label::ConnectedLine)
        .toInt();
  };
  bool handled = false;
  // Off the labels nothing moves, and still the wheel does not scroll.
  form->FormMouseWheel(120, handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(form->WheelPort, 0);

  form->LabelUnderPointer = 2;
  form->FormMouseWheel(-120, handled);  // from 0 down wraps to 8
  EXPECT_EQ(form->WheelPort, 8);
  EXPECT_EQ(port(1), 0);  // unselected: only the counter moved
  form->SelectLabel(1);
  form->FormMouseWheel(120, handled);
  EXPECT_EQ(form->WheelPort, 1);
  EXPECT_EQ(port(1), 1);
  form->FormMouseWheel(0, handled);
  EXPECT_EQ(form->WheelPort, 8);
  EXPECT_EQ(port(1), 8);
  EXPECT_EQ(port(0), 0);
}

TEST_F(ZoomAndSelection, LabelGridFindsTheCellHoldingThePointBordersIncluded) {
  form->LabelStringGrid.SetColCount(2);
  form->LabelStringGrid.SetRowCount(1);
  form->LabelStringGrid.SetCell(0, 0, "10,20,50,40,0,0");
  form->LabelStringGrid.SetCell(1, 0, "60,20,100,40,0,0");
  QString cell;
  EXPECT_TRUE(form->FindLabelGridCell({100, 40}, cell));
  EXPECT_EQ(cell, "60,20,100,40,0,0");
  EXPECT_FALSE(form->FindLabelGridCell({55, 30}, cell));

  QVariantList label(kCableLabelSize);
  label[label::AlignHor] = 2;
  EXPECT_FALSE(form->SnapLabelToGridCell(label, {55, 30}));
  EXPECT_EQ(label.value(label::AlignHor).toInt(), 2);
  ASSERT_TRUE(form->SnapLabelToGridCell(label, {10, 20}));
  EXPECT_DOUBLE_EQ(label.value(label::X).toDouble(), form->ScreenToWorldX(10));
  EXPECT_DOUBLE_EQ(label.value(label::Y).toDouble(), form->ScreenToWorldY(20));
  EXPECT_EQ(label.value(label::DrawnX).toDouble(), kLabelLengthNotSet);
  EXPECT_EQ(label.value(label::AlignHor).toInt(), 0);
}

}  // namespace
}  // namespace velcor::execwindow
