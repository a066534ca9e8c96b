// The curve set read from the transient engine's data file.

#include <gtest/gtest.h>

#include "platform/ui/message_answerer.h"
#include "testing/temp_folder.h"
#include "velcor/loads/transient_curves.h"

namespace velcor::loads {
namespace {

// Item 0 of the set holds the bounds, so curve n is at index n. The first item of a curve is its
// colour and is dropped here.
QVariantList Points(const QVariantList& curves, int n) { return curves.at(n).toList().mid(1); }
// A point as an item, so that a list of one point holds it rather than copies it.
QVariant P(double x, double y) { return QVariantList{x, y}; }

// Option 6: time in field 1, temperature in field 2; cable 2 has no rows.
const QStringList kOptionSix{"OPTION 6,,",  "CABLE 1,,",  "1,0.5,41.3", "2,24.0,87.9",
                             "CABLE 2,,",   "CABLE 3,,",  "1,1.0,50.0", "2,2.0,60.0"};

// Cable 2 gets the single point (0, 0) as a filler. Without it cable 3 would move up to curve 2
// and take that curve's colour.
TEST(TransientCurves, ACableWithoutRowsKeepsItsPlace) {
  const QVariantList curves = CurvesFromTransientData(kOptionSix, 6);
  ASSERT_EQ(CurveCount(curves), 3);
  EXPECT_EQ(Points(curves, 1), (QVariantList{P(0.5, 41.3), P(24.0, 87.9)}));
  EXPECT_EQ(Points(curves, 2), (QVariantList{P(0, 0)}));
  EXPECT_EQ(Points(curves, 3), (QVariantList{P(1, 50), P(2, 60)}));
  EXPECT_EQ(curves.at(3).toList().front().toInt(), CurveColour(3));
}

// The row reads 1, 410.5, 2.0: here the last field is x and the middle one y, the reverse of
// option 6.
TEST(TransientCurves, OptionsFourAndFiveTakeXFromTheSecondField) {
  const QVariantList curves = CurvesFromTransientData({"OPTION 5,,", "CABLE 1,,", "1,410.5,2.0"}, 5);
  ASSERT_EQ(CurveCount(curves), 1);
  EXPECT_EQ(Points(curves, 1), (QVariantList{P(2.0, 410.5)}));
}

// The filler goes to a cable that is followed by rows of a later one. Cable 3 ends the file
// without rows and gives no curve, hence two curves from three cables.
TEST(TransientCurves, AFirstCableWithoutRowsLeavesTheNextCurveWhole) {
  const QVariantList curves =
      CurvesFromTransientData({"OPTION 6,,", "CABLE 1,,", "CABLE 2,,", "1,1,30", "2,2,40", "CABLE 3,,"}, 6);
  ASSERT_EQ(CurveCount(curves), 2);
  EXPECT_EQ(Points(curves, 1), (QVariantList{P(0, 0)}));
  EXPECT_EQ(Points(curves, 2), (QVariantList{P(1, 30), P(2, 40)}));
}

TEST(TransientCurves, AFileWithoutRowsGivesNoCurve) {
  for (const QStringList& lines : {QStringList{"OPTION 6,,", "CABLE 1,,"}, QStringList{}}) {
    const QVariantList curves = CurvesFromTransientData(lines, 6);
    // The set still holds its bounds, all zero, so a caller can read item 0 even when there is
    // nothing to draw.
    EXPECT_EQ(curves.size(), 1);
    EXPECT_EQ(curves.front().toList(), (QVariantList{0.0, 0.0, 0.0, 0.0}));
  }
}

TEST(TransientCurves, TheFileIsFoundWhateverItsCase) {
  velcor::testing::TempFolder folder;
  // Windows line ends, a blank line and a closing cable without rows must not add a point or a
  // curve.
  folder.Write("TRANS.DAT", "OPTION 6,,\r\nCABLE 1,,\r\n1,1.5,30.0\r\n\r\nCABLE 2,,\r\n");
  const QVariantList curves = ReadTransientCurves(QString::fromStdString(folder.Path().string()), 6);
  ASSERT_EQ(CurveCount(curves), 1);
  EXPECT_EQ(Points(curves, 1), (QVariantList{P(1.5, 30)}));
}

TEST(TransientCurves, AMissingFileSaysSoAndGivesNoCurve) {
  velcor::testing::TempFolder folder;
  platform::ui::MessageAnswerer messages;
  const QVariantList curves = ReadTransientCurves(QString::fromStdString(folder.Path().string()), 6);
  EXPECT_EQ(curves.size(), 1);
  ASSERT_EQ(messages.Count(), 1u);
  EXPECT_EQ(messages.Last().text, "append from file failed");
}

TEST(TransientCurves, ColoursRepeatEverySeventeenCurves) {
  // Red sits in the low byte and blue in the high one. Curve 18 has the colour of curve 1, as 18 -
  // 17 = 1.
  EXPECT_EQ(CurveColour(17), 0x0000FF);  // red
  EXPECT_EQ(CurveColour(18), 0xFF0000);  // blue
  EXPECT_EQ(CurveColour(3), 0x000000);   // black
  EXPECT_EQ(CurveColour(16), 0xC0C0C0);  // silver
}

// The bounds are the lowest x, highest x, lowest y and highest y over all curves, the low ones
// rounded down and the high ones up: 0.5 gives 0, 41.3 gives 41, 87.9 gives 88. A whole number
// such as 24.0 stays, while 24.2 becomes 25.
TEST(TransientCurves, BoundsAreWidenedToWholeNumbers) {
  struct Case {
    double lastX;
    QVariantList header;
  };
  for (const Case& c : {Case{24.0, {0.0, 24.0, 41.0, 88.0}}, Case{24.2, {0.0, 25.0, 41.0, 88.0}}}) {
    // The empty first item keeps the place of the bounds, which ComputeCurveBounds fills in.
    QVariantList curves{QVariant(), QVariantList{255, P(0.5, 41.3), P(3, 60)}, QVariantList{0, P(c.lastX, 87.9)}};
    ComputeCurveBounds(curves);
    EXPECT_EQ(curves.front().toList(), c.header) << c.lastX;
  }
}

}  // namespace
}  // namespace velcor::loads
