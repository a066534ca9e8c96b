#include "platform/sql/oracle_error_codes.h"

#include <QHash>

namespace platform::sql {

int OracleErrorNumber(const QString& sqlState) {
  static const QHash<QString, int> numbers{
      {QStringLiteral("23505"), 1},      // unique constraint violated
      {QStringLiteral("40P01"), 60},     // deadlock
      {QStringLiteral("55P03"), 54},     // resource busy
      {QStringLiteral("42601"), 900},    // invalid SQL statement
      {QStringLiteral("42703"), 904},    // invalid identifier
      {QStringLiteral("42883"), 904},    // unknown function: invalid identifier
      {QStringLiteral("42P01"), 942},    // table or view does not exist
      {QStringLiteral("42P07"), 955},    // name already used by an existing object
      {QStringLiteral("53000"), 1000},   // maximum open cursors exceeded
      {QStringLiteral("53200"), 1000},
      {QStringLiteral("54000"), 1000},
      {QStringLiteral("57014"), 1013},   // user requested cancel
      {QStringLiteral("28P01"), 1017},   // invalid username/password
      {QStringLiteral("28000"), 1017},
      {QStringLiteral("42501"), 1031},   // insufficient privileges
      {QStringLiteral("23502"), 1400},   // cannot insert NULL
      {QStringLiteral("22012"), 1476},   // divisor is equal to zero
      {QStringLiteral("22P02"), 1722},   // invalid number
      {QStringLiteral("23503"), 2291},   // integrity constraint violated
      {QStringLiteral("57P01"), 3113},   // end-of-file on communication channel
      {QStringLiteral("08006"), 3113},
      {QStringLiteral("08003"), 3114},   // not connected to ORACLE
      {QStringLiteral("08000"), 3114},
      {QStringLiteral("08001"), 12541},  // no listener
      {QStringLiteral("3D000"), 12154},  // could not resolve the connect identifier
      {QStringLiteral("22001"), 12899},  // value too large for column
  };
  return numbers.value(sqlState.trimmed().toUpper(), 0);
}

QString OracleErrorText(int number, const QString& message) {
  if (number == 0) return message;
  return QStringLiteral("ORA-%1: %2").arg(number, 5, 10, QLatin1Char('0')).arg(message);
}

}  // namespace platform::sql
