/*
 * Builds and runs the main window: an MDI area for execution windows, a tool bar, a status bar and
 * the start and shutdown of the program around them. The constructor creates the controls and
 * opens the databases, the first show fills in the caption and the navigator, and from then on a
 * timer keeps the buttons and study name in step with the active window. Navigator, session and
 * maintenance work is passed to the services handed in at construction. The globals for the open
 * and current execution windows are shared state, emptied at start and at close. Closing first has
 * the execution windows closed and goes on only if none is left.
 */
#include "velcor/core/ui/velcor_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include "platform/os/registry.h"
#include "platform/ui/cursors.h"
#include "platform/ui/message_service.h"
#include "platform/ui/string_table.h"
#include "velcor/core/editions.h"
#include "velcor/core/folders.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/run_flags.h"
#include "velcor/core/short_date_format.h"
#include "velcor/core/ui/splash_screen_form.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/tables/db_base_engine.h"

namespace velcor::core {

TVelcorForm* VelcorForm = nullptr;
QList<TOpenExecutionWindow> OpenExecutionWindows;
QWidget* CurrentExecutionWindow = nullptr;
// A request that waits for the next activation of the main window, where FormActivate uses it up.
bool PendingStudySelection = false;
bool ShowHintsInStatusBar = false;
bool DebugMode = false;

namespace {

// Below this width of the screen some controls do not fit.
constexpr int kMinimumScreenWidth = 660;
// From this client width the status text takes the larger font.
constexpr int kWideClientWidth = 700;

constexpr const char* kReportFoldersKey = "Software\\Quom\\Lumera";

// A width of 0 leaves the panel free to stretch, as MsgPanel does; the other panels keep a fixed
// width.
QLabel* StatusPanel(QWidget* parent, const QString& name, int width) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  if (width > 0) label->setFixedWidth(width);
  return label;
}

// Answers false while there is no data module or engine, so callers can ask at any point of the
// start.
bool IsOracleEngine() {
  return VelcorData && VelcorData->CurrentEngine && VelcorData->CurrentEngine->GetKind() == tables::OracleKind;
}

}  // namespace

// The record location gets a function rather than an engine pointer because the engine does not
// have to exist yet; each call looks up the current one and gives null if there is none.
TVelcorForm::TVelcorForm(TVelcorFormServices& services, QWidget* parent)
    : QMainWindow(parent),
      tables::TRecordLocation([] { return VelcorData ? VelcorData->CurrentEngine : nullptr; }),
      services_(services) {
  setObjectName(QStringLiteral("VelcorForm"));
  setWindowTitle(QStringLiteral("Velcor"));
  // The maintenance run by the opening of the tables reaches the window
  // through the global.
  VelcorForm = this;
  // The controls must come first: FormCreate sets icons on the buttons, sets the font of MsgPanel
  // and starts the timer.
  CreateControls();
  FormCreate();
}

TVelcorForm::~TVelcorForm() {
  // The test keeps a newer window's registration intact when an older one is destroyed.
  if (VelcorForm == this) VelcorForm = nullptr;
}

void TVelcorForm::CreateControls() {
  MDIClient = new QMdiArea(this);
  setCentralWidget(MDIClient);

  auto* top = new QToolBar(this);
  top->setObjectName(QStringLiteral("TopBar"));
  top->setMovable(false);
  addToolBar(Qt::TopToolBarArea, top);
  Panel1 = new QWidget(top);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  top->addWidget(Panel1);
  auto* row = new QHBoxLayout(Panel1);
  row->setContentsMargins(2, 2, 2, 2);
  const auto button = [this, row](QToolButton*& control, const char* name, const char* hint) {
    control = new QToolButton(Panel1);
    control->setObjectName(QString::fromLatin1(name));
    control->setToolTip(QString::fromLatin1(hint));
    control->setAutoRaise(true);
    row->addWidget(control);
  };
  button(NewStudySpeedButton, "NewStudySpeedButton", "New Study");
  button(OpenExecutionSpeedButton, "OpenExecutionSpeedButton", "Open Navigator");
  button(SaveExecutionSpeedButton, "SaveExecutionSpeedButton", "Save Execution");
  button(SaveAllSpeedButton, "SaveAllSpeedButton", "Save All Executions");
  button(ResultAllSpeedButton, "ResultAllSpeedButton", "Solve All Executions");
  button(PrintSpeedButton, "PrintSpeedButton", "Print Installation");
  button(SB_CopyToClip, "SB_CopyToClip", "Copy installation to clipboard");
  ListOfAllOpenStudiesLabel = new QLabel(QStringLiteral("List of all open studies"), Panel1);
  ListOfAllOpenStudiesLabel->setObjectName(QStringLiteral("ListOfAllOpenStudiesLabel"));
  row->addWidget(ListOfAllOpenStudiesLabel);
  StudyComboBox = new QComboBox(Panel1);
  StudyComboBox->setObjectName(QStringLiteral("StudyComboBox"));
  StudyComboBox->setMinimumWidth(200);
  row->addWidget(StudyComboBox);
  ConnectToVelcorRB = new QRadioButton(QStringLiteral("Use Velcor"), Panel1);
  ConnectToVelcorRB->setObjectName(QStringLiteral("ConnectToVelcorRB"));
  ConnectToVelcorRB->setChecked(true);
  row->addWidget(ConnectToVelcorRB);
  ConnectToVelcorPexalSystemRB = new QRadioButton(QStringLiteral("Use Velcor Pexal System"), Panel1);
  ConnectToVelcorPexalSystemRB->setObjectName(QStringLiteral("ConnectToVelcorPexalSystemRB"));
  row->addWidget(ConnectToVelcorPexalSystemRB);
  // Both appear when the window is shown.
  ConnectToVelcorRB->setVisible(false);
  ConnectToVelcorPexalSystemRB->setVisible(false);
  Panel2 = new QWidget(Panel1);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  auto* studyRow = new QHBoxLayout(Panel2);
  studyRow->setContentsMargins(0, 0, 0, 0);
  StudyTitleLabel = new QLabel(QStringLiteral("Working On Study:"), Panel2);
  StudyTitleLabel->setObjectName(QStringLiteral("StudyTitleLabel"));
  StudyLabel = new QLabel(Panel2);
  StudyLabel->setObjectName(QStringLiteral("StudyLabel"));
  studyRow->addWidget(StudyTitleLabel);
  studyRow->addWidget(StudyLabel, 1);
  // The stretch keeps the working-study panel as wide as the window allows.
  row->addWidget(Panel2, 1);
  connect(OpenExecutionSpeedButton, &QToolButton::clicked, this, [this] { services_.Navigator->ShowNavigator(); });
  connect(ConnectToVelcorRB, &QRadioButton::clicked, this, &TVelcorForm::ConnectToVelcorRBClick);
  // This one listens to toggled, not clicked, so that setChecked(true) in FormShow also switches
  // the pages; clicked would report only the user's own clicks. The unchecking half of the toggle
  // is left to the other button's handler.
  connect(ConnectToVelcorPexalSystemRB, &QRadioButton::toggled, this, [this](bool checked) {
    if (checked) ConnectToVelcorPexalSystemRBClick();
  });

  BottomPanel = new QWidget(this);
  BottomPanel->setObjectName(QStringLiteral("BottomPanel"));
  MsgPanel = StatusPanel(BottomPanel, QStringLiteral("MsgPanel"), 0);
  CoordPanel = StatusPanel(BottomPanel, QStringLiteral("CoordPanel"), 160);
  UnitPanel = StatusPanel(BottomPanel, QStringLiteral("UnitPanel"), 80);
  FreqPanel = StatusPanel(BottomPanel, QStringLiteral("FreqPanel"), 80);
  auto* bottom = new QHBoxLayout(BottomPanel);
  bottom->setContentsMargins(0, 0, 0, 0);
  bottom->addWidget(MsgPanel, 1);
  bottom->addWidget(CoordPanel);
  bottom->addWidget(UnitPanel);
  bottom->addWidget(FreqPanel);
  statusBar()->addWidget(BottomPanel, 1);

  // These panels are children of the window outside any layout. The explicit hide keeps them from
  // appearing along with the window when it is shown.
  OversheathToJacketPanel = new QWidget(this);
  OversheathToJacketPanel->setObjectName(QStringLiteral("OversheathToJacketPanel"));
  OversheathToJacketPanel->hide();
  CreateOversheathPanel();
  CableFilterPanel1 = new QWidget(this);
  CableFilterPanel1->setObjectName(QStringLiteral("CableFilterPanel1"));
  CableFilterPanel1->hide();
  ReferencePanel = new QWidget(this);
  ReferencePanel->setObjectName(QStringLiteral("ReferencePanel"));
  ReferencePanel->hide();

  File1 = menuBar()->addMenu(QStringLiteral("&File"));
  Window1 = menuBar()->addMenu(QStringLiteral("&Window"));
  Help1 = menuBar()->addMenu(QStringLiteral("&Help"));

  Timer = new QTimer(this);
  Timer->setInterval(100);
  connect(Timer, &QTimer::timeout, this, &TVelcorForm::TimerTimer);
  // The signal also comes with null when no subwindow is active, and for subwindows that are not
  // executions. Both are ignored, so the current execution window stays as it was.
  connect(MDIClient, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
    if (sub && std::any_of(OpenExecutionWindows.begin(), OpenExecutionWindows.end(),
                           [sub](const TOpenExecutionWindow& open) { return open.Window == sub->widget(); })) {
      SetCurrentExecutionWindow(sub->widget());
      RefreshHistoricalResults();
    }
  });
  CreateCommandControls();
}

// Runs once, from the constructor. The command line is read first, then state is reset, and only
// then are the databases opened, so whatever the opening records is not wiped by the resets.
void TVelcorForm::FormCreate() {
  ReadCommandLine(QCoreApplication::arguments());

  // Every text file of the program is written with these formats; numbers
  // take "." wherever the program formats them.
  SetShortDateFormat(QStringLiteral("mm/dd/yy"));
  platform::ui::SetScreenCursor(platform::ui::CursorHourGlass);
  DebugMode = false;
  PendingStudySelection = false;
  LoadManagerOpen = false;
  ShapeManagerOpen = false;
  OpenExecutionWindows.clear();
  CurrentExecutionWindow = nullptr;

  QStyle* look = style();
  NewStudySpeedButton->setIcon(look->standardIcon(QStyle::SP_FileIcon));
  OpenExecutionSpeedButton->setIcon(look->standardIcon(QStyle::SP_DirOpenIcon));
  SaveExecutionSpeedButton->setIcon(look->standardIcon(QStyle::SP_DialogSaveButton));
  SaveAllSpeedButton->setIcon(look->standardIcon(QStyle::SP_DriveHDIcon));
  resize(1024, 700);

  // Catching here lets the code below restore the normal cursor after a failed opening too, and
  // keeps the exception from leaving the constructor.
  try {
    OpenDatabases();
  } catch (const std::exception& error) {
    // A table the driver refuses leaves the program without its data: say
    // why and end the start.
    platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok,
                                  QString::fromUtf8(error.what()));
    // The failure may have come before the data module was created, hence the null test.
    if (VelcorData) VelcorData->StartFailed = true;
  }
  platform::ui::SetScreenCursor(platform::ui::CursorDefault);

  // A start marked as failed leaves before the timer is started, so the periodic update does not
  // run on tables that did not open.
  if (VelcorData && VelcorData->StartFailed) return;
  QFont font = MsgPanel->font();
  // At the width of 1024 set above the text gets 10 points; at 699 it would get 8.
  font.setPointSize(width() >= kWideClientWidth ? 10 : 8);
  MsgPanel->setFont(font);
  ShowHintsInStatusBar = false;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen && screen->geometry().width() < kMinimumScreenWidth)
    platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Warning, platform::ui::MessageButtons::Ok, 1026);
  Timer->start();
}

// Case does not matter, so "/PEXAL" works like "/pexal". Unknown arguments are skipped, and both
// flags are reset first so that a switch not given reads as false.
void TVelcorForm::ReadCommandLine(const QStringList& arguments) {
  StartedInPexalMode = false;
  MinimizedMode = false;
  // Argument 0 is the program itself.
  for (int i = 1; i < arguments.size(); ++i) {
    const QString argument = arguments[i].toLower();
    if (argument == QLatin1String("/pexal")) StartedInPexalMode = true;
    else if (argument == QLatin1String("/minimized")) MinimizedMode = true;
  }
}

// The name is joined on without a separator, so the program folder has to end with one.
QString TVelcorForm::GetPexalSystemFolder() const { return ProgramFolder() + QStringLiteral("PexalSystem"); }

void TVelcorForm::ReadReportDirectories() {
  const platform::os::Registry registry;
  // A missing or blank entry gives the fallback. Trimming serves only this test: a value of three
  // spaces yields the fallback, while a path with a leading space is returned with that space.
  const auto folder = [&registry](const char* subkey, const char* fallback) {
    const QString value = QString::fromStdString(
        registry.ReadString(std::string(kReportFoldersKey) + '\\' + subkey, "").value_or(""));
    return value.trimmed().isEmpty() ? QString::fromLatin1(fallback) : value;
  };
  DesignRunReportFolder =
      folder("Output directory to create report file for design run", "c:\\LumeraReport\\DesignRun");
  TempRunReportFolder = folder("Output directory to create report file for temp run", "c:\\LumeraReport\\TempRun");
  TransientReportFolder =
      folder("Output directory to create report file for transient run", "c:\\LumeraReport\\Transient");
}

// Builds the title from left to right: product name, user, then level and privilege. For user
// "u1", an administrator on a regional Oracle database without a special edition or marker file,
// it reads "Lumera [user: u1] [regional level] [administrator privilege]". With another engine the
// name stays "Velcor" and the title ends after the user.
void TVelcorForm::UpdateCaption() {
  QString caption = QStringLiteral("Velcor");
  if (IsOracleEngine()) {
    if (IsTavoroPrototypeEdition()) caption = QStringLiteral("Tavoro prototype");
    else if (IsTavoroEdition()) caption = QStringLiteral("Tavoro");
    else if (FileExists(ProgramFolder() + QStringLiteral("VELCORNET.OK"))) caption = QStringLiteral("Velcor/Net");
    else caption = QStringLiteral("Lumera");
  }
  NavigatorService& navigator = *services_.Navigator;
  const auto folderLabel = [&navigator](int number) {
    navigator.SetNavigatorFolderLabel(platform::ui::StringTable::Text(number));
  };
  // Without a logon there is no user id or level to show, so the title and folder label are
  // finished here.
  if (!navigator.IsUserLoggedOn()) {
    setWindowTitle(caption + QStringLiteral(" [standalone user]"));
    folderLabel(1274);
    return;
  }
  MultiUserLogonService& logon = *VelcorData->Services().Logon;
  const QString userId = logon.GetCurrentUserId();
  if (logon.IsAdministratorLockHeld()) {
    caption += QStringLiteral(" [user: ") + userId + QStringLiteral(" (standalone)]");
  } else {
    caption += QStringLiteral(" [user: ") + userId + u']';
    if (IsOracleEngine()) {
      // The master database is the corporate level; a regional one tells the user's privilege.
      if (services_.ServerSession->IsMasterDatabase())
        caption += QStringLiteral(" [corporate level]");
      else
        caption += QStringLiteral(" [regional level]") +
                   (services_.ServerSession->IsAdministrator() ? QStringLiteral(" [administrator privilege]")
                                                               : QStringLiteral(" [user privilege]"));
    }
  }
  setWindowTitle(caption);
  folderLabel(1275);
}

// Gives the MDI area in screen coordinates, for placing things that are not its children.
QRect TVelcorForm::WorkAreaOnScreen() const { return QRect(MDIClient->mapToGlobal(QPoint(0, 0)), MDIClient->size()); }

// Qt sends a show event each time the window is shown, not only the first time, so the steps of
// FormShow must bear repeating.
void TVelcorForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  FormShow();
}

void TVelcorForm::FormShow() {
  delete SplashScreenForm;
  // Clearing the pointer makes the delete harmless on a later show.
  SplashScreenForm = nullptr;
  UpdateCaption();
  ShowUnits();
  ShowFrequency();
  ConnectToVelcorRB->setVisible(true);
  ConnectToVelcorPexalSystemRB->setVisible(true);
  if (IsOracleEngine()) ReadReportDirectories();
  NavigatorService& navigator = *services_.Navigator;
  navigator.ShowNavigatorPage(IsOracleEngine());
  navigator.ShowNavigator();
  // This maintenance is for the XBase engine only. The navigator is brought up again after it,
  // unless the oversheath panel is showing by then and would have to share the user's attention.
  if (VelcorData && VelcorData->CurrentEngine && VelcorData->CurrentEngine->GetKind() == tables::XBaseKind) {
    services_.Maintenance->LinkStudyDuctbanksToLibrary();
    services_.Maintenance->CheckOversheathCables();
    if (!OversheathToJacketPanel->isVisible()) navigator.ShowNavigator();
  }
  if (StartedInPexalMode) {
    // Checking the button fires toggled, so the historical load pages are already shown when the
    // logon starts on the next line.
    ConnectToVelcorPexalSystemRB->setChecked(true);
    navigator.StartHistoricalLoadLogon();
  }
}

void TVelcorForm::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // The event comes on losing activation as well as on gaining it; the second test keeps only the
  // gain.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

// Empties the study list when no execution is open, then carries out a pending selection by
// matching the active window's tool tip, which holds its study name, with the list entries.
void TVelcorForm::FormActivate() {
  if (OpenExecutionWindows.isEmpty()) ClearStudyList();
  if (PendingStudySelection) {
    if (QWidget* active = GetActiveExecutionWindow()) {
      // Tag is 1 while code moves the selection, which marks the change as not the user's. It is
      // back to 0 before the explicit StudyComboBoxChange(), so that call runs unmarked.
      StudyComboBox->setProperty("Tag", 1);
      const int index = StudyComboBox->findText(active->toolTip());
      if (index >= 0) StudyComboBox->setCurrentIndex(index);
      StudyComboBox->setProperty("Tag", 0);
      StudyComboBoxChange();
    }
    // Cleared even if no execution window was active, so the request does not linger until a later
    // activation.
    PendingStudySelection = false;
  }
}

// Runs every 100 ms and recomputes the enabled states from the current windows, so code that opens
// or closes one need not update the buttons itself.
void TVelcorForm::TimerTimer() {
  // The second call, with true, is made only when the first reports the connection as lost.
  if (IsOracleEngine() && isVisible() && !services_.ServerSession->CheckOracleConnection(false))
    services_.ServerSession->CheckOracleConnection(true);

  const bool windowsOpen = !OpenExecutionWindows.isEmpty();
  if (ConnectToVelcorRB->isVisible()) {
    // The choice of system is locked while an execution, library editor or manager is open, so it
    // cannot change underneath them.
    const bool busy = windowsOpen || services_.Navigator->IsLibraryEditorVisible() ||
                      LoadManagerOpen || ShapeManagerOpen;
    ConnectToVelcorRB->setEnabled(!busy);
    ConnectToVelcorPexalSystemRB->setEnabled(!busy);
  }
  QWidget* active = windowsOpen ? GetActiveExecutionWindow() : nullptr;
  // An active window in optimizer mode skips this block and, since windows are open, the next one
  // too: only ResultAllSpeedButton is disabled and the other buttons keep their state.
  if (active && !services_.WindowCommands->IsInOptimizerMode(active)) {
    ResultAllSpeedButton->setEnabled(CountSolvableExecutions() > 0);
    PrintSpeedButton->setEnabled(true);
    SB_CopyToClip->setEnabled(true);
    UpdateSaveButton();
    UpdateSaveAllButton();
    const QString study = active->toolTip();
    // Label and list are touched only when the study differs, so the ticks in between leave the
    // list alone. A study not in the list still changes the label.
    if (StudyLabel->text() != study) {
      StudyLabel->setText(study);
      StudyComboBox->setProperty("Tag", 1);
      const int index = StudyComboBox->findText(study);
      if (index >= 0) StudyComboBox->setCurrentIndex(index);
      StudyComboBox->setProperty("Tag", 0);
    }
    return;
  }
  if (!windowsOpen) {
    PrintSpeedButton->setEnabled(false);
    SaveExecutionSpeedButton->setEnabled(false);
    SaveAllSpeedButton->setEnabled(false);
    SB_CopyToClip->setEnabled(false);
  }
  ResultAllSpeedButton->setEnabled(false);
}

void TVelcorForm::ConnectToVelcorRBClick() {
  services_.Navigator->ShowHistoricalLoadPages(false);
}

void TVelcorForm::ConnectToVelcorPexalSystemRBClick() {
  // Passes on the button's real state, so a call while it is unchecked hides the pages instead of
  // showing them.
  services_.Navigator->ShowHistoricalLoadPages(ConnectToVelcorPexalSystemRB->isChecked());
}

void TVelcorForm::closeEvent(QCloseEvent* event) {
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  // Order matters: FormClose runs only once the query has agreed, and Closed is emitted last, when
  // the execution list is empty and the timer has stopped.
  FormClose();
  event->accept();
  emit Closed();
}

// More than a question: it has the execution windows closed, and refuses if any remain. The MDI
// area is checked as well because it can hold subwindows that are not in OpenExecutionWindows. The
// tables are closed only after both checks pass, so a refused close leaves them open for the
// remaining windows.
bool TVelcorForm::FormCloseQuery() {
  services_.ExecutionWindows->CloseAllExecutionWindows();
  if (!OpenExecutionWindows.isEmpty() || !MDIClient->subWindowList().isEmpty()) return false;
  ResetTagsAndCloseTables();
  return true;
}

void TVelcorForm::FormClose() {
  if (VelcorData) VelcorData->Services().Logon->CloseUserPresence();
  OpenExecutionWindows.clear();
  CurrentExecutionWindow = nullptr;
  if (IsPexalSystemSelected()) services_.ExecutionWindows->CloseHistoricalLoadTables();
  ComparisonVersions.clear();
  // FormShow does not start the timer again, so showing the window after a close would not bring
  // the updates back.
  Timer->stop();
}

}  // namespace velcor::core
