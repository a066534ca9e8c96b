/*
 * Runs the dialog that edits loads or heat sources; LoadMode decides which tables and texts it
 * uses, so SelectSourceTree has to be called before the dialog is first shown. The first showEvent
 * leads through FormActivate to FillLists, which reads the libraries and chooses the current
 * curve. CB_ListOfAllLoadsChange then locks that curve and reads its portions into
 * LB_ListOfShapeForLoad and ScalingFactors, which share one index. SetModified turns edits into
 * button states, and FormCloseQuery takes an enabled Save button as the sign of unsaved changes.
 * Leaving goes through reject, which gives the lock back.
 */
#include "velcor/loads/load_manager.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <algorithm>

#include "platform/ui/canvas_widget.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/help_key.h"
#include "platform/ui/message_service.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/help_contexts.h"
#include "velcor/core/number_format.h"
#include "velcor/core/ui/image_lists.h"
#include "velcor/loads/load_manager_neighbours.h"
#include "velcor/loads/shape_manager_neighbours.h"
#include "velcor/loads/shape_thumbnail.h"
#include "velcor/tables/day_portion_table.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/heat_source_table.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/record_location.h"
#include "velcor/tables/shape_table.h"
#include "velcor/tables/table_kind.h"

namespace velcor::loads {

TLoadManager* LoadManager = nullptr;

namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

// The index of the "p.u." entry of ShapeTypeCB, so it depends on the order in which CreateControls
// adds the entries.
constexpr int kPerUnitHeatSource = 2;

QPushButton* ManagerButton(QWidget* parent, const char* name, const QString& text, const QString& hint, int x, int y,
                    int width = 70) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QLatin1String(name));
  button->setToolTip(hint);
  button->setGeometry(x, y, width, 25);
  return button;
}

QLabel* ManagerLabel(QWidget* parent, const QString& text, int x, int y, int width) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(x, y, width, 16);
  return label;
}

QListWidget* ShapeList(QWidget* parent, const char* name, int x, int y, int width, int height) {
  auto* list = new QListWidget(parent);
  list->setObjectName(QLatin1String(name));
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // A fixed-width font, so that the factors which PortionText places after the padded titles line
  // up in a column.
  list->setFont(QFont(QStringLiteral("Courier New"), 9));
  list->setGeometry(x, y, width, height);
  list->setDragEnabled(true);
  list->setAcceptDrops(true);
  list->setDragDropMode(QAbstractItemView::DragDrop);
  list->setDefaultDropAction(Qt::MoveAction);
  return list;
}

}  // namespace

// The service is created on the first call, so it does not depend on the order in which global
// objects are initialised.
core::WiredService<LoadManagerNeighbours>& LoadManagerNeighboursService() {
  static core::WiredService<LoadManagerNeighbours> service("load manager neighbours");
  return service;
}

TLoadManager::TLoadManager(QWidget* parent) : QDialog(parent) {
  platform::ui::SetHelpContext(*this, core::help::kLoadManager);
  // FormCreate.
  LockBitmap = core::BitmapResource(QStringLiteral("LOCKSHUT"));
  FirstVisiblePortion = 0;
  CreateControls();
  LoadManager = this;
}

TLoadManager::~TLoadManager() {
  // FormDestroy.
  if (activated_ && LoadManagerNeighboursService().IsWired()) LoadNeighbours().SetLoadManagerOpen(false);
  // Another dialog created in the meantime has put itself here, and its pointer must stay.
  if (LoadManager == this) LoadManager = nullptr;
}

void TLoadManager::CreateControls() {
  setObjectName(QStringLiteral("LoadManager"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("Load Manager"));
  setFixedSize(787, 474);
  SaveButton = ManagerButton(this, "SaveButton", QStringLiteral("&Save"), QStringLiteral("Save the modified load"), 4, 2);
  InputButton = ManagerButton(this, "InputButton", QStringLiteral("&Import"), QStringLiteral("Import from file"), 78, 2);
  DeleteButton = ManagerButton(this, "DeleteButton", QStringLiteral("&Delete"), QStringLiteral("Delete current load"), 152, 2);
  CopyClipButton = ManagerButton(this, "CopyClipButton", QStringLiteral("&Copy"), QStringLiteral("Copy Graphic to clipboard"), 226, 2);
  DeleteButton->setEnabled(false);
  ManagerLabel(this, QStringLiteral("List of all loads"), 4, 30, 116)->setObjectName(QStringLiteral("ListLabel"));
  CB_ListOfAllLoads = new QComboBox(this);
  CB_ListOfAllLoads->setObjectName(QStringLiteral("CB_ListOfAllLoads"));
  CB_ListOfAllLoads->setGeometry(122, 26, 635, 22);
  // LoadsRecnoCB and LoadsIdCB stay hidden and hold the record number and key of each entry of
  // CB_ListOfAllLoads under the same index. The three lists have to be filled and cleared
  // together.
  LoadsRecnoCB = new QComboBox(this);
  LoadsIdCB = new QComboBox(this);
  ShapeTypeCB = new QComboBox(this);
  ShapeTypeCB->addItems({QStringLiteral("Heat source - Temperature"), QStringLiteral("Heat source - Heat W/M"),
                         QStringLiteral("Heat source - p.u.")});
  ShapeTypeCB->setGeometry(500, 54, 257, 22);
  ShapeTypeLabel = ManagerLabel(this, QStringLiteral("Type:"), 450, 58, 48);
  for (QWidget* hidden : {static_cast<QWidget*>(LoadsRecnoCB), static_cast<QWidget*>(LoadsIdCB),
                          static_cast<QWidget*>(ShapeTypeCB), static_cast<QWidget*>(ShapeTypeLabel)})
    hidden->hide();
  ManagerLabel(this, QStringLiteral("Title:"), 4, 58, 116);
  Edit_TitleOfLoad = new QLineEdit(this);
  Edit_TitleOfLoad->setObjectName(QStringLiteral("Edit_TitleOfLoad"));
  // Titles are padded to this same width for the lookup in the tables and for the portion texts.
  Edit_TitleOfLoad->setMaxLength(kCurveTitleWidth);
  Edit_TitleOfLoad->setGeometry(122, 54, 320, 22);
  ShapeNewButton = ManagerButton(this, "ShapeNewButton", QStringLiteral("New shape"), QStringLiteral("Create a new shape"), 4, 82, 90);
  ShapeEditButton = ManagerButton(this, "ShapeEditButton", QStringLiteral("Edit shape"), QStringLiteral("Edit the selected shape"), 98, 82, 90);
  UndoButton = ManagerButton(this, "UndoButton", QStringLiteral("&Undo"), QStringLiteral("Reset to the values to default"), 192, 82);
  CheckBoxDisplayMode = new QCheckBox(QStringLiteral("Display mode"), this);
  CheckBoxDisplayMode->setObjectName(QStringLiteral("CheckBoxDisplayMode"));
  CheckBoxDisplayMode->setGeometry(278, 84, 120, 20);
  AllShapesLabel = ManagerLabel(this, QStringLiteral("List of all shapes"), 4, 104, 235);
  AllShapesLabel->setToolTip(QStringLiteral("List of all heat sources"));
  PortionsLabel = ManagerLabel(this, QStringLiteral("Shape(s) for current load"), 278, 104, 300);
  PortionsLabel->setToolTip(QStringLiteral("Shape(s)  for current heat source"));
  SB_SCALING = ManagerButton(this, "SB_SCALING", QStringLiteral("Factor..."), QStringLiteral("Change the scaling factor"), 689, 94);
  LB_ListOfAllShapeInLoad = ShapeList(this, "LB_ListOfAllShapeInLoad", 4, 120, 235, 309);
  LB_ListOfShapeForLoad = ShapeList(this, "LB_ListOfShapeForLoad", 278, 120, 481, 163);
  RightLoadButton = ManagerButton(this, "RightLoadButton", QStringLiteral(">"), QStringLiteral("Add the selected shapes"), 243, 160, 32);
  LeftLoadButton = ManagerButton(this, "LeftLoadButton", QStringLiteral("<"), QStringLiteral("Remove the selected shapes"), 243, 190, 32);
  UpLoadButton = ManagerButton(this, "UpLoadButton", QStringLiteral("Up"), QStringLiteral("Move up"), 762, 160, 24);
  DownLoadButton = ManagerButton(this, "DownLoadButton", QStringLiteral("Dn"), QStringLiteral("Move down"), 762, 190, 24);
  ShiftLeftLoadButton = ManagerButton(this, "ShiftLeftLoadButton", QStringLiteral("<<"), QString(), 243, 300, 32);
  ShiftRightLoadButton = ManagerButton(this, "ShiftRightLoadButton", QStringLiteral(">>"), QString(), 243, 330, 32);
  ShiftLeftLoadButton->hide();
  ShiftRightLoadButton->hide();
  ImageLoad = new platform::ui::CanvasWidget(this);
  ImageLoad->setObjectName(QStringLiteral("ImageLoad"));
  ImageLoad->setGeometry(242, 288, 539, 135);
  LoadFactorLabel1 = ManagerLabel(this, QStringLiteral("Average load factor:"), 278, 428, 130);
  LoadFactorLabel2 = ManagerLabel(this, QString(), 410, 428, 80);
  StatusBarLoad = new QStatusBar(this);
  StatusBarLoad->setGeometry(0, 452, 787, 22);

  connect(SaveButton, &QPushButton::clicked, this, [this] { SaveButtonClick(); });
  connect(InputButton, &QPushButton::clicked, this, [this] { InputButtonClick(); });
  connect(CopyClipButton, &QPushButton::clicked, this, [this] { CopyClipButtonClick(); });
  connect(UndoButton, &QPushButton::clicked, this, [this] { UndoButtonClick(); });
  // The activated signal comes only from the user's choice. Code that sets the index has to call
  // CB_ListOfAllLoadsChange itself, as ChooseItem does.
  connect(CB_ListOfAllLoads, &QComboBox::activated, this, [this] { CB_ListOfAllLoadsChange(); });
  CB_ListOfAllLoads->installEventFilter(this);
  connect(Edit_TitleOfLoad, &QLineEdit::textChanged, this, [this] {
    // The signal also comes when the code sets the text; filling_ keeps the loading of a curve
    // from counting as an edit.
    if (!filling_) SetModified(true);
    // The chart's title is the typed one, not the one of the last paint.
    ImageLoad->Invalidate();
  });
  PopupMenuLoadManager = new QMenu(this);
  RefreshLoadsComboBox = PopupMenuLoadManager->addAction(QStringLiteral("&Resynchronize"));
  RefreshLoadsComboBox->setShortcut(Qt::Key_F4);
  // Adding the action to the dialog as well makes F4 work while the menu is closed.
  addAction(RefreshLoadsComboBox);
  connect(RefreshLoadsComboBox, &QAction::triggered, this, [this] {
    // RefreshLoadsComboBoxClick: the chosen curve is reloaded either way.
    if (!ResynchronizeList() && CB_ListOfAllLoads->currentIndex() >= 0) CB_ListOfAllLoadsChange();
  });
  connect(PopupMenuLoadManager, &QMenu::aboutToShow, this, [this] {
    RefreshLoadsComboBox->setEnabled(LoadNeighbours().SharedDatabaseMode() && !NewMode);
  });
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenuLoadManager->popup(mapToGlobal(at)); });
  CreatePortionControls();
}

QString TLoadManager::CurveTableName() const { return LoadMode ? QStringLiteral("LOADWIN") : QStringLiteral("HEATLIB"); }

void TLoadManager::SelectSourceTree(const QString& treeName) {
  SourceTreeName = treeName;
  // Any other tree name selects the heat sources.
  LoadMode = treeName == QLatin1String("LoadTreeView");
}

// Sets ViewOnly and builds the caption from it. A curve held by another user reads, for example,
// "Load Manager (view mode) (load locked by X)"; the second part is left out when holder is empty.
void TLoadManager::SetAccessMode(bool viewOnly, QString holder) {
  LoadManagerNeighbours& neighbours = LoadNeighbours();
  if (neighbours.Engine().GetKind() == tables::OracleKind) {
    // On this engine the caption names no holder, and the access rights below are not looked at.
    holder.clear();
  } else if (!viewOnly && neighbours.IsUserLoggedOn() && neighbours.AccessRightOfDatabase(CurveTableName()) != 1) {
    // Under a logon only a full right edits; a table missing from the rights is none.
    holder.clear();
    viewOnly = true;
  }
  ViewOnly = viewOnly;
  QString caption = LoadMode ? QStringLiteral("Load Manager") : QStringLiteral("Heat source Manager");
  if (viewOnly) caption += QStringLiteral(" (view mode)");
  if (!holder.isEmpty())
    caption += (LoadMode ? QStringLiteral(" (load locked by ") : QStringLiteral(" (heat source locked by ")) + holder +
               QLatin1Char(')');
  setWindowTitle(caption);
}

void TLoadManager::SetModified(bool modified) {
  if (modified) {
    SaveButton->setEnabled(!ViewOnly);
    UndoButton->setEnabled(true);
    // An edited curve has to be saved or undone before another one can be chosen, since choosing
    // replaces the portions. In view mode nothing can be saved, so the list stays open.
    CB_ListOfAllLoads->setEnabled(ViewOnly);
  } else {
    SaveButton->setEnabled(false);
    UndoButton->setEnabled(false);
    ShapeNewButton->setEnabled(true);
    ShapeEditButton->setEnabled(true);
    CB_ListOfAllLoads->setEnabled(true);
  }
  if (LoadMode) InputButton->setEnabled(!ViewOnly);
  // Comes after the branches above because it overrides the enabled state they may have given the
  // button.
  if (LoadManagerNeighboursService().IsWired() && LoadNeighbours().IsPexalSystemSelected())
    ShapeNewButton->setEnabled(false);
}

// Works on the factor texts shown in the list, so it sees them as formatted to two decimals:
// "0.50" and "2.00" give 2.0. A text that is no number counts as 0.
double TLoadManager::GetLargestScalingFactor() const {
  if (ScalingFactors.isEmpty()) return 1.0;
  double largest = ScalingFactors.front().toDouble();
  for (const QString& factor : ScalingFactors) largest = std::max(largest, factor.toDouble());
  return largest;
}

void TLoadManager::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The set-up below runs once; showing the dialog again after it was hidden must not create a
  // second thumbnail or refill the lists.
  if (activated_) return;
  // FormShow.
  activated_ = true;
  LoadNeighbours().SetLoadManagerOpen(true);
  if (!LoadMode) {
    // The tooltips set in CreateControls hold the heat source wording, so it is taken over from
    // there.
    AllShapesLabel->setText(AllShapesLabel->toolTip());
    PortionsLabel->setText(PortionsLabel->toolTip());
    SaveButton->setToolTip(QStringLiteral("Save the modified heat source"));
    DeleteButton->setToolTip(QStringLiteral("Delete current heat source"));
    InputButton->setEnabled(false);
  }
  ShapeThumNail = new TShapeThumNail(this);
  // Has to be set before FormActivate, where PrepareNewCurve uses it up. A curve made from a
  // template keeps its portions.
  ClearPending = NewMode && !TemplateMode;
  FormActivate();
}

void TLoadManager::FormActivate() {
  // With the thumbnail open, a refill would replace the list entries and the selection under it.
  if (ShapeThumNail && ShapeThumNail->isVisible()) return;
  if (NewMode)
    PrepareNewCurve();
  else
    FillLists();
  DrawCurve();
  UpdateButtons();
  if (!LoadMode) InputButton->setEnabled(false);
}

namespace {

// Every row of a library table in title order, on any engine.
void WalkByTitle(tables::TDBBaseTable& table, bool xbase, int titleOrder,
                 const std::function<void(tables::TDBBaseTable& row)>& visit) {
  // The xBase tables are walked along their title index, while the other engines get the same
  // order from a query.
  if (xbase) {
    table.SetOrder(titleOrder);
    table.First();
  } else {
    table.SetSQL(QStringLiteral("Select * from ") + table.GetTableName() + QStringLiteral(" ORDER BY TITLE"));
    table.ExecSQL();
  }
  // The visitor reads the row the table stands on and must not move the table, or rows would be
  // skipped or repeated.
  for (; !table.Eof(); table.MoveBy(1)) visit(table);
}

}  // namespace

// Rebuilds the lists from the tables and then chooses the navigator's curve, which reloads its
// portions and takes its lock. Edits that are not saved do not survive this.
void TLoadManager::FillLists() {
  LoadManagerNeighbours& neighbours = LoadNeighbours();
  tables::TDBBaseEngine& engine = neighbours.Engine();
  tables::TRecordLocation& location = neighbours.Location();
  const bool xbase = engine.GetKind() == tables::XBaseKind;
  // 1.
  for (QComboBox* list : {CB_ListOfAllLoads, LoadsRecnoCB, LoadsIdCB}) list->clear();
  // 2.
  if (LoadMode) {
    WalkByTitle(*engine.LoadWin, xbase, location.GetLoadTitleOrder(), [&](tables::TDBBaseTable&) {
      CB_ListOfAllLoads->addItem(engine.LoadWin->GetTitle().trimmed());
      // Only xBase has a record number to keep; on the other engines each entry gets 0 and is told
      // apart by its key in LoadsIdCB.
      LoadsRecnoCB->addItem(QString::number(xbase ? engine.LoadWin->RecNo() : 0));
      LoadsIdCB->addItem(engine.LoadWin->GetKeyLoad().trimmed());
    });
  } else {
    WalkByTitle(*engine.HeatSource, xbase, location.GetHeatSourceTitleOrder(), [&](tables::TDBBaseTable&) {
      CB_ListOfAllLoads->addItem(engine.HeatSource->GetTitle().trimmed());
      LoadsRecnoCB->addItem(QString::number(xbase ? engine.HeatSource->RecNo() : 0));
      LoadsIdCB->addItem(engine.HeatSource->GetHeatSrcId().trimmed());
    });
  }
  // A combo box selects its first entry by itself when it is filled. This takes that back, so that
  // no curve counts as chosen before step 5.
  CB_ListOfAllLoads->setCurrentIndex(-1);
  MarkLockedCurves();
  // 3.
  if (NewMode && !TemplateMode) ShapeTypeCB->setCurrentIndex(kPerUnitHeatSource);
  // 4.
  FillShapeLibraryList();
  // 5.
  const QString selected = neighbours.SelectedCurveTitle();
  // The comparison ignores case. An empty title is not searched for and leaves the list without a
  // choice.
  const int index = selected.isEmpty() ? -1 : CB_ListOfAllLoads->findText(selected, Qt::MatchFixedString);
  if (index >= 0) ChooseItem(index);
  if (LB_ListOfShapeForLoad->count() > 0) SelectOnly(0);
  if (LB_ListOfAllShapeInLoad->count() > 0) LB_ListOfAllShapeInLoad->setCurrentRow(0);
  LB_ListOfShapeForLoadClick();
  LB_ListOfAllShapeInLoadClick();
}

void TLoadManager::FillShapeLibraryList() {
  LoadManagerNeighbours& neighbours = LoadNeighbours();
  tables::TDBBaseEngine& engine = neighbours.Engine();
  LB_ListOfAllShapeInLoad->clear();
  WalkShapesByTitle(*engine.ShapeWin, engine.GetKind(), neighbours.Location().GetShapeTitleOrder(),
                    [this](tables::TDBBaseTableShapeWin& row) {
                      LB_ListOfAllShapeInLoad->addItem(row.GetTitle().trimmed());
                    });
  if (LB_ListOfAllShapeInLoad->count() > 0) LB_ListOfAllShapeInLoad->setCurrentRow(0);
}

void TLoadManager::ChooseItem(int index) {
  CB_ListOfAllLoads->setCurrentIndex(index);
  // Setting the index from code sends no activated signal, so the curve is loaded by this call.
  CB_ListOfAllLoadsChange();
  CB_ListOfAllLoads->update();
}

void TLoadManager::PrepareNewCurve() {
  FillLists();
  CB_ListOfAllLoads->setEnabled(false);
  Edit_TitleOfLoad->setText(LoadMode ? QStringLiteral("NEWLOAD") : QStringLiteral("NEWHEATSOURCE"));
  Edit_TitleOfLoad->setFocus();
  Edit_TitleOfLoad->selectAll();
  // FillLists may have chosen an existing curve and loaded its portions. A blank new curve drops
  // them, but only on the first activation, so that later ones do not clear the list again.
  if (ClearPending) {
    LB_ListOfShapeForLoad->clear();
    ScalingFactors.clear();
    CB_ListOfAllLoads->setCurrentIndex(-1);
    ClearPending = false;
  }
  if (LB_ListOfShapeForLoad->count() > 0) SelectOnly(0);
  if (LB_ListOfAllShapeInLoad->count() > 0) LB_ListOfAllShapeInLoad->setCurrentRow(0);
  LB_ListOfShapeForLoadClick();
  LB_ListOfAllShapeInLoadClick();
  // Stands at the end because loading a curve in FillLists finishes with SetModified(false). A new
  // curve counts as modified from the start, so it can be saved and closing asks about it.
  SetModified(true);
}

void TLoadManager::CB_ListOfAllLoadsChange() {
  LoadManagerNeighbours& neighbours = LoadNeighbours();
  tables::TDBBaseEngine& engine = neighbours.Engine();
  tables::TRecordLocation& location = neighbours.Location();
  const int index = CB_ListOfAllLoads->currentIndex();
  // 1.
  ScalingFactors.clear();
  LB_ListOfShapeForLoad->clear();
  if (index < 0) return;
  const QString title = CB_ListOfAllLoads->itemText(index);
  // 2.
  const QString padded = core::LeftJustify(title, kCurveTitleWidth);
  const bool found = LoadMode ? location.LocateLoadByTitle(padded) : location.LocateHeatSourceByTitle(padded);
  const QString key = !found ? QString()
                     : LoadMode ? engine.LoadWin->GetKeyLoad().trimmed()
                                : engine.HeatSource->GetHeatSrcId().trimmed();
  // 3.
  if (!NewMode && found) {
    QString holder;
    const int recordNumber = LoadsRecnoCB->itemText(index).toInt();
    // If the lock fails, holder comes back for the caption and the curve opens in view mode.
    // SetAccessMode may still refuse editing after a successful lock, when the user lacks the
    // right.
    if (neighbours.LockCurve(CurveTableName(), key, recordNumber, holder))
      SetAccessMode(false, neighbours.CurrentUserId());
    else
      SetAccessMode(true, holder);
    KeyboardBrowsing = false;
  }
  // 4.
  if (found) {
    // A blank new heat source keeps the per-unit type chosen in FillLists; otherwise the stored
    // type is used directly as the index in ShapeTypeCB.
    if (!LoadMode && !(NewMode && !TemplateMode)) {
      ShapeTypeCB->setCurrentIndex(engine.HeatSource->GetHeorte());
      FillShapeLibraryList();
    }
    tables::TDBBaseTableDayWin& days = *engine.DayWin;
    if (location.LocateDayPortionsOfLoad(core::LeftJustify(key.toUpper(), kCurveKeyWidth))) {
      // The lookup lands on the first portion of the curve, and the walk ends at the first row
      // with another key, so the portions of a curve have to follow each other in the table order.
      for (; !days.Eof() && days.GetKeyLoad().trimmed().compare(key, Qt::CaseInsensitive) == 0; days.MoveBy(1)) {
        const double factor = days.GetSf();
        const QString shapeKey = days.GetKeyShape().trimmed();
        // A portion whose shape is not found adds neither a list entry nor a factor, which keeps
        // the two in step.
        if (!location.LocateShape(core::LeftJustify(shapeKey.toUpper(), kCurveKeyWidth))) continue;
        const QString factorText = core::FormatNumber(factor, 2);
        LB_ListOfShapeForLoad->addItem(PortionText(engine.ShapeWin->GetTitle().trimmed(), factorText));
        ScalingFactors << factorText;
      }
    }
  }
  // 5.
  filling_ = true;
  Edit_TitleOfLoad->setText(title);
  Edit_TitleOfLoad->setToolTip(title);
  filling_ = false;
  FirstVisiblePortion = 0;
  if (activated_) LB_ListOfShapeForLoadClick();
  // Has to follow SetAccessMode, because the state of the import button depends on ViewOnly.
  SetModified(false);
}

// Puts the factor in brackets right after the padded title, so a factor of "1.00" gives the title,
// its padding and "(1.00)". ShapeTitleOfPortion cuts at the same width, and the two have to change
// together.
QString TLoadManager::PortionText(const QString& title, const QString& factor) {
  return core::LeftJustify(title, kCurveTitleWidth) + QLatin1Char('(') + factor + QLatin1Char(')');
}

// The result still carries the padding; a caller that compares titles has to allow for the
// trailing blanks.
QString TLoadManager::ShapeTitleOfPortion(const QString& portionText) { return portionText.left(kCurveTitleWidth); }

void TLoadManager::CB_ListOfAllLoadsKeyDown(int key) {
  static const int kBrowsingKeys[] = {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home, Qt::Key_Up, Qt::Key_Down};
  if (!LoadNeighbours().SharedDatabaseMode() || std::find(std::begin(kBrowsingKeys), std::end(kBrowsingKeys), key) == std::end(kBrowsingKeys))
    return;
  // Stepping through the list holds no curve's lock.
  KeyboardBrowsing = true;
  FocusedItem = -1;
  // The lock is taken again when CB_ListOfAllLoadsChange loads a curve. KeyboardBrowsing is set
  // before this, as MarkLockedCurves reads it.
  LoadNeighbours().UnlockCurve();
  MarkLockedCurves();
}

void TLoadManager::MarkLockedCurves() {
  LoadManagerNeighbours& neighbours = LoadNeighbours();
  const bool shared = neighbours.SharedDatabaseMode();
  for (int n = 0; n < CB_ListOfAllLoads->count(); ++n) {
    QString holder;
    // An entry shows the lock when another user holds it, or when it is the current one during
    // keyboard browsing; the user's own lock shows nothing. Outside shared mode the test stops at
    // shared and asks for no lock owner.
    const bool locked =
        shared && LoadsRecnoCB->itemText(n) != QLatin1String("-1") &&
        ((neighbours.FindCurveLockOwner(CurveTableName(), LoadsIdCB->itemText(n), LoadsRecnoCB->itemText(n).toInt(), holder) &&
          holder != neighbours.CurrentUserId()) ||
         (KeyboardBrowsing && n == CB_ListOfAllLoads->currentIndex()));
    // Entries that are not locked get an empty icon, which removes a lock shown earlier.
    CB_ListOfAllLoads->setItemIcon(n, locked ? QIcon(LockBitmap) : QIcon());
  }
}

void TLoadManager::UndoButtonClick() {
  if (NewMode) {
    // Undoing a new curve means giving it up; with closing_ set, reject does not ask whether to
    // save it. An existing curve is read again from the tables instead.
    closing_ = true;
    reject();
    return;
  }
  CB_ListOfAllLoadsChange();
}

void TLoadManager::CopyClipButtonClick() { platform::ui::CopyImageToClipboard(ImageLoad->grab().toImage()); }

// Returns false when the table has not changed, and the caller then reloads just the chosen curve.
// True means that the lists were filled again.
bool TLoadManager::ResynchronizeList() {
  LoadManagerNeighbours& neighbours = LoadNeighbours();
  tables::TDBBaseEngine& engine = neighbours.Engine();
  tables::TDBBaseTable& table = LoadMode ? static_cast<tables::TDBBaseTable&>(*engine.LoadWin) : *engine.HeatSource;
  if (!neighbours.CheckTableChangedByOthers(table, true)) return false;
  // The choice is noted down before FillLists, which clears the lists it is read from.
  const int chosen = CB_ListOfAllLoads->currentIndex();
  // Found again by key: the SQL engines give every row record number 0.
  const QString key = chosen >= 0 ? LoadsIdCB->itemText(chosen) : QString();
  const QString title = chosen >= 0 ? CB_ListOfAllLoads->itemText(chosen) : QString();
  FillLists();
  if (CB_ListOfAllLoads->count() == 0) return true;
  // With nothing chosen before, or with the chosen curve gone from the table, the first entry is
  // taken.
  int index = 0;
  if (chosen >= 0) {
    index = LoadsIdCB->findText(key, Qt::MatchFixedString);
    if (index < 0) {
      platform::ui::ShowMessageText(MessageKind::Warning, MessageButtons::Ok,
                                    QStringLiteral("Load \"") + title + platform::ui::StringTable::Text(1270));
      index = 0;
    }
  }
  ChooseItem(index);
  return true;
}

bool TLoadManager::FormCloseQuery() {
  if (ViewOnly) return true;
  // Save is enabled only while there are changes that may be saved, so a disabled button means
  // there is nothing to ask about.
  if (!SaveButton->isEnabled()) return true;
  const int answer = platform::ui::ShowMessageText(MessageKind::Information, MessageButtons::YesNoCancel,
                                                   QStringLiteral("Save Modification ?"));
  if (answer == platform::ui::IdCancel) return false;
  // Returning true lets the dialog close without saving, while Cancel above keeps it open.
  if (answer == platform::ui::IdNo) return true;
  // The same checks as Save: the close question is no way round them.
  return SaveButtonClick();
}

void TLoadManager::closeEvent(QCloseEvent* event) {
  if (!closing_ && !FormCloseQuery()) {
    event->ignore();
    return;
  }
  // The dialog's own close runs reject(), which lets go of the lock.
  closing_ = true;
  QDialog::closeEvent(event);
}

void TLoadManager::reject() {
  // The Escape key gets here without a closeEvent, so the question has to be asked here too.
  if (!closing_ && !FormCloseQuery()) return;
  closing_ = true;
  // A second pass only closes the dialog; the curve's lock is given back once.
  if (released_) return QDialog::reject();
  released_ = true;
  LoadNeighbours().UnlockCurve();
  if (ShapeThumNail) ShapeThumNail->hide();
  QDialog::reject();
}

}  // namespace velcor::loads
