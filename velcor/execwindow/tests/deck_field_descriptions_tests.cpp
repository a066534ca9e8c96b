// The words under a reported deck difference.
#include <gtest/gtest.h>

#include "velcor/execwindow/deck_field_descriptions.h"

namespace velcor::execwindow {
namespace {

TEST(DeckFieldDescriptions, LinesNameTheFieldAndItsText) {
  const struct {
    QString line;
    const char* expected;
  } cases[] = {
      {DescribeSettingsItem(4), "          Item IX(4):  Frequency."},
      {DescribeSettingsItem(2), "          Item IX(2):  "},
      {DescribeD1Item(27, 2), "          Item IX(27):  Flag for oversheath(same as jacket)."},
      {DescribeD1Item(14, 1), "          Item IX(14):  Option for transient Analysis."},
      {DescribeD1Item(15, 1), "          Item IX(15):  "},
      {DescribeD2Item(9), "          Item IX(9):  Cable currents."},
      {DescribeD3Item(2, 4, 0), "          Item IX(2):  Diameter over insulation."},
      {DescribeD3Item(1, 2, 0), "          Item IX(1):  "},
      {DescribeD3Item(4, 9, 5), "          Item IX(4):  Number of armour wires."},
      {DescribeD3Item(4, 9, 4), "          Item IX(4):  "},
      {DescribeD3Item(1, 9, 6), "          Item IX(1):  Mean diameter of magnetic tape armour."},
      {DescribeD3Item(3, 9, 1), "          Item IX(3):  Outside diameter of duct or pipe."},
      {DescribeD3Item(2, 9, 2), "          Item IX(2):  Diameter of armour wires."},
      {DescribeD4Item(1, 1), "          Item IX(1):  Execution number."},
      {DescribeD4Item(5, 9), "          Item IX(5):  Temperature for moisture migration modelling."},
      {DescribeD4Item(1, 10), "          Item IX(1):  "},
  };
  for (const auto& c : cases) EXPECT_EQ(c.line, QString::fromLatin1(c.expected));
}

}  // namespace
}  // namespace velcor::execwindow
