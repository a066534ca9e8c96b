#pragma once
// The schema a database holds, checked before the solver serves it: a
// database made by an earlier schema lacks tables, keys and rights the
// solver's statements rely on (its jobs would wait with no message).

#include <QtCore/QString>

namespace platform::sql {
class OracleSession;
}

namespace netsolver {

// Empty when the database holds the schema this solver was built with;
// else why it is refused and what to run or install.
QString SchemaVersionRefusal(platform::sql::OracleSession& session);

}  // namespace netsolver
