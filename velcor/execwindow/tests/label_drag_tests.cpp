// Dragging result labels on a real execution window: free drops, edge
// pinning, the Ctrl group move and snapping into the label grid.
#include "velcor/core/variant_items.h"
#include "velcor/execwindow/tests/mouse_editing_fixture.h"

namespace velcor::execwindow {
namespace {

using testing::DrawnCable;

class LabelDrag : public testing::MouseEditingWindow {
 protected:
  // Two cables whose labels are drawn at (100, 200) and (300, 200).
  LabelDrag() {
    form->DirectlyBuriedSpeedButton->setChecked(true);
    QList<QVariantList> rows;
    for (const int left : {100, 300}) {
      QVariantList row = DrawnCable(QStringLiteral("T%1").arg(left), {left, left + 20, 300, 320});
      QVariantList label = row.at(cable::Label).toList();
      Write(label, label::Drawn, 1);
      Write(label, label::X, form->ScreenToWorldX(left));
      Write(label, label::Y, form->ScreenToWorldY(200));
      Write(label, label::Width, form->ScreenToWorldX(left + 60) - form->ScreenToWorldX(left));
      Write(label, label::Height, form->ScreenToWorldY(215) - form->ScreenToWorldY(200));
      row[cable::Label] = label;
      rows.append(row);
    }
    SetCables(rows);
    form->Painter->LabelRects = {"100,200,160,215", "300,200,360,215"};
    Ink(100, 200, 160, 215);
    Ink(300, 200, 360, 215);
    form->RunResults = {QStringLiteral("kept")};
  }
  QVariantList Label(int row) const { return Field(row, cable::Label).toList(); }
  void SelectSecond() {
    QVariantList cables = Cables();
    QVariantList label = cables.at(kCableFieldCount + cable::Label).toList();
    Write(label, label::Chosen, 1);
    cables[kCableFieldCount + cable::Label] = label;
    form->GeneralData[general::CableTable] = cables;
  }
  // Press on `from`, two moves (the first only takes hold), release on `to`.
  void DragLabel(QPoint from, QPoint to, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    Send(QEvent::MouseButtonPress, from.x(), from.y(), Qt::LeftButton, Qt::LeftButton, keys);
    Send(QEvent::MouseMove, from.x() + 1, from.y(), Qt::NoButton, Qt::LeftButton, keys);
    Send(QEvent::MouseMove, to.x(), to.y(), Qt::NoButton, Qt::LeftButton, keys);
    Send(QEvent::MouseButtonRelease, to.x(), to.y(), Qt::LeftButton, Qt::NoButton, keys);
  }
};

TEST_F(LabelDrag, AFreeDropMovesOnlyThePressedLabelAndKeepsTheResults) {
  SelectSecond();
  const QVariantList second = Label(1);
  DragLabel({110, 205}, {200, 250});
  const QVariantList moved = Label(0);
  EXPECT_DOUBLE_EQ(Read(moved, label::X), form->ScreenToWorldX(199));
  EXPECT_DOUBLE_EQ(Read(moved, label::Y), form->ScreenToWorldY(250));
  EXPECT_EQ(Read(moved, label::AlignHor), 0);
  EXPECT_EQ(Read(moved, label::AlignVer), 0);
  EXPECT_EQ(Read(Label(1), label::X), Read(second, label::X));
  EXPECT_TRUE(form->IsModified());
  EXPECT_EQ(form->RunResults, QVariantList{QStringLiteral("kept")});
  EXPECT_EQ(form->PressedLabel, 0);
}

TEST_F(LabelDrag, ABoxPastTheRightEdgeIsPinnedRightAndPointerZeroPinsLeft) {
  const double x = Read(Label(0), label::X);
  DragLabel({110, 205}, {form->GetDrawWidth() - 5, 250});
  EXPECT_EQ(Read(Label(0), label::AlignHor), 2);
  EXPECT_DOUBLE_EQ(Read(Label(0), label::X), x);

  DragLabel({110, 205}, {0, 250});
  EXPECT_EQ(Read(Label(0), label::AlignHor), 1);
}

TEST_F(LabelDrag, CtrlMovesEverySelectedLabelByTheSameOffset) {
  SelectSecond();
  DragLabel({110, 205}, {150, 240}, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(Read(Label(0), label::X), form->ScreenToWorldX(149));
  // The other label keeps its place relative to the pressed one's drawn place (100, 200).
  EXPECT_DOUBLE_EQ(Read(Label(1), label::X), form->ScreenToWorldX(350));
  EXPECT_DOUBLE_EQ(Read(Label(1), label::Y), form->ScreenToWorldY(240));
}

TEST_F(LabelDrag, WithTheLabelGridADropSnapsIntoACellAndOutsideEveryCellChangesNothing) {
  form->ViewLabelGridItem->setChecked(true);
  form->LabelStringGrid.SetColCount(1);
  form->LabelStringGrid.SetRowCount(1);
  form->LabelStringGrid.SetCell(0, 0, QStringLiteral("400,100,480,130"));
  const QVariantList before = Label(0);
  DragLabel({110, 205}, {600, 250});
  QVariantList after = Label(0);
  Write(after, label::Chosen, Read(before, label::Chosen));  // the press selects it
  EXPECT_EQ(after, before);
  EXPECT_FALSE(form->IsModified());

  DragLabel({110, 205}, {420, 110});
  const QVariantList snapped = Label(0);
  EXPECT_DOUBLE_EQ(Read(snapped, label::X), form->ScreenToWorldX(400));
  EXPECT_DOUBLE_EQ(Read(snapped, label::DrawnX), 99.0);
  EXPECT_DOUBLE_EQ(Read(snapped, label::DrawnY), 99.0);
  EXPECT_EQ(Read(snapped, label::AlignHor), 0);
  EXPECT_EQ(Read(snapped, label::AlignVer), 0);
}

TEST_F(LabelDrag, APressAndReleaseWithoutMovingLeavesTheLabel) {
  const QVariantList before = Label(0);
  Send(QEvent::MouseButtonPress, 110, 205, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  Send(QEvent::MouseMove, 111, 205, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  Send(QEvent::MouseButtonRelease, 111, 205, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QVariantList after = Label(0);
  Write(after, label::Chosen, Read(before, label::Chosen));
  EXPECT_EQ(after, before);
  EXPECT_FALSE(form->IsModified());
}

}  // namespace
}  // namespace velcor::execwindow
