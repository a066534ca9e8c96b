// The Load and Heat source pages over LOADWIN, HEATLIB, DAYWIN and SHAPEWIN of
// an xBase folder and an Access database: the trees with their records, the
// accessors other windows read, the picture's window, deletions and the
// curve chooser of an execution window.

#include <gtest/gtest.h>

#include <QTimer>

#include "platform/ui/canvas_widget.h"
#include "platform/ui/message_answerer.h"
#include "velcor/core/record_layout.h"
#include "velcor/dialogs/scaling_factor_dialog.h"
#include "velcor/dialogs/tests/modal_answer.h"
#include "velcor/execwindow/execution_form_solve.h"
#include "velcor/execwindow/tests/execution_form_fixture.h"
#include "velcor/execwindow/tests/no_engine_solve_neighbours.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/navigator_load_records.h"
#include "velcor/navigator/ui/navigator_nodes.h"
#include "velcor/navigator/ui/tests/navigator_test_neighbours.h"
#include "velcor/tables/day_portion_table.h"
#include "velcor/tables/heat_source_table.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/shape_table.h"
#include "velcor/tables/transien_table.h"

namespace velcor::navigator {
namespace {

// Runs each test once per backend, with the parameter choosing the xBase folder or the Access
// database. A test stores its rows first and only then calls Open, because entering the page is
// what builds the tree. Rows added later show up only after a resynchronisation.
class LoadPages : public ::testing::TestWithParam<int> {
 protected:
  LoadPages() : neighbours(GetParam()) {}

  // The ASSERT in this and the other Store helpers returns from the helper alone. The test body
  // goes on after a failed Post, so later failures in the same test may only follow from that one.
  void StoreLoad(const char* key, const char* title) {
    tables::TDBBaseTableLoadWin& loads = *neighbours.engine->LoadWin;
    loads.Append();
    loads.SetKeyLoad(QString::fromLatin1(key));
    loads.SetTitle(QString::fromLatin1(title));
    ASSERT_TRUE(loads.Post());
  }
  void StoreHeatSource(const char* key, const char* title) {
    tables::TDBBaseTableHeatSource& sources = *neighbours.engine->HeatSource;
    sources.Append();
    sources.SetHeatSrcId(QString::fromLatin1(key));
    sources.SetTitle(QString::fromLatin1(title));
    ASSERT_TRUE(sources.Post());
  }
  // A shape of two steps, 10 h at `value` then 14 h at half of it.
  void StoreShape(const QString& key, const QString& title, double value = 1.0) {
    tables::TDBBaseTableShapeWin& shapes = *neighbours.engine->ShapeWin;
    shapes.Append();
    shapes.SetKeyShape(key);
    shapes.SetTitle(title);
    shapes.SetShapeType(1);
    shapes.SetT(0, 10);
    shapes.SetI(0, value);
    shapes.SetT(1, 14);
    // Halving the second step makes the two steps of a shape tell apart. A value of 3.0 gives 3.0
    // for 10 h and 1.5 for 14 h, which together fill a day of 24 h.
    shapes.SetI(1, value / 2);
    ASSERT_TRUE(shapes.Post());
  }
  // Links a curve to a shape by their keys. Loads and heat sources share this table and both put
  // their key in the load key field, so a test must not give a load and a heat source the same
  // key. The order number is stored as text.
  void StoreDay(const char* curve, const QString& shape, int order, double factor) {
    tables::TDBBaseTableDayWin& days = *neighbours.engine->DayWin;
    days.Append();
    days.SetKeyLoad(QString::fromLatin1(curve));
    days.SetKeyShape(shape);
    days.SetOrderNo(QString::number(order));
    days.SetSf(factor);
    ASSERT_TRUE(days.Post());
  }
  // A curve with one shape per factor, shapes "<curve>0", "<curve>1", ...
  void StoreCurveShapes(const char* curve, const std::vector<double>& factors) {
    for (std::size_t n = 0; n < factors.size(); ++n) {
      const QString shape = QString::fromLatin1(curve) + QString::number(n);
      // The first step is 1.0 + n, so a node can be checked against its own shape. For "L2" with
      // {0.5, 1.25, 1.0} the shapes L20, L21 and L22 start at 1.0, 2.0 and 3.0, while the factors
      // go to the day portions and leave the shapes alone.
      StoreShape(shape, QStringLiteral("Shape ") + shape, 1.0 + n);
      StoreDay(curve, shape, static_cast<int>(n), factors[n]);
    }
  }
  // Opens a navigator on the given page with both painters replaced. They are set before the page
  // changes because entering a page can already ask for a picture. The curve painter holds a
  // pointer to the fixture, so the form must not outlive it, which holds while each test keeps the
  // form in a local variable.
  std::unique_ptr<TNavigatorForm> Open(NavigatorPage page) {
    auto form = std::make_unique<TNavigatorForm>();
    form->SetShapePainter([](platform::ui::CanvasWidget&, QLabel&) {});
    // Seven portion boxes 70 pixels wide from x = 40, whatever the curve.
    form->SetCurvePainter([this](QTreeWidget&, int first, platform::ui::CanvasWidget&, QLabel& factor) {
      drawnFrom << first;
      // A fixed text that PictureWindowFollowsTheSelection looks for on the form, to see that the
      // painter was handed the form's own label.
      factor.setText("0.7");
      QList<QRect> boxes;
      // A QRect made from two corner points includes both of them. Box 0 covers x 40 to 109 and
      // box 2 covers x 180 to 249, each from y 20 to 130, so neighbouring boxes touch without
      // overlapping.
      for (int k = 0; k < 7; ++k) boxes.append(QRect(QPoint(40 + 70 * k, 20), QPoint(40 + 70 * k + 69, 130)));
      return boxes;
    });
    form->PageControl1->setCurrentIndex(page);
    return form;
  }
  static QTreeWidget* Tree(TNavigatorForm& form, NavigatorPage page = kLoadPage) {
    return form.Libraries[page].tree;
  }
  static QStringList TopTexts(QTreeWidget* tree) {
    QStringList texts;
    for (int n = 0; n < tree->topLevelItemCount(); ++n) texts << tree->topLevelItem(n)->text(0);
    return texts;
  }
  // Being located is not enough to exist. A deleted xBase record stays in the file with a mark,
  // and a search can stop on another key, so the deletion mark and the key are checked too. The
  // search key is padded to ten characters, and the key read back is trimmed before it is
  // compared.
  bool LoadExists(const char* key) {
    return neighbours.location.LocateLoad(core::LeftJustify(QString::fromLatin1(key), 10)) &&
           !neighbours.engine->LoadWin->IsDeleted() &&
           neighbours.engine->LoadWin->GetKeyLoad().trimmed() == QLatin1String(key);
  }

  testing::TestNeighbours neighbours;
  platform::ui::MessageAnswerer messages;
  // The first portion of every picture asked for, in order of drawing, so the last entry belongs
  // to the picture now on show.
  QList<int> drawnFrom;
};

TEST_P(LoadPages, LoadTreeCarriesFactorsAndSteps) {
  StoreLoad("1", "Base");
  StoreLoad("L2", "Daily");
  // The largest factor stands in the middle, so a lookup that merely took the first or the last
  // portion would fail below.
  StoreCurveShapes("L2", {0.5, 1.25, 1.0});
  StoreCurveShapes("1", {-0.5, -2.0});
  auto form = Open(kLoadPage);
  QTreeWidget* tree = Tree(*form);
  ASSERT_EQ(TopTexts(tree), (QStringList{"(1) Base", "(L2) Daily"}));
  // Image 5 is the closed curve and image 4 the open one, as the expanding and collapsing further
  // down shows.
  EXPECT_EQ(TNavigatorForm::ImageIndex(tree->topLevelItem(0)), 5);
  QTreeWidgetItem* daily = tree->topLevelItem(1);
  ASSERT_EQ(daily->childCount(), 3);
  // The factor closes the node text in brackets and keeps one decimal even when it is whole, so
  // 1.0 does not shrink to 1.
  const char* endings[] = {"(0.5)", "(1.25)", "(1.0)"};
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE(n);
    QTreeWidgetItem* shape = daily->child(n);
    EXPECT_TRUE(shape->text(0).endsWith(QLatin1String(endings[n])));
    // The title takes the first 60 characters of the text and is padded with blanks, hence the
    // trim. The factor comes after it.
    EXPECT_EQ(shape->text(0).left(60).trimmed(), QStringLiteral("Shape L2") + QString::number(n));
    // Asked on a shape, this gives the largest factor of the whole curve and not the shape's own,
    // so all three shapes answer 1.25.
    EXPECT_FLOAT_EQ(GetLoadScalingFactor(*tree, shape), 1.25f);
    EXPECT_EQ(LoadRecOf(shape)->Key, "L2");
    EXPECT_DOUBLE_EQ(GetShapeNodeTime(shape, 1), 14.0);
    EXPECT_DOUBLE_EQ(GetShapeNodeCurrent(shape, 0), 1.0 + n);
    // StoreShape sets no peak. The load tree then reports 0 with xBase and 1 with Access, whereas
    // shapes under a heat source report 1 with both, as HeatSourceShapesHavePeakOne checks.
    EXPECT_DOUBLE_EQ(GetShapeNodePeak(shape), GetParam() == tables::XBaseKind ? 0.0 : 1.0);
  }
  daily->setExpanded(true);
  EXPECT_EQ(TNavigatorForm::ImageIndex(daily), 4);
  daily->setExpanded(false);
  EXPECT_EQ(TNavigatorForm::ImageIndex(daily), 5);
  EXPECT_FLOAT_EQ(GetNodeScalingFactor(daily->child(1)), 1.25f);
  EXPECT_FLOAT_EQ(LoadRecOf(daily)->ScalingFactor, 1.25f);
  EXPECT_FLOAT_EQ(GetLoadScalingFactor(*tree, daily), 1.25f);
  // A curve node has no factor and no steps of its own. Both accessors answer 0 for it instead of
  // failing, so a caller who wants the curve's factor has to use GetLoadScalingFactor or the load
  // record.
  EXPECT_FLOAT_EQ(GetNodeScalingFactor(daily), 0.0f);
  EXPECT_DOUBLE_EQ(GetShapeNodeTime(daily, 0), 0.0);
  // Every factor negative: none is the largest.
  EXPECT_FLOAT_EQ(GetLoadScalingFactor(*tree, tree->topLevelItem(0)), 0.0f);
  // The chooser's first node stands for every factor kept.
  tree->insertTopLevelItem(0, new QTreeWidgetItem(QStringList{"<No load change>"}));
  // Inserting a node moves the rows but leaves the items where they are in memory, so `daily` is
  // still valid. By index, the Base load is now at 1, and it too answers 1.0 in spite of its
  // negative factors.
  EXPECT_FLOAT_EQ(GetLoadScalingFactor(*tree, daily->child(0)), 1.0f);
  EXPECT_FLOAT_EQ(GetLoadScalingFactor(*tree, tree->topLevelItem(1)), 1.0f);
  EXPECT_TRUE(messages.Messages().empty());
}

TEST_P(LoadPages, ExpandAndCollapseAllFromThePopupMenu) {
  StoreLoad("L1", "First");
  StoreLoad("L2", "Second");
  StoreCurveShapes("L1", {1.0});
  StoreCurveShapes("L2", {1.0, 2.0});
  auto form = Open(kLoadPage);
  QTreeWidget* tree = Tree(*form);
  // A shape of the second curve is selected first, so that the check after the expansion can see
  // the selection move to the first node.
  tree->setCurrentItem(tree->topLevelItem(1)->child(1));
  form->ExpandAllCurves->trigger();
  for (int n = 0; n < 2; ++n) {
    EXPECT_TRUE(tree->topLevelItem(n)->isExpanded());
    EXPECT_EQ(TNavigatorForm::ImageIndex(tree->topLevelItem(n)), 4);
  }
  EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
  form->CollapseAllCurves->trigger();
  for (int n = 0; n < 2; ++n) {
    EXPECT_FALSE(tree->topLevelItem(n)->isExpanded());
    EXPECT_EQ(TNavigatorForm::ImageIndex(tree->topLevelItem(n)), 5);
  }
  // The branch command works on the selected curve alone, so the first curve has to stay closed.
  tree->setCurrentItem(tree->topLevelItem(1));
  form->ExpandCurveBranch->trigger();
  EXPECT_TRUE(tree->topLevelItem(1)->isExpanded());
  EXPECT_FALSE(tree->topLevelItem(0)->isExpanded());
}

// A resynchronisation finds the curve again by its text and the selected
// shape by its place under the curve, even when another curve now comes first.
TEST_P(LoadPages, ResynchronisingKeepsTheSelectedShapeOfItsCurve) {
  StoreLoad("L1", "First");
  StoreLoad("L2", "Second");
  StoreCurveShapes("L1", {1.0});
  StoreCurveShapes("L2", {1.0, 2.0, 3.0});
  auto form = Open(kLoadPage);
  QTreeWidget* tree = Tree(*form);
  QTreeWidgetItem* second = tree->topLevelItem(1);
  // The texts are copied before the refresh, since a rebuilt tree may delete its items. `second`
  // must not be used after the trigger.
  const QString curveText = second->text(0), shapeText = second->child(2)->text(0);
  second->setExpanded(true);
  tree->setCurrentItem(second->child(2));
  // The new curve comes first and pushes L2 from index 1 to index 2. Restoring the selection by
  // index would end on L1, which has a single shape and not the three needed here.
  StoreLoad("L0", "Another");
  StoreCurveShapes("L0", {1.0});
  neighbours.changedByOthers = true;
  form->RefreshLoadTreeView->trigger();
  // The refresh has taken note of the other user's change, otherwise the flag would still be set.
  EXPECT_FALSE(neighbours.changedByOthers);
  ASSERT_EQ(tree->topLevelItemCount(), 3);
  QTreeWidgetItem* selected = tree->currentItem();
  ASSERT_NE(selected, nullptr);
  ASSERT_NE(selected->parent(), nullptr);
  EXPECT_EQ(selected->parent()->text(0), curveText);
  EXPECT_EQ(selected->text(0), shapeText);
  EXPECT_TRUE(selected->parent()->isExpanded());
  EXPECT_TRUE(form->Libraries[kLoadPage].newButton->isVisibleTo(form.get()));
}

TEST_P(LoadPages, FindCurveNodeTakesTheUpperCaseKeyOfACurveWithShapes) {
  // The load keeps its lower-case key and its portions are under AB, so the tree has to match the
  // two without regard to case.
  StoreLoad("ab", "Lower");
  StoreLoad("L3", "No shapes");
  // The manager writes the day portions under the upper-case key.
  StoreCurveShapes("AB", {1.0});
  auto form = Open(kLoadPage);
  QTreeWidget* tree = Tree(*form);
  ASSERT_EQ(TopTexts(tree), (QStringList{"(ab) Lower", "(L3) No shapes"}));
  EXPECT_EQ(FindCurveNode(*tree, "AB"), tree->topLevelItem(0));
  // The key passed in is not converted. "ab" finds nothing although the node reads "(ab)", so
  // callers must raise it to upper case themselves.
  EXPECT_EQ(FindCurveNode(*tree, "ab"), nullptr);
  // L3 has a node but no shapes under it, and a curve without shapes counts as not found.
  EXPECT_EQ(FindCurveNode(*tree, "L3"), nullptr);
}

// With no day portion in the table the list ends after the first load. Once the table holds any
// portion, a load without shapes gets its node as well, as L3 does in the test before this one.
TEST_P(LoadPages, EmptyDayTableListsTheFirstLoadAlone) {
  StoreLoad("L1", "First");
  StoreLoad("L2", "Second");
  StoreLoad("  ", "Blank key");
  auto form = Open(kLoadPage);
  EXPECT_EQ(TopTexts(Tree(*form)), QStringList{"(L1) First"});
}

// Only blank keys: reported, the page stays empty and the program goes on.
TEST_P(LoadPages, BlankKeysGiveNoNodeAndTheBadDataMessage) {
  StoreLoad("  ", "Blank key");
  // Portions of a curve that is no load keep the day table from being empty, so the message comes
  // from the blank key and not from the case tested above.
  StoreCurveShapes("X", {1.0});
  auto form = Open(kLoadPage);
  EXPECT_EQ(Tree(*form)->topLevelItemCount(), 0);
  ASSERT_EQ(messages.Count(), 1u);
  EXPECT_EQ(messages.Last().text, "Error! Bad load data detected in databases. Call Quom");
  EXPECT_FALSE(form->TreeBuilt[kLoadTree]);
}

TEST_P(LoadPages, HeatSourceShapesHavePeakOne) {
  StoreHeatSource("H1", "Steam");
  StoreCurveShapes("H1", {2.0});
  auto form = Open(kHeatSourcePage);
  QTreeWidget* tree = Tree(*form, kHeatSourcePage);
  ASSERT_EQ(TopTexts(tree), QStringList{"(H1) Steam"});
  QTreeWidgetItem* shape = tree->topLevelItem(0)->child(0);
  ASSERT_NE(shape, nullptr);
  EXPECT_TRUE(shape->text(0).endsWith("(2.0)"));
  EXPECT_DOUBLE_EQ(GetShapeNodePeak(shape), 1.0);
  // The selection text is the title alone, without the key that the node shows in brackets.
  EXPECT_EQ(form->HeatSourceSelectionText, "Steam");
}

TEST_P(LoadPages, EmptyHeatSourceLibraryKeepsNewUsable) {
  auto form = Open(kHeatSourcePage);
  const TNavigatorForm::LibraryPage& page = form->Libraries[kHeatSourcePage];
  // With no heat source to act on, the buttons that need a selected or a tagged one are off, and
  // an empty library is not reported as an error.
  for (QPushButton* off : {page.editButton, page.deleteButton, page.deleteTaggedButton}) EXPECT_FALSE(off->isEnabled());
  EXPECT_EQ(form->HeatSourceSelectionText, "a");
  EXPECT_TRUE(messages.Messages().empty());
}

TEST_P(LoadPages, PictureWindowFollowsTheSelection) {
  StoreLoad("L1", "Ten");
  StoreCurveShapes("L1", std::vector<double>(10, 1.0));
  auto form = Open(kLoadPage);
  QTreeWidget* tree = Tree(*form);
  QTreeWidgetItem* load = tree->topLevelItem(0);
  ASSERT_EQ(load->childCount(), 10);
  // The picture holds seven portions, so to show shape 8 as the last of them it has to start at 8
  // - 6 = 2.
  tree->setCurrentItem(load->child(8));
  EXPECT_EQ(form->LoadFirstPortion, 2);
  // Selecting the curve itself brings the picture back to its first shape.
  tree->setCurrentItem(load);
  EXPECT_EQ(form->LoadFirstPortion, 0);
  EXPECT_EQ(form->LoadLibraryLoadFactorLabel2->text(), "0.7");
  // A click on the third drawn portion of a window starting at shape 4.
  tree->setCurrentItem(load->child(4));
  form->LoadFirstPortion = 4;
  // The point is (249, 130), the very last pixel of the third box, so the edges count as inside.
  // Box 2 in a window starting at 4 is shape 6.
  form->CurvePictureMouseDown(true, QPoint(40 + 140 + 69, 130));
  EXPECT_TRUE(form->LoadPortionHit);
  EXPECT_EQ(tree->currentItem(), load->child(6));
  // Ten shapes never start the window past the fourth.
  EXPECT_EQ(drawnFrom.last(), 3);
  // A click left of the first box hits no portion, and it has to leave the selection as it was.
  form->CurvePictureMouseDown(true, QPoint(10, 10));
  EXPECT_FALSE(form->LoadPortionHit);
  EXPECT_EQ(tree->currentItem(), load->child(6));
}

// Over the drawn portions of a selected load the status bar says what a click does.
TEST_P(LoadPages, PictureStatusTextFollowsTheMouse) {
  StoreLoad("L1", "Two");
  StoreCurveShapes("L1", {1.0, 1.0});
  auto form = Open(kLoadPage);
  QTreeWidget* tree = Tree(*form);
  tree->setCurrentItem(tree->topLevelItem(0));
  const QString idle = "Click the right mouse button to activate the popup menu...";
  struct Case {
    QPoint at;
    int shapeRight;
    const char* text;
  };
  // The point (100, 60) lies in the first box, which ends at x 109, and (10, 60) lies left of it.
  // A right of 0 on the shape table turns "edit" into "view". A null text stands for the idle
  // message.
  const Case cases[] = {{{100, 60}, -1, "Click the left mouse button to select the shape. Double-click to edit."},
                        {{100, 60}, 0, "Click the left mouse button to select the shape. Double-click to view."},
                        {{10, 60}, -1, nullptr}};
  for (const Case& c : cases) {
    neighbours.rights["SHAPEWIN"] = c.shapeRight;
    form->CurvePictureMouseMove(true, c.at);
    EXPECT_EQ(form->StatusBar->currentMessage(), c.text ? QString::fromLatin1(c.text) : idle) << c.at.x();
  }
  // The chooser's picture only says how to reach the popup menu.
  form->LoadChooser = true;
  form->CurvePictureMouseMove(true, QPoint(100, 60));
  EXPECT_EQ(form->StatusBar->currentMessage(), idle);
}

TEST(PortionWindow, StartsWhereTheSelectedShapeShows) {
  struct Case {
    int first, selected, count, start;
  };
  // The start moves only as far as needed. From 0, shape 8 of 10 needs 8 - 6 = 2, and shape 9
  // needs 3. From 4, shape 1 lies to the left, so the window starts on it. From 5, shape 9 of 12
  // already shows and nothing moves. Six shapes fit whole, so the start is 0, and with eight the
  // start 6 is cut to 8 - 7 = 1.
  const Case cases[] = {{0, 8, 10, 2}, {4, 1, 10, 1}, {0, 9, 10, 3}, {5, 9, 12, 5}, {3, 2, 6, 0}, {6, 6, 8, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(PortionWindowStart(c.first, c.selected, c.count), c.start)
        << c.first << " " << c.selected << " " << c.count;
}

// Each refusal leaves the load and its day portions.
TEST_P(LoadPages, DeleteRefusals) {
  StoreLoad("1", "A default");
  StoreLoad("L2", "B locked");
  StoreLoad("L3", "C transient");
  StoreLoad("L4", "D kept");
  for (const char* curve : {"1", "L2", "L3", "L4"}) StoreCurveShapes(curve, {1.0});
  tables::TDBBaseTableTransien& transien = *neighbours.engine->Transien;
  transien.Append();
  transien.SetIdStudy("S1");
  transien.SetExecuNo(1);
  transien.SetIdLoad(1, "X9");
  // The name is in lower case and in the second place, behind a load the library lacks. The check
  // for use has to look past the first place and ignore case, or L3 would be offered for deletion.
  transien.SetIdLoad(2, "l3");
  ASSERT_TRUE(transien.Post());
  // A lock is named by its table, a bar and the key padded to ten characters. Without the padding
  // it would not match the record.
  neighbours.locks["LOADWIN|L2        "] = "OTHER";
  auto form = Open(kLoadPage);
  QTreeWidget* tree = Tree(*form);
  struct Case {
    int node, child;
    std::vector<int> answers;
    std::vector<int> numbers;
  };
  // The first case selects a shape under the load, which is refused with its own number. The next
  // three refuse the load itself without a question. Only L4 gets as far as the question 6013,
  // which is answered No.
  const Case cases[] = {{0, 0, {}, {1260}},
                        {0, -1, {}, {1089}},
                        {1, -1, {}, {1268}},
                        {2, -1, {}, {6014}},
                        {3, -1, {platform::ui::IdNo}, {6013}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.node);
    messages.Clear();
    // The answer must be waiting before the click, since the question is put while the click is
    // handled. Clearing first makes the numbers belong to this case alone.
    for (int answer : c.answers) messages.Answer(answer);
    QTreeWidgetItem* node = tree->topLevelItem(c.node);
    tree->setCurrentItem(c.child < 0 ? node : node->child(c.child));
    form->Libraries[kLoadPage].deleteButton->click();
    EXPECT_EQ(messages.Numbers(), c.numbers);
  }
  EXPECT_EQ(tree->topLevelItemCount(), 4);
  // The tables are checked as well as the tree, because the nodes alone would not show a record
  // that had already been removed.
  for (const char* key : {"1", "L2", "L3", "L4"}) EXPECT_TRUE(LoadExists(key)) << key;
}

TEST_P(LoadPages, DeletedLoadLeavesNoDayPortionsAndKeepsItsShapes) {
  StoreLoad("L1", "Gone");
  StoreLoad("L2", "Stays");
  StoreCurveShapes("L1", {1.0, 2.0});
  StoreCurveShapes("L2", {1.0});
  auto form = Open(kLoadPage);
  QTreeWidget* tree = Tree(*form);
  tree->setCurrentItem(tree->topLevelItem(0));
  messages.Answer(platform::ui::IdYes);
  form->Libraries[kLoadPage].deleteButton->click();
  EXPECT_EQ(messages.Numbers(), std::vector<int>{6013});
  EXPECT_EQ(TopTexts(tree), QStringList{"(L2) Stays"});
  EXPECT_EQ(form->DeletedItemsCount, 1);
  EXPECT_FALSE(LoadExists("L1"));
  EXPECT_TRUE(LoadExists("L2"));
  tables::TDBBaseTableDayWin& days = *neighbours.engine->DayWin;
  // Finding a row does not prove that a portion is left, for the search may stop on another key or
  // on a record marked as deleted. All three conditions together mean that one is.
  const bool portionsLeft = neighbours.location.LocateDayPortionsOfLoad(core::LeftJustify("L1", 10)) &&
                            days.GetKeyLoad().trimmed() == "L1" && !days.IsDeleted();
  EXPECT_FALSE(portionsLeft);
  EXPECT_TRUE(neighbours.location.LocateDayPortionsOfLoad(core::LeftJustify("L2", 10)));
  // The shapes stay because they are a library of their own, and the portions of any curve may
  // name them.
  for (const char* shape : {"L10", "L11"})
    EXPECT_TRUE(neighbours.location.LocateShape(core::LeftJustify(shape, 10))) << shape;
}

// A heat source an execution names stays; a free one goes.
TEST_P(LoadPages, HeatSourceDeletion) {
  StoreHeatSource("H1", "Used");
  StoreHeatSource("H2", "Locked");
  StoreHeatSource("H3", "Free");
  for (const char* curve : {"H1", "H2", "H3"}) StoreCurveShapes(curve, {1.0});
  tables::TDBBaseTableStudy& study = *neighbours.engine->Study;
  study.Append();
  study.SetIdStudy("S1");
  study.SetExecuNo(1);
  // The study names the source in lower case, and it still has to count as a use of H1.
  study.SetHeatSrcId("h1");
  ASSERT_TRUE(study.Post());
  neighbours.locks["HEATLIB|H2        "] = "OTHER";
  auto form = Open(kHeatSourcePage);
  QTreeWidget* tree = Tree(*form, kHeatSourcePage);
  // The order follows the titles and runs against the keys. The steps below go from the last node
  // to the first, so the one deletion comes at the end and shifts no index that is still needed.
  ASSERT_EQ(TopTexts(tree), (QStringList{"(H3) Free", "(H2) Locked", "(H1) Used"}));
  tree->setCurrentItem(tree->topLevelItem(2));
  form->Libraries[kHeatSourcePage].deleteButton->click();
  ASSERT_EQ(messages.Count(), 1u);
  EXPECT_TRUE(messages.Last().text.contains("used by a study"));
  messages.Clear();
  tree->setCurrentItem(tree->topLevelItem(1));
  form->Libraries[kHeatSourcePage].deleteButton->click();
  EXPECT_EQ(messages.Numbers(), std::vector<int>{1376});
  messages.Clear();
  tree->setCurrentItem(tree->topLevelItem(0));
  messages.Answer(platform::ui::IdYes);
  form->Libraries[kHeatSourcePage].deleteButton->click();
  EXPECT_EQ(messages.Numbers(), std::vector<int>{1377});
  EXPECT_EQ(TopTexts(tree), (QStringList{"(H2) Locked", "(H1) Used"}));
}

// The pages serving an execution window as its curve chooser.
class CurveChooser : public LoadPages {
 protected:
  // Records the curves the window adds; the library holds none.
  class RecordingLibrary : public execwindow::testing::NoEngineSolveNeighbours, public execwindow::LoadLibrary {
   public:
    execwindow::LoadLibrary& Library() override { return *this; }
    std::optional<execwindow::LibraryCurve> FindLoad(const QString& id) override {
      // Noting the key and returning nothing lets a test see which curves the window asked for,
      // with no curve data needed.
      loads << id;
      return std::nullopt;
    }
    std::optional<execwindow::LibraryCurve> FindHeatSource(const QString&) override { return std::nullopt; }
    std::optional<execwindow::LibraryShape> FindShape(const QString&) override { return std::nullopt; }
    QStringList loads;
  };

  CurveChooser() : window(nullptr, execwindow::testing::StoredExecution(2)) {
    window.GeneralData = QVariantList(kGeneralDataSize);
    // With option 2 the Data button is shown. WithoutDataButtonAZeroFactorStays changes it to 1,
    // which hides the button. The other fields start as invalid variants, so a test sets whatever
    // it depends on.
    window.GeneralData[general::TransientOption] = 2;
  }
  // Selected cables with their load and factor.
  void GiveCables(const std::vector<std::pair<QString, double>>& cables) {
    QList<QVariantList> rows;
    for (const auto& [load, factor] : cables) {
      QVariantList row(kCableFieldCount);
      row[0] = 1;
      row[cable::Selected] = 1;
      // The assignment is a list nested in one field of the cable row, with the load key first and
      // the factor third.
      row[cable::LoadAssignment] = QVariantList{load, 1, factor, 0.0};
      rows << row;
    }
    window.GeneralData[general::CableTable] = execwindow::testing::CableTableOfRows(rows);
  }
  QVariantList Assignment(int cable) const {
    // The cable table is one flat list, row after row, so a field of cable 1 lies at
    // kCableFieldCount plus its number. Past the end this gives an empty list and no crash.
    return Read(window.GeneralData, general::CableTable).value(cable * kCableFieldCount + cable::LoadAssignment).toList();
  }
  void StoreLoadsAAndB() {
    StoreLoad("A", "Alpha");
    StoreLoad("B", "Beta");
    StoreCurveShapes("A", {1.0});
    StoreCurveShapes("B", {1.0});
  }
  void StoreHeatSourceOfKind(const char* key, const char* title, int kind, bool withShape) {
    tables::TDBBaseTableHeatSource& sources = *neighbours.engine->HeatSource;
    sources.Append();
    sources.SetHeatSrcId(QString::fromLatin1(key));
    sources.SetTitle(QString::fromLatin1(title));
    sources.SetHeorte(kind);
    ASSERT_TRUE(sources.Post());
    // Without shapes the source has a record but no day portions, which is the incomplete curve
    // the chooser has to refuse.
    if (withShape) StoreCurveShapes(key, {1.0});
  }
  static std::vector<NavigatorPage> VisiblePages(const TNavigatorForm& form) {
    std::vector<NavigatorPage> pages;
    for (int page = 0; page < kPageCount; ++page)
      if (form.PageControl1->isTabVisible(page)) pages.push_back(static_cast<NavigatorPage>(page));
    return pages;
  }

  // The window is declared last, so both neighbours exist before it is built and are destroyed
  // after it.
  execwindow::testing::TestNeighbours windowNeighbours;
  RecordingLibrary library;
  execwindow::TExecutionForm window;
};

TEST_P(CurveChooser, CablesWithDifferentLoadsKeepThemAndTakeTheDataFactor) {
  StoreLoadsAAndB();
  GiveCables({{"A", 1.0}, {"B", 2.0}});
  auto form = Open(kStudyPage);
  form->ShowLoadChooser(window);
  EXPECT_EQ(VisiblePages(*form), std::vector<NavigatorPage>{kLoadPage});
  QTreeWidget* tree = Tree(*form);
  // The cables have different loads, so no single curve can be preselected. The extra node at the
  // top stands for leaving each cable its own.
  ASSERT_EQ(TopTexts(tree), (QStringList{"<No load change>", "(A) Alpha", "(B) Beta"}));
  EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
  for (QWidget* shown : {form->ApplyButton, form->CloseButton, form->DataButton}) EXPECT_FALSE(shown->isHidden());
  EXPECT_TRUE(form->Libraries[kLoadPage].newButton->isHidden());
  // The reaction has to be set up before the click, because the click does not return until the
  // dialog closes. The dialog starts at 1.0 whatever the cables carry.
  dialogs::testing::WhenModalShows<dialogs::TScalingFactorForm>([](dialogs::TScalingFactorForm& dialog) {
    EXPECT_EQ(dialog.ScaleFactorEdit->text(), "1.0");
    dialog.ScaleFactorEdit->setText("1.5");
    dialog.OkButton->click();
  });
  form->DataButton->click();
  form->ApplyButton->click();
  // Each cable keeps its load, while the factor typed in replaces both the 1.0 and the 2.0.
  EXPECT_EQ(Read(Assignment(0), load::LoadId), "A");
  EXPECT_EQ(Read(Assignment(1), load::LoadId), "B");
  EXPECT_DOUBLE_EQ(Read(Assignment(0), load::ScalingFactor), 1.5);
  EXPECT_DOUBLE_EQ(Read(Assignment(1), load::ScalingFactor), 1.5);
  EXPECT_TRUE(window.IsModified());
  // The chooser is over: its node, tabs and buttons are gone.
  EXPECT_FALSE(form->LoadChooser);
  EXPECT_EQ(TopTexts(tree), (QStringList{"(A) Alpha", "(B) Beta"}));
  EXPECT_TRUE(form->PageControl1->isTabVisible(kStudyPage));
  EXPECT_TRUE(form->ApplyButton->isHidden());
  EXPECT_FALSE(form->Libraries[kLoadPage].newButton->isHidden());
  EXPECT_TRUE(messages.Messages().empty());
}

// The chooser's shorter window must not stay on the Study page it returns to:
// its lowest check boxes would be cut off.
TEST_P(CurveChooser, EndingReturnsToTheStudyPageAtItsFullSize) {
  StoreLoadsAAndB();
  GiveCables({{"A", 1.0}});
  auto form = Open(kStudyPage);
  form->show();
  ASSERT_EQ(form->size(), QSize(601, 585));
  form->ShowLoadChooser(window);
  EXPECT_EQ(form->height(), 527);
  // Hiding the window is enough to end the chooser, with neither Apply nor Close clicked.
  form->hide();
  EXPECT_FALSE(form->LoadChooser);
  form->show();
  EXPECT_EQ(form->PageControl1->currentIndex(), kStudyPage);
  EXPECT_EQ(form->size(), QSize(601, 585));
  for (QWidget* box : {static_cast<QWidget*>(form->StudyViewInstallationCB), static_cast<QWidget*>(form->ViewExecutionNumberCB)})
    EXPECT_TRUE(form->rect().contains(QRect(box->mapTo(form.get(), QPoint()), box->size()))) << box->objectName().toStdString();
}

TEST_P(CurveChooser, CablesSharingALoadOpenOnItAndApplyFillsZeroFactors) {
  StoreLoadsAAndB();
  GiveCables({{"A", 0.0}, {"A", 2.0}});
  auto form = Open(kStudyPage);
  form->ShowLoadChooser(window);
  QTreeWidget* tree = Tree(*form);
  // All cables have load A, so the node for no change is left out and A is selected.
  ASSERT_EQ(TopTexts(tree), (QStringList{"(A) Alpha", "(B) Beta"}));
  EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
  // A shape is selected here and not its curve, and Apply takes the curve above it.
  tree->setCurrentItem(tree->topLevelItem(1)->child(0));
  form->ApplyButton->click();
  EXPECT_EQ(Read(Assignment(0), load::LoadId), "B");
  // A factor of 0 becomes 1.0, while a factor already set, such as 2.0, is kept.
  EXPECT_DOUBLE_EQ(Read(Assignment(0), load::ScalingFactor), 1.0);
  EXPECT_DOUBLE_EQ(Read(Assignment(1), load::ScalingFactor), 2.0);
  // The window asks for the new curve once, not once per cable.
  EXPECT_EQ(library.loads, QStringList{"B"});
  EXPECT_TRUE(window.IsModified());
}

// Not an execution given its currents: no "&Data...", and a factor of 0 stays.
TEST_P(CurveChooser, WithoutDataButtonAZeroFactorStays) {
  StoreLoadsAAndB();
  GiveCables({{"A", 0.0}});
  window.GeneralData[general::TransientOption] = 1;
  auto form = Open(kStudyPage);
  form->ShowLoadChooser(window);
  EXPECT_TRUE(form->DataButton->isHidden());
  form->ApplyButton->click();
  EXPECT_DOUBLE_EQ(Read(Assignment(0), load::ScalingFactor), 0.0);
  EXPECT_FALSE(window.IsModified());
}

TEST_P(CurveChooser, HeatSourceMustHaveShapesAndSuitTheExecution) {
  StoreHeatSourceOfKind("H1", "Heat", 1, true);
  StoreHeatSourceOfKind("H2", "Temperature", 0, true);
  StoreHeatSourceOfKind("H3", "No shapes", 2, false);
  // This setting decides which kind suits the execution. H1 of kind 1 is refused with 1379 below,
  // and H2 of kind 0 is accepted.
  window.GeneralData[general::SurfaceTemperatureNoBackfill] = QStringLiteral("Y");
  window.GeneralData[general::HeatSourceId] = QStringLiteral("H2");
  window.GeneralData[general::HeatSourceScale] = 1.0;
  auto form = Open(kStudyPage);
  form->ShowHeatSourceChooser(window);
  EXPECT_EQ(VisiblePages(*form), std::vector<NavigatorPage>{kHeatSourcePage});
  EXPECT_FALSE(form->DataHeatSourceButton->isHidden());
  QTreeWidget* tree = Tree(*form, kHeatSourcePage);
  ASSERT_EQ(TopTexts(tree), (QStringList{"(H1) Heat", "(H3) No shapes", "(H2) Temperature"}));
  EXPECT_EQ(tree->currentItem(), tree->topLevelItem(2));
  tree->setCurrentItem(tree->topLevelItem(1));
  form->ApplyHeatSourceButton->click();
  ASSERT_EQ(messages.Count(), 1u);
  EXPECT_EQ(messages.Last().text, "Incomplete curve selected! The curve has no shape. Select another one please...");
  messages.Clear();
  tree->setCurrentItem(tree->topLevelItem(0));
  form->ApplyHeatSourceButton->click();
  EXPECT_EQ(messages.Numbers(), std::vector<int>{1379});
  // A refusal leaves the chooser open, so another curve can be picked.
  EXPECT_TRUE(form->HeatSourceChooser);
  // The curve already assigned, no new factor: nothing changes.
  tree->setCurrentItem(tree->topLevelItem(2));
  form->ApplyHeatSourceButton->click();
  EXPECT_FALSE(window.IsModified());
  // The test never sets this field, so it was filled in along the way, and the window still does
  // not count as modified.
  EXPECT_EQ(Read(window.GeneralData, general::TransientHeatSource), "Y");
  EXPECT_FALSE(form->HeatSourceChooser);
  EXPECT_TRUE(form->PageControl1->isTabVisible(kLoadPage));
}

TEST_P(CurveChooser, ModalChooserEndsWhenClosed) {
  StoreLoadsAAndB();
  GiveCables({{"A", 1.0}});
  auto form = Open(kStudyPage);
  // The call below blocks until the chooser closes, so the checks are queued first and run inside
  // its event loop. Without the click on Close the test would never end.
  QTimer::singleShot(0, form.get(), [&form] {
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowModality(), Qt::ApplicationModal);
    form->CloseButton->click();
  });
  form->RunCurveChooser(window, false);
  EXPECT_FALSE(form->isVisible());
  EXPECT_FALSE(form->LoadChooser);
  EXPECT_EQ(form->windowModality(), Qt::NonModal);
  EXPECT_FALSE(window.IsModified());
}

// A derived fixture needs an instantiation of its own, since the one for LoadPages covers only the
// tests written for that class. The two may share a prefix because the suite names differ.
INSTANTIATE_TEST_SUITE_P(Engines, CurveChooser, ::testing::Values(tables::XBaseKind, tables::AccessKind),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // The name becomes the last part of the test's name, so it has to be
                           // unique within the suite and made of letters, digits and underscores.
                           return info.param == tables::XBaseKind ? std::string("XBase") : std::string("Access");
                         });

INSTANTIATE_TEST_SUITE_P(Engines, LoadPages, ::testing::Values(tables::XBaseKind, tables::AccessKind),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == tables::XBaseKind ? std::string("XBase") : std::string("Access");
                         });

}  // namespace
}  // namespace velcor::navigator
