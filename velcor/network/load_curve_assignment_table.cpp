/*
 * Gives the ASSIGN_LOADCURVES table its column catalogue and its lookup by case.
 * SelectCaseAssignments binds the case id as it comes, so the mapping done by LoadAssignmentCase
 * is left to the caller.
 */
#include "velcor/network/load_curve_assignment_table.h"

#include "velcor/core/editions.h"

namespace velcor::network {

using tables::IntegerColumn;
using tables::RealColumn;
using tables::TableCatalogue;
using tables::TextColumn;

int LoadAssignmentCase(int caseId) { return core::IsDynamicRatingEdition() ? 0 : caseId; }

// A network may also carry rows per feeder, so the key is not unique.
const TableCatalogue& AssignLoadCurvesCatalogue() {
  // Built once, on the first call, and alive until the program ends, so the table classes can hold
  // its address.
  static const TableCatalogue catalogue(QStringLiteral("ASSIGN_LOADCURVES"),
                                        {IntegerColumn("CASEID").Key(), TextColumn("KEYLOAD", 10),
                                         TextColumn("BOROUGH", 10), TextColumn("NETWORKID", 3).Key(),
                                         TextColumn("FEEDERID", 10), RealColumn("SF")});
  return catalogue;
}

bool TDBOracleTableParvoAssignLoad::SelectCaseAssignments(int caseId) {
  return SelectBound(*this, QStringLiteral("Select * from ASSIGN_LOADCURVES WHERE CASEID = :CASEID"),
                     {{QStringLiteral("CASEID"), caseId}});
}

}  // namespace velcor::network
