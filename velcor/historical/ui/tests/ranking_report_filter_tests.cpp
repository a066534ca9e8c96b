// The ranking report's filters: names, checks, defaults, keys and the
// registry lists, without a database.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/os/registry.h"
#include "testing/temp_folder.h"
#include "velcor/historical/ui/ranking_report_filter.h"

namespace velcor::historical {
namespace {

// Left out, the dates are empty and the filter is not a default, so the cases below spell out only
// what they test.
RankingFilter Filter(const QString& type, const QString& condition, const QString& hours, const QString& from = {},
                     const QString& to = {}, bool isDefault = false) {
  return RankingFilter{type, condition, hours, from, to, isDefault};
}

// The name is for the user and leaves out an empty date together with its word. The condition has
// six fields parted by bars, with "nil" for an empty date. Its last field is 0 for no default, 1
// for the default among normal filters and 2 for the one among emergency filters.
TEST(RankingFilterText, NameAndConditionReadBackAsTheFilter) {
  const RankingFilter filter = Filter("normal", "more", "74", "01/01/1995", "12/31/2004", true);
  EXPECT_EQ(RankingFilterName(filter),
            "Find all cables exceeding <normal> temperature for <more> than <74> hour(s) from <01/01/1995> to "
            "<12/31/2004>");
  EXPECT_EQ(RankingFilterName(Filter("emergency", "less", "3", {}, "12/31/2004")),
            "Find all cables exceeding <emergency> temperature for <less> than <3> hour(s) to <12/31/2004>");
  EXPECT_EQ(RankingFilterCondition(filter), "normal|more|74|01/01/1995|12/31/2004|1");
  EXPECT_EQ(RankingFilterCondition(Filter("emergency", "less", "3", {}, {}, true)), "emergency|less|3|nil|nil|2");

  // Parsing turns "nil" back into an empty date and a last field of 0 into no default.
  const RankingFilter back = ParseRankingFilterCondition("emergency|less|3|nil|12/31/2004|0");
  EXPECT_EQ(back.type, "emergency");
  EXPECT_EQ(back.hours, "3");
  EXPECT_TRUE(back.fromDate.isEmpty());
  EXPECT_EQ(back.toDate, "12/31/2004");
  EXPECT_FALSE(back.isDefault);
}

// The checks go from type through condition and hours to the dates, and the first failure names
// the control to go to. Hours must be a positive number and nothing else. An end date alone is a
// fault of the start date, while a start date alone is accepted.
TEST(RankingFilterChecks, TheFirstFailureIsReportedOnItsControl) {
  using C = RankingFilterControl;
  const struct {
    RankingFilter filter;
    const char* message;
    C control;
  } cases[] = {
      {Filter("", "more", "5"), "Select the type of temperature", C::Type},
      {Filter("normal", "", ""), "Select the condition", C::Condition},
      {Filter("normal", "more", " "), "is missing", C::Hours},
      {Filter("normal", "more", "0"), "positive value", C::Hours},
      {Filter("normal", "more", "5 OR 1=1"), "positive value", C::Hours},
      {Filter("normal", "more", "5", "1/1/2004"), "Invalid date entered", C::FromDate},
      {Filter("normal", "more", "5", "01/01/2004", "02/30/2004"), "not exist", C::ToDate},
      {Filter("normal", "more", "5", "", "02/28/2004"), "Error! The \"From\" date is missing! Enter please...",
       C::FromDate},
      {Filter("normal", "more", "5"), "", C::None},
      {Filter("normal", "more", "5", "02/28/2004"), "", C::None},
  };
  for (const auto& c : cases) {
    const RankingFilterFault fault = ValidateRankingFilter(c.filter);
    EXPECT_TRUE(fault.message.contains(c.message)) << fault.message.toStdString();
    // Every text contains the empty text, so the check above would pass for the valid filters
    // whatever the message. Comparing emptiness is what proves that they have no fault.
    EXPECT_EQ(fault.message.isEmpty(), QString(c.message).isEmpty()) << c.message;
    EXPECT_EQ(fault.control, c.control) << c.message;
  }
}

// Shape is tested before existence. "0101/20045" has ten characters but no slash in third place,
// so it is invalid, while 02/29/1900 has the right shape and fails because 1900 was no leap year.
// An empty or blank text passes, since a date may be left out.
TEST(RankingFilterChecks, DatesNeedTheirShapeAndMustExist) {
  const QString invalid = "Entry error! Invalid date entered. Reenter please...";
  const QString missing = "Entry error! The date just entered not exist. Reenter please...";
  const struct {
    const char* text;
    QString message;
  } cases[] = {
      {"", {}},           {"  ", {}},          {"02/29/2004", {}},    {"02/29/2000", {}},   {"12/31/2004", {}},
      {"1/1/2004", invalid}, {"01/01/04", invalid}, {"01//1/2004", invalid}, {"0101/20045", invalid},
      {"02/30/2004", missing}, {"02/29/1900", missing}, {"13/01/2004", missing}, {"00/10/2004", missing},
  };
  for (const auto& c : cases) EXPECT_EQ(ValidateDateText(c.text), c.message) << c.text;
}

// Normal and emergency filters each have one default of their own. Storing the third filter as the
// normal default clears the flag of the first, leaves the emergency flag at 2 and returns the new
// row's index, 2.
TEST(RankingFilterDefaults, OneDefaultPerKindAndAnExistingNameKeepsItsPlace) {
  QStringList names, conditions;
  EXPECT_EQ(StoreRankingFilter(names, conditions, Filter("normal", "more", "74", {}, {}, true)), 0);
  EXPECT_EQ(StoreRankingFilter(names, conditions, Filter("emergency", "more", "2", {}, {}, true)), 1);
  EXPECT_EQ(StoreRankingFilter(names, conditions, Filter("normal", "less", "10", {}, {}, true)), 2);
  EXPECT_EQ(conditions,
            QStringList({"normal|more|74|nil|nil|0", "emergency|more|2|nil|nil|2", "normal|less|10|nil|nil|1"}));
  // True asks for the default of the normal filters, false for that of the emergency ones; -1
  // means there is none.
  EXPECT_EQ(DefaultRankingFilterIndex(conditions, true), 2);
  EXPECT_EQ(DefaultRankingFilterIndex(conditions, false), 1);

  // Stored again as the default, the first filter takes the flag back in place.
  EXPECT_EQ(StoreRankingFilter(names, conditions, Filter("normal", "more", "74", {}, {}, true)), 0);
  EXPECT_EQ(names.size(), 3);
  EXPECT_EQ(conditions.at(0), "normal|more|74|nil|nil|1");
  EXPECT_EQ(conditions.at(2), "normal|less|10|nil|nil|0");
  // Stored without the box, the emergency filter is no default any more.
  StoreRankingFilter(names, conditions, Filter("emergency", "more", "2"));
  EXPECT_EQ(DefaultRankingFilterIndex(conditions, false), -1);
}

// An empty QChar means the key is refused. Backspace (8) must pass or the edit could not be
// corrected. 0x0663 is an Arabic-Indic digit, which shows that only the ASCII digits count as
// digits.
TEST(RankingFilterKeys, HoursTakeDigitsAndDatesAlsoSlashes) {
  const struct {
    QChar key;
    RankingEdit edit;
    QChar taken;
  } cases[] = {
      {u'7', RankingEdit::Hours, u'7'}, {u'/', RankingEdit::Hours, QChar()}, {u'.', RankingEdit::Hours, QChar()},
      {u',', RankingEdit::Hours, QChar()}, {u'-', RankingEdit::Date, QChar()}, {u'/', RankingEdit::Date, u'/'},
      {u'a', RankingEdit::Date, QChar()}, {QChar(8), RankingEdit::Date, QChar(8)}, {QChar(0x0663), RankingEdit::Hours, QChar()},
  };
  for (const auto& c : cases) EXPECT_EQ(AllowedRankingKey(c.key, c.edit), c.taken) << int(c.key.unicode());
}

// Points the registry at a file in a temporary folder, so the test neither reads nor changes the
// user's own settings.
class RankingFilterRegistry : public ::testing::Test {
 protected:
  // The folder member is constructed before this body runs, so its path can be used here.
  RankingFilterRegistry() { setenv("VELCOR_REGISTRY_FILE", (folder.Path() / "registry").c_str(), 1); }
  // The variable is cleared before the folder is deleted, so no later test is sent to a file that
  // is gone.
  ~RankingFilterRegistry() override { unsetenv("VELCOR_REGISTRY_FILE"); }
  velcor::testing::TempFolder folder;
};

// The second lists are shorter than the first, so a write that did not clear the old values would
// leave "c" and "cc" behind. "second" before "first" shows that the order written is kept and not
// sorted.
TEST_F(RankingFilterRegistry, ListsReadBackInTheOrderWrittenAndReplaceTheOldOnes) {
  WriteRankingFilterLists({"a", "b", "c"}, {"ca", "cb", "cc"});
  WriteRankingFilterLists({"second", "first"}, {"c2", "c1"});
  const std::string names = std::string(kRankingReportRegistryKey) + "\\FilterNames";
  EXPECT_EQ(platform::os::Registry().ReadString(names, "").value_or("<missing>"), "second");
  EXPECT_EQ(platform::os::Registry().ReadString(names, "1").value_or("<missing>"), "first");
  QStringList readNames, readConditions;
  ReadRankingFilterLists(readNames, readConditions);
  EXPECT_EQ(readNames, QStringList({"second", "first"}));
  EXPECT_EQ(readConditions, QStringList({"c2", "c1"}));
}

}  // namespace
}  // namespace velcor::historical
