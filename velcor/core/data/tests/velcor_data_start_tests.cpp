// The data folder, engine, title and run-wide values that the application
// data object chooses for each layout of the program and data folders.
#include <gtest/gtest.h>

#include <filesystem>

#include <QtCore/QDate>
#include <QtCore/QLocale>

#include "platform/os/files.h"
#include "platform/ui/message_answerer.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/folders.h"
#include "velcor/core/installation_settings.h"
#include "velcor/core/data/tests/data_test_services.h"
#include "velcor/core/data/tests/start_folders.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/tables/dao_data.h"
#include "velcor/tables/dao_engine.h"
#include "velcor/tables/xbase_engine.h"

namespace velcor::core {
namespace {

// Checks what the data object decides while it is constructed: folder, engine, title, version
// list, and whether a logon is needed. A test lays out files in temporary program and data
// folders, may store a path in its own registry, then creates the object and compares its members
// and the run-wide settings. All inputs have to be in place before that construction, because the
// choices are made there. The first group runs one test over a table of layouts, the next covers
// failures and lifetime at start, and the last drives the logon through a scripted service.
enum class Engine { XBase, Access, Oracle };

// Compares by address with the engines the object owns. A pointer that matches none of the three
// is reported as a failure, and the function still returns XBase so that the caller can go on.
Engine ChosenEngine(const TVelcorData& data) {
  if (data.CurrentEngine == data.DAOEngine.get()) return Engine::Access;
  if (data.CurrentEngine == data.OracleEngine.get()) return Engine::Oracle;
  EXPECT_EQ(data.CurrentEngine, data.XBaseEngine.get());
  return Engine::XBase;
}

struct LayoutCase {
  // Also becomes part of the test's name, which GoogleTest limits to letters, digits and
  // underscores.
  const char* name;
  bool storePath;                       // the registry names the data folder
  std::vector<const char*> dataFiles;   // files of the data folder
  std::vector<const char*> programFiles;
  bool dataFolderChosen;                // else the program folder
  // The expected engine, and for Oracle an input too: the test then writes the network edition
  // into velcor.ini.
  Engine engine;
  const char* title;
  const char* currentVersion;
};

// GoogleTest finds this by its name and argument type, and prints the layout's name instead of the
// raw bytes of the structure.
void PrintTo(const LayoutCase& layout, std::ostream* out) { *out << layout.name; }

class DataObjectLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(DataObjectLayout, ChoosesFolderEngineAndTitle) {
  const LayoutCase& layout = GetParam();
  StartFolders folders;
  // The files are empty, so a layout is told by which names are present and not by their content.
  for (const char* file : layout.dataFiles) folders.data.Write(file, "");
  for (const char* file : layout.programFiles) folders.program.Write(file, "");
  if (layout.storePath) folders.StoreDataFolder(folders.DataFolderText());
  if (layout.engine == Engine::Oracle) folders.program.Write("velcor.ini", "[Installation]\r\nEdition=network\r\n");
  // Has to follow the writing of velcor.ini, which it reads, and come before the data object,
  // since StartFolders has just switched the network edition off.
  SetNetworkEdition(ReadNetworkEditionSetting());

  tables::TDAOData dao;
  testing::DataTestServices wired;
  TVelcorData data(dao, wired.services);

  EXPECT_FALSE(data.StartFailed);
  const QString expectedFolder = layout.dataFolderChosen ? folders.DataFolderText() : folders.ProgramFolderText();
  EXPECT_EQ(AddTrailingBackslash(data.DataFolder), expectedFolder);
  // A stored path that is turned down is replaced as well: with nothing but NOTES.TXT in the data
  // folder, the program folder is used and the registry then names it.
  EXPECT_EQ(folders.StoredDataFolder(), expectedFolder) << "the registry names the folder in use";
  EXPECT_EQ(ChosenEngine(data), layout.engine);
  // The run-wide engine kind is kept apart from the object's pointer, so the two have to agree.
  EXPECT_EQ(static_cast<int>(CurrentEngineKind()), data.CurrentEngine->GetKind());
  EXPECT_EQ(data.CurrentPexalEngine, data.PexalEngine.get());
  EXPECT_EQ(ApplicationTitle(), QLatin1String(layout.title));
  // Taking the first entry of an empty list is undefined in Qt, so the test stops here if there is
  // none.
  ASSERT_FALSE(ComparisonVersions.isEmpty());
  EXPECT_EQ(ComparisonVersions.first(), QLatin1String(layout.currentVersion));
  if (layout.engine == Engine::Access) {
    // The two databases live apart: the data follows the chosen folder, while the system database
    // stays with the program.
    EXPECT_EQ(dao.ADOVelcorConnection.DatabasePath(), expectedFolder + "VelcorData.mdb");
    EXPECT_EQ(dao.ADOSystemConnection.DatabasePath(), folders.ProgramFolderText() + "SystemData.mdb");
  }
  // Recycle-bin rows belong to the data and move with its folder, whereas the settings table stays
  // in the program folder.
  EXPECT_EQ(data.ApolloUndelete.DatabaseName, expectedFolder);
  EXPECT_EQ(data.ApolloSettings.DatabaseName, folders.ProgramFolderText());
}

// Neighbouring rows differ in one condition. A database file alone makes the folder valid but
// keeps the xBase engine; ConversionMDB.Done or studyhed.dbf.v3 beside it brings in Access; the
// network edition turns the same files into Oracle. On a first run the CABLES.DBF goes unnoticed
// because no path is stored. The mixed letter case of the names shows that case does not matter.
INSTANTIATE_TEST_SUITE_P(
    Layouts, DataObjectLayout,
    ::testing::Values(
        LayoutCase{"FirstRun", false, {"CABLES.DBF"}, {}, false, Engine::XBase, "Velcor for Windows", "4.23"},
        LayoutCase{"StoredXBaseFolder", true, {"cables.dbf"}, {}, true, Engine::XBase, "Velcor for Windows", "4.23"},
        LayoutCase{"StoredFolderWithoutDatabase", true, {"NOTES.TXT"}, {}, false, Engine::XBase, "Velcor for Windows",
                   "4.23"},
        LayoutCase{"AccessDatabaseAlone", true, {"VelcorData.MDB"}, {}, true, Engine::XBase, "Velcor for Windows",
                   "4.23"},
        LayoutCase{"AccessDatabaseConverted", true, {"VelcorData.mdb", "ConversionMDB.Done"}, {}, true,
                   Engine::Access, "Velcor for Windows", "4.23"},
        LayoutCase{"AccessDatabaseAfterUpgrade", true, {"VELCORDATA.MDB", "studyhed.dbf.v3"}, {}, true,
                   Engine::Access, "Velcor for Windows", "4.23"},
        LayoutCase{"NetworkEdition", true, {"VelcorData.mdb", "ConversionMDB.Done"}, {}, true, Engine::Oracle,
                   "Lumera for Windows", "2.25"},
        LayoutCase{"DynamicRatingEdition", true, {}, {"TAVORO.OK"}, false, Engine::Oracle, "Tavoro for Windows",
                   "2.0"},
        LayoutCase{"DynamicRatingPrototype", true, {}, {"TAVORO_PROTOTYPE.OK"}, false, Engine::Oracle,
                   "Tavoro prototype for Windows", "2.25"}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(DataObjectStart, FirstRunWritesTheFolderUnderTodaysDate) {
  StartFolders folders;
  tables::TDAOData dao;
  testing::DataTestServices wired;
  TVelcorData data(dao, wired.services);
  // Written before the main window sets the program's format: the system's.
  const std::string today = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
  platform::os::Registry registry;
  // The same folder is stored twice under the key, once with today's date as the value's name and
  // once under the empty name, which is the one StoredDataFolder reads.
  EXPECT_EQ(registry.ReadString(kDataFolderRegistryKey, today).value_or(""), folders.ProgramFolderText().toStdString());
  EXPECT_EQ(registry.ReadString(kDataFolderRegistryKey, "").value_or(""), folders.ProgramFolderText().toStdString());
}

TEST(DataObjectStart, FailedFolderPreparationFailsTheStart) {
  StartFolders folders;
  struct RefusedPreparation : DataFolderPreparation {
    bool PrepareDatabaseFolder(TVelcorData& creating, bool atStart) override {
      // The global reference is already set while the constructor runs, so preparation code can
      // reach the object through it before construction has ended.
      EXPECT_EQ(VelcorData, &creating) << "reachable while it is created";
      preparedAtStart = atStart;
      return false;
    }
    bool UpgradeXBaseStructure(TVelcorData&, bool) override { return false; }
    bool preparedAtStart = false;
  } preparation;
  testing::DataTestServices wired;
  wired.services.Preparation.Wire(&preparation);
  tables::TDAOData dao;
  TVelcorData data(dao, wired.services);
  EXPECT_TRUE(preparation.preparedAtStart);
  // A refusal does not throw: the object exists and carries the failure in this flag, so whoever
  // creates it has to look.
  EXPECT_TRUE(data.StartFailed);
}

TEST(DataObjectStart, AServiceLeftUnwiredIsNamedWhenUsed) {
  StartFolders folders;
  TVelcorDataServices services;
  testing::TestServerEngines serverEngines;
  serverEngines.WireInto(services);
  NoLogonLibrary noLibrary;
  MultiUserServices multiUser(noLibrary);
  multiUser.WireInto(services);  // but no images
  tables::TDAOData dao;
  try {
    TVelcorData data(dao, services);
    // Reached only if the constructor returned normally; a throw goes straight to the handler
    // below.
    ADD_FAILURE() << "the data object started without its image service";
  } catch (const ServiceNotWired& missing) {
    EXPECT_NE(std::string(missing.what()).find("ImageResources"), std::string::npos) << missing.what();
  }
  // No destructor runs for an object whose constructor threw, so the global reference has to be
  // cleared without its help.
  EXPECT_EQ(VelcorData, nullptr);
}

TEST(DataObjectStart, GlobalReferenceEndsWithTheObject) {
  StartFolders folders;
  tables::TDAOData dao;
  testing::DataTestServices wired;
  { TVelcorData data(dao, wired.services); }
  // The inner block has ended the object while the services and dao still live. A reference left
  // set would now point at a destroyed object.
  EXPECT_EQ(VelcorData, nullptr);
}

// A logon whose answers the test chooses, counting its calls; wired into
// the test's services while it lives.
struct ScriptedLogon : MultiUserLogonService {
  // The address of this object goes into the services, so it must be declared before the data
  // object that uses them.
  ScriptedLogon() { wired.services.Logon.Wire(this); }

  bool MultiUserLogon() override {
    // Counts refused attempts too, so a test can tell a cancelled logon from one that was not
    // asked for.
    ++logons;
    return succeeds;
  }
  // A refused logon has no user, whatever id the test has set.
  QString GetCurrentUserId() override { return succeeds ? userId : QString(); }
  QString NewWorkingDirectory() override { return workingFolder; }
  bool IsAdministratorLockHeld() override { return administratorLock; }
  void CloseUserPresence() override { ++presenceClosed; }
  bool IsUserLoggedOn() override { return succeeds; }
  int AccessRightOfDatabase(const QString&) override { return 1; }
  TVelcorDataServices& Services() { return wired.services; }

  testing::DataTestServices wired;
  bool succeeds = true;
  QString userId = QStringLiteral("ann");
  // Empty unless a test names a folder; a common installation still starts with it empty.
  QString workingFolder;
  bool administratorLock = false;
  int logons = 0;
  int presenceClosed = 0;
};

TEST(DataObjectLogon, CommonInstallationPreparesTheUserFolder) {
  StartFolders folders;
  // The presence of this file in the program folder is what makes the installation a common one.
  folders.program.Write("COMMONEX.SRV", "");
  // Readable text instead of a table, so that the copy made for the user can be recognised by its
  // content.
  folders.program.Write("SETTINGS.DBF", "settings");
  folders.data.Write("CABLES.DBF", "");
  ScriptedLogon logon;
  // No path is stored in the registry here; the data folder comes from the logon and is stored by
  // the start.
  logon.workingFolder = folders.DataFolderText();
  tables::TDAOData dao;
  TVelcorData data(dao, logon.Services());

  EXPECT_FALSE(data.StartFailed);
  EXPECT_TRUE(CommonInstallation);
  EXPECT_FALSE(SharedDatabaseMode);
  // The presence is closed although the logon succeeded, in keeping with a data folder that is not
  // shared.
  EXPECT_EQ(logon.presenceClosed, 1);
  EXPECT_EQ(folders.program.Read("ann/SETTINGS.DBF"), "settings");
  EXPECT_EQ(data.DataFolder, folders.DataFolderText());
  EXPECT_EQ(folders.StoredDataFolder(), folders.DataFolderText());
}

TEST(DataObjectLogon, CommonInstallationKeepsAnExistingSettingsCopy) {
  StartFolders folders;
  folders.program.Write("COMMONEX.SRV", "");
  // The user's folder already holds a copy with content of its own, which the shipped table must
  // not overwrite.
  folders.program.Write("ann/SETTINGS.DBF", "mine");
  ScriptedLogon logon;
  // Created before the data object, so that messages shown during its construction are caught and
  // counted.
  platform::ui::MessageAnswerer answerer;
  tables::TDAOData dao;
  TVelcorData data(dao, logon.Services());
  EXPECT_FALSE(data.StartFailed);
  EXPECT_EQ(answerer.Count(), 0u);
  EXPECT_EQ(folders.program.Read("ann/SETTINGS.DBF"), "mine");
}

TEST(DataObjectLogon, CommonInstallationFailures) {
  struct Case {
    const char* name;
    bool logonSucceeds;
    const char* userId;
    bool settingsShipped;
    std::vector<int> messages;
  };
  const Case cases[] = {
      {"refused logon", false, "ann", true, {}},
      {"settings table missing", true, "ann", false, {1335}},
      {"user id leaving the program folder", true, "../ann", true, {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    StartFolders folders;
    folders.program.Write("COMMONEX.SRV", "");
    // StartFolders has put the shipped tables into the program folder, so the missing table has to
    // be made by removing it.
    if (!test.settingsShipped) std::filesystem::remove(folders.program / "SETTINGS.DBF");
    ScriptedLogon logon;
    logon.succeeds = test.logonSucceeds;
    logon.userId = QString::fromLatin1(test.userId);
    platform::ui::MessageAnswerer answerer;
    tables::TDAOData dao;
    TVelcorData data(dao, logon.Services());
    EXPECT_TRUE(data.StartFailed);
    // Holds after a refused logon as well, so the flag tells the kind of installation and not that
    // its start succeeded.
    EXPECT_TRUE(CommonInstallation);
    EXPECT_EQ(answerer.Numbers(), test.messages);
    // From the program folder "../ann" leads to a folder beside it, under the same parent. Nothing
    // may have been created there, whichever way the start failed.
    EXPECT_FALSE(platform::os::PathExists((folders.program.Path().parent_path() / "ann").string()));
  }
}

TEST(DataObjectLogon, SharedDataFolder) {
  struct Case {
    const char* name;
    bool logonSucceeds;
    bool administratorLock;
    bool shared;
    bool dataFolderKept;
  };
  // The administrator working alone is logged on and keeps the data folder, but without sharing. A
  // cancelled logon is no failed start: the program goes on in its own folder.
  const Case cases[] = {
      {"logged on", true, false, true, true},
      {"administrator working alone", true, true, false, true},
      {"logon cancelled", false, false, false, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    StartFolders folders;
    // This file makes the data folder a shared one that asks for a logon, while STUDYHED.DBF lets
    // it pass as a data folder at all.
    folders.data.Write("LOGON.SRV", "");
    folders.data.Write("STUDYHED.DBF", "");
    folders.StoreDataFolder(folders.DataFolderText());
    ScriptedLogon logon;
    logon.succeeds = test.logonSucceeds;
    logon.administratorLock = test.administratorLock;
    tables::TDAOData dao;
    TVelcorData data(dao, logon.Services());
    EXPECT_FALSE(data.StartFailed);
    EXPECT_EQ(logon.logons, 1);
    EXPECT_FALSE(CommonInstallation);
    EXPECT_EQ(SharedDatabaseMode, test.shared);
    EXPECT_EQ(data.DataFolder, test.dataFolderKept ? folders.DataFolderText() : folders.ProgramFolderText());
    // After a cancelled logon the folder in use and the stored one differ on purpose: the fallback
    // holds for this run, and the next start finds the shared folder again.
    EXPECT_EQ(folders.StoredDataFolder(), folders.DataFolderText()) << "the registry keeps the shared folder";
  }
}

TEST(DataObjectLogon, StandaloneFolderAsksForNoLogon) {
  StartFolders folders;
  // Has to come after StartFolders, which clears the flag.
  SharedDatabaseMode = true;  // left from an earlier folder
  ScriptedLogon logon;
  tables::TDAOData dao;
  TVelcorData data(dao, logon.Services());
  EXPECT_EQ(logon.logons, 0);
  // The presence is closed even though no logon took place, so closing must cope with a user who
  // was not logged on.
  EXPECT_EQ(logon.presenceClosed, 1);
  EXPECT_FALSE(SharedDatabaseMode);
}

}  // namespace
}  // namespace velcor::core
