// Moving result labels with the mouse: a focus rectangle follows the pointer
// (drawn twice it vanishes, so nothing needs saving), and the drop places the
// label freely, pins it to an edge of the drawing or snaps it into a cell of
// the label grid. With Ctrl held every selected label moves by the same offset.

#include <QToolButton>

#include "velcor/core/record_layout.h"
#include "velcor/core/variant_items.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execwindow/execution_form.h"

namespace velcor::execwindow {
namespace {

using drawing::PixelRect;

PixelRect Shifted(const PixelRect& r, QPoint by) {
  return {r.left + by.x(), r.top + by.y(), r.right + by.x(), r.bottom + by.y()};
}

// Tells whether a drag has an outline yet: DragRect is reset to {} after each drop, and its edges
// then add up to 0.
bool IsEmpty(const PixelRect& r) { return r.left + r.top + r.right + r.bottom <= 0; }

// Labels count from 1 in a flat table, so label 3 starts at 2 * kCableFieldCount. The result is a
// copy; changes must be written back to the table.
QVariantList LabelAt(const QVariantList& cables, int number) {
  return execution::CableFieldAt(cables, (number - 1) * kCableFieldCount, cable::Label).toList();
}

bool IsThreePhase(const QVariantList& label) { return Read(label, label::AmpB) > 0; }

}  // namespace

// Each axis falls back on its own: the drawn position is used if it is set, otherwise the stored X
// or Y.
QPoint TExecutionForm::LabelPixelPosition(const QVariantList& label) {
  const double x = Read(label, label::DrawnX);
  const double y = Read(label, label::DrawnY);
  return {WorldToScreenX(x == kLabelLengthNotSet ? Read(label, label::X) : x),
          WorldToScreenY(y == kLabelLengthNotSet ? Read(label, label::Y) : y)};
}

void TExecutionForm::FocusRect(const PixelRect& r) {
  DrawingArea->GetCanvas().DrawFocusRect(r.left, r.top, r.right, r.bottom);
}

// A cell is the text "left,top,right,bottom"; one with fewer than four parts is ignored.
// "10,20,60,40" is drawn with the corners 10, 20 and 61, 41.
void TExecutionForm::OutlineGridCell(const QString& cell, const QColor& colour) {
  const QStringList texts = cell.split(QLatin1Char(','));
  constexpr int kEdges = 4;
  if (texts.size() < kEdges) return;
  int edges[kEdges];  // left, top, right, bottom
  for (int i = 0; i < kEdges; ++i) edges[i] = texts.at(i).toInt();
  const auto [left, top, right, bottom] = edges;
  platform::ui::Canvas& canvas = DrawingArea->GetCanvas();
  canvas.Pen() = {};
  canvas.Pen().color = colour;
  canvas.Brush().style = platform::ui::BrushStyle::Clear;
  canvas.Rectangle(left, top, right + 1, bottom + 1);
}

// Runs on each pointer move and changes only the outlines; the record stays as it is until
// DropPressedLabel.
bool TExecutionForm::DragPressedLabel(int x, int y) {
  if (PressShift != PressKeys::Left && PressShift != PressKeys::LeftCtrl) return true;
  // DragRect is kept while the pointer is outside, so the outline can still be erased when it
  // comes back.
  if (y < DrawTop || x < 0 || x > DrawWidth || y > GetDrawBottom()) {
    DrawingArea->setCursor(Qt::ForbiddenCursor);
    return false;
  }
  DrawingArea->setCursor(Qt::ClosedHandCursor);
  const QVariantList cables = execution::CableTableOf(GeneralData);
  const QVariantList label = LabelAt(cables, PressedLabel);
  if (Read(label, label::Chosen) != 1 || !Painter) {
    PressedLabel = 0;
    return false;
  }
  const bool threePhase = IsThreePhase(label);
  QPoint offset(0, 0);
  // The first move puts the outline on the label itself with offset 0. LabelMoved stays false, so
  // a release right after it places nothing.
  if (IsEmpty(DragRect)) {
    LabelMoved = false;
    const QPoint at = LabelPixelPosition(label);
    x = at.x();
    y = at.y();
  } else {
    LabelMoved = true;
    // Erases the last outline, so DragRect must not change before this. The offset counts from the
    // label's recorded place: label at 100, 50 and pointer at 130, 45 give 30, -5.
    FocusRect(DragRect);
    offset = QPoint(x, y) - LabelPixelPosition(label);
  }
  if (ViewLabelGridItem->isChecked()) {
    // The last cell goes back to green before the new one turns yellow.
    if (!HighlightedCell.isEmpty()) OutlineGridCell(HighlightedCell, QColor(0, 128, 0));
    QString cell;
    if (FindLabelGridCell({x, y}, cell)) {
      OutlineGridCell(cell, QColor(255, 255, 0));
      HighlightedCell = cell;
    }
  }
  PointerX = x - 1;
  PointerY = y;
  DragRect = Painter->ComputeLayerBoxRect(label, -1, threePhase, 0, ScreenToWorldY(y), ScreenToWorldX(x));
  FocusRect(DragRect);
  if (PressShift == PressKeys::LeftCtrl) {
    for (const int cableOffset : execution::CableOffsets(cables)) {
      const int n = cableOffset / kCableFieldCount + 1;
      if (n > kMaxCables) break;
      if (n == PressedLabel || Read(LabelAt(cables, n), label::Chosen) != 1) continue;
      const PixelRect r = Painter->GetLabelRect(n - 1);
      // An x of -1 is read as no group outlines drawn yet; otherwise the old outline is erased
      // first.
      if (GroupOffset.x() != -1) FocusRect(Shifted(r, GroupOffset));
      FocusRect(Shifted(r, offset));
    }
    // Stored after the loop, since every label in it still needs the old offset for erasing.
    GroupOffset = offset;
  }
  return true;
}

// The two axes are decided separately. A box from 700 to 820 in a drawing 800 wide gets AlignHor 2
// and keeps its old X, while Y may still be placed freely with AlignVer 0.
void TExecutionForm::PlaceLabel(QVariantList& label, int px, int py, bool threePhase) {
  const PixelRect r = Painter->ComputeLayerBoxRect(label, -1, threePhase, 0, ScreenToWorldY(py), ScreenToWorldX(px));
  if (px < 0) {
    Write(label, label::AlignHor, 1);
  } else if (r.right > DrawWidth) {
    Write(label, label::AlignHor, 2);
  } else {
    Write(label, label::X, ScreenToWorldX(px));
    Write(label, label::AlignHor, 0);
  }
  if (py < DrawTop) {
    Write(label, label::AlignVer, 3);
  } else if (r.bottom > GetDrawBottom()) {
    Write(label, label::AlignVer, 4);
  } else {
    Write(label, label::Y, ScreenToWorldY(py));
    Write(label, label::AlignVer, 0);
  }
}

void TExecutionForm::DropPressedLabel(int x, int y) {
  if (PressedLabel > 0 && LabelMoved && Painter) {
    DrawingArea->setCursor(Qt::ArrowCursor);
    if (!IsEmpty(DragRect)) {
      QVariantList table = execution::CableTableOf(GeneralData);
      const int offset = (PressedLabel - 1) * kCableFieldCount;
      QVariantList label = LabelAt(table, PressedLabel);
      const bool threePhase = IsThreePhase(label);
      bool placed = true;
      if (ViewLabelGridItem->isChecked()) {
        // A refused snap leaves placed false, and then neither this label nor the selected group
        // is written.
        placed = SnapLabelToGridCell(label, {x, y});
      } else {
        PlaceLabel(label, PointerX, PointerY, threePhase);
      }
      if (placed && GroupOffset.x() != -1) {
        for (const int other : execution::CableOffsets(table)) {
          const int n = other / kCableFieldCount + 1;
          if (n > kMaxCables) break;
          QVariantList moved = LabelAt(table, n);
          if (n == PressedLabel || Read(moved, label::Chosen) != 1) continue;
          // The table still holds the places from before the drag, so adding the whole offset once
          // is right.
          const QPoint at = LabelPixelPosition(moved) + GroupOffset;
          PlaceLabel(moved, at.x(), at.y(), threePhase);
          table[other + cable::Label] = moved;
        }
      }
      if (placed) {
        table[offset + cable::Label] = label;
        // The local copy goes back in one step after all labels are placed.
        GeneralData[general::CableTable] = table;
        SetModifiedKeepingResults();
      }
      DrawingArea->Invalidate();
    }
    LabelMoved = false;
  }
  // Cleared even when nothing was moved, so the next press starts without an old outline or
  // offset.
  GroupOffset = QPoint(-1, -1);
  PressedLabel = 0;
  DragRect = {};
  HighlightedCell.clear();
}

}  // namespace velcor::execwindow
