#include "velcor/core/ui/startup.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <memory>

#include "velcor/core/editions.h"
#include "velcor/core/ui/image_lists.h"
#include "velcor/core/installation_settings.h"
#include "velcor/core/server_time.h"
#include "velcor/core/units.h"
#include "velcor/core/ui/program_record_neighbours.h"
#include "velcor/core/run_flags.h"
#include "velcor/core/ui/splash_screen_form.h"
#include "velcor/core/data/data_folder_preparation.h"
#include "velcor/core/data/multi_user_services.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/oracle/server_engines.h"
#include "velcor/oracle/server_time_zone.h"
#include "velcor/tables/dao_data.h"

namespace velcor::core {
namespace {

void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

class ProgramImages : public ImageResources {
 public:
  void FillImagesAndCursors() override { FillImageListsAndCursors(); }
};

// The data object reopens tables through the main window; before the window
// exists no table is open, so there is nothing to reopen.
class MainWindowReopening : public TableReopening {
 public:
  void OpenDatabases() override {
    if (window) window->OpenDatabases();
  }
  void ReopenShapeTable() override {
    if (window) window->ReopenShapeTable();
  }
  void ReopenStudyTables() override {
    if (window) window->ReopenStudyTables();
  }
  TVelcorForm* window = nullptr;
};

// The server data modules, freed once: where the start-up says, or on the
// way out of an exception through the main loop, so that a next start can
// make them again.
class ServerDataModules {
 public:
  explicit ServerDataModules(const std::function<void()>& free) : free_(free) {}
  ~ServerDataModules() { Free(); }
  ServerDataModules(const ServerDataModules&) = delete;
  ServerDataModules& operator=(const ServerDataModules&) = delete;
  void Free() {
    if (freed_) return;
    freed_ = true;
    Call(free_);
  }

 private:
  std::function<void()> free_;
  bool freed_ = false;
};

}  // namespace

int RunVelcor(TStartupParts parts) {
  // An engine run makes its run folder the current folder; the folder the
  // run started in comes back when it ends, however it ends, so a later run
  // in the same process (and the programs it starts) never works in a folder
  // the last one chose, which may be gone.
  struct CurrentFolderKept {
    QString folder = QDir::currentPath();
    ~CurrentFolderKept() { QDir::setCurrent(folder); }
  } const currentFolder;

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

  // The services between the modules, wired here and nowhere else: the
  // program's own, and stand-ins for the modules not built yet.
  TVelcorDataServices dataServices;
  TVelcorFormServices formServices;
  NoLogonLibrary noLogonLibrary;
  MultiUserServices multiUser(parts.Logon ? *parts.Logon : noLogonLibrary);
  multiUser.WireInto(dataServices);
  CatalogueTablesUpdate catalogueTables;  // for tests that start without the library; the program gives it
  TDataFolderPreparation preparation(parts.StructureUpdate ? *parts.StructureUpdate : catalogueTables);
  dataServices.Preparation.Wire(&preparation);
  oracle::ProgramServerEngines serverEngines;  // on the server data modules of step 5
  dataServices.ServerEngines.Wire(&serverEngines);
  StandInFormServices formStandIns;  // server session, maintenance, execution windows; the program rewires the navigator
  formStandIns.WireInto(formServices);
  ProgramImages images;
  dataServices.Images.Wire(&images);
  MainWindowReopening reopening;
  dataServices.Reopening.Wire(&reopening);
  oracle::ConfigurationTimeZone serverTimeZone;  // the current engine's configuration row
  ServerTimeZoneService().Wire(&serverTimeZone);
  if (parts.RewireServices) parts.RewireServices(dataServices, formServices);

  // 5. Data modules and the application data object, in this order.
  auto daoData = std::make_unique<tables::TDAOData>();
  Call(parts.CreateServerDataModules);
  ServerDataModules serverDataModules(parts.FreeServerDataModules);
  auto velcorData = std::make_unique<TVelcorData>(*daoData, dataServices);

  // 6-8. Each step only while nothing has failed.
  std::unique_ptr<TVelcorForm> mainWindow;
  std::unique_ptr<ProgramRecordNeighbours> recordNeighbours;
  bool running = !VelcorData->StartFailed;
  if (running) {
    mainWindow = std::make_unique<TVelcorForm>(formServices);
    VelcorForm = mainWindow.get();
    reopening.window = mainWindow.get();
    recordNeighbours = std::make_unique<ProgramRecordNeighbours>(*velcorData, *mainWindow);
    RecordNeighboursService().Wire(recordNeighbours.get());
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
    serverDataModules.Free();
    RecordNeighboursService().Wire(nullptr);
    velcorData.reset();
  }

  // Freed last created first; the data object frees its engines.
  RecordNeighboursService().Wire(nullptr);
  ServerTimeZoneService().Wire(nullptr);
  reopening.window = nullptr;
  VelcorForm = nullptr;
  mainWindow.reset();
  velcorData.reset();
  // The server data modules live until the program ends, past the engines on them.
  if (running) serverDataModules.Free();
  daoData.reset();
  delete splash;
  SplashScreenForm = nullptr;
  return status;
}

}  // namespace velcor::core
