// The main program: the application object, then start-up runs everything.
#include <memory>

#include "platform/ui/application.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/ui/startup.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/dialogs/program_execution_dialogs.h"
#include "velcor/dialogs/program_installation_data_windows.h"
#include "velcor/drawing/installation_drawing.h"
#include "velcor/execution/ui/error_report_form.h"
#include "velcor/execwindow/execution_window_commands.h"
#include "velcor/execwindow/program_execution_windows.h"
#include "velcor/libraries/program_cable_form.h"
#include "velcor/loads/program_shape_manager.h"
#include "velcor/loads/transient_data_program_dialog.h"
#include "velcor/libraries/program_ductbank_form.h"
#include "velcor/logon_library_entry_points.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/program_navigator.h"

int main(int argc, char** argv) {
  platform::ui::Application application(argc, argv);
  velcor::drawing::InstallationDrawing installationFeatures;
  velcor::drawing::InstallationFeaturesService().Wire(&installationFeatures);
  velcor::dialogs::ProgramExecutionDialogs executionDialogs;
  velcor::loads::ProgramTransientDataDialog transientDataDialog;
  velcor::LogonLibraryEntryPoints logonLibrary;
  std::unique_ptr<velcor::execwindow::WiredExecutionWindows> executionWindows;
  std::unique_ptr<velcor::dialogs::WiredInstallationDataWindows> installationDataWindows;
  std::unique_ptr<velcor::libraries::WiredCableForm> cableForm;
  std::unique_ptr<velcor::loads::WiredShapeManager> shapeManager;
  std::unique_ptr<velcor::libraries::WiredDuctbankForm> ductbankForm;
  velcor::core::TStartupParts parts;
  parts.Logon = &logonLibrary;
  std::unique_ptr<velcor::navigator::ProgramNavigator> navigator;
  velcor::execwindow::ProgramExecutionWindowCommands windowCommands;
  parts.RewireServices = [&navigator, &windowCommands](velcor::core::TVelcorDataServices&,
                                                       velcor::core::TVelcorFormServices& form) {
    navigator = std::make_unique<velcor::navigator::ProgramNavigator>(form);
    form.WindowCommands.Wire(&windowCommands);
  };
  parts.MainWindowCreated = [&executionWindows, &installationDataWindows, &navigator, &cableForm,
                            &shapeManager, &ductbankForm](velcor::core::TVelcorForm& mainWindow) {
    executionWindows =
        std::make_unique<velcor::execwindow::WiredExecutionWindows>(*velcor::core::VelcorData, mainWindow);
    installationDataWindows = std::make_unique<velcor::dialogs::WiredInstallationDataWindows>(
        executionWindows->Companions(), *velcor::core::VelcorData, mainWindow);
    cableForm = std::make_unique<velcor::libraries::WiredCableForm>(*velcor::core::VelcorData, mainWindow);
    shapeManager = std::make_unique<velcor::loads::WiredShapeManager>(*velcor::core::VelcorData, mainWindow);
    ductbankForm = std::make_unique<velcor::libraries::WiredDuctbankForm>(*velcor::core::VelcorData, mainWindow);
    navigator->MainWindowCreated(*velcor::core::VelcorData, mainWindow);
    executionWindows->SetNewExecutionNumber(
        [&navigator](const QString& idStudy) { return navigator->NewExecutionNumberOfStudy(idStudy); });
  };
  parts.CreateFirstWindowGroup = [&navigator, &shapeManager, &ductbankForm] {
    navigator->CreateWindow();
    if (shapeManager && velcor::navigator::NavigatorForm) shapeManager->NavigatorCreated(*velcor::navigator::NavigatorForm);
    // Until the navigator builds its duct-bank tree, its page's New and Edit open the window.
    if (ductbankForm && velcor::navigator::NavigatorForm) {
      auto& page = velcor::navigator::NavigatorForm->Libraries[velcor::navigator::kDuctbankPage];
      ductbankForm->ConnectNavigatorPage(page.newButton, page.editButton, page.tree);
    }
  };
  parts.CreateSecondWindowGroup = [&executionWindows] {
    velcor::execution::CreateErrorReportForm();
    if (executionWindows) executionWindows->CreateCalculationForm();
  };
  const int status = velcor::core::RunVelcor(parts);
  navigator.reset();
  shapeManager.reset();
  ductbankForm.reset();
  cableForm.reset();
  installationDataWindows.reset();
  executionWindows.reset();
  velcor::execution::FreeErrorReportForm();
  velcor::drawing::InstallationFeaturesService().Wire(nullptr);
  return status;
}
