// The main program: the application object, then start-up runs everything.
#include <QApplication>
#include <memory>

#include "velcor/core/data/velcor_data.h"
#include "velcor/core/ui/startup.h"
#include "velcor/drawing/installation_drawing.h"
#include "velcor/execution/ui/error_report_form.h"
#include "velcor/execwindow/program_execution_windows.h"
#include "velcor/logon_library_entry_points.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  velcor::drawing::InstallationDrawing installationFeatures;
  velcor::drawing::InstallationFeaturesService().Wire(&installationFeatures);
  velcor::LogonLibraryEntryPoints logonLibrary;
  std::unique_ptr<velcor::execwindow::WiredExecutionWindows> executionWindows;
  velcor::core::TStartupParts parts;
  parts.Logon = &logonLibrary;
  parts.CreateSecondWindowGroup = velcor::execution::CreateErrorReportForm;
  parts.MainWindowCreated = [&executionWindows](velcor::core::TVelcorForm& mainWindow) {
    executionWindows =
        std::make_unique<velcor::execwindow::WiredExecutionWindows>(*velcor::core::VelcorData, mainWindow);
  };
  const int status = velcor::core::RunVelcor(parts);
  executionWindows.reset();
  velcor::execution::FreeErrorReportForm();
  velcor::drawing::InstallationFeaturesService().Wire(nullptr);
  return status;
}
