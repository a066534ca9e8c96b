#pragma once
// What the program's statements rely on of Oracle, said in PostgreSQL: DUAL,
// sequence.NEXTVAL (also "SELECT s.NEXTVAL INTO :ID FROM DUAL"), NVL, SYSDATE and
// DELETE without FROM. Quoted texts and names are never changed.

#include <QString>

namespace platform::sql {

// What a session's delete function takes: equalities alone, or comparisons
// too, each with its operator (=, <, <=, >, >=).
enum class DeleteConditions { Equalities, Comparisons };

// `deleteFunction`, when given: a DELETE as the program writes it (its WHERE
// "COLUMN = :BIND" or "COLUMN = literal" joined by AND) becomes
// SELECT deleteFunction('TABLE', ARRAY['COLUMN', ...], ARRAY[value as text, ...]);
// with Comparisons, "COLUMN >= :BIND" too, as
// SELECT deleteFunction('TABLE', ARRAY['COLUMN', ...], ARRAY['>=', ...], ARRAY[value as text, ...]).
// Any other DELETE stays as written.
QString TranslateOracleStatement(const QString& statement, const QString& deleteFunction = {},
                                 DeleteConditions conditions = DeleteConditions::Equalities);

}  // namespace platform::sql
