// The version file of a folder run as the data-folder preparation reads it:
// a folder that the run found current makes no untouched copies at the
// next start.
#include <gtest/gtest.h>

#include <QStringList>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "libs/ploniket/library_texts.h"
#include "libs/ploniket/tests/update_fixture.h"
#include "platform/os/files.h"
#include "velcor/core/data/data_folder_preparation.h"
#include "velcor/core/data/tests/data_test_services.h"
#include "velcor/core/data/tests/start_folders.h"
#include "velcor/core/data/velcor_data.h"
#include "platform/xbase/table.h"
#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/dao_data.h"
#include "velcor/tables/db_base_table_study.h"

namespace ploniket::testing {
namespace {

// The preparation's call: the catalogue stand-in makes the missing tables,
// then the folder run compares them with the script and writes the version file.
struct FolderRunUpdate : velcor::core::CatalogueTablesUpdate {
  int UpdateDbf_Init(const QString& line) override {
    if (!CatalogueTablesUpdate::UpdateDbf_Init(line)) return 0;
    const QStringList fields = line.split(QLatin1Char(' '));
    const std::string folder = QString(fields[2]).replace(QLatin1Char('|'), QLatin1Char(' ')).toStdString();
    platform::os::DeleteFile(folder + "/DBF.VER");
    RecordingEngine engine(owner, fields[0].toInt(), fields[4].toInt(), fields[5].toInt(), fields[6].toInt());
    engine.SetVersionFileName("dbf.ver");
    engine.SetScriptPath(QString(fields[1]).replace(QLatin1Char('|'), QLatin1Char(' ')).toStdString());
    std::vector<std::string> results;
    const int run = engine.updateDirectory(folder, 0, fields[3].toFloat(), results);
    rebuilds += static_cast<int>(engine.rebuilds.size());
    return run;
  }
  RecordingOwner owner;
  int rebuilds = 0;
};

struct PreparedStart {
  PreparedStart() {
    wired.services.Preparation.Wire(&preparation);
    data = std::make_unique<velcor::core::TVelcorData>(dao, wired.services);
  }
  FolderRunUpdate update;
  velcor::core::TDataFolderPreparation preparation{update};
  velcor::core::testing::DataTestServices wired;
  velcor::tables::TDAOData dao;
  std::unique_ptr<velcor::core::TVelcorData> data;
};

TEST(StructureUpdatePreparation, AFolderFoundCurrentMakesNoCopiesAtTheNextStart) {
  HandTextsToToolbox();
  velcor::core::StartFolders folders;
  // A line for a field the table lacks: read and compared, and nothing to change.
  folders.program.Write("update.dat", "STUDYHED.DBF,4.2,NOSUCH,\"\",C,1,0,-\n");
  platform::xbase::Table::Create((folders.data / "STUDYHED.DBF").string(),
                                 velcor::tables::DbfFields(velcor::tables::StudyCatalogue()));
  folders.StoreDataFolder(folders.DataFolderText());
  {
    PreparedStart first;
    ASSERT_FALSE(first.data->StartFailed);
    EXPECT_EQ(first.update.rebuilds, 0);
  }
  ASSERT_TRUE(velcor::core::Exists(folders.data, "STUDYHED.ORG")) << "a folder without a version file";
  std::filesystem::remove(folders.data / "STUDYHED.ORG");
  EXPECT_NE(folders.data.Read("dbf.ver").find("\r\nVersion=4.20\r\n"), std::string::npos);
  {
    PreparedStart second;
    EXPECT_FALSE(second.data->StartFailed);
    EXPECT_FALSE(velcor::core::Exists(folders.data, "STUDYHED.ORG"));
  }
  // Without the version file the same folder counts as older.
  std::filesystem::remove(folders.data / "dbf.ver");
  PreparedStart third;
  EXPECT_TRUE(velcor::core::Exists(folders.data, "STUDYHED.ORG"));
}

}  // namespace
}  // namespace ploniket::testing
