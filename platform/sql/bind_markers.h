#pragma once
// The ":NAME" markers of a statement. Both databases take the statement with
// positional "?" markers; the values are then bound by name, never pasted.

#include <QString>
#include <QStringList>
#include <functional>

namespace platform::sql {

struct PositionalStatement {
  QString text;       // the statement with each marker replaced by "?"
  QStringList names;  // the marker names in order of appearance, upper-cased
};

// Markers inside quoted texts, quoted names and comments are left alone, and so is
// a "::" cast.
PositionalStatement ToPositional(const QString& statement);

// Calls rewrite on every stretch of statement text that lies outside quoted texts,
// quoted names and comments, and joins the results with those parts unchanged.
QString RewriteOutsideQuotes(const QString& statement, const std::function<QString(const QString&)>& rewrite);

}  // namespace platform::sql
