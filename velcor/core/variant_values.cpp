#include "velcor/core/variant_values.h"

#include "velcor/core/variant_items.h"

namespace velcor::core {

bool VariantFlagIs(const QVariant& value, QChar letter) {
  return ItemAsText(value).toUpper() == QString(letter.toUpper());
}

bool IsVariantArray(const QVariant& value) { return value.typeId() == QMetaType::QVariantList; }

namespace {

bool IsNumber(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool: return true;
    default: return false;
  }
}

bool ItemsEqual(const QVariantList& a, const QVariantList& b, qsizetype count) {
  for (qsizetype i = 0; i < count; ++i)
    if (!VariantsEqual(a.at(i), b.at(i))) return false;
  return true;
}

}  // namespace

bool VariantsEqual(const QVariant& a, const QVariant& b) {
  if (!a.isValid() && !b.isValid()) return true;
  if (IsVariantArray(a) || IsVariantArray(b))
    return IsVariantArray(a) && IsVariantArray(b) && VariantArraysEqual(a.toList(), b.toList());
  if ((IsNumber(a) || !a.isValid()) && (IsNumber(b) || !b.isValid())) return a.toDouble() == b.toDouble();
  return a.toString() == b.toString();
}

bool VariantArraysEqual(const QVariantList& a, const QVariantList& b) {
  return a.size() == b.size() && ItemsEqual(a, b, a.size());
}

bool VariantArraysEqualExceptLastTwo(const QVariantList& a, const QVariantList& b) {
  if (a.size() < 3 && b.size() < 3) return true;
  return a.size() == b.size() && ItemsEqual(a, b, a.size() - 2);
}

}  // namespace velcor::core
