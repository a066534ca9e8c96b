// The window's label services: the connection port chosen with the mouse
// wheel over a label, and the lookups of the label grid's free cells.
#include "velcor/core/list_item_text.h"
#include "velcor/core/record_layout.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execwindow/execution_form.h"

namespace velcor::execwindow {
namespace {

// Turns wheel steps into a port number on the chosen label under the pointer, and a pixel position
// into a grid cell and then into label world coordinates. Grid cells are texts that open with four
// pixel edges, and CellRect parses them for both the search and the snap. WheelPort carries over
// from one wheel step to the next.
constexpr int kPortCount = 8;

// The pixel rectangle a cell text starts with: "left,top,right,bottom,...".
bool CellRect(const QString& text, QRect& rect) {
  const QStringList items = text.split(QLatin1Char(','));
  constexpr int kCorners = 4;
  if (items.size() < kCorners) return false;
  int edges[kCorners];  // left, top, right, bottom
  for (int i = 0; i < kCorners; ++i) {
    bool ok = false;
    edges[i] = items.at(i).trimmed().toInt(&ok);
    if (!ok) return false;
  }
  const auto [left, top, right, bottom] = edges;
  // A QRect built from two points counts both corners as inside: "10,20,30,40" is 21 pixels wide,
  // not 20.
  rect = QRect(QPoint(left, top), QPoint(right, bottom));
  return true;
}

}  // namespace

void TExecutionForm::FormMouseWheel(int wheelDelta, bool& handled) {
  handled = true;
  if (LabelUnderPointer == 0) return;
  if (wheelDelta <= 0) {
    // Ports run from 1 to 8 and wrap: down from 1 gives 8, up from 8 gives 1.
    if (--WheelPort <= 0) WheelPort = kPortCount;
  } else if (++WheelPort > kPortCount) {
    WheelPort = 1;
  }
  QVariantList cables = execution::CableTableOf(GeneralData);
  const auto field = cable::At((LabelUnderPointer - 1) * kCableFieldCount, cable::Label);
  if (field >= cables.size()) return;
  QVariantList label = Read(cables, field);
  if (label.value(label::Chosen).toInt() != 1) return;
  Write(label, label::ConnectedLine, WheelPort);
  // Both label and cables are local copies, so the change goes back level by level; without these
  // writes GeneralData keeps the old port.
  Write(cables, field, label);
  GeneralData[general::CableTable] = cables;
  FormPaint();
}

bool TExecutionForm::FindLabelGridCell(const QPoint& at, QString& cell) const {
  for (int row = 0; row < LabelStringGrid.RowCount(); ++row) {
    for (int column = 0; column < LabelStringGrid.ColCount(); ++column) {
      const QString text = LabelStringGrid.Cell(column, row);
      QRect rect;
      if (CellRect(text, rect) && core::PointInRect(at.x(), at.y(), rect)) {
        cell = text;
        return true;
      }
    }
  }
  return false;
}

bool TExecutionForm::SnapLabelToGridCell(QVariantList& label, const QPoint& at) const {
  QString cell;
  QRect rect;
  if (!FindLabelGridCell(at, cell) || !CellRect(cell, rect)) return false;
  // Padding a short label gives the fields written below a slot.
  if (label.size() < kCableLabelSize) label.resize(kCableLabelSize);
  Write(label, label::X, ScreenToWorldX(rect.left()));
  Write(label, label::Y, ScreenToWorldY(rect.top()));
  Write(label, label::DrawnX, kLabelLengthNotSet);
  Write(label, label::DrawnY, kLabelLengthNotSet);
  Write(label, label::AlignHor, 0);
  Write(label, label::AlignVer, 0);
  return true;
}

}  // namespace velcor::execwindow
