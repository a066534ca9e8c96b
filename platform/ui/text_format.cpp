#include "platform/ui/text_format.h"

#include <cstdint>

namespace platform::ui {
namespace {

// One conversion of a pattern, as written after its '%'.
struct ConversionSpec {
  QString flags;
  int width = -1;      // -1: none
  int precision = -1;  // -1: none
  QChar conversion;
};

qlonglong ArgumentAsInteger(const QVariant& value) {
  if (!value.isValid()) return 0;
  switch (value.typeId()) {
    case QMetaType::Double: return static_cast<qlonglong>(value.toDouble());
    case QMetaType::QString: return value.toString().trimmed().toLongLong();
    default: return value.toLongLong();
  }
}

qulonglong ArgumentAsUnsigned(const QVariant& value) {
  if (value.typeId() == QMetaType::ULongLong) return value.toULongLong();
  const qlonglong signedValue = ArgumentAsInteger(value);
  // A negative int printed with %u or %x shows its 32-bit pattern: the
  // texts' arguments are 32-bit integers.
  if (signedValue < 0 && signedValue >= INT32_MIN)
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(signedValue));
  return static_cast<qulonglong>(signedValue);
}

double ArgumentAsDouble(const QVariant& value) {
  if (!value.isValid()) return 0.0;
  if (value.typeId() == QMetaType::QString) return value.toString().trimmed().toDouble();
  return value.toDouble();
}

QString ArgumentAsText(const QVariant& value) {
  if (!value.isValid()) return {};
  if (value.typeId() == QMetaType::Double) return QString::number(value.toDouble(), 'g', 15);
  return value.toString();
}

QString PadToWidth(QString text, const ConversionSpec& def) {
  if (def.width > text.size()) {
    const QString padding(def.width - text.size(), QLatin1Char(' '));
    text = def.flags.contains(QLatin1Char('-')) ? text + padding : padding + text;
  }
  return text;
}

// The printf directive for one number, with the length modifier that matches
// the C++ type handed to asprintf.
QByteArray NumberDirective(const ConversionSpec& def, const char* lengthModifier, QChar conversion) {
  QByteArray directive = "%" + def.flags.toLatin1();
  if (def.width >= 0) directive += QByteArray::number(def.width);
  if (def.precision >= 0) directive += "." + QByteArray::number(def.precision);
  directive += lengthModifier;
  directive += conversion.toLatin1();
  return directive;
}

QString FormatOne(ConversionSpec def, const QVariant& value, FormatRules rules) {
  if (rules == FormatRules::StringTable) {
    if (def.conversion == QLatin1Char('f') && def.precision < 0) def.precision = 2;
    if (def.conversion == QLatin1Char('x')) def.conversion = QLatin1Char('X');
  }
  const char c = def.conversion.toLatin1();
  switch (c) {
    case 'd':
    case 'i':
      return QString::asprintf(NumberDirective(def, "ll", QLatin1Char('d')).constData(),
                               static_cast<long long>(ArgumentAsInteger(value)));
    case 'u':
    case 'x':
    case 'X':
    case 'o':
      return QString::asprintf(NumberDirective(def, "ll", def.conversion).constData(),
                               static_cast<unsigned long long>(ArgumentAsUnsigned(value)));
    case 'e':
    case 'E':
    case 'f':
    case 'F':
    case 'g':
    case 'G':
      return QString::asprintf(NumberDirective(def, "", def.conversion).constData(), ArgumentAsDouble(value));
    case 'c': {
      QChar character;
      if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        if (!text.isEmpty()) character = text.at(0);
      } else {
        character = QChar(static_cast<char16_t>(ArgumentAsInteger(value) & 0xFF));
      }
      return PadToWidth(character.isNull() ? QString() : QString(character), def);
    }
    case 's': {
      QString text = ArgumentAsText(value);
      if (def.precision >= 0) text.truncate(def.precision);
      return PadToWidth(text, def);
    }
    default:
      return {};
  }
}

bool IsConversion(QChar c) {
  return QStringLiteral("diuxXoeEfFgGcs").contains(c);
}

}  // namespace

QString FormatText(const QString& pattern, std::span<const MessageArgument> arguments, FormatRules rules) {
  QString result;
  result.reserve(pattern.size() + 16);
  std::size_t nextArgument = 0;
  auto takeArgument = [&]() -> QVariant {
    return nextArgument < arguments.size() ? arguments[nextArgument++].Value() : QVariant();
  };

  const qsizetype length = pattern.size();
  for (qsizetype i = 0; i < length; ++i) {
    const QChar c = pattern.at(i);
    if (c != QLatin1Char('%')) {
      result += c;
      continue;
    }
    if (i + 1 < length && pattern.at(i + 1) == QLatin1Char('%')) {
      result += QLatin1Char('%');
      ++i;
      continue;
    }
    ConversionSpec def;
    qsizetype j = i + 1;
    while (j < length && QStringLiteral("-+ #0").contains(pattern.at(j))) def.flags += pattern.at(j++);
    if (j < length && pattern.at(j) == QLatin1Char('*')) {
      def.width = static_cast<int>(ArgumentAsInteger(takeArgument()));
      if (def.width < 0) {
        def.flags += QLatin1Char('-');
        def.width = -def.width;
      }
      ++j;
    } else {
      while (j < length && pattern.at(j).isDigit())
        def.width = qMax(def.width, 0) * 10 + pattern.at(j++).digitValue();
    }
    if (j < length && pattern.at(j) == QLatin1Char('.')) {
      ++j;
      def.precision = 0;
      if (j < length && pattern.at(j) == QLatin1Char('*')) {
        def.precision = static_cast<int>(ArgumentAsInteger(takeArgument()));
        if (def.precision < 0) def.precision = -1;
        ++j;
      } else {
        while (j < length && pattern.at(j).isDigit()) def.precision = def.precision * 10 + pattern.at(j++).digitValue();
      }
    }
    while (j < length && QStringLiteral("hlLqjzt").contains(pattern.at(j))) ++j;
    if (j >= length || !IsConversion(pattern.at(j))) {
      // Not a conversion: keep the text as written.
      result += pattern.mid(i, j - i);
      i = j - 1;
      continue;
    }
    def.conversion = pattern.at(j);
    result += FormatOne(def, takeArgument(), rules);
    i = j;
  }
  return result;
}

}  // namespace platform::ui
