#pragma once
// The field types of the Access database, numbered as the Jet engine numbers them,
// and how each is declared in the SQLite file. Declaring a Jet type through its
// SQLite name keeps the value kind (a memo never turns into a number) and lets the
// type, size and zero-length attribute be read back as they were created.

#include <QString>

namespace platform::sql {

enum class AccessFieldType {
  Unknown = 0,
  Boolean = 1,
  Byte = 2,
  Integer = 3,  // 16 bits
  Long = 4,     // 32 bits; "Integer" in Jet's SQL
  Currency = 5,
  Single = 6,
  Double = 7,   // "Float" in Jet's SQL
  Date = 8,
  Binary = 9,
  Text = 10,
  LongBinary = 11,
  Memo = 12,
  Guid = 15,
};

struct AccessTypeDeclaration {
  AccessFieldType type = AccessFieldType::Unknown;
  int size = 0;                  // characters of a Text field, bytes of a Binary field
  bool allowZeroLength = false;  // recorded for Text and Memo fields; SQLite never refuses ""
};

// Reads a declared column type, in Jet's SQL spelling (CHAR(n), Integer, Float, YesNo,
// TimeStamp, Memo, ...) or as DeclarationOf wrote it.
AccessTypeDeclaration ReadDeclaredType(const QString& declared);
// The SQLite declaration of a field type.
QString DeclarationOf(const AccessTypeDeclaration& declaration);

}  // namespace platform::sql
