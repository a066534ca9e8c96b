/*
 * Copies one keyed row between two table objects and holds commits back while a change of several
 * statements runs. The row copy looks the key up in the target and lets the result choose between
 * insert and update. The hold raises a shared flag and restores it at its end, so holds can nest
 * and the outermost one commits or rolls back.
 */
#include "velcor/tables/oracle_row_copy.h"

#include "platform/sql/oracle_session.h"
#include "velcor/tables/db_base_table.h"
#include "velcor/tables/oracle_sessions.h"

namespace velcor::tables {

QVariant StubValue(const Column& column) {
  switch (column.type) {
    case ColumnType::Integer: return 0;
    case ColumnType::Real: return 0.0;
    case ColumnType::Flag: return false;
    default: return QString();
  }
}

void CopyRowByKey(TDBBaseTable& target, const TDBBaseTable& source, const QString& keyColumn, const QString& key,
                  const QStringList& columns) {
  const QString table = target.Catalogue()->TableName();
  target.SetSQL(QStringLiteral("Select ") + keyColumn + QStringLiteral(" from ") + table + QStringLiteral(" WHERE ") +
                keyColumn + QStringLiteral("=:") + keyColumn);
  target.BindSQLParameter(keyColumn, key.trimmed());
  if (!target.ExecSQL()) return;
  if (target.Eof())
    target.Append();
  else
    target.Edit();
  target.SetColumnValue(keyColumn, key);
  for (const QString& name : columns) {
    const Column* column = target.Catalogue()->Find(name);
    if (!column) continue;
    // A source that lacks the column gives what its getter would: the stub.
    const QVariant value = source.Catalogue() && source.Catalogue()->Find(name) ? source.GetColumnValue(name)
                                                                                : QVariant();
    // The stub follows the target column's type: a missing Integer is written as 0, a missing text
    // as an empty one.
    target.SetColumnValue(name, value.isValid() ? value : StubValue(*column));
  }
  target.Post();
}

ServerCommitHold::ServerCommitHold(platform::sql::OracleSession& session)
    : session_(&session), outer_(CommitsHeld()) {
  HoldCommits(true);
}

ServerCommitHold::~ServerCommitHold() {
  if (!session_) return;
  // Put back rather than cleared, so an inner hold that ends leaves the outer one in force.
  HoldCommits(outer_);
  if (outer_) return;
  try {
    if (session_->Connected()) session_->Rollback();
  } catch (...) {
    // A lost session has nothing left to undo.
  }
}

void ServerCommitHold::Commit() {
  if (!session_) return;
  platform::sql::OracleSession* session = session_;
  // Cleared before the session commits, so the destructor does nothing afterwards, even when that
  // commit throws.
  session_ = nullptr;
  HoldCommits(outer_);
  if (!outer_) session->Commit();
}

}  // namespace velcor::tables
