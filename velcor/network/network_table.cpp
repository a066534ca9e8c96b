/*
 * Sets a statement's text first and then binds each value by name, so the values reach the server
 * as parameters and never become part of the SQL text.
 */
#include "velcor/network/network_table.h"

namespace velcor::network {

namespace {

void SetBound(tables::TDBBaseTable& table, const QString& statement, const BoundValues& values) {
  table.SetSQL(statement);
  for (const auto& [name, value] : values) table.BindSQLParameter(name, value);
}

}  // namespace

bool SelectBound(tables::TDBBaseTable& table, const QString& statement, const BoundValues& values) {
  SetBound(table, statement, values);
  return table.ExecSQLFindsRows();
}

bool ExecBound(tables::TDBBaseTable& table, const QString& statement, const BoundValues& values) {
  SetBound(table, statement, values);
  return table.ExecSQL();
}

QString PrefixPattern(const QString& prefix) {
  QString pattern;
  for (const QChar c : prefix) {
    // The escape goes in front of the special character: "A_1" becomes "A\_1%", where only the
    // last "%" is a wildcard.
    if (c == u'\\' || c == u'%' || c == u'_') pattern += u'\\';
    pattern += c;
  }
  return pattern + u'%';
}

}  // namespace velcor::network
