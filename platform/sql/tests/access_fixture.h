/*
 * Gives each test its own Jet database file holding one empty LOADWIN table, made in SetUp before
 * the test body runs. Run, Select and InsertLoad each build a short-lived command on the one
 * shared connection, so rows written through one can be read through another. Tables and schema
 * calls work on that same connection.
 */
#pragma once
// A fresh VelcorData.mdb in a temporary folder, with a small library table.
#include <gtest/gtest.h>

#include <QString>

#include "platform/sql/access_command.h"
#include "platform/sql/access_connection.h"
#include "qstring_printer.h"
#include "testing/temp_folder.h"

namespace platform::sql::test {

inline QString PathText(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

class AccessFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    AccessConnection::CreateDatabase(PathText(folder / "VelcorData.mdb"));
    connection.SetDatabasePath(PathText(folder / "VelcorData.mdb"));
    connection.Open();
    Run("CREATE TABLE LOADWIN (KEYLOAD CHAR(10), TITLE CHAR(40), TAG CHAR(1), BASEAMPS Float, NCOUNT Integer)");
  }

  int Run(const QString& statement) {
    AccessCommand command(connection);
    command.SetText(statement);
    return command.Execute();
  }

  RowSet Select(const QString& statement) {
    AccessCommand command(connection);
    command.SetText(statement);
    return command.Query();
  }

  // NCOUNT is left out of the statement, so it stays NULL in the rows made here, and TAG is "F" in
  // each of them.
  void InsertLoad(const QString& key, const QString& title, double amps) {
    AccessCommand command(connection);
    command.SetText("insert into LOADWIN (KEYLOAD,TITLE,TAG,BASEAMPS) VALUES (:KEYLOAD,:TITLE,:TAG,:BASEAMPS)");
    command.Parameters().Add("KEYLOAD", ParameterType::Text, 10, key);
    command.Parameters().Add("TITLE", ParameterType::Text, 40, title);
    command.Parameters().Add("TAG", ParameterType::Text, 1, QStringLiteral("F"));
    command.Parameters().Add("BASEAMPS", ParameterType::Float, 0, amps);
    command.Execute();
  }

  // Declared before the connection and so destroyed after it: the folder outlives the connection
  // that has the file open.
  velcor::testing::TempFolder folder{"velcor-sql"};
  AccessConnection connection{"ADOVelcorConnection"};
};

}  // namespace platform::sql::test
