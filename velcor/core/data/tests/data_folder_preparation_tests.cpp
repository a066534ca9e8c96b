// Data-folder preparation at start: structure update, untouched copies,
// library and load tables, indexes, and the folder held by another copy; and
// the refusals of a change of folder, which end nothing.
#include "velcor/core/data/data_folder_preparation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <tuple>

#include "platform/os/files.h"
#include "platform/ui/message_answerer.h"
#include "platform/xbase/table.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/data/tests/data_test_services.h"
#include "velcor/core/data/tests/forked_process.h"
#include "velcor/core/data/tests/start_folders.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/units.h"
#include "velcor/tables/cable_catalogues.h"
#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/dao_data.h"
#include "velcor/tables/db_base_table_study.h"

namespace velcor::core {
namespace {

// The structure update as the library does it (tables from the catalogues,
// "DBF.VER" written), recording its argument lines; or failing.
struct RecordedUpdate : CatalogueTablesUpdate {
  // The line is recorded before the outcome is chosen, so failing updates are counted too; a
  // failing one creates no table and writes no version file.
  int UpdateDbf_Init(const QString& line) override {
    lines.push_back(line);
    return fails ? 0 : CatalogueTablesUpdate::UpdateDbf_Init(line);
  }
  std::vector<QString> lines;
  bool fails = false;
};

// A start of the data object on the test's folders with the recorded update.
struct PreparedStart {
  // The preparation is wired before the data object is made, because the start runs inside the
  // constructor of TVelcorData. That is also why data is a pointer filled here and not an ordinary
  // member.
  PreparedStart() {
    wired.services.Preparation.Wire(&preparation);
    data = std::make_unique<TVelcorData>(dao, wired.services);
  }
  // The order of the members matters: preparation keeps to the update declared before it, and
  // data, declared last, is destroyed first, while dao and the services still exist.
  RecordedUpdate update;
  TDataFolderPreparation preparation{update};
  testing::DataTestServices wired;
  tables::TDAOData dao;
  std::unique_ptr<TVelcorData> data;
};

// A table of the current structure, empty.
void WriteTable(const velcor::testing::TempFolder& folder, const std::string& name) {
  // Any name other than CABLES.DBF gets the study structure, so a test that needs a third table
  // has to extend this choice.
  const tables::TableCatalogue& catalogue = name == "CABLES.DBF" ? tables::CablesCatalogue() : tables::StudyCatalogue();
  platform::xbase::Table::Create((folder / name).string(), tables::DbfFields(catalogue));
}

TEST(DataFolderPreparation, ArgumentLineHasBarsForBlanksAndNoFinalSeparator) {
  // The first pair ends in separators and the second does not, yet both lines have the same form:
  // one separator before update.dat and none after the data folder. The bars keep each path in one
  // piece when the line is split at its blanks.
  EXPECT_EQ(TDataFolderPreparation::UpdateArgumentLine("/opt/Velcor Program/", "/home/ann/My Data/"),
            "2 /opt/Velcor|Program/update.dat /home/ann/My|Data 4.2 0 1 0");
  EXPECT_EQ(TDataFolderPreparation::UpdateArgumentLine("/opt/velcor", "/data"), "2 /opt/velcor/update.dat /data 4.2 0 1 0");
}

TEST(DataFolderPreparation, UntouchedCopiesBeforeAnUpdateFromAnOlderStructure) {
  struct Case {
    const char* name;
    const char* versionFile;  // nullptr: none
    bool copies;
  };
  // A folder without a version file counts as older, like 2.5, while 3 is recent enough to need no
  // copies. The update itself runs once in all three cases; only the copies differ.
  for (const Case& test : {Case{"no version file", nullptr, true},
                           Case{"version 2.5", "[Database]\r\nUpdated=1\r\nVersion=2.5\r\n", true},
                           Case{"version 3", "[Database]\r\nUpdated=1\r\nVersion=3\r\n", false}}) {
    SCOPED_TRACE(test.name);
    StartFolders folders;
    WriteTable(folders.data, "STUDYHED.DBF");
    WriteTable(folders.data, "CABLES.DBF");
    // A file left in the folder beforehand, which the start is expected to remove whether or not
    // copies are made.
    folders.data.Write("UPDDBF.RUN", "");
    if (test.versionFile) folders.data.Write("DBF.VER", test.versionFile);
    folders.StoreDataFolder(folders.DataFolderText());
    PreparedStart start;
    ASSERT_FALSE(start.data->StartFailed);
    ASSERT_EQ(start.update.lines.size(), 1u);
    // The expected line is built by the function under test, so this checks which folders are
    // passed; the format has its own test above.
    EXPECT_EQ(start.update.lines[0],
              TDataFolderPreparation::UpdateArgumentLine(folders.ProgramFolderText(), folders.DataFolderText()));
    EXPECT_EQ(Exists(folders.data, "STUDYHED.ORG"), test.copies);
    EXPECT_EQ(Exists(folders.data, "CABLES.ORG"), test.copies);
    // ALSSS.DBF did not exist before the start. A copy of it would mean that the copies were made
    // after the update had created the missing tables.
    EXPECT_FALSE(Exists(folders.data, "ALSSS.ORG")) << "only of tables that existed";
    EXPECT_FALSE(Exists(folders.data, "UPDDBF.RUN"));
  }
}

TEST(DataFolderPreparation, ASecondStartAfterTheUpdateMakesNoCopies) {
  StartFolders folders;
  WriteTable(folders.data, "STUDYHED.DBF");
  folders.StoreDataFolder(folders.DataFolderText());
  { PreparedStart first; }
  ASSERT_TRUE(Exists(folders.data, "STUDYHED.ORG"));
  // The version comes from the argument line, so the second start finds 4.2 here, which is later
  // than the 2.5 that still led to copies.
  ASSERT_TRUE(Exists(folders.data, "DBF.VER")) << "written by the update";
  // The first start's copy is removed so that one found at the end can only come from the second
  // start.
  std::filesystem::remove(folders.data / "STUDYHED.ORG");
  PreparedStart second;
  EXPECT_FALSE(second.data->StartFailed);
  EXPECT_FALSE(Exists(folders.data, "STUDYHED.ORG"));
}

TEST(DataFolderPreparation, ANewFolderGetsEveryTableAndIndex) {
  StartFolders folders;
  // The study table is the only one written to the data folder here; the start has to supply the
  // others listed below.
  WriteTable(folders.data, "STUDYHED.DBF");
  folders.StoreDataFolder(folders.DataFolderText());
  PreparedStart start;
  ASSERT_FALSE(start.data->StartFailed);
  for (const char* file :
       {"STUDYHED.DBF", "CALCTYPE.DBF", "STUDCAB.DBF", "TRANSIEN.DBF", "ALSSS.DBF", "CABLES.DBF", "UNDELETE.DBF",
        "DUCTLIB.DBF", "HEATLIB.DBF", "LOADWIN.DBF", "daywin.dbf", "SHAPEWIN.DBF", "CALCTYPE.NTX", "STDHDU.NTX",
        "STDEXEC.NTX", "STDTITLE.NTX", "STDDUCT.NTX", "CABLE.NTX", "CABLETIT.NTX", "STUDCAB.NTX", "STUDCAB2.NTX",
        "TRANSIEN.NTX", "ALSSS.NTX", "DUCTLIB.NTX", "LOADTIT.NTX", "LOADKEY.NTX", "DAYSHAPE.NTX", "DAYLOAD.NTX",
        "DAYBOTH.NTX", "SHAPEKEY.NTX", "SHAPETIT.NTX", "HSRCTIT.NTX", "HSRCKEY.NTX"})
    EXPECT_TRUE(Exists(folders.data, file)) << file;
  // This index belongs in the program folder, unlike those in the list above.
  EXPECT_TRUE(Exists(folders.program, "CABFLTR.NTX"));

  // The load table has the program folder's structure.
  platform::xbase::Table shipped, created;
  shipped.Open((folders.program / "LOADWIN.DBF").string(), platform::xbase::OpenMode::Shared, true);
  created.Open((folders.data / "LOADWIN.DBF").string(), platform::xbase::OpenMode::Shared, true);
  // The sizes must agree before the loop, which indexes both field lists by the shipped table's
  // count. Only the names are compared, not types or lengths.
  ASSERT_EQ(created.Fields().size(), shipped.Fields().size());
  for (std::size_t i = 0; i < shipped.Fields().size(); ++i) EXPECT_EQ(created.Fields()[i].name, shipped.Fields()[i].name);
  // The structure alone is taken over: the new table has no records, whatever the shipped one
  // holds.
  EXPECT_EQ(created.RecCount(), 0u);
}

TEST(DataFolderPreparation, OnlyTheDuctBankTitleAndShapeIndexesAreRebuiltEveryTime) {
  StartFolders folders;
  WriteTable(folders.data, "STUDYHED.DBF");
  folders.StoreDataFolder(folders.DataFolderText());
  { PreparedStart first; }
  // The first start has built these indexes; the text put in their place shows afterwards which
  // ones the second start wrote again and which it left alone because they existed.
  for (const char* index : {"DUCTLIB.NTX", "SHAPEKEY.NTX", "SHAPETIT.NTX", "CALCTYPE.NTX", "LOADKEY.NTX"})
    folders.data.Write(index, "stale");
  PreparedStart second;
  for (const char* rebuilt : {"DUCTLIB.NTX", "SHAPEKEY.NTX", "SHAPETIT.NTX"})
    EXPECT_NE(folders.data.Read(rebuilt), "stale") << rebuilt;
  for (const char* kept : {"CALCTYPE.NTX", "LOADKEY.NTX"}) EXPECT_EQ(folders.data.Read(kept), "stale") << kept;
}

TEST(DataFolderPreparation, TheAccessEngineBuildsNoXBaseIndexAndReadsNoSettingsTable) {
  for (const bool access : {false, true}) {
    SCOPED_TRACE(access ? "Access" : "xBase");
    StartFolders folders;
    WriteTable(folders.data, "STUDYHED.DBF");
    if (access) {
      // These two files make the start choose Access, although the folder also has a study table;
      // without them the same folder runs on xBase.
      folders.data.Write("VelcorData.mdb", "");
      folders.data.Write("ConversionMDB.Done", "");
    }
    folders.StoreDataFolder(folders.DataFolderText());
    // The units are shared by the whole process, so they are reset in each round. Metric units
    // afterwards can then only come from the settings table, which is read under xBase and not
    // under Access.
    SetMetricUnits(false);  // the shipped settings say metric
    PreparedStart start;
    ASSERT_FALSE(start.data->StartFailed);
    ASSERT_EQ(CurrentEngineKind(), access ? EngineKind::Access : EngineKind::XBase);
    EXPECT_EQ(IsMetricUnits(), !access);
    EXPECT_EQ(Exists(folders.data, "STDHDU.NTX"), !access);
    EXPECT_EQ(Exists(folders.program, "CABFLTR.NTX"), !access);
  }
}

TEST(DataFolderPreparation, StartFailures) {
  enum class Fault { UpdateFails, NoShippedDuctBanks, NoShippedHeatSources, HeldByAnotherCopy };
  struct Case {
    const char* name;
    Fault fault;
    int message;
    const char* named;
  };
  for (const Case& test : {Case{"update fails", Fault::UpdateFails, 1255, ""},
                           Case{"no shipped duct banks", Fault::NoShippedDuctBanks, 1335, "DUCTLIB.DBF"},
                           Case{"no shipped heat sources", Fault::NoShippedHeatSources, 1335, "HEATLIB.DBF"},
                           Case{"held by another copy", Fault::HeldByAnotherCopy, 1326, ""}}) {
    SCOPED_TRACE(test.name);
    StartFolders folders;
    WriteTable(folders.data, "STUDYHED.DBF");
    folders.StoreDataFolder(folders.DataFolderText());
    // The shipped tables are taken away before the data object is made, since the start looks for
    // them while it is being constructed.
    if (test.fault == Fault::NoShippedDuctBanks) std::filesystem::remove(folders.program / "DUCTLIB.DBF");
    if (test.fault == Fault::NoShippedHeatSources) std::filesystem::remove(folders.program / "HEATLIB.DBF");
    std::unique_ptr<testing::ForkedProcess> otherCopy;
    if (test.fault == Fault::HeldByAnotherCopy) {
      // The table is opened in a forked process so that the folder is held by a program other than
      // the one under test.
      otherCopy = std::make_unique<testing::ForkedProcess>([&folders] {
        // Static, so that the table stays open after the function has returned its answer; a local
        // one would be destroyed on return.
        static platform::xbase::Table study;
        study.Open((folders.data / "STUDYHED.DBF").string(), platform::xbase::OpenMode::Exclusive);
        return std::string("open");
      });
      // Waiting for the answer makes sure the table is held before the start begins; otherwise the
      // two processes would race.
      ASSERT_EQ(otherCopy->Answer(), "open");
    }
    // Created before the data object, because the messages of a failed start appear during its
    // construction.
    platform::ui::MessageAnswerer messages;
    RecordedUpdate update;
    // The fault has to be set before the start runs, which PreparedStart would already do in its
    // constructor; the parts are therefore put together by hand, in the same order.
    update.fails = test.fault == Fault::UpdateFails;
    TDataFolderPreparation preparation(update);
    testing::DataTestServices wired;
    wired.services.Preparation.Wire(&preparation);
    tables::TDAOData dao;
    TVelcorData data(dao, wired.services);
    EXPECT_TRUE(data.StartFailed);
    // The whole list is compared, so a failure has to report exactly one message and a second one
    // would fail the test too.
    ASSERT_EQ(messages.Numbers(), std::vector<int>{test.message});
    EXPECT_TRUE(messages.Last().text.contains(test.named));
  }
}

// A refused change of data folder is no failed start: the program goes on
// with every table on the folder it had.
TEST(DataFolderPreparation, ARefusedChangeOfFolderLeavesTheProgramOnItsFolder) {
  enum class Fault { HeldByAnotherCopy, NoShippedDuctBanks };
  for (const auto& [name, fault, message] : {std::tuple{"held by another copy", Fault::HeldByAnotherCopy, 1326},
                                             std::tuple{"no shipped duct banks", Fault::NoShippedDuctBanks, 1335}}) {
    SCOPED_TRACE(name);
    StartFolders folders;
    WriteTable(folders.data, "STUDYHED.DBF");
    folders.StoreDataFolder(folders.DataFolderText());
    // The start comes before the fault is set up, so it succeeds and the program has a folder to
    // stay on.
    PreparedStart start;
    ASSERT_FALSE(start.data->StartFailed);
    velcor::testing::TempFolder other{"velcor-other"};
    WriteTable(other, "STUDYHED.DBF");
    std::unique_ptr<testing::ForkedProcess> otherCopy;
    if (fault == Fault::HeldByAnotherCopy) {
      // Here the new folder's study table is held, not that of the current folder, so only the
      // change meets the conflict.
      otherCopy = std::make_unique<testing::ForkedProcess>([&other] {
        static platform::xbase::Table study;
        study.Open((other / "STUDYHED.DBF").string(), platform::xbase::OpenMode::Exclusive);
        return std::string("open");
      });
      ASSERT_EQ(otherCopy->Answer(), "open");
    } else {
      // The new folder has no duct bank table of its own, so preparing it needs the shipped one
      // that is removed here.
      std::filesystem::remove(folders.program / "DUCTLIB.DBF");
    }
    // Created after the good start, so it collects the messages of the change alone.
    platform::ui::MessageAnswerer messages;
    // The new folder is set on the data object first and prepared afterwards, so the refusal
    // happens when DataFolder already names the other folder.
    start.data->DataFolder = QString::fromStdString(other.Path().string()) + "/";
    EXPECT_FALSE(start.data->PrepareDatabaseFolder(false));
    EXPECT_FALSE(start.data->StartFailed);
    EXPECT_EQ(messages.Numbers(), std::vector<int>{message});
    // The tables must still name the first folder although DataFolder was changed, which shows
    // that a refused preparation leaves none of these four on the new one.
    for (tables::ApolloTable* component : {&start.data->ApolloStudy, &start.data->ApolloCalcType,
                                           &start.data->ApolloDuctbank, &start.data->ApolloUndelete})
      EXPECT_EQ(component->DatabaseName, folders.DataFolderText()) << component->TableName.toStdString();
  }
}

}  // namespace
}  // namespace velcor::core
