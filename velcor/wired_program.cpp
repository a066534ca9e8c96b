/*
 * Assembles the whole program inside one function call: it creates the service objects and dialogs
 * as locals, hands start-up a set of callbacks, runs the program and then takes the windows down.
 * Objects that need the database or a window begin as empty pointers, and the callbacks fill them
 * as start-up reaches each stage. The callbacks share these locals by reference, so the locals
 * must outlive the run. Services reached from outside the function are given pointers to the
 * locals and are set back to null before the locals disappear.
 */
#include "velcor/wired_program.h"

#include <stdexcept>

#include <QTimer>
#include <memory>

#include "platform/ui/help_key.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/window_rules.h"

#include "velcor/core/data/multi_user_logon.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/help_contexts.h"
#include "velcor/core/ui/database_maintenance.h"
#include "velcor/core/ui/startup.h"
#include "velcor/historical/historical_program_services.h"
#include "velcor/historical/ui/pexal_launch_panel.h"
#include "velcor/historical/ui/pexal_system_page.h"
#include "velcor/historical/ui/cables_exceed_ranking_report_form.h"
#include "velcor/navigator/ui/historical_load_page_controls.h"
#include "velcor/navigator/ui/program_historical_load_controls.h"
#include "velcor/navigator/ui/program_ranking_report.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/dialogs/frequency_form.h"
#include "velcor/dialogs/program_execution_dialogs.h"
#include "velcor/dialogs/program_installation_data_windows.h"
#include "velcor/dialogs/program_placement_selectors.h"
#include "velcor/dialogs/program_cables_in_air.h"
#include "velcor/dialogs/program_layer_windows.h"
#include "velcor/drawing/installation_drawing.h"
#include "velcor/execution/ui/error_report_form.h"
#include "velcor/execwindow/execution_window_commands.h"
#include "velcor/execwindow/program_execution_windows.h"
#include "velcor/libraries/program_cable_form.h"
#include "velcor/loads/program_load_manager.h"
#include "velcor/loads/program_shape_manager.h"
#include "velcor/loads/program_transient_form.h"
#include "velcor/loads/transient_data_program_dialog.h"
#include "velcor/libraries/program_ductbank_form.h"
#include "velcor/libraries/program_navigator_library_windows.h"
#include "velcor/logon_library_entry_points.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/program_navigator.h"
#include "velcor/network/ui/historical_engine_meter.h"
#include "velcor/network/ui/program_job_meters.h"
#include "velcor/network/ui/program_navigator_network_windows.h"
#include "velcor/network/ui/design_run_form.h"
#include "velcor/network/ui/program_network_page.h"
#include "velcor/network/ui/program_network_defaults.h"
#include "velcor/network/ui/standard_ss_report_form.h"
#include "velcor/oracle/ui/oracle_server_session.h"
#include "velcor/structure_update_entry_points.h"

namespace velcor {

// Works in three stages: declare the objects and fill parts with callbacks, let core::RunVelcor
// call them, then run freeWindows on both the normal and the exception path. A new window usually
// needs a pointer declared here, its creation in the callback where its dependencies exist, and a
// place in freeWindows.
int RunWiredProgram(const WiredProgramHooks& hooks) {
  // Before any window opens: every question and error is a box the person answers.
  platform::ui::ProgramMessageBoxes messageBoxes;
  platform::ui::ProgramWindowRules windowRules;
  platform::ui::ProgramHelpKey helpKey(core::HelpFile());
  drawing::InstallationDrawing installationFeatures;
  // The service keeps being reachable after this function returns, while installationFeatures does
  // not; freeWindows therefore wires null again at the end.
  drawing::InstallationFeaturesService().Wire(&installationFeatures);
  dialogs::ProgramExecutionDialogs executionDialogs;
  loads::ProgramTransientDataDialog transientDataDialog;
  LogonLibraryEntryPoints logonLibrary;
  StructureUpdateEntryPoints structureUpdate;
  // These pointers stay empty until MainWindowCreated runs, because most of the constructors need
  // the main window or core::VelcorData. They are declared ahead of the callbacks that capture
  // them by reference.
  std::unique_ptr<execwindow::WiredExecutionWindows> executionWindows;
  std::unique_ptr<dialogs::WiredInstallationDataWindows> installationDataWindows;
  std::unique_ptr<dialogs::WiredPlacementSelectors> placementSelectors;
  std::unique_ptr<dialogs::WiredLayerWindows> layerWindows;
  std::unique_ptr<dialogs::WiredCablesInAir> cablesInAir;
  std::unique_ptr<libraries::WiredCableForm> cableForm;
  std::unique_ptr<loads::WiredShapeManager> shapeManager;
  std::unique_ptr<loads::WiredLoadManager> loadManager;
  std::unique_ptr<libraries::WiredDuctbankForm> ductbankForm;
  std::unique_ptr<loads::WiredTransientForm> transientForm;
  std::unique_ptr<libraries::ProgramNavigatorLibraryWindows> navigatorLibraryWindows;
  core::TStartupParts parts;
  parts.Logon = &logonLibrary;
  parts.StructureUpdate = &structureUpdate;
  std::unique_ptr<navigator::ProgramNavigator> navigator;
  // The historical-load page's simulation command.
  std::unique_ptr<historical::WiredPexalLaunch> pexalLaunch;
  execwindow::ProgramExecutionWindowCommands windowCommands;
  core::ProgramDatabaseMaintenance maintenance;
  libraries::ProgramLibraryCableEditor libraryCableEditor;
  dialogs::ProgramFrequencyDialog frequencyDialog;
  // Empty until RewireServices runs, since the session is built from the data services passed to
  // that callback.
  std::unique_ptr<oracle::TOracleServerSession> serverSession;
  // The historical-load engine, data module and tables.
  historical::HistoricalServerEngines serverEngines;
  historical::HistoricalLoadExecutionWindows historicalExecutionWindows;
  // The exceedance ranking report, and what it hands to the execution windows.
  navigator::ProgramRankingReportNeighbours rankingReportNeighbours;
  navigator::ProgramHistoricalLoadControls historicalLoadControls;
  navigator::ProgramRankedDayRequests rankedDayRequests;
  historical::RankingReportNeighboursService().Wire(&rankingReportNeighbours);
  navigator::RankedDayRequestsService().Wire(&rankedDayRequests);
  execwindow::HistoricalLoadControlsService().Wire(&historicalLoadControls);
  // The session is captured by reference and tested only when a user id arrives, so it may be
  // created after this assignment. If the id comes before RewireServices has built the session,
  // the logic_error reports the wrong start-up order instead of dereferencing null.
  parts.CreateServerDataModules = [&serverSession] {
    historical::CreateServerDataModules([&serverSession](const QString& userId) {
      if (!serverSession) throw std::logic_error("the historical-load logon needs the server session");
      serverSession->SetCurrentUserId(userId);
    });
  };
  parts.FreeServerDataModules = historical::FreeServerDataModules;
  // Connects the data and form services to the objects above and builds the two that depend on
  // them, the server session and the navigator. It has to run before MainWindowCreated, which uses
  // the navigator directly. Should it run again, each make_unique builds the new object before the
  // assignment destroys the previous one, and the session is then wired anew.
  parts.RewireServices = [&navigator, &windowCommands, &maintenance, &libraryCableEditor, &frequencyDialog,
                          &serverSession, &serverEngines, &historicalExecutionWindows](
                             core::TVelcorDataServices& data, core::TVelcorFormServices& form) {
    data.ServerEngines.Wire(&serverEngines);
    form.ExecutionWindows.Wire(&historicalExecutionWindows);
    serverSession = std::make_unique<oracle::TOracleServerSession>(oracle::MainDataModuleSession,
                                                                   core::WiredMultiUserLogon(data));
    // The service gets a plain pointer while serverSession keeps ownership, so this line must
    // follow every replacement of the session.
    form.ServerSession.Wire(serverSession.get());
    navigator = std::make_unique<navigator::ProgramNavigator>(form);
    form.WindowCommands.Wire(&windowCommands);
    form.Maintenance.Wire(&maintenance);
    form.CableEditor.Wire(&libraryCableEditor);
    form.FrequencyDialog.Wire(&frequencyDialog);
  };
  parts.MainWindowCreated = [&executionWindows, &installationDataWindows, &placementSelectors, &layerWindows,
                            &cablesInAir, &navigator, &cableForm, &shapeManager, &loadManager, &ductbankForm,
                            &transientForm, &navigatorLibraryWindows](core::TVelcorForm& mainWindow) {
    // Comes first because the installation data windows below are built from
    // executionWindows->Companions().
    executionWindows =
        std::make_unique<execwindow::WiredExecutionWindows>(*core::VelcorData, mainWindow);
    installationDataWindows = std::make_unique<dialogs::WiredInstallationDataWindows>(
        executionWindows->Companions(), *core::VelcorData, mainWindow);
    placementSelectors = std::make_unique<dialogs::WiredPlacementSelectors>(*core::VelcorData, mainWindow);
    layerWindows = std::make_unique<dialogs::WiredLayerWindows>();
    cablesInAir = std::make_unique<dialogs::WiredCablesInAir>(mainWindow);
    cableForm = std::make_unique<libraries::WiredCableForm>(*core::VelcorData, mainWindow);
    shapeManager = std::make_unique<loads::WiredShapeManager>(*core::VelcorData, mainWindow);
    loadManager = std::make_unique<loads::WiredLoadManager>(*core::VelcorData, mainWindow);
    ductbankForm = std::make_unique<libraries::WiredDuctbankForm>(*core::VelcorData, mainWindow);
    transientForm = std::make_unique<loads::WiredTransientForm>(&mainWindow);
    navigatorLibraryWindows = std::make_unique<libraries::ProgramNavigatorLibraryWindows>(mainWindow);
    navigator->MainWindowCreated(*core::VelcorData, mainWindow);
    // The number comes from the navigator, which the callback looks up at the time of the call
    // rather than now, so it may be asked for only while the navigator exists.
    executionWindows->SetNewExecutionNumber(
        [&navigator](const QString& idStudy) { return navigator->NewExecutionNumberOfStudy(idStudy); });
  };
  // The navigator's Network page.
  std::unique_ptr<network::WiredNetworkPage> networkPage;
  // CreateWindow goes ahead of the tests on NavigatorForm, since everything after it attaches to
  // that form. Without the form, the network page, the manager hookups and the launch object are
  // skipped and their pointers stay empty, which later steps allow for.
  parts.CreateFirstWindowGroup = [&navigator, &shapeManager, &loadManager, &pexalLaunch, &networkPage] {
    network::CreateDesignRunForm();
    navigator->CreateWindow();
    if (navigator::NavigatorForm) networkPage = std::make_unique<network::WiredNetworkPage>(*navigator::NavigatorForm);
    if (shapeManager && navigator::NavigatorForm) shapeManager->NavigatorCreated(*navigator::NavigatorForm);
    if (loadManager && navigator::NavigatorForm) loadManager->NavigatorCreated(*navigator::NavigatorForm);
    if (navigator::TNavigatorForm* form = navigator::NavigatorForm) {
      pexalLaunch = std::make_unique<historical::WiredPexalLaunch>(*form->PexalSystemPage);
      // The label, the bar and the form are held here as plain pointers, so the launch object must
      // not report progress after the form is gone. freeWindows resets it ahead of the navigator.
      pexalLaunch->resultsProgress = {form->ProgressLabel, form->ProgressBar,
                                      [form](bool shown) { form->ShowResultsBuildProgress(shown); }};
    }
  };
  std::unique_ptr<network::ProgramJobMeters> jobMeters;
  std::unique_ptr<network::ProgramNavigatorNetworkWindows> navigatorNetworkWindows;
  // The historical-load simulation's engine runs on the solve meter's local mode.
  network::SolveMeterEngineRunner pexalEngines([] { return network::SolveSectionMeterForm; });
  std::unique_ptr<network::ProgramNetworkDefaults> networkDefaults;
  std::unique_ptr<navigator::ProgramHistoricalLoadPageControls> pexalPageControls;
  // Runs after the first group, because it completes the launch object made there and attaches
  // further controls to the navigator form.
  parts.CreateSecondWindowGroup = [&executionWindows, &jobMeters, &navigatorNetworkWindows, &networkDefaults, &hooks,
                                   &pexalLaunch, &pexalEngines, &pexalPageControls] {
    execution::CreateErrorReportForm();
    if (executionWindows) executionWindows->CreateCalculationForm();
    jobMeters = std::make_unique<network::ProgramJobMeters>();
    navigatorNetworkWindows = std::make_unique<network::ProgramNavigatorNetworkWindows>();
    if (pexalLaunch) {
      pexalLaunch->engines = &pexalEngines;
      // The windows are looked up on each call, so the summary goes to the current object.
      // freeWindows resets the launch object before these windows; a call that still arrives after
      // they are gone throws instead of using a null pointer.
      pexalLaunch->showSolveLogSummary = [&navigatorNetworkWindows](int errors, const QString& logFile) {
        if (!navigatorNetworkWindows) throw std::logic_error("the navigator's network windows are gone");
        navigatorNetworkWindows->ShowSolveLogSummary(errors, logFile);
      };
    }
    // The navigator's Defaults page, with the optimiser meter made above.
    networkDefaults = std::make_unique<network::ProgramNetworkDefaults>(navigator::NavigatorForm);
    historical::CreateCablesExceedRankingReportForm();
    // The network report viewer, over the main window's work area.
    if (core::VelcorForm) {
      network::StandardSSReportForm = new network::TStandardSSReportForm(core::VelcorForm);
      core::VelcorForm->ReportViewer = network::StandardSSReportForm;
    }
    if (navigator::NavigatorForm) {
      pexalPageControls = std::make_unique<navigator::ProgramHistoricalLoadPageControls>(*navigator::NavigatorForm);
      // The service is given a borrowed pointer while pexalPageControls keeps ownership, which is
      // why freeWindows wires null before it resets the controls.
      navigator::HistoricalLoadPageControlsService().Wire(pexalPageControls.get());
    }
    // A zero-delay timer queues the hook for the event loop, so it runs after this callback has
    // returned and not in the middle of creating windows. With the default hooks Started is empty
    // and no timer is set.
    if (hooks.Started) QTimer::singleShot(0, hooks.Started);
  };
  // The windows go in this order however the program ends; after an
  // exception through the main loop too, so that a next start finds none.
  const auto freeWindows = [&] {
    navigator::HistoricalLoadPageControlsService().Wire(nullptr);
    pexalPageControls.reset();
    pexalLaunch.reset();
    networkDefaults.reset();
    networkPage.reset();
    navigatorNetworkWindows.reset();
    jobMeters.reset();
    navigator.reset();
    loadManager.reset();
    shapeManager.reset();
    navigatorLibraryWindows.reset();
    ductbankForm.reset();
    transientForm.reset();
    cableForm.reset();
    placementSelectors.reset();
    // Goes before executionWindows, whose Companions() it was built with; this reverses the order
    // of creation.
    installationDataWindows.reset();
    executionWindows.reset();
    execution::FreeErrorReportForm();
    network::FreeDesignRunForm();
    historical::FreeCablesExceedRankingReportForm();
    // These four services were wired to locals before the run. Clearing them keeps them from
    // pointing at destroyed objects once the function returns.
    execwindow::HistoricalLoadControlsService().Wire(nullptr);
    historical::RankingReportNeighboursService().Wire(nullptr);
    navigator::RankedDayRequestsService().Wire(nullptr);
    drawing::InstallationFeaturesService().Wire(nullptr);
  };
  int status = 0;
  try {
    // The callbacks in parts are used from inside this call, while the locals they refer to are
    // still alive.
    status = core::RunVelcor(parts);
  } catch (...) {
    freeWindows();
    // Rethrows the same exception after the cleanup, so the caller still sees the original error
    // and gets no exit status.
    throw;
  }
  freeWindows();
  return status;
}

}  // namespace velcor
