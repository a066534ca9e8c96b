/*
 * Holds a statement's parameters and turns a value into the declared type before storing it, so a
 * wrong value fails at the assignment and not when the statement runs. Add and Set both pass
 * through ConvertForParameter; SetNull stores an invalid variant directly. Names are upper-cased
 * when declared and again when searched, which is what makes them match in any letter case.
 * BindValue is the last step: it hands out the stored value, or a NULL that still carries the
 * declared type.
 */
#include "platform/sql/parameter_list.h"

#include <QDateTime>
#include <cmath>
#include <limits>

#include "platform/sql/field_value.h"
#include "platform/sql/sql_error.h"

namespace platform::sql {
namespace {

QMetaType MetaTypeOf(ParameterType type) {
  switch (type) {
    case ParameterType::Integer:
      return QMetaType(QMetaType::Int);
    case ParameterType::Integer64:
      return QMetaType(QMetaType::LongLong);
    case ParameterType::Float:
      return QMetaType(QMetaType::Double);
    case ParameterType::DateTime:
      return QMetaType(QMetaType::QDateTime);
    default:
      return QMetaType(QMetaType::QString);
  }
}

QVariant ConvertForParameter(const Parameter& parameter, const QVariant& value) {
  if (!value.isValid() || value.isNull()) return {};
  switch (parameter.type) {
    case ParameterType::Integer: {
      const double number = value.typeId() == QMetaType::QString ? FieldAsFloat(value) : value.toDouble();
      // Tested before the rounding and the cast, which would not report an overflow: 2147483648
      // throws, while 2.5 passes and becomes 3.
      if (std::fabs(number) > std::numeric_limits<qint32>::max())
        throw SqlError(QStringLiteral("Value out of range for the 32-bit parameter %1").arg(parameter.name));
      return QVariant(static_cast<qint32>(std::lround(number)));
    }
    case ParameterType::Integer64:
      return QVariant(FieldAsInteger64(value));
    case ParameterType::Float:
      return QVariant(value.typeId() == QMetaType::QString ? FieldAsFloat(value) : value.toDouble());
    case ParameterType::DateTime: {
      QDateTime stamp = value.toDateTime();
      if (!stamp.isValid()) throw SqlError(QStringLiteral("Invalid date and time for parameter %1").arg(parameter.name));
      return QVariant(stamp);
    }
    case ParameterType::Text:
    case ParameterType::Memo:
    case ParameterType::Character:
      return QVariant(FieldAsString(value));
  }
  return {};
}

}  // namespace

void ParameterList::Add(const QString& name, ParameterType type, int size, const QVariant& initial) {
  Remove(name);
  Parameter parameter{name.toUpper(), type, size, {}};
  parameter.value = ConvertForParameter(parameter, initial);
  // A default QVariant is invalid and leaves the parameter unassigned; a typed null is valid, so
  // it counts as an assigned NULL.
  parameter.assigned = initial.isValid();
  parameters_.append(parameter);
}

void ParameterList::Remove(const QString& name) {
  const QString key = name.toUpper();
  parameters_.removeIf([&key](const Parameter& p) { return p.name == key; });
}

void ParameterList::Set(const QString& name, const QVariant& value) {
  Parameter* parameter = FindMutable(name);
  if (!parameter) throw SqlError(QStringLiteral("Parameter %1 is not declared").arg(name.toUpper()));
  // Converted first: if this throws, the old value and the assigned flag stay as they were.
  parameter->value = ConvertForParameter(*parameter, value);
  parameter->assigned = true;
}

void ParameterList::SetNull(const QString& name) {
  Parameter* parameter = FindMutable(name);
  if (!parameter) throw SqlError(QStringLiteral("Parameter %1 is not declared").arg(name.toUpper()));
  parameter->value = QVariant();
  parameter->assigned = true;
}

// The pointer leads into the list, so a later Add, Remove or Clear can leave it dangling.
const Parameter* ParameterList::Find(const QString& name) const {
  const QString key = name.toUpper();
  for (const Parameter& p : parameters_)
    if (p.name == key) return &p;
  return nullptr;
}

Parameter* ParameterList::FindMutable(const QString& name) {
  return const_cast<Parameter*>(static_cast<const ParameterList*>(this)->Find(name));
}

QVariant ParameterList::BindValue(const Parameter& parameter) {
  if (parameter.value.isValid() && !parameter.value.isNull()) return parameter.value;
  return QVariant(MetaTypeOf(parameter.type));
}

}  // namespace platform::sql
