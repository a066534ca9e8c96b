#pragma once
// The copies between the server's library tables (main and synchronise
// sessions): one row inserted or updated by its key, and one session's
// commits held while a change of several statements runs.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include "velcor/tables/column_catalogue.h"

namespace platform::sql {
class OracleSession;
}

namespace velcor::tables {

class TDBBaseTable;

// What a getter gives for a column its backend does not carry.
QVariant StubValue(const Column& column);

// Inserts the row of the key when the target table lacks it (its TAG "F"),
// otherwise updates it (its TAG kept); the key is written as given and the
// columns from the source's current row. The key is looked up trimmed and
// bound. Nothing is written when that lookup fails.
void CopyRowByKey(TDBBaseTable& target, const TDBBaseTable& source, const QString& keyColumn, const QString& key,
                  const QStringList& columns);

// While it lives the table objects' commits wait; Commit commits the
// session, going without it rolls the session back. Inside an outer hold
// both are left to the outer holder.
class ServerCommitHold {
 public:
  explicit ServerCommitHold(platform::sql::OracleSession& session);
  ~ServerCommitHold();
  ServerCommitHold(const ServerCommitHold&) = delete;
  ServerCommitHold& operator=(const ServerCommitHold&) = delete;
  void Commit();

 private:
  platform::sql::OracleSession* session_;
  bool outer_;
};

}  // namespace velcor::tables
