/*
 * Compares section results with results from elsewhere: a second program, files stored for another
 * version, or files kept for another database platform. The first command collects sections and
 * hands them, together with this object, to a comparison that counts differences. The other three
 * share one path that collects sections, solves them on the server when input data is compared,
 * then opens each section and compares files. All of them work on QASections, which must be filled
 * before a comparison starts, and on the data folder, which is moved to the section's QA folder on
 * the way. That folder text is shared program state, so after a command it keeps the value set
 * last.
 */
#include "velcor/network/ui/network_qa_commands.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <stdexcept>

#include "platform/os/registry.h"
#include "platform/ui/message_service.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/editions.h"
#include "velcor/core/folders.h"
#include "velcor/core/list_item_text.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/text_files.h"
#include "velcor/core/words.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/execution/deck_folder.h"
#include "velcor/execution/ui/calculation_form.h"
#include "velcor/execution/ui/compare_form.h"
#include "velcor/execwindow/engine_status.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/qa_result_files.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/study_command_neighbours.h"
#include "velcor/navigator/ui/view_diff_form.h"
#include "velcor/network/analysis_jobs.h"
#include "velcor/network/command_detail_tables.h"
#include "velcor/network/command_tables.h"
#include "velcor/network/contingency_table.h"
#include "velcor/network/dynamic_rating_report_event.h"
#include "velcor/network/network_lists.h"
#include "velcor/network/network_page_state.h"
#include "velcor/network/qa_folders.h"
#include "velcor/network/qa_version_files.h"
#include "velcor/network/section_report_preparation.h"
#include "velcor/network/steady_state_report_tables.h"
#include "velcor/network/section_solve.h"
#include "velcor/network/ui/design_run_form.h"
#include "velcor/network/ui/error_log_form.h"
#include "velcor/network/ui/lumera_qa_compare_form.h"
#include "velcor/network/ui/network_node_info.h"
#include "velcor/network/ui/network_page.h"
#include "velcor/network/ui/network_section_commands.h"
#include "velcor/network/ui/network_solve_commands.h"
#include "velcor/network/ui/program_report_client_solver.h"
#include "velcor/tables/db_base_engine.h"

namespace velcor::network {
namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

// The section list's QA items, in menu order.
enum QaMenuItem { kCompareQaItem, kShowDiffQaItem, kVersionQaItem, kPcToUnixQaItem };

const std::string kQaCommandSettingsKey = "Software\\Quom\\Lumera\\QA";
constexpr int kQaScopeOnlyHeight = 199;
constexpr int kQaWindowDesignLoadType = 2;

QString QaRegistryText(const platform::os::Registry& registry, const char* name, const QString& fallback) {
  // The fallback counts just for a value that is absent; a stored empty text comes back as empty.
  const auto value = registry.ReadString(kQaCommandSettingsKey + "\\" + name, "");
  return value ? QString::fromStdString(*value) : fallback;
}

void PutQaRegistryText(platform::os::Registry& registry, const char* name, const QString& value) {
  registry.WriteString(kQaCommandSettingsKey + "\\" + name, "", value.toStdString());
}

QString QaFlagText(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// Where the data folder lives; a fallback when no data module is made.
QString& QaDataFolderText() {
  // Returned by reference because callers assign through it. Without the data module the
  // assignments land in this static text and last until the program ends.
  static QString withoutData;
  return core::VelcorData ? core::VelcorData->DataFolder : withoutData;
}

QString QaCurrentUser() { return core::VelcorData ? core::VelcorData->CurrentUserId() : QString(); }

void RemoveQaWorkFile(const QString& folder, const char* name) {
  // A file that does not exist is no error: remove then returns false, and the result is ignored.
  QFile::remove(execwindow::NativeFileName(folder + QLatin1String(name)));
}

void QaReportLine(QFile& status, const QString& text = QString()) {
  QString written;
  core::WriteReportLine(status, text, written);
}

}  // namespace

// Flags are kept as the texts 1 and 0, and whatever is not exactly 1 reads as off. With nothing
// stored yet the PC database is on, the UNIX one off and the directories are empty.
void TQaSettings::Read() {
  const platform::os::Registry registry;
  OnPCDatabase = QaRegistryText(registry, "Make QA on PC oracle database", QStringLiteral("1")) == QLatin1String("1");
  OnUnixDatabase =
      QaRegistryText(registry, "Make QA on UNIX oracle database", QStringLiteral("0")) == QLatin1String("1");
  PCDirectory = QaRegistryText(registry, "QA directory where to create data files of PC oracle database", {});
  UnixDirectory = QaRegistryText(registry, "QA directory where to create data files of UNIX oracle database", {});
  LumeraInputDataDirectory = QaRegistryText(registry, "LUMERA directory for input data files", {});
}

// Value names must match those in Read letter for letter, or a saved setting comes back as its
// fallback.
void TQaSettings::Write() const {
  platform::os::Registry registry;
  PutQaRegistryText(registry, "Make QA on PC oracle database", QaFlagText(OnPCDatabase));
  PutQaRegistryText(registry, "Make QA on UNIX oracle database", QaFlagText(OnUnixDatabase));
  PutQaRegistryText(registry, "QA directory where to create data files of PC oracle database", PCDirectory);
  PutQaRegistryText(registry, "QA directory where to create data files of UNIX oracle database", UnixDirectory);
  PutQaRegistryText(registry, "LUMERA directory for input data files", LumeraInputDataDirectory);
}

TNetworkQaCommands::TNetworkQaCommands(TNetworkPage& page, navigator::TNavigatorForm& navigator)
    : QObject(&page), page_(page), navigator_(navigator) {
  Settings.Read();
  // The three dialogs are called through function members, so a caller can replace them and run
  // the commands without a modal window.
  RunCompareDialog = [](TLumeraQACompareForm& dialog) { return dialog.ShowModal(); };
  RunVersionDialog = [](execution::TCompareForm& dialog) { return dialog.exec(); };
  ShowReport = [](TErrorLogForm& window) { window.exec(); };
  // Items are taken by position, so the page must have created them in the order of QaMenuItem
  // before this object is made.
  const QList<QAction*>& items = page.QaItems;
  connect(items.at(kCompareQaItem), &QAction::triggered, this, [this] { NetworkCompareForQAMenuItemClick(); });
  connect(items.at(kShowDiffQaItem), &QAction::triggered, this, [this] { NetworkShowDiffForQAMenuItemClick(); });
  connect(items.at(kVersionQaItem), &QAction::triggered, this,
          [this] { NetworkLumeraQAVersionToVersionMenuItemClick(); });
  connect(items.at(kPcToUnixQaItem), &QAction::triggered, this,
          [this] { NetworkLumeraQAComparePCtoUniXMenuItemClick(); });
  connect(page.NetworkSectionListPopupMenu, &QMenu::aboutToShow, this, &TNetworkQaCommands::EnableItems);
}

TNetworkQaCommands::~TNetworkQaCommands() { QASections.DetachAll(); }

void TNetworkQaCommands::EnableItems() {
  const TNetworkPageState& state = page_.State();
  const QList<QAction*>& items = page_.QaItems;
  const bool lines = page_.ListOffersSections();
  // The comparison stays available without section lines, since its batch mode walks the networks
  // itself. With lines shown it is off under the failed filter, which is the filter it sets at its
  // end.
  items.at(kCompareQaItem)->setEnabled(!lines || state.NetworkSectionFilter != kQaFailedFilter);
  items.at(kShowDiffQaItem)->setEnabled(lines);
  items.at(kVersionQaItem)->setEnabled(lines);
  items.at(kPcToUnixQaItem)->setEnabled(lines);
}

void TNetworkQaCommands::CollectSectionsForQA(int group, bool failingOnly, bool engineOnly) {
  // The collection reads the page's state, so the selection in the list has to be stored there
  // first.
  page_.StoreListSelectionInTags();
  network::CollectSectionsForQA(page_.State(), group, failingOnly, engineOnly, page_.State().AnalysisReportViewOption,
                                QASections);
}

QString TNetworkQaCommands::ContingencyOfBox(const QString& given) const {
  // A disabled box wins over a given tag: the answer is the base case even when the caller names
  // another contingency. With the box enabled, a given tag comes next and the box's own text last.
  if (!page_.NetworkContingencyCB->isEnabled()) return kBaseCaseTag;
  return given.isEmpty() ? page_.NetworkContingencyCB->currentText().trimmed() : given;
}

int TNetworkQaCommands::CompareNetworkResults(QStringList& report, const QString& contingencyTag, bool engineOnly) {
  TNetworkPageServer server = page_.Server();
  TNetworkPageState& state = page_.State();
  TQaComparison comparison{server.Engine, server.Lists, *this, QaDataFolderText()};
  comparison.QaRoot = Settings.Root();
  comparison.CaseId = state.GetCaseId();
  comparison.Kind = state.AnalysisReportViewOption;
  comparison.ModeOfAnalysis = state.ModeOfAnalysis;
  comparison.ContingencyEnabled = page_.NetworkContingencyCB->isEnabled();
  comparison.EngineOnly = engineOnly;
  // New lines must be added behind those already in the report; the batch run counts on that to
  // find the ones of each network.
  return network::CompareNetworkResults(comparison, QASections, ContingencyOfBox(contingencyTag), report);
}

void TNetworkQaCommands::SetQADataFolder(const QString& name, const QString& borough, const QString& network) {
  const TNetworkPageState& state = page_.State();
  // The current folder is input and target at once: the new text is worked out from it before the
  // assignment. Each call therefore sees the folder that the previous call left, besides the root
  // from the settings.
  QaDataFolderText() = QaDataFolder(Settings.Root(), QaDataFolderText(), name, borough, network,
                                  state.AnalysisReportViewOption, state.ModeOfAnalysis);
}

void TNetworkQaCommands::NetworkCompareForQAMenuItemClick() {
  TNetworkPageState& state = page_.State();
  const int kind = state.AnalysisReportViewOption;
  TLumeraQACompareForm dialog(page_.NetworkListBox->window());
  dialog.SetQAScope(QAGroupOption);
  dialog.PCQAonOracleCB->setChecked(Settings.OnPCDatabase);
  dialog.UnixQAonOracleCB->setChecked(Settings.OnUnixDatabase);
  dialog.DirectoryForVelcorInputDataFilesEdit->setText(Settings.PCDirectory);
  dialog.DirectoryForVelcorInputDataFilesUnixEdit->setText(Settings.UnixDirectory);
  dialog.DirectoryForLumeraInputDataFilesEdit->setText(Settings.LumeraInputDataDirectory);
  dialog.SetAnalysisKind(kind);
  dialog.StartInBatchModeCBClick();
  // Any answer other than 1 leaves scope, settings and registry as they were.
  if (RunCompareDialog(dialog) != 1) return;
  const bool batch = dialog.StartInBatchModeCB->isChecked();
  const bool engineOnly = dialog.QAEngineCB->isChecked();
  // In batch mode the collection is done network by network in CompareBatch, so the page's current
  // sections are not gathered here.
  if (!batch) CollectSectionsForQA(dialog.GetQAScope(), false, false);

  QAGroupOption = dialog.GetQAScope();
  Settings.OnPCDatabase = dialog.PCQAonOracleCB->isChecked();
  Settings.OnUnixDatabase = dialog.UnixQAonOracleCB->isChecked();
  Settings.PCDirectory = dialog.DirectoryForVelcorInputDataFilesEdit->text().trimmed();
  Settings.UnixDirectory = dialog.DirectoryForVelcorInputDataFilesUnixEdit->text().trimmed();
  Settings.LumeraInputDataDirectory = dialog.DirectoryForLumeraInputDataFilesEdit->text().trimmed();
  // The PC directory wins when both databases are ticked; the UNIX one is taken only with the PC
  // box cleared. The trailing backslash is needed because file names are later joined to the
  // folder directly.
  QaDataFolderText() =
      core::AddTrailingBackslash(Settings.OnPCDatabase ? Settings.PCDirectory : Settings.UnixDirectory);
  Settings.Write();

  QStringList report;
  const int total = batch ? CompareBatch(dialog, report) : CompareNetworkResults(report, QString(), engineOnly);
  platform::ui::ShowMessageText(MessageKind::Information, MessageButtons::Ok, QaDifferenceMessage(total, kind));
  if (total > 0) {
    page_.State().MessageList = report;
    TErrorLogForm window(page_.NetworkListBox->window());
    window.setWindowTitle(
        QStringLiteral("Show section(s) found with differences in results between LUMERA and VELCOR"));
    window.SetLogLines(report);
    ShowReport(window);
  }
  // Applied whatever the total, so the list ends up under the failed filter after a completed
  // comparison.
  page_.SetSectionFilter(kQaFailedFilter, true);
}

int TNetworkQaCommands::CompareBatch(TLumeraQACompareForm& dialog, QStringList& report) {
  TNetworkPageState& state = page_.State();
  // The design run has no contingencies; the dialog is closed, so its
  // buttons' visibility tells nothing now.
  const bool baseCase = dialog.BaseCaseRB->isChecked() || state.AnalysisReportViewOption == 1;
  const bool engineOnly = dialog.QAEngineCB->isChecked();
  QList<QTreeWidgetItem*> networks;
  for (QTreeWidgetItemIterator it(page_.NetworkTreeView); *it; ++it)
    if (NodeLevel(*it) == kNetworkNodeLevel) networks << *it;
  QTreeWidgetItem* selected = page_.NetworkTreeView->currentItem();
  // Starts at the selected network and goes on to the end of the tree, leaving out those above it.
  // With five networks and the third selected, i runs over 2, 3 and 4; without a network selected
  // it starts at 0.
  const int start = selected && NodeLevel(selected) == kNetworkNodeLevel ? networks.indexOf(selected) : 0;
  int total = 0;
  bool written = false;
  for (int i = std::max(start, 0); i < networks.size(); ++i) {
    QTreeWidgetItem* node = networks.at(i);
    // TreeTag is raised around the change of selection alone and is back at 0 before the explicit
    // call below loads the network.
    page_.TreeTag = 1;
    page_.NetworkTreeView->setCurrentItem(node);
    page_.TreeTag = 0;
    if (!baseCase) {
      page_.FillContingencyList(node);
      if (page_.NetworkContingencyCB->count() > 1) page_.NetworkContingencyCB->setCurrentIndex(1);
    }
    page_.NetworkLoadMenuItemClick(true);
    // The dialog's scope plays no part here: each network is collected with group 3.
    CollectSectionsForQA(3, false, engineOnly);
    const QString networkName = core::ExtractTextBeforeParenthesis(node->text(0)).trimmed();
    const QString borough =
        node->parent() ? core::ExtractTextBeforeParenthesis(node->parent()->text(0)).trimmed() : QString();
    // The folder follows the network before its comparison, which is given the folder text when it
    // is set up.
    SetQADataFolder(QStringLiteral("Default"), borough, networkName);
    QString contingency = kBaseCaseTag;
    if (!baseCase) {
      // Takes the first ticked contingency: ticks 0, 1, 1 give the second tag. With none ticked
      // the text stays empty, and ContingencyOfBox falls back on the box. The two lists are read
      // up to the end of the shorter one.
      contingency.clear();
      if (const TParvoNetworkRec* record = state.NetworkRecord(networkName))
        for (int c = 0; c < record->Checked.size() && c < record->ContingencyTags.size(); ++c)
          if (record->Checked.at(c) == QLatin1String("1")) {
            contingency = record->ContingencyTags.at(c);
            break;
          }
    }
    const int before = report.size();
    total += CompareNetworkResults(report, contingency, engineOnly);
    if (report.size() == before) continue;
    QFile file(execwindow::NativeFileName(core::ProgramFolder() + QStringLiteral("LumeraVsVelcorQa.rpt")));
    // The first successful opening clears the file of an earlier batch, later ones append. A
    // failed opening skips the file alone: the lines stay in the report and the differences in the
    // total.
    if (!file.open(written ? QIODevice::Append : QIODevice::WriteOnly | QIODevice::Truncate)) continue;
    written = true;
    for (int line = before; line < report.size(); ++line) QaReportLine(file, report.at(line));
  }
  return total;
}

// Runs one calculation in a form of its own and returns when that form closes. Nothing is reported
// back, so the caller has to judge the run by other means, such as the files in the folder.
void TNetworkQaCommands::RunEngine(const QString& runFolder, bool transient, const QString& networkName,
                                   const QString& sectionTitle) {
  execution::TCalculationForm calculation(page_.NetworkListBox->window());
  calculation.SetRunDirectory(runFolder);
  if (transient)
    calculation.SelectTransientEngine();
  else
    calculation.SelectSteadyStateEngine();
  // The labels name the network and section for this run only.
  const QString studyCaption = calculation.Label1->text();
  const QString executionCaption = calculation.Label2->text();
  calculation.Label1->setText(QStringLiteral("Network:"));
  calculation.Label2->setText(QStringLiteral("Section:"));
  calculation.StudyLabel->setText(networkName);
  calculation.ExecutionLabel->setText(sectionTitle);
  calculation.exec();
  calculation.Label1->setText(studyCaption);
  calculation.Label2->setText(executionCaption);
}

// True means that the run was carried through and gathered, not that it succeeded: an engine
// failure is reported in run.Failure. False comes back only when a design run lacks its percent
// temperatures.
bool TNetworkQaCommands::SolveInWindow(TParvoSectionInfo& section, int kind, const QString& contingencyTag,
                                       TQaWindowRun& run) {
  TNetworkPageServer server = page_.Server();
  TNetworkPageState& state = page_.State();
  const QString networkName = section.GetNetworkName(server.Lists).trimmed();
  // The folder is set first because the marker below is written into it.
  SetQADataFolder(QStringLiteral("Default"), section.GetBoroughName(server.Lists).trimmed(), networkName);
  // The marker makes the window write its QA result file and keep its deck.
  {
    QFile marker(execwindow::NativeFileName(QaDataFolderText() + QStringLiteral("compare.ok")));
    if (marker.open(QIODevice::WriteOnly | QIODevice::Truncate)) QaReportLine(marker, QStringLiteral("compare"));
  }
  QStringList values;
  if (kind == 1) {
    // The tests stop at the first that fails, so a missing table is never called. A design run
    // needs at least one value; the other kinds pass a single fixed entry instead.
    if (!server.Engine.SSReportGeneralDRun ||
        !server.Engine.SSReportGeneralDRun->SelectPercentTemps(state.GetCaseId(), kQaWindowDesignLoadType,
                                                               contingencyTag, section, values) ||
        values.isEmpty()) {
      platform::ui::ShowMessageText(MessageKind::Plain, MessageButtons::Ok,
                                    QStringLiteral("Cannot make the calculation! Missing input data."));
      return false;
    }
  } else {
    values << QStringLiteral("CONTINGENCY");
  }
  state.LoadNetworkDefaults(server.Engine);
  const QString workFolder = core::AddTrailingBackslash(execution::DeckFolder(QaCurrentUser()));
  // Files of an earlier run are removed so that they cannot be taken for this one's. Kind 2
  // removes Sstate.tab alone, kind 7 also trans.tab, and kind 15 also topt6.txt and trans.dat,
  // four files in all.
  RemoveQaWorkFile(workFolder, "Sstate.tab");
  if (kind >= 5) RemoveQaWorkFile(workFolder, "trans.tab");
  if (kind == 15 || kind == 16) {
    RemoveQaWorkFile(workFolder, "topt6.txt");
    RemoveQaWorkFile(workFolder, "trans.dat");
  }

  const TSectionToOpen open = SolvedSectionToOpen(page_, section, kind, contingencyTag, networkName);
  execwindow::TExecutionFormArguments arguments = SectionWindowArguments(open, state, &server.Engine);
  arguments.Comments = QString::number(kind) + QStringLiteral(",QA");
  arguments.BatchMode = true;
  arguments.ContingencyList = values;
  SolveInHiddenWindow(navigator_, arguments, SectionWindowCaption(section.GetTitle(), contingencyTag, core::IsDynamicRatingEdition()), networkName,
                      [&run, kind](execwindow::TExecutionForm& window) {
                        // Failure text and results are fetched while the window is at hand. They
                        // go into run, which belongs to the caller, so they remain after the
                        // window has gone.
                        run.Failure = execwindow::EngineRunFailure(window.WorkFolder(), kind >= 5);
                        window.Record().CollectQaResults(run.Values);
                        run.ResultBase = window.QaResultBase;
                      });
  run.EngineParameterFile = workFolder + QStringLiteral("engparam.txt");
  return true;
}

// Returns null when the section commands are absent or no window comes up, and callers must check
// for that. The window uses the kind shown by the page, not one passed in.
execwindow::TExecutionForm* TNetworkQaCommands::OpenSectionWindow(TParvoSectionInfo& section,
                                                                  const QString& contingencyTag) {
  auto* sections = page_.findChild<TNetworkSectionCommands*>();
  if (!sections) return nullptr;
  const TSectionToOpen open =
      SolvedSectionToOpen(page_, section, page_.State().AnalysisReportViewOption, contingencyTag);
  execwindow::TExecutionForm* window = sections->OpenSectionWindow(open);
  if (!window) return nullptr;
  navigator::StudyCommandNeighboursService()->ShowExecutionWindow(*window, true);
  // Opened before it is registered and made current, so that a comparison finds it loaded.
  window->OpenIfNotYetOpened();
  // The comparison counts the differences of the main window's active execution window.
  navigator::StudyCommandNeighboursService()->RegisterExecutionWindow(*window);
  core::CurrentExecutionWindow = window;
  return window;
}

void TNetworkQaCommands::NetworkLumeraQAVersionToVersionMenuItemClick() {
  CompareStoredVersions(TStoredFiles::ChosenVersion);
}

void TNetworkQaCommands::NetworkLumeraQAComparePCtoUniXMenuItemClick() {
  CompareStoredVersions(TStoredFiles::UnixDatabase);
}

void TNetworkQaCommands::NetworkShowDiffForQAMenuItemClick() { CompareStoredVersions(TStoredFiles::LumeraInputData); }

void TNetworkQaCommands::CompareStoredVersions(TStoredFiles stored) {
  const QString contingency = ContingencyOfBox(QString());
  TLumeraQACompareForm scope(page_.NetworkListBox->window());
  scope.SetQAScope(QAGroupOption);
  scope.resize(scope.width(), kQaScopeOnlyHeight);
  if (RunCompareDialog(scope) != 1) return;
  const bool inputData = stored == TStoredFiles::LumeraInputData;
  // The scope picked here serves this command alone; QAGroupOption keeps the one from the results
  // comparison. Only the input-data comparison narrows the collection to failing sections.
  CollectSectionsForQA(scope.GetQAScope(), inputData, false);
  // A stopped solve ends the command here, because some sections would have no fresh result to
  // compare.
  if (inputData && !SolveSectionsInDebugMode(contingency)) return;
  CompareStoredFiles(stored, contingency);
}

bool TNetworkQaCommands::SolveSectionsInDebugMode(const QString& contingency) {
  TNetworkPageServer server = page_.Server();
  tables::TDBBaseEngine& engine = server.Engine;
  const TNetworkPageState& state = page_.State();
  TAnalysisJobTables tables{*engine.ParvoCommandAnalysis, *engine.ParvoAnalysisSection,
                            *engine.ParvoAnalysisNetwork, *engine.ParvoAnalysisErrorLog,
                            *engine.ParvoNetworkCase,     *engine.ParvoContingency};
  TAnalysisJobs::Context context;
  context.UserId = server.CurrentUserId;
  context.CaseId = state.GetCaseId();
  context.ModeOfAnalysis = state.ModeOfAnalysis;
  const TNetworkLists* lists = &server.Lists;
  // Captures a pointer to the lists reached through the local server, so the jobs object must not
  // outlive this method.
  context.NetworkName = [lists](const QString& id) { return lists->GetNetworkName(id); };
  TAnalysisJobs jobs(tables, context);
  auto* solveCommands = page_.findChild<TNetworkSolveCommands*>();
  // Checked before the first command is built, so a missing meter leaves no rows behind.
  if (!solveCommands || !solveCommands->WaitForJob) throw std::logic_error("the solve meter is not wired");
  // The job asks exactly the run its rows and its debug file name stand for.
  const bool design = navigator_.Desktop.DesignRun;
  // Outside a design run a single row with 0 is asked. A design run takes the temperatures of the
  // existing form, or those remembered by the desktop when there is no form.
  const QStringList percents = !design           ? QStringList{QStringLiteral("0")}
                               : DesignRunForm ? DesignRunForm->Temperatures()
                                               : navigator_.Desktop.DesignRunTemperatures;
  for (int i = 0; i < QASections.Count(); ++i) {
    const TParvoSectionInfo& section = *QASections.GetItem(i);
    // Each section gets a command of its own, because the debug file name is set per command and
    // names one section.
    const qint64 id = jobs.BuildAnalysisCommand({design, !design, false}, true, SteadyStateJob, 0, false);
    const int contingencyId = engine.ParvoContingency->LookupContingencyId(section.GetIdStudy(), contingency);
    // The name must agree with the one put together in CompareStoredFiles from study, execution
    // number, 1 for design or 2 otherwise, contingency and version. A change on one side would
    // leave the server's file unfound.
    engine.ParvoCommandAnalysis->SetDebugFileName(QaResultFileName(section.GetIdStudy(), section.GetExecuNo(),
                                                                   design ? 1 : 2, contingencyId,
                                                                   core::GetVersionNumber()));
    // Three temperatures give three rows under one command. A text that is no number becomes 0
    // through toInt.
    for (const QString& percent : percents)
      jobs.AddAnalysisSectionRow(id, section.GetSectionId(), section.GetIdStudy(), contingency, percent.toInt());
    jobs.PostAnalysisCommand();
    // The job must end before the next section is started; a stop here also leaves the remaining
    // sections unsolved.
    if (!solveCommands->WaitForJob({id, QString(), false, 0})) {
      // The stopped job's row stays for the server to end.
      platform::ui::ShowMessageText(MessageKind::Information, MessageButtons::Ok, kAnalysisAbortedMessage);
      return false;
    }
    jobs.DeleteAnalysisCommand(id);
  }
  return true;
}

void TNetworkQaCommands::CompareStoredFiles(TStoredFiles stored, const QString& contingency) {
  TNetworkPageServer server = page_.Server();
  const int kind = page_.State().AnalysisReportViewOption;
  const bool platformMode = stored == TStoredFiles::UnixDatabase;
  const bool inputData = stored == TStoredFiles::LumeraInputData;

  // The navigator owns the viewer, so the last comparison can still be shown after this method
  // returns.
  navigator_.LastCompareViewer = std::make_unique<navigator::TViewDiffForm>();
  execution::TCompareForm compare;
  compare.SetMultiExecutionMode();
  if (platformMode) {
    compare.VersionLabel->setText(compare.VersionLabel->toolTip());
    compare.Tag = 1;
  }
  if (inputData) compare.Tag = 2;
  if (RunVersionDialog(compare) != QDialog::Accepted) return;
  const QString chosenText = compare.VersionListCB->currentText();
  // The converted text goes into file names, the text as chosen into titles and messages.
  const QString chosen = core::RemoveDecimalPoint(chosenText);
  const QString diffReport = compare.DiffReportFileNameEdit->text().trimmed();
  const QString statusName = compare.StatusReportFileNameEdit->text().trimmed();
  // Removed up front, so that differences of an earlier comparison are not shown as this one's.
  QFile::remove(execwindow::NativeFileName(diffReport));
  const QString versionFile = QStringLiteral("QAVersionFiles.") + chosen;
  if (platformMode) {
    navigator_.QaPcResultsFolder = core::AddTrailingBackslash(Settings.PCDirectory);
    navigator_.QaUnixResultsFolder = core::AddTrailingBackslash(Settings.UnixDirectory);
  }

  QFile status;
  navigator::QaCompareCounters counters;
  // The entry, the titles and the counters live outside the loop because the comparison carries
  // them from one section to the next.
  QTreeWidgetItem* currentStudyEntry = nullptr;
  QStringList studyTitles;
  int processed = 0;
  try {
    for (int i = 0; i < QASections.Count(); ++i) {
      TParvoSectionInfo& section = *QASections.GetItem(i);
      const QString networkName = section.GetNetworkName(server.Lists).trimmed();
      SetQADataFolder(QStringLiteral("Default"), section.GetBoroughName(server.Lists).trimmed(), networkName);
      // The version files are kept per QA folder: each section reads its own.
      TParvoQASectionVersionFileList versions;
      TParvoQASectionVersionFileList unixVersions;
      QString storedFile;
      QString resultFile;
      if (platformMode) {
        versions.LoadFromFile(navigator_.QaPcResultsFolder, versionFile);
        unixVersions.LoadFromFile(navigator_.QaUnixResultsFolder, versionFile);
        const TParvoQASectionVersionFile* pc =
            versions.Find(section.GetTitle(), contingency, QString::number(kind), chosen);
        const TParvoQASectionVersionFile* other =
            unixVersions.Find(section.GetTitle(), contingency, QString::number(kind), chosen);
        // Both platforms must have a record; with one missing both names stay empty and the
        // section counts as not compared.
        if (pc && other) {
          resultFile = navigator_.QaPcResultsFolder + pc->GetFileName();
          storedFile = navigator_.QaUnixResultsFolder + other->GetFileName();
        }
      } else if (inputData) {
        // The window takes the server's debug file in the QA folder as its QA output.
        QFile marker(execwindow::NativeFileName(QaDataFolderText() + QStringLiteral("compare.ok")));
        // The marker has to be in place before the window opens below. One that is already there
        // is left as it is.
        if (!marker.exists() && marker.open(QIODevice::WriteOnly | QIODevice::Truncate))
          QaReportLine(marker, QStringLiteral("compare"));
      } else {
        versions.LoadFromFile(QaDataFolderText(), versionFile);
        if (const TParvoQASectionVersionFile* record =
                versions.Find(section.GetTitle(), contingency, QString::number(kind), chosen))
          storedFile = QaDataFolderText() + record->GetFileName();
      }
      execwindow::TExecutionForm* window = OpenSectionWindow(section, contingency);
      if (!window) continue;
      if (inputData) {
        // Both names share one base and differ in folder and version. If the running version is
        // 123 and the chosen one 120, the files end in 123.out and 120.out.
        const QString version = QString::number(core::GetVersionNumber());
        const QString debugBase =
            QaRunFolderName(section.GetIdStudy(), section.GetExecuNo(), navigator_.Desktop.DesignRun ? 1 : 2,
                            server.Engine.ParvoContingency->LookupContingencyId(section.GetIdStudy(), contingency)) +
            u'_';
        // The window looks for its QA file before it knows its run's mode:
        // the server's file is its QA output. Without one the comparison
        // solves the section here first, into the same name.
        if (window->QaResultBase.isEmpty() &&
            core::FileExists(QaDataFolderText() + debugBase + version + QStringLiteral(".out")))
          window->QaResultBase = QaDataFolderText() + debugBase;
        // Dropping the folder from the window's base lets the stored file be looked for under the
        // same name in the input-data directory.
        const QString base =
            window->QaResultBase.isEmpty() ? debugBase : QFileInfo(window->QaResultBase).fileName();
        resultFile = window->QaResultBase + version + QStringLiteral(".out");
        storedFile = core::AddTrailingBackslash(Settings.LumeraInputDataDirectory) + base + chosen + QStringLiteral(".out");
      }
      // The window is freed here because the comparison, whose answer otherwise decides about it,
      // is not reached.
      if (storedFile.isEmpty()) {
        ++counters.notCompared;
        navigator::StudyCommandNeighboursService()->FreeExecutionWindow(*window);
        continue;
      }
      // The status report is created at the first section that can be compared, so a run without
      // such a section leaves an earlier report untouched. The error thrown on a failed opening
      // ends the whole loop in the handler below.
      if (processed++ == 0) {
        status.setFileName(execwindow::NativeFileName(statusName));
        if (!status.open(QIODevice::WriteOnly | QIODevice::Truncate))
          throw core::FileIoError(("Cannot write the report " + statusName).toStdString());
        QaReportLine(status, QString(30, u' ') + QStringLiteral("Report of all tagged executions beeing compared"));
        QaReportLine(status, QString(30, u' ') + QString(47, u'='));
        QaReportLine(status);
      }
      // A true answer lets the window be freed at once; on false it stays open.
      if (navigator_.CompareTaggedExecution(compare, *window, status, resultFile, platformMode, storedFile,
                                            window->QaResultBase, currentStudyEntry, studyTitles, counters))
        navigator::StudyCommandNeighboursService()->FreeExecutionWindow(*window);
    }
    if (processed == 0) return;
    navigator_.WriteQaReport(status, counters.differences, platformMode, counters.equal, counters.notCompared,
                             counters.failed, chosenText);
    // Closed before its name is handed to the viewer, so the whole text is in the file when it is
    // opened.
    status.close();
  } catch (const core::FileIoError& error) {
    platform::ui::ShowMessageText(MessageKind::Error, MessageButtons::Ok, QString::fromUtf8(error.what()));
    return;
  }
  navigator::TViewDiffForm::SetStatusReportFileName(statusName);
  const QString current = core::GetVersionString();
  // The message needs at least one equal pair: with 0 equal and 3 failed just the status report
  // opens.
  if (counters.differences == 0) {
    navigator_.ReleaseCompareResults();
    if (counters.equal > 0)
      platform::ui::ShowMessageText(
          MessageKind::Information, MessageButtons::Ok,
          platformMode ? "No difference encountered between output results of PC version " + chosenText +
                             " versus UNIX version " + chosenText + "."
                       : "No difference encountered between output results of version " + current + " versus " +
                             chosenText + ".");
    navigator::TViewDiffForm::StatusReportButtonClick();
    return;
  }
  navigator_.LastCompareViewer->setWindowTitle(
      navigator_.LastCompareViewer->toolTip() +
      (platformMode ? " between PC version " + chosenText + " and UNIX version " + chosenText
                    : " between version " + current + " and " + chosenText));
  navigator::TViewDiffForm::SetDifferenceReportFileName(diffReport);
  navigator_.LastCompareViewer->exec();
  // Enabled on this path alone: without differences the results were released above.
  navigator_.ViewLastCompareResultsButton->setEnabled(true);
}

}  // namespace velcor::network
