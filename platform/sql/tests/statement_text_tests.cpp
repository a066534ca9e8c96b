// The statement texts the layer hands to the databases: markers, Jet types and the
// Oracle forms that PostgreSQL spells differently. Quoted texts never change.
#include <gtest/gtest.h>

#include "platform/sql/bind_markers.h"
#include "platform/sql/jet_dialect.h"
#include "platform/sql/oracle_dialect.h"
#include "platform/sql/oracle_error_codes.h"
#include "platform/sql/plain_read.h"
#include "qstring_printer.h"

using namespace platform::sql;

// Marker names are listed in upper case, one for each ? and in the same order, so values can be
// bound by position: TITLE = :TITLE, TAG=:tag gives two question marks and the names TITLE, TAG.
TEST(BindMarkers, NamedMarkersBecomePositionalOutsideQuotesCommentsAndCasts) {
  struct Case {
    const char* statement;
    const char* text;
    QStringList names;
  };
  // A marker used twice is listed twice, because each ? needs its own value: (:A,:A) gives A, A.
  // The doubled quote in 'it''s :x' does not end the literal, so :x stays text, and the :: of
  // A::text is a cast. A -- comment ends at the line break, so :X on the next line is bound while
  // :C before it is not.
  const Case cases[] = {
      {"update LOADWIN set TITLE = :TITLE, TAG=:tag where KEYLOAD = :KEYLOAD", "update LOADWIN set TITLE = ?, TAG=? where KEYLOAD = ?",
       {"TITLE", "TAG", "KEYLOAD"}},
      {"select * from T where A = ':NOT' and B = :B", "select * from T where A = ':NOT' and B = ?", {"B"}},
      {"select \"odd:NAME\" from T -- :C\nwhere X = :X /* :Y */", "select \"odd:NAME\" from T -- :C\nwhere X = ? /* :Y */", {"X"}},
      {"select A::text from T where B = :B", "select A::text from T where B = ?", {"B"}},
      {"select * from T where A = 'it''s :x' and B=:ID", "select * from T where A = 'it''s :x' and B=?", {"ID"}},
      {"insert into T (A,B) values (:A,:A)", "insert into T (A,B) values (?,?)", {"A", "A"}},
  };
  for (const Case& c : cases) {
    const PositionalStatement positional = ToPositional(QString::fromUtf8(c.statement));
    // The statement is streamed into the message so that a failure tells which row broke; EXPECT,
    // unlike ASSERT, lets the remaining rows run.
    EXPECT_EQ(positional.text, QString::fromUtf8(c.text)) << c.statement;
    EXPECT_EQ(positional.names, c.names) << c.statement;
  }
}

// Only the word in a column's type position may change. In ADD MEMO Memo the first word is the
// column's name and stays, while the second becomes LONGTEXT.
TEST(JetDialect, JetColumnTypesAreWrittenAsSqliteDeclaresThem) {
  struct Case {
    const char* statement;
    const char* expected;
  };
  // A length decides what TEXT becomes: TEXT(20) turns into VARCHAR(20), bare TEXT into LONGTEXT.
  // An unknown type such as Mystery passes through unchanged, a bracketed name with a space counts
  // as one name, and the PRIMARY KEY entry in the column list is not taken for a column.
  const Case cases[] = {
      {"Alter Table CABLES ADD USERID CHAR(10)", "Alter Table CABLES ADD USERID CHAR(10)"},
      {"Alter Table CABLES ADD NSEGMENTS Integer", "Alter Table CABLES ADD NSEGMENTS INTEGER"},
      {"Alter Table CABLES ADD BRATIO Float", "Alter Table CABLES ADD BRATIO DOUBLE"},
      {"Alter Table STUDYHED ADD OPTMZ YesNo", "Alter Table STUDYHED ADD OPTMZ BOOLEAN"},
      {"Alter Table STUDYHED ADD COLUMN STAMP TimeStamp;", "Alter Table STUDYHED ADD COLUMN STAMP DATETIME;"},
      {"ALTER TABLE T ADD MEMO Memo", "ALTER TABLE T ADD MEMO LONGTEXT"},
      {"CREATE TABLE T (A CHAR(10) NOT NULL, [B C] Memo, D Currency DEFAULT 0, PRIMARY KEY (A, D))",
       "CREATE TABLE T (A CHAR(10) NOT NULL, [B C] LONGTEXT, D CURRENCY DEFAULT 0, PRIMARY KEY (A, D))"},
      {"CREATE TABLE T (A Mystery, B TEXT(20), C TEXT)", "CREATE TABLE T (A Mystery, B VARCHAR(20), C LONGTEXT)"},
      {"select * from T where A = 'YesNo'", "select * from T where A = 'YesNo'"},
  };
  for (const Case& c : cases) EXPECT_EQ(TranslateJetStatement(c.statement), QString(c.expected)) << c.statement;
}

TEST(OracleDialect, OracleFormsBecomePostgresForms) {
  struct Case {
    const char* statement;
    const char* expected;
  };
  // INTO :ID goes together with FROM DUAL, so the sequence number comes back as the select's one
  // result column instead of through a bound variable. The blank before the removed text remains,
  // hence the trailing space in the expected strings. DUAL is matched as a whole word, which keeps
  // DUALITY intact, and a DELETE lacking FROM gains it.
  const Case cases[] = {
      {"SELECT COMMAND_ANALYSIS_SEQ.NEXTVAL INTO :ID FROM DUAL", "SELECT nextval('COMMAND_ANALYSIS_SEQ') "},
      {"select 'x' from dual", "select 'x' "},
      {"insert into T (ID,A) values (T_SEQ.nextval, :A)", "insert into T (ID,A) values (nextval('T_SEQ'), :A)"},
      {"DELETE SS_STATUS_TEMP WHERE CASEID = 3 AND LOADTYPEID = 1",
       "DELETE FROM SS_STATUS_TEMP WHERE CASEID = 3 AND LOADTYPEID = 1"},
      {"DELETE FROM LOADWIN\nwhere KEYLOAD = :KEYLOAD", "DELETE FROM LOADWIN\nwhere KEYLOAD = :KEYLOAD"},
      {"select NVL(PRIMLOAD, 0), sysdate from CALCTYPE", "select COALESCE(PRIMLOAD, 0), LOCALTIMESTAMP(0) from CALCTYPE"},
      {"select * from T where A = 'from dual NVL( SYSDATE'", "select * from T where A = 'from dual NVL( SYSDATE'"},
      {"select DUALITY from T", "select DUALITY from T"},
  };
  for (const Case& c : cases) EXPECT_EQ(TranslateOracleStatement(c.statement), QString(c.expected)) << c.statement;
}

// A session with a delete function makes the program's deletes calls of it;
// a delete of another form stays as written, to meet the table's own rights.
TEST(OracleDialect, TheProgramsDeletesBecomeCallsOfTheSessionsDeleteFunction) {
  struct Case {
    const char* statement;
    const char* expected;
  };
  // Columns and values travel in parallel arrays, the first value belonging to the first column.
  // Markers survive inside CAST so they can still be bound, while literals become text: -3 turns
  // into '-3'. The table name is put in upper case. A delete without WHERE gives empty arrays,
  // whose ::text[] is needed because PostgreSQL cannot infer the type of an empty ARRAY[].
  const Case cases[] = {
      {"DELETE FROM LOADWIN\nwhere KEYLOAD = :KEYLOAD AND KEYDAY = :KEYDAY",
       "SELECT DEL('LOADWIN', ARRAY['KEYLOAD', 'KEYDAY']::text[], ARRAY[CAST(:KEYLOAD AS text), CAST(:KEYDAY AS text)]::text[])"},
      {"DELETE SS_STATUS_TEMP WHERE CASEID = -3 AND CONTINGID = '[BASE-CASE]'",
       "SELECT DEL('SS_STATUS_TEMP', ARRAY['CASEID', 'CONTINGID']::text[], ARRAY['-3', '[BASE-CASE]']::text[])"},
      {"delete from command_analysis", "SELECT DEL('COMMAND_ANALYSIS', ARRAY[]::text[], ARRAY[]::text[])"},
      {"DELETE FROM STUDYHED WHERE IDSTUDY LIKE 'P%'", "DELETE FROM STUDYHED WHERE IDSTUDY LIKE 'P%'"},
      {"DELETE FROM STUDYHED WHERE EXECUNO > 2", "DELETE FROM STUDYHED WHERE EXECUNO > 2"},
      {"select * from T where A = 'DELETE FROM T'", "select * from T where A = 'DELETE FROM T'"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TranslateOracleStatement(c.statement, QStringLiteral("DEL")), QString(c.expected)) << c.statement;
  // With no function name given, even a delete of the convertible form stays a plain DELETE.
  EXPECT_EQ(TranslateOracleStatement("DELETE FROM T WHERE A = :A"), QStringLiteral("DELETE FROM T WHERE A = :A"));
}

// A function that takes comparisons gets each condition's operator beside
// its column; an operator off the closed list leaves the DELETE as written.
TEST(OracleDialect, ADeleteFunctionWithComparisonsGetsEachConditionsOperator) {
  struct Case {
    const char* statement;
    const char* expected;
  };
  // The operators form a third array between columns and values: A < 3 AND B<='x' gives '<', '<='
  // beside 'A', 'B' and '3', 'x'. Equality is listed too, so the three arrays keep equal lengths.
  // One condition that does not fit, such as <> or an OR, leaves the whole statement alone, since
  // converting just a part would delete other rows.
  const Case cases[] = {
      {"DELETE FROM PEXAL_24HR_RESULTS  where READ_DATE >= :READ_DATE AND IDSTUDY = :IDSTUDY",
       "SELECT DEL('PEXAL_24HR_RESULTS', ARRAY['READ_DATE', 'IDSTUDY']::text[], ARRAY['>=', '=']::text[], "
       "ARRAY[CAST(:READ_DATE AS text), CAST(:IDSTUDY AS text)]::text[])"},
      {"DELETE FROM T WHERE A < 3 AND B<='x' AND C > -1",
       "SELECT DEL('T', ARRAY['A', 'B', 'C']::text[], ARRAY['<', '<=', '>']::text[], ARRAY['3', 'x', '-1']::text[])"},
      {"DELETE FROM SIMULATION", "SELECT DEL('SIMULATION', ARRAY[]::text[], ARRAY[]::text[], ARRAY[]::text[])"},
      {"DELETE FROM T WHERE A <> 3", "DELETE FROM T WHERE A <> 3"},
      {"DELETE FROM T WHERE A >= 3 OR 1 = 1", "DELETE FROM T WHERE A >= 3 OR 1 = 1"},
  };
  // The third argument is what adds the operator array; without it, the > condition in the test
  // above keeps its DELETE.
  for (const Case& c : cases)
    EXPECT_EQ(TranslateOracleStatement(c.statement, QStringLiteral("DEL"), DeleteConditions::Comparisons),
              QString(c.expected))
        << c.statement;
}

TEST(OracleErrorCodes, ServerCodesMapToTheOracleNumbersCallersTest) {
  // An undefined table must give 942, the number in ORA-00942.
  EXPECT_EQ(OracleErrorNumber("42P01"), 942);
  EXPECT_EQ(OracleErrorNumber("54000"), 1000);
  EXPECT_EQ(OracleErrorNumber("23505"), 1);
  EXPECT_EQ(OracleErrorNumber("28P01"), 1017);
  // A server code without an Oracle match gives 0, so it cannot be mistaken for one of the numbers
  // above.
  EXPECT_EQ(OracleErrorNumber("XX000"), 0);
  // The number is padded to five digits, 942 becoming ORA-00942, and the server's own message
  // follows unchanged.
  EXPECT_EQ(OracleErrorText(942, "relation \"t\" does not exist"), "ORA-00942: relation \"t\" does not exist");
}

// Only a read that can hold nothing runs outside a transaction; anything the
// test cannot place keeps the transaction and its check.
TEST(PlainRead, OnlyAReadThatLocksWritesAndCallsNothingUnknownIsPlain) {
  // A wrong false costs only a transaction, a wrong true would run a lock or a write outside one,
  // so doubtful rows expect false. IN and EXISTS before a parenthesis are keywords, and count,
  // max, sum and coalesce are accepted calls; other functions, quoted names called as functions,
  // comments and a second statement are refused. Starting with SELECT is not enough, as FOR UPDATE
  // and INTO show.
  const std::pair<const char*, bool> cases[] = {
      {"Select * from STUDCAB WHERE IDSTUDY=? AND EXECUNO=?", true},
      {"  select count(*) as N, max(X), coalesce(sum(Y), 0) from T where Z in (select Z from U)", true},
      {"SELECT c.ID FROM T c WHERE NOT EXISTS (SELECT 1 FROM D d WHERE d.ID = c.ID) ORDER BY c.ID", true},
      {"select NAME from T where NAME like 'a(b'", false},  // unplaceable: kept in a transaction
      {"select ID from T where ID = 1 for update", false},
      {"SELECT ID FROM T FOR NO KEY UPDATE SKIP LOCKED", false},
      {"select ID from T for share", false},
      {"select ID from T for key share", false},
      {"select VELCOR_POST_COMMAND(1)", false},
      {"select nextval('S')", false},
      {"select set_config('a.b', 'c', true)", false},
      {"select pg_advisory_xact_lock(1)", false},
      {"select * into NEWT from T", false},
      {"select 1; delete from T", false},
      {"select \"f\"() from T", false},
      {"select 1 -- from T\n", false},
      {"with d as (delete from T returning *) select * from d", false},
      {"update T set X = 1", false},
      {"insert into T select * from U", false},
  };
  for (const auto& [statement, plain] : cases) EXPECT_EQ(IsPlainRead(QString::fromLatin1(statement)), plain) << statement;
}
