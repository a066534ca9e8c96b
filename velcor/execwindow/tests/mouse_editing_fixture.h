#pragma once
// A real execution window (offscreen) in an MDI area, opened by its first
// paint, with presses sent to its drawing and ink put on its canvas where a
// test wants something drawn.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>

#include "platform/ui/message_answerer.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/record_layout.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execution/tests/deck_test_window.h"
#include "velcor/execution/tests/fake_execution_tables.h"
#include "velcor/execwindow/tests/execution_form_fixture.h"
#include "velcor/execwindow/tests/execution_window_dialogs_fake.h"

namespace velcor::execwindow::testing {

// A library design of the given overall diameter, and a duct of a duct bank.
inline QVariantList DesignOf(const QString& id, double diameter) {
  QVariantList design = execution::testing::Design(id);
  Write(design, design::OverDiam, diameter);
  return design;
}
inline QVariant Duct(double x, double y, int state) { return QVariant(QVariantList{x, y, 0.0, state}); }

class MouseEditingWindow : public ::testing::Test {
 protected:
  MouseEditingWindow() : tables(1) {
    neighbours.memoryTables = &tables;
    area.resize(1000, 700);
    area.show();
    TExecutionFormArguments arguments = StoredExecution(1);
    arguments.IsNew = true;
    form = new TExecutionForm(&area, arguments);
    area.addSubWindow(form)->resize(800, 500);
    form->show();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    // Painted once more as a window of an installation type, so the commands
    // a type offers are enabled; each test then chooses its own type.
    form->DirectlyBuriedSpeedButton->setChecked(true);
    form->DrawingArea->Repaint();
    form->DirectlyBuriedSpeedButton->setChecked(false);
    // A blank canvas: what a test inks is all that is drawn.
    form->DrawingArea->GetCanvas().Clear(Qt::white);
  }
  ~MouseEditingWindow() override { core::SetCurrentEngineKind(core::EngineKind::XBase); }

  void Send(QEvent::Type type, int x, int y, Qt::MouseButton button, Qt::MouseButtons buttons,
            Qt::KeyboardModifiers keys) {
    QMouseEvent event(type, QPointF(x, y), form->DrawingArea->mapToGlobal(QPointF(x, y)), button, buttons, keys);
    QApplication::sendEvent(form->DrawingArea, &event);
  }
  void Press(int x, int y, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    Send(QEvent::MouseButtonPress, x, y, Qt::LeftButton, Qt::LeftButton, keys);
    Send(QEvent::MouseButtonRelease, x, y, Qt::LeftButton, Qt::NoButton, keys);
  }
  void Move(int x, int y) { Send(QEvent::MouseMove, x, y, Qt::NoButton, Qt::NoButton, Qt::NoModifier); }
  void DoubleClick(int x, int y) {
    Move(x, y);
    Send(QEvent::MouseButtonDblClick, x, y, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  }
  // A press carried to another point and released there.
  void Drag(QPoint from, QPoint to) {
    Send(QEvent::MouseButtonPress, from.x(), from.y(), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    Send(QEvent::MouseMove, to.x(), to.y(), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    Send(QEvent::MouseButtonRelease, to.x(), to.y(), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  }
  void Ink(int left, int top, int right, int bottom, const QColor& colour = Qt::black) {
    platform::ui::Canvas& canvas = form->DrawingArea->GetCanvas();
    canvas.Brush().color = colour;
    canvas.Brush().style = platform::ui::BrushStyle::Solid;
    canvas.Pen().color = colour;
    canvas.Rectangle(left, top, right + 1, bottom + 1);
  }
  void SetCables(const QList<QVariantList>& rows) { form->GeneralData[general::CableTable] = CableTableOfRows(rows); }
  QVariantList Cables() const { return execution::CableTableOf(form->GeneralData); }
  QVariant Field(int row, int field) const { return Cables().value(row * kCableFieldCount + field); }
  QList<int> Marked(int field) const {
    QList<int> rows;
    for (const int offset : execution::CableOffsets(Cables()))
      if (Cables().value(offset + field).toInt() == 1) rows.append(offset / kCableFieldCount);
    return rows;
  }

  TestNeighbours neighbours;
  FakeExecutionWindowDialogs dialogs;
  execution::testing::FakeExecutionTables tables;
  RecordingFeatures features;
  platform::ui::MessageAnswerer messages;
  QMdiArea area;
  TExecutionForm* form = nullptr;
};

// A cable row drawn in the pixel box left, right, top, bottom.
inline QVariantList DrawnCable(const QString& id, QList<int> box, double x = 0, double y = 1) {
  QVariantList row = execution::testing::CableRow(1, "A", id, x, y, 100.0);
  row[cable::SymbolRect] = QVariantList{box[0], box[1], box[2], box[3]};
  row[cable::Selected] = 0;
  row[cable::Beacon] = 0;
  QVariantList label = DefaultCableLabel();
  label.resize(kCableLabelSize);
  row[cable::Label] = label;
  return row;
}

}  // namespace velcor::execwindow::testing
