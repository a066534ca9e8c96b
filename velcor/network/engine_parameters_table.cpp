/*
 * Reads the numbered engine parameter sets, either one by its number or the whole list in number
 * order, and turns the list into display texts. The texts are made by walking the table object's
 * own cursor, so the select must come first.
 */
#include "velcor/network/engine_parameters_table.h"

#include "velcor/core/number_format.h"

namespace velcor::network {

using tables::IntegerColumn;
using tables::RealColumn;
using tables::TableCatalogue;

const TableCatalogue& EngineParametersCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("ENGINE_PARAM"),
                                        {IntegerColumn("ID").Key(), IntegerColumn("TEMPSTEPS"),
                                         RealColumn("TOLERANCE"), IntegerColumn("NBITER")});
  return catalogue;
}

bool TDBOracleTableParvoEngineParameters::FindParameterSet(int id) {
  return SelectBound(*this, QStringLiteral("Select * from ENGINE_PARAM WHERE ID = :ID"), {{QStringLiteral("ID"), id}});
}

bool TDBOracleTableParvoEngineParameters::SelectAllParameterSets() {
  SetSQL(QStringLiteral("Select * from ENGINE_PARAM ORDER BY ID"));
  return ExecSQLFindsRows();
}

// The texts do not carry the set's number, and a position is not an ID: sets 1 and 4 give texts 0
// and 1. The walk moves the caller's table past its last row, so a set found earlier is no longer
// current.
QStringList EngineParameterSetTexts(TDBBaseTableParvoEngineParameters& sets) {
  QStringList texts;
  if (!sets.SelectAllParameterSets()) return texts;
  for (sets.First(); !sets.Eof(); sets.MoveBy(1))
    texts << QStringLiteral("Temp. step(deg. C)=") + QString::number(sets.GetTempSteps()) +
                 QStringLiteral("   Tolerance(deg. C)=") + core::FormatNumber(sets.GetTolerance(), 2) +
                 QStringLiteral("   Max. iterations=") + QString::number(sets.GetNbIter());
  return texts;
}

}  // namespace velcor::network
