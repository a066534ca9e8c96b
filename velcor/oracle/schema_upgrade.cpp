/*
 * Turns the statements that create the schema from nothing into a list that brings an existing
 * PostgreSQL database up to it and keeps its rows. SchemaUpgradeStatements puts temporary helper
 * procedures first, then the checks on retired keys, then Clearing, which drops what the schema
 * makes again, and last what StatementUpgrade makes of each fresh statement. The rewriting matches
 * statement text with regular expressions, so the schema must keep the spacing and word order they
 * expect. The list must run in order, in one session and one transaction, since a check that fails
 * late relies on the rollback to undo earlier steps.
 */
#include "velcor/oracle/schema_upgrade.h"

#include <QtCore/QRegularExpression>

#include "velcor/oracle/server_schema.h"

namespace velcor::oracle {
namespace {

// Doubles each single quote and puts quotes around the result, so that a rule or a key list can
// travel as a text argument: STATE = 'A' becomes 'STATE = ''A'''. The parameter is taken by value,
// so replace changes only this copy. Names that stand as identifiers in a statement go in without
// it.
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

// A row counts as broken only when the rule is FALSE. A rule that comes out NULL passes, as it
// does in a CHECK constraint, so AMPS > 0 does not report a row without AMPS. At most 20 rows are
// shown, in text order, while the count covers all of them. The inner quotes are doubled because
// the query is itself a string given to format, whose %1$s and %2$s take the table and the rule as
// they stand.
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

// The constraint of a table's UNIQUE key of an earlier schema: on exactly
// those columns, under the name CREATE TABLE gave it; a site's own on the
// same columns is not it.
const QString kRetiredKeyOf = QStringLiteral(
    "CREATE FUNCTION pg_temp.velcor_retired_key(tab text, keys text) RETURNS oid LANGUAGE sql AS $$ "
    "SELECT c.oid FROM pg_constraint c WHERE c.conrelid = to_regclass(tab) AND c.contype = 'u' "
    "AND c.conname = lower(tab) || '_' || replace(lower(keys), ', ', '_') || '_key' AND c.conkey = "
    "(SELECT array_agg(a.attnum ORDER BY u.n) FROM unnest(string_to_array(keys, ', ')) WITH ORDINALITY u(col, n) "
    "JOIN pg_attribute a ON a.attrelid = to_regclass(tab) AND a.attname = lower(u.col)) $$");

// Before anything changes: a site's own unique constraint or index within
// the retired key's columns would still refuse the rows the wider key lets
// in, and what depends on the retired key (a foreign key of another table)
// would stop its drop. Each is named with what the site may do.
const QString kRetiredKeyFree = QStringLiteral(
    "CREATE PROCEDURE pg_temp.velcor_retired_key_free(tab text, keys text, wider text) LANGUAGE plpgsql AS $$ "
    "DECLARE rel regclass := to_regclass(tab); cols smallint[]; own oid; ownindex oid; found text; BEGIN "
    "IF rel IS NULL THEN RETURN; END IF; "
    "SELECT array_agg(a.attnum) INTO cols FROM unnest(string_to_array(keys, ', ')) u(col) "
    "JOIN pg_attribute a ON a.attrelid = rel AND a.attname = lower(u.col); "
    "own := pg_temp.velcor_retired_key(tab, keys); "
    "SELECT c.conindid INTO ownindex FROM pg_constraint c WHERE c.oid = own; "
    "SELECT string_agg(x.what, '; ' ORDER BY x.what) INTO found FROM ("
    "SELECT coalesce((SELECT pg_describe_object('pg_constraint'::regclass, c.oid, 0) FROM pg_constraint c "
    "WHERE c.conindid = i.indexrelid AND c.conrelid = rel), pg_describe_object('pg_class'::regclass, i.indexrelid, 0)) "
    "AS what FROM pg_index i WHERE i.indrelid = rel AND i.indisunique AND i.indexrelid IS DISTINCT FROM ownindex "
    "AND i.indexprs IS NULL AND (i.indkey::smallint[])[0:i.indnkeyatts - 1] <@ cols "
    "UNION SELECT pg_describe_object(d.classid, d.objid, d.objsubid) FROM pg_depend d WHERE d.deptype = 'n' AND "
    "((d.refclassid = 'pg_constraint'::regclass AND d.refobjid = own) OR "
    "(d.refclassid = 'pg_class'::regclass AND d.refobjid = ownindex))) x; "
    "IF found IS NOT NULL THEN RAISE EXCEPTION 'table %: this schema keeps one row per (%) where an earlier one kept "
    "one per (%), and the site''s own objects cannot live with that: %; nothing was changed: drop each of them by "
    "name, run scripts/server-setup again, then make again on (%) those the site still needs; every row is kept', upper(tab), wider, keys, found, wider USING ERRCODE = '2BP01'; END IF; END $$");

// A table's UNIQUE key of an earlier schema, dropped when it is there.
const QString kDropKey = QStringLiteral(
    "CREATE PROCEDURE pg_temp.velcor_drop_key(tab text, keys text) LANGUAGE plpgsql AS $$ DECLARE held name; BEGIN "
    "SELECT c.conname INTO held FROM pg_constraint c WHERE c.oid = pg_temp.velcor_retired_key(tab, keys); "
    "IF held IS NOT NULL THEN EXECUTE format('ALTER TABLE %s DROP CONSTRAINT %I', tab, held); END IF; END $$");

// A column widened to BIGINT (the command ids of an earlier schema). What
// reads the column stops a type change: the views that read the table (a
// site's own among them) are set aside, deepest first, and made again as
// they were, with their owner, options, rights and column rights, comments
// and column comments, column defaults, rules, triggers, a materialized
// view's column settings (statistics target, options, storage, compression)
// and its indexes (with their CLUSTER mark and statistics targets); a policy
// or trigger of a table that reads the column is made again too, a trigger
// as enabled as it was (disabled, replica, always). Anything else that
// depends on those views, and a table's rule that reads the column, is named
// and nothing is changed. Nothing to do on a BIGINT column.
const QString kWiden = QStringLiteral(
    "CREATE PROCEDURE pg_temp.velcor_widen(tab text, col text) LANGUAGE plpgsql AS $$ DECLARE v record; "
    "o record; g record; name text; kind text; views oid[]; refused text; again text[] := '{}'; colnum "
    "smallint; BEGIN SELECT a.attnum INTO colnum FROM pg_attribute a WHERE a.attrelid = tab::regclass "
    "AND a.attname = lower(col); IF (SELECT a.atttypid FROM pg_attribute a WHERE a.attrelid = "
    "tab::regclass AND a.attnum = colnum) = 'bigint'::regtype THEN RETURN; END IF; SELECT "
    "coalesce(array_agg(d.oid ORDER BY d.depth DESC), '{}') INTO views FROM (WITH RECURSIVE deps(oid, "
    "depth) AS (SELECT r.ev_class, 1 FROM pg_depend d JOIN pg_rewrite r ON r.oid = d.objid JOIN "
    "pg_class c ON c.oid = r.ev_class WHERE d.classid = 'pg_rewrite'::regclass AND d.refobjid = "
    "tab::regclass AND c.relkind IN ('v', 'm') UNION SELECT r.ev_class, deps.depth + 1 FROM deps JOIN "
    "pg_depend d ON d.refobjid = deps.oid AND d.classid = 'pg_rewrite'::regclass JOIN pg_rewrite r ON "
    "r.oid = d.objid JOIN pg_class c ON c.oid = r.ev_class WHERE c.relkind IN ('v', 'm') AND r.ev_class "
    "<> deps.oid AND deps.depth < 100) SELECT oid, max(depth) AS depth FROM deps GROUP BY oid) d; "
    "SELECT string_agg(x.what, '; ' ORDER BY x.what) INTO refused FROM (SELECT "
    "pg_describe_object(d.classid, d.objid, d.objsubid) AS what FROM pg_depend d WHERE d.refclassid = "
    "'pg_class'::regclass AND d.refobjid = ANY (views) AND d.deptype IN ('n', 'a') AND NOT ( (d.classid "
    "= 'pg_rewrite'::regclass AND (SELECT r.ev_class FROM pg_rewrite r WHERE r.oid = d.objid) = ANY "
    "(views)) OR (d.classid = 'pg_trigger'::regclass AND (SELECT t.tgenabled FROM pg_trigger t WHERE "
    "t.oid = d.objid) = 'O') OR (d.classid = 'pg_class'::regclass AND EXISTS (SELECT FROM pg_index i "
    "WHERE i.indexrelid = d.objid)) OR d.classid = 'pg_attrdef'::regclass) UNION SELECT "
    "pg_describe_object(d.classid, d.objid, d.objsubid) FROM pg_depend d WHERE d.classid = "
    "'pg_rewrite'::regclass AND d.refobjid = tab::regclass AND d.refobjsubid = colnum AND (SELECT "
    "r.ev_class FROM pg_rewrite r WHERE r.oid = d.objid) <> ALL (views)) x; IF refused IS NOT NULL THEN "
    "RAISE EXCEPTION 'column % of table % becomes BIGINT, but what depends on it cannot be made again "
    "as it is: %; nothing was changed: drop those objects, run scripts/server-setup again, then make "
    "them again', upper(col), upper(tab), refused USING ERRCODE = '2BP01'; END IF; FOR o IN SELECT "
    "p.oid, p.polname, p.polrelid, p.polrelid::regclass::text AS rel, p.polpermissive, p.polcmd, "
    "p.polroles, p.polqual, p.polwithcheck, obj_description(p.oid, 'pg_policy') AS note FROM pg_policy "
    "p WHERE p.oid IN (SELECT d.objid FROM pg_depend d WHERE d.classid = 'pg_policy'::regclass AND "
    "d.refobjid = tab::regclass AND d.refobjsubid = colnum) LOOP again := again || format('CREATE "
    "POLICY %I ON %s AS %s FOR %s TO %s%s%s', o.polname, o.rel, CASE WHEN o.polpermissive THEN "
    "'PERMISSIVE' ELSE 'RESTRICTIVE' END, CASE o.polcmd WHEN 'r' THEN 'SELECT' WHEN 'a' THEN 'INSERT' "
    "WHEN 'w' THEN 'UPDATE' WHEN 'd' THEN 'DELETE' ELSE 'ALL' END, (SELECT string_agg(CASE WHEN r = 0 "
    "THEN 'PUBLIC' ELSE quote_ident(pg_get_userbyid(r)) END, ', ') FROM unnest(o.polroles) r), CASE "
    "WHEN o.polqual IS NULL THEN '' ELSE format(' USING (%s)', pg_get_expr(o.polqual, o.polrelid)) END, "
    "CASE WHEN o.polwithcheck IS NULL THEN '' ELSE format(' WITH CHECK (%s)', "
    "pg_get_expr(o.polwithcheck, o.polrelid)) END) || CASE WHEN o.note IS NULL THEN '{}'::text[] ELSE "
    "ARRAY[format('COMMENT ON POLICY %I ON %s IS %L', o.polname, o.rel, o.note)] END; EXECUTE "
    "format('DROP POLICY %I ON %s', o.polname, o.rel); END LOOP; FOR o IN SELECT t.oid, t.tgname, "
    "t.tgenabled, t.tgrelid::regclass::text AS rel, obj_description(t.oid, 'pg_trigger') AS note FROM "
    "pg_trigger t WHERE NOT t.tgisinternal AND t.tgrelid <> ALL (views) AND t.oid IN (SELECT d.objid "
    "FROM pg_depend d WHERE d.classid = 'pg_trigger'::regclass AND d.refobjid = tab::regclass AND "
    "d.refobjsubid = colnum) LOOP again := again || pg_get_triggerdef(o.oid) || CASE WHEN o.tgenabled = "
    "'O' THEN '{}'::text[] ELSE ARRAY[format('ALTER TABLE %s %s TRIGGER %I', o.rel, CASE o.tgenabled "
    "WHEN 'D' THEN 'DISABLE' WHEN 'R' THEN 'ENABLE REPLICA' ELSE 'ENABLE ALWAYS' END, o.tgname)] END || "
    "CASE WHEN o.note IS NULL THEN '{}'::text[] ELSE ARRAY[format('COMMENT ON TRIGGER %I ON %s IS %L', "
    "o.tgname, o.rel, o.note)] END; EXECUTE format('DROP TRIGGER %I ON %s', o.tgname, o.rel); END LOOP; "
    "FOR v IN SELECT c.oid, c.relkind, c.relowner, c.reloptions, c.relacl, c.relispopulated, "
    "obj_description(c.oid, 'pg_class') AS note FROM unnest(views) WITH ORDINALITY u(oid, n) JOIN "
    "pg_class c ON c.oid = u.oid ORDER BY u.n LOOP name := v.oid::regclass::text; kind := CASE WHEN "
    "v.relkind = 'm' THEN 'MATERIALIZED VIEW' ELSE 'VIEW' END; again := ARRAY[format('CREATE %s %s%s AS "
    "%s%s', kind, name, CASE WHEN v.reloptions IS NULL THEN '' ELSE format(' WITH (%s)', "
    "array_to_string(v.reloptions, ', ')) END, rtrim(pg_get_viewdef(v.oid), ';'), CASE WHEN v.relkind = "
    "'m' AND NOT v.relispopulated THEN ' WITH NO DATA' ELSE '' END), format('ALTER %s %s OWNER TO %I', "
    "kind, name, pg_get_userbyid(v.relowner))] || ARRAY(SELECT format('GRANT %s ON %s TO %s%s', "
    "a.privilege_type, name, CASE WHEN a.grantee = 0 THEN 'PUBLIC' ELSE "
    "quote_ident(pg_get_userbyid(a.grantee)) END, CASE WHEN a.is_grantable THEN ' WITH GRANT OPTION' "
    "ELSE '' END) FROM aclexplode(v.relacl) a) || CASE WHEN v.note IS NULL THEN '{}'::text[] ELSE "
    "ARRAY[format('COMMENT ON %s %s IS %L', kind, name, v.note)] END || ARRAY(SELECT format('GRANT %s "
    "(%I) ON %s TO %s%s', a.privilege_type, c.attname, name, CASE WHEN a.grantee = 0 THEN 'PUBLIC' ELSE "
    "quote_ident(pg_get_userbyid(a.grantee)) END, CASE WHEN a.is_grantable THEN ' WITH GRANT OPTION' "
    "ELSE '' END) FROM pg_attribute c, aclexplode(c.attacl) a WHERE c.attrelid = v.oid AND c.attnum > 0 "
    "AND c.attacl IS NOT NULL ORDER BY c.attnum) || ARRAY(SELECT format('COMMENT ON COLUMN %s.%I IS "
    "%L', name, c.attname, col_description(v.oid, c.attnum)) FROM pg_attribute c WHERE c.attrelid = "
    "v.oid AND c.attnum > 0 AND col_description(v.oid, c.attnum) IS NOT NULL ORDER BY c.attnum) || "
    "ARRAY(SELECT s FROM pg_attribute c, LATERAL (VALUES (1, CASE WHEN c.attstattarget >= 0 THEN "
    "format('SET STATISTICS %s', c.attstattarget) END), (2, CASE WHEN c.attoptions IS NOT NULL THEN "
    "format('SET (%s)', array_to_string(c.attoptions, ', ')) END), (3, CASE WHEN c.attstorage <> "
    "(SELECT y.typstorage FROM pg_type y WHERE y.oid = c.atttypid) THEN 'SET STORAGE ' || CASE "
    "c.attstorage WHEN 'p' THEN 'PLAIN' WHEN 'e' THEN 'EXTERNAL' WHEN 'm' THEN 'MAIN' ELSE 'EXTENDED' "
    "END END), (4, CASE c.attcompression WHEN 'p' THEN 'SET COMPRESSION pglz' WHEN 'l' THEN 'SET "
    "COMPRESSION lz4' END)) x(k, setting), LATERAL (VALUES (format('ALTER MATERIALIZED VIEW %s ALTER "
    "COLUMN %I %s', name, c.attname, x.setting))) y(s) WHERE v.relkind = 'm' AND c.attrelid = v.oid AND "
    "c.attnum > 0 AND x.setting IS NOT NULL ORDER BY c.attnum, x.k) || ARRAY(SELECT format('ALTER VIEW "
    "%s ALTER COLUMN %I SET DEFAULT %s', name, c.attname, pg_get_expr(d.adbin, d.adrelid)) FROM "
    "pg_attrdef d JOIN pg_attribute c ON c.attrelid = d.adrelid AND c.attnum = d.adnum WHERE d.adrelid "
    "= v.oid ORDER BY d.adnum) || ARRAY(SELECT pg_get_ruledef(r.oid) FROM pg_rewrite r WHERE r.ev_class "
    "= v.oid AND r.rulename <> '_RETURN' ORDER BY r.rulename) || ARRAY(SELECT s FROM pg_trigger t, "
    "LATERAL (VALUES (1, pg_get_triggerdef(t.oid)), (2, CASE WHEN obj_description(t.oid, 'pg_trigger') "
    "IS NOT NULL THEN format('COMMENT ON TRIGGER %I ON %s IS %L', t.tgname, name, "
    "obj_description(t.oid, 'pg_trigger')) END)) x(k, s) WHERE t.tgrelid = v.oid AND NOT t.tgisinternal "
    "AND s IS NOT NULL ORDER BY t.tgname, k) || ARRAY(SELECT s FROM pg_index i, LATERAL (VALUES (1, "
    "pg_get_indexdef(i.indexrelid)), (2, CASE WHEN obj_description(i.indexrelid, 'pg_class') IS NOT "
    "NULL THEN format('COMMENT ON INDEX %s IS %L', i.indexrelid::regclass, "
    "obj_description(i.indexrelid, 'pg_class')) END), (3, CASE WHEN i.indisclustered THEN format('ALTER "
    "MATERIALIZED VIEW %s CLUSTER ON %I', name, (SELECT c.relname FROM pg_class c WHERE c.oid = "
    "i.indexrelid)) END), (4, (SELECT string_agg(format('ALTER INDEX %s ALTER COLUMN %s SET STATISTICS "
    "%s', i.indexrelid::regclass, a.attnum, a.attstattarget), '; ') FROM pg_attribute a WHERE "
    "a.attrelid = i.indexrelid AND a.attstattarget >= 0))) x(k, s) WHERE i.indrelid = v.oid AND s IS "
    "NOT NULL ORDER BY i.indexrelid::regclass::text, k) || again; EXECUTE format('DROP %s %s', kind, "
    "name); END LOOP; EXECUTE format('ALTER TABLE %s ALTER COLUMN %s TYPE BIGINT', tab, col); FOR g IN "
    "SELECT unnest(again) AS s LOOP EXECUTE g.s; END LOOP; END $$");

// The names, in the catalogs' lower case, of what the schema's statements create with `pattern`.
QString Created(const QStringList& fresh, const QRegularExpression& pattern) {
  QStringList names;
  // Statements that do not fit the pattern are passed over, so a caller can hand in the whole
  // schema.
  for (const QString& statement : fresh) {
    // The name must be the pattern's first capture group. PostgreSQL folds unquoted names to lower
    // case, so CREATE TABLE StudyHed (...) has to be looked for in the catalogs as 'studyhed'.
    const QRegularExpressionMatch match = pattern.match(statement);
    if (match.hasMatch()) names << Literal(match.captured(1).toLower());
  }
  // Tables A and B give ARRAY['a', 'b']::text[]. The cast is needed when nothing matched:
  // PostgreSQL cannot tell the type of a bare ARRAY[], whereas = ANY on an empty text array is
  // simply false and selects no object.
  return QStringLiteral("ARRAY[%1]::text[]").arg(names.join(QStringLiteral(", ")));
}

// What the schema makes again: its policies and the row-level security of
// its tables, the triggers and functions named VELCOR_..., its views and the
// group roles' rights on its tables and sequences. A site's own views,
// policies (its tables keep their row-level security) and tables in the
// schema stay as they are; a site's object that depends on a view or
// function made again (a view over LUMERA_ADMIN) is named first, with
// nothing changed, rather than meeting the drop's refusal.
QStringList Clearing(const QStringList& fresh) {
  // The ^ ties each pattern to the start of a statement, so a CREATE inside a function body is not
  // taken for an object of the schema.
  static const QRegularExpression table(QStringLiteral("^CREATE TABLE (\\w+) "));
  static const QRegularExpression policy(QStringLiteral("^CREATE POLICY (\\w+) "));
  static const QRegularExpression view(QStringLiteral("^CREATE VIEW (\\w+) "));
  // With $ right after the name, a sequence is listed only when its statement gives no options.
  static const QRegularExpression sequence(QStringLiteral("^CREATE SEQUENCE (\\w+)$"));
  // The five lists fill %1 to %5 in a single call of arg, so text already put in is not searched
  // again. The % signs meant for format, RAISE and LIKE have no digit after them and survive it.
  const QString tables = Created(fresh, table);
  // The roles go into the REVOKE as bare names, separated by commas. PUBLIC must stay unquoted
  // there, because it is a keyword and not a role.
  const QString roles = QStringList{QStringLiteral("PUBLIC"), QString::fromLatin1(kUserRole),
                                    QString::fromLatin1(kAdminRole), QString::fromLatin1(kSolverRole),
                                    QString::fromLatin1(kDefinerRole)}
                            .join(QStringLiteral(", "));
  // The block looks for dependants of the views and functions first and raises before it drops
  // anything, leaving out those it is about to drop itself. Policies, triggers and views then go
  // before the functions they may call, since a DROP without CASCADE fails while something still
  // depends on the object. A trigger is picked by the name of the function it runs, not by its
  // own. Row-level security is switched off only on a table left with no policy at all. In LIKE,
  // the backslash makes the underscore a plain character instead of a wildcard.
  return {
      QStringLiteral(
          "DO $$ DECLARE r record; held text; BEGIN "
          "SELECT string_agg(DISTINCT pg_describe_object(d.classid, d.objid, d.objsubid), '; ') INTO held "
          "FROM pg_depend d WHERE d.deptype = 'n' AND ((d.refclassid = 'pg_proc'::regclass AND d.refobjid IN "
          "(SELECT p.oid FROM pg_proc p JOIN pg_namespace s ON s.oid = p.pronamespace WHERE s.nspname = 'public' "
          "AND p.proname LIKE 'velcor\\_%')) OR (d.refclassid = 'pg_class'::regclass AND d.refobjid IN "
          "(SELECT c.oid FROM pg_class c JOIN pg_namespace s ON s.oid = c.relnamespace WHERE s.nspname = 'public' "
          "AND c.relkind = 'v' AND c.relname = ANY (%2)))) "
          "AND NOT (d.classid = 'pg_trigger'::regclass AND EXISTS (SELECT FROM pg_trigger t JOIN pg_proc p ON "
          "p.oid = t.tgfoid WHERE t.oid = d.objid AND p.proname LIKE 'velcor\\_%')) "
          "AND NOT (d.classid = 'pg_policy'::regclass AND EXISTS (SELECT FROM pg_policy o JOIN pg_class c ON "
          "c.oid = o.polrelid JOIN pg_namespace s ON s.oid = c.relnamespace WHERE o.oid = d.objid AND "
          "s.nspname = 'public' AND c.relname = ANY (%1) AND o.polname = ANY (%5))) "
          "AND NOT (d.classid = 'pg_rewrite'::regclass AND EXISTS (SELECT FROM pg_rewrite w JOIN pg_class c ON "
          "c.oid = w.ev_class JOIN pg_namespace s ON s.oid = c.relnamespace WHERE w.oid = d.objid AND "
          "s.nspname = 'public' AND c.relkind = 'v' AND c.relname = ANY (%2))) "
          "AND NOT (d.classid = 'pg_proc'::regclass AND EXISTS (SELECT FROM pg_proc p JOIN pg_namespace s ON "
          "s.oid = p.pronamespace WHERE p.oid = d.objid AND s.nspname = 'public' AND p.proname LIKE 'velcor\\_%')); "
          "IF held IS NOT NULL THEN RAISE EXCEPTION 'the schema''s views and functions are made again, but the "
          "site''s own objects depend on them: %; nothing was changed: drop each of them by name, run "
          "scripts/server-setup again, then make them again', held USING ERRCODE = '2BP01'; END IF; "
          "FOR r IN SELECT policyname, tablename FROM pg_policies WHERE schemaname = 'public' AND tablename = ANY (%1) "
          "AND policyname = ANY (%5) LOOP EXECUTE format('DROP POLICY %I ON public.%I', r.policyname, r.tablename); "
          "END LOOP; "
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
          "IF r.relrowsecurity AND NOT EXISTS (SELECT FROM pg_policies p WHERE p.schemaname = 'public' AND "
          "p.tablename = r.relname) THEN EXECUTE format('ALTER TABLE public.%I DISABLE ROW LEVEL SECURITY', r.relname); "
          "END IF; "
          "EXECUTE format('REVOKE ALL ON %s public.%I FROM %4', CASE WHEN r.relkind = 'S' THEN 'SEQUENCE' ELSE 'TABLE' "
          "END, r.relname); END LOOP; END $$")
          .arg(tables, Created(fresh, view), Created(fresh, sequence), roles, Created(fresh, policy)),
  };
}

// The items of a CREATE TABLE's list, split at the commas outside brackets.
QStringList TableItems(const QString& list) {
  // ID BIGINT, RATE NUMERIC(10, 2), UNIQUE (ID, RATE) gives three items, because the commas inside
  // brackets are met at depth 1. Quotes are not looked at, so a string literal in the list must
  // have balanced brackets and no comma outside them.
  QStringList items;
  int depth = 0;
  int start = 0;
  for (int i = 0; i < list.size(); ++i) {
    if (list[i] == QLatin1Char('(')) ++depth;
    if (list[i] == QLatin1Char(')')) --depth;
    // Only a comma at depth 0 ends an item. The next one starts just past the comma, and trimmed()
    // later removes the space or line break there.
    if (list[i] == QLatin1Char(',') && depth == 0) {
      items << list.mid(start, i - start).trimmed();
      start = i + 1;
    }
  }
  // The last item has no comma after it and is added here. An empty list therefore gives one empty
  // item, not none.
  items << list.mid(start).trimmed();
  return items;
}

// Covers both a table that is absent and one in an older form. CREATE TABLE IF NOT EXISTS does the
// whole job for an absent table and nothing for one that is there; the ALTER and the calls after
// it bring an older table up, and find nothing to do on a new one. A column already there is
// skipped by its name, so a changed default or NOT NULL in the schema does not reach it.
QStringList TableUpgrade(const QString& table, const QString& list, const QList<RetiredKey>& retired) {
  QStringList columns;
  QStringList statements = {QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(table, list)};
  QStringList keys;
  // The drops of retired keys enter the list first, so they run ahead of the calls for this
  // table's present keys. Table names are compared as written, letter case included.
  for (const RetiredKey& key : retired)
    if (key.table == table)
      keys << QStringLiteral("CALL pg_temp.velcor_drop_key(%1, %2)").arg(Literal(table), Literal(key.columns));
  // The captured columns are later split at a comma followed by a space, so the schema must write
  // UNIQUE (A, B) and not UNIQUE (A,B).
  static const QRegularExpression unique(QStringLiteral("^UNIQUE \\((.*)\\)$"));
  // Ids an earlier schema kept in 32 bits are widened (the one type change made).
  static const QRegularExpression wide(QStringLiteral("^(\\w+) BIGINT$"));
  QStringList widened;
  for (const QString& item : TableItems(list)) {
    const QRegularExpressionMatch key = unique.match(item);
    if (key.hasMatch()) {
      // velcor_table_key looks for a UNIQUE constraint on the same columns in the same order. Only
      // when there is none does it check for duplicate rows and add the key, so running it again
      // changes nothing.
      keys << QStringLiteral("CALL pg_temp.velcor_table_key(%1, %2)").arg(Literal(table), Literal(key.captured(1)));
      continue;
    }
    // Whatever is not a UNIQUE key is taken for a column definition, so the list must hold no
    // table-level PRIMARY KEY, CHECK or FOREIGN KEY. A new NOT NULL column also needs a default,
    // or PostgreSQL refuses to add it to a table that has rows.
    columns << QStringLiteral("ADD COLUMN IF NOT EXISTS ") + item;
    // Only an item made of a name and BIGINT and nothing more is widened: RUN BIGINT fits, while
    // RUN BIGINT NOT NULL does not and gets just its ADD COLUMN.
    const QRegularExpressionMatch id = wide.match(item);
    if (id.hasMatch())
      widened << QStringLiteral("CALL pg_temp.velcor_widen(%1, %2)").arg(Literal(table), Literal(id.captured(1)));
  }
  // The order matters: widening and keys may name a column that the ALTER has only just added, and
  // a key added after the widening is built once, on the final type. For T (ID BIGINT, NAME TEXT,
  // UNIQUE (ID)) the result is the CREATE TABLE, one ALTER TABLE with two ADD COLUMN parts,
  // velcor_widen for ID and velcor_table_key for ID.
  statements << QStringLiteral("ALTER TABLE %1 %2").arg(table, columns.join(QStringLiteral(", "))) << widened << keys;
  return statements;
}

// Gives the form of one statement that can run on a database which may already hold its object.
// The first pattern that fits decides, so the order of the tests is part of the logic. One
// statement can become several, and they must run in the order returned.
QStringList StatementUpgrade(const QString& statement, const QList<RetiredKey>& retired) {
  // A CREATE TABLE may run over several lines, so the dot matches line breaks here, and the greedy
  // (.*) reaches to the table's own closing bracket. The patterns below lack the option: a CHECK
  // rule, an index's WHERE or a first row's values must stay on one line to be recognised.
  static const QRegularExpression table(QStringLiteral("^CREATE TABLE (\\w+) \\((.*)\\)$"),
                                        QRegularExpression::DotMatchesEverythingOption);
  // [^)]* ends the column list at the first closing bracket. A unique index on an expression such
  // as (lower(NAME)) therefore does not fit and goes to the plain index test, without the look for
  // duplicates.
  static const QRegularExpression uniqueIndex(
      QStringLiteral("^CREATE UNIQUE INDEX (\\w+) ON (\\w+) \\(([^)]*)\\)(?: WHERE (.*))?$"));
  static const QRegularExpression index(QStringLiteral("^CREATE (UNIQUE )?INDEX "));
  static const QRegularExpression sequence(QStringLiteral("^CREATE SEQUENCE "));
  static const QRegularExpression column(QStringLiteral("^ALTER TABLE (\\w+) ADD COLUMN "));
  static const QRegularExpression check(QStringLiteral("^ALTER TABLE (\\w+) ADD CONSTRAINT (\\w+) CHECK (.*)$"));
  static const QRegularExpression firstRow(QStringLiteral("^INSERT INTO (\\w+) (\\([^)]*\\)) VALUES \\((.*)\\)$"));
  QRegularExpressionMatch match;
  // Each test overwrites match, so its captures belong only to the branch just entered.
  if ((match = table.match(statement)).hasMatch()) return TableUpgrade(match.captured(1), match.captured(2), retired);
  // Has to come before the plain index test, whose pattern also fits CREATE UNIQUE INDEX and would
  // leave out the look for duplicates.
  if ((match = uniqueIndex.match(statement)).hasMatch()) {
    // An index without a WHERE covers all rows, so the condition becomes true.
    // velcor_unique_or_stop puts it between brackets in its own WHERE, where an empty text would
    // be a syntax error.
    const QString kept = match.captured(4).isEmpty() ? QStringLiteral("true") : match.captured(4);
    // The look for duplicates comes first so that its message can list the clashing keys, where
    // CREATE UNIQUE INDEX would stop at one of them. CREATE UNIQUE INDEX K ON T (A, B) becomes a
    // call with 'T', 'A, B' and 'true', followed by CREATE UNIQUE INDEX IF NOT EXISTS K ON T (A,
    // B).
    return {QStringLiteral("CALL pg_temp.velcor_unique_or_stop(%1, %2, %3)")
                .arg(Literal(match.captured(2)), Literal(match.captured(3)), Literal(kept)),
            QString(statement).replace(index, QStringLiteral("CREATE \\1INDEX IF NOT EXISTS "))};
  }
  // The \\1 puts back an optional UNIQUE and is empty for a plain index. IF NOT EXISTS goes by the
  // name alone, so an index whose definition changes in the schema needs a new name to be built on
  // an existing database.
  if (index.match(statement).hasMatch())
    return {QString(statement).replace(index, QStringLiteral("CREATE \\1INDEX IF NOT EXISTS "))};
  // A sequence that is already there keeps its current value, so numbers it has handed out are not
  // given again.
  if (sequence.match(statement).hasMatch())
    return {QString(statement).replace(sequence, QStringLiteral("CREATE SEQUENCE IF NOT EXISTS "))};
  // The pattern is tied to the start, so only the first ADD COLUMN of a statement gets the guard;
  // a statement should add one column.
  if (column.match(statement).hasMatch())
    return {QString(statement).replace(column, QStringLiteral("ALTER TABLE \\1 ADD COLUMN IF NOT EXISTS "))};
  // The constraint is dropped and added again instead of being kept, so that a rule changed under
  // the same name takes effect. The rows are tested before that, so the message can show which
  // ones break it. The captured rule includes its own brackets, as in (AMPS > 0).
  if ((match = check.match(statement)).hasMatch())
    return {QStringLiteral("CALL pg_temp.velcor_check_or_stop(%1, %2)").arg(Literal(match.captured(1)), Literal(match.captured(3))),
            QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT IF EXISTS %2").arg(match.captured(1), match.captured(2)),
            statement};
  // VALUES cannot carry a WHERE, so the row becomes a SELECT: INSERT INTO T (A, B) VALUES (1, 'x')
  // turns into INSERT INTO T (A, B) SELECT 1, 'x' WHERE NOT EXISTS (SELECT 1 FROM T). It goes in
  // only while the table is empty, so a site's rows are left alone. A second such statement for
  // the same table would find the first row and add nothing.
  if ((match = firstRow.match(statement)).hasMatch())
    return {QStringLiteral("INSERT INTO %1 %2 SELECT %3 WHERE NOT EXISTS (SELECT 1 FROM %1)")
                .arg(match.captured(1), match.captured(2), match.captured(3))};
  // Reached by statements whose objects Clearing has just dropped, such as the schema's views and
  // policies, and by those that can simply run again. A new kind of statement that fits neither
  // case needs a branch above.
  return {statement};
}

// The UNIQUE key of `table` in the schema's CREATE TABLE that holds every column of `key`.
QString WiderKey(const QStringList& fresh, const RetiredKey& key) {
  // The result is used only in the wording of velcor_retired_key_free's message. For a retired key
  // A, B and a schema with UNIQUE (A, C, B) it is A, C, B: the order of the columns does not
  // count, and a key on exactly the same columns fits too.
  static const QRegularExpression table(QStringLiteral("^CREATE TABLE (\\w+) \\((.*)\\)$"),
                                        QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression unique(QStringLiteral("^UNIQUE \\((.*)\\)$"));
  for (const QString& statement : fresh) {
    const QRegularExpressionMatch match = table.match(statement);
    // Table names are compared exactly, so a RetiredKey must spell its table in the schema's
    // letter case; the column names below are compared the same way.
    if (!match.hasMatch() || match.captured(1) != key.table) continue;
    for (const QString& item : TableItems(match.captured(2))) {
      const QRegularExpressionMatch columns = unique.match(item);
      if (!columns.hasMatch()) continue;
      const QStringList wider = columns.captured(1).split(QStringLiteral(", "));
      bool holds = true;
      for (const QString& column : key.columns.split(QStringLiteral(", "))) holds = holds && wider.contains(column);
      // The first key that holds all the retired columns is taken, even if a later one is
      // narrower.
      if (holds) return columns.captured(1);
    }
  }
  // No key of the schema holds all the retired columns. The old list is returned so that the
  // message still names columns; the check itself does not depend on it.
  return key.columns;
}

}  // namespace

// SET LOCAL lasts only until the transaction ends, and the helpers live in this session's pg_temp,
// so the statements cannot be spread over connections. Nothing here opens or ends the transaction;
// whoever runs the list must do so. The messages that say nothing was changed depend on it,
// because velcor_unique_or_stop and velcor_check_or_stop can raise after Clearing has already
// dropped views and policies.
QStringList SchemaUpgradeStatements(const QStringList& fresh, const QList<RetiredKey>& retired) {
  // Quiet: every column already there would be a notice.
  QStringList statements = {QStringLiteral("SET LOCAL client_min_messages = warning"), kUniqueOrStop, kCheckOrStop,
                            kTableKey, kWiden};
  // These helpers are needed only with retired keys: TableUpgrade calls velcor_drop_key just for
  // entries of this same list. The other two both call velcor_retired_key, which is made ahead of
  // them.
  if (!retired.isEmpty()) statements << kRetiredKeyOf << kRetiredKeyFree << kDropKey;
  // All retired keys are checked before Clearing makes the first change, so a conflict with a
  // site's own object stops the run at the outset. A table that does not exist yet passes, since
  // velcor_retired_key_free returns at once for it.
  for (const RetiredKey& key : retired)
    statements << QStringLiteral("CALL pg_temp.velcor_retired_key_free(%1, %2, %3)")
                      .arg(Literal(key.table), Literal(key.columns), Literal(WiderKey(fresh, key)));
  // Has to stand before the fresh statements, because those for views, policies and functions run
  // as written and would meet objects of the same name. It also takes the schema's own views out
  // of the way, so velcor_widen has only the remaining ones to set aside and make again.
  statements << Clearing(fresh);
  // The schema's own order is kept, so a table must be listed there before whatever refers to it.
  for (const QString& statement : fresh) statements << StatementUpgrade(statement, retired);
  return statements;
}

// Gives the same list as one text, each statement closed by a semicolon and a line break. The
// heading goes in unchanged and must end its own line. No BEGIN or COMMIT is added, so the
// transaction has to come from the heading or from whoever runs the script.
QString SchemaUpgradeScript(const QString& heading, const QStringList& fresh, const QList<RetiredKey>& retired) {
  QString script = heading;
  for (const QString& statement : SchemaUpgradeStatements(fresh, retired)) script += statement + QStringLiteral(";\n");
  return script;
}

}  // namespace velcor::oracle
