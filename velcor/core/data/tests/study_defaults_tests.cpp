// The defaults of a new network section's execution, read and written
// through the two defaults tables (here an SQLite stand-in for the server).
#include <gtest/gtest.h>

#include "platform/sql/access_command.h"
#include "platform/sql/access_connection.h"
#include "testing/temp_folder.h"
#include "velcor/core/data/study_defaults.h"
#include "velcor/core/server_time.h"
#include "velcor/tables/dao_data.h"
#include "velcor/tables/dao_table.h"
#include "velcor/tables/network_configuration_tables.h"
#include "velcor/tables/study_defaults_tables.h"

namespace velcor::core {
namespace {

// Checks how the defaults of an execution travel between a positional list of values and two
// database tables. The fixture makes a fresh database in a temporary folder, creates both tables
// from their catalogues and connects one table object to each. The tests then call
// LoadStudyDefaults and SaveStudyDefaults with a case number and an installation type as the key,
// and compare list items by index with built-in, stored, caller's or event values. The last test
// stands apart from the fixture and needs no database.
class StudyDefaults : public ::testing::Test {
 protected:
  void SetUp() override {
    // The service gets the address of a fixture member, so TearDown has to wire null before the
    // fixture and its zone are destroyed.
    ServerTimeZoneService().Wire(&zone);
    const QString folderText = QString::fromStdString(folder.Path().string()) + u'/';
    platform::sql::AccessConnection::CreateDatabase(folderText + "VelcorData.mdb");
    data.SetFolders(folderText, folderText);
    data.ADOVelcorConnection.Open();
    // The new database holds no tables. The statements are generated from the catalogues, so the
    // columns follow them and not a copy kept in this test.
    for (const tables::TableCatalogue* catalogue :
         {&tables::StudyHedDefaultCatalogue(), &tables::SpecDataDefaultCatalogue()}) {
      platform::sql::AccessCommand create(data.ADOVelcorConnection);
      create.SetText(tables::AccessCreateTableStatement(*catalogue));
      create.Execute();
    }
    data.ADOStudyTable.SetTableName(QStringLiteral("STUDYHED_DEFAULT"));
    data.ADOCableTable.SetTableName(QStringLiteral("SPECDATA_DEFAULT"));
    general.SetADOTableConnect(&data.ADOStudyTable);
    specific.SetADOTableConnect(&data.ADOCableTable);
  }
  void TearDown() override { ServerTimeZoneService().Wire(nullptr); }

  NoServerTimeZone zone;
  velcor::testing::TempFolder folder;
  // The place matters: members are built in this order and destroyed in reverse, so the data set
  // and command exist before the table objects that are given them, and the connection goes before
  // its folder.
  tables::TDAOData data;
  tables::TDBDAOTableOf<tables::TDBBaseTableStudyHedDefault> general{data.ADOVelcorDataSet, &data.ADOVelcorCommand};
  tables::TDBDAOTableOf<tables::TDBBaseTableSpecDataDefault> specific{data.ADOVelcorDataSet, &data.ADOVelcorCommand};
};

TEST_F(StudyDefaults, ACaseWithoutRowsGivesTheBuiltInColumn) {
  QVariantList record;
  LoadStudyDefaults(general, specific, 7, 4, record);
  // Item 0 repeats the installation type passed in, 4; the other items are the built-in values for
  // a key without rows.
  const QVariantList expected{4,    0.0,  0.0,  0.0,  0.0,   0.0,   false, false, 0,   0,    1.0,
                              0.01, QString(), 0.0, 0.0, 0.0, 999, false, 0.0,   false, 0.0, 0.0,
                              0.0,  3,    0.0,  0.0,  0,     1.0,   1.0,   0.74,  10,  true, 1,
                              1,    2,    2,    1,    0,     1,     0.3,   0.3,   -1,  0.605};
  // Stops the test here on a wrong size, because the loop below would index past the end of a
  // shorter list.
  ASSERT_EQ(record.size(), kStudyDefaultsItems);
  for (int i = 0; i < kStudyDefaultsItems; ++i) EXPECT_EQ(record[i], expected[i]) << "item " << i;
}

TEST_F(StudyDefaults, SavedRowsAreReadBackAndTheUnstoredItemsKeepTheCallersValues) {
  QVariantList saved;
  LoadStudyDefaults(general, specific, 7, 4, saved);
  saved[1] = 25.0;
  // The quote would end a text literal early if the value were pasted unescaped into an SQL
  // statement.
  saved[12] = QStringLiteral("H'1");
  saved[31] = false;
  saved[42] = 0.5;
  EXPECT_TRUE(SaveStudyDefaults(general, specific, 7, 4, saved));
  saved[2] = 1.2;  // a second save edits the same rows
  EXPECT_TRUE(SaveStudyDefaults(general, specific, 7, 4, saved));

  // Each item starts as a text that no default has, so an item the load leaves alone can be told
  // from one it fills.
  QVariantList read(kStudyDefaultsItems, QStringLiteral("caller"));
  LoadStudyDefaults(general, specific, 7, 4, read);
  EXPECT_EQ(read[0].toInt(), 4);
  EXPECT_DOUBLE_EQ(read[1].toDouble(), 25.0);
  EXPECT_DOUBLE_EQ(read[2].toDouble(), 1.2);
  EXPECT_EQ(read[12].toString(), "H'1");
  EXPECT_FALSE(read[31].toBool());
  EXPECT_DOUBLE_EQ(read[42].toDouble(), 0.5);
  EXPECT_EQ(read[28].toString(), "caller");
  EXPECT_EQ(read[40].toString(), "caller");
  // Another installation type of the same case has no rows.
  LoadStudyDefaults(general, specific, 7, 5, read);
  // Without rows the built-in values replace what the list held: item 1 goes from 25.0 to 0.0, and
  // item 28, still "caller" after the first load, becomes 1.0.
  EXPECT_DOUBLE_EQ(read[1].toDouble(), 0.0);
  EXPECT_DOUBLE_EQ(read[28].toDouble(), 1.0);
}

TEST_F(StudyDefaults, ALoadedEventGivesItsAmbientAndSoilWithOrWithoutRows) {
  QVariantList saved;
  LoadStudyDefaults(general, specific, 7, 1, saved);
  saved[1] = 25.0;
  saved[2] = 1.2;
  saved[3] = 0.8;
  SaveStudyDefaults(general, specific, 7, 1, saved);
  // Type 1 has saved rows and type 2 has none. The event's 31.5 and 0.9 must win over the stored
  // 25.0 and 1.2 as well as over the built-in zeros.
  for (int type : {1, 2}) {
    QVariantList read;
    LoadStudyDefaults(general, specific, 7, type, read, TEventConditions{31.5, 0.9});
    EXPECT_DOUBLE_EQ(read[1].toDouble(), 31.5) << "type " << type;
    EXPECT_DOUBLE_EQ(read[2].toDouble(), 0.9) << "type " << type;
  }
  QVariantList read;
  LoadStudyDefaults(general, specific, 7, 1, read, TEventConditions{31.5, 0.9});
  // The event replaces items 1 and 2, while item 3 still comes from the saved row.
  EXPECT_DOUBLE_EQ(read[3].toDouble(), 0.8);
}

// The setters are called first, so the empty answers show that these classes drop the value given
// to them and do not merely start out empty.
TEST(NetworkConfiguration, TheAbstractClassesAnswerEmpty) {
  tables::TDBBaseTableLumeraConfig config(tables::AccessKind);
  config.SetDatabaseMode(QStringLiteral("MASTER"));
  EXPECT_FALSE(config.IsMasterDatabase());
  EXPECT_FALSE(config.IsPostmortemDatabase());
  EXPECT_FALSE(config.IsMaintenanceInProgress());
  EXPECT_EQ(config.QueryTimeZone(), 0);
  EXPECT_EQ(config.GetDatabaseMode(), QString());
  tables::TDBBaseTableStudyTitle title(tables::AccessKind);
  title.SetStudyTitle(QStringLiteral("Feeder"));
  EXPECT_EQ(title.GetStudyTitle(), QString());
}

}  // namespace
}  // namespace velcor::core
