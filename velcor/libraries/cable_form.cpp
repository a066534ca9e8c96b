/*
 * Runs the cable design window: it lists the cables, loads the selected one into a record, shows
 * it through the painter and holds a record lock on it where the lock is granted. CableRecord
 * keeps the values as loaded and Painter.CableRecord the edited ones; a difference between them
 * switches the Save button on, and that button in turn marks unsaved changes when the selection
 * moves or the window closes. A selection made by the user or by FormShow goes through
 * CablesCBChange, which loads, locks and redraws. The mode flags must be set before the window is
 * shown, since FormShow arranges the controls by them and FormClose puts them back.
 */
#include "velcor/libraries/cable_form.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "platform/ui/help_key.h"
#include "platform/ui/message_service.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/help_contexts.h"
#include "velcor/core/list_item_text.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/records/cable_record.h"
#include "velcor/core/ui/image_lists.h"
#include "velcor/core/units.h"
#include "velcor/core/words.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/libraries/cable_form_neighbours.h"
#include "velcor/libraries/library_access.h"
#include "velcor/tables/db_base_table_cables.h"
#include "velcor/tables/table_kind.h"

namespace velcor::libraries {

TCableForm* CableForm = nullptr;

namespace {

const QString kCaption = QStringLiteral("Cable design data");
const QString kCablesRight = QStringLiteral("CABLES");

// Gives the picture for a cable kind by its place in the image list. A kind outside the list gets
// the question mark, which is how the entry of a new cable without a template, passed with kind
// -1, is drawn.
QPixmap KindGlyph(int kind) {
  if (kind >= 0 && kind < core::ImageList.size()) return core::ImageList.at(kind);
  return core::BitmapResource(QStringLiteral("QUESTION_MARK"));
}

}  // namespace

// The order matters: ConnectHandlers needs the widgets and actions that the Create methods make,
// and the painter can take its canvas only once PictureArea exists. The empty record gives the
// later methods something to read before a cable is loaded.
TCableForm::TCableForm(QWidget* owner) : QDialog(owner), Painter(nullptr) {
  setObjectName(QStringLiteral("CableForm"));
  platform::ui::SetHelpContext(*this, core::help::kCableDesignWindow);
  setWindowTitle(kCaption);
  CreateControls();
  CreateMenus();
  CreateLayerButtons();
  ConnectHandlers();
  ConnectPicture();
  Painter.SetCanvas(&PictureArea->GetCanvas());
  CableRecord = core::NewCableRecord();
  resize(675, 620);
}

// Releases the lock also when the window is destroyed without passing through FormClose. The
// global pointer is cleared only if it points to this window, so destroying one instance leaves a
// pointer to another one intact.
TCableForm::~TCableForm() {
  core::UnlockRecord(CableLock);
  if (CableForm == this) CableForm = nullptr;
}

void TCableForm::CreateControls() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  MainMenu = new QMenuBar(this);
  column->setMenuBar(MainMenu);

  RibbonPanel = new QWidget(this);
  RibbonPanel->setObjectName(QStringLiteral("RibbonPanel"));
  auto* ribbon = new QHBoxLayout(RibbonPanel);
  ribbon->setContentsMargins(4, 2, 4, 2);
  // The button is passed as a reference to the pointer, so that the helper fills the member
  // itself. The ribbon shows its widgets in the order of these calls.
  const auto tool = [this, ribbon](QToolButton*& b, const char* name, const QString& text, const QString& hint) {
    b = new QToolButton(RibbonPanel);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    ribbon->addWidget(b);
  };
  tool(SaveCableSpeedButton, "SaveCableSpeedButton", QStringLiteral("Save"), QStringLiteral("Save the cable"));
  SaveCableSpeedButton->setIcon(core::BitmapResource(QStringLiteral("DISKSAVE")));
  tool(PrintSpeedButton, "PrintSpeedButton", QStringLiteral("Print"), QStringLiteral("Print the cable design"));
  CablesLabel = new QLabel(QStringLiteral("Cables:"), RibbonPanel);
  ribbon->addWidget(CablesLabel);
  CablesCB = new QComboBox(RibbonPanel);
  CablesCB->setObjectName(QStringLiteral("CablesCB"));
  CablesCB->setMinimumWidth(300);
  ribbon->addWidget(CablesCB, 1);
  // Two hidden lists run parallel to CablesCB: the cable id and the record number of each entry,
  // at the same index. Entries must be added to and cleared from all three together, or an index
  // would lead to another cable's id.
  CabIndexCB = new QComboBox(this);
  CabIndexCB->setObjectName(QStringLiteral("CabIndexCB"));
  CabIndexCB->hide();
  CablesRecnoCB = new QComboBox(this);
  CablesRecnoCB->setObjectName(QStringLiteral("CablesRecnoCB"));
  CablesRecnoCB->hide();
  tool(UnitSpeedButton, "UnitSpeedButton", QStringLiteral("I"), QStringLiteral("Change system unit"));
  tool(ResultSpeedButton, "ResultSpeedButton", QStringLiteral("SC"), QStringLiteral("Short Circuit Solver"));
  tool(SwitchSpeedButton, "SwitchSpeedButton", QString(), QString());
  SwitchSpeedButton->hide();
  column->addWidget(RibbonPanel);

  LayerPanel = new QWidget(this);
  LayerPanel->setObjectName(QStringLiteral("LayerPanel"));
  column->addWidget(LayerPanel);

  PictureArea = new platform::ui::CanvasWidget(this);
  PictureArea->setObjectName(QStringLiteral("PictureArea"));
  PictureArea->setMinimumHeight(200);
  column->addWidget(PictureArea, 1);

  auto* bottom = new QHBoxLayout;
  const auto push = [this, bottom](QPushButton*& b, const char* name, const QString& text) {
    b = new QPushButton(text, this);
    b->setObjectName(QLatin1String(name));
    bottom->addWidget(b);
  };
  push(PreviousButton, "PreviousButton", QStringLiteral("&Previous"));
  push(NextButton, "NextButton", QStringLiteral("&Next"));
  PhaseComboBox = new QComboBox(this);
  PhaseComboBox->setObjectName(QStringLiteral("PhaseComboBox"));
  PhaseComboBox->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
  PhaseComboBox->hide();
  bottom->addWidget(PhaseComboBox);
  push(DefaultDimensionsButton, "DefaultDimensionsButton", QStringLiteral("&Defaults"));
  push(CompleteCableButton, "CompleteCableButton", QStringLiteral("&Complete cable"));
  push(ResetButton, "ResetButton", QStringLiteral("&Reset"));
  bottom->addStretch(1);
  column->addLayout(bottom);

  CableCommentStatusBar = new QLabel(this);
  CableCommentStatusBar->setObjectName(QStringLiteral("CableCommentStatusBar"));
  CableCommentStatusBar->setFrameShape(QFrame::StyledPanel);
  column->addWidget(CableCommentStatusBar);

  CableHeaderLabel = new QLabel(QStringLiteral("Cable:"), this);
  CableHeaderLabel->setObjectName(QStringLiteral("CableHeaderLabel"));
  CableHeaderLabel->hide();
  CableTitleLabel = new QLabel(this);
  CableTitleLabel->setObjectName(QStringLiteral("CableTitleLabel"));
  CableTitleLabel->hide();
}

void TCableForm::CreateMenus() {
  const auto item = [](QMenu* menu, const QString& text, const char* name) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    return action;
  };
  File1 = MainMenu->addMenu(QStringLiteral("&File"));
  Save1 = item(File1, QStringLiteral("&Save"), "Save1");
  Save1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  SaveAs1 = item(File1, QStringLiteral("Save &As..."), "SaveAs1");
  File1->addSeparator();
  Print1 = item(File1, QStringLiteral("&Print..."), "Print1");
  PrintSetup1 = item(File1, QStringLiteral("P&rint Setup..."), "PrintSetup1");
  File1->addSeparator();
  Exit1 = item(File1, QStringLiteral("E&xit"), "Exit1");
  Edit1 = MainMenu->addMenu(QStringLiteral("&Edit"));
  EditCableTitle = item(Edit1, QStringLiteral("Cable &title"), "EditCableTitle");
  EditCableComponents = item(Edit1, QStringLiteral("Cable com&ponents"), "EditCableComponents");
  EditCableComponents->setShortcut(QKeySequence(Qt::Key_F5));
  EditCopytoclipboard = item(Edit1, QStringLiteral("C&opy to clipboard"), "EditCopytoclipboard");
  View1 = MainMenu->addMenu(QStringLiteral("&View"));
  ViewSpeedbar = item(View1, QStringLiteral("&Speed bar"), "ViewSpeedbar");
  ViewDetails = item(View1, QStringLiteral("&Details"), "ViewDetails");
  // Qt toggles a checkable action before it emits triggered, so a click handler already sees the
  // new state.
  for (QAction* a : {ViewSpeedbar, ViewDetails}) a->setCheckable(true);
  Options1 = MainMenu->addMenu(QStringLiteral("&Options"));
  UseDefaultsForDimensions = item(Options1, QStringLiteral("&Use defaults for dimensions"), "UseDefaultsForDimensions");
  UseDefaultsForDimensions->setCheckable(true);

  PopupMenuCable = new QMenu(this);
  PopupMenuCable->setObjectName(QStringLiteral("PopupMenuCable"));
  ViewAllCables = item(PopupMenuCable, QStringLiteral("View &All"), "ViewAllCables");
  ViewAllPipeType = item(PopupMenuCable, QStringLiteral("View &Pipe-Type"), "ViewAllPipeType");
  ViewAllOnePhases = item(PopupMenuCable, QStringLiteral("View &Single-Core"), "ViewAllOnePhases");
  ViewAllThreePhases = item(PopupMenuCable, QStringLiteral("View &Three-Core"), "ViewAllThreePhases");
  ViewThroughFilter = item(PopupMenuCable, QStringLiteral("View through a &Filter"), "ViewThroughFilter");
  PopupMenuCable->addSeparator();
  SortByCableIdMenuItem = item(PopupMenuCable, QStringLiteral("Sort by Cable Id"), "SortByCableIdMenuItem");
  SortByCableTitleMenuItem = item(PopupMenuCable, QStringLiteral("Sort by Cable Title"), "SortByCableTitleMenuItem");
  PopupMenuCable->addSeparator();
  Resynchronize = item(PopupMenuCable, QStringLiteral("&Resynchronize"), "Resynchronize");
  Resynchronize->setShortcut(QKeySequence(Qt::Key_F4));
  // No action group ties the view and sort choices together. Code that checks one of them has to
  // uncheck its alternatives itself, as FormShow does; CurrentViewKind would otherwise take the
  // first checked one in its own order.
  for (QAction* a : {ViewAllCables, ViewAllPipeType, ViewAllOnePhases, ViewAllThreePhases, ViewThroughFilter,
                     SortByCableIdMenuItem, SortByCableTitleMenuItem})
    a->setCheckable(true);
  ViewAllCables->setChecked(true);
  ViewThroughFilter->setEnabled(false);
  SortByCableIdMenuItem->setChecked(true);
}

void TCableForm::ConnectHandlers() {
  // This signal also comes when code changes the index, not only from the user. The methods that
  // fill or move the list therefore block the signals of CablesCB while they work, or each step
  // would start a load.
  connect(CablesCB, &QComboBox::currentIndexChanged, this, [this] { CablesCBChange(); });
  connect(PreviousButton, &QPushButton::clicked, this, [this] { PreviousButtonClick(); });
  connect(NextButton, &QPushButton::clicked, this, [this] { NextButtonClick(); });
  connect(SwitchSpeedButton, &QToolButton::clicked, this, [this] { SwitchSpeedButtonClick(); });
  connect(PhaseComboBox, &QComboBox::currentIndexChanged, this, [this] { PictureArea->Invalidate(); });
  connect(SaveCableSpeedButton, &QToolButton::clicked, this, [this] { SaveCableSpeedButtonClick(); });
  connect(Save1, &QAction::triggered, this, [this] { SaveCableSpeedButtonClick(); });
  connect(SaveAs1, &QAction::triggered, this, [this] { SaveAs1Click(); });
  connect(PrintSpeedButton, &QToolButton::clicked, this, [this] { Print1Click(); });
  connect(Print1, &QAction::triggered, this, [this] { Print1Click(); });
  connect(PrintSetup1, &QAction::triggered, this, [this] { PrintSetup1Click(); });
  connect(Exit1, &QAction::triggered, this, [this] { reject(); });
  connect(EditCableTitle, &QAction::triggered, this, [this] { EditCableTitleClick(); });
  connect(EditCableComponents, &QAction::triggered, this, [this] { EditCableComponentsClick(); });
  connect(CompleteCableButton, &QPushButton::clicked, this, [this] { EditCableComponentsClick(); });
  connect(EditCopytoclipboard, &QAction::triggered, this, [this] { EditCopytoclipboardClick(); });
  // The triggered signal comes from the user's choice and not from setChecked, so FormShow can set
  // the check marks without running these handlers.
  connect(ViewSpeedbar, &QAction::triggered, this, [this] { ViewSpeedbarClick(); });
  connect(ViewDetails, &QAction::triggered, this, [this] { ViewDetailsClick(); });
  connect(ResetButton, &QPushButton::clicked, this, [this] { ResetButtonClick(); });
  connect(DefaultDimensionsButton, &QPushButton::clicked, this, [this] { DefaultDimensionsButtonClick(); });
  // These menus are brought up to date at the moment they open, so their handlers run before the
  // user sees the items.
  connect(Options1, &QMenu::aboutToShow, this, [this] { OptionsClick(); });
  connect(UseDefaultsForDimensions, &QAction::triggered, this, [this] { UseDefaultsForDimensionsClick(); });
  connect(File1, &QMenu::aboutToShow, this, [this] { FileMenuOpening(); });
  connect(Edit1, &QMenu::aboutToShow, this, [this] { EditMenuOpening(); });
  connect(View1, &QMenu::aboutToShow, this, [] { CableNeighbours().ClearMessagePanel(); });
  connect(ViewAllCables, &QAction::triggered, this, [this] { ViewFilterClick(ViewAllCables, ViewAllKinds); });
  connect(ViewAllPipeType, &QAction::triggered, this, [this] { ViewFilterClick(ViewAllPipeType, ViewPipeTypeKinds); });
  connect(ViewAllOnePhases, &QAction::triggered, this,
          [this] { ViewFilterClick(ViewAllOnePhases, ViewSingleCoreKinds); });
  connect(ViewAllThreePhases, &QAction::triggered, this,
          [this] { ViewFilterClick(ViewAllThreePhases, ViewThreeCoreKinds); });
  connect(Resynchronize, &QAction::triggered, this, [this] { ResynchronizeClick(); });
  connect(SortByCableIdMenuItem, &QAction::triggered, this, [this] { SortByCableIdMenuItemClick(); });
  connect(SortByCableTitleMenuItem, &QAction::triggered, this, [this] { SortByCableTitleMenuItemClick(); });
  connect(UnitSpeedButton, &QToolButton::clicked, this, [this] { UnitSpeedButtonClick(); });
  connect(ResultSpeedButton, &QToolButton::clicked, this, [this] { ResultSpeedButtonClick(); });
  connect(PictureArea, &platform::ui::CanvasWidget::Paint, this, [this] {
    try {
      CableDesignCompanionsService()->PaintPicture(*this, PictureArea->GetCanvas());
    } catch (const std::exception& missing) {
      // Said on the picture itself (a missing service or table): a box from a
      // paint would come back at every repaint.
      PictureArea->GetCanvas().TextOut(8, 8, QString::fromUtf8(missing.what()));
    }
  });
}

// Settles whether the cable may be changed and who is named in the caption. On Oracle no holder is
// named and the rights are not asked here. Elsewhere a request for change access is turned into
// view only when the user's rights do not cover the cables, while a request that is view only
// already keeps the holder it came with.
void TCableForm::SetAccessMode(bool viewOnly, const QString& lockHolder) {
  QString holder = lockHolder;
  if (core::CurrentEngineKind() == core::EngineKind::Oracle) {
    holder.clear();
  } else if (!viewOnly) {
    // Under a logon a rights string without CABLES gives no right to change it.
    if (IsViewOnlyRight(CableNeighbours().AccessRightOfDatabase(kCablesRight), CableNeighbours().IsUserLoggedOn())) {
      holder.clear();
      viewOnly = true;
    }
  }
  ViewOnly = viewOnly;
  LockHolder = holder;
  setWindowTitle(AccessCaption(kCaption, QStringLiteral("cable"), viewOnly, holder));
  // Save is only switched off here. Gaining change access does not switch it on; that is left to
  // FormPaint, once a change is found.
  if (viewOnly) SaveCableSpeedButton->setEnabled(false);
}

// Has to be called before the window is shown, because FormShow chooses the controls by this mode.
// FormClose ends the mode and drops the pointer to the execution window, so it must be called anew
// for each showing.
void TCableForm::SetExecutionMode(execwindow::TExecutionForm* executionWindow, int offset) {
  ExecutionMode = true;
  ExecutionWindow = executionWindow;
  ExecutionOffset = offset;
  ChangedForExecution = false;
}

void TCableForm::ShowOversheathPanel() {
  OversheathPanelShown = true;
  OversheathPanel->show();
}

void TCableForm::HideOversheathPanel() {
  OversheathPanelShown = false;
  OversheathPanel->hide();
}

// The flag and the Save button are cleared together, because an enabled button counts as unsaved
// changes in CablesCBChange and MayClose.
void TCableForm::ClearChangedForExecution() {
  ChangedForExecution = false;
  SaveCableSpeedButton->setEnabled(false);
}

// Turns the key of a layer into the title of its data. Some keys serve two constructions and need
// the pipe flag: SLCCONC gives the skid wires title for a pipe type and the concentric neutral
// title otherwise. A key not listed leaves the current title as it is.
QString TCableForm::GetLayerDataTitle(const QString& key, bool pipeType, const QString& current) {
  if (key == QLatin1String("COND")) return QStringLiteral("Conductor data");
  if (key == QLatin1String("CONDSHLD")) return QStringLiteral("Conductor shield data");
  if (key == QLatin1String("1\\INSU") || key == QLatin1String("3\\INSU")) return QStringLiteral("Insulation data");
  if (key == QLatin1String("BELTINSU") || key == QLatin1String("INSUSHI"))
    return QStringLiteral("Insulation screen data");
  if (key == QLatin1String("SHEAMAT") || key == QLatin1String("SLCSHTH")) return QStringLiteral("Sheath data");
  if (key == QLatin1String("TAPINPIP"))
    return pipeType ? QStringLiteral("Tape over insulation data") : QStringLiteral("Sheath reinforcing data");
  if (key == QLatin1String("OVERSHEATH")) return QStringLiteral("Oversheath data");
  if (key == QLatin1String("SLCCONC") || key == QLatin1String("SKIDCON"))
    return pipeType ? QStringLiteral("Skid wires data") : QStringLiteral("Concentric neutral wires data");
  if (key == QLatin1String("ARMBED")) return QStringLiteral("Armour bedding data");
  if (key == QLatin1String("ARMREIN_W") || key == QLatin1String("ARMREIN_T")) return QStringLiteral("Armour data");
  if (key == QLatin1String("ARMSERV")) return QStringLiteral("Armour serving data");
  if (key == QLatin1String("JACKMAT")) return QStringLiteral("Jacket data");
  return current;
}

// ---- Showing ----

void TCableForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for instance when a minimized window is
  // restored. Running FormShow for them would load the cable again and lose the edits in progress.
  if (!event->spontaneous()) FormShow();
}

// Falls back to all kinds when none of the three narrower views is checked.
int TCableForm::CurrentViewKind() const {
  if (ViewAllPipeType->isChecked()) return ViewPipeTypeKinds;
  if (ViewAllOnePhases->isChecked()) return ViewSingleCoreKinds;
  if (ViewAllThreePhases->isChecked()) return ViewThreeCoreKinds;
  return ViewAllKinds;
}

// Prepares the window for each showing. The order is: reset the remembered state, arrange the
// controls for the mode, fill the list, select the start cable, load it, and only then allow
// painting.
void TCableForm::FormShow() {
  // While this is set, FormPaint does nothing and IsCableModified reports no change, so
  // half-prepared controls cannot switch Save on.
  Showing = true;
  ResultSpeedButton->setVisible(!ExecutionMode);
  // The button names the system a click changes to, not the one in force: with metric units it
  // reads I.
  UnitSpeedButton->setText(core::IsMetricUnits() ? QStringLiteral("I") : QStringLiteral("M"));
  LoadedCableType = 0;
  RememberedJacket = 99;
  CableAdded = false;
  SaveCableSpeedButton->setEnabled(false);
  ViewSpeedbar->setChecked(true);
  ViewDetails->setChecked(true);
  RibbonPanel->show();
  // In execution mode the navigator is not asked and a default view stands in for its settings.
  const NavigatorCableView navigator = ExecutionMode ? NavigatorCableView{} : CableNeighbours().NavigatorView();
  SortByCableIdMenuItem->setChecked(!navigator.sortByTitle);
  SortByCableTitleMenuItem->setChecked(navigator.sortByTitle);

  Painter.ClearPropertyEditing();
  if (IsNewWithoutTemplate() || !ViewDetails->isChecked())
    Painter.HideDetails();
  else
    Painter.ShowDetails(false);
  SwitchSpeedButton->hide();

  // The list is not filled in this branch, so in execution mode its entries must be there before
  // the window is shown.
  if (ExecutionMode) {
    ShowDesignView();
    UseDefaultsForDimensions->setChecked(false);
    DefaultDimensionsButton->hide();
    CompleteCableButton->hide();
    ResetButton->hide();
    PopupOnRightClick = false;
  } else {
    Painter.SetDesignMode();
    PreviousButton->hide();
    NextButton->hide();
    ViewAllCables->setChecked(navigator.checkedView == ViewAllKinds);
    ViewAllPipeType->setChecked(navigator.checkedView == ViewPipeTypeKinds);
    ViewAllOnePhases->setChecked(navigator.checkedView == ViewSingleCoreKinds);
    ViewAllThreePhases->setChecked(navigator.checkedView == ViewThreeCoreKinds);
    ViewThroughFilter->setChecked(navigator.filterChecked);
    ViewThroughFilter->setEnabled(navigator.filterEnabled);
    // The view by kind is widened to all kinds for a new cable without a template and when the
    // navigator shows a filter or only tagged cables. The filter condition itself reaches the
    // query in FillCableList.
    const bool all = ViewAllCables->isChecked() || IsNewWithoutTemplate() || navigator.filterChecked ||
                     navigator.taggedOnly;
    FillCableList(all ? ViewAllKinds : CurrentViewKind());
    if (IsNewWithoutTemplate()) {
      ResetCableRecord();
    } else {
      PopupOnRightClick = true;
      DefaultDimensionsButton->hide();
      CompleteCableButton->hide();
      ResetButton->hide();
      CableTypeCB->setEnabled(true);
      EnableLayerButtons();
    }
    // The start cable is found by the whole text of its entry. If it is not in the list, the first
    // entry is taken.
    const int start = CablesCB->findText(StartCable, Qt::MatchExactly);
    SelectEntry(start < 0 ? 0 : start);
  }
  // With -1 as the loaded index, an entry at any place, also at 0, counts as new and is loaded. An
  // empty list has the current index -1 as well, so the call then returns without loading
  // anything.
  CablesCBTag = -1;
  CablesCBChange();

  // This has to follow the load, because Item reads the painter's record, which CablesCBChange has
  // just set. For installation 5 or 6 the defaults are neither offered nor checked.
  if (IsNewFromTemplate()) {
    const int install = Item(design::Install);
    if (install == 5 || install == 6) UseDefaultsTag = 1;
    DefaultDimensionsButton->setVisible(install != 5 && install != 6);
    UseDefaultsForDimensions->setChecked(install != 5 && install != 6);
  }
  // Cleared before the call below, which would otherwise return at once. For a new cable from a
  // template that first paint already enables Save, provided no material is undefined and the
  // window is not view only.
  Showing = false;
  FormPaint();
}

void TCableForm::ShowDesignView() {
  Painter.SetDesignMode();
  ResultsViewShown = false;
  if (ExecutionMode) {
    SwitchSpeedButton->setToolTip(QStringLiteral("Switch to steady-state report"));
    SwitchSpeedButton->show();
  }
  SaveCableSpeedButton->show();
  PreviousButton->hide();
  NextButton->hide();
  CableTypeCB->setEnabled(true);
  LayerPanel->show();
}

// ---- The list ----

void TCableForm::AddEntry(const CableListEntry& entry, const QPixmap& glyph) {
  CablesCB->addItem(QIcon(glyph), entry.text, entry.kind);
  CabIndexCB->addItem(entry.id);
  CablesRecnoCB->addItem(entry.recordNumber);
}

// Moves the selection without loading a cable. Because the blocked signal does not reach
// CablesCBChange, the hidden lists have to be moved here.
void TCableForm::SelectEntry(int index) {
  const QSignalBlocker blocker(CablesCB);
  CablesCB->setCurrentIndex(index);
  SyncHiddenLists();
}

void TCableForm::SyncHiddenLists() {
  CabIndexCB->setCurrentIndex(CablesCB->currentIndex());
  CablesRecnoCB->setCurrentIndex(CablesCB->currentIndex());
}

// Reads the list anew from the library. Signals stay blocked throughout, so neither the clearing
// nor the first added entry starts a load; the caller has to select an entry and load it.
void TCableForm::FillCableList(int filterKind) {
  const QSignalBlocker blocker(CablesCB);
  CablesCB->clear();
  CabIndexCB->clear();
  CablesRecnoCB->clear();
  CableListQuery query;
  query.view = filterKind;
  query.sortByTitle = SortByCableTitleMenuItem->isChecked();
  query.keyOrder = CableNeighbours().CableKeyOrder();
  query.titleOrder = CableNeighbours().CableTitleOrder();
  query.filterCondition = CableNeighbours().NavigatorView().filterCondition;
  const CableListResult rows = ReadCableList(CableNeighbours().CableLibrary(), query);
  // An error is shown but does not end the method: the rows that were read are still listed, and
  // the text stays in ListError.
  ListError = rows.error;
  if (!ListError.isEmpty())
    platform::ui::ShowMessageText(platform::ui::MessageKind::Warning, platform::ui::MessageButtons::Ok, ListError);

  const QString newId = Read(CableRecord, design::IdCab).trimmed();
  // The entry of a cable that is not in the library yet is made from the record in memory. Its
  // record number -1 tells MarkLockedEntries that there is no row to look up.
  const auto newEntry = [&](int kind) {
    CableListEntry entry;
    entry.id = newId;
    entry.text = QLatin1Char('(') + newId + QStringLiteral(") ") + Read(CableRecord, design::CabTitle);
    entry.recordNumber = QStringLiteral("-1");
    entry.kind = kind;
    return entry;
  };
  // Lets the new cable in only once, even if several rows carry the template's title.
  bool templatePlaced = false;
  for (const CableListEntry& row : rows.entries) {
    // The new cable stands before its template.
    if (IsNewFromTemplate() && !templatePlaced &&
        core::StripItemNumber(row.text).trimmed() == FormHint.trimmed()) {
      AddEntry(newEntry(row.kind), KindGlyph(row.kind));
      // From here on the hint names the new cable and no longer its template.
      FormHint = Read(CableRecord, design::CabTitle).trimmed();
      templatePlaced = true;
    }
    AddEntry(row, KindGlyph(row.kind));
  }
  // Without a template there is no row to stand before, so the new cable comes last.
  if (IsNewWithoutTemplate()) AddEntry(newEntry(-1), KindGlyph(-1));
  MarkLockedEntries();
}

// Marks the cables that others have locked. Only a shared database has such locks to show, so in
// other modes the list keeps its plain glyphs.
void TCableForm::MarkLockedEntries() {
  if (ExecutionMode || !CableNeighbours().SharedDatabaseMode()) return;
  const QSignalBlocker blocker(CablesCB);
  for (int i = 0; i < CablesCB->count(); ++i) {
    const QString recordNumber = CablesRecnoCB->itemText(i);
    if (recordNumber == QLatin1String("-1")) continue;
    // The window's own lock is no other user's.
    if (CableLock.HoldsLock() && CabIndexCB->itemText(i) == Read(CableRecord, design::IdCab).trimmed()) continue;
    QString holder;
    // The id is padded to the key width, the same form in which CablesCBChange builds the key when
    // it locks a cable. A key of another width would not match that lock.
    if (!core::FindRecordLockOwner(kCablesRight, core::LeftJustify(CabIndexCB->itemText(i), core::KeyWidth),
                                   recordNumber.toInt(), holder))
      continue;
    // The lock before the kind's glyph.
    CablesCB->setItemIcon(i, LockBeforeGlyph(CablesCB->itemIcon(i).pixmap(16, 16)));
    CablesCB->setItemData(i, holder, kLockHolderRole);
  }
  // The wider icon size applies to the whole list, so that the lock and the glyph fit side by
  // side.
  CablesCB->setIconSize(QSize(kLockedGlyphWidth, 16));
}

// Returns the index shared by all three lists, or -1 if no entry has this id. The comparison is
// exact, so the id must be given as it was listed, without padding.
int TCableForm::FindEntryById(const QString& id) const {
  for (int i = 0; i < CabIndexCB->count(); ++i)
    if (CabIndexCB->itemText(i) == id) return i;
  return -1;
}

QString TCableForm::SelectedEntryText() const { return CablesCB->currentText(); }

// ---- Loading ----

void TCableForm::CablesCBChange() {
  SyncHiddenLists();
  int index = CablesCB->currentIndex();
  // CablesCBTag is the index of the loaded entry. Choosing the same entry again does nothing,
  // which also keeps the edits made to it.
  if (index == CablesCBTag) return;
  // An enabled Save button stands for unsaved changes. On Cancel the old entry is selected again
  // with signals blocked, so the question is not asked a second time.
  if (SaveCableSpeedButton->isEnabled() && CablesCBTag >= 0) {
    if (AskSaveChanges(CablesCBTag) == platform::ui::IdCancel) {
      SelectEntry(CablesCBTag);
      return;
    }
    // Read again after the question, in case saving has moved the selection.
    index = CablesCB->currentIndex();
  }
  if (index < 0) return;
  // The warning is given when the user moves to another cable and when the window opens, but not
  // on a reload through ReloadSelected, which sets the tag to -1 while Showing is false.
  const bool warnClone = CablesCBTag != -1 || Showing;
  const auto warnIfClone = [this, warnClone](const QString& master) {
    // A blank master id is no clone; the clone check is asked only for others.
    if (warnClone) WarnIfCloneCable(master);
  };
  if (ExecutionMode) {
    // In execution mode the hidden id list holds an index into SpecificData instead of a cable id.
    // An entry with 2 leads to item 2 there, its cable id is looked up among the window's designs,
    // and that design becomes the record.
    const int specific = CabIndexCB->itemText(index).toInt();
    const QString id = Read(ExecutionWindow->SpecificData.value(specific).toList(), specific::IdCab);
    const int designIndex = ExecutionWindow->FindCableDesign(id);
    if (designIndex >= 0) CableRecord = ExecutionWindow->CableDesigns.at(designIndex).toList();
    warnIfClone(Read(CableRecord, design::MstrIdCab));
  } else if (EditCableMode) {
    tables::TDBBaseTableCables& table = CableNeighbours().CableLibrary();
    if (CableNeighbours().LocateCable(core::LeftJustify(CabIndexCB->itemText(index), core::KeyWidth))) {
      // Read before the clone check, which moves the table to the master cable.
      QVariantList row = core::NewCableRecord();
      core::CopyCableToVariant(table, row);
      const int recordNumber = table.RecNo();
      const QString key = core::LeftJustify(table.GetIdCab().trimmed(), core::KeyWidth);
      warnIfClone(table.GetMstrIdCab());
      QString holder;
      // With the lock the cable opens for change, though SetAccessMode may still refuse it for
      // lack of rights. Without it the cable opens view only, with the holder that the lock call
      // reported.
      if (core::LockRecord(CableLock, kCablesRight, key, holder, recordNumber))
        SetAccessMode(false, CableNeighbours().CurrentUserId());
      else
        SetAccessMode(true, holder);
      KeyboardNavigation = false;
      CableRecord = row;
    }
  }
  // The service is tested first, so that a cable can be loaded without it.
  if (CableDesignCompanionsService().IsWired()) CableDesignCompanionsService()->ResetAreaSelection();
  // CableRecord now serves as the state before editing. The painter must have the record before
  // the next lines, since Item reads from the painter.
  Painter.SetCableRecord(CableRecord);
  LoadedCableType = Item(design::Install);
  ShowCableComment();
  ShowLayerButtons();
  // Switched off before the tag moves on, so the new cable starts without unsaved changes;
  // FormPaint below may switch it on again.
  SaveCableSpeedButton->setEnabled(false);
  CablesCBTag = index;
  CableTypeCBTag = 0;
  RememberedShieldThickness = 0;
  FormPaint();
}

// Forgetting the loaded index makes CablesCBChange load the same entry again. The tag -1 also
// skips its question about unsaved changes, so edits not yet saved are dropped.
void TCableForm::ReloadSelected() {
  CablesCBTag = -1;
  CablesCBChange();
}

void TCableForm::ShowCableComment() {
  const QString comments = Read(CableRecord, design::Comments);
  CableCommentStatusBar->setText(comments.trimmed().isEmpty() ? QStringLiteral("No comment for this cable")
                                                              : core::CommentLine(comments));
}

// Fills CableRecord with the starting values of an undefined cable and sets the controls to match.
// The painter is not told here; the caller passes the record on, as ResetButtonClick does directly
// and FormShow does through CablesCBChange.
void TCableForm::ResetCableRecord() {
  QVariantList& r = CableRecord;
  // Only ever lengthens the record, so the fills below have all their items.
  if (r.size() < kCableRecordSize) r.resize(kCableRecordSize);
  // Both ends of the range are included. The fills run in sequence, so an item covered twice keeps
  // the later value, and their order must be kept.
  const auto set = [&r](int first, int last, const QVariant& value) {
    for (int i = first; i <= last; ++i) core::ItemAt(r, i) = value;
  };
  for (int item : {int(design::Install), int(design::CondMat), int(design::CondCon), int(design::InsTyp),
                   int(design::NumbCon)})
    set(item, item, 99);
  for (int item : {int(design::DryImpr), int(design::ConLos), int(design::Dielec), int(design::TapeNum),
                   int(design::SkNeWiNu), int(design::ArmWirNu), int(design::ConductorShield), int(design::WireGauge)})
    set(item, item, 0);
  set(design::SkidCon, design::SheaMat, 0);
  set(design::JackMat, design::PipConfi, 0);
  set(design::Corrug, design::Corrug, 1);
  set(design::Rhc, design::TapBinWi, 0.0);
  set(design::LayLeng + 1, design::TapArmAr, 0.0);
  // Comes after the fills with 0.0, so that these lengths end at 100.0 even where a range has
  // covered them.
  for (int item : {int(design::LayLeng), int(design::SkNeWiLe), int(design::ArmWirLe)}) set(item, item, 100.0);
  set(design::SlcShTh, design::SlcConc, 2);
  set(design::SsTemp, design::SsTemp, 90);
  set(design::TrTemp, design::TrTemp, 110);
  set(design::NSegments, design::NSegments, 6);
  set(design::BRatio, design::BRatio, 10000.0);
  set(design::ShCctConductorData, design::ShCctArmourData, QStringLiteral("0.0,0.0,90.0,0.1,0"));

  for (QToolButton* b : {ConductorShieldSpeedButton, InsulationSpeedButton, InsulationScreenSpeedButton,
                         SheathSpeedButton, SheathReinforcementSpeedButton, SkidSpeedButton, BeddingSpeedButton,
                         ArmourSpeedButton, ServingSpeedButton, JacketSpeedButton, OversheathSpeedButton})
    b->setProperty("Tag", 0);
  PopupOnRightClick = false;
  OneCoreSpeedButton->setEnabled(true);
  ThreeCoreSpeedButton->setEnabled(true);
  ViewDetails->setChecked(false);
  Painter.HideDetails();
  ResetButton->show();
  ResetButton->setEnabled(false);
  UseDefaultsForDimensions->setChecked(true);
  DefaultDimensionsButton->show();
  DefaultDimensionsButton->setEnabled(false);
  CompleteCableButton->show();
  // Stays disabled until IsCableModified finds a voltage and a conductor area other than zero
  // while some material is still undefined.
  CompleteCableButton->setEnabled(false);
}

void TCableForm::ResetButtonClick() {
  ResetCableRecord();
  Painter.SetCableRecord(CableRecord);
  ShowLayerButtons();
  FormPaint();
}

// Tells whether there is something to save, and also enables or disables the controls that depend
// on it. A view-only cable never counts as modified, which keeps Save off for it.
bool TCableForm::IsCableModified() {
  if (Showing || ViewOnly) return false;
  // With all materials defined, the user may leave the cable and the records are compared.
  // Otherwise Save and the cable list are both disabled further down, so an incomplete cable can
  // be neither saved nor left through the list.
  if (Painter.GetUndefinedMaterialCount() <= 0) {
    if (IsNewWithoutTemplate()) CompleteCableButton->setEnabled(false);
    CablesCB->setEnabled(true);
    // A copy of a template counts as modified without any edit, since it is new as a whole.
    if (IsNewFromTemplate()) return true;
    const QVariantList& edited = Painter.CableRecord;
    for (int i = 0; i < kCableRecordSize; ++i) {
      // The spacing and the circumscribing radius follow from the other items.
      if (i == design::ConSpac || i == design::RadCirc) continue;
      if (CableRecord.value(i) != edited.value(i)) return true;
    }
    return false;
  }
  if (IsNewWithoutTemplate())
    CompleteCableButton->setEnabled(Read(Painter.CableRecord, design::Voltage) != 0 &&
                                    Read(Painter.CableRecord, design::ConArea) != 0);
  SaveCableSpeedButton->setEnabled(false);
  CablesCB->setEnabled(false);
  return false;
}

// Redraws after a change and then looks for something to save, so code that alters the painter's
// record can call this to bring the buttons up to date.
void TCableForm::FormPaint() {
  if (Showing) return;
  PictureArea->Repaint();
  if (!ExecutionMode) RefreshDefaultsButton();
  if (IsCableModified()) SaveCableSpeedButton->setEnabled(true);
}

// ---- Closing ----

bool TCableForm::MayClose() {
  if (IsNewWithoutTemplate() && !CableAdded && !ExecutionMode) {
    return platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Confirmation,
                                             platform::ui::MessageButtons::YesNoCancel, 1312) == platform::ui::IdYes;
  }
  if (SaveCableSpeedButton->isEnabled() && CablesCBTag >= 0)
    return AskSaveChanges(CablesCBTag) != platform::ui::IdCancel;
  return true;
}

// Closing a dialog normally just hides it, so the same object may be shown again. The lock is
// given up and the modes return to plain editing, or the next showing would inherit them.
void TCableForm::FormClose() {
  core::UnlockRecord(CableLock);
  setWindowTitle(kCaption);
  ViewOnly = false;
  EditCableMode = true;
  TemplateMode = false;
  ExecutionMode = false;
  ExecutionWindow = nullptr;
  LockHolder.clear();
}

// QDialog leads the Escape key and the window's close button here too, so they get the same
// question as Exit. The modes are reset only after MayClose, which still needs them.
void TCableForm::reject() {
  if (!MayClose()) return;
  FormClose();
  QDialog::reject();
}

void TCableForm::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (CableNeighbours().SharedDatabaseMode() &&
      (key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_Home || key == Qt::Key_End ||
       key == Qt::Key_PageUp || key == Qt::Key_PageDown)) {
    // Stays set until CablesCBChange has loaded a cable from the library.
    KeyboardNavigation = true;
    core::UnlockRecord(CableLock);
  }
  QDialog::keyPressEvent(event);
}

void TCableForm::contextMenuEvent(QContextMenuEvent* event) {
  // The menu is held back in execution mode and while a new cable without a template is being
  // built.
  if (!PopupOnRightClick) return;
  Resynchronize->setEnabled(CableNeighbours().SharedDatabaseMode());
  PopupMenuCable->exec(event->globalPos());
}

// ---- Record helpers ----

int TCableForm::Item(int item) const { return core::ItemAsInteger(Painter.CableRecord.value(item)); }

// Writes to the painter's record only. CableRecord keeps the old value, and the difference is what
// IsCableModified later finds.
void TCableForm::SetItem(int item, int value) {
  if (Painter.CableRecord.size() < kCableRecordSize) Painter.CableRecord.resize(kCableRecordSize);
  core::ItemAt(Painter.CableRecord, item) = value;
}

bool TCableForm::IsPipeType() const { return Item(design::Install) == 1; }
// A pipe-type cable counts as one-core here even with three cores: with NumbCon 3 and Install 1
// this is true and IsThreeCoreProper is false. For every record exactly one of the two holds.
bool TCableForm::IsOneCoreLike() const { return Item(design::NumbCon) != 3 || IsPipeType(); }
bool TCableForm::IsThreeCoreProper() const { return Item(design::NumbCon) == 3 && !IsPipeType(); }

}  // namespace velcor::libraries
