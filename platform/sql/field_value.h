#pragma once
// How a column value reads as text, integer, float or Boolean. A NULL reads as
// "", 0, 0.0 or false on both databases, since callers read a column without
// asking whether it is NULL.

#include <QString>
#include <QVariant>

namespace platform::sql {

QString FieldAsString(const QVariant& value);
int FieldAsInteger(const QVariant& value);    // numbers are rounded; a text must hold a number
qint64 FieldAsInteger64(const QVariant& value);  // the same, 64 bits wide (ids drawn from a sequence)
double FieldAsFloat(const QVariant& value);   // a text must hold a number
bool FieldAsBoolean(const QVariant& value);   // a text is true only when it is "T" or "True"

}  // namespace platform::sql
