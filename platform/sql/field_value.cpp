/*
 * Converts a column's QVariant to text, a whole number, a float or a Boolean. NULL is settled
 * first, then the type stored in the variant decides. The numeric readers share NumberOf, which
 * parses whatever is neither number nor Boolean as text and throws SqlError when that fails.
 */
#include "platform/sql/field_value.h"

#include <QDateTime>
#include <cmath>

#include "platform/sql/sql_error.h"

namespace platform::sql {
namespace {

// An invalid variant has no type, a null one has a type but no value; both count as NULL.
bool IsNull(const QVariant& value) { return !value.isValid() || value.isNull(); }

bool IsWholeNumber(const QVariant& value) {
  const int type = value.typeId();
  return type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt || type == QMetaType::ULongLong;
}

bool IsRealNumber(const QVariant& value) {
  return value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
}

double ParseNumberText(const QString& text) {
  const QString trimmed = text.trimmed();
  // A blank text counts as 0 instead of throwing.
  if (trimmed.isEmpty()) return 0.0;
  bool ok = false;
  const double number = trimmed.toDouble(&ok);  // QString::toDouble is locale-free: "." decimals
  if (!ok) throw SqlError(QStringLiteral("'%1' is not a valid number").arg(text));
  return number;
}

// Any value as a number: Booleans as 0 or 1, texts parsed.
double NumberOf(const QVariant& value) {
  if (value.typeId() == QMetaType::Bool) return value.toBool() ? 1.0 : 0.0;
  if (IsWholeNumber(value) || IsRealNumber(value)) return value.toDouble();
  return ParseNumberText(value.toString());
}

}  // namespace

QString FieldAsString(const QVariant& value) {
  if (IsNull(value)) return {};
  if (value.typeId() == QMetaType::Bool) return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
  // Fifteen significant digits hide binary rounding: 0.1 + 0.2 reads as 0.3, not
  // 0.30000000000000004.
  if (IsRealNumber(value)) return QString::number(value.toDouble(), 'g', 15);
  if (value.typeId() == QMetaType::QDate) return value.toDate().toString(QStringLiteral("MM/dd/yy"));
  if (value.typeId() == QMetaType::QDateTime) {
    const QDateTime stamp = value.toDateTime();
    if (stamp.time() == QTime(0, 0)) return stamp.toString(QStringLiteral("MM/dd/yy"));
    return stamp.toString(QStringLiteral("MM/dd/yy HH:mm:ss"));
  }
  return value.toString();
}

int FieldAsInteger(const QVariant& value) { return static_cast<int>(FieldAsInteger64(value)); }

qint64 FieldAsInteger64(const QVariant& value) {
  if (IsNull(value)) return 0;
  // Whole numbers bypass double, which is exact only up to 2^53; a larger id could change its last
  // digits.
  if (IsWholeNumber(value)) return value.toLongLong();
  // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
  return std::llround(NumberOf(value));
}

double FieldAsFloat(const QVariant& value) {
  if (IsNull(value)) return 0.0;
  return NumberOf(value);
}

bool FieldAsBoolean(const QVariant& value) {
  if (IsNull(value)) return false;
  if (value.typeId() == QMetaType::Bool || IsWholeNumber(value) || IsRealNumber(value)) return NumberOf(value) != 0.0;
  const QString text = value.toString();
  // Case matters, and other texts, such as "true" or "1", read as false without an error.
  return text == QLatin1String("T") || text == QLatin1String("True");
}

}  // namespace platform::sql
