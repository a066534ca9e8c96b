#pragma once
// The library tables of a test in a temporary folder: DBF files with the
// indexes the main window opens, or an Access (SQLite) database.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/sql/access_command.h"
#include "platform/sql/access_connection.h"
#include "platform/xbase/table.h"
#include "testing/temp_folder.h"
#include "velcor/tables/apollo_table.h"
#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/dao_data.h"
#include "velcor/tables/db_base_table.h"
#include "velcor/tables/table_kind.h"

namespace velcor::loads::testing {

class LibraryTableFiles {
 public:
  struct IndexFile {
    const char* file;
    const char* expression;
    bool unique;
  };

  QString FolderText() const { return QString::fromStdString(folder.Path().string()); }

  // Creates the indexes, then opens them as the main window does; their order numbers.
  static std::vector<int> Index(tables::TDBBaseTable& table, const std::vector<IndexFile>& files) {
    for (const IndexFile& f : files)
      table.CreateIndex(QString::fromLatin1(f.file), QString::fromLatin1(f.expression), QString(), false,
                        f.unique ? 1 : 0);
    table.CloseIndexes();
    std::vector<int> orders;
    for (const IndexFile& f : files) orders.push_back(table.OpenIndex(QString::fromLatin1(f.file)));
    return orders;
  }

  // A new DBF file for the table, named after its catalogue unless `fileName` is given.
  template <class Table>
  tables::ApolloTable* BindXBase(Table* table, const tables::TableCatalogue& catalogue, QString fileName = {}) {
    if (fileName.isEmpty()) fileName = catalogue.TableName();
    const QString file = fileName + QStringLiteral(".DBF");
    platform::xbase::Table::Create((folder.Path() / file.toStdString()).string(), tables::DbfFields(catalogue));
    auto apollo = std::make_unique<tables::ApolloTable>();
    apollo->DatabaseName = FolderText();
    apollo->TableName = file;
    table->SetXBaseApolloTableConnect(apollo.get());
    table->SetExclusive(true);
    table->Open();
    apollos.push_back(std::move(apollo));
    return apollos.back().get();
  }

  void OpenAccessDatabase() {
    platform::sql::AccessConnection::CreateDatabase(FolderText() + "/VelcorData.mdb");
    data.SetFolders(FolderText(), FolderText());
    data.ADOVelcorConnection.Open();
  }

  void RunStatement(const QString& statement) {
    platform::sql::AccessCommand command(data.ADOVelcorConnection);
    command.SetText(statement);
    command.Execute();
  }

  template <class Table>
  void BindAccess(Table* table, platform::sql::AccessTable& component, const tables::TableCatalogue& catalogue) {
    RunStatement(tables::AccessCreateTableStatement(catalogue));
    table->SetADOTableConnect(&component);
    table->Open();
  }

  velcor::testing::TempFolder folder;
  tables::TDAOData data;
  std::vector<std::unique_ptr<tables::ApolloTable>> apollos;
};

inline std::string BackendName(const ::testing::TestParamInfo<int>& info) {
  return info.param == tables::XBaseKind ? "DBF" : "SQLite";
}

}  // namespace velcor::loads::testing
