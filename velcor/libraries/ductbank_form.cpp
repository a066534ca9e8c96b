/*
 * Runs the window in which library duct banks are browsed, drawn and edited. DuctbankRecord keeps
 * the record as loaded, while the designer dialog changes the painter's record; comparing the two
 * decides whether Save is turned on. Choosing another entry first asks about unsaved changes,
 * then, in edit mode, finds the row and tries to lock it, with view only as the fallback, and
 * draws it. One visible and two hidden combo boxes share an index and must change together. Mode
 * and start record have to be set before the window is shown; closing resets the mode and releases
 * the lock.
 */
#include "velcor/libraries/ductbank_form.h"

#include "platform/ui/help_key.h"
#include "velcor/core/help_contexts.h"
#include "velcor/tables/ductbank_title_order.h"

#include <QContextMenuEvent>
#include <cmath>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "platform/ui/cursors.h"
#include "platform/ui/message_service.h"
#include "platform/ui/string_table.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/ductbank_record.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/list_item_text.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/ui/image_lists.h"
#include "velcor/core/units.h"
#include "velcor/libraries/ductbank_designer_form.h"
#include "velcor/libraries/ductbank_form_neighbours.h"
#include "velcor/libraries/library_access.h"
#include "velcor/tables/ductbank_table.h"
#include "velcor/tables/ductbank_title_order.h"

namespace velcor::libraries {

// The window that other code can reach. The destructor sets it back to null, but only if it still
// points to the window being destroyed.
TDuctbankForm* DuctbankForm = nullptr;

namespace {

const QString kDuctbankCaption = QStringLiteral("Ductbank design data");
// Stands in the record number list for an entry that is not in the table yet; MarkLockedEntries
// skips such entries.
const QString kNotSaved = QStringLiteral("-1");
constexpr int kDesignerDelay = 500;  // ms after the window shows a new duct bank

// The painter's surface until the drawing area exists.
platform::ui::Canvas& Unplaced() {
  // A function-local static is built on first use and lives until the program ends, so the
  // reference given to a painter stays valid.
  static platform::ui::Canvas canvas;
  return canvas;
}

QString EntryText(const QString& id, const QString& name) {
  return QLatin1Char('(') + id.trimmed() + QStringLiteral(") ") + name;
}

}  // namespace

// The order matters: CreateMenus needs the menu bar made by CreateControls, the painter can move
// to the real canvas only once the drawing area exists, and ConnectHandlers needs the timer.
TDuctbankForm::TDuctbankForm(QWidget* owner) : QDialog(owner), Painter(Unplaced()) {
  setObjectName(QStringLiteral("DuctbankForm"));
  platform::ui::SetHelpContext(*this, core::help::kDuctbankWindow);
  setWindowTitle(kDuctbankCaption);
  CreateControls();
  CreateMenus();
  Painter.SetCanvas(DrawingArea->GetCanvas());
  Designer = new TDuctbankDesignerForm(this);
  DesignerTimer = new QTimer(this);
  DesignerTimer->setSingleShot(true);
  DesignerTimer->setInterval(kDesignerDelay);
  ConnectHandlers();
  DuctbankRecord = QVariantList(kDuctbankRecordSize);
  resize(491, 306 + MainMenu->sizeHint().height());
}

// Painter is a member and is destroyed before Qt deletes the child widgets. The designer's
// destructor still calls the painter, so the designer is deleted by hand here, while the painter
// is alive.
TDuctbankForm::~TDuctbankForm() {
  // The designer lets go of the painter while both still exist.
  delete Designer;
  core::UnlockRecord(DuctbankLock);
  if (DuctbankForm == this) DuctbankForm = nullptr;
}

void TDuctbankForm::CreateControls() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  MainMenu = new QMenuBar(this);
  column->setMenuBar(MainMenu);

  ToolBar = new QWidget(this);
  ToolBar->setObjectName(QStringLiteral("ToolBar"));
  ToolBar->setFixedHeight(33);
  ToolBar->installEventFilter(this);
  auto* bar = new QHBoxLayout(ToolBar);
  bar->setContentsMargins(4, 2, 4, 2);
  // Takes the button by reference to its pointer, so each call sets the member itself. The event
  // filter makes entering a button clear the hint and the message panel.
  const auto tool = [this, bar](QToolButton*& b, const char* name, const QString& text, const QString& hint) {
    b = new QToolButton(ToolBar);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    b->installEventFilter(this);
    bar->addWidget(b);
  };
  tool(SaveDuctbankSpeedButton, "SaveDuctbankSpeedButton", QStringLiteral("Save"), QStringLiteral("Saves the ductbank."));
  SaveDuctbankSpeedButton->setIcon(core::BitmapResource(QStringLiteral("DISKSAVE")));
  tool(PrintSpeedButton, "PrintSpeedButton", QStringLiteral("Print"), QStringLiteral("Prints the ductbank drawing."));
  ListLabel = new QLabel(QStringLiteral("List of ductbanks:"), ToolBar);
  bar->addWidget(ListLabel);
  DuctbanksCB = new DuctbankListBox(ToolBar);
  DuctbanksCB->setObjectName(QStringLiteral("DuctbanksCB"));
  DuctbanksCB->setFixedWidth(275);
  DuctbanksCB->setIconSize(QSize(kLockedGlyphWidth, 16));
  DuctbanksCB->installEventFilter(this);
  bar->addWidget(DuctbanksCB);
  tool(UnitSpeedButton, "UnitSpeedButton", QStringLiteral("M"), QStringLiteral("Change system unit"));
  bar->addStretch(1);
  column->addWidget(ToolBar);
  // DctIndexCB holds the names and DuctbanksRecnoCB the record numbers of the entries in
  // DuctbanksCB, at the same index. They are never shown and serve as parallel lists.
  DctIndexCB = new QComboBox(this);
  DctIndexCB->setObjectName(QStringLiteral("DctIndexCB"));
  DctIndexCB->hide();
  DuctbanksRecnoCB = new QComboBox(this);
  DuctbanksRecnoCB->setObjectName(QStringLiteral("DuctbanksRecnoCB"));
  DuctbanksRecnoCB->hide();

  DrawingArea = new platform::ui::CanvasWidget(this);
  DrawingArea->setObjectName(QStringLiteral("DrawingArea"));
  // Without tracking, Qt sends move events only while a button is pressed, and the cursor and hint
  // could not follow the pointer.
  DrawingArea->setMouseTracking(true);
  DrawingArea->installEventFilter(this);
  column->addWidget(DrawingArea, 1);

  DuctbankHeaderLabel = new QLabel(QStringLiteral("Ductbank:"), this);
  QFont bold = DuctbankHeaderLabel->font();
  bold.setBold(true);
  DuctbankHeaderLabel->setFont(bold);
  DuctbankHeaderLabel->hide();
  DuctbankTitleLabel = new QLabel(this);
  DuctbankTitleLabel->hide();
}

void TDuctbankForm::CreateMenus() {
  // The hint is kept as the action's status tip, which the hover handler in ConnectHandlers shows
  // in the message panel.
  const auto item = [](QMenu* menu, const QString& text, const char* name, const QString& hint) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    action->setStatusTip(hint);
    return action;
  };
  File1 = MainMenu->addMenu(QStringLiteral("&File"));
  Save1 = item(File1, QStringLiteral("&Save"), "Save1", QStringLiteral("Saves the ductbank."));
  Save1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  SaveAs1 = item(File1, QStringLiteral("Save &As..."), "SaveAs1", QStringLiteral("Saves the ductbank as a new one."));
  File1->addSeparator();
  Print1 = item(File1, QStringLiteral("&Print..."), "Print1", QStringLiteral("Prints the ductbank drawing."));
  PrintSetup1 = item(File1, QStringLiteral("P&rint Setup..."), "PrintSetup1",
                     QStringLiteral("Changes the printer setup configuration."));
  File1->addSeparator();
  Exit1 = item(File1, QStringLiteral("E&xit"), "Exit1", QStringLiteral("Closed the ductbank window."));
  Edit1 = MainMenu->addMenu(QStringLiteral("&Edit"));
  DuctbankDimensions = item(Edit1, QStringLiteral("Ductbank &dimensions"), "DuctbankDimensions",
                            QStringLiteral("Edits the ductbank dimensions."));
  DuctbankDimensions->setShortcut(QKeySequence(Qt::Key_F5));
  EditCopytoclipboard = item(Edit1, QStringLiteral("C&opy to clipboard"), "EditCopytoclipboard",
                             QStringLiteral("Copy the ductbank drawing to clipboard."));
  PopupMenuDuctbank = new QMenu(this);
  PopupMenuDuctbank->setObjectName(QStringLiteral("PopupMenuDuctbank"));
  Resynchronize = PopupMenuDuctbank->addAction(QStringLiteral("&Resynchronize"));
  Resynchronize->setObjectName(QStringLiteral("Resynchronize"));
  Resynchronize->setShortcut(QKeySequence(Qt::Key_F4));
  addAction(Resynchronize);  // F4 without the menu
}

void TDuctbankForm::ConnectHandlers() {
  connect(DuctbanksCB, &QComboBox::currentIndexChanged, this, [this] { DuctbanksCBChange(); });
  // The list is refreshed just before it drops down, so that the user chooses from current
  // entries.
  DuctbanksCB->BeforeDropDown = [this] { RefreshDuctbankList(); };
  connect(SaveDuctbankSpeedButton, &QToolButton::clicked, this, [this] { SaveDuctbankSpeedButtonClick(); });
  // Ctrl+S can fire without the File menu having been opened, so the action itself checks that
  // saving is possible now.
  connect(Save1, &QAction::triggered, this, [this] {
    if (!ViewOnly && SaveDuctbankSpeedButton->isEnabled()) SaveDuctbankSpeedButtonClick();
  });
  connect(SaveAs1, &QAction::triggered, this, [this] { SaveAs1Click(); });
  connect(PrintSpeedButton, &QToolButton::clicked, this, [this] { Print1Click(); });
  connect(Print1, &QAction::triggered, this, [this] { Print1Click(); });
  connect(PrintSetup1, &QAction::triggered, this, [this] { PrintSetup1Click(); });
  connect(Exit1, &QAction::triggered, this, [this] { reject(); });
  connect(DuctbankDimensions, &QAction::triggered, this, [this] { OpenDimensionsEditor(); });
  connect(EditCopytoclipboard, &QAction::triggered, this, [this] { EditCopytoclipboardClick(); });
  connect(Resynchronize, &QAction::triggered, this, [this] { RefreshDuctbankComboBoxClick(); });
  connect(UnitSpeedButton, &QToolButton::clicked, this, [this] { UnitSpeedButtonClick(); });
  connect(File1, &QMenu::aboutToShow, this, [this] { File1Click(); });
  connect(Edit1, &QMenu::aboutToShow, this, [this] { Edit1Click(); });
  for (QMenu* menu : {File1, Edit1})
    connect(menu, &QMenu::hovered, this, [](QAction* action) {
      DuctbankNeighbours().ShowInMessagePanel(action->statusTip());
    });
  // The single-shot timer, started by FormShow for a new duct bank without a template, opens the
  // designer by itself.
  connect(DesignerTimer, &QTimer::timeout, this, [this] { OpenDimensionsEditor(); });
  connect(DrawingArea, &platform::ui::CanvasWidget::Paint, this, [this] { FormPaint(); });
}

// Settles view only or edit and shows it in the caption. With Oracle no lock holder is kept. With
// other engines a user whose right allows viewing only is switched to view only even when the
// caller asked for editing; the holder is cleared then, because the right and not a lock is the
// reason.
void TDuctbankForm::SetAccessMode(bool viewOnly, const QString& lockHolder) {
  QString holder = lockHolder;
  if (core::CurrentEngineKind() == core::EngineKind::Oracle) {
    holder.clear();
  } else if (!viewOnly && IsViewOnlyRight(DuctbankNeighbours().AccessRightOfDatabase(kDuctbankRight),
                                          DuctbankNeighbours().IsUserLoggedOn())) {
    holder.clear();
    viewOnly = true;
  }
  ViewOnly = viewOnly;
  LockHolder = holder;
  setWindowTitle(AccessCaption(kDuctbankCaption, QStringLiteral("ductbank"), viewOnly, holder));
  // Save is only turned off here. Turning it on is left to FormPaint, which first looks for a
  // change.
  if (viewOnly) SaveDuctbankSpeedButton->setEnabled(false);
}

// A short record is padded with empty values, so that reading items by index stays within the
// list; a longer one is kept as it is.
void TDuctbankForm::SetDuctbankRecord(const QVariantList& record) {
  DuctbankRecord = record;
  if (DuctbankRecord.size() < kDuctbankRecordSize) DuctbankRecord.resize(kDuctbankRecordSize);
}

// ---- Showing ----

void TDuctbankForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

// Prepares the window in a fixed order: Save goes off first so that no question about changes
// comes up, and Showing keeps the paints during loading from turning it on. The last FormPaint
// runs with Showing off, so a copy made from a template gets its Save button at once.
void TDuctbankForm::FormShow() {
  SaveDuctbankSpeedButton->setEnabled(false);
  JustAppended = false;
  Showing = true;
  UnitSpeedButton->setText(core::IsMetricUnits() ? QStringLiteral("M") : QStringLiteral("I"));
  if (IsNewWithoutTemplate()) ResetDuctbankRecord();
  FillDuctbankList();
  PopupOnRightClick = !IsNewWithoutTemplate();
  // Has to match the list texts exactly: a new duct bank is listed as "(?) " and its name. If
  // nothing matches, the first entry is taken.
  const QString start = EditDuctbankMode ? StartDuctbank : QStringLiteral("(?) ") + StartDuctbank;
  const int index = DuctbanksCB->findText(start, Qt::MatchExactly);
  SelectEntry(index < 0 ? 0 : index);
  // No entry has index -1, so DuctbanksCBChange cannot take the entry for the one already shown
  // and return early. It is called directly because SelectEntry blocks the signal.
  ShownEntry = -1;
  DuctbanksCBChange();
  ShownEntry = DuctbanksCB->currentIndex();
  Showing = false;
  FormPaint();
  if (IsNewWithoutTemplate()) DesignerTimer->start();
}

// Clears the run of items from Height to DuctOutsideDiameter, which relies on their indexes
// following one another. The three writes come after the loop, so it cannot overwrite them. With 0
// rows and columns the pointer finds no outline, and the designer starts with 1 of each.
void TDuctbankForm::ResetDuctbankRecord() {
  QVariantList& r = DuctbankRecord;
  if (r.size() < kDuctbankRecordSize) r.resize(kDuctbankRecordSize);
  for (int item = ductbank::Height; item <= ductbank::DuctOutsideDiameter; ++item) core::ItemAt(r, item) = 0.0;
  Write(r, ductbank::Alb, 1.0);
  Write(r, ductbank::TotRow, 0);
  Write(r, ductbank::TotCol, 0);
}

// ---- The list ----

void TDuctbankForm::AddEntry(const QString& text, const QString& name, const QString& recordNumber) {
  DuctbanksCB->addItem(QIcon(core::BitmapResource(QStringLiteral("DUCTBANK"))), text);
  DctIndexCB->addItem(name);
  DuctbanksRecnoCB->addItem(recordNumber);
}

// Moves all three lists without running DuctbanksCBChange, so nothing is loaded and no question is
// asked.
void TDuctbankForm::SelectEntry(int index) {
  const QSignalBlocker blocker(DuctbanksCB);
  DuctbanksCB->setCurrentIndex(index);
  DctIndexCB->setCurrentIndex(index);
  DuctbanksRecnoCB->setCurrentIndex(index);
}

// Removing the current entry makes the box choose another one; the blocker keeps that from loading
// a different duct bank.
void TDuctbankForm::RemoveEntry(int index) {
  const QSignalBlocker blocker(DuctbanksCB);
  DuctbanksCB->removeItem(index);
  DctIndexCB->removeItem(index);
  DuctbanksRecnoCB->removeItem(index);
}

void TDuctbankForm::FillDuctbankList() {
  // Clearing the box and adding its first entry both change the current index, which would
  // otherwise start loading in the middle of the fill.
  const QSignalBlocker blocker(DuctbanksCB);
  DuctbanksCB->clear();
  DctIndexCB->clear();
  DuctbanksRecnoCB->clear();
  const QList<tables::DuctbankTitleRow> rows =
      tables::ReadDuctbanksInTitleOrder(DuctbankNeighbours().DuctbankLibrary(), DuctbankNeighbours().DuctbankTitleOrder());

  const QString newName = Read(DuctbankRecord, ductbank::Ductbank);
  const auto addNew = [&] { AddEntry(QStringLiteral("(?) ") + newName, newName.trimmed(), kNotSaved); };
  bool newAdded = false;
  for (const tables::DuctbankTitleRow& row : rows) {
    // The copy stands just before its template.
    if (IsNewFromTemplate() && !newAdded && row.name.trimmed() == TemplateName.trimmed()) {
      addNew();
      newAdded = true;
    }
    AddEntry(EntryText(row.id, row.name), row.name.trimmed(), QString::number(row.recordNumber));
  }
  // A new duct bank without a template goes to the end, and so does a copy whose template is no
  // longer in the table. The entry of a new duct bank is therefore never left out.
  if (IsNewWithoutTemplate() || (IsNewFromTemplate() && !newAdded)) addNew();
  MarkLockedEntries();
}

// Marks entries that other users hold, which makes sense only with a shared database. For each
// saved entry it asks for the lock owner with the same padded id and record number that LoadEntry
// uses to lock.
void TDuctbankForm::MarkLockedEntries() {
  if (!DuctbankNeighbours().SharedDatabaseMode()) return;
  for (int i = 0; i < DuctbanksCB->count(); ++i) {
    const QString recordNumber = DuctbanksRecnoCB->itemText(i);
    if (recordNumber == kNotSaved) continue;
    const QString id = core::ExtractTextInParentheses(DuctbanksCB->itemText(i));
    // The window's own lock is no other user's.
    if (DuctbankLock.HoldsLock() && id == Read(DuctbankRecord, ductbank::DuctbankId).trimmed()) continue;
    QString holder;
    if (!core::FindRecordLockOwner(kDuctbankRight, core::LeftJustify(id, core::KeyWidth), recordNumber.toInt(), holder))
      continue;
    DuctbanksCB->setItemIcon(i, LockBeforeGlyph(core::BitmapResource(QStringLiteral("DUCTBANK"))));
    // The holder's name stays with the entry under its own role, next to the lock glyph.
    DuctbanksCB->setItemData(i, holder, Qt::UserRole + 1);
  }
}

// ---- Loading ----

bool TDuctbankForm::LoadEntry(int index) {
  DuctbankFormNeighbours& neighbours = DuctbankNeighbours();
  const QString id = core::ExtractTextInParentheses(DuctbanksCB->itemText(index));
  if (!neighbours.LocateDuctbank(core::LeftJustify(id, core::KeyWidth))) return false;
  tables::TDBBaseTableDuctbank& table = neighbours.DuctbankLibrary();
  QVariantList row(kDuctbankRecordSize);
  core::CopyDuctbankToVariant(table, row);
  QString holder;
  if (core::LockRecord(DuctbankLock, kDuctbankRight, core::LeftJustify(table.GetDuctbankId().trimmed(), core::KeyWidth),
                       holder, table.RecNo()))
    SetAccessMode(false, neighbours.CurrentUserId());
  else
    SetAccessMode(true, holder);
  // Ends the state begun by a navigation key in eventFilter, now that a lock has been tried for
  // the entry.
  KeyboardBrowsing = false;
  DuctbankRecord = row;
  return true;
}

// Runs when the user picks an entry, and directly from FormShow. The hidden lists follow first;
// picking the entry already shown changes nothing more.
void TDuctbankForm::DuctbanksCBChange() {
  DctIndexCB->setCurrentIndex(DuctbanksCB->currentIndex());
  DuctbanksRecnoCB->setCurrentIndex(DuctbanksCB->currentIndex());
  if (DuctbanksCB->currentIndex() == ShownEntry) return;
  // An enabled Save button is the sign of unsaved changes. On Cancel the selection returns to the
  // old entry through SelectEntry, which sends no signal and so cannot ask again.
  if (SaveDuctbankSpeedButton->isEnabled()) {
    if (AskSaveChanges(ShownEntry) == platform::ui::IdCancel) {
      SelectEntry(ShownEntry);
      return;
    }
  }
  // Read anew after the question, and the hidden lists are set once more, in case answering it has
  // changed the list.
  const int index = DuctbanksCB->currentIndex();
  if (index < 0) return;
  DctIndexCB->setCurrentIndex(index);
  DuctbanksRecnoCB->setCurrentIndex(index);
  // A duct bank deleted since the list was read leaves the record as it was.
  if (EditDuctbankMode) LoadEntry(index);
  Painter.SetDuctbank(DuctbankRecord);
  // Turned off before the paint, since FormPaint turns it on again if the record counts as
  // modified.
  SaveDuctbankSpeedButton->setEnabled(false);
  ShownEntry = index;
  FormPaint();
}

// Compares the painter's record with the one loaded. Nothing counts as modified while the window
// is being shown or is view only; a copy from a template counts even without an edit, because it
// has yet to be saved.
bool TDuctbankForm::IsDuctbankModified() const {
  if (Showing || ViewOnly) return false;
  if (IsNewFromTemplate()) return true;
  const QVariantList& edited = Painter.GetDuctbank();
  const QVariantList& loaded = DuctbankRecord;
  if (Read(edited, ductbank::DuctbankId).trimmed() != Read(loaded, ductbank::DuctbankId).trimmed() ||
      Read(edited, ductbank::Ductbank).trimmed() != Read(loaded, ductbank::Ductbank).trimmed() ||
      Read(edited, ductbank::TotRow) != Read(loaded, ductbank::TotRow) ||
      Read(edited, ductbank::TotCol) != Read(loaded, ductbank::TotCol))
    return true;
  // Height, width and the position follow from the grid; lengths count to the millimetre.
  for (RealItem item : {ductbank::OffsetX, ductbank::OffsetY, ductbank::OffsetX2, ductbank::OffsetY2, ductbank::DistX,
                        ductbank::DistY, ductbank::DuctInsideDiameter, ductbank::DuctOutsideDiameter}) {
    // The designer writes lengths back from texts rounded to three decimals, so an untouched value
    // can return slightly changed, by up to 0.0005 inch or about 0.000013 m. The tolerance hides
    // that: 0.1500 and 0.1504 m count as equal, 0.150 and 0.152 do not.
    const float a = static_cast<float>(Read(edited, item));
    const float b = static_cast<float>(Read(loaded, item));
    if (a != b && std::abs(a - b) >= 0.001f) return true;
  }
  return false;
}

// ---- Drawing and pointing ----

void TDuctbankForm::FormPaint() {
  Painter.SetDrawArea(0, 0, DrawingArea->width(), DrawingArea->height());
  Painter.Paint(false);
  if (IsDuctbankModified()) SaveDuctbankSpeedButton->setEnabled(true);
}

void TDuctbankForm::FormMouseMove(const QPoint& position) {
  LastPointer = position;
  const drawing::DuctbankOutline& box = Painter.Outline();
  // The outline is in world coordinates and is converted corner by corner. Corners may come out in
  // reverse order on the screen, so the rectangle is normalised before the test.
  const QRect outline(QPoint(Painter.WorldToScreenX(box.left), Painter.WorldToScreenY(box.top)),
                      QPoint(Painter.WorldToScreenX(box.right), Painter.WorldToScreenY(box.bottom)));
  // Without rows or columns there is no duct bank to point at, whatever the outline holds.
  const bool drawn = Read(Painter.GetDuctbank(), ductbank::TotRow) > 0 && Read(Painter.GetDuctbank(), ductbank::TotCol) > 0;
  PointerInOutline = drawn && outline.normalized().contains(position);
  if (PointerInOutline) {
    DuctbankNeighbours().ShowInMessagePanel(platform::ui::StringTable::Text(1001));
    DrawingArea->setCursor(platform::ui::CursorFor(1));
  } else {
    DrawingArea->unsetCursor();
    DuctbankNeighbours().DisableHintDisplay();
    DuctbankNeighbours().ClearMessagePanel();
  }
}

// Relies on PointerInOutline as left by FormMouseMove; eventFilter calls that with the release
// position just before.
void TDuctbankForm::FormClick() {
  DuctbankNeighbours().ClearMessagePanel();
  if (PointerInOutline) OpenDimensionsEditor();
}

// Places the designer at the left of the design area and this window in the rest: in an area 1000
// wide, a designer of 300 leaves 700. The designer is modal, so the code after exec runs once it
// has closed, and the old geometry is then restored.
void TDuctbankForm::OpenDimensionsEditor() {
  // Opening by F5 or a click may come before the delay is over; the stopped timer cannot open the
  // designer a second time.
  DesignerTimer->stop();
  Painter.ClearDrawArea();
  const QRect area = DuctbankNeighbours().DesignArea();
  // A designer never shown yet has no laid-out width of its own.
  Designer->setGeometry(area.left(), area.top(), Designer->sizeHint().width(), area.height());
  const QRect remembered = geometry();
  setGeometry(Designer->x() + Designer->width(), Designer->y(), area.width() - Designer->width(), area.height());
  DrawingArea->Repaint();
  // Must come before exec on each opening, as it takes the copy of the record that Cancel
  // restores.
  Designer->SetGraphicDuctbank(&Painter);
  Designer->SetRepaint([this] { DrawingArea->Repaint(); });
  Designer->exec();
  // Runs after OK and Cancel alike. After Cancel the painter has its earlier record again, so the
  // entry is built from that.
  if (EditDuctbankMode && DuctbanksCB->currentIndex() >= 0) {
    const QSignalBlocker blocker(DuctbanksCB);
    DuctbanksCB->setItemText(DuctbanksCB->currentIndex(), WorkingEntryText());
    DctIndexCB->setItemText(DuctbanksCB->currentIndex(), Read(Painter.GetDuctbank(), ductbank::Ductbank));
  }
  setGeometry(remembered);
  DrawingArea->Repaint();
}

// Uses the same form as FillDuctbankList, so the id can still be taken from the parentheses of the
// entry.
QString TDuctbankForm::WorkingEntryText() const {
  const QVariantList record = Painter.GetDuctbank();
  return EntryText(Read(record, ductbank::DuctbankId), Read(record, ductbank::Ductbank));
}

// ---- Events ----

bool TDuctbankForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == DrawingArea) {
    if (event->type() == QEvent::MouseMove) FormMouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      // The pointer state is brought up to date first, so the click is judged by where the button
      // was released.
      FormMouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
      FormClick();
    }
  } else if (watched == DuctbanksCB && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (DuctbankNeighbours().SharedDatabaseMode() &&
        (key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_End || key == Qt::Key_Home ||
         key == Qt::Key_Up || key == Qt::Key_Down)) {
      // With a shared database a navigation key gives up the lock before the selection moves;
      // LoadEntry then tries to lock the entry it loads.
      KeyboardBrowsing = true;
      core::UnlockRecord(DuctbankLock);
    }
  } else if (event->type() == QEvent::Enter) {
    // The tool bar and its controls.
    DuctbankNeighbours().DisableHintDisplay();
    DuctbankNeighbours().ClearMessagePanel();
  }
  return QDialog::eventFilter(watched, event);
}

// The menu is offered only if FormShow allowed it, which it does not for a new duct bank without a
// template. Resynchronize needs a shared database.
void TDuctbankForm::contextMenuEvent(QContextMenuEvent* event) {
  if (!PopupOnRightClick) return;
  Resynchronize->setEnabled(DuctbankNeighbours().SharedDatabaseMode());
  PopupMenuDuctbank->exec(event->globalPos());
}

// ---- Closing ----

void TDuctbankForm::reject() {
  if (SaveDuctbankSpeedButton->isEnabled() && AskSaveChanges(DuctbanksCB->currentIndex()) == platform::ui::IdCancel)
    return;
  DuctbankNeighbours().ClearMessagePanel();
  DesignerTimer->stop();
  core::UnlockRecord(DuctbankLock);
  setWindowTitle(kDuctbankCaption);
  ViewOnly = false;
  EditDuctbankMode = true;
  TemplateMode = false;
  LockHolder.clear();
  QDialog::reject();
}

}  // namespace velcor::libraries
