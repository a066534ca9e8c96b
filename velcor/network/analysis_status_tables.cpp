/*
 * Defines the columns of the solver's status tables and counts status rows for a case. Each
 * catalogue is a static local, built on the first call and then shared by reference, so table
 * objects can hold its address for as long as the program runs. The count overrides bring their
 * own statement and bound values and leave the select and the conversion to one helper.
 */
#include "velcor/network/analysis_status_tables.h"

namespace velcor::network {

using tables::IntegerColumn;
using tables::TableCatalogue;
using tables::TextColumn;

namespace {

// The count is the result's first column, whatever the server names it.
int CountRows(tables::TDBBaseTable& table, const QString& statement, const BoundValues& values) {
  // A failed select gives 0, the same answer as a count that found no rows.
  if (!SelectBound(table, statement, values)) return 0;
  return qRound(table.GetFieldAsFloatByIndex(0));
}

}  // namespace

const TableCatalogue& SSReportStatusDRunCatalogue() {
  static const TableCatalogue catalogue = ResultCatalogue(
      "SS_STATUS_AMP", {IntegerColumn("TIMESTAMP"), TextColumn("STATUSFLAG", 20), TextColumn("ERRCODE", 20),
                        TextColumn("USERID", 20), IntegerColumn("REPORTMODE")});
  return catalogue;
}

const TableCatalogue& SSReportStatusTempCatalogue() {
  static const TableCatalogue catalogue = ResultCatalogue(
      "SS_STATUS_TEMP", {IntegerColumn("TIMESTAMP"), TextColumn("STATUSFLAG", 20), TextColumn("ERRCODE", 20),
                         TextColumn("USERID", 20), IntegerColumn("REPORTMODE")});
  return catalogue;
}

const TableCatalogue& TrReportStatusCatalogue() {
  static const TableCatalogue catalogue =
      ResultCatalogue("TR_STATUS", {IntegerColumn("TR_OPTION"), IntegerColumn("TIMESTAMP"),
                                    TextColumn("STATUSFLAG", 20), TextColumn("ERRCODE", 20), TextColumn("USERID", 20)});
  return catalogue;
}

int TDBOracleTableSSReportStatusTemp::CountStatusRows(int caseId, int loadTypeId, const QString& contingId) {
  return CountRows(
      *this,
      QStringLiteral("Select count(*) from SS_STATUS_TEMP WHERE CASEID = :CASEID AND LOADTYPEID = :LOADTYPEID "
                     "AND CONTINGID = :CONTINGID"),
      {{QStringLiteral("CASEID"), caseId},
       {QStringLiteral("LOADTYPEID"), loadTypeId},
       {QStringLiteral("CONTINGID"), contingId}});
}

// STATUSFLAG is not part of the condition, so a row reset to "Ready" counts just like a solved
// one.
int TDBOracleTableTrReportStatus::CountStatusRows(int caseId, int loadTypeId, int trOption, const QString& contingId) {
  return CountRows(*this,
                   QStringLiteral("Select count(*) from TR_STATUS WHERE CASEID = :CASEID AND LOADTYPEID = :LOADTYPEID "
                                  "AND TR_OPTION = :TR_OPTION AND CONTINGID = :CONTINGID"),
                   {{QStringLiteral("CASEID"), caseId},
                    {QStringLiteral("LOADTYPEID"), loadTypeId},
                    {QStringLiteral("TR_OPTION"), trOption},
                    {QStringLiteral("CONTINGID"), contingId}});
}

QString TDBOracleTableTrReportStatus::GetStatusFlag() const {
  // Only the exact text "ERROR" is replaced, so "Ready" comes back as stored. The column itself is
  // not changed and GetErrCode still returns the row's own code.
  const QString stored = GetColumnString(QStringLiteral("STATUSFLAG"));
  return stored == QLatin1String("ERROR") ? QStringLiteral("SOLVED") : stored;
}

}  // namespace velcor::network
