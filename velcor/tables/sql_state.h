#pragma once
// The statement state shared by every table object of the process: the text
// of the statement being built, the last error and the two switches of the
// server path. Statements are built and run strictly one after the other.

#include <QtCore/QString>
#include <chrono>

namespace velcor::tables {

struct SqlState {
  QString LastSQLText;
  QString LastSQLError;
  bool ShowSQLErrors = true;
  bool ReconnectOnError = true;
  // A lost server session is tried again this often, with this pause between
  // tries, before the statement is reported as failed.
  int ReconnectTries = 30;
  std::chrono::milliseconds ReconnectPause{1000};
};

SqlState& SharedSqlState();

}  // namespace velcor::tables
