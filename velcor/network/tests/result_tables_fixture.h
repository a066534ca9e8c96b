/*
 * Seeds and checks the tables from outside the objects under test. Seed and RunOn write and commit
 * through an owner session, and Count reads through the same one, so a count shows what the tested
 * code has committed and not what it still holds open. Owner logs on at the first use of a
 * database and keeps the session until TearDown, which empties the tables through it. Rows works
 * on the tested object instead and turns its current result into texts to compare.
 */
#pragma once
// The seeded server database for the solver's result tables: owner
// sessions that seed and count committed rows, and every result table
// emptied on both databases after each test.

#include <gtest/gtest.h>

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <map>
#include <memory>

#include "platform/sql/oracle_session.h"
#include "testing/server_databases.h"
#include "velcor/network/result_table.h"
#include "velcor/network/tests/network_fixture.h"
#include "velcor/tables/db_base_table.h"

namespace velcor::network {

// A table that a test fills must be listed here, or its rows stay for the next test.
inline const QStringList kResultTables = {"SS_RPT_AMP",
                                          "SS_RPT_TEMP",
                                          "SS_RPT_LOSSES_FOR_AMP",
                                          "SS_RPT_LOSSES_FOR_TEMP",
                                          "SS_RPT_STDVOLT_FOR_AMP",
                                          "SS_RPT_STDVOLT_FOR_TEMP",
                                          "SS_RPT_CURRENTBYPHASE_FOR_AMP",
                                          "SS_RPT_CURRENTBYPHASE_FOR_TEMP",
                                          "SS_RPT_AMPTEMP_FOR_AMP",
                                          "SS_RPT_AMPTEMP_FOR_TEMP",
                                          "SS_STATUS_AMP",
                                          "SS_STATUS_TEMP",
                                          "TR_STATUS",
                                          "TR_RPT_AMP_GIVEN_TIMETEMP",
                                          "TR_INPUT_PARAM",
                                          "SS_INPUTDATA",
                                          "TR_RPT_MAXTIMETEMP",
                                          "TR_RPT_EXPOSURE_TOT",
                                          "TR_RPT_EXPOSURE_INT"};

class ResultTables : public NetworkServer {
 protected:
  void TearDown() override {
    // The clock is global, so it is reset before the early return below and also for a test that
    // had no database.
    SetArchiveClock({});
    NetworkServer::TearDown();
    if (!databases) return;
    // The databases are still used after the base class has torn down, so that step must leave
    // them set.
    for (const QString& database : {databases->Main(), databases->Synchronise()}) {
      QStringList statements;
      for (const QString& table : kResultTables) statements << QStringLiteral("DELETE FROM ") + table;
      RunOn(database, statements);
    }
    owners_.clear();
  }

  // The owner's session on a database, one per test: logons are slow.
  platform::sql::OracleSession& Owner(const QString& database) {
    // A reference to the map's slot: the first call finds it empty and fills it in place.
    std::unique_ptr<platform::sql::OracleSession>& owner = owners_[database];
    if (!owner) {
      owner = std::make_unique<platform::sql::OracleSession>();
      velcor::testing::ServerDatabases::LogOn(*owner, database);
    }
    return *owner;
  }

  void RunOn(const QString& database, const QStringList& statements) {
    platform::sql::OracleSession& owner = Owner(database);
    for (const QString& statement : statements) owner.Execute(statement, {});
    // One commit after the whole list; Oracle shows other sessions only committed rows.
    owner.Commit();
  }
  void Seed(const QStringList& statements) { RunOn(databases->Main(), statements); }

  // Rows of a table that match a condition, as committed.
  int Count(const QString& table, const QString& condition = QStringLiteral("1=1"), const QString& database = {}) {
    // An empty database name means the main one.
    platform::sql::OracleSession& owner = Owner(database.isEmpty() ? databases->Main() : database);
    const int count =
        owner.Execute(QStringLiteral("Select * from %1 WHERE %2").arg(table, condition), {}).RecordCount();
    owner.Commit();
    return count;
  }

 private:
  std::map<QString, std::unique_ptr<platform::sql::OracleSession>> owners_;
};

// The rows of a result a caller walks, one text per row.
inline QStringList Rows(tables::TDBBaseTable& table, const std::function<QString()>& row) {
  QStringList rows;
  // Starts at the current row and leaves the table at its end, so a second walk needs a new query.
  for (; !table.Eof(); table.MoveBy(1)) rows << row();
  return rows;
}

}  // namespace velcor::network
