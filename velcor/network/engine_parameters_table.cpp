#include "velcor/network/engine_parameters_table.h"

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

}  // namespace velcor::network
