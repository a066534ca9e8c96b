#include "velcor/core/startup.h"

#include <QApplication>
#include <QPointer>
#include <memory>

#include "velcor/core/editions.h"
#include "velcor/core/image_lists.h"
#include "velcor/core/installation_settings.h"
#include "velcor/core/run_flags.h"
#include "velcor/core/splash_screen_form.h"
#include "velcor/core/velcor_data.h"
#include "velcor/core/velcor_form.h"
#include "velcor/tables/dao_data.h"

namespace velcor::core {
namespace {

void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

}  // namespace

int RunVelcor(TStartupParts parts) {
  // 1. The application object exists; the edition is an installation setting.
  SetNetworkEdition(ReadNetworkEditionSetting());

  // 2-3. The splash window, painted at once: no loop runs yet.
  QPointer<TSplashScreenForm> splash = new TSplashScreenForm;
  SplashScreenForm = splash;
  splash->ChooseEditionName();
  splash->show();
  splash->repaint();
  QApplication::processEvents();

  // 4. The title; the network edition retitles it in the data object.
  SetApplicationTitle(QStringLiteral("Velcor for Windows"));

  // 5. Data modules and the application data object, in this order.
  auto daoData = std::make_unique<tables::TDAOData>();
  Call(parts.CreateServerDataModules);
  if (!parts.DataServices.FillImagesAndCursors) parts.DataServices.FillImagesAndCursors = FillImageListsAndCursors;
  auto velcorData = std::make_unique<TVelcorData>(*daoData, parts.DataServices);

  // 6-8. Each step only while nothing has failed.
  std::unique_ptr<TVelcorForm> mainWindow;
  bool running = !VelcorData->StartFailed;
  if (running) {
    mainWindow = std::make_unique<TVelcorForm>();
    VelcorForm = mainWindow.get();
    if (parts.MainWindowCreated) parts.MainWindowCreated(*mainWindow);
    running = !VelcorData->StartFailed;
  }
  if (running) {
    Call(parts.CreateFirstWindowGroup);
    running = !VelcorData->StartFailed;
  }

  int status = 0;
  if (running) {
    Call(parts.CreateSecondWindowGroup);
    QObject::connect(mainWindow.get(), &TVelcorForm::Closed, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    mainWindow->showMaximized();
    status = QApplication::exec();
  } else {
    // 9. The step that failed has said why; the program ends without a loop.
    Call(parts.FreeServerDataModules);
    velcorData.reset();
  }

  // Freed last created first; the data object frees its engines.
  VelcorForm = nullptr;
  mainWindow.reset();
  velcorData.reset();
  daoData.reset();
  delete splash;
  SplashScreenForm = nullptr;
  return status;
}

}  // namespace velcor::core
