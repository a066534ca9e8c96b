// The historical-load page's load list and period tree over the seeded
// historical-load database.
#include <gtest/gtest.h>

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTreeWidget>

#include "platform/ui/message_answerer.h"
#include "velcor/core/ui/tree_node_images.h"
#include "velcor/historical/historical_load_tables.h"
#include "velcor/historical/tests/historical_database.h"
#include "velcor/historical/ui/historical_period_tree.h"

namespace velcor::historical::testing {
namespace {

using HistoricalPage = HistoricalDatabase;

// Fills real Qt widgets from the seeded tables and reads the items back. The loads come as L2, L1,
// L3, not by id, behind a first entry "Overall" that is selected. Comparing the whole list at once
// checks texts, order and count.
TEST_F(HistoricalPage, LoadListNamesEachLoadWithItsStatus) {
  QComboBox list;
  FillHistoricalLoadList(list, *engine->PexalHistoricalLoadInfo);
  QStringList items;
  for (int i = 0; i < list.count(); ++i) items << list.itemText(i);
  EXPECT_EQ(items, (QStringList{"Overall", "(L2) <no name>  [DISCONNECTED]", "(L1) Feeder one  [IN SERVICE]",
                                "(L3) Feeder three  [INITIATION RUN]"}));
  EXPECT_EQ(list.currentIndex(), 0);
  // A status outside the known ones, here "Q", falls back to disconnected and to item 0.
  EXPECT_EQ(HistoricalLoadItemText("L9", "x", "Q"), "(L9) x  [DISCONNECTED]");
  EXPECT_EQ(LoadStatusItemIndex("Q"), 0);
}

TEST_F(HistoricalPage, PeriodTreeShowsEveryMonthAndMarksThoseWithReadings) {
  QTreeWidget tree;
  QLabel end, start;
  // The end label comes before the start label; both are QLabel, so swapped arguments would
  // compile and only the two texts below would show it.
  ASSERT_TRUE(FillHistoricalPeriodTree(tree, *engine->PexalHistoricalLoadData, "L1", end, start));
  EXPECT_EQ(start.text(), "01/15/1996");
  EXPECT_EQ(end.text(), "01/17/1996");
  ASSERT_EQ(tree.topLevelItemCount(), 1);
  QTreeWidgetItem* year = tree.topLevelItem(0);
  EXPECT_EQ(year->text(0), "1996");
  ASSERT_EQ(year->childCount(), 12);
  EXPECT_EQ(year->child(0)->text(0), "January");
  EXPECT_EQ(year->child(11)->text(0), "December");
  // January 1996 has readings and February has none; the month with readings carries the image
  // named for the year.
  EXPECT_EQ(core::NodeImage(year->child(0)), kPeriodYearImage);
  EXPECT_EQ(core::NodeImage(year->child(1)), kPeriodMonthImage);

  // A load without readings: the message, an empty tree, the labels kept.
  platform::ui::MessageAnswerer answers;
  EXPECT_FALSE(FillHistoricalPeriodTree(tree, *engine->PexalHistoricalLoadData, "L3", end, start));
  EXPECT_EQ(answers.Last().text, "NO HISTORICAL DATA FOUND! CANNOT CONTINUE...");
  EXPECT_EQ(tree.topLevelItemCount(), 0);
  // The labels still show L1's period, so a caller must go by the returned false.
  EXPECT_EQ(start.text(), "01/15/1996");
}

}  // namespace
}  // namespace velcor::historical::testing
