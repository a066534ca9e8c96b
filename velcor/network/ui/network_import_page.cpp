/*
 * Builds the navigator's import page and runs its imports as server jobs, one per tagged network
 * and pass. EnterPage loads the study defaults into the controls and fills the tree; the Import
 * button checks the options, saves the optimizer choices, then runs the input data pass and, as
 * chosen, the results and optimizer passes. The passes share ImportedNetworkList, whose emptiness
 * marks the first pass and which the error log window reads, and RefusedInputNetworks, which keeps
 * later passes off networks whose input data was refused. Afterwards the lists and the tree are
 * read again, even after a stop.
 */
#include "velcor/network/ui/network_import_page.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTime>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <stdexcept>

#include "platform/ui/cursors.h"
#include "platform/ui/message_service.h"
#include "platform/ui/string_table.h"
#include "velcor/core/data/study_defaults.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/folders.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/short_date_format.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/historical/ui/pexal_system_page.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/state_image_delegate.h"
#include "velcor/network/command_detail_tables.h"
#include "velcor/network/command_protocol.h"
#include "velcor/network/command_tables.h"
#include "velcor/network/network_lists.h"
#include "velcor/network/section_tables.h"
#include "velcor/network/ui/error_log_form.h"
#include "velcor/network/ui/job_meters.h"
#include "velcor/network/ui/network_page.h"
#include "velcor/network/ui/program_job_meters.h"
#include "velcor/oracle/oracle_data_modules.h"
#include "velcor/oracle/ui/network_tree_fill.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table_study.h"
#include "velcor/tables/network_configuration_tables.h"
#include "velcor/tables/record_location.h"
#include "velcor/tables/study_tables_transaction.h"

namespace velcor::network {

namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

constexpr int kInstallationType = 1;
// This and the next constant are positions in the list of study defaults, so the list has to reach
// index 31.
constexpr int kOptiCalcItem = 30;
constexpr int kUpDuctFlagItem = 31;
// The default holds the radio choice plus 10: choice 0 is stored as 10 and choice 1 as 11, and
// EnterPage subtracts the 10 again.
constexpr int kOptiCalcBase = 10;
// The modal result of the meter that ends the whole import; any other result counts as a job that
// ran to its end.
constexpr int kStoppedJob = 2;

const char* const kMaintenanceWarning =
    "WARNING! MAINTENANCE IN PROGRESS ON THE SERVER. Cannot import any network until maintenance ended. Please wait "
    "and try again in few minutes...";

QLabel* Label(QWidget* parent, const QString& text, const QRect& at) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(at);
  return label;
}

// The box starts checked, so a new page has all three passes chosen.
QCheckBox* CheckBox(QWidget* parent, const char* name, const char* caption, int top) {
  auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setGeometry(16, top, 300, 20);
  box->setChecked(true);
  return box;
}

}  // namespace

// The two radio groups are members built on the import sheet, so the navigator's sheets have to
// exist before this object. The functions assigned below are replaceable members, through which
// the page reaches the server tables, the meter and the administrator check.
TNetworkImportPage::TNetworkImportPage(navigator::TNavigatorForm& navigator, QObject* owner)
    : QObject(owner),
      ImportCommandRG(navigator.TabSheets[navigator::kImportPage], QStringLiteral("Command"),
                      {QStringLiteral("Import new"), QStringLiteral("Update existing")}),
      ImportCablePositionsConfigurationRG(navigator.TabSheets[navigator::kImportPage],
                                          QStringLiteral("Determine cable positions for:"),
                                          {QStringLiteral("LOWEST OVERALL ampacity within section"),
                                           QStringLiteral("HIGHEST OVERALL ampacity within section")}),
      navigator_(navigator) {
  Server = ProgramNetworkPageServer;
  Meter = [] { return ImportNetworkMeterForm; };
  // Without the data module or the program data nobody counts as administrator, and EnterPage then
  // leaves the Import button disabled.
  IsAdministrator = [] {
    return oracle::OracleDataModule && core::VelcorData &&
           oracle::OracleDataModule->IsAdministrator(core::VelcorData->CurrentUserId());
  };
  // Calls Server when it runs, not now, so a Server replaced later is used here as well.
  ReloadNetworkLists = [this] {
    if (oracle::OracleDataModule) oracle::OracleDataModule->LoadNetworkLists(Server().Engine);
  };
  CreateControls(navigator.TabSheets[navigator::kImportPage]);
  CreateMenu();
  navigator.ImportPage = this;
  // The historical-load page shows the same error log.
  if (historical::TPexalSystemPage* pexal = navigator.PexalSystemPage) {
    pexal->PexalErrorLogInfoSpeedButton->setEnabled(true);
    // With this page as the context object Qt drops the connection when the page goes, so the
    // other page's button cannot call into a deleted object.
    connect(pexal->PexalErrorLogInfoSpeedButton, &QToolButton::clicked, this,
            [this] { ImportErrorLogInfoSpeedButtonClick(); });
  }
}

TNetworkImportPage::~TNetworkImportPage() {
  // Another import page may have taken the pointer in the meantime, so only this page's own entry
  // is cleared.
  if (navigator_.ImportPage == this) navigator_.ImportPage = nullptr;
}

void TNetworkImportPage::CreateControls(QWidget* sheet) {
  ImportTreeView = new QTreeWidget(sheet);
  ImportTreeView->setObjectName(QStringLiteral("ImportTreeView"));
  ImportTreeView->setHeaderHidden(true);
  // setItemDelegate does not take ownership, so the tree is also given as the delegate's parent.
  ImportTreeView->setItemDelegate(new navigator::StateImageDelegate(ImportTreeView));
  ImportTreeView->setGeometry(8, 8, 232, 400);
  // Makes the tree emit customContextMenuRequested, on which CreateMenu opens the popup.
  ImportTreeView->setContextMenuPolicy(Qt::CustomContextMenu);

  constexpr int left = 248;
  constexpr int width = 336;
  ImportCommandRG.Box->setObjectName(QStringLiteral("ImportCommandRG"));
  ImportCommandRG.Box->setGeometry(left, 2, width, 78);
  auto* passes = new QGroupBox(QStringLiteral("Import"), sheet);
  passes->setGeometry(left, 82, width, 92);
  ImportInputDataCB = CheckBox(passes, "ImportInputDataCB", "Input data (*.nf *.usn)", 20);
  ImportLoadFlowResultsCB = CheckBox(passes, "ImportLoadFlowResultsCB", "Load flow results (*.plf *.slf)", 44);
  ImportDuctbankOptimizerCB = CheckBox(passes, "ImportDuctbankOptimizerCB", "Ductbank optimizer", 68);
  ImportCablePositionsConfigurationRG.Box->setObjectName(QStringLiteral("ImportCablePositionsConfigurationRG"));
  ImportCablePositionsConfigurationRG.Box->setGeometry(left, 176, width, 78);
  ImportDuctbankUpperDuctsCB = new QCheckBox(QStringLiteral("Upper ducts reserved for low voltage circuits"), sheet);
  ImportDuctbankUpperDuctsCB->setObjectName(QStringLiteral("ImportDuctbankUpperDuctsCB"));
  ImportDuctbankUpperDuctsCB->setGeometry(left + 8, 256, width - 8, 20);

  auto* dates = new QGroupBox(sheet);
  dates->setGeometry(left, 278, width, 88);
  const QStringList captions = {QStringLiteral("Input data imported on:"), QStringLiteral("Results imported on:"),
                                QStringLiteral("Nb. sections imported:")};
  // Addresses of the members, so the loop can create each label and store it in its field; the
  // rows stand at 8, 34 and 60.
  QLabel** values[] = {&ImportNetworkDateLabel, &ImportResultsDateLabel, &ImportNbSectionsImportedLabel};
  const char* names[] = {"ImportNetworkDateLabel", "ImportResultsDateLabel", "ImportNbSectionsImportedLabel"};
  for (int row = 0; row < 3; ++row) {
    Label(dates, captions[row], QRect(8, 8 + row * 26, 150, 20));
    *values[row] = Label(dates, QStringLiteral("-"), QRect(160, 8 + row * 26, width - 168, 20));
    (*values[row])->setObjectName(QString::fromLatin1(names[row]));
  }

  ImportButton = new QPushButton(QStringLiteral("&Import"), sheet);
  ImportButton->setObjectName(QStringLiteral("ImportButton"));
  ImportButton->setGeometry(left, 376, 120, 28);
  ImportErrorLogInfoSpeedButton = new QToolButton(sheet);
  ImportErrorLogInfoSpeedButton->setObjectName(QStringLiteral("ImportErrorLogInfoSpeedButton"));
  ImportErrorLogInfoSpeedButton->setText(QStringLiteral("?"));
  ImportErrorLogInfoSpeedButton->setToolTip(QStringLiteral("Error log of the last import"));
  ImportErrorLogInfoSpeedButton->setGeometry(left + width - 28, 376, 28, 28);

  // A change of the current node, by mouse or keyboard, refreshes the dates and the count, while
  // the click below goes to the tagging.
  connect(ImportTreeView, &QTreeWidget::currentItemChanged, this, [this] { ImportTreeViewChange(); });
  connect(ImportTreeView, &QTreeWidget::itemClicked, this, [this] { ImportTreeViewClick(); });
  connect(ImportButton, &QPushButton::clicked, this, [this] { ImportButtonClick(); });
  connect(ImportErrorLogInfoSpeedButton, &QToolButton::clicked, this, [this] { ImportErrorLogInfoSpeedButtonClick(); });
  // The clicked signal, unlike toggled, comes for the user's action and not for setChecked.
  connect(ImportDuctbankOptimizerCB, &QCheckBox::clicked, this, [this] { ImportDuctbankOptimizerCBClick(); });
}

void TNetworkImportPage::CreateMenu() {
  PopupMenuImport = new QMenu(ImportTreeView);
  PopupMenuImport->setObjectName(QStringLiteral("PopupMenuImport"));
  TagImport = PopupMenuImport->addAction(QStringLiteral("Tag / UnTag"));
  TagImport->setShortcut(QKeySequence(Qt::Key_T));
  TagAllImport = PopupMenuImport->addAction(QStringLiteral("Tag All"));
  TagAllImport->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
  UntagAllImport = PopupMenuImport->addAction(QStringLiteral("UnTag All"));
  UntagAllImport->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
  for (QAction* item : {TagImport, TagAllImport, UntagAllImport}) {
    // The keys work only while the tree has the focus, so a plain T typed elsewhere is not taken
    // as a tag command. For this the actions have to belong to the tree as well as to the menu.
    item->setShortcutContext(Qt::WidgetShortcut);
    ImportTreeView->addAction(item);
  }
  connect(TagImport, &QAction::triggered, this, [this] { TagImportMenuItemClick(); });
  connect(TagAllImport, &QAction::triggered, this, [this] { navigator_.TagAllOfTree(ImportTreeView, true); });
  connect(UntagAllImport, &QAction::triggered, this, [this] { navigator_.TagAllOfTree(ImportTreeView, false); });
  connect(PopupMenuImport, &QMenu::aboutToShow, this, [this] { PopupMenuImportPopup(); });
  connect(ImportTreeView, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenuImport->popup(ImportTreeView->viewport()->mapToGlobal(at)); });
}

void TNetworkImportPage::SetStatusText(const QString& text) { navigator_.StatusBar->showMessage(text); }

// Reads the stored choices anew and overwrites what the controls showed. The page state has to
// exist; without it the method throws before it touches a control.
void TNetworkImportPage::EnterPage() {
  TNetworkPageServer server = Server();
  TNetworkPageState* state = navigator_.NetworkPageState();
  if (!state) throw std::logic_error("the import page exists in the network edition only");
  QVariantList& defaults = state->NetworkDefaults();
  core::LoadStudyDefaults(*server.Engine.StudyHedDefault, *server.Engine.SpecDataDefault, state->GetCaseId(),
                          kInstallationType, defaults);
  ImportCablePositionsConfigurationRG.SetItemIndex(defaults.value(kOptiCalcItem).toInt() - kOptiCalcBase);
  ImportDuctbankUpperDuctsCB->setChecked(defaults.value(kUpDuctFlagItem).toBool());
  const bool admin = IsAdministrator();
  ImportButton->setEnabled(admin);
  ImportErrorLogInfoSpeedButton->setEnabled(admin);
  FillImportTree(true);
}

void TNetworkImportPage::FillImportTree(bool keepTags) {
  TNetworkPageServer server = Server();
  // The name is kept instead of the node, since the fill may replace the nodes.
  const QString chosen = ImportTreeView->currentItem() ? ImportTreeView->currentItem()->text(0) : QString();
  oracle::FillNetworkTree(*ImportTreeView, server.Lists, *server.Engine.ParvoNetworkCase, keepTags);
  ImportTreeView->expandAll();
  // The node chosen before stays chosen, and its dates and count are read
  // again: after an import they are the new ones.
  if (!chosen.isEmpty()) {
    // The search goes through all levels, and with several nodes of that name the first one found
    // is taken. A name that is gone leaves the current node as the fill left it.
    const QList<QTreeWidgetItem*> found = ImportTreeView->findItems(chosen, Qt::MatchExactly | Qt::MatchRecursive);
    if (!found.isEmpty()) ImportTreeView->setCurrentItem(found.first());
  }
  // Called directly because no change signal comes when the current node stays the same; the
  // labels would then keep their old values.
  ImportTreeViewChange();
  SetStatusText(platform::ui::StringTable::Text(1227));
}

// A top node is a borough and shows a section count only; a node below it is a network, looked up
// by its id. With no current node the labels keep their text.
void TNetworkImportPage::ImportTreeViewChange() {
  QTreeWidgetItem* node = ImportTreeView->currentItem();
  if (!node) return;
  TNetworkPageServer server = Server();
  const TNetworkLists& lists = server.Lists;
  if (!node->parent()) {
    ImportNbSectionsImportedLabel->setText(QString::number(lists.CountSectionsOfBorough(node->text(0))));
    ImportNetworkDateLabel->setText(QStringLiteral("-"));
    ImportResultsDateLabel->setText(QStringLiteral("-"));
    return;
  }
  const QString networkId = lists.GetNetworkId(node->text(0));
  const QString networkDate = lists.GetLastNetworkImportDate(networkId);
  // Without an input data date the count is written as 0 and the lists are not asked for it. The
  // results date further down is handled on its own.
  if (networkDate.isEmpty()) {
    ImportNetworkDateLabel->setText(QStringLiteral("-"));
    ImportNbSectionsImportedLabel->setText(QStringLiteral("0"));
  } else {
    ImportNetworkDateLabel->setText(networkDate);
    ImportNbSectionsImportedLabel->setText(QString::number(lists.GetNetworkSectionCount(networkId)));
  }
  const QString resultsDate = lists.GetLastResultsImportDate(networkId);
  ImportResultsDateLabel->setText(resultsDate.isEmpty() ? QStringLiteral("-") : resultsDate);
}

void TNetworkImportPage::ImportTreeViewClick() { navigator_.TreeViewForTagClick(ImportTreeView); }

void TNetworkImportPage::TagImportMenuItemClick() {
  // Tells the shared tagging routine that the menu called it. The flag is cleared right after, so
  // that the next mouse click on the tree is not taken for a menu command.
  navigator_.TagFromMenu = true;
  navigator_.TreeViewForTagClick(ImportTreeView);
  navigator_.TagFromMenu = false;
}

void TNetworkImportPage::PopupMenuImportPopup() {
  const bool admin = IsAdministrator();
  for (QAction* item : {TagImport, TagAllImport, UntagAllImport}) item->setEnabled(admin);
}

void TNetworkImportPage::ImportDuctbankOptimizerCBClick() {
  // Hiding the group leaves its choice as it is, so the choice is back when the box is checked
  // again.
  ImportCablePositionsConfigurationRG.Box->setVisible(ImportDuctbankOptimizerCB->isChecked());
}

// Boroughs have no parent and are left out even when they show the tagged image, so callers may
// use the parent of each node. The pointers should not be kept across a new fill of the tree.
QList<QTreeWidgetItem*> TNetworkImportPage::TaggedNetworkNodes() const {
  QList<QTreeWidgetItem*> nodes;
  for (QTreeWidgetItemIterator it(ImportTreeView); *it; ++it)
    if ((*it)->parent() && navigator::TNavigatorForm::StateIndex(*it) == navigator::kTaggedImage) nodes << *it;
  return nodes;
}

void TNetworkImportPage::ImportButtonClick() {
  // Asked again at the click, because the button's state dates from EnterPage.
  if (!IsAdministrator()) return;
  const auto inform = [](const QString& text) {
    platform::ui::ShowMessageText(MessageKind::Information, MessageButtons::Ok, text);
  };
  // 1-4.
  if (TaggedNetworkNodes().isEmpty()) {
    platform::ui::ShowNumberedMessage(MessageKind::Information, MessageButtons::Ok, 1292);
    return;
  }
  // Only two combinations pass the next two checks: "Import new" with input data checked, and
  // "Update existing" with it unchecked. ImportNew and ImportNetwork are therefore both 1 or both
  // 0 in the first pass.
  const bool importNew = ImportCommandRG.ItemIndex() == 0;
  if (!importNew && ImportInputDataCB->isChecked()) {
    inform(QStringLiteral("WARNING! Update existing command doesn't work with 'Input data' option checked."));
    return;
  }
  if (importNew && !ImportInputDataCB->isChecked()) {
    inform(QStringLiteral("WARNING! Cannot import until the 'Input data' option has been checked"));
    return;
  }
  TNetworkPageServer server = Server();
  tables::TDBBaseEngine& engine = server.Engine;
  // A missing configuration table counts as no maintenance.
  if (engine.LumeraConfig && engine.LumeraConfig->IsMaintenanceInProgress()) {
    platform::ui::ShowMessageText(MessageKind::Warning, MessageButtons::Ok, QString::fromLatin1(kMaintenanceWarning));
    return;
  }
  // 5-6.
  ImportedNetworkList.clear();
  // Both lists have to be empty before the passes: RunImportPass takes an empty
  // ImportedNetworkList as the sign of the first pass, and a network refused in the last import
  // would otherwise be skipped again.
  RefusedInputNetworks.clear();
  TNetworkPageState* state = navigator_.NetworkPageState();
  if (!state) throw std::logic_error("the import page exists in the network edition only");
  if (ImportDuctbankOptimizerCB->isChecked()) {
    QVariantList& defaults = state->NetworkDefaults();
    // Read again from the tables first, so that the two choices are set on top of the stored
    // values and not on what the list in memory held.
    core::LoadStudyDefaults(*engine.StudyHedDefault, *engine.SpecDataDefault, state->GetCaseId(), kInstallationType,
                            defaults);
    // Index access needs a list that is already long enough, unlike value() in EnterPage, which
    // accepts a shorter one.
    defaults[kOptiCalcItem] = ImportCablePositionsConfigurationRG.ItemIndex() + kOptiCalcBase;
    defaults[kUpDuctFlagItem] = ImportDuctbankUpperDuctsCB->isChecked();
    // Committed only when the save reports success; the import goes on in either case.
    tables::StudyTablesTransaction transaction(engine);
    if (core::SaveStudyDefaults(*engine.StudyHedDefault, *engine.SpecDataDefault, state->GetCaseId(),
                                kInstallationType, defaults))
      transaction.Commit();
  }
  // 7.
  int errorTotal = 0;
  // Runs for "Update existing" too: with no input data to import, the job still asks for the study
  // cases. A false result skips the later passes and the closing message.
  if (RunImportPass(kInputDataPass, errorTotal)) {
    bool stopped = false;
    if (ImportLoadFlowResultsCB->isChecked()) stopped = !RunImportPass(kResultsPass, errorTotal);
    // A stop in the results pass leaves the optimizer out, while errors alone do not.
    if (!stopped && ImportDuctbankOptimizerCB->isChecked()) stopped = !RunImportPass(kOptimizerPass, errorTotal);
    // The total runs over all passes: 2 errors in the input data and 1 in the results give 3, so
    // the warning and the log appear. After a stop in a later pass neither text is shown, only the
    // log if errors were counted.
    if (!stopped && errorTotal < 1) {
      platform::ui::ShowNumberedMessage(MessageKind::Information, MessageButtons::Ok, 1371);
    } else if (!stopped) {
      // Errors are no success: a network whose files hold errors was left as it was.
      platform::ui::ShowMessageText(MessageKind::Warning, MessageButtons::Ok, ImportErrorsText(errorTotal));
      ImportErrorLogInfoSpeedButtonClick();
    } else if (errorTotal > 0) {
      ImportErrorLogInfoSpeedButtonClick();
    }
  }
  // 8.
  platform::ui::HourglassCursor wait;
  // The lists come before the tree, which is filled from them. Jobs that ended before a stop may
  // have changed the data, so this step does not depend on the outcome.
  if (ReloadNetworkLists) ReloadNetworkLists();
  FillImportTree(true);
  state->ClearSectionsInMemory();
  if (NetworksChanged) NetworksChanged();
}

// Posts one job per tagged network and waits on it before the next. False means that a post was
// refused or the meter reported a stop, and the caller then starts no further pass. Errors inside
// a job only add to errorTotal, which the caller sets to 0 once for all passes.
bool TNetworkImportPage::RunImportPass(ImportPass pass, int& errorTotal) {
  // 1-2.
  const bool firstPass = ImportedNetworkList.isEmpty();
  TImportNetworkMeterForm* meter = Meter();
  if (!meter) throw std::logic_error("importing a network needs the import meter");
  meter->SelectImportMode();
  meter->SetMinimizeOnStart(false);
  TNetworkPageServer server = Server();
  tables::TDBBaseEngine& engine = server.Engine;
  const TImportJobTables tables{*engine.ParvoCommandImport, *engine.ParvoImportNetwork, *engine.ParvoImportErrorLog};
  // Declared before rejects, whose function holds a reference to it and uses it during the loop.
  tables::TRecordLocation location([&engine] { return &engine; });
  const TRejectedSectionTables rejects{
      *engine.ParvoRejectSection, *engine.Section, *engine.SectionInt,
      [&](const QString& idStudy, int execuNo, QString& title) {
        if (!location.LocateStudyExecution(idStudy, execuNo)) return false;
        title = engine.Study->GetStoredExecuTitle();
        return true;
      }};
  TImportJobFlags flags;
  // The && binds before the ?:, so both parts have to hold for a 1. In the order below, "Update
  // existing" posts 0, 0, 1, 0, 0 in the first pass and 0, 0, 0, 1, 0 in the results pass.
  flags.ImportNew = pass == kInputDataPass && ImportCommandRG.ItemIndex() == 0 ? 1 : 0;
  flags.ImportNetwork = pass == kInputDataPass && ImportInputDataCB->isChecked() ? 1 : 0;
  flags.GenerateStudyCases = pass == kInputDataPass ? 1 : 0;
  flags.ImportResults = pass == kResultsPass && ImportLoadFlowResultsCB->isChecked() ? 1 : 0;
  flags.Optimize = pass == kOptimizerPass && ImportDuctbankOptimizerCB->isChecked() ? 1 : 0;
  const QString programFolder = core::AddTrailingBackslash(core::ProgramFolder());
  // 3.
  int jobCount = 0;
  for (QTreeWidgetItem* node : TaggedNetworkNodes()) {
    const QString name = node->text(0);
    const QString networkId = server.Lists.GetNetworkId(name);
    if (pass != kInputDataPass && RefusedInputNetworks.contains(networkId)) continue;
    const bool importsInputData = pass == kInputDataPass && flags.ImportNetwork;
    // The value to compare with after the job. With 7 before, 7 after and 3 errors the network
    // counts as refused and later passes skip it; with 8 after, it stays in despite the errors.
    const int importedBefore = importsInputData ? LastInputDataImport(*engine.ParvoNetworkCase, networkId) : 0;
    const qint64 id = PostImportJob(tables, server.CurrentUserId, networkId, flags);
    // A refused job (the server's message already shown) ends the import.
    if (id == 0) return false;
    TImportLogHeader header;
    header.PostedDate = core::DateToStr(QDate::currentDate());
    header.PostedTime = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    // Has to be set before ShowModal, which waits on this job.
    meter->SetCommandId(id);
    // Carries the window state over: a meter minimized during the first job starts minimized for
    // the next one.
    if (jobCount > 0) meter->SetMinimizeOnStart(meter->isMinimized());
    ++jobCount;
    // Leaves before the log is written and, in the first pass, before the network joins
    // ImportedNetworkList; networks finished earlier stay in it.
    if (meter->ShowModal() == kStoppedJob) return false;
    if (firstPass) ImportedNetworkList << name;
    // As the meter read it at the job's end: a later read that fails would count none.
    errorTotal += meter->ErrorCount();
    // Only input data refused as a whole stop the network's later passes: a
    // written pass whose errors are rejected sections still wants the load
    // flows of the others.
    if (importsInputData && meter->ErrorCount() > 0 &&
        LastInputDataImport(*engine.ParvoNetworkCase, networkId) == importedBefore)
      RefusedInputNetworks.insert(networkId);
    header.FileName = ImportLogFileName(programFolder, name);
    header.Borough = node->parent()->text(0);
    header.Network = name;
    header.Elapsed = meter->ShowTimeLabel->text();
    // Read while the command still exists, since RemoveCommand below takes it away.
    QStringList lines = ImportPassLogLines(pass, header, ImportJobLogLines(tables, id));
    // Rejected sections are listed once per network, in the first pass, and not again by the
    // results and optimizer passes.
    if (firstPass) lines << RejectedSectionLogLines(rejects, networkId);
    // The passes of one import share one file name per network, so the last argument is false in
    // the first pass and true in the later ones.
    WriteLogFile(header.FileName, lines, !firstPass);
    RemoveCommand(*engine.ParvoCommandImport, id);
  }
  // 4.
  if (core::VelcorForm && core::VelcorForm->isMinimized()) {
    // Done at the end of each completed pass, so a minimized main window is back before the caller
    // shows its messages.
    core::VelcorForm->ShowNavigator();
    core::VelcorForm->showMaximized();
  }
  return true;
}

// Covers the networks whose first job ran to its end in the last import; the list is empty until
// an import has got that far.
void TNetworkImportPage::ImportErrorLogInfoSpeedButtonClick() {
  TErrorLogForm log(&navigator_);
  log.setWindowTitle(QStringLiteral("List of errors detected during import"));
  log.SetImportNetworkList(ImportedNetworkList);
  log.exec();
}

}  // namespace velcor::network
