#include "velcor/oracle/schema_upgrade.h"

#include <QtCore/QRegularExpression>

#include "velcor/oracle/server_schema.h"

namespace velcor::oracle {
namespace {

QString Literal(QString text) { return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); }

// Looks made in this transaction's temporary schema: gone when it ends.
// A key's rows: those of the index's WHERE with every key column set (rows
// with an empty key column never clash). At most 20 shown, in key order.
const QString kUniqueOrStop = QStringLiteral(
    "CREATE PROCEDURE pg_temp.velcor_unique_or_stop(tab text, keys text, kept text) LANGUAGE plpgsql AS $$ "
    "DECLARE shared bigint; shown text; BEGIN "
    "EXECUTE format('WITH d AS (SELECT ROW(%1$s)::text AS k, count(*) AS n FROM %2$s WHERE (%3$s) AND ROW(%1$s) IS NOT NULL "
    "GROUP BY %1$s HAVING count(*) > 1) SELECT (SELECT count(*) FROM d), (SELECT string_agg(format(''%%s in %%s rows'', k, n), "
    "''; '') FROM (SELECT k, n FROM d ORDER BY k LIMIT 20) f)', keys, tab, kept) INTO shared, shown; "
    "IF shared > 0 THEN RAISE EXCEPTION 'table %: the schema now keeps one row per (%), but % such keys are held by "
    "several rows: %; nothing was changed: remove or tell apart those rows, then run scripts/server-setup again', "
    "upper(tab), keys, shared, shown USING ERRCODE = '23505'; END IF; END $$");

const QString kCheckOrStop = QStringLiteral(
    "CREATE PROCEDURE pg_temp.velcor_check_or_stop(tab text, rule text) LANGUAGE plpgsql AS $$ "
    "DECLARE broken bigint; shown text; BEGIN "
    "EXECUTE format('WITH d AS (SELECT t::text AS r FROM %1$s t WHERE (%2$s) IS FALSE) SELECT (SELECT count(*) FROM d), "
    "(SELECT string_agg(r, ''; '') FROM (SELECT r FROM d ORDER BY r LIMIT 20) f)', tab, rule) INTO broken, shown; "
    "IF broken > 0 THEN RAISE EXCEPTION 'table %: % rows break the rule % the schema now keeps: %; nothing was changed: "
    "correct or remove those rows, then run scripts/server-setup again', upper(tab), broken, rule, shown "
    "USING ERRCODE = '23514'; END IF; END $$");

// A table's UNIQUE key, added under the name CREATE TABLE gives it when no
// unique constraint on those columns is there.
const QString kTableKey = QStringLiteral(
    "CREATE PROCEDURE pg_temp.velcor_table_key(tab text, keys text) LANGUAGE plpgsql AS $$ BEGIN "
    "IF NOT EXISTS (SELECT 1 FROM pg_constraint c WHERE c.conrelid = tab::regclass AND c.contype = 'u' AND c.conkey = "
    "(SELECT array_agg(a.attnum ORDER BY u.n) FROM unnest(string_to_array(keys, ', ')) WITH ORDINALITY u(name, n) "
    "JOIN pg_attribute a ON a.attrelid = tab::regclass AND a.attname = lower(u.name))) THEN "
    "CALL pg_temp.velcor_unique_or_stop(tab, keys, 'true'); EXECUTE format('ALTER TABLE %s ADD UNIQUE (%s)', tab, keys); "
    "END IF; END $$");

// A column widened to BIGINT (the command ids of an earlier schema). The
// views that read the table (a site's own among them) stop a type change:
// they are set aside, deepest first, and made again as they were, with
// their owner, rights and comment. Nothing to do on a BIGINT column.
const QString kWiden = QStringLiteral(
    "CREATE PROCEDURE pg_temp.velcor_widen(tab text, col text) LANGUAGE plpgsql AS $$ "
    "DECLARE v record; g record; name text; again text[] := '{}'; BEGIN "
    "IF (SELECT a.atttypid FROM pg_attribute a WHERE a.attrelid = tab::regclass AND a.attname = lower(col)) = "
    "'bigint'::regtype THEN RETURN; END IF; "
    "FOR v IN WITH RECURSIVE deps(oid, depth) AS (SELECT r.ev_class, 1 FROM pg_depend d JOIN pg_rewrite r ON "
    "r.oid = d.objid WHERE d.classid = 'pg_rewrite'::regclass AND d.refobjid = tab::regclass AND r.ev_class <> "
    "tab::regclass UNION SELECT r.ev_class, deps.depth + 1 FROM deps JOIN pg_depend d ON d.refobjid = deps.oid AND "
    "d.classid = 'pg_rewrite'::regclass JOIN pg_rewrite r ON r.oid = d.objid WHERE r.ev_class <> deps.oid AND "
    "deps.depth < 100) SELECT c.oid, c.relkind, c.relowner, c.reloptions, c.relacl, "
    "obj_description(c.oid, 'pg_class') AS note FROM deps JOIN pg_class c ON c.oid = deps.oid "
    "GROUP BY c.oid ORDER BY max(deps.depth) DESC LOOP "
    "name := v.oid::regclass::text; "
    "again := ARRAY[format('CREATE %sVIEW %s%s AS %s', CASE WHEN v.relkind = 'm' THEN 'MATERIALIZED ' ELSE '' END, "
    "name, CASE WHEN v.reloptions IS NULL THEN '' ELSE format(' WITH (%s)', array_to_string(v.reloptions, ', ')) END, "
    "pg_get_viewdef(v.oid)), format('ALTER %s %s OWNER TO %I', CASE WHEN v.relkind = 'm' THEN 'MATERIALIZED VIEW' "
    "ELSE 'VIEW' END, name, pg_get_userbyid(v.relowner))] "
    "|| ARRAY(SELECT format('GRANT %s ON %s TO %s%s', a.privilege_type, name, CASE WHEN a.grantee = 0 THEN 'PUBLIC' "
    "ELSE quote_ident(pg_get_userbyid(a.grantee)) END, CASE WHEN a.is_grantable THEN ' WITH GRANT OPTION' ELSE '' END) "
    "FROM aclexplode(v.relacl) a) "
    "|| CASE WHEN v.note IS NULL THEN '{}'::text[] ELSE ARRAY[format('COMMENT ON %s %s IS %L', CASE WHEN v.relkind = "
    "'m' THEN 'MATERIALIZED VIEW' ELSE 'VIEW' END, name, v.note)] END || again; "
    "EXECUTE format('DROP %s %s', CASE WHEN v.relkind = 'm' THEN 'MATERIALIZED VIEW' ELSE 'VIEW' END, name); END LOOP; "
    "EXECUTE format('ALTER TABLE %s ALTER COLUMN %s TYPE BIGINT', tab, col); "
    "FOR g IN SELECT unnest(again) AS s LOOP EXECUTE g.s; END LOOP; END $$");

// The names, in the catalogs' lower case, of what the schema's statements create with `pattern`.
QString Created(const QStringList& fresh, const QRegularExpression& pattern) {
  QStringList names;
  for (const QString& statement : fresh) {
    const QRegularExpressionMatch match = pattern.match(statement);
    if (match.hasMatch()) names << Literal(match.captured(1).toLower());
  }
  return QStringLiteral("ARRAY[%1]::text[]").arg(names.join(QStringLiteral(", ")));
}

// What the schema makes again: the policies and row-level security of its
// tables, the triggers and functions named VELCOR_..., its views and the
// group roles' rights on its tables and sequences. A site's own views,
// policies and tables in the schema stay as they are.
QStringList Clearing(const QStringList& fresh) {
  static const QRegularExpression table(QStringLiteral("^CREATE TABLE (\\w+) "));
  static const QRegularExpression view(QStringLiteral("^CREATE VIEW (\\w+) "));
  static const QRegularExpression sequence(QStringLiteral("^CREATE SEQUENCE (\\w+)$"));
  const QString tables = Created(fresh, table);
  const QString roles = QStringList{QStringLiteral("PUBLIC"), QString::fromLatin1(kUserRole),
                                    QString::fromLatin1(kAdminRole), QString::fromLatin1(kSolverRole),
                                    QString::fromLatin1(kDefinerRole)}
                            .join(QStringLiteral(", "));
  return {
      QStringLiteral(
          "DO $$ DECLARE r record; BEGIN "
          "FOR r IN SELECT policyname, tablename FROM pg_policies WHERE schemaname = 'public' AND tablename = ANY (%1) "
          "LOOP EXECUTE format('DROP POLICY %I ON public.%I', r.policyname, r.tablename); END LOOP; "
          "FOR r IN SELECT t.tgname, c.relname FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid "
          "JOIN pg_namespace s ON s.oid = c.relnamespace JOIN pg_proc p ON p.oid = t.tgfoid "
          "WHERE s.nspname = 'public' AND NOT t.tgisinternal AND p.proname LIKE 'velcor\\_%' LOOP "
          "EXECUTE format('DROP TRIGGER %I ON public.%I', r.tgname, r.relname); END LOOP; "
          "FOR r IN SELECT viewname FROM pg_views WHERE schemaname = 'public' AND viewname = ANY (%2) LOOP "
          "EXECUTE format('DROP VIEW public.%I', r.viewname); END LOOP; "
          "FOR r IN SELECT p.oid::regprocedure AS f FROM pg_proc p JOIN pg_namespace s ON s.oid = p.pronamespace "
          "WHERE s.nspname = 'public' AND p.proname LIKE 'velcor\\_%' LOOP "
          "EXECUTE format('DROP ROUTINE %s', r.f); END LOOP; "
          "FOR r IN SELECT c.relname, c.relkind, c.relrowsecurity FROM pg_class c JOIN pg_namespace s ON "
          "s.oid = c.relnamespace WHERE s.nspname = 'public' AND ((c.relkind = 'r' AND c.relname = ANY (%1)) OR "
          "(c.relkind = 'S' AND c.relname = ANY (%3))) LOOP "
          "IF r.relrowsecurity THEN EXECUTE format('ALTER TABLE public.%I DISABLE ROW LEVEL SECURITY', r.relname); END IF; "
          "EXECUTE format('REVOKE ALL ON %s public.%I FROM %4', CASE WHEN r.relkind = 'S' THEN 'SEQUENCE' ELSE 'TABLE' "
          "END, r.relname); END LOOP; END $$")
          .arg(tables, Created(fresh, view), Created(fresh, sequence), roles),
  };
}

// The items of a CREATE TABLE's list, split at the commas outside brackets.
QStringList TableItems(const QString& list) {
  QStringList items;
  int depth = 0;
  int start = 0;
  for (int i = 0; i < list.size(); ++i) {
    if (list[i] == QLatin1Char('(')) ++depth;
    if (list[i] == QLatin1Char(')')) --depth;
    if (list[i] == QLatin1Char(',') && depth == 0) {
      items << list.mid(start, i - start).trimmed();
      start = i + 1;
    }
  }
  items << list.mid(start).trimmed();
  return items;
}

QStringList TableUpgrade(const QString& table, const QString& list) {
  QStringList columns;
  QStringList statements = {QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(table, list)};
  QStringList keys;
  static const QRegularExpression unique(QStringLiteral("^UNIQUE \\((.*)\\)$"));
  // Ids an earlier schema kept in 32 bits are widened (the one type change made).
  static const QRegularExpression wide(QStringLiteral("^(\\w+) BIGINT$"));
  QStringList widened;
  for (const QString& item : TableItems(list)) {
    const QRegularExpressionMatch key = unique.match(item);
    if (key.hasMatch()) {
      keys << QStringLiteral("CALL pg_temp.velcor_table_key(%1, %2)").arg(Literal(table), Literal(key.captured(1)));
      continue;
    }
    columns << QStringLiteral("ADD COLUMN IF NOT EXISTS ") + item;
    const QRegularExpressionMatch id = wide.match(item);
    if (id.hasMatch())
      widened << QStringLiteral("CALL pg_temp.velcor_widen(%1, %2)").arg(Literal(table), Literal(id.captured(1)));
  }
  statements << QStringLiteral("ALTER TABLE %1 %2").arg(table, columns.join(QStringLiteral(", "))) << widened << keys;
  return statements;
}

QStringList StatementUpgrade(const QString& statement) {
  static const QRegularExpression table(QStringLiteral("^CREATE TABLE (\\w+) \\((.*)\\)$"),
                                        QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression uniqueIndex(
      QStringLiteral("^CREATE UNIQUE INDEX (\\w+) ON (\\w+) \\(([^)]*)\\)(?: WHERE (.*))?$"));
  static const QRegularExpression index(QStringLiteral("^CREATE (UNIQUE )?INDEX "));
  static const QRegularExpression sequence(QStringLiteral("^CREATE SEQUENCE "));
  static const QRegularExpression column(QStringLiteral("^ALTER TABLE (\\w+) ADD COLUMN "));
  static const QRegularExpression check(QStringLiteral("^ALTER TABLE (\\w+) ADD CONSTRAINT (\\w+) CHECK (.*)$"));
  static const QRegularExpression firstRow(QStringLiteral("^INSERT INTO (\\w+) (\\([^)]*\\)) VALUES \\((.*)\\)$"));
  QRegularExpressionMatch match;
  if ((match = table.match(statement)).hasMatch()) return TableUpgrade(match.captured(1), match.captured(2));
  if ((match = uniqueIndex.match(statement)).hasMatch()) {
    const QString kept = match.captured(4).isEmpty() ? QStringLiteral("true") : match.captured(4);
    return {QStringLiteral("CALL pg_temp.velcor_unique_or_stop(%1, %2, %3)")
                .arg(Literal(match.captured(2)), Literal(match.captured(3)), Literal(kept)),
            QString(statement).replace(index, QStringLiteral("CREATE \\1INDEX IF NOT EXISTS "))};
  }
  if (index.match(statement).hasMatch())
    return {QString(statement).replace(index, QStringLiteral("CREATE \\1INDEX IF NOT EXISTS "))};
  if (sequence.match(statement).hasMatch())
    return {QString(statement).replace(sequence, QStringLiteral("CREATE SEQUENCE IF NOT EXISTS "))};
  if (column.match(statement).hasMatch())
    return {QString(statement).replace(column, QStringLiteral("ALTER TABLE \\1 ADD COLUMN IF NOT EXISTS "))};
  if ((match = check.match(statement)).hasMatch())
    return {QStringLiteral("CALL pg_temp.velcor_check_or_stop(%1, %2)").arg(Literal(match.captured(1)), Literal(match.captured(3))),
            QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT IF EXISTS %2").arg(match.captured(1), match.captured(2)),
            statement};
  if ((match = firstRow.match(statement)).hasMatch())
    return {QStringLiteral("INSERT INTO %1 %2 SELECT %3 WHERE NOT EXISTS (SELECT 1 FROM %1)")
                .arg(match.captured(1), match.captured(2), match.captured(3))};
  return {statement};
}

}  // namespace

QStringList SchemaUpgradeStatements(const QStringList& fresh) {
  // Quiet: every column already there would be a notice.
  QStringList statements = {QStringLiteral("SET LOCAL client_min_messages = warning"), kUniqueOrStop, kCheckOrStop,
                            kTableKey, kWiden};
  statements << Clearing(fresh);
  for (const QString& statement : fresh) statements << StatementUpgrade(statement);
  return statements;
}

QString SchemaUpgradeScript(const QString& heading, const QStringList& fresh) {
  QString script = heading;
  for (const QString& statement : SchemaUpgradeStatements(fresh)) script += statement + QStringLiteral(";\n");
  return script;
}

}  // namespace velcor::oracle
