#pragma once
// A historical-load database of the test program on the private cluster
// (scripts/pg-test-cluster), made once per suite from the schema script's
// statements and seeded afresh for each test: two recorded loads over three
// days of January 1996 (L1 24 readings a day of 100 + hour A; L2 50 + hour A,
// 23 readings on the 16th), and three loads in HISTLOAD_INFO: L1 "S", L2
// "D", L3 "I". The module's session is logged on as a login in velcor_user,
// through the historical-load engine on disconnected server data modules.

#include <gtest/gtest.h>

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <initializer_list>
#include <memory>
#include <string>

#include "testing/server_databases.h"
#include "testing/temp_folder.h"
#include "velcor/historical/pexal_oracle_engine.h"
#include "velcor/historical/tovo_pexal_data_module.h"

namespace velcor::tables {
class TDAOData;
class TDAOEngine;
class TableCatalogue;
}  // namespace velcor::tables

namespace velcor::historical::testing {

// Empty Access study and system databases in the folder, connected, with
// the given tables of the study database.
void OpenStudyDatabases(tables::TDAOData& data, const QString& folder,
                        std::initializer_list<const tables::TableCatalogue*> studyTables);
// The study engine's cable installation and study cable tables on their
// Access tables, which must exist.
void AttachStudyCableTables(tables::TDAOData& data, tables::TDAOEngine& study);

using velcor::testing::OwnerConnection;

class HistoricalDatabase : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // Readings of a load for each hour 0 .. hours - 1 of a day "YYYY-MM-DD".
  void Record(const QString& load, const QString& day, int hours, double base);
  QStringList Rows(const QString& select) { return owner->Column(select); }
  QString FolderText() const { return QString::fromStdString(folder.Path().string()) + u'/'; }

  static inline QString database;
  static inline std::unique_ptr<OwnerConnection> owner;
  velcor::testing::TempFolder folder;
  std::unique_ptr<TTovoPexalDataModule> module;
  std::unique_ptr<TPexalOracleEngine> engine;
};

}  // namespace velcor::historical::testing
