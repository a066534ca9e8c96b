#pragma once
// The Oracle error numbers that callers test, from PostgreSQL's SQLSTATE codes.

#include <QString>

namespace platform::sql {

inline constexpr int kOracleNotLoggedOn = 1012;
inline constexpr int kOracleNotConnected = 3114;
inline constexpr int kOracleNotAllVariablesBound = 1008;
// A statement that waited out the lock timeout (or asked NOWAIT) for another session's lock.
inline constexpr int kOracleResourceBusy = 54;

// 0 when the code has no Oracle counterpart worth telling apart.
int OracleErrorNumber(const QString& sqlState);
// "ORA-00942: " followed by the server's message.
QString OracleErrorText(int number, const QString& message);

}  // namespace platform::sql
