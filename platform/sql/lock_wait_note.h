#pragma once
// Who holds up a session's statement that waits for a lock, asked on another
// session (the waiting one cannot ask): "waiting on a lock of ALICE on
// STUDYHED since 14:02:11". A row lock is waited for on its holder's
// transaction; the table is the one of the tuple lock the waiting session
// holds meanwhile.

#include <QtCore/QList>
#include <QtCore/QString>

namespace platform::sql {

class OracleSession;

// How every waiting note starts.
inline constexpr const char* kLockWaitNoteStart = "waiting on a lock of ";

// The note of the longest wait among the server processes `waiting`, or ""
// when none of them waits for a lock. Throws SqlError as `asker` does.
QString LockWaitNote(OracleSession& asker, const QList<int>& waiting);

}  // namespace platform::sql
