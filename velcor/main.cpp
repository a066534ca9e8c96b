// The main program: the application object, then start-up runs everything.
#include <QApplication>

#include "velcor/core/ui/startup.h"
#include "velcor/drawing/installation_drawing.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  velcor::drawing::InstallationDrawing installationFeatures;
  velcor::drawing::InstallationFeaturesService().Wire(&installationFeatures);
  const int result = velcor::core::RunVelcor();
  velcor::drawing::InstallationFeaturesService().Wire(nullptr);
  return result;
}
