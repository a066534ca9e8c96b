#pragma once
// What the program's statements rely on of Oracle, said in PostgreSQL: DUAL,
// sequence.NEXTVAL (also "SELECT s.NEXTVAL INTO :ID FROM DUAL"), NVL, SYSDATE and
// DELETE without FROM. Quoted texts and names are never changed.

#include <QString>

namespace platform::sql {

QString TranslateOracleStatement(const QString& statement);

}  // namespace platform::sql
