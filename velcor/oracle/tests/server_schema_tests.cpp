/*
 * Checks the server schema as text. Two tests compare the shipped SQL scripts, read from disk,
 * with what the generator functions return now, so a change to the generator has to be followed by
 * writing the scripts again. The others walk the generated statements and the table list, and
 * check who may read and write each table and which columns stay out of it.
 */
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include "testing/server_databases.h"
#include "velcor/oracle/server_schema.h"
#include "velcor/tables/column_catalogue.h"

namespace velcor::oracle {
namespace {

TEST(ServerSchema, TheShippedScriptIsWhatTheGeneratorWrites) {
  QFile file(velcor::testing::ServerSchemaFile());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
  // The file is opened without the Text flag and compared whole, so a difference in line endings
  // or a missing final newline fails as well.
  EXPECT_EQ(QString::fromUtf8(file.readAll()), ServerSchemaScript())
      << "data/server/velcor-schema.sql differs from what make_server_schema writes: run it on that file";
}

TEST(ServerSchema, TheShippedUpgradeScriptIsWhatTheGeneratorWrites) {
  // The upgrade script is looked up beside the schema script, so the two have to stay in one
  // directory.
  QFile file(QFileInfo(velcor::testing::ServerSchemaFile()).dir().filePath(QStringLiteral("velcor-schema-upgrade.sql")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
  EXPECT_EQ(QString::fromUtf8(file.readAll()), ServerSchemaUpgradeScript())
      << "data/server/velcor-schema-upgrade.sql differs from what make_server_schema --upgrade writes: run it on that file";
}

TEST(ServerSchema, EveryTableIsReadByAllAndWrittenByItsWriters) {
  const QStringList statements = ServerSchemaStatements();
  for (const ServerTable& table : ServerTables()) {
    const QString name = table.catalogue().TableName();
    SCOPED_TRACE(name.toStdString());
    EXPECT_TRUE(statements.contains(tables::ServerCreateTableStatement(table.catalogue(), table.uniqueKey)));
    EXPECT_TRUE(statements.contains("GRANT SELECT ON " + name + " TO velcor_user, velcor_solver"));
    // Comparing two truths makes the check work both ways: a missing grant fails, and so does one
    // that the table's writers don't call for.
    EXPECT_EQ(statements.contains("GRANT INSERT, UPDATE, DELETE ON " + name + " TO velcor_user"),
              (table.writers & ~unsigned{SolverDeletes}) == ClientWrites);
    EXPECT_EQ(statements.contains("GRANT DELETE ON " + name + " TO velcor_solver"),
              (table.writers & SolverDeletes) != 0 && (table.writers & SolverWrites) == 0);
  }
}

// A table-level UPDATE, DELETE or TRUNCATE right lets its holder lock the
// table in every mode: the program's roles get INSERT, column-level UPDATE
// and the delete procedure, never those.
TEST(ServerSchema, NoProgramRoleHoldsATableLevelUpdateDeleteOrTruncate) {
  // The object has to be a single word, so a grant on a schema or on a function with its arguments
  // doesn't match and is passed over.
  const QRegularExpression grant(QStringLiteral("^GRANT (.*) ON (\\w+) TO (.*)$"));
  for (const QString& statement : ServerSchemaStatements()) {
    const QRegularExpressionMatch match = grant.match(statement);
    if (!match.hasMatch() || match.captured(1).startsWith(QLatin1String("EXECUTE"))) continue;
    const QStringList grantees = match.captured(3).split(QStringLiteral(", "));
    if (!grantees.contains(QLatin1String(kUserRole)) && !grantees.contains(QLatin1String(kAdminRole))) continue;
    // "UPDATE (CANCEL)" passes because a bracket follows the word; "INSERT, UPDATE" is caught.
    static const QRegularExpression tableLevel(QStringLiteral("\\bUPDATE\\b(?!\\s*\\()|\\bDELETE\\b|\\bTRUNCATE\\b|\\bALL\\b"));
    EXPECT_FALSE(tableLevel.match(match.captured(1)).hasMatch()) << statement.toStdString();
  }
}

TEST(ServerSchema, LockColumnsAreNoServerColumns) {
  for (const ServerTable& table : ServerTables()) {
    const QString statement = tables::ServerCreateTableStatement(table.catalogue(), table.uniqueKey);
    EXPECT_FALSE(statement.contains("LOCKEDBY")) << statement.toStdString();
    EXPECT_FALSE(statement.contains("LOCKTSTAMP")) << statement.toStdString();
  }
}

}  // namespace
}  // namespace velcor::oracle
