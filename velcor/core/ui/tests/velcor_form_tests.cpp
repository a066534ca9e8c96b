// The main window on the offscreen platform: what its creation opens in an
// xBase data folder and in the Access database, what closing resets, and the
// server logon that it remembers.
#include <gtest/gtest.h>

#include <filesystem>

#include <QCloseEvent>
#include <QMdiSubWindow>

#include "platform/os/registry.h"
#include "platform/sql/access_command.h"
#include "platform/sql/access_connection.h"
#include "platform/ui/message_answerer.h"
#include "platform/xbase/table.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/folders.h"
#include "velcor/core/installation_settings.h"
#include "velcor/core/data/tests/data_test_services.h"
#include "velcor/core/data/tests/start_folders.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/ui/tests/access_data_database.h"
#include "velcor/core/ui/tests/main_window_run.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/tables/cable_catalogues.h"
#include "velcor/tables/dao_engine.h"
#include "velcor/tables/ductbank_table.h"
#include "velcor/tables/dao_data.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table_cables.h"
#include "velcor/tables/db_base_table_study.h"

namespace velcor::core {
namespace {

// STUDYHED with two studies, one key holding a quote character; the study
// cables and cable library empty; a duct bank without key.
void WriteXBaseStudies(const StartFolders& folders) {
  const std::string data = folders.data.Path().string() + "/";
  platform::xbase::Table::Create(data + "STUDYHED.DBF", tables::DbfFields(tables::StudyCatalogue()));
  platform::xbase::Table::Create(data + "STUDCAB.DBF", tables::DbfFields(tables::StudCabCatalogue()));
  platform::xbase::Table::Create(data + "CABLES.DBF", tables::DbfFields(tables::CablesCatalogue()));
  platform::xbase::Table::Create(data + "ductlib.dbf", tables::DbfFields(tables::DuctbankCatalogue()));
  platform::xbase::Table study;
  study.Open(data + "STUDYHED.DBF", platform::xbase::OpenMode::Exclusive);
  const struct {
    const char* id;
    int execuNo;
    const char* title;
  } rows[] = {{"ST1", 1, "Feeder"}, {"O'NEIL", 1, "Quoted"}, {"O'NEIL", 2, "Second \"run\""}};
  for (const auto& row : rows) {
    study.AppendBlank();
    study.SetFieldAsString("IDSTUDY", row.id);
    study.SetFieldAsInteger("EXECUNO", row.execuNo);
    study.SetFieldAsString("STUDYTITLE", row.title);
    study.SetFieldAsBoolean("TAG", true);
    study.Post();
  }
  study.Close();
  platform::xbase::Table ductbanks;
  ductbanks.Open(data + "ductlib.dbf", platform::xbase::OpenMode::Exclusive);
  ductbanks.AppendBlank();
  ductbanks.SetFieldAsString("DUCTBANK", "Unnamed");
  ductbanks.Post();
}

bool AnyTagSet(const std::string& path) {
  platform::xbase::Table table;
  table.Open(path, platform::xbase::OpenMode::Exclusive);  // refused while the window holds it
  for (table.First(); !table.Eof(); table.Skip(1))
    if (table.GetFieldAsBoolean("TAG")) return true;
  return false;
}

TEST(MainWindow, IsARealFrameThatOpensOnAnEmptyDataFolder) {
  StartFolders folders;
  MainWindowRun run;
  ASSERT_FALSE(VelcorData->StartFailed);
  TVelcorForm& form = *VelcorForm;
  EXPECT_EQ(form.centralWidget(), form.MDIClient);
  EXPECT_TRUE(form.Timer->isActive());
  EXPECT_EQ(form.Timer->interval(), 100);
  EXPECT_EQ(form.StudyTitleLabel->text(), "Working On Study:");
  EXPECT_TRUE(form.ConnectToVelcorRB->isChecked());
  EXPECT_FALSE(form.OversheathToJacketPanel->isVisible());
  // The folder preparation created the tables and their indexes.
  ASSERT_TRUE(VelcorData->ApolloStudy.Active());
  EXPECT_EQ(VelcorData->ApolloStudy.RecCount(), 0u);
  EXPECT_NE(form.GetStudyKeyOrder(), 0);
  EXPECT_FALSE(FileExists(AddTrailingBackslash(VelcorData->DataFolder) + "ConversionMDB.Done"));

  form.show();
  EXPECT_EQ(form.windowTitle(), "Velcor [standalone user]");
  EXPECT_TRUE(form.ConnectToVelcorPexalSystemRB->isVisible());
  form.TimerTimer();
  EXPECT_FALSE(form.PrintSpeedButton->isEnabled());
  EXPECT_TRUE(form.ConnectToVelcorRB->isEnabled());
  form.LoadManagerOpen = true;
  form.TimerTimer();
  EXPECT_FALSE(form.ConnectToVelcorRB->isEnabled());
  EXPECT_TRUE(form.close());
}

// A new installation runs on its program folder: the shipped cable library
// opens there, its indexes are built, and every shipped design can be located.
TEST(MainWindow, OpensTheCableLibraryShippedInTheProgramFolder) {
  StartFolders folders;
  std::filesystem::copy_file(std::filesystem::path(SHIPPED_DATA_FOLDER) / "CABLES.DBF",
                             folders.program.Path() / "CABLES.DBF");
  MainWindowRun run;
  ASSERT_FALSE(VelcorData->StartFailed);
  EXPECT_EQ(VelcorData->DataFolder, folders.ProgramFolderText());
  ASSERT_TRUE(VelcorData->ApolloCable.Active());
  // Five single designs and the ranges: 36 MV single-core, 6 three-core, 12 HV, 2 EHV, 1 PILC.
  EXPECT_EQ(VelcorData->ApolloCable.RecCount(), 62u);
  for (const char* id : {"MV240AL", "3C150CU", "HV1000CU", "HPFF138", "URD1-0AL", "MV20CU240", "3C20CU300",
                         "HVPB2000", "EHV2500", "PILC185CU"}) {
    ASSERT_TRUE(VelcorForm->LocateCable(LeftJustify(QString::fromLatin1(id), KeyWidth))) << id;
    EXPECT_EQ(VelcorData->CurrentEngine->Cables->GetIdCab().trimmed(), QString::fromLatin1(id));
  }
  EXPECT_TRUE(VelcorForm->close());
}

TEST(MainWindow, CommandLineSwitchesInAnyLetterCase) {
  StartFolders folders;
  MainWindowRun run;
  const struct {
    QStringList arguments;
    bool pexal;
    bool minimized;
  } cases[] = {
      {{"velcor", "/PEXAL"}, true, false},
      {{"velcor", "/Minimized", "/other"}, false, true},
      {{"/pexal"}, false, false},  // the program's own name is not a switch
  };
  for (const auto& c : cases) {
    VelcorForm->ReadCommandLine(c.arguments);
    EXPECT_EQ(VelcorForm->StartedInPexalMode, c.pexal) << c.arguments.join(' ').toStdString();
    EXPECT_EQ(VelcorForm->IsMinimizedMode(), c.minimized) << c.arguments.join(' ').toStdString();
  }
}

class XBaseMainWindow : public ::testing::TestWithParam<bool> {};

TEST_P(XBaseMainWindow, OpensEveryTableWithItsOrdersLocatesAndResetsTheTagsOnClose) {
  const bool shared = GetParam();
  StartFolders folders;
  WriteXBaseStudies(folders);
  folders.StoreDataFolder(folders.DataFolderText());
  MainWindowRun run({}, shared);
  ASSERT_FALSE(VelcorData->StartFailed);
  TVelcorForm& form = *VelcorForm;

  for (const tables::ApolloTable* table : {&VelcorData->ApolloStudy, &VelcorData->ApolloCable,
                                           &VelcorData->ApolloStudCab, &VelcorData->ApolloDuctbank}) {
    ASSERT_TRUE(table->Active()) << table->TableName.toStdString();
    EXPECT_EQ(table->platform::xbase::Table::Exclusive(), !shared) << table->TableName.toStdString();
  }
  EXPECT_EQ(form.GetStudyTitleOrder(), 1);
  EXPECT_EQ(form.GetStudyExecutionOrder(), 2);
  EXPECT_EQ(form.GetStudyKeyOrder(), 3);
  EXPECT_EQ(form.GetStudyDuctbankOrder(), 4);
  EXPECT_EQ(form.GetStudyCableKeyOrder(), 1);
  EXPECT_EQ(form.GetStudyCableOrder(), 2);
  EXPECT_EQ(form.GetCableTitleOrder(), 1);
  EXPECT_EQ(form.GetCableKeyOrder(), 2);
  EXPECT_EQ(form.GetDuctbankKeyOrder(), 1);
  EXPECT_EQ(form.GetDuctbankTitleOrder(), 2);

  // A duct bank without key got its record number.
  tables::ApolloTable& ductbanks = VelcorData->ApolloDuctbank;
  ductbanks.SetOrder(form.GetDuctbankKeyOrder());
  ASSERT_TRUE(ductbanks.Seek(LeftJustify(QStringLiteral("1"), KeyWidth).toStdString()));
  EXPECT_EQ(ductbanks.GetFieldAsString("DUCTBANK"), "Unnamed");

  tables::TDBBaseTableStudy& study = *VelcorData->CurrentEngine->Study;
  ASSERT_TRUE(form.LocateStudy(LeftJustify(QStringLiteral("O'NEIL"), KeyWidth)));
  EXPECT_EQ(study.GetStudyTitle(), "Quoted");
  ASSERT_TRUE(form.LocateStudyExecution(QStringLiteral("O'NEIL"), 2));
  EXPECT_EQ(study.GetStudyTitle(), "Second \"run\"");
  EXPECT_FALSE(form.LocateStudyExecution(QStringLiteral("ST1"), 2));

  ASSERT_TRUE(form.close());
  EXPECT_FALSE(VelcorData->ApolloStudy.Active());
  EXPECT_FALSE(AnyTagSet(folders.data.Path().string() + "/STUDYHED.DBF"));
}

INSTANTIATE_TEST_SUITE_P(ExclusiveAndShared, XBaseMainWindow, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Shared" : "Exclusive"; });

TEST(MainWindow, RebuildsAnIndexLeftBehindItsTable) {
  StartFolders folders;
  WriteXBaseStudies(folders);
  folders.StoreDataFolder(folders.DataFolderText());
  { MainWindowRun first; }  // builds the indexes
  // Another program appends without the indexes open, as a writer killed
  // between its record and its keys leaves them.
  platform::xbase::Table study;
  study.Open(folders.data.Path().string() + "/STUDYHED.DBF", platform::xbase::OpenMode::Shared);
  study.AppendBlank();
  study.SetFieldAsString("IDSTUDY", "LATE");
  study.SetFieldAsInteger("EXECUNO", 1);
  study.SetFieldAsString("STUDYTITLE", "Appended");
  study.Post();
  study.Close();

  MainWindowRun run;
  ASSERT_FALSE(VelcorData->StartFailed);
  ASSERT_TRUE(VelcorForm->LocateStudyExecution(QStringLiteral("LATE"), 1));
  EXPECT_EQ(VelcorData->CurrentEngine->Study->GetStudyTitle(), "Appended");
}

TEST(MainWindow, PacksClosesAndReopensTheXBaseTablesForOtherWindows) {
  StartFolders folders;
  WriteXBaseStudies(folders);
  folders.StoreDataFolder(folders.DataFolderText());
  MainWindowRun run;
  TVelcorForm& form = *VelcorForm;
  tables::ApolloTable& study = VelcorData->ApolloStudy;
  ASSERT_TRUE(form.LocateStudyExecution(QStringLiteral("ST1"), 1));
  study.Delete();
  form.PackXBaseTables();
  EXPECT_EQ(study.RecCount(), 2u);

  form.CloseAllTables();
  // The program folder's details and cable filters stay open with xBase.
  for (const tables::ApolloTable* table : VelcorData->ApolloTables()) {
    if (table == &VelcorData->ApolloCableDetails || table == &VelcorData->ApolloCableFilter) continue;
    EXPECT_FALSE(table->Active()) << table->TableName.toStdString();
  }
  form.ReopenStudyTables();
  EXPECT_TRUE(study.Active());
  EXPECT_TRUE(VelcorData->ApolloStudCab.Active());
  EXPECT_EQ(form.GetStudyKeyOrder(), 3);
  form.CloseStudyCableTable();
  EXPECT_FALSE(VelcorData->ApolloStudCab.Active());
  form.OpenStudyCableTable();
  EXPECT_TRUE(VelcorData->ApolloStudCab.Active());
}

TEST(MainWindow, AnExecutionWindowThatStaysOpenKeepsTheProgramAndItsTags) {
  StartFolders folders;
  WriteXBaseStudies(folders);
  folders.StoreDataFolder(folders.DataFolderText());
  struct SaveAsked : MdiChildWindows {
    void CloseAllExecutionWindows() override {
      if (!saveCancelled) OpenExecutionWindows.clear();
    }
    bool saveCancelled = true;
  } windows;
  bool& saveCancelled = windows.saveCancelled;
  MainWindowRun run([&](TVelcorDataServices&, TVelcorFormServices& form) { form.ExecutionWindows.Wire(&windows); });
  OpenExecutionWindows.append({QStringLiteral("ST1 - 1"), nullptr});
  EXPECT_FALSE(VelcorForm->close());
  EXPECT_TRUE(VelcorData->ApolloStudy.Active());
  saveCancelled = false;
  EXPECT_TRUE(VelcorForm->close());
  EXPECT_FALSE(AnyTagSet(folders.data.Path().string() + "/STUDYHED.DBF"));
}

TEST(MainWindow, OpensTheAccessDatabaseAndResetsItsTags) {
  StartFolders folders;
  CreateAccessDataDatabase(folders, [](platform::sql::AccessConnection& connection) {
    platform::sql::AccessCommand insert(connection);
    insert.SetText(QStringLiteral("INSERT INTO STUDYHED (IDSTUDY, EXECUNO, STUDYTITLE, TAG) VALUES ('O''NEIL', 1, 'Quoted', 'T')"));
    insert.Execute();
  });
  folders.data.Write("ConversionMDB.Done", "");
  folders.StoreDataFolder(folders.DataFolderText());
  MainWindowRun run;
  ASSERT_EQ(VelcorData->CurrentEngine->GetKind(), tables::AccessKind);
  ASSERT_FALSE(VelcorData->StartFailed);
  ASSERT_TRUE(VelcorForm->LocateStudyExecution(QStringLiteral("O'NEIL"), 1));
  EXPECT_TRUE(VelcorData->CurrentEngine->Study->GetTag());
  EXPECT_FALSE(VelcorForm->LocateStudy(QStringLiteral("ST9")));

  ASSERT_TRUE(VelcorForm->close());
  tables::TDBBaseTable* study = VelcorData->CurrentEngine->TableObject(VelcorData->CurrentEngine->Study);
  EXPECT_FALSE(study->Active());
  study->Open();
  ASSERT_TRUE(VelcorForm->LocateStudyExecution(QStringLiteral("O'NEIL"), 1));
  EXPECT_FALSE(VelcorData->CurrentEngine->Study->GetTag());
}

TEST(MainWindow, ADatabaseTheDriverRefusesEndsTheStartWithItsMessage) {
  StartFolders folders;
  platform::sql::AccessConnection::CreateDatabase(folders.DataFolderText() + "VelcorData.mdb");
  folders.data.Write("ConversionMDB.Done", "");
  folders.StoreDataFolder(folders.DataFolderText());
  platform::ui::MessageAnswerer answerer;
  MainWindowRun run;  // the database has no STUDYHED
  EXPECT_TRUE(VelcorData->StartFailed);
  ASSERT_EQ(answerer.Count(), 1u);
}

TEST(MainWindow, TheServerLogonIsRememberedWithoutItsPassword) {
  StartFolders folders;
  folders.program.Write("velcor.ini", "[Installation]\r\nEdition=network\r\n");
  SetNetworkEdition(ReadNetworkEditionSetting());
  platform::os::Registry registry;
  registry.WriteString("Software\\Quom\\Lumera\\Logon\\User ID", "", "planner");
  registry.WriteString("Software\\Quom\\Lumera\\Logon\\Database name", "", "GRID");

  for (const bool connects : {false, true}) {
    SCOPED_TRACE(connects);
    struct Session : NoServerSession {
      bool OracleLogOn(TOracleLogonSettings& logon) override {
        offered = logon;
        logon.UserName = QStringLiteral("engineer");
        logon.Password = QStringLiteral("s3cret");
        logon.Database = QStringLiteral("GRID2");
        return connects;
      }
      TOracleLogonSettings offered;
      bool connects = false;
    } session;
    session.connects = connects;
    MainWindowRun run([&](TVelcorDataServices&, TVelcorFormServices& form) { form.ServerSession.Wire(&session); });
    EXPECT_EQ(VelcorData->StartFailed, !connects);
    EXPECT_EQ(VelcorForm->OracleConnected, connects);
    EXPECT_EQ(session.offered.Password, "");
  }
  EXPECT_EQ(registry.ReadString("Software\\Quom\\Lumera\\Logon\\User ID", "").value_or(""), "engineer");
  EXPECT_EQ(registry.ReadString("Software\\Quom\\Lumera\\Logon\\Database name", "").value_or(""), "GRID2");
  EXPECT_FALSE(registry.KeyExists("Software\\Quom\\Lumera\\Logon\\Password"));
  EXPECT_EQ(velcor::testing::ReadFileBytes(registry.FilePath()).find("s3cret"), std::string::npos);
}

TEST(MainWindow, CaptionNamesTheEditionTheUserAndHisLevel) {
  StartFolders folders;
  folders.program.Write("velcor.ini", "[Installation]\r\nEdition=network\r\n");
  SetNetworkEdition(ReadNetworkEditionSetting());
  struct Session : NoServerSession {
    bool OracleLogOn(TOracleLogonSettings&) override { return true; }
    bool IsMasterDatabase() override { return master; }
    bool IsAdministrator() override { return administrator; }
    bool master = false, administrator = false;
  } session;
  struct Navigator : NoNavigator {
    bool IsUserLoggedOn() override { return loggedOn; }
    void SetNavigatorFolderLabel(const QString& text) override { folderLabel = text; }
    bool loggedOn = false;
    QString folderLabel;
  } navigator;
  struct Logon : testing::NobodyLoggedOn {
    QString GetCurrentUserId() override { return QStringLiteral("JD"); }
    bool IsAdministratorLockHeld() override { return adminLock; }
    bool adminLock = false;
  } logon;
  MainWindowRun run([&](TVelcorDataServices& data, TVelcorFormServices& form) {
    form.ServerSession.Wire(&session);
    form.Navigator.Wire(&navigator);
    data.Logon.Wire(&logon);
  });
  bool& loggedOn = navigator.loggedOn;
  bool& adminLock = logon.adminLock;
  bool& master = session.master;
  bool& administrator = session.administrator;
  const QString& folderLabel = navigator.folderLabel;

  const struct {
    bool loggedOn, adminLock, master, administrator;
    const char* caption;
    const char* label;
  } cases[] = {
      {false, false, false, false, "Lumera [standalone user]", "Working Directory"},
      {true, true, true, true, "Lumera [user: JD (standalone)]", "Network Directory"},
      {true, false, true, true, "Lumera [user: JD] [corporate level]", "Network Directory"},
      {true, false, false, false, "Lumera [user: JD] [regional level] [user privilege]", "Network Directory"},
      {true, false, false, true, "Lumera [user: JD] [regional level] [administrator privilege]", "Network Directory"},
  };
  for (const auto& c : cases) {
    loggedOn = c.loggedOn;
    adminLock = c.adminLock;
    master = c.master;
    administrator = c.administrator;
    VelcorForm->UpdateCaption();
    EXPECT_EQ(VelcorForm->windowTitle(), c.caption);
    EXPECT_EQ(folderLabel, c.label);
  }
}

}  // namespace
}  // namespace velcor::core
