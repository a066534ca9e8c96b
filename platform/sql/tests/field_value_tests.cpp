// How column values read, and how declared parameters take their values.
#include <gtest/gtest.h>

#include <QDateTime>

#include "platform/sql/field_value.h"
#include "platform/sql/parameter_list.h"
#include "platform/sql/sql_error.h"
#include "qstring_printer.h"

using namespace platform::sql;

TEST(FieldValue, NullReadsAsEmptyZeroAndFalse) {
  // Covers a variant without a type and typed nulls of text and double; the readers must treat all
  // three alike.
  for (const QVariant& null : {QVariant(), QVariant(QMetaType(QMetaType::QString)), QVariant(QMetaType(QMetaType::Double))}) {
    EXPECT_EQ(FieldAsString(null), "");
    EXPECT_EQ(FieldAsInteger(null), 0);
    EXPECT_EQ(FieldAsFloat(null), 0.0);
    EXPECT_FALSE(FieldAsBoolean(null));
  }
}

TEST(FieldValue, ValuesConvertBetweenKinds) {
  EXPECT_EQ(FieldAsString(QVariant(2.5)), "2.5");
  // The sum is 0.30000000000000004 as a double, so the text has to be rounded to fewer digits to
  // read "0.3".
  EXPECT_EQ(FieldAsString(QVariant(0.1 + 0.2)), "0.3");
  EXPECT_EQ(FieldAsString(QVariant(qlonglong(42))), "42");
  // A time of midnight is left out of the text, while the next value, at 07:05:09, shows its time
  // after the date.
  EXPECT_EQ(FieldAsString(QVariant(QDateTime(QDate(2026, 12, 13), QTime(0, 0)))), "12/13/26");
  EXPECT_EQ(FieldAsString(QVariant(QDateTime(QDate(2026, 1, 2), QTime(7, 5, 9)))), "01/02/26 07:05:09");
  // Rounded to the nearest integer; cutting off the fraction would give 2.
  EXPECT_EQ(FieldAsInteger(QVariant(2.6)), 3);
  // Blanks around a number are ignored.
  EXPECT_EQ(FieldAsInteger(QVariant(QStringLiteral(" 17 "))), 17);
  EXPECT_DOUBLE_EQ(FieldAsFloat(QVariant(QStringLiteral("1.25"))), 1.25);
  // Text that is no number throws, unlike NULL, which quietly reads as 0.
  EXPECT_THROW(FieldAsFloat(QVariant(QStringLiteral("abc"))), SqlError);
}

// The case rule applies to text alone: a boolean true and the number 1 also read as true.
TEST(FieldValue, OnlyAnUpperCaseTIsATrueFlag) {
  EXPECT_TRUE(FieldAsBoolean(QVariant(QStringLiteral("T"))));
  EXPECT_FALSE(FieldAsBoolean(QVariant(QStringLiteral("t"))));
  EXPECT_FALSE(FieldAsBoolean(QVariant(QStringLiteral(" "))));
  EXPECT_FALSE(FieldAsBoolean(QVariant(QStringLiteral("F"))));
  EXPECT_TRUE(FieldAsBoolean(QVariant(true)));
  EXPECT_TRUE(FieldAsBoolean(QVariant(qlonglong(1))));
}

TEST(ParameterList, NamesMatchInAnyCaseAndValuesTakeTheDeclaredType) {
  ParameterList parameters;
  parameters.Add("Execuno", ParameterType::Integer, 0, 0);
  parameters.Add("SF", ParameterType::Float);
  parameters.Add("TAG", ParameterType::Text, 1, QStringLiteral("F"));
  // The value is converted when it is set, by the declared type: 7.6 becomes the integer 8, and
  // the text "1.5" below becomes a double.
  parameters.Set("EXECUNO", 7.6);
  parameters.Set("sf", QStringLiteral("1.5"));
  ASSERT_NE(parameters.Find("execuno"), nullptr);
  EXPECT_EQ(parameters.Find("execuno")->value, QVariant(8));
  EXPECT_EQ(parameters.Find("SF")->value, QVariant(1.5));
  EXPECT_EQ(parameters.Find("TAG")->value, QVariant(QStringLiteral("F")));
  // Set does not declare a name it cannot find; it throws.
  EXPECT_THROW(parameters.Set("MISSING", 1), SqlError);
  // 1e12 is beyond the 32-bit limit of 2147483647 and is refused instead of wrapping round.
  EXPECT_THROW(parameters.Set("EXECUNO", 1e12), SqlError);
}

TEST(ParameterList, AnUnassignedOrRedeclaredParameterBindsAsTypedNull) {
  ParameterList parameters;
  parameters.Add("A", ParameterType::Integer);
  parameters.Add("B", ParameterType::Text, 10, QStringLiteral("x"));
  // The replacement also drops the value "x", so B is back to unassigned, and the count stays at
  // 2.
  parameters.Add("B", ParameterType::Float);  // a second declaration replaces the first
  EXPECT_EQ(parameters.Count(), 2);
  for (const char* name : {"A", "B"}) {
    const QVariant bound = ParameterList::BindValue(*parameters.Find(name));
    EXPECT_TRUE(bound.isNull()) << name;
    // A default QVariant is null but also invalid. A valid null still carries its type, which is
    // what makes the bound NULL a typed one.
    EXPECT_TRUE(bound.isValid()) << name;
  }
  parameters.Remove("a");
  EXPECT_FALSE(parameters.Contains("A"));
}

// Both bind NULL, yet a row writer writes only the assigned one.
TEST(ParameterList, ANullAssignedDiffersFromOneNeverAssigned) {
  ParameterList parameters;
  for (const char* name : {"UNSET", "NULLED", "EMPTIED", "SET"}) parameters.Add(name, ParameterType::Float);
  parameters.SetNull("NULLED");
  // Setting an empty variant counts as an assignment of NULL, just as SetNull does.
  parameters.Set("EMPTIED", QVariant());
  parameters.Set("SET", 2.5);
  EXPECT_FALSE(parameters.Find("UNSET")->assigned);
  for (const char* name : {"NULLED", "EMPTIED", "SET"}) EXPECT_TRUE(parameters.Find(name)->assigned) << name;
  EXPECT_TRUE(ParameterList::BindValue(*parameters.Find("NULLED")).isNull());
  // Declaring a name again resets the assigned flag along with the value 2.5.
  parameters.Add("SET", ParameterType::Float);  // declared anew: unassigned again
  EXPECT_FALSE(parameters.Find("SET")->assigned);
}
