// The start-up sequence on the offscreen platform: its order, the three
// tests of the start-failed flag, the splash window and the shutdown.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include "platform/xbase/table.h"
#include "velcor/core/records/cable_diameters.h"
#include "velcor/core/records/cable_record.h"
#include "velcor/core/ductbank_record.h"
#include "velcor/core/ui/image_lists.h"
#include "velcor/core/installation_settings.h"
#include "velcor/core/ui/splash_screen_form.h"
#include "velcor/core/ui/startup.h"
#include "velcor/core/data/tests/data_test_services.h"
#include "velcor/core/data/tests/start_folders.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/oracle/oracle_data_modules.h"
#include "velcor/tables/cable_catalogues.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table_cables.h"
#include "velcor/tables/ductbank_table.h"

namespace velcor::core {
namespace {

enum class FailAt { Nowhere, DataObject, MainWindow, Navigator };

// Start-up with every outside module recorded in `steps`; the main window,
// once the loop shows it, is looked at and closed.
struct RecordedStart {
  std::vector<std::string> steps;
  bool mainWindowVisible = false;
  bool splashGoneWhenShown = false;

  int Run(FailAt failAt) {
    struct Preparation : DataFolderPreparation {
      bool PrepareDatabaseFolder(TVelcorData& data, bool atStart) override {
        return !fails && real.PrepareDatabaseFolder(data, atStart);
      }
      bool UpgradeXBaseStructure(TVelcorData& data, bool atStart) override {
        return real.UpgradeXBaseStructure(data, atStart);
      }
      CatalogueTablesUpdate update;
      TDataFolderPreparation real{update};
      bool fails = false;
    } preparation;
    preparation.fails = failAt == FailAt::DataObject;
    TStartupParts parts;
    parts.RewireServices = [&preparation](TVelcorDataServices& data, TVelcorFormServices&) {
      data.Preparation.Wire(&preparation);
    };
    parts.CreateServerDataModules = [this] {
      steps.push_back("server modules");
      oracle::CreateOracleDataModules();
    };
    parts.FreeServerDataModules = [this] {
      steps.push_back("free server modules");
      oracle::FreeOracleDataModules();
    };
    parts.MainWindowCreated = [this, failAt](TVelcorForm&) {
      steps.push_back("main window");
      if (failAt == FailAt::MainWindow) VelcorData->StartFailed = true;
    };
    parts.CreateFirstWindowGroup = [this, failAt] {
      steps.push_back("first group");
      if (failAt == FailAt::Navigator) VelcorData->StartFailed = true;
    };
    parts.CreateSecondWindowGroup = [this] {
      steps.push_back("second group");
      QTimer::singleShot(0, [this] {
        steps.push_back("loop");
        mainWindowVisible = VelcorForm->isVisible();
        splashGoneWhenShown = SplashScreenForm == nullptr;
        VelcorForm->close();
      });
    };
    return RunVelcor(parts);
  }
};

TEST(Startup, RunsInOrderShowsTheMainWindowAndEndsWhenItCloses) {
  StartFolders folders;
  RecordedStart start;
  EXPECT_EQ(start.Run(FailAt::Nowhere), 0);
  EXPECT_EQ(start.steps, (std::vector<std::string>{"server modules", "main window", "first group", "second group", "loop",
                                                   "free server modules"}));
  EXPECT_TRUE(start.mainWindowVisible);
  EXPECT_TRUE(start.splashGoneWhenShown);
  EXPECT_EQ(VelcorData, nullptr);
  EXPECT_EQ(VelcorForm, nullptr);
  EXPECT_EQ(ImageList.size(), 17);
  EXPECT_EQ(ImageList2.size(), 6);
  EXPECT_EQ(ShortDateFormat(), QStringLiteral("mm/dd/yy"));
}

TEST(Startup, StartFailedEndsWithoutFurtherWindowsOrLoop) {
  const std::pair<FailAt, std::vector<std::string>> cases[] = {
      {FailAt::DataObject, {"server modules", "free server modules"}},
      {FailAt::MainWindow, {"server modules", "main window", "free server modules"}},
      {FailAt::Navigator, {"server modules", "main window", "first group", "free server modules"}},
  };
  for (const auto& [failAt, steps] : cases) {
    SCOPED_TRACE(steps.size());
    StartFolders folders;
    RecordedStart start;
    EXPECT_EQ(start.Run(failAt), 0);
    EXPECT_EQ(start.steps, steps);
    EXPECT_EQ(SplashScreenForm, nullptr);
    EXPECT_EQ(VelcorData, nullptr);
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
  }
}

// The record routines reach the running program's neighbours: the main
// window's locates, the data object's library and the logon's user.
TEST(Startup, TheRecordRoutinesReachTheProgramsOwnNeighbours) {
  StartFolders folders;
  const std::string data = folders.data.Path().string() + "/";
  platform::xbase::Table::Create(data + "CABLES.DBF", tables::DbfFields(tables::CablesCatalogue()));
  platform::xbase::Table::Create(data + "ductlib.dbf", tables::DbfFields(tables::DuctbankCatalogue()));
  {
    platform::xbase::Table ductbanks;
    ductbanks.Open(data + "ductlib.dbf", platform::xbase::OpenMode::Exclusive);
    ductbanks.AppendBlank();  // its blank key becomes "1" when the window opens the library
    ductbanks.SetFieldAsString("DUCTBANK", "Unnamed");
    ductbanks.Post();
  }
  folders.data.Write("LOGON.SRV", "");
  folders.StoreDataFolder(folders.DataFolderText());
  struct Ann : testing::NobodyLoggedOn {
    bool MultiUserLogon() override { return true; }
    QString GetCurrentUserId() override { return QStringLiteral("ANN"); }
  } ann;

  QString nextDuctbankId, lockedBy;
  double libraryDiameter = 0.0;
  bool shared = false;
  TStartupParts parts;
  parts.RewireServices = [&ann](TVelcorDataServices& services, TVelcorFormServices&) { services.Logon.Wire(&ann); };
  parts.CreateSecondWindowGroup = [&] {
    QTimer::singleShot(0, [&] {
      shared = SharedDatabaseMode;
      nextDuctbankId = NextFreeDuctbankId();
      tables::TDBBaseTableCables& cables = *VelcorData->CurrentEngine->Cables;
      QVariantList record = NewCableRecord();
      record[design::IdCab] = QStringLiteral("NEW       ");
      record[design::Install] = 2;
      record[design::OverDiam] = 0.042;
      cables.Append();
      CopyVariantToCable(cables, record);
      cables.Post();
      lockedBy = cables.GetLockedBy();
      libraryDiameter = GetCableDiameter(-1, {}, QStringLiteral("NEW"), QStringLiteral("s"));
      VelcorForm->close();
    });
  };
  EXPECT_EQ(RunVelcor(parts), 0);
  EXPECT_TRUE(shared);
  EXPECT_EQ(nextDuctbankId.trimmed(), "2");
  EXPECT_EQ(lockedBy.trimmed(), "ANN");
  EXPECT_DOUBLE_EQ(libraryDiameter, 0.042);
}

TEST(Startup, SplashEditionName) {
  struct Case {
    std::vector<const char*> markers;
    bool networkEdition;
    const char* name;
    const char* version;
  };
  const Case cases[] = {
      {{}, false, "Velcor", "version 4.2 rev. 3"},
      {{"TAVORO.OK", "VELCORNET.OK"}, false, "TAVORO", "version 4.2 rev. 3"},
      {{"VELCORNET.OK"}, true, "VELCOR/NET", "version 2.25"},
      {{}, true, "LUMERA", "version 2.25"},
      {{"tavoro_prototype.ok"}, true, "TAVORO", "version Prototype"},
  };
  for (const Case& test : cases) {
    StartFolders folders;
    for (const char* marker : test.markers) folders.program.Write(marker, "");
    SetNetworkEdition(test.networkEdition);
    TSplashScreenForm splash;
    splash.ChooseEditionName();
    splash.show();
    EXPECT_EQ(splash.NameLabel->text(), QLatin1String(test.name));
    EXPECT_EQ(splash.Label4->text(), QLatin1String(test.version));
    EXPECT_FALSE(splash.ProgressBar->isVisible());
  }
}

// The program's name is drawn in letters, whichever of its families is installed.
TEST(Startup, SplashNameIsDrawnInAFamilyWithLatinLetters) {
  StartFolders folders;
  TSplashScreenForm splash;
  const QString family = QFontInfo(splash.NameLabel->font()).family();
  const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
  EXPECT_TRUE(systems.contains(QFontDatabase::Latin)) << family.toStdString();
  EXPECT_FALSE(systems.contains(QFontDatabase::Symbol)) << family.toStdString();
}

}  // namespace
}  // namespace velcor::core
