#pragma once
// How a program login deletes from the historical-load database: through a
// server function that runs with its owner's rights (SECURITY DEFINER,
// EXECUTE for velcor_user), never a DELETE right on the table, which would
// let it lock the table in every mode and hold up every other user's
// historical page. The function deletes from a table the program writes the
// rows whose columns compare to the values given, each with an operator of
// a closed list (=, <, <=, >, >=), the values bound:
//   SELECT VELCOR_DELETE_HISTORICAL_ROWS('TABLE', ARRAY['COL'], ARRAY['>='], ARRAY['value'])
// The program's sessions make every DELETE such a call
// (platform::sql::OracleSession::SetDeleteFunction with Comparisons).

#include <QtCore/QStringList>

namespace velcor::historical {

inline constexpr const char* kHistoricalDeleteFunction = "VELCOR_DELETE_HISTORICAL_ROWS";

// The function, its ownership and rights, and the definer's rights on the
// tables it deletes from (the tables the program writes).
QStringList HistoricalDeleteStatements(const QStringList& programTables);

}  // namespace velcor::historical
