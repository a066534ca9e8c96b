#pragma once
// What the default-dimension button of the cable window reads from the
// program folder: the standard conductor sizes of PIPEDEF.DBF, LPOFDEF.DBF
// and CNXLDEF.DBF, and the rule files "PIPE.DEF", "LPOF.DEF", "XLPE.DEF" and
// "CONC.DEF" (comma-separated DEFTAB rows: CODTAB, NEXT, BINF, BSUP, IFVAL,
// ELSEVAL, all sizes in mm and voltages in kV).

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace velcor::tables {

QStringList ShippedRuleFiles();
// Fills the three conductor tables (already created, empty) and writes the
// rule files into the folder (one trailing "/").
void WriteShippedCableDefaults(const QString& folder);

}  // namespace velcor::tables
