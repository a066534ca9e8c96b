// Two approaches' reports merged line by line.
#include <gtest/gtest.h>

#include "velcor/network/result_comparison.h"

namespace velcor::network {
namespace {

// Rows are paired by position. Row 1 names SecA on both sides and starts with a blank; row 2 has
// SecB against SecC and gets the star, with the second report's row in brackets.
TEST(ResultComparison, ARankingRowWhoseSectionDiffersStartsWithAStar) {
  const QStringList old = {"PNF factor: 1.00", "RANK SECTION NAME", "---- ------------", "1 SecA 10 -5", "2 SecB 20 -3"};
  const QStringList now = {"PNF factor: 1.00", "RANK SECTION NAME", "---- ------------", "1 SecA 11 -4", "2 SecC 25 -1"};
  const QStringList merged = MergeComparedReports(old, now, ComparisonLayout::Ranking, 999, 1001);
  EXPECT_EQ(merged, (QStringList{"PNF factor: 1.00", "", "", "    Rigorous approach ( Stored thermal approach )",
                                 "RANK SECTION NAME", "---- ------------", " 1SecA 10-5 (SecA 11 -4)",
                                 "* 2SecB 20-3 (SecC 25 -1)"}));
}

// The first number names the approach printed plainly, the second the one in brackets. 999 and
// 1000 both read as Rigorous.
TEST(ResultComparison, TheLegendNamesBothApproaches) {
  EXPECT_EQ(ComparisonLegend(1000, 1002), "    Rigorous approach ( Stored thermal approach )");
  EXPECT_EQ(ComparisonLegend(1003, 999), "    Continuous approach ( Rigorous approach )");
}

TEST(ResultComparison, TransientAndDesignRunValuesArePairedRightAligned) {
  // Columns are set apart by runs of blanks.
  const QStringList sixOld = {"Resolution (Hrs) 1.0", "CABLE OCCURENCE T1 T2", "-- --", "A  1  55.5  60.1"};
  const QStringList sixNew = {"Resolution (Hrs) 1.0", "CABLE OCCURENCE T1 T2", "-- --", "A  1  56.0  61.2"};
  // Each value is padded to six characters, the second report's value follows in brackets, and the
  // runs of blanks between columns collapse.
  const QStringList six = MergeComparedReports(sixOld, sixNew, ComparisonLayout::OptionSix, 1001, 1003);
  EXPECT_EQ(six.last(), "A 1   55.5(  56.0)   60.1(  61.2) ");
  EXPECT_EQ(six.at(3), "    Stored thermal approach ( Continuous approach )");
  const QStringList designOld = {"CABLE (DEG C) AMPS", "-- --", "C1 90 450 A"};
  const QStringList designNew = {"CABLE (DEG C) AMPS", "-- --", "C1 85 430 A"};
  // Here the values are padded to five characters, and the trailing unit is printed once.
  EXPECT_EQ(MergeComparedReports(designOld, designNew, ComparisonLayout::ReverseAmpacity, 999, 1001).last(),
            "C1     90(   85)   450(  430) A");
}

TEST(ResultComparison, TheAsymptoticBlockOfTheCurrentTransientReportIsLeftOut) {
  const QStringList old = {"top", "ASYMPTOTIC RATING", "a", "b", "c", "d", "e", "", "gone", "kept"};
  // The line after the blank one goes too, so a blank line alone doesn't end the block. With no
  // heading row there is no legend, and the empty second report adds nothing.
  const QStringList merged = MergeComparedReports(old, {}, ComparisonLayout::OptionSix, 999, 1001);
  EXPECT_EQ(merged, (QStringList{"top", "kept"}));
}

}  // namespace
}  // namespace velcor::network
