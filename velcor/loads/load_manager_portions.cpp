// Building the portion list of the load manager by hand: adding, removing
// and moving portions (buttons and drag and drop), the seven-portion window
// of the picture, the scaling factor, the thumbnail and the shape editor.

#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QKeyEvent>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>

#include "platform/ui/canvas_widget.h"
#include "platform/ui/message_service.h"
#include "velcor/core/list_item_text.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/loads/load_manager.h"
#include "velcor/loads/load_manager_neighbours.h"
#include "velcor/loads/scaling_factor_form.h"
#include "velcor/loads/shape_manager.h"
#include "velcor/loads/shape_thumbnail.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/record_location.h"
#include "velcor/tables/shape_table.h"
#include "velcor/tables/table_kind.h"

namespace velcor::loads {

namespace {
// Key of the right that governs creating shapes. MayCreateShapes looks it up and the refusal
// message shows it, so both have to use this one constant.
constexpr char kShapeRights[] = "SHAPEWIN";
}

// Connects the buttons, both lists and the picture; call it once, after the widgets exist, because
// a second call would make each click act twice. The slots share one rule: row n of
// LB_ListOfShapeForLoad owns entry n of ScalingFactors, so whatever inserts, removes or moves a
// row must do the same to the factors.
void TLoadManager::CreatePortionControls() {
  connect(RightLoadButton, &QPushButton::clicked, this, [this] { RightLoadButtonClick(); });
  connect(LB_ListOfAllShapeInLoad, &QListWidget::itemDoubleClicked, this, [this] { RightLoadButtonClick(); });
  connect(LeftLoadButton, &QPushButton::clicked, this, [this] { LeftLoadButtonClick(); });
  connect(UpLoadButton, &QPushButton::clicked, this, [this] { UpLoadButtonClick(); });
  connect(DownLoadButton, &QPushButton::clicked, this, [this] { DownLoadButtonClick(); });
  connect(ShiftRightLoadButton, &QPushButton::clicked, this, [this] { ShiftRightLoadButtonClick(); });
  connect(ShiftLeftLoadButton, &QPushButton::clicked, this, [this] { ShiftLeftLoadButtonClick(); });
  connect(SB_SCALING, &QPushButton::clicked, this, [this] { LB_ListOfShapeForLoadDblClick(); });
  connect(LB_ListOfShapeForLoad, &QListWidget::itemDoubleClicked, this, [this] { LB_ListOfShapeForLoadDblClick(); });
  connect(LB_ListOfShapeForLoad, &QListWidget::itemSelectionChanged, this, [this] { LB_ListOfShapeForLoadClick(); });
  connect(LB_ListOfAllShapeInLoad, &QListWidget::itemSelectionChanged, this, [this] { LB_ListOfAllShapeInLoadClick(); });
  connect(CheckBoxDisplayMode, &QCheckBox::clicked, this, [this] {
    if (LB_ListOfAllShapeInLoad->currentRow() >= 0) LB_ListOfAllShapeInLoadClick();
  });
  connect(ShapeNewButton, &QPushButton::clicked, this, [this] { ShapeNewButtonClick(); });
  connect(ShapeEditButton, &QPushButton::clicked, this, [this] { ShapeEditButtonClick(); });
  // Paints from drawnPortions_, which DrawCurve has filled beforehand, so this handler reads no
  // table itself. The boxes it gets back are kept in PortionBoxes for the mouse and drop code;
  // entry 0 belongs to the portion at FirstVisiblePortion, not to portion 0.
  connect(ImageLoad, &platform::ui::CanvasWidget::Paint, this, [this] {
    LoadCurveView view;
    view.title = Edit_TitleOfLoad->text();
    view.portions = drawnPortions_;
    view.firstVisible = FirstVisiblePortion;
    view.highlighted = LB_ListOfShapeForLoad->currentRow();
    view.largestFactor = GetLargestScalingFactor();
    const LoadCurveDrawn drawn = LoadBitmap.DrawLoadCurve(ImageLoad->GetCanvas(), view);
    PortionBoxes = drawn.portionBoxes;
    LoadFactorLabel2->setText(drawn.loadFactorText);
  });
  ImageLoad->installEventFilter(this);
  ImageLoad->setAcceptDrops(true);
  ImageLoad->setMouseTracking(true);
  // Mouse and drag events of an item view arrive at its viewport, so the filter has to sit there;
  // on the list itself it would not see the drops.
  LB_ListOfShapeForLoad->viewport()->installEventFilter(this);
  LB_ListOfAllShapeInLoad->viewport()->installEventFilter(this);
}

int TLoadManager::LB_ListOfShapeForLoad_count() const { return LB_ListOfShapeForLoad->count(); }

// Leaves one row both selected and current. The selection signals run LB_ListOfShapeForLoadClick,
// so the list and ScalingFactors must already be in step when this is called.
void TLoadManager::SelectOnly(int row) {
  LB_ListOfShapeForLoad->clearSelection();
  LB_ListOfShapeForLoad->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

// Copies the selected library shapes in library order, each with factor 1. The position must lie
// between 0 and the portion count, as it also indexes ScalingFactors. It advances with each
// insert: two shapes put in at 2 take rows 2 and 3, and the portion that was in row 2 moves to 4.
void TLoadManager::InsertSelectedShapes(int position) {
  for (int n = 0; n < LB_ListOfAllShapeInLoad->count(); ++n) {
    const QListWidgetItem* shape = LB_ListOfAllShapeInLoad->item(n);
    if (!shape->isSelected()) continue;
    LB_ListOfShapeForLoad->insertItem(position, PortionText(shape->text(), QStringLiteral("1")));
    ScalingFactors.insert(position, QStringLiteral("1"));
    ++position;
  }
  SetModified(true);
  LB_ListOfShapeForLoadClick();
}

void TLoadManager::LeftLoadButtonClick() {
  // Runs from the bottom so that a removal shifts only rows already visited: with 1 and 3
  // selected, 3 goes first and 1 is still row 1. takeItem gives up ownership of the item, hence
  // the delete.
  for (int n = LB_ListOfShapeForLoad->count() - 1; n >= 0; --n) {
    if (!LB_ListOfShapeForLoad->item(n)->isSelected()) continue;
    delete LB_ListOfShapeForLoad->takeItem(n);
    ScalingFactors.removeAt(n);
  }
  SetModified(true);
  LB_ListOfShapeForLoadClick();
}

// Moves one portion together with its factor; a target outside the list means the last row, and a
// bad source row does nothing. The target is the final index: moving row 1 to 3 in A B C D gives A
// C D B in both lists. Selection, redrawing and the modified mark are left to the caller.
void TLoadManager::MovePortion(int from, int to) {
  const int count = LB_ListOfShapeForLoad->count();
  if (from < 0 || from >= count) return;
  if (to < 0 || to >= count) to = count - 1;
  // Taking the item out changes the selection. Without the blocker the selection handler would run
  // and redraw while the list has moved and the factors have not.
  const QSignalBlocker quiet(LB_ListOfShapeForLoad);
  QListWidgetItem* item = LB_ListOfShapeForLoad->takeItem(from);
  LB_ListOfShapeForLoad->insertItem(to, item);
  ScalingFactors.move(from, to);
}

void TLoadManager::UpLoadButtonClick() {
  const int focused = LB_ListOfShapeForLoad->currentRow();
  if (focused <= 0) return;
  MovePortion(focused, focused - 1);
  // The move dropped the item's selection, so it is restored at the new row. Select, unlike
  // ClearAndSelect, leaves other selected portions selected.
  LB_ListOfShapeForLoad->setCurrentRow(focused - 1, QItemSelectionModel::Select);
  SetModified(true);
  LB_ListOfShapeForLoadClick();
}

void TLoadManager::DownLoadButtonClick() {
  const int focused = LB_ListOfShapeForLoad->currentRow();
  if (focused < 0 || focused >= LB_ListOfShapeForLoad->count() - 1) return;
  MovePortion(focused, focused + 1);
  LB_ListOfShapeForLoad->setCurrentRow(focused + 1, QItemSelectionModel::Select);
  SetModified(true);
  LB_ListOfShapeForLoadClick();
}

void TLoadManager::ShiftRightLoadButtonClick() {
  // There is no bounds check here because UpdateButtons enables the button only while the window
  // can still move. It must therefore run after each step: with 9 portions and a window of 7, the
  // button goes off once the window starts at 2.
  ++FirstVisiblePortion;
  UpdateButtons();
  DrawCurve();
}

void TLoadManager::ShiftLeftLoadButtonClick() {
  --FirstVisiblePortion;
  UpdateButtons();
  DrawCurve();
}

// Common last step after a change of selection or order: it scrolls the window to the current
// portion, then refreshes buttons and picture. Call it only when the list and ScalingFactors
// agree, since DrawCurve pairs them by row.
void TLoadManager::LB_ListOfShapeForLoadClick() {
  const int count = LB_ListOfShapeForLoad->count();
  const int focused = LB_ListOfShapeForLoad->currentRow();
  if (focused >= 0) {
    // Scrolls just far enough. With the window of 7 starting at 0 and row 8 current, 0 + 7 is less
    // than 9, so the window starts at 2 and row 8 is the last one shown.
    if (FirstVisiblePortion + kMaxPortions < focused + 1) FirstVisiblePortion = focused - (kMaxPortions - 1);
    if (focused < FirstVisiblePortion) FirstVisiblePortion = focused;
  }
  // Pulls the window back when removals leave it past the end. With 9 portions the latest start is
  // 2; with 7 or fewer, max keeps it at 0 instead of going negative.
  if (FirstVisiblePortion >= count - kMaxPortions) FirstVisiblePortion = std::max(0, count - kMaxPortions);
  UpdateButtons();
  DrawCurve();
}

void TLoadManager::UpdateButtons() {
  const int count = LB_ListOfShapeForLoad->count();
  SB_SCALING->setEnabled(count > 0);
  const QList<QListWidgetItem*> selected = LB_ListOfShapeForLoad->selectedItems();
  // Items 0 and count - 1 are dereferenced only in this branch, because a selection proves that
  // the list is not empty.
  if (!selected.isEmpty()) {
    LeftLoadButton->setEnabled(true);
    const bool first = LB_ListOfShapeForLoad->item(0)->isSelected();
    UpLoadButton->setEnabled(!first);
    DownLoadButton->setEnabled(true);
    if (LB_ListOfShapeForLoad->item(count - 1)->isSelected()) {
      UpLoadButton->setEnabled(true);
      DownLoadButton->setEnabled(false);
    }
  } else {
    UpLoadButton->setEnabled(false);
    DownLoadButton->setEnabled(false);
    LeftLoadButton->setEnabled(false);
  }
  RightLoadButton->setEnabled(!LB_ListOfAllShapeInLoad->selectedItems().isEmpty());
  // Everything fits into the window, so its start is forced to 0. The hit tests rely on this, as
  // LastVisiblePortion returns count - 1 for a short list whatever the start is.
  if (count <= kMaxPortions) {
    FirstVisiblePortion = 0;
    ShiftLeftLoadButton->setEnabled(false);
    ShiftRightLoadButton->setEnabled(false);
  } else {
    ShiftLeftLoadButton->setEnabled(FirstVisiblePortion > 0);
    ShiftRightLoadButton->setEnabled(FirstVisiblePortion < count - kMaxPortions);
  }
}

// Collects what the picture needs and requests a repaint; the drawing itself happens in the Paint
// handler. Looking up the shapes moves the current row of ShapeWin, so a caller that still needs
// that row must read it first.
void TLoadManager::DrawCurve() {
  drawnPortions_.clear();
  if (LoadManagerNeighboursService().IsWired() && LB_ListOfShapeForLoad->count() > 0) {
    LoadManagerNeighbours& neighbours = LoadNeighbours();
    tables::TDBBaseTableShapeWin& shapes = *neighbours.Engine().ShapeWin;
    for (int k = 0; k < LB_ListOfShapeForLoad->count(); ++k) {
      CurvePortion portion;
      // value() yields an empty string for a missing entry, which converts to 0 rather than
      // failing.
      portion.scalingFactor = ScalingFactors.value(k).toDouble();
      if (neighbours.Location().LocateShapeByTitle(ShapeTitleOfPortion(LB_ListOfShapeForLoad->item(k)->text()))) {
        const ShapeRow row = ReadShapeRow(shapes);
        portion.shapeType = row.shapeType;
        // A peak of zero or less is replaced by 1.0, so the drawing code always receives a
        // positive peak for a shape that was found.
        portion.peak = row.peakAmps > 0.0 ? row.peakAmps : 1.0;
        portion.T = row.T;
        portion.I = row.I;
      }
      // A portion whose shape is not found is still added, with its default shape data. Skipping
      // it would shift the later entries, and index k would no longer match list row k.
      drawnPortions_.push_back(portion);
    }
  }
  ImageLoad->Invalidate();
}

void TLoadManager::LB_ListOfShapeForLoadDblClick() {
  if (LB_ListOfShapeForLoad->selectedItems().isEmpty()) {
    platform::ui::ShowMessageText(platform::ui::MessageKind::Information, platform::ui::MessageButtons::Ok,
                                  QStringLiteral("No shape selected"));
    return;
  }
  // Selected and current are separate states in Qt: a row can be selected while none is current,
  // so both are tested before the dialog opens.
  if (LB_ListOfShapeForLoad->currentRow() < 0) return;
  TSkalingFactor dialog(*this);
  dialog.move(mapToGlobal(QPoint(330, 115)));
  dialog.exec();
  // Runs however the dialog was closed, so that the picture is rebuilt from the factors as they
  // stand now.
  LB_ListOfShapeForLoadClick();
}

// Follows the library selection: enables the add button and shows the thumbnail of the current
// shape if the check box asks for it. It also serves the check box, so unticking hides the
// thumbnail at once. A title that is not found leaves the thumbnail as it was.
void TLoadManager::LB_ListOfAllShapeInLoadClick() {
  RightLoadButton->setEnabled(!LB_ListOfAllShapeInLoad->selectedItems().isEmpty());
  if (!ShapeThumNail) return;
  if (!CheckBoxDisplayMode->isChecked() || !LB_ListOfAllShapeInLoad->currentItem()) {
    ShapeThumNail->hide();
    return;
  }
  LoadManagerNeighbours& neighbours = LoadNeighbours();
  if (!neighbours.Location().LocateShapeByTitle(LB_ListOfAllShapeInLoad->currentItem()->text())) return;
  ShapeThumNail->ShowShape(ReadShapeRow(*neighbours.Engine().ShapeWin), mapToGlobal(QPoint(160, 115)));
}

namespace {

// Only a user whose rights give the shape table in full creates shapes.
bool MayCreateShapes(LoadManagerNeighbours& neighbours, bool viewOnly) {
  // View-only mode blocks creation only on the server database; with the other kinds the decision
  // falls to the rights test below.
  if (viewOnly && neighbours.Engine().GetKind() == tables::OracleKind) return false;
  // With no user logged on there are no rights to check and creation is allowed. Otherwise the
  // right must be exactly 1; other values refuse.
  return !neighbours.IsUserLoggedOn() || neighbours.AccessRightOfDatabase(QLatin1String(kShapeRights)) == 1;
}

}  // namespace

void TLoadManager::ShapeNewButtonClick() {
  LoadManagerNeighbours& neighbours = LoadNeighbours();
  if (!MayCreateShapes(neighbours, ViewOnly)) {
    core::ShowAccessDeniedMessage(QLatin1String(kShapeRights), QStringLiteral("shapes"), 1261);
    return;
  }
  const QListWidgetItem* focused = LB_ListOfAllShapeInLoad->currentItem();
  // Places ShapeWin on the current library shape before the editor opens. UseTemplate is set only
  // if there is such a shape.
  if (focused) neighbours.Location().LocateShapeByTitle(focused->text());
  {
    TShapeManager editor(this);
    editor.NewShapeMode = true;
    editor.UseTemplate = focused != nullptr;
    editor.SetAccessMode(false, QString());
    editor.ShapeTypeCB->setCurrentIndex(0);
    editor.ShapeTypeCB->setEnabled(false);
    editor.exec();
  }
  // The list is refilled after the editor has been destroyed, so that a new shape can be found in
  // it. The old focused item must not be used from here on.
  FillShapeLibraryList();
  // The row ShapeWin now stands on decides which entry is selected. Its title is trimmed because
  // the match is exact and padding would defeat it.
  const QList<QListWidgetItem*> current =
      LB_ListOfAllShapeInLoad->findItems(neighbours.Engine().ShapeWin->GetTitle().trimmed(), Qt::MatchExactly);
  if (!current.isEmpty()) {
    LB_ListOfAllShapeInLoad->clearSelection();
    LB_ListOfAllShapeInLoad->setCurrentItem(current.front());
    LB_ListOfAllShapeInLoad->scrollToItem(current.front(), QAbstractItemView::PositionAtTop);
  }
}

void TLoadManager::ShapeEditButtonClick() {
  LoadManagerNeighbours& neighbours = LoadNeighbours();
  const QListWidgetItem* focused = LB_ListOfAllShapeInLoad->currentItem();
  if (!focused) return;
  const QString title = focused->text();
  neighbours.Location().LocateShapeByTitle(title);
  {
    TShapeManager editor(this);
    // Editing is opened read-only just for a view-only user on the server database, the same
    // combination that MayCreateShapes refuses outright.
    editor.SetAccessMode(ViewOnly && neighbours.Engine().GetKind() == tables::OracleKind, QString());
    editor.ShapeTypeCB->setCurrentIndex(0);
    editor.ShapeTypeCB->setEnabled(false);
    editor.exec();
  }
  const QList<QListWidgetItem*> current =
      LB_ListOfAllShapeInLoad->findItems(neighbours.Engine().ShapeWin->GetTitle().trimmed(), Qt::MatchExactly);
  if (!current.isEmpty()) {
    LB_ListOfAllShapeInLoad->clearSelection();
    LB_ListOfAllShapeInLoad->setCurrentItem(current.front());
    LB_ListOfAllShapeInLoad->scrollToItem(current.front(), QAbstractItemView::PositionAtTop);
  }
  // The edited shape may be used by portions of this curve, so their shape data is read again.
  DrawCurve();
}

// Ends a drop on the portion list; rowUnderPoint is -1 for empty space. Library shapes dropped on
// row 2 go in at 3, and on empty space at 0. A portion dragged within the list takes the row under
// the point, or the last row on empty space.
void TLoadManager::PortionListDrop(QObject* source, int rowUnderPoint) {
  if (source == LB_ListOfAllShapeInLoad) {
    // Library shapes go after the item under the point, or first.
    InsertSelectedShapes(LB_ListOfShapeForLoad->count() == 0 || rowUnderPoint < 0 ? 0 : rowUnderPoint + 1);
    return;
  }
  if (source != LB_ListOfShapeForLoad || LB_ListOfShapeForLoad->count() == 0) return;
  const int last = LB_ListOfShapeForLoad->count() - 1;
  const int to = rowUnderPoint < 0 ? last : rowUnderPoint;
  // Only the current portion moves, even if several are selected, and SelectOnly then reduces the
  // selection to it.
  MovePortion(LB_ListOfShapeForLoad->currentRow(), to);
  SelectOnly(to);
  SetModified(true);
  LB_ListOfShapeForLoadClick();
}

// Dragging portions to the library, from the list or from the picture, removes the selected ones
// just as the button does; the library itself is unchanged.
void TLoadManager::LibraryListDrop(QObject* source) {
  if ((source == LB_ListOfShapeForLoad || source == ImageLoad) && LB_ListOfShapeForLoad->count() > 0)
    LeftLoadButtonClick();
}

// Index of the last portion in the window: 3 portions give 2, and 10 portions with the window at 2
// give 8. An empty list gives -1, which makes loops over the visible portions end at once but must
// not be used as an index.
int TLoadManager::LastVisiblePortion() const {
  const int count = LB_ListOfShapeForLoad->count();
  return count < kMaxPortions ? count - 1 : FirstVisiblePortion + kMaxPortions - 1;
}

namespace {

// Built from two corner points, since QRect then counts the right and bottom edges as inside; the
// constructor taking a width and height would need 1 added to each.
QRect BoxRect(const PictureBox& box) { return QRect(QPoint(box.left, box.top), QPoint(box.right, box.bottom)); }

// The visible portion whose box holds the point, -1 none.
int PortionAt(const std::array<PictureBox, kMaxVisiblePortions>& boxes, int first, int last, const QPoint& at) {
  for (int k = first; k <= last; ++k)
    if (core::PointInRect(at.x(), at.y(), BoxRect(boxes[k - first]))) return k;
  return -1;
}

}  // namespace

void TLoadManager::LibraryDroppedOnPicture(const QPoint& at) {
  const int last = LastVisiblePortion();
  if (LB_ListOfShapeForLoad->count() == 0) {
    InsertSelectedShapes(0);
    return;
  }
  // Comes after the test for an empty list, because last would be -1 there and the index negative.
  const PictureBox& lastBox = PortionBoxes[last - FirstVisiblePortion];
  int position = -1;
  // A drop to the right of the last visible box, in the band from 20 to 130, appends after it:
  // with portions 2 to 8 shown, the shapes go in at 9. A drop on a box inserts before that
  // portion, and anywhere else it is ignored.
  if (core::PointInRect(at.x(), at.y(), QRect(QPoint(lastBox.right, 20), QPoint(ImageLoad->width(), 130))))
    position = last + 1;
  else
    position = PortionAt(PortionBoxes, FirstVisiblePortion, last, at);
  if (position < 0) return;
  InsertSelectedShapes(position);
  SelectOnly(position);
  LB_ListOfShapeForLoadClick();
}

// Moves the current portion to the place of the one under the point. The mouse press that began
// the drag went through ImageLoadMouseDown, which normally made the dragged portion current.
void TLoadManager::PortionDroppedOnPicture(const QPoint& at) {
  const int target = PortionAt(PortionBoxes, FirstVisiblePortion, LastVisiblePortion(), at);
  if (target < 0) return;
  MovePortion(LB_ListOfShapeForLoad->currentRow(), target);
  SelectOnly(target);
  LB_ListOfShapeForLoadClick();
  SetModified(true);
}

// Applies a press on the picture to the list selection. Control adds an unselected portion or
// removes a selected one, but the last selected portion stays selected: it falls through to
// SelectOnly. PortionMouseDown is set only on a hit and lets the next mouse move start a drag.
void TLoadManager::ImageLoadMouseDown(const QPoint& at, bool controlOnly) {
  PortionMouseDown = false;
  for (int k = FirstVisiblePortion; k <= LastVisiblePortion(); ++k) {
    const PictureBox& box = PortionBoxes[k - FirstVisiblePortion];
    if (!core::PointInRect(at.x(), at.y(), BoxRect(box))) continue;
    PortionMouseDown = true;
    QListWidgetItem* portion = LB_ListOfShapeForLoad->item(k);
    if (controlOnly && portion->isSelected() && LB_ListOfShapeForLoad->selectedItems().size() >= 2)
      portion->setSelected(false);
    else if (controlOnly && !portion->isSelected())
      LB_ListOfShapeForLoad->setCurrentRow(k, QItemSelectionModel::Select);
    else
      SelectOnly(k);
    LB_ListOfShapeForLoadClick();
  }
}

// Handles the curve combo box, the picture and the two list viewports. Returning true consumes the
// event, which keeps Qt's own drop handling away from the lists; everything else goes on to the
// base class.
bool TLoadManager::eventFilter(QObject* watched, QEvent* event) {
  if (watched == CB_ListOfAllLoads && event->type() == QEvent::KeyPress)
    CB_ListOfAllLoadsKeyDown(static_cast<QKeyEvent*>(event)->key());
  // CB_ListOfAllLoadsDropDown: the list catches up with other users first.
  if (watched == CB_ListOfAllLoads && event->type() == QEvent::MouseButtonPress) ResynchronizeList();
  if (watched == ImageLoad) {
    if (event->type() == QEvent::MouseButtonPress) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton)
        ImageLoadMouseDown(mouse->position().toPoint(), mouse->modifiers() == Qt::ControlModifier);
    } else if (event->type() == QEvent::MouseButtonDblClick) {
      if (LB_ListOfShapeForLoad->count() > 0) LB_ListOfShapeForLoadDblClick();
    } else if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
      // Drag enter and drag move events both derive from QDropEvent, so one cast serves for the
      // two. The picture takes library shapes and its own portions, but not rows dragged from the
      // portion list.
      auto* drag = static_cast<QDropEvent*>(event);
      const bool known = drag->source() == LB_ListOfAllShapeInLoad || drag->source() == ImageLoad;
      if (known) drag->acceptProposedAction();
      else drag->ignore();
      return true;
    } else if (event->type() == QEvent::Drop) {
      auto* drop = static_cast<QDropEvent*>(event);
      if (drop->source() == LB_ListOfAllShapeInLoad) LibraryDroppedOnPicture(drop->position().toPoint());
      else if (drop->source() == ImageLoad) PortionDroppedOnPicture(drop->position().toPoint());
      // Reports that nothing was moved. After a completed move a Qt item view deletes the dragged
      // rows from its model, which would take the shapes out of the library list.
      drop->setDropAction(Qt::IgnoreAction);
      drop->accept();
      return true;
    } else if (event->type() == QEvent::MouseMove) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      const QPoint at = mouse->position().toPoint();
      const Qt::KeyboardModifiers keys = mouse->modifiers();
      if (PortionMouseDown && mouse->buttons() == Qt::LeftButton && (keys == Qt::NoModifier || keys == Qt::ControlModifier)) {
        // Dragging a portion of the picture starts at once.
        PortionMouseDown = false;
        // PortionMouseDown is cleared first because exec handles events until the drop, and a
        // further mouse move could start a second drag. The mime data stays empty but has to be
        // set for QDrag to start; the targets here look only at the drag's source.
        auto* drag = new QDrag(ImageLoad);
        drag->setMimeData(new QMimeData);
        drag->exec(Qt::MoveAction);
        return true;
      }
      const int last = LastVisiblePortion();
      // The comparison is false for an empty list and so also guards the index: last is then -1,
      // and PortionBoxes would be read before its start.
      const bool overPortions = last >= FirstVisiblePortion &&
                                core::PointInRect(at.x(), at.y(), QRect(QPoint(20, 20), QPoint(PortionBoxes[last - FirstVisiblePortion].right,
                                                                                               PortionBoxes[last - FirstVisiblePortion].bottom)));
      ImageLoad->setCursor(overPortions ? Qt::PointingHandCursor : Qt::ArrowCursor);
      StatusBarLoad->showMessage(overPortions ? platform::ui::StringTable::Text(1027) : QStringLiteral(" "));
    }
    return QDialog::eventFilter(watched, event);
  }
  const bool onPortions = watched == LB_ListOfShapeForLoad->viewport();
  const bool onLibrary = watched == LB_ListOfAllShapeInLoad->viewport();
  if ((onPortions || onLibrary) && (event->type() == QEvent::DragMove || event->type() == QEvent::DragEnter)) {
    auto* drag = static_cast<QDropEvent*>(event);
    QObject* source = drag->source();
    // The portion list takes library shapes and its own rows. The library takes portions from the
    // list or the picture, and only while there are any to remove.
    const bool accepted = onPortions ? (source == LB_ListOfAllShapeInLoad ||
                                        (source == LB_ListOfShapeForLoad && LB_ListOfShapeForLoad->count() > 0))
                                     : (source == LB_ListOfShapeForLoad || source == ImageLoad) &&
                                           LB_ListOfShapeForLoad->count() > 0;
    if (accepted) drag->acceptProposedAction();
    else drag->ignore();
    return true;
  }
  if ((onPortions || onLibrary) && event->type() == QEvent::Drop) {
    auto* drop = static_cast<QDropEvent*>(event);
    if (onPortions) {
      // indexAt expects viewport coordinates, which the event already has because the filter
      // watches the viewport. Empty space gives an invalid index, passed on as -1.
      const QModelIndex under = LB_ListOfShapeForLoad->indexAt(drop->position().toPoint());
      PortionListDrop(drop->source(), under.isValid() ? under.row() : -1);
    } else {
      LibraryListDrop(drop->source());
    }
    // The lists change only through the handlers above.
    drop->setDropAction(Qt::IgnoreAction);
    drop->accept();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace velcor::loads
