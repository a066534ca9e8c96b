#pragma once
// Brings a database made by an earlier schema up to the schema of `fresh`
// (the statements that make it in an empty database) without losing a row:
// the functions, triggers, policies, views and the group roles' rights are
// made again from `fresh`; missing tables, columns, sequences, keys and
// checks are added, after a look at the rows, which names the table and the
// rows that would break a new key or check and stops; a key a later schema
// widened goes. The rows a new
// database starts with go only into a table that has none. Run by psql as
// one transaction (scripts/server-setup), so a stop changes nothing; a
// second run changes nothing more.

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace velcor::oracle {

// A table's UNIQUE key of an earlier schema that a later one widened (the
// columns as its CREATE TABLE named them): dropped before the wider key is
// added, so the rows it would refuse can be stored.
struct RetiredKey {
  QString table;
  QString columns;  // "A, B, C"
};

QStringList SchemaUpgradeStatements(const QStringList& fresh, const QList<RetiredKey>& retired = {});
// The upgrade script: `heading` (comment lines), then each statement ended
// by ";" on a line.
QString SchemaUpgradeScript(const QString& heading, const QStringList& fresh, const QList<RetiredKey>& retired = {});

}  // namespace velcor::oracle
