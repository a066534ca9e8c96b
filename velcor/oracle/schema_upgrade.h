#pragma once
// Brings a database made by an earlier schema up to the schema of `fresh`
// (the statements that make it in an empty database) without losing a row:
// the functions, triggers, policies, views and the group roles' rights are
// made again from `fresh`; missing tables, columns, sequences, keys and
// checks are added, after a look at the rows, which names the table and the
// rows that would break a new key or check and stops. The rows a new
// database starts with go only into a table that has none. Run by psql as
// one transaction (scripts/server-setup), so a stop changes nothing; a
// second run changes nothing more.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace velcor::oracle {

QStringList SchemaUpgradeStatements(const QStringList& fresh);
// The upgrade script: `heading` (comment lines), then each statement ended
// by ";" on a line.
QString SchemaUpgradeScript(const QString& heading, const QStringList& fresh);

}  // namespace velcor::oracle
