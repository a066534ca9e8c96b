#pragma once
// The command tables this solver serves and what each has: its log table,
// the progress columns it carries, whether only administrators' rows are
// run, whether it holds a logon password. A further command table is one
// more entry.

#include <QtCore/QString>
#include <vector>


namespace netsolver {

// A table of a command's detail rows (COMMANDID), named in the progress text.
struct DetailRows {
  QString table;
  QString label;
};

struct ServedTable {
  QString table;
  QString logTable;        // empty: the table has no log
  QString networkTable;    // the import's per-network row (STATUS, MESSAGE), or empty
  bool hasMessage = false;
  bool hasEngineMessage = false;
  bool administratorsOnly = false;
  bool holdsPassword = false;
  std::vector<DetailRows> details;  // counted when the job starts
};

const std::vector<ServedTable>& ServedTables();

// The status and result tables that cleaning a case's results empties.
const std::vector<QString>& AnalysisResultTables();
// The dynamic-rating results the cleaning empties too: an event ranking
// must not list sections whose results are gone.
const std::vector<QString>& EventResultTables();
// Those of them whose rows belong to a network (IDSTUDY).
const std::vector<QString>& NetworkResultTables();

// Where a network's rows are, its results included, in the order they are deleted: the table
// and the condition that picks them, the network's id bound as :NETWORKID.
struct NetworkRows {
  QString table;
  QString condition;
};
const std::vector<NetworkRows>& NetworkRowTables();

}  // namespace netsolver
