#pragma once
// A field of an engine's result record as a column value: NULL when it is
// no number (blank, or asterisks where the value overflowed its width).

#include <QtCore/QString>
#include <QtCore/QVariant>

namespace netsolver {

inline QVariant NumberField(const QString& field) {
  bool ok = false;
  const double value = field.trimmed().toDouble(&ok);
  return ok ? QVariant(value) : QVariant();
}

inline QVariant IntegerField(const QString& field) {
  bool ok = false;
  const int value = field.trimmed().toInt(&ok);
  return ok ? QVariant(value) : QVariant();
}

}  // namespace netsolver
