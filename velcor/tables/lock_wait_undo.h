#pragma once
// A statement that waited out another login's lock (ORA-00054) and whose
// error is shown undoes its session's whole transaction before the box: the
// change it was part of is stored nowhere half-way, no lock of it is held
// while its box is up, and the person may try again. A quiet caller (errors
// not shown) handles the failure itself, its statement alone undone.

#include <QtCore/QString>

namespace platform::sql {
class OracleSession;
class SqlError;
}  // namespace platform::sql

namespace velcor::tables {

// The error's text to show and keep: for a lock wait, once `session` has
// rolled back, with what the person may do; any other error's as it is.
QString UndoWorkOnLockWait(const platform::sql::SqlError& error, platform::sql::OracleSession& session);

}  // namespace velcor::tables
