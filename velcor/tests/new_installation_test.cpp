// A new installation's program folder is the first data folder of its users:
// laid out by the build's own step (cmake/SyncProgramData.cmake with the
// conversion of a new folder), it opens on the Access database with nothing
// offered, and the commands that need that format work there. A folder that
// already held a database, xBase or converted, keeps it as it is.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <string>
#include <utility>

#include "platform/xbase/table.h"
#include "velcor/core/ui/tests/fixture_tables.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tests/new_study_steps.h"
#include "velcor/tests/program_session.h"
#include "velcor/tests/road_ductbank_steps.h"

namespace velcor::road {
namespace {

namespace fs = std::filesystem;
using velcor::testing::ProgramFolders;
using velcor::testing::RoadBackend;
using velcor::testing::RunRoad;
using velcor::testing::TempFolder;

// The shipped files a layout copies, in a folder of the test's own (the
// cases make them newer than the folder's copies).
struct ShippedData {
  TempFolder folder{"shipped-data"};
  ShippedData() { fs::copy(VELCOR_SOURCE_DATA, folder.Path(), fs::copy_options::recursive); }
  void MakeNewer() const {
    const fs::file_time_type later = fs::file_time_type::clock::now() + std::chrono::hours(1);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder.Path()))
      if (entry.is_regular_file()) fs::last_write_time(entry.path(), later);
  }
};

// Lays `program` out as the build of this version does, or, without `convert`,
// as an older build did.
void LayOut(const ShippedData& shipped, const fs::path& program, bool convert) {
  QStringList arguments{QStringLiteral("-DSRC=") + QString::fromStdString(shipped.folder.Path().string()),
                        QStringLiteral("-DDST=") + QString::fromStdString(program.string())};
  if (convert) arguments << QStringLiteral("-DCONVERT=" VELCOR_NEW_PROGRAM_FOLDER_CONVERSION);
  arguments << QStringLiteral("-P") << QStringLiteral(VELCOR_PROGRAM_DATA_SCRIPT);
  QProcess cmake;
  cmake.start(QStringLiteral(VELCOR_CMAKE_COMMAND), arguments);
  ASSERT_TRUE(cmake.waitForFinished(120000));
  ASSERT_EQ(cmake.exitCode(), 0) << cmake.readAllStandardError().toStdString();
}

// The session's copy of the program folder as the build leaves it before the
// layout: the program, its engines and libraries, no data.
void WithoutData(const fs::path& program) {
  for (const fs::directory_entry& entry : fs::directory_iterator(program)) {
    if (!entry.is_regular_file()) continue;
    const QString name = QString::fromStdString(entry.path().filename().string()).toLower();
    const bool shipped = fs::exists(fs::path(VELCOR_SOURCE_DATA) / entry.path().filename());
    if (shipped || name.startsWith(u'.') ||
        name.endsWith(QLatin1String(".dbf")) || name.endsWith(QLatin1String(".dbt")) ||
        name.endsWith(QLatin1String(".ntx")) || name.endsWith(QLatin1String(".mdb")) ||
        name.endsWith(QLatin1String(".v3")) || name.endsWith(QLatin1String(".org")) ||
        name.endsWith(QLatin1String(".done")) || name == QLatin1String("dbf.ver"))
      fs::remove(entry.path());
  }
}

TEST(NewInstallation, StartsOnTheAccessDatabaseWhereEveryCommandWorks) {
  ProgramFolders folders;
  ShippedData shipped;
  WithoutData(folders.program.Path());
  LayOut(shipped, folders.program.Path(), true);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  // The shipped libraries are in the Access database, row for row.
  const QString database = QString::fromStdString((folders.program / "VelcorData.mdb").string());
  for (const auto& [file, table] : {std::pair{"CABLES.DBF", "CABLES"}, {"DUCTLIB.DBF", "DUCTLIB"},
                                    {"HEATLIB.DBF", "HEATSRCLIB"}, {"LOADWIN.DBF", "LOADWIN"},
                                    {"daywin.dbf", "DAYWIN"}, {"SHAPEWIN.DBF", "SHAPEWIN"}}) {
    platform::xbase::Table shippedTable;
    shippedTable.Open((folders.program / file).string(), platform::xbase::OpenMode::Shared, true);
    EXPECT_GT(shippedTable.RecCount(), 0u) << file;
    const int rows = core::testing::CountSqliteRows(database, QStringLiteral("SELECT * FROM ") + table);
    EXPECT_EQ(static_cast<std::uint32_t>(rows), shippedTable.RecCount()) << table;
  }

  bool setupShown = false;
  bool reachedTheEnd = false;
  QStringList boxes;
  const velcor::testing::NoConversionOffer noOffer;
  const int status = RunRoad([&] {
    EXPECT_EQ(core::VelcorData->DataFolder.toStdString(), folders.program.Path().string() + "/");
    ASSERT_EQ(core::VelcorData->CurrentEngine->GetKind(), tables::AccessKind);
    auto* navigator = TopLevel<navigator::TNavigatorForm>();
    ASSERT_NE(navigator, nullptr);
    execwindow::TExecutionForm* window = NewStudyFromNavigator(*navigator, QStringLiteral("NEWUSER"));
    ASSERT_NE(window, nullptr);
    {
      DialogAnswers answers;
      answers.On<dialogs::TGendataForm>({}, [](dialogs::TGendataForm& data) { Click(*data.OkButton); });
      answers.On<dialogs::TMultipleDuctbankSetupFrm>({}, [&setupShown](dialogs::TMultipleDuctbankSetupFrm& setup) {
        setupShown = true;
        Click(*setup.CancelButton);
      });
      answers.Start();
      Click(*window->MultipleDuctbanksSpeedButton);
      EXPECT_TRUE(QTest::qWaitFor([&setupShown] { return setupShown; }, 10000))
          << "the multiple duct-bank command is refused: " << answers.boxes.join(u'|').toStdString();
      boxes = answers.boxes;
    }
    // The new execution is left unsaved.
    dialogs::testing::WhenMessageBoxShows({}, platform::ui::IdNo);
    CloseEveryExecution();
    reachedTheEnd = true;
  });
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(reachedTheEnd);
  for (const QString& box : boxes) EXPECT_FALSE(box.contains(QLatin1String("XBASE"))) << box.toStdString();
}

// An older build's folder, opened by the program as an xBase data folder, and
// a converted one: laid out again by this version's build from newer shipped
// files, each keeps its databases byte for byte and stays as it was.
TEST(NewInstallation, AFolderThatHeldADatabaseKeepsIt) {
  ProgramFolders folders;
  ShippedData shipped;
  const fs::path program = folders.program.Path();
  for (const bool converted : {false, true}) {
    SCOPED_TRACE(converted ? "converted" : "xBase");
    WithoutData(program);
    LayOut(shipped, program, converted);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    if (!converted) {
      folders.program.Write("dbf.ver", "[Velcor]\nCompany=Quom\nVersion=4.20\n");
      platform::xbase::Table study;
      study.Open((program / "STUDYHED.DBF").string(), platform::xbase::OpenMode::Exclusive);
      study.AppendBlank();
      study.SetFieldAsString("IDSTUDY", "OWN");
      study.SetFieldAsInteger("EXECUNO", 1);
      study.Post();
      study.Close();
    }
    const std::vector<std::string> databases =
        converted ? std::vector<std::string>{"VelcorData.mdb", "SystemData.mdb"}
                  : std::vector<std::string>{"STUDYHED.DBF", "CABLES.DBF", "SETTINGS.DBF"};
    std::vector<std::string> before;
    for (const std::string& name : databases) before.push_back(folders.program.Read(name));

    shipped.MakeNewer();
    LayOut(shipped, program, true);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    for (size_t i = 0; i < databases.size(); ++i)
      EXPECT_TRUE(folders.program.Read(databases[i]) == before[i]) << databases[i] << " was replaced";
    EXPECT_EQ(fs::exists(program / "ConversionMDB.Done"), converted);
    EXPECT_FALSE(fs::exists(program / ".new-installation"));
  }

  // The xBase folder is still offered its conversion when the program opens it.
  WithoutData(program);
  LayOut(shipped, program, false);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  bool xbase = false;
  EXPECT_EQ(RunRoad([&xbase] { xbase = core::VelcorData->CurrentEngine->GetKind() == tables::XBaseKind; },
                    RoadBackend::XBase),
            0);
  EXPECT_TRUE(xbase);
}

}  // namespace
}  // namespace velcor::road
