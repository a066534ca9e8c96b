// The shape page over SHAPEWIN of an xBase folder and an Access database:
// the kind views, the selection by title and deletions.

#include <gtest/gtest.h>

#include "platform/ui/canvas_widget.h"
#include "platform/ui/message_answerer.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/navigator_nodes.h"
#include "velcor/navigator/ui/tests/navigator_test_neighbours.h"
#include "velcor/tables/day_portion_table.h"

namespace velcor::navigator {
namespace {

// Runs the shape page against real tables, once for each engine kind given as the parameter. A
// test stores rows with Store, then calls Open, which installs a recording painter and switches to
// the shape page, so that the tree is read from the rows stored so far. Selecting a node moves the
// shape table to a row and draws it; drawnKeys shows which row that was. Message boxes are
// answered by the scripted answerer, whose recorded numbers tell a refusal from a question. Rows
// must be stored before Open to appear in the tree.
class ShapePage : public ::testing::TestWithParam<int> {
 protected:
  ShapePage() : neighbours(GetParam()) {}

  void Store(const char* key, const char* title, int shapeType) {
    tables::TDBBaseTableShapeWin& shapes = *neighbours.engine->ShapeWin;
    shapes.Append();
    shapes.SetKeyShape(QString::fromLatin1(key));
    shapes.SetTitle(QString::fromLatin1(title));
    shapes.SetShapeType(shapeType);
    // A failed assertion here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(shapes.Post());
  }
  std::unique_ptr<TNavigatorForm> Open() {
    auto form = std::make_unique<TNavigatorForm>();
    // The drawing records the key of the shape the selection made current.
    form->SetShapePainter([this](platform::ui::CanvasWidget& picture, QLabel& factor) {
      // Keys are stored padded with blanks, so they are trimmed to compare with the short keys the
      // tests use.
      drawnKeys << neighbours.engine->ShapeWin->GetKeyShape().trimmed();
      picture.GetCanvas().Clear(Qt::black);
      factor.setText("0.5");
    });
    // The painter must be in place before this switch, because filling the page selects a shape
    // and draws it at once.
    form->PageControl1->setCurrentIndex(kShapePage);
    return form;
  }
  QTreeWidget* Tree(TNavigatorForm& form) { return form.Libraries[kShapePage].tree; }
  QStringList Texts(TNavigatorForm& form) {
    QStringList texts;
    for (int n = 0; n < Tree(form)->topLevelItemCount(); ++n) texts << Tree(form)->topLevelItem(n)->text(0);
    return texts;
  }
  bool RowExists(const char* title) {
    // Finding the title moves the shape table's current row, and the deleted mark is then read
    // from that row.
    return neighbours.location.LocateShapeByTitle(QString::fromLatin1(title)) &&
           !neighbours.engine->ShapeWin->IsDeleted();
  }
  void ExpectEditAndDeletesOff(TNavigatorForm& form) {
    const TNavigatorForm::LibraryPage& page = form.Libraries[kShapePage];
    for (QPushButton* off : {page.editButton, page.deleteButton, page.deleteTaggedButton}) EXPECT_FALSE(off->isEnabled());
  }

  testing::TestNeighbours neighbours;
  platform::ui::MessageAnswerer messages;
  QStringList drawnKeys;
};

TEST_P(ShapePage, KindViewsListTheirShapes) {
  Store("K0", "A none", 0);
  Store("K1", "B load", 1);
  Store("K2", "C temperature", 2);
  Store("K3", "D heat", 3);
  auto form = Open();
  EXPECT_EQ(Texts(*form), (QStringList{"A none", "B load", "C temperature", "D heat"}));
  EXPECT_EQ(TNavigatorForm::ImageIndex(Tree(*form)->topLevelItem(0)), 7);
  EXPECT_EQ(form->ShapeLibraryLoadFactorLabel2->text(), "0.5");
  struct View {
    QAction* item;
    QStringList titles;
  };
  // Type 0 is listed with the load shapes of type 1; types 2 and 3 each have a view of their own.
  // The last view brings all four back.
  const View views[] = {{form->ViewShapeforLoadMenuItem, {"A none", "B load"}},
                        {form->ViewShapesforHeatsourceTempMenuItem, {"C temperature"}},
                        {form->ViewShapesforHeatsourceHeatWMMenuItem, {"D heat"}},
                        {form->ViewAllShapeMenuItem, {"A none", "B load", "C temperature", "D heat"}}};
  for (const View& view : views) {
    view.item->trigger();
    EXPECT_TRUE(view.item->isChecked());
    EXPECT_EQ(Texts(*form), view.titles);
  }
  EXPECT_TRUE(messages.Messages().empty());
}

TEST_P(ShapePage, TwoShapesOfOneTitleSelectTheFirst) {
  Store("K1", "Peak", 1);
  Store("K2", "Peak", 1);
  auto form = Open();
  ASSERT_EQ(Texts(*form), (QStringList{"Peak", "Peak"}));
  // Opening the page has already drawn a shape; only the drawing caused by the next selection
  // should count.
  drawnKeys.clear();
  // The second node is chosen, yet the row is looked up by title, so the first "Peak" row, K1, is
  // the one drawn.
  Tree(*form)->setCurrentItem(Tree(*form)->topLevelItem(1));
  EXPECT_EQ(drawnKeys, QStringList{"K1"});
}

TEST_P(ShapePage, EmptyTableGivesAnEmptyPageWithoutMessage) {
  auto form = Open();
  EXPECT_EQ(Tree(*form)->topLevelItemCount(), 0);
  ExpectEditAndDeletesOff(*form);
  EXPECT_TRUE(messages.Messages().empty());
}

// Rows whose keys are all blank: reported, the page stays empty and the
// window goes on.
TEST_P(ShapePage, BadShapeDataIsReportedAndThePageStaysEmpty) {
  Store("", "No key", 1);
  auto form = Open();
  ASSERT_EQ(messages.Count(), 1u);
  EXPECT_EQ(messages.Last().text, "Error! Bad shape data detected in databases. Call Quom");
  EXPECT_EQ(Tree(*form)->topLevelItemCount(), 0);
  form->PageControl1->setCurrentIndex(kCablePage);
  EXPECT_EQ(form->PageControl1->currentIndex(), kCablePage);
}

// What each refusal leaves: the message and the row still there.
TEST_P(ShapePage, DeleteRefusals) {
  Store("K1", "Used", 1);
  Store("K2", "Locked", 1);
  Store("K3", "Free", 1);
  tables::TDBBaseTableDayWin& days = *neighbours.engine->DayWin;
  days.Append();
  days.SetKeyLoad("L1");
  days.SetKeyShape("K1");
  ASSERT_TRUE(days.Post());
  // The lock name is the table, a bar and the key padded to ten characters: K2 and eight blanks. A
  // shorter name would not match the lock asked for.
  neighbours.locks["SHAPEWIN|K2        "] = "OTHER";
  auto form = Open();
  struct Case {
    const char* title;
    std::vector<int> answers;
    std::vector<int> numbers;
  };
  // A shape used by a day row and a locked shape are refused without a question, so no answers are
  // queued for them. Only the free shape reaches question 6022, where No keeps it.
  const Case cases[] = {{"Used", {}, {6012}}, {"Locked", {}, {1269}}, {"Free", {platform::ui::IdNo}, {6022}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    messages.Clear();
    for (int answer : c.answers) messages.Answer(answer);
    Tree(*form)->setCurrentItem(Tree(*form)->findItems(QString::fromLatin1(c.title), Qt::MatchExactly).value(0));
    form->Libraries[kShapePage].deleteButton->click();
    EXPECT_EQ(messages.Numbers(), c.numbers);
    EXPECT_TRUE(RowExists(c.title));
  }
  EXPECT_EQ(Tree(*form)->topLevelItemCount(), 3);
}

TEST_P(ShapePage, DeletingTheLastShapeLeavesAWhitePicture) {
  Store("K1", "Only", 2);
  auto form = Open();
  form->DeleteShape(false);
  EXPECT_FALSE(RowExists("Only"));
  EXPECT_EQ(Tree(*form)->topLevelItemCount(), 0);
  ExpectEditAndDeletesOff(*form);
  const QImage picture = form->ShapeImage->GetCanvas().Image();
  // The test's painter fills the picture with black, so a white centre proves that the page
  // cleared it after the last shape went.
  EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() / 2), QColor(Qt::white));
  // Shapes do not count in the deleted items.
  EXPECT_EQ(form->DeletedItemsCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, ShapePage, ::testing::Values(tables::XBaseKind, tables::AccessKind),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == tables::XBaseKind ? std::string("XBase") : std::string("Access");
                         });

}  // namespace
}  // namespace velcor::navigator
