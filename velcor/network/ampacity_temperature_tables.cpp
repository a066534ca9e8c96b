/*
 * Describes the columns of the two steady-state ampacity and temperature tables and runs the
 * queries on them. The catalogues give the column lists, and the select methods send fixed SQL
 * with named bound values through SelectBound. The ranking methods leave their SQL to shared group
 * builders and add only the table name, the filters and the choice between every cable and primary
 * ones. After a successful select the caller reads the rows through the table object itself.
 */
#include "velcor/network/ampacity_temperature_tables.h"

#include "velcor/network/contingency_table.h"

namespace velcor::network {

using tables::IntegerColumn;
using tables::RealColumn;
using tables::TableCatalogue;
using tables::TextColumn;

namespace {

// Modes 1 and 2 rank every cable; the others the primary network only.
bool RanksPrimaryOnly(int mode) { return mode != 1 && mode != 2; }

// Used by the rankings only. The catalogue and the select below spell the name out themselves, so
// a rename has to reach all of them.
const QString kTempRunTable = QStringLiteral("SS_RPT_AMPTEMP_FOR_TEMP");

}  // namespace

// The catalogue is built on the first call and lives until the program ends, so table objects can
// keep its address. PCTTEMP exists only in this table, which holds rows for several percentages.
const TableCatalogue& SSReportAmpTempForDRunCatalogue() {
  static const TableCatalogue catalogue =
      ResultCatalogue("SS_RPT_AMPTEMP_FOR_AMP",
                      {IntegerColumn("CABINDEX"), TextColumn("PHASEID", 10), IntegerColumn("PCTTEMP"),
                       RealColumn("CONDTEMP"), RealColumn("SHTHTEMP"), RealColumn("ARMOTEMP"), RealColumn("XDUCTTEMP"),
                       RealColumn("AMPACITY"), RealColumn("DCRESIS"), RealColumn("YCS"), RealColumn("YCP"),
                       RealColumn("ACDC_RATIO"), RealColumn("YS"), RealColumn("YA")});
  return catalogue;
}

// Built once like the one above. MAXDTEMP, PCTOVER_MAXDTEMP and SECONDARY exist only here, so
// margins and rankings can be taken from this table alone.
const TableCatalogue& SSReportAmpTempForTempRunCatalogue() {
  static const TableCatalogue catalogue = ResultCatalogue(
      "SS_RPT_AMPTEMP_FOR_TEMP",
      {IntegerColumn("CABINDEX"), TextColumn("PHASEID", 10), RealColumn("CONDTEMP"), RealColumn("SHTHTEMP"),
       RealColumn("ARMOTEMP"), RealColumn("XDUCTTEMP"), RealColumn("AMPACITY"), RealColumn("MAXDTEMP"),
       RealColumn("PCTOVER_MAXDTEMP"), RealColumn("DCRESIS"), RealColumn("YCS"), RealColumn("YCP"),
       RealColumn("ACDC_RATIO"), RealColumn("YS"), RealColumn("YA"), IntegerColumn("SECONDARY")});
  return catalogue;
}

// A section has many rows, and `distinct` returns it once however many of them match. The limit is
// strict: 1.0 matches and 1.001 does not. No contingency is filtered here.
bool TDBOracleTableSSReportAmpTempForDRun::SelectNoAmpsExecutions(int caseId, int loadTypeId) {
  return SelectBound(
      *this,
      QStringLiteral("Select distinct EXECUNO,IDSTUDY from SS_RPT_AMPTEMP_FOR_AMP WHERE CASEID = :CASEID "
                     "AND LOADTYPEID = :LOADTYPEID AND AMPACITY < 1.001"),
      {{QStringLiteral("CASEID"), caseId}, {QStringLiteral("LOADTYPEID"), loadTypeId}});
}

// The design run is solved for the base case only.
bool TDBOracleTableSSReportAmpTempForDRun::SelectExecutionRows(int caseId, int loadTypeId, const QString& idStudy,
                                                               int execuNo) {
  // The contingency is fixed to the base case tag, so there is no parameter for it. The study id
  // is trimmed so that blanks around it do not spoil the match. PCTTEMP is neither selected nor
  // sorted by, so the order among the percentages of one cable and phase is not defined.
  return SelectBound(
      *this,
      QStringLiteral("Select CABINDEX,CONDTEMP,AMPACITY from SS_RPT_AMPTEMP_FOR_AMP WHERE CASEID = :CASEID "
                     "AND LOADTYPEID = :LOADTYPEID AND CONTINGID = :CONTINGID AND IDSTUDY = :IDSTUDY "
                     "AND EXECUNO = :EXECUNO ORDER BY CABINDEX,PHASEID"),
      {{QStringLiteral("CASEID"), caseId},
       {QStringLiteral("LOADTYPEID"), loadTypeId},
       {QStringLiteral("CONTINGID"), kBaseCaseTag},
       {QStringLiteral("IDSTUDY"), idStudy.trimmed()},
       {QStringLiteral("EXECUNO"), execuNo}});
}

bool TDBOracleTableSSReportAmpTempForTempRun::SelectExecutionRows(int caseId, int loadTypeId, const QString& contingId,
                                                                  const QString& idStudy, int execuNo) {
  // The margin is computed by the database and named RANKING, the name GetRanking reads. With
  // MAXDTEMP 90, a CONDTEMP of 82.5 gives 7.5 and one of 95 gives -5. Only the study id is
  // trimmed, so `contingId` has to match the stored text as it comes.
  return SelectBound(*this,
                     QStringLiteral("Select CABINDEX,CONDTEMP,AMPACITY,MAXDTEMP-CONDTEMP as RANKING,PCTOVER_MAXDTEMP "
                                    "from SS_RPT_AMPTEMP_FOR_TEMP WHERE CASEID = :CASEID AND LOADTYPEID = :LOADTYPEID "
                                    "AND CONTINGID = :CONTINGID AND IDSTUDY = :IDSTUDY AND EXECUNO = :EXECUNO "
                                    "ORDER BY CABINDEX,PHASEID"),
                     {{QStringLiteral("CASEID"), caseId},
                      {QStringLiteral("LOADTYPEID"), loadTypeId},
                      {QStringLiteral("CONTINGID"), contingId},
                      {QStringLiteral("IDSTUDY"), idStudy.trimmed()},
                      {QStringLiteral("EXECUNO"), execuNo}});
}

// The rankings take the case but group by it instead of selecting it.
bool TDBOracleTableSSReportAmpTempForTempRun::RankContingencies(int /*caseId*/, int loadTypeId, const QString& idStudy,
                                                                int execuNo, int mode) {
  // Ranks the contingencies of one section. The case never reaches the group builder, so passing
  // another one does not change the result.
  return SelectRanking(*this, {ContingencyGroups(kTempRunTable, loadTypeId, idStudy, execuNo, RanksPrimaryOnly(mode))});
}

// Ranks the sections under one contingency. Mode 2 takes every cable, mode 3 the primary ones
// only.
bool TDBOracleTableSSReportAmpTempForTempRun::RankSections(int /*caseId*/, int loadTypeId, const QString& contingId,
                                                           int mode) {
  return SelectRanking(*this, {SectionGroups(kTempRunTable, loadTypeId, contingId, RanksPrimaryOnly(mode))});
}

// Filters by load type alone, with neither a section nor a contingency fixed.
bool TDBOracleTableSSReportAmpTempForTempRun::RankAll(int /*caseId*/, int loadTypeId, int mode) {
  return SelectRanking(*this, {AllGroups(kTempRunTable, loadTypeId, RanksPrimaryOnly(mode))});
}

}  // namespace velcor::network
