/*
 * Describes the columns of the three result tables and runs the section and ranking selects of the
 * first two. A section read goes through SelectSectionRows, which both tables share and which
 * differs only in the table name. A ranking first turns the mode into a primary-only flag, then
 * has the groups built from the table name, load type and the ids it is given, and hands them to
 * the ranking select. The temperature ranking also supplies the two expressions it ranks by, while
 * the exposure ranking passes its groups alone.
 */
#include "velcor/network/option_six_report_tables.h"

#include "velcor/core/number_format.h"

namespace velcor::network {

using tables::IntegerColumn;
using tables::RealColumn;
using tables::TableCatalogue;
using tables::TextColumn;

namespace {

// The catalogues below spell these table names again, so a rename has to be made in both places.
const QString kMaxTable = QStringLiteral("TR_RPT_MAXTIMETEMP");
const QString kTotalTable = QStringLiteral("TR_RPT_EXPOSURE_TOT");

// The temperature rankings rank every cable in modes 1 and 2, the exposure
// rankings in modes 1 and 5; any other mode the primary network only.
bool MaxRanksPrimaryOnly(int mode) { return mode != 1 && mode != 2; }
// Modes 2 and 5 are where the two rules part: mode 2 ranks every cable by temperature but only
// primary ones by exposure, and mode 5 does the reverse.
bool ExposureRanksPrimaryOnly(int mode) { return mode != 1 && mode != 5; }

// The margin is what is left below the emergency limit, so a smaller value is the worse one: a
// limit of 105 and a maximum of 98 leave 7, and a maximum of 108 gives -3.
RankingQuery MaxRanking(const RankingGroups& groups) {
  return {groups, QStringLiteral("MAXETEMP-MAXTEMP"), QStringLiteral("PCTOVER_MAXETEMP")};
}

// An SQL identifier cannot be bound, so `name` is joined into the text; the callers here pass only
// the two constants above. Everything that varies per call is bound.
bool SelectSectionRows(tables::TDBBaseTable& table, const QString& name, int caseId, int loadTypeId,
                       const QString& idStudy, int execuNo, const QString& contingId) {
  // Both text keys are trimmed before binding, so blanks round an id do not take part in the
  // match. The order keeps the phases of one cable together.
  return SelectBound(table,
                     QStringLiteral("select * from ") + name +
                         QStringLiteral(" WHERE CASEID = :CASEID AND LOADTYPEID = :LOADTYPEID AND IDSTUDY = :IDSTUDY "
                                        "AND EXECUNO = :EXECUNO AND CONTINGID = :CONTINGID order by CABINDEX, PHASEID"),
                     {{QStringLiteral("CASEID"), caseId},
                      {QStringLiteral("LOADTYPEID"), loadTypeId},
                      {QStringLiteral("IDSTUDY"), idStudy.trimmed()},
                      {QStringLiteral("EXECUNO"), execuNo},
                      {QStringLiteral("CONTINGID"), contingId.trimmed()}});
}

}  // namespace

const TableCatalogue& TrReportOpt6MaxCatalogue() {
  // Built on the first call and kept until the program ends. The table classes pass its address to
  // their base, so it must stay a static and not become a value returned by copy.
  static const TableCatalogue catalogue = ResultCatalogue(
      "TR_RPT_MAXTIMETEMP", {IntegerColumn("CABINDEX"), TextColumn("PHASEID", 10), RealColumn("MAXTIME"),
                             RealColumn("MAXTEMP"), RealColumn("MAXETEMP"), RealColumn("PCTOVER_MAXETEMP"),
                             IntegerColumn("SECONDARY")});
  return catalogue;
}

const TableCatalogue& EmergencyTotalTimeReportForOpt6Catalogue() {
  static const TableCatalogue catalogue =
      ResultCatalogue("TR_RPT_EXPOSURE_TOT", {IntegerColumn("CABINDEX"), TextColumn("PHASEID", 10),
                                              RealColumn("EMERGENCY_TEMP"), RealColumn("EXPOSURE_TIME"),
                                              IntegerColumn("SECONDARY")});
  return catalogue;
}

// Has no SECONDARY column, unlike the two ranked tables, so a row here does not itself tell a
// primary cable from a secondary one.
const TableCatalogue& EmergencyIntervalTimeReportForOpt6Catalogue() {
  static const TableCatalogue catalogue = ResultCatalogue(
      "TR_RPT_EXPOSURE_INT", {IntegerColumn("CABINDEX"), TextColumn("PHASEID", 10), IntegerColumn("INTERVAL"),
                              RealColumn("START_TIME"), RealColumn("END_TIME"), RealColumn("TOTAL_TIME")});
  return catalogue;
}

int TDBBaseTableEmergencyTotalTimeReportForOpt6::GetEmergencyTempText() const {
  // Rounding comes before the cut, which a plain cast to int would not do: 74.97 becomes "75.0"
  // and then 75, not 74. Without a point in the text, indexOf gives -1 and left returns the whole
  // text, so the number is still read.
  const QString text = core::FormatNumber(GetEmergencyTemp(), 1);
  return text.left(text.indexOf(u'.')).toInt();
}

bool TDBOracleTableTrReportOpt6Max::SelectExecutionRows(int caseId, int loadTypeId, const QString& idStudy,
                                                        int execuNo, const QString& contingId) {
  return SelectSectionRows(*this, kMaxTable, caseId, loadTypeId, idStudy, execuNo, contingId);
}

// The case id takes no part in a ranking; the groups are narrowed by load type, study and
// execution. Only SelectExecutionRows filters on the case.
bool TDBOracleTableTrReportOpt6Max::RankContingencies(int /*caseId*/, int loadTypeId, const QString& idStudy,
                                                      int execuNo, int mode) {
  return SelectRanking(*this,
                       MaxRanking(ContingencyGroups(kMaxTable, loadTypeId, idStudy, execuNo, MaxRanksPrimaryOnly(mode))));
}

// Narrowed by contingency in place of study and execution.
bool TDBOracleTableTrReportOpt6Max::RankSections(int /*caseId*/, int loadTypeId, const QString& contingId, int mode) {
  return SelectRanking(*this, MaxRanking(SectionGroups(kMaxTable, loadTypeId, contingId, MaxRanksPrimaryOnly(mode))));
}

// Narrowed by load type alone, the widest of the three rankings.
bool TDBOracleTableTrReportOpt6Max::RankAll(int /*caseId*/, int loadTypeId, int mode) {
  return SelectRanking(*this, MaxRanking(AllGroups(kMaxTable, loadTypeId, MaxRanksPrimaryOnly(mode))));
}

bool TDBOracleTableEmergencyTotalTimeReportForOpt6::SelectExecutionRows(int caseId, int loadTypeId,
                                                                        const QString& idStudy, int execuNo,
                                                                        const QString& contingId) {
  return SelectSectionRows(*this, kTotalTable, caseId, loadTypeId, idStudy, execuNo, contingId);
}

// Follows the same three scopes as the temperature rankings, but with the exposure rule for the
// mode; the case id is again unused.
bool TDBOracleTableEmergencyTotalTimeReportForOpt6::RankContingencies(int /*caseId*/, int loadTypeId,
                                                                      const QString& idStudy, int execuNo, int mode) {
  return SelectExposureRanking(
      *this, {ContingencyGroups(kTotalTable, loadTypeId, idStudy, execuNo, ExposureRanksPrimaryOnly(mode))});
}

bool TDBOracleTableEmergencyTotalTimeReportForOpt6::RankSections(int /*caseId*/, int loadTypeId,
                                                                 const QString& contingId, int mode) {
  return SelectExposureRanking(*this,
                               {SectionGroups(kTotalTable, loadTypeId, contingId, ExposureRanksPrimaryOnly(mode))});
}

bool TDBOracleTableEmergencyTotalTimeReportForOpt6::RankAll(int /*caseId*/, int loadTypeId, int mode) {
  return SelectExposureRanking(*this, {AllGroups(kTotalTable, loadTypeId, ExposureRanksPrimaryOnly(mode))});
}

}  // namespace velcor::network
