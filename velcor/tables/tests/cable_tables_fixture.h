/*
 * Builds empty cable library and study cable tables from the column catalogues before each test.
 * The Access fixture creates the database file, opens the connection, creates both tables by
 * statement and then attaches and opens the table objects. The xBase fixture creates one DBF file
 * per table and opens it for exclusive use. In both, the temporary folder is declared first, so it
 * is destroyed after the objects that work on files inside it.
 */
#pragma once
// The cable library and study cables over a fresh Access database and over
// fresh DBF files, bound the way the application data object binds them.

#include <gtest/gtest.h>

#include "platform/sql/access_command.h"
#include "platform/sql/access_connection.h"
#include "platform/xbase/table.h"
#include "testing/temp_folder.h"
#include "velcor/tables/apollo_table.h"
#include "velcor/tables/cable_catalogues.h"
#include "velcor/tables/dao_data.h"
#include "velcor/tables/dao_table_cables.h"
#include "velcor/tables/xbase_table_cables.h"

namespace velcor::tables::testing {

inline QString FolderText(const velcor::testing::TempFolder& folder) {
  // Ends in a slash, so a file name can be appended directly: "/tmp/t1" gives "/tmp/t1/".
  return QString::fromStdString(folder.Path().string()) + u'/';
}

class AccessCableTables : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::sql::AccessConnection::CreateDatabase(FolderText(folder) + "VelcorData.mdb");
    data.SetFolders(FolderText(folder), FolderText(folder));
    data.ADOVelcorConnection.Open();
    Run(AccessCreateTableStatement(CablesCatalogue()));
    Run(AccessCreateTableStatement(StudCabCatalogue()));
    data.ADOCableTable.SetTableName(QStringLiteral("CABLES"));
    data.ADOStudCabTable.SetTableName(QStringLiteral("STUDCAB"));
    cables.SetADOTableConnect(&data.ADOCableTable);
    studCab.SetADOTableConnect(&data.ADOStudCabTable);
    cables.Open();
    studCab.Open();
  }

  void Run(const QString& statement) {
    platform::sql::AccessCommand command(data.ADOVelcorConnection);
    command.SetText(statement);
    command.Execute();
  }

  velcor::testing::TempFolder folder;
  TDAOData data;
  // Both table objects share one data set and one command of data, which must therefore be
  // declared above them.
  TDBDAOTableCables cables{data.ADOVelcorDataSet, &data.ADOVelcorCommand};
  TDBDAOTableStudCab studCab{data.ADOVelcorDataSet, &data.ADOVelcorCommand};
};

class XBaseCableTables : public ::testing::Test {
 protected:
  void SetUp() override {
    Bind(cables, cablesFile, "CABLES.DBF", CablesCatalogue());
    Bind(studCab, studCabFile, "STUDCAB.DBF", StudCabCatalogue());
  }

  // The file must exist before Open, and file is passed by address, so it has to outlive the
  // table's use of it.
  void Bind(TDBBaseTable& table, ApolloTable& file, const char* name, const TableCatalogue& catalogue) {
    platform::xbase::Table::Create((folder / name).string(), DbfFields(catalogue));
    file.DatabaseName = FolderText(folder);
    file.TableName = QString::fromLatin1(name);
    table.SetXBaseApolloTableConnect(&file);
    table.SetExclusive(true);
    table.Open();
  }

  velcor::testing::TempFolder folder;
  ApolloTable cablesFile;
  ApolloTable studCabFile;
  TDBXBaseTableCables cables;
  TDBXBaseTableStudCab studCab;
};

}  // namespace velcor::tables::testing
