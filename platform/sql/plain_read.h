#pragma once
// Whether a statement for the server only reads: a SELECT that locks no row,
// writes nothing and changes no setting, whatever the session's state. Such a
// read needs no transaction of its own: it runs as the server's single
// statement. The test is by the text and errs towards "no": a read that calls
// a function not known to be pure, names a quoted identifier, or holds
// anything it cannot place is not a plain read.

#include <QString>

namespace platform::sql {

bool IsPlainRead(const QString& statement);
// Whether a statement asks for row locks (FOR UPDATE, FOR NO KEY UPDATE, FOR
// SHARE, FOR KEY SHARE).
bool LocksRows(const QString& statement);

}  // namespace platform::sql
