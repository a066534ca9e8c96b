/*
 * Builds the execution window, opens an execution in it and keeps it in the program's list of open
 * windows. The constructor copies its arguments, creates the controls and sets their first state,
 * but leaves the execution itself unopened. OpenExecution then fills an InstallationData record
 * with defaults or stored data and copies it to the window, where buttons and menus are set from
 * GeneralData; with the Oracle engine OpenNetworkExecution sets up the window's arrays instead.
 * Each window enters core::OpenExecutionWindows on opening and leaves it on closing or
 * destruction.
 */
#include "velcor/execwindow/execution_form.h"

#include <algorithm>

#include <QCloseEvent>
#include <QFont>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QWheelEvent>
#include <QVBoxLayout>

#include "platform/os/paths.h"
#include "platform/ui/cursors.h"
#include "platform/ui/help_key.h"
#include "platform/ui/message_service.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/help_contexts.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/quality_extracts.h"
#include "velcor/core/delimited_lists.h"
#include "velcor/core/editions.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/core/units.h"
#include "velcor/core/variant_items.h"
#include "velcor/core/variant_values.h"
#include "velcor/core/words.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execution/installation_data.h"
#include "velcor/execwindow/execution_caption.h"
#include "velcor/execwindow/execution_window_dialogs.h"
#include "velcor/execwindow/ribbon_glyphs.h"
#include "velcor/execwindow/side_window_placement.h"

namespace velcor::execwindow {

using core::ItemAsInteger;
using core::ItemAsText;
using core::VariantFlagIs;
using platform::ui::MessageButtons;
using platform::ui::MessageKind;

int SaveOption = 0;

namespace {

const QString kStudyTable = QStringLiteral("STUDYHED");
// This text and the next begin with the words StatusSuffixStart searches for, " (view" and "
// (locked"; changing them here alone would leave the suffix inside the execution title.
const QString kViewMode = QStringLiteral(" (view mode)");
const QString kLockedBy = QStringLiteral(" (locked by ");
constexpr int kBottomPanelHeight = 33;

QString EmptyText() { return QString(); }

// A file of a stored path, found in any letter case.
bool FileExists(const QString& path) {
  return QFileInfo::exists(QString::fromStdString(platform::os::NativePath(path.toStdString())));
}

}  // namespace

// The order matters: ReadBatchText needs Comments and BatchMode, and FormCreate works on the
// buttons that CreateControls makes.
TExecutionForm::TExecutionForm(QWidget* owner, const TExecutionFormArguments& arguments)
    : QWidget(owner), TExecutionRecord(static_cast<execution::ExecutionWindowState&>(*this)) {
  // 1. Identity, network values and modes.
  platform::ui::SetHelpContext(*this, core::help::kExecutionWindow);
  TreeNode = arguments.TreeNode;
  StudyId = arguments.StudyId;
  ExecutionDate = arguments.ExecutionDate;
  Comments = arguments.Comments;
  ExecutionNumber = arguments.ExecutionNumber;
  NewExecutionNumber = arguments.NewExecutionNumber;
  ModeOverride = arguments.ModeOverride;
  SectionId = arguments.SectionId;
  ContingencyId = arguments.ContingencyId;
  NetworkAnalysisKind = arguments.NetworkAnalysisKind;
  IsNew = arguments.IsNew;
  IsCopy = arguments.IsCopy;
  BatchMode = arguments.BatchMode;
  AnalysisParameters = arguments.AnalysisParameters;
  BatchModeCopy = BatchMode;
  ParameterSetIndex = -1;
  HighlightedItem = -1;
  EventHour = 0;
  // 2-3. The batch text.
  ReadBatchText();
  // 4. The contingency list, copied.
  ContingencyList = arguments.ContingencyList;
  // 5. The controls, then FormCreate.
  CreateControls();
  FormCreate();
  // 6. Hint and Tag.
  setToolTip(arguments.StudyTitle);
  // A copy is known by the number it will get, not by that of its source.
  Tag = IsCopy ? NewExecutionNumber : ExecutionNumber;
}

TExecutionForm::~TExecutionForm() {
  FormDestroy();
  core::UnlockRecord(LockFile);
  // closeEvent removes the window too; this also covers a window deleted without being closed,
  // whose pointer would otherwise stay in the list.
  core::OpenExecutionWindows.removeIf([this](const core::TOpenExecutionWindow& w) { return w.Window == this; });
  if (core::CurrentExecutionWindow == this) core::CurrentExecutionWindow = nullptr;
}

void TExecutionForm::ReadBatchText() {
  // "<item>,preparing report" or "<item>,QA" from the batch callers; any
  // other text leaves the working text as it is.
  QString text = Comments;
  // "7,preparing report" is split into item 7 and the batch word, which becomes the new working
  // text. The word alone is taken as the item part and leaves an empty text, so it sets neither
  // flag below.
  for (const QString& word : {QStringLiteral("preparing report"), QStringLiteral("QA")}) {
    if (!text.contains(word)) continue;
    QStringList parts;
    core::SplitQuotedToStringList(text, QLatin1Char(','), parts);
    // The item number, then the batch word.
    const QString itemText = parts.isEmpty() ? QString() : parts.takeFirst();
    bool number = false;
    const int item = itemText.trimmed().toInt(&number);
    // An item that is not a number leaves BatchItem as it was.
    if (number) BatchItem = item;
    text = parts.isEmpty() ? QString() : parts.first();
  }
  // Both flags need BatchMode, so a user's own comment that happens to read like a batch text does
  // not set them in an interactive window.
  ReportBatch = BatchMode && text == QStringLiteral("preparing report");
  QaBatch = BatchMode && text == QStringLiteral("QA");
}

// The multiple-ductbank and heat source buttons are not in the list; code that resets the
// installation types has to deal with them itself.
QList<QToolButton*> TExecutionForm::InstallationTypeButtons() const {
  return {DuctbankSpeedButton,     BackfillSpeedButton, DirectlyBuriedSpeedButton,
          BuriedDuctsSpeedButton,  BuriedPipesSpeedButton, CabInAirSpeedButton};
}

void TExecutionForm::CreateControls() {
  setObjectName(QStringLiteral("ExecutionForm"));
  // An accepted close deletes the window, so it must be created with new, and pointers to it have
  // to be dropped when it closes.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  CreateMainMenu();
  layout->setMenuBar(MainMenu);

  // The drawing area is the whole client area; the ribbon and the bottom
  // panel lie over its top and bottom edges.
  DrawingArea = new platform::ui::CanvasWidget(this);
  DrawingArea->setObjectName(QStringLiteral("DrawingArea"));
  DrawingArea->setMinimumSize(320, 200);
  layout->addWidget(DrawingArea, 1);
  // The window handles resize, mouse and wheel events of the drawing area in eventFilter.
  DrawingArea->installEventFilter(this);
  // Qt calls the two slots in the order of connection, so the drawing is painted before
  // ReportFollowsCables runs.
  connect(DrawingArea, &platform::ui::CanvasWidget::Paint, this, &TExecutionForm::FormPaint);
  connect(DrawingArea, &platform::ui::CanvasWidget::Paint, this, &TExecutionForm::ReportFollowsCables);

  // A child of the drawing area outside any layout: eventFilter gives it its place and width, and
  // the same goes for BottomPanel.
  Notebook1 = new QStackedWidget(DrawingArea);
  Notebook1->setObjectName(QStringLiteral("Notebook1"));
  DefaultPage = new QWidget(Notebook1);
  DefaultPage->setObjectName(QStringLiteral("Default"));
  HeaderForPrintingPage = new QWidget(Notebook1);
  HeaderForPrintingPage->setObjectName(QStringLiteral("HeaderForPrinting"));
  Notebook1->addWidget(DefaultPage);
  Notebook1->addWidget(HeaderForPrintingPage);

  auto* tools = new QHBoxLayout(DefaultPage);
  tools->setContentsMargins(2, 2, 2, 2);
  // Takes the member pointer by reference, so one call both creates the button and sets the
  // member. A button must not be used before its call below.
  const auto button = [this, tools](QToolButton*& b, const char* name, const QString& hint, bool toggle) {
    b = new QToolButton(DefaultPage);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(QString(hint).remove(QLatin1Char('&')));  // a hint shows no mnemonic marker
    b->setText(hint);
    b->setCheckable(toggle);
    ApplyRibbonGlyph(*b);
    tools->addWidget(b);
  };
  // The order of these calls is the order of the buttons from left to right.
  button(MultipleDuctbanksSpeedButton, "MultipleDuctbanksSpeedButton", QStringLiteral("Multiple Ductbanks/Backfills"), true);
  button(DuctbankSpeedButton, "DuctbankSpeedButton", QStringLiteral("Ductbank"), true);
  button(BackfillSpeedButton, "BackfillSpeedButton", QStringLiteral("Backfill"), true);
  button(DirectlyBuriedSpeedButton, "DirectlyBuriedSpeedButton", QStringLiteral("Directly Buried"), true);
  button(BuriedDuctsSpeedButton, "BuriedDuctsSpeedButton", QStringLiteral("Buried Ducts"), true);
  button(BuriedPipesSpeedButton, "BuriedPipesSpeedButton", QStringLiteral("Buried Pipes"), true);
  button(CabInAirSpeedButton, "CabInAirSpeedButton", QStringLiteral("Cables in Air"), true);
  button(HeatSourceSpeedButton, "HeatSourceSpeedButton", QStringLiteral("Heat Source"), true);
  button(DuctbankOptimizerSpeedButton, "DuctbankOptimizerSpeedButton", QStringLiteral("Ductbank Optimizer"), false);
  button(TransientSpeedButton, "TransientSpeedButton", QStringLiteral("Transient Data"), false);
  button(SB_InfoCalculation, "SB_InfoCalculation", QStringLiteral("Calculation Information"), false);
  button(SpecificSpeedButton, "SpecificSpeedButton", QStringLiteral("Specific Installation data"), false);
  button(SensitivitySpeedButton, "SensitivitySpeedButton", QStringLiteral("Sensitivity Data"), false);
  button(ResultSpeedButton, "ResultSpeedButton", QStringLiteral("Solver"), false);
  button(SB_Kest, "SB_Kest", QStringLiteral("Steady-State Report"), false);
  button(SB_Lorn, "SB_Lorn", QStringLiteral("Transient Report"), false);
  button(ExcelReportButton, "ExcelReportButton", QStringLiteral("&Excel Report"), false);
  tools->addStretch();
  // Stays hidden until OpenExecution finds a duct bank that can be optimised.
  DuctbankOptimizerSpeedButton->setVisible(false);
  connect(ResultSpeedButton, &QToolButton::clicked, this, [this] { ResultSpeedButtonClick(ResultSpeedButton); });
  connect(SB_InfoCalculation, &QToolButton::clicked, this, &TExecutionForm::SB_InfoCalculationClick);
  connect(SpecificSpeedButton, &QToolButton::clicked, this, [this] { SpecificSpeedButtonClick(SpecificSpeedButton); });
  connect(ExcelReportButton, &QToolButton::clicked, this, &TExecutionForm::ExcelReportButtonClick);
  connect(TransientSpeedButton, &QToolButton::clicked, this, &TExecutionForm::TransientSpeedButtonClick);
  connect(SB_Kest, &QToolButton::clicked, this, &TExecutionForm::SB_KestClick);
  connect(SB_Lorn, &QToolButton::clicked, this, &TExecutionForm::SB_LornClick);
  connect(SensitivitySpeedButton, &QToolButton::clicked, this, &TExecutionForm::SensitivitySpeedButtonClick);
  ConnectInstallationTypeCommands();
  ConnectSolutionCommands();
  ConnectHeatSourceCommands();

  // One line at the top of the ribbon's place: the drawing below keeps its top.
  auto* header = new QHBoxLayout(HeaderForPrintingPage);
  header->setContentsMargins(6, 2, 6, 2);
  header->setSpacing(16);
  StudyNameLabel = new QLabel(HeaderForPrintingPage);
  StudyNameLabel->setObjectName(QStringLiteral("StudyNameLabel"));
  QFont title = StudyNameLabel->font();
  title.setBold(true);
  StudyNameLabel->setFont(title);
  ExecutionNameLabel = new QLabel(HeaderForPrintingPage);
  ExecutionNameLabel->setObjectName(QStringLiteral("ExecutionNameLabel"));
  header->addWidget(StudyNameLabel, 0, Qt::AlignTop);
  header->addWidget(ExecutionNameLabel, 0, Qt::AlignTop);
  header->addStretch();

  // Read once the buttons above are in the page's layout, since the size hint depends on them. The
  // event filter later changes the width and keeps this height.
  Notebook1->setFixedHeight(DefaultPage->sizeHint().height());

  BottomPanel = new QWidget(DrawingArea);
  BottomPanel->setObjectName(QStringLiteral("BottomPanel"));
  BottomPanel->setFixedHeight(kBottomPanelHeight);
  const auto bottomButton = [this](QPushButton*& b, const char* name, const QString& text) {
    b = new QPushButton(text, BottomPanel);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(0, 4, 75, 25);
  };
  bottomButton(ApplyButton, "ApplyButton", QStringLiteral("&Apply"));
  bottomButton(ResetButton, "ResetButton", QStringLiteral("&Reset"));
  bottomButton(CloseButton, "CloseButton", QStringLiteral("&Cancel"));
  // Apply and Cancel belong to permute mode.
  ApplyButton->setVisible(false);
  CloseButton->setVisible(false);
  ResetButton->setEnabled(false);
  StatusSpeedButton = new QToolButton(BottomPanel);
  StatusSpeedButton->setObjectName(QStringLiteral("StatusSpeedButton"));
  StatusSpeedButton->setToolTip(QStringLiteral("Internal use only, not visible"));
  StatusSpeedButton->setGeometry(0, 4, 25, 25);
  StatusSpeedButton->setVisible(false);
  CreateZoomAndSelectionControls();
  CreateMouseEditingControls();
  OrderEditMenu();
  CreateRibbonDataButtons();
  ConnectDeleteCommands();
  CreateOptimizerControls();
}

// Runs after CreateControls, as it sets the state of controls made there.
void TExecutionForm::FormCreate() {
  // 2. No caption, no stored result yet.
  setWindowTitle(QString());
  QaResultBase.clear();
  // 3. No results yet.
  SB_Kest->setEnabled(false);
  SB_Lorn->setEnabled(false);
  ExcelReportButton->setEnabled(false);
  // Nothing to show until the window has logged a save or a solve.
  SB_InfoCalculation->setEnabled(false);
  // 4. Interactive state.
  ViewMode = false;
  SaveOption = 0;
  Notebook1->setCurrentWidget(DefaultPage);
  // 5. The window icon shipped in the program folder.
  const QString icon = core::ProgramFolder() + QStringLiteral("file1.ico");
  // The icon is optional; without the file the window keeps its default one.
  if (FileExists(icon)) setWindowIcon(QIcon(QString::fromStdString(platform::os::NativePath(icon.toStdString()))));
  // 7. A batch window is solved by itself: no one else starts a solve.
  if (BatchMode) {
    if (core::VelcorForm) core::VelcorForm->ResultAllSpeedButton->setEnabled(false);
    ResultSpeedButton->setEnabled(false);
  }
  // 8.
  TakeRankingReportValues();
  // 9. The first paint opens the execution; a batch window solves after it.
  NotYetOpened = true;
  BatchSolveRequested = BatchMode;
  LabelStringGrid.SetRowCount(1);
  CreatePainter();
}

// Defaults or stored data go into the record first and reach the window's own arrays afterwards. A
// value meant to last must therefore be written to the record before step 7; one written to the
// window's GeneralData earlier is overwritten there.
void TExecutionForm::OpenExecution() {
  if (core::CurrentEngineKind() == core::EngineKind::Oracle) {
    OpenNetworkExecution();
    return;
  }
  platform::ui::HourglassCursor busy;
  ExecutionWindowNeighbours& neighbours = *ExecutionWindowNeighboursService();
  // 1. Every installation type may be chosen.
  for (QToolButton* b : InstallationTypeButtons()) b->setEnabled(true);
  // 2. A new record with the defaults.
  InstallationData.reset();
  // The reset just before destroys the old record first; assigning the new one alone would keep
  // both alive during construction.
  InstallationData = std::make_unique<execution::TInstallationData>(StudyId, ExecutionNumber, NewExecutionNumber,
                                                                    Comments, ExecutionDate, IsNew, IsCopy);
  InstallationData->WhatIfCopy = WhatIfMode;
  // 3.
  HandRankingSelectionToRecord(*InstallationData);
  ClearUndelete();
  // 4. The window's own state.
  GeneralData = UnassignedItems(kGeneralDataSize - 5);
  LoadCurves = execution::PlaceholderEntries();
  Shapes = execution::PlaceholderEntries();
  HeatSourceCurves = execution::PlaceholderEntries();
  MarkCablesSorted();
  SetSelectedLayer(-1);
  HasQaResult = false;
  Modified = false;
  PendingMessage = EmptyText();
  execution::TInstallationData& record = *InstallationData;
  if (IsNew) {
    // 5. The solution options chosen before the window was made.
    RescaleRequested = false;
    for (QToolButton* b : InstallationTypeButtons()) b->setChecked(false);
    MultipleDuctbanksSpeedButton->setChecked(false);
    const int steadyState = neighbours.SolutionSteadyStateChoice();
    // The choice counts from 0 and the stored mode from 1: choice 0 gives mode 1, choice 1 gives
    // mode 2, and anything else gives the temperature mode.
    const int mode = steadyState == 0 ? 1 : steadyState == 1 ? 2 : kTemperatureMode;
    // Written to the record and not to the window's GeneralData, which is replaced from the record
    // in step 7.
    record.GeneralData[general::ModeCalc] = mode;
    Equallyloaded->setChecked(mode == 1);
    Unequallyloaded->setChecked(mode == 2);
    Temperature->setChecked(mode == kTemperatureMode);
    TransientAnalysis->setChecked(neighbours.SolutionTransientChoice());
    if (TransientAnalysis->isChecked()) record.GeneralData[general::Transient] = kFlagYes;
  } else {
    // 6. The stored execution.
    record.Load(neighbours.StudyTables());
    // The message is queued rather than shown, so no dialog interrupts the opening.
    if (record.CorrectedOnLoad && !record.LoadMessage.isEmpty()) PendingWarnings.append(record.LoadMessage);
    ApplyRankingReportDay(record);
    // A copy takes no lock, because the lock key is made from ExecutionNumber, which for a copy is
    // the number of its source.
    if (neighbours.SharedDatabaseMode() && !IsCopy) LockStudyRecord();
    if (IsCopy) {
      // The copy still has to be saved under its new number. It also skips the search for a QA
      // result, whose file name would carry the source's number.
      Modified = true;
    } else {
      CheckForQaResult(true);
    }
    RescaleRequested = true;
  }
  // 7. The installation type of the record.
  GeneralData = record.GeneralData;
  SetInstallationTypeButtonsFromRecord();
  // 9. Menu check marks.
  ViewDimensionsItem->setChecked(!MultipleDuctbanksSpeedButton->isChecked());
  // Copies the state of the buttons, so it has to follow the call that sets them from the record.
  SetInstallationTypeMenuChecks();
  HeatSource->setChecked(HeatSourceSpeedButton->isChecked());
  // 10-11. The modes, then the record's arrays, copied.
  UpdateModeMenus();
  // UpdateModeMenus may correct the transient flag in the record, so the record is taken after it.
  TakeRecord(record);
  if (CabInAirSpeedButton->isChecked())
    ExecutionWindowDialogsService()->SelectInAirArrangement(*this, GetInAirConfiguration());
  // 12. The optimiser button of a standard duct bank.
  if (VariantFlagIs(GeneralData.value(general::InDuctbank), QLatin1Char('Y')) && HasDuctbank() &&
      ItemAsInteger(GeneralData.value(general::TotRow)) * ItemAsInteger(GeneralData.value(general::TotCol)) > 0) {
    // Reached only when rows times columns is above 0; the temperature mode keeps the button
    // hidden even then.
    DuctbankOptimizerSpeedButton->setVisible(ItemAsInteger(GeneralData.value(general::ModeCalc)) != kTemperatureMode);
  }
  ListAmongOpenWindows();
  core::CurrentExecutionWindow = this;
  // Builds the same file name that CheckForQaResult found, and comes last because the window must
  // hold the record by then.
  if (HasQaResult && !IsCopy) LoadQaResultFile(QaResultBase + QString::number(core::GetVersionNumber()) + QStringLiteral(".out"));
}

void TExecutionForm::SetInstallationTypeButtonsFromRecord() {
  const auto flag = [this](int item) { return VariantFlagIs(GeneralData.value(item), QLatin1Char('Y')); };
  MultipleDuctbanksSpeedButton->setChecked(flag(general::MultipleDuctbanks));
  DuctbankSpeedButton->setChecked(flag(general::InDuctbank));
  BackfillSpeedButton->setChecked(flag(general::InBackfill));
  DirectlyBuriedSpeedButton->setChecked(flag(general::DirectlyBuried));
  BuriedDuctsSpeedButton->setChecked(flag(general::InBuriedDucts));
  BuriedPipesSpeedButton->setChecked(flag(general::InBuriedPipes));
  CabInAirSpeedButton->setChecked(flag(general::InAir));
  HeatSourceSpeedButton->setChecked(flag(general::ExternalHeat));
}

// The heat source has no line here; OpenExecution sets its menu mark separately.
void TExecutionForm::SetInstallationTypeMenuChecks() {
  MultipleDuctbanksItem->setChecked(MultipleDuctbanksSpeedButton->isChecked());
  Ductbank->setChecked(DuctbankSpeedButton->isChecked());
  Backfill->setChecked(BackfillSpeedButton->isChecked());
  DirectlyBuried->setChecked(DirectlyBuriedSpeedButton->isChecked());
  BuriedDucts->setChecked(BuriedDuctsSpeedButton->isChecked());
  BuriedPipes->setChecked(BuriedPipesSpeedButton->isChecked());
  Cablesinair->setChecked(CabInAirSpeedButton->isChecked());
}

void TExecutionForm::LockStudyRecord() {
  ExecutionWindowNeighbours& neighbours = *ExecutionWindowNeighboursService();
  QString holder;
  const QString key = core::StudyRecordLockKey(StudyId, ExecutionNumber);
  // The caller may have captioned the window before the load (the navigator
  // opens it first): its title stays in front of the new suffix, for the
  // save takes the execution title from the caption.
  const QString title = CaptionWithoutStatusSuffix(windowTitle());
  // On success the caption names the current user; on failure the window opens in view mode and
  // names the holder reported by LockRecord.
  if (core::LockRecord(LockFile, kStudyTable, key, holder, neighbours.StudyRecordNumber())) {
    SetViewMode(false, neighbours.CurrentUserId());
  } else {
    SetViewMode(true, holder);
  }
  // SetViewMode replaces the whole caption with a bare suffix, which a start at 0 reveals. The
  // saved title is then put back, so "Exec. 3 - Duct" becomes "Exec. 3 - Duct (locked by USER1)".
  // If no suffix was set, the caption is left alone.
  if (StatusSuffixStart(windowTitle()) == 0) setWindowTitle(title + windowTitle());
}

// Sets HasQaResult when a result is found but does not clear it otherwise, so both open methods
// set it to false beforehand.
void TExecutionForm::CheckForQaResult(bool showStoredResults) {
  const QString dataFolder = QString::fromStdString(
      platform::os::AddTrailingSeparator(ExecutionWindowNeighboursService()->DataFolder().toStdString()));
  // The result is looked for only when this marker file is in the data folder.
  if (!FileExists(dataFolder + QStringLiteral("compare.ok"))) return;
  const QString base = GetQaResultPrefix(QStringLiteral("s") + core::RemovePunctuation(StudyId) + QStringLiteral("_e") +
                                         QString::number(ExecutionNumber) + QStringLiteral("_"));
  // The version number is part of the name, so a result stored under another version number is not
  // picked up.
  const QString file = dataFolder + base + QString::number(core::GetVersionNumber()) + QStringLiteral(".out");
  if (!FileExists(file)) return;
  HasQaResult = true;
  QaResultBase = dataFolder + base;
  // Shown once the window holds the record (end of the open).
  Q_UNUSED(showStoredResults);
}

void TExecutionForm::UpdateModeMenus() {
  // Works on the record while there is one and on the window's own list otherwise.
  QVariantList& general = InstallationData ? InstallationData->GeneralData : GeneralData;
  const int mode = ItemAsInteger(general.value(general::ModeCalc));
  // A mode outside 1 to 3 leaves the three check marks as they were.
  if (mode >= 1 && mode <= 3) {
    Equallyloaded->setChecked(mode == 1);
    Unequallyloaded->setChecked(mode == 2);
    Temperature->setChecked(mode == kTemperatureMode);
  }
  if (!IsNew) {
    if (!VariantFlagIs(general.value(general::Transient), QLatin1Char('Y'))) {
      general[general::Transient] = kFlagNo;
    } else {
      // A stored "Y" survives only with a transient option other than 0 and a case that supports
      // it. With option 0 the flag is turned to no in the data, not just in the menu.
      const bool supported =
          ItemAsInteger(general.value(general::TransientOption)) != 0 && IsTransientSupported();
      general[general::Transient] = supported ? kFlagYes : kFlagNo;
    }
  }
  // Read after the correction above, so menu, edit command and button agree with the flag.
  TransientAnalysis->setChecked(VariantFlagIs(general.value(general::Transient), QLatin1Char('Y')));
  EditTransientdata->setEnabled(TransientAnalysis->isChecked());
  TransientSpeedButton->setEnabled(TransientAnalysis->isChecked());
}

void TExecutionForm::ListAmongOpenWindows() {
  // The check keeps a window from being listed twice when this is called again.
  const bool listed = std::any_of(core::OpenExecutionWindows.begin(), core::OpenExecutionWindows.end(),
                                  [this](const core::TOpenExecutionWindow& w) { return w.Window == this; });
  if (!listed) core::OpenExecutionWindows.append({windowTitle(), this});
  // The window opened takes over: another execution's side windows would
  // stand over its menus, showing that execution's cables.
  for (const core::TOpenExecutionWindow& open : core::OpenExecutionWindows)
    if (auto* other = qobject_cast<TExecutionForm*>(open.Window); other && other != this) HideSideWindows(*other);
}

// Sets every array of the window to defaults first, then either stops for a new section or loads
// the stored one over them.
void TExecutionForm::OpenNetworkExecution() {
  platform::ui::HourglassCursor busy;
  // A section's window is an open execution window like any other: closing
  // all of them (File > Exit) asks about it and closes it.
  ListAmongOpenWindows();
  // Creates all entries at once, because the code below assigns by index and a QList does not grow
  // on assignment.
  GeneralData = UnassignedItems(kGeneralDataSize);
  LoadCurves = execution::PlaceholderEntries();
  Shapes = execution::PlaceholderEntries();
  HeatSourceCurves = execution::PlaceholderEntries();
  DuctbankRecord = UnassignedItems(kDuctbankRecordSize);
  SetDefaultGeneralData();
  // These writes follow SetDefaultGeneralData, which sets items 0 to 69 to zero and would wipe out
  // those that lie in that range.
  Write(GeneralData, general::TemTol, 0.1);
  Write(GeneralData, general::AmpTol, 1.0);
  Write(GeneralData, general::MaxNit, 100);
  Write(GeneralData, general::Print, 6);
  Write(GeneralData, general::PrintI, 2);
  Write(GeneralData, general::TrTol, 0.5);
  Write(GeneralData, general::TrStep, 5.0);
  Write(GeneralData, general::TrMaxNit, 50);
  GeneralData[general::InAirSettings] = QVariantList{0, 0.0, 0.0, false, 0};
  for (int option = 1; option <= 6; ++option) {
    GeneralData[general::TransientOptionData(option)] = TransientOptionDefaults(option);
  }
  SetDefaultAxes();
  QVariantList cables = UnassignedItems(kCableFieldCount);
  cables[cable::Circuit] = 0;
  GeneralData[general::CableTable] = cables;
  // The inner QVariant keeps the range as one nested element; two bare lists in braces could be
  // read as a copy of the inner one.
  GeneralData[general::SensitivityRanges] = QVariantList{QVariant(QVariantList{90.0, 100.0, 0.0, false, EmptyText(), 0})};
  DuctPositions = UnassignedItems(1);
  MarkCablesSorted();
  SetSelectedLayer(-1);
  HasQaResult = false;
  Modified = false;
  PendingMessage = EmptyText();
  ResetSpecificData();
  if (IsNew) {
    RescaleRequested = false;
    ResetCableDesigns();
    for (QToolButton* b : InstallationTypeButtons()) b->setChecked(false);
    Write(GeneralData, general::Ambient, 25.0);
    Write(GeneralData, general::Rhos, 1.0);
    Write(GeneralData, general::Rhob, 1.0);
    Write(GeneralData, general::OptiCalc, 10);
    Write(GeneralData, general::OptiCircNo, 0);
    ExecutionWindowNeighbours& neighbours = *ExecutionWindowNeighboursService();
    const int steadyState = neighbours.SolutionSteadyStateChoice();
    // The same mapping as in OpenExecution: choice 0 is mode 1, choice 1 is mode 2, the rest is
    // the temperature mode.
    const int mode = steadyState == 0 ? 1 : steadyState == 1 ? 2 : kTemperatureMode;
    Write(GeneralData, general::ModeCalc, mode);
    Equallyloaded->setChecked(mode == 1);
    Unequallyloaded->setChecked(mode == 2);
    Temperature->setChecked(mode == kTemperatureMode);
    TransientAnalysis->setChecked(neighbours.SolutionTransientChoice());
    if (TransientAnalysis->isChecked()) GeneralData[general::Transient] = kFlagYes;
    // A new section has nothing stored to load and no earlier result to look for.
    return;
  }
  // A stored section, from the server tables; its QA result name needs the
  // section's mode, so it is looked for once the section is loaded.
  OpenNetworkSection();
  if (IsCopy)
    Modified = true;
  else
    CheckForQaResult(false);
  RescaleRequested = true;
}

// Needs a GeneralData with at least 70 entries. The plain zeros come first, so that flags, texts
// and real numbers in the same range replace them with the right type; in the opposite order they
// would be lost.
void TExecutionForm::SetDefaultGeneralData() {
  for (int item = 0; item <= 69; ++item) GeneralData[item] = 0;
  Write(GeneralData, general::Reserved76, 0);
  Write(GeneralData, general::ModeCalc, 1);
  for (const TextItem flag : {general::Transient, general::SensitivityFlag, general::MultipleDuctbanks,
                              general::InDuctbank, general::InBackfill, general::DirectlyBuried,
                              general::InBuriedDucts, general::InBuriedPipes, general::InAir, general::Shaded,
                              general::InstallationSwitchFlag, general::NonStandardDuctbank, general::ExternalHeat,
                              general::HeatGeneratedNoBackfill, general::SurfaceTemperatureNoBackfill,
                              general::HeatGeneratedInBackfill, general::SurfaceTemperatureInBackfill,
                              general::TransientHeatSource, general::Isot, general::MigFlag}) {
    Write(GeneralData, flag, kFlagNo);
  }
  for (const TextItem text : {general::DuctName, general::DuctbankId, general::HeatSourceId}) {
    Write(GeneralData, text, EmptyText());
  }
  Write(GeneralData, general::DuctYPos, 0);
  Write(GeneralData, general::HeatSourceScale, 1.0);
  Write(GeneralData, general::SunIntensity, 1000.0);
}

// OpenExecution starts with a list five entries short of the full size, so the list is filled up
// before the axis items are assigned.
void TExecutionForm::SetDefaultAxes() {
  const bool metric = core::IsMetricUnits();
  while (GeneralData.size() < kGeneralDataSize) GeneralData.append(QVariant());
  GeneralData[general::AxisX] = DefaultAxisX(metric);
  GeneralData[general::AxisY] = DefaultAxisY(metric);
}

// Leaves one empty entry rather than an empty list.
void TExecutionForm::ResetCableDesigns() { CableDesigns = {QVariant(EmptyText())}; }

// Leaves one default entry in each list. The inner QVariant keeps that entry nested as a single
// element.
void TExecutionForm::ResetSpecificData() {
  QVariantList entry = UnassignedItems(kSpecificDataSize);
  entry[specific::IdCab] = QStringLiteral("?");
  entry[specific::DuctConstruction] = -1;
  entry[specific::Rhd] = 0.0;
  entry[specific::NegativeDuctConstruction] = 0;
  SpecificData = {QVariant(entry)};
  QVariantList spacing;
  for (int i = 0; i < kSpacingStateCount; ++i) spacing.append(0);
  SpacingData = {QVariant(spacing)};
}

// Replaces the entire caption; a caller that wants to keep the title has to put it back, as
// LockStudyRecord does. For user U the view mode gives " (view mode) (locked by U)" and the edit
// mode " (locked by U)". Edit mode without a user leaves the caption unchanged.
void TExecutionForm::SetViewMode(bool view, const QString& user) {
  QString holder = user;
  // Without any access right to the table even a lock obtained ends in view mode. The holder is
  // cleared, so the caption does not blame a lock for it.
  if (!view && ExecutionWindowNeighboursService()->AccessRightOfDatabase(kStudyTable) == 0) {
    holder.clear();
    view = true;
  }
  ViewMode = view;
  if (view) {
    setWindowTitle(holder.isEmpty() ? kViewMode : kViewMode + kLockedBy + holder + QLatin1Char(')'));
  } else if (!holder.isEmpty()) {
    setWindowTitle(kLockedBy + holder + QLatin1Char(')'));
  }
}

void TExecutionForm::ShowPrintHeader() {
  // The tooltip holds the study title, set in the constructor.
  StudyNameLabel->setText(toolTip());
  ExecutionNameLabel->setText(windowTitle());
  // The ribbon's state is saved on the first call only; a second call before HidePrintHeader would
  // otherwise save the print header's height as the ribbon's own.
  if (!PrintHeaderShown) {
    RibbonBeforePrint = {Notebook1->isHidden(), Notebook1->height()};
    PrintHeaderShown = true;
  }
  // The page carries its titles also when the ribbon is hidden, and whole
  // when the ribbon is lower than their line.
  Notebook1->setFixedHeight(std::max(RibbonBeforePrint.height, HeaderForPrintingPage->sizeHint().height()));
  Notebook1->setCurrentWidget(HeaderForPrintingPage);
  Notebook1->show();
  // The print follows at once, with no event loop to lay the labels out.
  HeaderForPrintingPage->layout()->activate();
}

void TExecutionForm::HidePrintHeader() {
  Notebook1->setCurrentWidget(DefaultPage);
  // Without a saved state only the page is switched back, and height and visibility stay as they
  // are.
  if (!PrintHeaderShown) return;
  PrintHeaderShown = false;
  Notebook1->setFixedHeight(RibbonBeforePrint.height);
  Notebook1->setHidden(RibbonBeforePrint.hidden);
}

bool TExecutionForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == DrawingArea && event->type() == QEvent::Resize) {
    // Ribbon and bottom panel are in no layout, so each resize stretches them to the new width,
    // the panel along the lower edge. FormResize runs after both have their new size.
    Notebook1->setGeometry(0, 0, DrawingArea->width(), Notebook1->height());
    BottomPanel->setGeometry(0, DrawingArea->height() - BottomPanel->height(), DrawingArea->width(),
                             BottomPanel->height());
    FormResize();
  }
  if (watched == DrawingArea && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease ||
                                 event->type() == QEvent::MouseButtonDblClick || event->type() == QEvent::MouseMove))
    return HandleDrawingMouseEvent(event);
  if (watched == DrawingArea && event->type() == QEvent::Wheel) {
    bool handled = false;
    FormMouseWheel(static_cast<QWheelEvent*>(event)->angleDelta().y(), handled);
    // Returning true stops the event here; otherwise the canvas gets it as usual.
    return handled;
  }
  return QWidget::eventFilter(watched, event);
}

void TExecutionForm::closeEvent(QCloseEvent* event) {
  // FormClose can refuse, and the window then stays open with nothing changed in the lists below.
  if (!FormClose()) {
    event->ignore();
    return;
  }
  // The main window's study list forgets the study once its last window goes.
  const QString studyTitle = toolTip();
  // Cleared after its text has been saved for the call below.
  setToolTip(QString());
  if (core::VelcorForm) {
    // The closing window is still counted here, so more than one frame means that another remains.
    const bool othersRemain = core::VelcorForm->MDIClient->subWindowList().size() > 1;
    core::VelcorForm->ExecutionWindowClosed(othersRemain, studyTitle);
  }
  // Deletion on close happens later, from the event loop; until then the lists must no longer
  // offer this window. The destructor repeats the step harmlessly.
  core::OpenExecutionWindows.removeIf([this](const core::TOpenExecutionWindow& w) { return w.Window == this; });
  if (core::CurrentExecutionWindow == this) core::CurrentExecutionWindow = nullptr;
  event->accept();
}

// Upper case, so a stored "y" compares equal to "Y".
QString TExecutionForm::FlagOf(int item) const { return ItemAsText(GeneralData.value(item)).toUpper(); }

// The transient extract of the last run, written in the run folder when a
// quality-assurance batch ran; one empty slot when there is none.
QVariantList TExecutionForm::ReadTransientResults(int option) const {
  QVariantList results;
  if (!core::ReadTransientResults(WorkFolder(), option, results)) return {QVariant()};
  return results;
}

// The main window's list.

QList<TExecutionForm*> OpenExecutionForms() {
  QList<TExecutionForm*> forms;
  for (const core::TOpenExecutionWindow& w : core::OpenExecutionWindows) {
    // The cast skips entries whose window is not an execution form.
    if (auto* form = qobject_cast<TExecutionForm*>(w.Window)) forms.append(form);
  }
  return forms;
}

execution::DeckExecutionWindow* ActiveExecutionForm::ActiveExecutionWindow() {
  // A current window outside the main window's frames solves unseen (a
  // report's client solve): its deck is written whichever frame is active.
  if (auto* current = qobject_cast<TExecutionForm*>(core::CurrentExecutionWindow);
      current && !qobject_cast<QMdiSubWindow*>(current->parentWidget()))
    return current;
  // Next comes the active frame; when it holds some other kind of window, the search falls through
  // to the current window.
  if (core::VelcorForm) {
    if (QMdiSubWindow* active = core::VelcorForm->MDIClient->activeSubWindow()) {
      if (auto* form = qobject_cast<TExecutionForm*>(active->widget())) return form;
    }
  }
  // Gives nullptr when there is no current execution window, so callers have to expect that.
  return qobject_cast<TExecutionForm*>(core::CurrentExecutionWindow);
}

}  // namespace velcor::execwindow
