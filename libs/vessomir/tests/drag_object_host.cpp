/*
 * Sets up what drag objects and tags need to run: a module filled with a cursor, menu, templates,
 * bitmaps and texts, a visible parent window and a mapping from world units to its pixels. The
 * constructor fills the module before handing it to the library's static holders, then shows the
 * window and binds the mapping to it. The destructor undoes this in reverse, windows before
 * module.
 */
#include "libs/vessomir/tests/drag_object_host.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include "libs/vessomir/class_library_resources.h"
#include "libs/vessomir/dialog.h"
#include "libs/vessomir/tests/dialog_host.h"
#include "libs/vessomir/val.h"

#include "libs/vessomir/win_drag_object.h"
#include "libs/vessomir/window_dict.h"

namespace vessomir::testing {
namespace {

QMenu* TagMenu() {
  auto* bar = new QMenu;
  QMenu* tag = bar->addMenu("Tag");
  // Each action carries its command number, 1008 to 1018, as its data.
  for (unsigned id = 1008; id <= 1018; ++id) tag->addAction(QString("command %1").arg(id))->setData(id);
  return bar;
}

// Radio buttons with the same parent exclude one another by default. A group for each set lets the
// dialog keep one choice in each.
void AddRadioGroup(QDialog* dialog, std::initializer_list<unsigned> ids) {
  auto* group = new QButtonGroup(dialog);
  for (unsigned id : ids) group->addButton(AddTemplateControl<QRadioButton>(dialog, id, QString::number(id)));
}

QDialog* TagEditorTemplate(QWidget* owner) {
  QDialog* dialog = NewHostDialog(owner);
  AddRadioGroup(dialog, {1008, 1001, 1002});
  AddRadioGroup(dialog, {1003, 1004, 1005});
  AddTemplateControl<QPlainTextEdit>(dialog, 1007);
  for (unsigned id : {1009u, 1010u, 1011u}) AddTemplateControl<QCheckBox>(dialog, id, QString::number(id));
  AddOkCancel(dialog);
  return dialog;
}

}  // namespace

DragObjectHost::DragObjectHost() {
  host_.SetCursor(10101, QCursor(Qt::SizeAllCursor));
  host_.SetMenu("M_WTAGOBJECT", TagMenu);
  host_.SetDialogTemplate("#1000", TagEditorTemplate);
  AddDialogHostTemplates(host_);
  for (const char* name : {"IDB_TB_LEFTALIGN", "IDB_TB_RIGHTALIGN", "IDB_TB_CENTER", "IDB_TB_NOBORDER", "IDB_TB_RECT",
                           "IDB_TB_ROUNDRECT"}) {
    QPixmap bitmap(16, 16);
    bitmap.fill(Qt::darkBlue);
    host_.SetBitmap(name, bitmap);
  }
  const char* editTexts[] = {"Undo", "Cut", "Copy", "Paste", "Delete", "Select all", "Insert keyword"};
  for (unsigned i = 0; i < 7; ++i) host_.SetString(1020 + i, editTexts[i]);
  WindowObject::setInstance(&host_);
  Val::setValInstance(&host_);
  AfxSetResourceHandle(&host_);
  Dialog::setInstance(&host_);
  WinDragObject::setFrameMetrics(4, 4);
  parent_ = new platform::ui::CanvasWidget;
  parent_->resize(200, 100);
  parent_->move(30, 50);
  parent_->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(parent_));
  map_.setWindow(parent_);
  // The window is 200 by 100 pixels by now, so 100 by 50 world units give 2 pixels per unit on
  // both axes.
  EXPECT_EQ(map_.setExtents(WinWin2DGen<double>::R(0, 0, 100, 50)), 1);
}

DragObjectHost::~DragObjectHost() {
  // Children go with the parent, and the flush then carries out deletions still queued by
  // deleteLater. Both happen while the module is registered; `host_` itself is destroyed after
  // this body, so the static pointers are cleared before it goes.
  delete parent_;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  WindowObject::setInstance(nullptr);
  Val::setValInstance(nullptr);
  AfxSetResourceHandle(nullptr);
  Dialog::setInstance(nullptr);
}

// Runs the event loop for 20 ms, so queued paint and move events are delivered.
void DragObjectHost::Settle() { QTest::qWait(20); }

}  // namespace vessomir::testing
