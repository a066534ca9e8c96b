// The main program: the application object, then start-up runs everything.
#include <QApplication>

#include "velcor/core/ui/startup.h"
#include "velcor/drawing/installation_features.h"
#include "velcor/execution/ui/error_report_form.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // The installation drawing's ground, layers and cables are not in the
  // program yet; its painters draw the rest.
  velcor::drawing::NoInstallationFeatures installationFeatures;
  velcor::drawing::InstallationFeaturesService().Wire(&installationFeatures);
  velcor::core::TStartupParts parts;
  parts.CreateSecondWindowGroup = velcor::execution::CreateErrorReportForm;
  const int result = velcor::core::RunVelcor(parts);
  velcor::execution::FreeErrorReportForm();
  velcor::drawing::InstallationFeaturesService().Wire(nullptr);
  return result;
}
