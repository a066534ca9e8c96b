#include <gtest/gtest.h>

#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include "velcor/core/sql_filter.h"

namespace velcor::core {
namespace {

// A condition the filter editor writes: cores, a voltage range, grouped and single elements.
const char* const editorFilter =
    "(NUMBCON=1 .OR. NUMBCON=3) .AND. (VOLTAGE >= 10000.0 .AND. VOLTAGE <= 69000.0) .AND. "
    "( INSTALL=4 .OR. INSTALL=-1)  .AND. SHEAMAT<>0 ";

TEST(XBaseFilterToSqlWhere, XBaseEngineKeepsTheFilter) {
  const SqlCondition condition = XBaseFilterToSqlWhere(editorFilter, EngineKind::XBase);
  EXPECT_EQ(condition.text.toStdString(), editorFilter);
  EXPECT_TRUE(condition.bindings.isEmpty());
}

TEST(XBaseFilterToSqlWhere, SqlEnginesGetBoundLiterals) {
  for (const EngineKind engine : {EngineKind::Access, EngineKind::Oracle}) {
    const SqlCondition condition = XBaseFilterToSqlWhere("A=1.AND.B=2.5.OR..not.C<>'x y'", engine);
    ASSERT_TRUE(condition.IsValid()) << condition.error.toStdString();
    EXPECT_EQ(condition.text.toStdString(), "WHERE A = :F1 AND B = :F2 OR NOT C <> :F3");
    EXPECT_EQ(condition.bindings.value(":F1"), QVariant(1LL));
    EXPECT_EQ(condition.bindings.value(":F2"), QVariant(2.5));
    EXPECT_EQ(condition.bindings.value(":F3"), QVariant(QString("x y")));
  }
}

TEST(XBaseFilterToSqlWhere, EmptyFilterGivesNoCondition) {
  const SqlCondition condition = XBaseFilterToSqlWhere("  ", EngineKind::Access);
  EXPECT_TRUE(condition.IsValid());
  EXPECT_TRUE(condition.text.isEmpty());
}

TEST(XBaseFilterToSqlWhere, TextOutsideTheConditionSubsetIsAParseError) {
  for (const char* filter : {"NUMBCON=1; DROP TABLE CABLES", "NUMBCON=1 -- comment", "A='x' OR 1=1",
                             "(A=1", "A=", "A", "A=1 .AND.", "A='open", "UPPER(A)='X'", "A=1.2.3"}) {
    const SqlCondition condition = XBaseFilterToSqlWhere(filter, EngineKind::Access);
    EXPECT_FALSE(condition.IsValid()) << filter;
    EXPECT_TRUE(condition.text.isEmpty()) << filter;
  }
}

TEST(XBaseFilterToSqlWhere, ConditionSelectsTheRowsOfTheFilterInSqlite) {
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "sql_filter_test");
    db.setDatabaseName(":memory:");
    ASSERT_TRUE(db.open());
    QSqlQuery query(db);
    ASSERT_TRUE(query.exec("CREATE TABLE CABLES (IDCAB TEXT, NUMBCON INTEGER, VOLTAGE REAL, INSTALL INTEGER, "
                           "SHEAMAT INTEGER)"));
    ASSERT_TRUE(query.exec("INSERT INTO CABLES VALUES ('A', 1, 15000, 4, 2), ('B', 3, 69000, -1, 1), "
                           "('C', 1, 15000, 4, 0), ('D', 2, 15000, 4, 2), ('E', 1, 115000, 4, 2), "
                           "('F', 3, 25000, 2, 1)"));

    const SqlCondition condition = XBaseFilterToSqlWhere(editorFilter, EngineKind::Access);
    ASSERT_TRUE(condition.IsValid()) << condition.error.toStdString();
    ASSERT_TRUE(query.prepare("SELECT IDCAB FROM CABLES " + condition.text + " ORDER BY IDCAB"));
    for (auto it = condition.bindings.cbegin(); it != condition.bindings.cend(); ++it)
      query.bindValue(it.key(), it.value());
    ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
    QStringList found;
    while (query.next()) found << query.value(0).toString();
    EXPECT_EQ(found, (QStringList{"A", "B"}));
  }
  QSqlDatabase::removeDatabase("sql_filter_test");
}

}  // namespace
}  // namespace velcor::core
