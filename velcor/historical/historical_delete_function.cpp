/*
 * Builds, but does not run, the SQL that installs a server function for deleting rows from a fixed
 * set of tables. The CREATE FUNCTION text comes first, then the ownership, the execute grant and a
 * table grant for each program table; the order matters because the later statements refer to the
 * function. When called, the function checks the login, the table name, the array lengths and each
 * column with its operator, and raises an error on a mismatch before it deletes. The values stay
 * bound as one text array and are cast to each column's own type.
 */
#include "velcor/historical/historical_delete_function.h"

#include "velcor/oracle/server_schema.h"

namespace velcor::historical {

// With one integer column day_no and the operator >=, the loop builds " WHERE day_no >= CAST($1[1]
// AS integer)"; further columns are joined with AND. Three empty arrays leave the condition empty,
// so the call deletes every row of the table.
QStringList HistoricalDeleteStatements(const QStringList& programTables) {
  const QString function = QString::fromLatin1(kHistoricalDeleteFunction);
  // PostgreSQL identifies a function by its argument types, so this must stay in step with the
  // parameter list in the CREATE text.
  const QString signature = function + QStringLiteral("(text, text[], text[], text[])");
  // The operator is written from the closed list, never from the caller's
  // text; the table is one of the list and the columns must exist in it.
  // Its search_path is kDefinerSearchPath (pg_catalog, public, pg_temp): a
  // caller's temporary table never stands in for one it deletes from.
  QStringList statements = {
      QStringLiteral(
          "CREATE FUNCTION %1(TAB text, COLS text[], OPS text[], VALS text[]) RETURNS integer LANGUAGE plpgsql "
          "SECURITY DEFINER SET search_path = %2 AS $$ DECLARE allowed text[] := '{}'; target text; cond text := ''; "
          "typ text; op text; n integer; i integer; deleted integer; BEGIN "
          "IF pg_catalog.pg_has_role(session_user, '%3', 'MEMBER') OR EXISTS (SELECT 1 FROM pg_catalog.pg_roles r "
          "WHERE r.rolname = session_user AND (r.rolsuper OR r.oid = (SELECT d.datdba FROM pg_catalog.pg_database d "
          "WHERE d.datname = pg_catalog.current_database()))) THEN allowed := %4; END IF; "
          "IF NOT (pg_catalog.upper(TAB) = ANY (allowed)) THEN RAISE EXCEPTION 'permission denied for table %', "
          "pg_catalog.lower(TAB) USING ERRCODE = '42501'; END IF; "
          "n := COALESCE(pg_catalog.array_length(COLS, 1), 0); "
          "IF COALESCE(pg_catalog.array_length(OPS, 1), 0) <> n OR COALESCE(pg_catalog.array_length(VALS, 1), 0) <> n "
          "THEN RAISE EXCEPTION 'a delete from % needs one operator and one value for each column', "
          "pg_catalog.lower(TAB) USING ERRCODE = '22023'; END IF; "
          "target := pg_catalog.format('public.%I', pg_catalog.lower(TAB)); "
          "FOR i IN 1 .. n LOOP "
          "SELECT pg_catalog.format_type(a.atttypid, a.atttypmod) INTO typ FROM pg_catalog.pg_attribute a WHERE "
          "a.attrelid = target::regclass AND a.attname = pg_catalog.lower(COLS[i]) AND a.attnum > 0 AND NOT "
          "a.attisdropped; "
          "IF typ IS NULL THEN RAISE EXCEPTION 'column % of table % does not exist', pg_catalog.lower(COLS[i]), "
          "pg_catalog.lower(TAB) USING ERRCODE = '42703'; END IF; "
          "op := CASE OPS[i] WHEN '=' THEN '=' WHEN '<' THEN '<' WHEN '<=' THEN '<=' WHEN '>' THEN '>' "
          "WHEN '>=' THEN '>=' END; "
          "IF op IS NULL THEN RAISE EXCEPTION 'a delete compares with =, <, <=, > or >=, not %', OPS[i] "
          "USING ERRCODE = '22023'; END IF; "
          "cond := cond || CASE WHEN i = 1 THEN ' WHERE ' ELSE ' AND ' END || pg_catalog.format('%I %s CAST($1[%s] AS %s)', "
          "pg_catalog.lower(COLS[i]), op, i, typ); END LOOP; "
          "EXECUTE 'DELETE FROM ' || target || cond USING VALS; GET DIAGNOSTICS deleted = ROW_COUNT; "
          "RETURN deleted; END $$")
          .arg(function, QString::fromLatin1(oracle::kDefinerSearchPath), QString::fromLatin1(oracle::kUserRole),
               oracle::TableArray(programTables))};
  statements << oracle::DefinerOwnership(signature)
             << QStringLiteral("GRANT EXECUTE ON ROUTINE %1 TO %2").arg(signature, QString::fromLatin1(oracle::kUserRole));
  // The function deletes with its owner's rights, so the owner needs DELETE on each table, and
  // SELECT as well because the WHERE clause reads the columns it compares.
  for (const QString& table : programTables)
    statements << QStringLiteral("GRANT SELECT, DELETE ON %1 TO %2").arg(table, QString::fromLatin1(oracle::kDefinerRole));
  return statements;
}

}  // namespace velcor::historical
