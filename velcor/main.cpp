// The main program: the application object, then start-up runs everything.
#include <QApplication>
#include <memory>

#include "velcor/core/data/velcor_data.h"
#include "velcor/core/ui/startup.h"
#include "velcor/drawing/installation_features.h"
#include "velcor/execwindow/program_execution_windows.h"
#include "velcor/logon_library_entry_points.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // The installation drawing's ground, layers and cables are not in the
  // program yet; its painters draw the rest.
  velcor::drawing::NoInstallationFeatures installationFeatures;
  velcor::drawing::InstallationFeaturesService().Wire(&installationFeatures);
  velcor::LogonLibraryEntryPoints logonLibrary;
  std::unique_ptr<velcor::execwindow::WiredExecutionWindows> executionWindows;
  velcor::core::TStartupParts parts;
  parts.Logon = &logonLibrary;
  parts.MainWindowCreated = [&executionWindows](velcor::core::TVelcorForm& mainWindow) {
    executionWindows =
        std::make_unique<velcor::execwindow::WiredExecutionWindows>(*velcor::core::VelcorData, mainWindow);
  };
  parts.CreateSecondWindowGroup = [&executionWindows] {
    if (executionWindows) executionWindows->CreateCalculationForm();
  };
  const int status = velcor::core::RunVelcor(parts);
  executionWindows.reset();
  velcor::drawing::InstallationFeaturesService().Wire(nullptr);
  return status;
}
