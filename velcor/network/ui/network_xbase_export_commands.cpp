/*
 * Exports sections of the page's list from the server database to xBase tables. The menu command
 * shows a dialog, which is handed the function that opens and clears the target database, then
 * remembers the choices and runs the export. Each section is opened in an execution window through
 * the server engine and saved with the xBase engine current, so the code depends on switching
 * engines at exactly the right points. Two scope objects do the switching, one for the engine with
 * its table bindings and one for the data folder.
 */
#include "velcor/network/ui/network_xbase_export_commands.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QTreeWidget>
#include <algorithm>
#include <initializer_list>
#include <stdexcept>

#include "platform/ui/cursors.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/data/study_defaults.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/editions.h"
#include "velcor/core/folders.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/core/units.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/study_command_neighbours.h"
#include "velcor/network/contingency_table.h"
#include "velcor/network/section_groups.h"
#include "velcor/network/ui/export_xbase_form.h"
#include "velcor/network/ui/network_page.h"
#include "velcor/network/ui/network_section_commands.h"
#include "velcor/oracle/library_export.h"
#include "velcor/oracle/oracle_data_modules.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table.h"
#include "velcor/tables/alsss_table.h"
#include "velcor/tables/calctype_table.h"
#include "velcor/tables/day_portion_table.h"
#include "velcor/tables/db_base_table_cables.h"
#include "velcor/tables/db_base_table_study.h"
#include "velcor/tables/ductbank_table.h"
#include "velcor/tables/heat_source_table.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/shape_table.h"
#include "velcor/tables/transien_table.h"
#include "velcor/tables/undelete_table.h"
#include "velcor/tables/settings_table.h"
#include "velcor/tables/xbase_engine.h"

namespace velcor::network {

namespace {

struct KindText {
  int kind;
  const char* title;
  const char* code;
};

// Kinds 7 to 14 have no entry. The codes become part of the exported study's key, so changing one
// changes the keys that later exports write.
constexpr KindText kKindTexts[] = {
    {1, " [Design run]", "DRUN"},
    {2, " [Temperature run]", "TRUN"},
    {3, " [Initial Temp. run] [Load Curve]", "IRUN-L"},
    {4, " [Initial Temp. run] [Step Curve]", "IRUN-S"},
    {5, " [Tr. Option 1] [Load Curve]", "OPT1-L"},
    {6, " [Tr. Option 1] [Step Curve]", "OPT1-S"},
    {15, " [Tr. Option 6] [Load Curve]", "OPT6-L"},
    {16, " [Tr. Option 6] [Step Curve]", "OPT6-S"},
};

// Returns null for a kind outside the table, such as 7; the two callers turn that into an empty
// string.
const KindText* FindKind(int kind) {
  for (const KindText& text : kKindTexts)
    if (text.kind == kind) return &text;
  return nullptr;
}

core::TVelcorData& Data() {
  if (!core::VelcorData) throw std::logic_error("the xBase export needs the program's data module");
  return *core::VelcorData;
}

// The xBase engine current for a while; the previous engine back at the end.
class XBaseEngineCurrent {
 public:
  // The member order matters: data_ is initialised before previous_, which reads the current
  // engine through it. The old engine has to be saved before the body replaces it and rebinds the
  // tables.
  XBaseEngineCurrent() : data_(Data()), previous_(data_.CurrentEngine) {
    data_.CurrentEngine = data_.XBaseEngine.get();
    core::SetCurrentEngineKind(core::EngineKind::XBase);
    data_.BindEngineTables(*data_.CurrentEngine);
  }
  ~XBaseEngineCurrent() {
    data_.CurrentEngine = previous_;
    if (previous_) data_.BindEngineTables(*previous_);
  }
  XBaseEngineCurrent(const XBaseEngineCurrent&) = delete;
  XBaseEngineCurrent& operator=(const XBaseEngineCurrent&) = delete;
  tables::TDBBaseEngine& Engine() const { return *data_.CurrentEngine; }

 private:
  core::TVelcorData& data_;
  tables::TDBBaseEngine* previous_;
};

// The data folder set for a while.
class DataFolderSet {
 public:
  // The old folder is copied in the initialiser, before the body overwrites it. Such objects may
  // be nested, as each restores what it found.
  explicit DataFolderSet(const QString& folder) : kept_(Data().DataFolder) { Data().DataFolder = folder; }
  ~DataFolderSet() { Data().DataFolder = kept_; }
  DataFolderSet(const DataFolderSet&) = delete;
  DataFolderSet& operator=(const DataFolderSet&) = delete;

 private:
  QString kept_;
};

// The page's progress panel over the section list while the export runs;
// the list back on every way out, a failed section's too.
class XBaseExportProgressShown {
 public:
  XBaseExportProgressShown(TNetworkPage& page, int maximum) : page_(page) {
    page_.NetworkListBox->hide();
    page_.NetworkSolveProgressBarPanel->show();
    page_.NetworkSolveProgressBarPanel->raise();
    page_.NetworkProgressBarLabel->show();
    page_.NetworkSolveProgressBar->show();
    // The maximum is at least 1, because Qt shows a range of 0 to 0 as a busy indicator; with no
    // sections the bar simply stays at 0 of 1.
    page_.NetworkSolveProgressBar->setRange(0, std::max(maximum, 1));
    page_.NetworkSolveProgressBar->setValue(0);
  }
  ~XBaseExportProgressShown() {
    page_.NetworkSolveProgressBarPanel->hide();
    // The label's resting text is held in its tooltip and put back here after the per-section
    // messages.
    page_.NetworkProgressBarLabel->setText(page_.NetworkProgressBarLabel->toolTip());
    page_.NetworkListBox->raise();
    page_.NetworkListBox->show();
  }
  XBaseExportProgressShown(const XBaseExportProgressShown&) = delete;
  XBaseExportProgressShown& operator=(const XBaseExportProgressShown&) = delete;

 private:
  TNetworkPage& page_;
};

void DeleteAllRows(std::initializer_list<tables::TDBBaseTable*> tables) {
  for (tables::TDBBaseTable* table : tables)
    if (table) table->DeleteAll();
}

}  // namespace

QString XBaseExportKindTitle(int kind) {
  const KindText* text = FindKind(kind);
  return text ? QString::fromLatin1(text->title) : QString();
}

QString XBaseExportKindCode(int kind) {
  const KindText* text = FindKind(kind);
  return text ? QString::fromLatin1(text->code) : QString();
}

// The engine and the folder must be switched before the databases are prepared and opened, or the
// server's engine and folder would be used. Both come back when the function returns, in reverse
// order.
void OpenXBaseExportDatabase(const QString& targetFolder, bool overwrite, bool copyLibraries) {
  platform::ui::HourglassCursor hourglass;
  XBaseEngineCurrent xbase;
  DataFolderSet folder(targetFolder);
  Data().PrepareDatabaseFolder(false);
  if (core::VelcorForm) core::VelcorForm->OpenDatabases();
  tables::TDBBaseEngine& x = xbase.Engine();
  // Overwriting and copying libraries are independent choices, and Undelete belongs to both. With
  // both set, the second pass finds that table already emptied.
  if (overwrite) DeleteAllRows({x.Study, x.StudCab, x.Calctype, x.Transien, x.Alsss, x.Undelete});
  if (copyLibraries) DeleteAllRows({x.Cables, x.LoadWin, x.DayWin, x.ShapeWin, x.Ductbank, x.HeatSource, x.Undelete});
}

TNetworkXBaseExportCommands::TNetworkXBaseExportCommands(TNetworkPage& page, navigator::TNavigatorForm& navigator)
    : QObject(&page), page_(page), navigator_(navigator) {
  connect(page_.ExportXBaseItem, &QAction::triggered, this,
          &TNetworkXBaseExportCommands::NetworkExportDataToXBASEMenuItemClick);
  // After the page's own popup step, which disables the item.
  connect(page_.NetworkSectionListPopupMenu, &QMenu::aboutToShow, this, &TNetworkXBaseExportCommands::EnableListItem);
}

void TNetworkXBaseExportCommands::EnableListItem() {
  const bool dynamicRating = core::IsDynamicRatingEdition();
  // With either data module absent the user does not count as an administrator, and the item stays
  // disabled.
  const bool admin = oracle::OracleDataModule && core::VelcorData &&
                     oracle::OracleDataModule->IsAdministrator(core::VelcorData->Services().Logon->GetCurrentUserId());
  page_.ExportXBaseItem->setEnabled(!dynamicRating && admin && page_.ListOffersSections());
}

// Nothing is stored unless the dialog returns 1. The selection is put into the tags before the
// sections are collected, as the popup's other commands do.
void TNetworkXBaseExportCommands::NetworkExportDataToXBASEMenuItemClick() {
  navigator::TNavigatorDesktopSettings& desktop = navigator_.Desktop;
  bool copyLibraries = false;
  {
    TExportXBASEForm dialog(page_.NetworkListBox->window());
    dialog.ProgramFolder = core::AddTrailingBackslash(core::ProgramFolder());
    // The dialog gets the function itself, so it can open the target database while it is still on
    // screen.
    dialog.OpenExportDatabase = OpenXBaseExportDatabase;
    dialog.SetSectionGroup(XBaseExportGroupOption);
    dialog.SetApplicationFolder(desktop.XBaseVelcorDirectory);
    dialog.SetTargetFolder(desktop.XBaseCopyDirectory);
    dialog.SetCopyMode(desktop.XBaseCopyMode);
    dialog.SetCopyAllLibraries(desktop.XBaseCopyAllLibraries);
    if (dialog.ShowModal() != 1) return;
    XBaseExportGroupOption = dialog.GetSectionGroup();
    page_.StoreListSelectionInTags();
    // Option 0 exports the sections selected in the window; any other value exports all that the
    // window lists.
    CollectSectionsToExport(page_.State().Sections, XBaseExportGroupOption == 0 ? kGroupSelectedInWindow : kGroupAllInWindow,
                            ExportSections);
    desktop.XBaseVelcorDirectory = dialog.GetApplicationFolder();
    desktop.XBaseCopyDirectory = dialog.GetTargetFolder();
    desktop.XBaseCopyMode = dialog.GetCopyMode();
    desktop.XBaseCopyAllLibraries = dialog.GetCopyAllLibraries();
    // The choice is copied out because the dialog is destroyed at the end of this block, before
    // the export starts.
    copyLibraries = dialog.GetCopyAllLibraries();
  }
  ExportSectionsToXBase(copyLibraries);
  ExportSections.DetachAll();
}

void TNetworkXBaseExportCommands::ExportSectionsToXBase(bool copyLibraries) {
  navigator::TNavigatorDesktopSettings& desktop = navigator_.Desktop;
  // This reference must be taken before any XBaseEngineCurrent exists. It keeps pointing to the
  // server engine while the current engine is switched below.
  tables::TDBBaseEngine& server = *Data().CurrentEngine;
  // 3. The standalone installation's settings follow the server's.
  {
    XBaseEngineCurrent xbase;
    tables::TDBBaseTableSettings* settings = xbase.Engine().Settings;
    if (settings) {
      // The table is closed, pointed to the standalone installation's folder and opened there.
      // Only its first row is changed; an empty table is left as it is.
      settings->Close();
      settings->SetDatabaseName(core::AddTrailingBackslash(desktop.XBaseVelcorDirectory));
      settings->Open();
      settings->First();
      if (!settings->Eof()) {
        settings->Edit();
        // Units are written as "M" for metric and "I" otherwise.
        settings->SetUnits(core::IsMetricUnits() ? QStringLiteral("M") : QStringLiteral("I"));
        if (oracle::OracleDataModule) {
          settings->SetF(oracle::OracleDataModule->GetSettingsF());
          settings->SetCableResis(oracle::OracleDataModule->GetSettingsCableResis());
          settings->SetDuctFill(oracle::OracleDataModule->GetSettingsDuctFill());
        }
        settings->Post();
      }
      settings->Close();
    }
  }
  // From here to the end of the method the data folder is the copy's target. The settings above
  // went to the application folder, which is a different setting.
  DataFolderSet folder(core::AddTrailingBackslash(desktop.XBaseCopyDirectory));
  TNetworkPageState& state = page_.State();
  const QString contingency = page_.NetworkContingencyCB->isEnabled() ? page_.NetworkContingencyCB->currentText().trimmed()
                                                                      : QStringLiteral("[BASE-CASE]");
  core::LoadStudyDefaults(*server.StudyHedDefault, *server.SpecDataDefault, state.GetCaseId(), 1,
                          state.NetworkDefaults());
  const int kind = state.AnalysisReportViewOption;
  const XBaseExportProgressShown progress(page_, ExportSections.Count());
  platform::ui::HourglassCursor hourglass;
  auto* sectionCommands = page_.findChild<TNetworkSectionCommands*>();
  if (!sectionCommands) throw std::logic_error("the xBase export opens sections through the page's commands");
  navigator::StudyCommandNeighbours& commands = *navigator::StudyCommandNeighboursService();
  // One round opens the section from the server, saves it under its xBase key and frees the
  // window. The progress value rises after the save, so the bar counts finished sections.
  for (int index = 0; index < ExportSections.Count(); ++index) {
    TParvoSectionInfo* section = ExportSections.GetItem(index);
    page_.NetworkProgressBarLabel->setText(QStringLiteral("Export section \"") + section->GetTitle() +
                                           QStringLiteral("\" to XBASE format"));
    const QString networkName = section->GetNetworkName().trimmed();
    // The key joins the section's study id and the kind's code: id 12 with kind 5 gives
    // "12-OPT1-L". Different listed kinds of one section therefore don't share a key.
    const QString studyKey = section->GetIdStudy() + u'-' + XBaseExportKindCode(kind);
    TSectionToOpen open;
    open.Section = section;
    open.Node = page_.NetworkTreeView->currentItem();
    open.Kind = kind;
    // Without a contingency table the id is 0; the tag is still passed on as text.
    open.ContingencyId =
        server.ParvoContingency ? server.ParvoContingency->LookupContingencyId(section->GetIdStudy(), contingency) : 0;
    open.ContingencyTag = contingency;
    open.ExecuNo = section->GetExecuNo();
    open.NetworkId = section->GetIdStudy();
    open.NetworkName = networkName;
    execwindow::TExecutionForm* window = sectionCommands->OpenSectionWindow(open);
    window->setWindowTitle(networkName + XBaseExportKindTitle(kind));
    window->setGeometry(navigator_.x() + 5, navigator_.y() + 5, 350, 300);
    window->showNormal();
    window->repaint();
    {
      // Only the save runs on the xBase engine. The block has to end before the next section is
      // opened, or that section would be looked for in the xBase tables.
      XBaseEngineCurrent xbase;
      window->StudyId = studyKey;
      // A section that cannot be saved is reported by the save; the next goes on.
      window->SaveExecution(false, false, true, false);
    }
    commands.FreeExecutionWindow(*window);
    page_.NetworkSolveProgressBar->setValue(index + 1);
  }
  if (core::VelcorForm) {
    core::VelcorForm->StudyLabel->clear();
    core::VelcorForm->ClearStudyList();
  }
  if (copyLibraries) {
    // The server reference is the source and the engine that is current in this block is the
    // target.
    XBaseEngineCurrent xbase;
    oracle::ExportLibrariesToXBase(server, xbase.Engine(), nullptr);
  }
  {
    // The tables are closed while the xBase engine is current and the data folder still points to
    // the copy; after this block the server's tables are bound again.
    XBaseEngineCurrent xbase;
    if (core::VelcorForm) core::VelcorForm->CloseAllTables();
  }
}

}  // namespace velcor::network
