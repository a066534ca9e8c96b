/*
 * Builds the column lists of the eight steady-state report tables and reads which temperature
 * percentages a section's design run holds. Each catalogue function makes its list through
 * ResultCatalogue and hands out the same object on later calls; the table constructors in the
 * header take its address. The key columns the select below filters on, such as CASEID and
 * IDSTUDY, are not named in these lists.
 */
#include "velcor/network/steady_state_report_tables.h"

namespace velcor::network {

using tables::IntegerColumn;
using tables::RealColumn;
using tables::TableCatalogue;
using tables::TextColumn;

// The local static is built on the first call and lasts until the program ends, so the pointer a
// table object is given stays valid.
const TableCatalogue& SSReportGeneralDRunCatalogue() {
  static const TableCatalogue catalogue =
      ResultCatalogue("SS_RPT_AMP", {IntegerColumn("PCTTEMP"), IntegerColumn("FREQ"), IntegerColumn("RESIS"),
                                     IntegerColumn("CONVERGED"), RealColumn("GFACT")});
  return catalogue;
}

// The same general columns without PCTTEMP, which belongs to the design run alone.
const TableCatalogue& SSReportGeneralTempRunCatalogue() {
  static const TableCatalogue catalogue = ResultCatalogue(
      "SS_RPT_TEMP", {IntegerColumn("FREQ"), IntegerColumn("RESIS"), IntegerColumn("CONVERGED"), RealColumn("GFACT")});
  return catalogue;
}

const TableCatalogue& SSReportLossesForDRunCatalogue() {
  static const TableCatalogue catalogue = ResultCatalogue(
      "SS_RPT_LOSSES_FOR_AMP",
      {IntegerColumn("CABINDEX"), TextColumn("PHASEID", 10), IntegerColumn("PCTTEMP"), RealColumn("SKINEFFECT"),
       RealColumn("TOTALACRES"), RealColumn("CONDLOSSES"), RealColumn("SHTHLOSSES"), RealColumn("ARMOLOSSES"),
       RealColumn("DIELLOSSES"), RealColumn("TOTLOSSES")});
  return catalogue;
}

// Differs from the design-run losses only by the absence of PCTTEMP; a column added to one list
// usually needs its twin here, as both runs share their accessors.
const TableCatalogue& SSReportLossesForTempRunCatalogue() {
  static const TableCatalogue catalogue = ResultCatalogue(
      "SS_RPT_LOSSES_FOR_TEMP", {IntegerColumn("CABINDEX"), TextColumn("PHASEID", 10), RealColumn("SKINEFFECT"),
                                 RealColumn("TOTALACRES"), RealColumn("CONDLOSSES"), RealColumn("SHTHLOSSES"),
                                 RealColumn("ARMOLOSSES"), RealColumn("DIELLOSSES"), RealColumn("TOTLOSSES")});
  return catalogue;
}

const TableCatalogue& SSReportStandingVoltagesForDRunCatalogue() {
  static const TableCatalogue catalogue = ResultCatalogue(
      "SS_RPT_STDVOLT_FOR_AMP", {IntegerColumn("CABINDEX"), TextColumn("PHASEID", 10), IntegerColumn("PCTTEMP"),
                                 RealColumn("SHTHNEUTVOLT"), RealColumn("VOLTANGLE")});
  return catalogue;
}

const TableCatalogue& SSReportStandingVoltagesForTempRunCatalogue() {
  static const TableCatalogue catalogue = ResultCatalogue(
      "SS_RPT_STDVOLT_FOR_TEMP",
      {IntegerColumn("CABINDEX"), TextColumn("PHASEID", 10), RealColumn("SHTHNEUTVOLT"), RealColumn("VOLTANGLE")});
  return catalogue;
}

const TableCatalogue& SSReportCurrentByPhaseForDRunCatalogue() {
  static const TableCatalogue catalogue = ResultCatalogue(
      "SS_RPT_CURRENTBYPHASE_FOR_AMP", {IntegerColumn("PCTTEMP"), IntegerColumn("CIRCUITNO"), RealColumn("AMPACITY")});
  return catalogue;
}

const TableCatalogue& SSReportCurrentByPhaseForTempRunCatalogue() {
  static const TableCatalogue catalogue =
      ResultCatalogue("SS_RPT_CURRENTBYPHASE_FOR_TEMP", {IntegerColumn("CIRCUITNO"), RealColumn("AMPACITY")});
  return catalogue;
}

bool TDBOracleTableSSReportGeneralDRun::SelectPercentTemps(int caseId, int loadTypeId, const QString& contingId,
                                                           const TParvoSectionInfo& section, QStringList& list) {
  SetSQL(
      QStringLiteral("Select DISTINCT PCTTEMP from SS_RPT_AMP WHERE CASEID = :CASEID AND LOADTYPEID = :LOADTYPEID "
                     "AND CONTINGID = :CONTINGID AND IDSTUDY = :IDSTUDY AND EXECUNO = :EXECUNO"));
  BindSQLParameter(QStringLiteral("CASEID"), caseId);
  BindSQLParameter(QStringLiteral("LOADTYPEID"), loadTypeId);
  // Trimmed, like the study id below, so that blanks around an id do not spoil the match.
  BindSQLParameter(QStringLiteral("CONTINGID"), contingId.trimmed());
  BindSQLParameter(QStringLiteral("IDSTUDY"), section.GetIdStudy().trimmed());
  BindSQLParameter(QStringLiteral("EXECUNO"), section.GetExecuNo());
  // Leaves before the list is touched, so a failed select adds nothing.
  if (!ExecSQL()) return false;
  // Taken before the loop, which itself runs to Eof: with rows 90 and 100 the list gains "90" and
  // "100", and Eof() would then be true. The select has no ORDER BY, so a caller must not count on
  // rising percentages.
  const bool found = !Eof();
  for (; !Eof(); MoveBy(1)) list << QString::number(GetPctTemp());
  return found;
}

}  // namespace velcor::network
