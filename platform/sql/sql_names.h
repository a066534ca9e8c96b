#pragma once
// Table and column names that the layer writes into a statement itself: only plain
// names (letters, digits and "_", not starting with a digit), always quoted.

#include <QString>

namespace platform::sql {

bool IsPlainName(const QString& name);
// The name between double quotes; throws SqlError for a name that is not plain.
QString QuotedName(const QString& name);

}  // namespace platform::sql
