/*
 * Declares the columns of the solver's input tables and looks up the stored parameters of one
 * transient run. The table classes are constructed with the address of their catalogue, so each is
 * a static that outlives them. Their getters and setters use the column names as written here, so
 * a renamed column has to change in both places.
 */
#include "velcor/network/solver_input_tables.h"

namespace velcor::network {

using tables::IntegerColumn;
using tables::TableCatalogue;
using tables::TextColumn;

const TableCatalogue& TrInputParamCatalogue() {
  static const TableCatalogue catalogue =
      ResultCatalogue("TR_INPUT_PARAM",
                      {IntegerColumn("TR_OPTION"), TextColumn("INPUTPARAM", 254), IntegerColumn("ENGINE_PARAM_INDEX")});
  return catalogue;
}

const TableCatalogue& SSInputParamCatalogue() {
  static const TableCatalogue catalogue(
      QStringLiteral("SS_INPUTDATA"),
      {IntegerColumn("CASEID"), IntegerColumn("LOADTYPEID"), IntegerColumn("FREQ"), IntegerColumn("RESIS"),
       IntegerColumn("DEFAULTID"), IntegerColumn("ASSIGNLDID")});
  return catalogue;
}

// COMMANDID has its own column maker and is read and written as a 64-bit number, unlike the plain
// integer columns beside it.
const TableCatalogue& SolverJobsCatalogue() {
  static const TableCatalogue catalogue(
      QString(),
      {tables::CommandIdColumn("COMMANDID"), TextColumn("CONTINGID", 60), TextColumn("IDSTUDY", 60), IntegerColumn("EXECUNO"),
       IntegerColumn("ANALTYPE"), IntegerColumn("TEMP"), IntegerColumn("FREQ"), IntegerColumn("RESIS"),
       IntegerColumn("TRANSOPT"), IntegerColumn("TRANSTYPE"), TextColumn("INPUTPARAM", 254)});
  return catalogue;
}

// All six values must match. Only INPUTPARAM and ENGINE_PARAM_INDEX are fetched, to be read
// through their getters after a true result.
bool TDBOracleTableTrInputParam::SelectInputParam(int caseId, int loadTypeId, const QString& contingId,
                                                  const QString& idStudy, int execuNo, int trOption) {
  return SelectBound(
      *this,
      QStringLiteral("Select INPUTPARAM,ENGINE_PARAM_INDEX from TR_INPUT_PARAM WHERE CASEID = :CASEID AND "
                     "LOADTYPEID = :LOADTYPEID AND CONTINGID = :CONTINGID AND IDSTUDY = :IDSTUDY AND "
                     "EXECUNO = :EXECUNO AND TR_OPTION = :TR_OPTION"),
      {{QStringLiteral("CASEID"), caseId},
       {QStringLiteral("LOADTYPEID"), loadTypeId},
       {QStringLiteral("CONTINGID"), contingId},
       {QStringLiteral("IDSTUDY"), idStudy.trimmed()},
       {QStringLiteral("EXECUNO"), execuNo},
       {QStringLiteral("TR_OPTION"), trOption}});
}

}  // namespace velcor::network
