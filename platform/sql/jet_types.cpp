/*
 * Translates between declared column types and AccessTypeDeclaration. ReadDeclaredType splits a
 * declaration into name and size and looks the name up in a fixed table of spellings;
 * DeclarationOf writes one chosen spelling per type. Those spellings are also keys of the table,
 * so what it writes reads back as the same type, and for texts and memos with the same zero-length
 * flag. A spelling changed on one side must be matched on the other.
 */
#include "platform/sql/jet_types.h"

#include <QHash>
#include <QRegularExpression>

namespace platform::sql {
namespace {

// What a type name settles by itself; the size comes from the declaration.
struct JetTypeName {
  AccessFieldType type;
  bool allowZeroLength;
};

const QHash<QString, JetTypeName>& JetTypeNames() {
  using T = AccessFieldType;
  // Keys must be upper case, because the lookup upper-cases the declared name first. Note the
  // widths: INTEGER and INT are the 32-bit Long, while SMALLINT, SHORT and INTEGER2 are the 16-bit
  // Integer.
  static const QHash<QString, JetTypeName> names{
      {"BOOLEAN", {T::Boolean, false}},  {"YESNO", {T::Boolean, false}},     {"BIT", {T::Boolean, false}},
      {"LOGICAL", {T::Boolean, false}},  {"BOOL", {T::Boolean, false}},      {"BYTE", {T::Byte, false}},
      {"TINYINT", {T::Byte, false}},     {"SMALLINT", {T::Integer, false}},  {"SHORT", {T::Integer, false}},
      {"INTEGER2", {T::Integer, false}}, {"INTEGER", {T::Long, false}},      {"INT", {T::Long, false}},
      {"LONG", {T::Long, false}},        {"INTEGER4", {T::Long, false}},     {"COUNTER", {T::Long, false}},
      {"CURRENCY", {T::Currency, false}}, {"MONEY", {T::Currency, false}},   {"SINGLE", {T::Single, false}},
      {"REAL", {T::Single, false}},      {"FLOAT4", {T::Single, false}},     {"DOUBLE", {T::Double, false}},
      {"FLOAT", {T::Double, false}},     {"FLOAT8", {T::Double, false}},     {"NUMBER", {T::Double, false}},
      {"NUMERIC", {T::Double, false}},   {"DATE", {T::Date, false}},         {"DATETIME", {T::Date, false}},
      {"TIME", {T::Date, false}},        {"TIMESTAMP", {T::Date, false}},    {"BINARY", {T::Binary, false}},
      {"VARBINARY", {T::Binary, false}}, {"CHAR", {T::Text, false}},         {"CHARACTER", {T::Text, false}},
      {"VARCHAR", {T::Text, true}},      {"STRING", {T::Text, true}},        {"NCHAR", {T::Text, false}},
      {"MEMO", {T::Memo, true}},         {"LONGTEXT", {T::Memo, true}},      {"NOTE", {T::Memo, true}},
      {"LONGCHAR", {T::Memo, false}},    {"LONGBINARY", {T::LongBinary, false}}, {"OLEOBJECT", {T::LongBinary, false}},
      {"IMAGE", {T::LongBinary, false}}, {"BLOB", {T::LongBinary, false}},   {"GUID", {T::Guid, false}},
      {"UNIQUEIDENTIFIER", {T::Guid, false}},
  };
  return names;
}

}  // namespace

AccessTypeDeclaration ReadDeclaredType(const QString& declared) {
  // Takes one word and one optional size. Anything else, such as "NUMERIC(10,2)" or a type of two
  // words, does not match and is returned as Unknown.
  static const QRegularExpression shape(QStringLiteral(R"(^\s*([A-Za-z][A-Za-z0-9]*)\s*(?:\(\s*(\d+)\s*\))?\s*$)"));
  const auto match = shape.match(declared);
  if (!match.hasMatch()) return {};
  const QString name = match.captured(1).toUpper();
  // Without a size the capture is empty and toInt gives 0.
  const int size = match.captured(2).toInt();
  // TEXT is Jet's text field with a size and its memo without one.
  if (name == QLatin1String("TEXT")) {
    // Written out again, "TEXT" becomes LONGTEXT, while "TEXT(40)" becomes VARCHAR(40).
    if (match.captured(2).isEmpty()) return {AccessFieldType::Memo, 0, true};
    return {AccessFieldType::Text, size, true};
  }
  const auto it = JetTypeNames().constFind(name);
  if (it == JetTypeNames().constEnd()) return {};
  AccessTypeDeclaration declaration{it->type, size, it->allowZeroLength};
  // A plain "CHAR" is therefore written out as CHAR(255).
  if (declaration.type == AccessFieldType::Text && size == 0) declaration.size = 255;
  return declaration;
}

QString DeclarationOf(const AccessTypeDeclaration& declaration) {
  const QString size = QString::number(declaration.size);
  switch (declaration.type) {
    case AccessFieldType::Boolean:
      return QStringLiteral("BOOLEAN");
    case AccessFieldType::Byte:
      return QStringLiteral("BYTE");
    case AccessFieldType::Integer:
      // INTEGER would be wrong for the 16-bit type, as it reads back as Long.
      return QStringLiteral("SMALLINT");
    case AccessFieldType::Long:
      // SQLite makes a primary key an alias of the rowid only when the type is spelled exactly
      // INTEGER; INT or LONG would lose that.
      return QStringLiteral("INTEGER");
    case AccessFieldType::Currency:
      return QStringLiteral("CURRENCY");
    case AccessFieldType::Single:
      return QStringLiteral("SINGLE");
    case AccessFieldType::Double:
      return QStringLiteral("DOUBLE");
    case AccessFieldType::Date:
      return QStringLiteral("DATETIME");
    case AccessFieldType::Binary:
      return QStringLiteral("BINARY(") + size + u')';
    case AccessFieldType::Text:
      // An SQLite declaration has no place for the zero-length flag, so the name carries it:
      // VARCHAR(20) reads back with the flag set, CHAR(20) with it clear.
      return (declaration.allowZeroLength ? QStringLiteral("VARCHAR(") : QStringLiteral("CHAR(")) + size + u')';
    case AccessFieldType::LongBinary:
      return QStringLiteral("LONGBINARY");
    case AccessFieldType::Memo:
      // Both spellings hold text in SQLite (a bare MEMO would turn numeric-looking texts into numbers).
      return declaration.allowZeroLength ? QStringLiteral("LONGTEXT") : QStringLiteral("LONGCHAR");
    case AccessFieldType::Guid:
      return QStringLiteral("GUID");
    case AccessFieldType::Unknown:
      // WithSqliteType returns before it gets here with Unknown, so the empty text does not end up
      // in its column definitions.
      break;
  }
  return {};
}

}  // namespace platform::sql
