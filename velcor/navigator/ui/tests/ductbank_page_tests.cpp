// The duct-bank page over DUCTLIB of an xBase folder and an Access
// database: the tree, the preview, deletions and the editor's round trip.

#include <gtest/gtest.h>

#include "platform/ui/canvas_widget.h"
#include "platform/ui/message_answerer.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/navigator_nodes.h"
#include "velcor/navigator/ui/tests/library_windows_fake.h"
#include "velcor/navigator/ui/tests/navigator_test_neighbours.h"

namespace velcor::navigator {
namespace {

// Each test runs once per database kind, which the parameter hands to the neighbours. Tests hold
// the form in a local variable, so it is gone before the neighbours, windows and messages it works
// with.
class DuctbankPage : public ::testing::TestWithParam<int> {
 protected:
  DuctbankPage() : neighbours(GetParam()) {}

  // 2 x 3 ducts of 100 mm with 100 mm clearances, or no ducts with `empty`.
  void Store(const char* key, const char* name, bool empty = false) {
    tables::TDBBaseTableDuctbank& ductbanks = *neighbours.engine->Ductbank;
    ductbanks.Append();
    ductbanks.SetDuctbankId(QString::fromLatin1(key));
    ductbanks.SetDuctbank(QString::fromLatin1(name));
    // `empty` clears the counts only; the measures stay, so the bank still has an outline to draw.
    ductbanks.SetTotRow(empty ? 0 : 2);
    ductbanks.SetTotCol(empty ? 0 : 3);
    ductbanks.SetOffsetX(0.1);
    ductbanks.SetOffsetY(0.1);
    ductbanks.SetOffsetX2(0.1);
    ductbanks.SetOffsetY2(0.1);
    ductbanks.SetDistX(0.2);
    ductbanks.SetDistY(0.2);
    ductbanks.SetDupiindi(0.09);
    ductbanks.SetDupiotdi(0.1);
    ductbanks.SetHeight(0.6);
    ductbanks.SetWidth(0.8);
    ductbanks.SetAxb(1.0);
    // A fatal assertion leaves only this helper, not the test that called it, and it compiles only
    // in a function returning void.
    ASSERT_TRUE(ductbanks.Post());
  }
  // Making the page current fills its tree, so rows that a test wants listed from the start are
  // stored before this call.
  std::unique_ptr<TNavigatorForm> Open() {
    auto form = std::make_unique<TNavigatorForm>();
    form->PageControl1->setCurrentIndex(kDuctbankPage);
    return form;
  }
  QTreeWidget* Tree(TNavigatorForm& form) { return form.Libraries[kDuctbankPage].tree; }
  QStringList Texts(TNavigatorForm& form) {
    QStringList texts;
    for (int n = 0; n < Tree(form)->topLevelItemCount(); ++n) texts << Tree(form)->topLevelItem(n)->text(0);
    return texts;
  }
  bool RowExists(const char* key) {
    // The key is padded with blanks to ten characters for the search. The second check is needed
    // because a deleted xBase record stays in the file, merely marked, until the table is packed.
    return neighbours.location.LocateDuctbank(QString::fromLatin1(key).leftJustified(10)) &&
           !neighbours.engine->Ductbank->IsDeleted();
  }
  // A study whose header names the duct bank.
  void StoreStudyOf(const char* key) {
    tables::TDBBaseTableStudy& study = *neighbours.engine->Study;
    study.Append();
    study.SetIdStudy("S1");
    study.SetExecuNo(1);
    study.SetStudyTitle("Study");
    study.SetDuctbankId(QString::fromLatin1(key));
    ASSERT_TRUE(study.Post());
  }
  // The deep copy keeps a picture as it was when the canvas is drawn again for another selection.
  QImage Preview(TNavigatorForm& form) { return form.DuctbankImage->GetCanvas().Image().copy(); }

  testing::TestNeighbours neighbours;
  testing::FakeLibraryWindows windows;
  platform::ui::MessageAnswerer messages;
};

TEST_P(DuctbankPage, TreeListsTheLibraryByName) {
  // The keys run against the names: ordered by key, D1 SOUTH would come first.
  Store("D2", "NORTH");
  Store("D1", "SOUTH");
  auto form = Open();
  EXPECT_EQ(Texts(*form), (QStringList{"(D2) NORTH", "(D1) SOUTH"}));
  EXPECT_EQ(TNavigatorForm::ImageIndex(Tree(*form)->topLevelItem(0)), 0);
  EXPECT_EQ(Tree(*form)->currentItem(), Tree(*form)->topLevelItem(0));
  EXPECT_EQ(form->FindDuctbankNode("SOUTH"), Tree(*form)->topLevelItem(1));
  // The search by name minds letter case. It takes the bare name, while FindTreeNode wants the
  // whole text with the key in brackets.
  EXPECT_EQ(form->FindDuctbankNode("south"), nullptr);
  EXPECT_EQ(TNavigatorForm::FindTreeNode(*Tree(*form), "(D1) SOUTH"), Tree(*form)->topLevelItem(1));
}

TEST_P(DuctbankPage, EmptyLibraryDisablesEditAndDeletes) {
  auto form = Open();
  EXPECT_EQ(Tree(*form)->topLevelItemCount(), 0);
  const TNavigatorForm::LibraryPage& page = form->Libraries[kDuctbankPage];
  // These three act on rows, of which there are none; New needs none and stays on.
  for (QPushButton* off : {page.editButton, page.deleteButton, page.deleteTaggedButton}) EXPECT_FALSE(off->isEnabled());
  EXPECT_TRUE(page.newButton->isEnabled());
}

TEST_P(DuctbankPage, PreviewDrawsDuctsOnlyWhenTheBankHasRowsAndColumns) {
  Store("D1", "FULL");
  Store("D2", "OUTLINE", true);
  auto form = Open();
  const QImage full = Preview(*form);
  // Changing the current item redraws the preview, so the second picture shows the bank without
  // ducts.
  Tree(*form)->setCurrentItem(Tree(*form)->topLevelItem(1));
  const QImage outline = Preview(*form);
  EXPECT_NE(full, outline);
  // Without rows or columns the same bank is drawn without its ducts.
  int outlinePixels = 0, fullPixels = 0;
  // The corner pixel serves as background, which holds as long as the drawing does not reach the
  // corner.
  const QColor background = full.pixelColor(0, 0);
  for (int y = 0; y < full.height(); ++y)
    for (int x = 0; x < full.width(); ++x) {
      fullPixels += full.pixelColor(x, y) != background;
      outlinePixels += outline.pixelColor(x, y) != background;
    }
  // The pictures were compared above; the counts only make sure that neither is blank.
  EXPECT_GT(outlinePixels, 0);
  EXPECT_GT(fullPixels, 0);
}

// What each refusal leaves: the message and the row still there.
TEST_P(DuctbankPage, DeleteRefusals) {
  Store("D1", "STUDIED");
  Store("D2", "LOCKED");
  Store("D3", "LAYERED");
  Store("D4", "KEPT");
  StoreStudyOf("D1");
  // A lock is keyed by table name and padded key, so D2 carries eight blanks to reach ten
  // characters.
  neighbours.locks["DUCTBANK|D2        "] = "OTHER";
  const bool access = GetParam() == tables::AccessKind;
  if (access) {
    // Only Access gets a layer row naming D3. There the deletion stops at 1363 for a bank in use;
    // in an xBase folder nothing uses D3, so it gets as far as question 1364.
    tables::TDBBaseTableMultipleLayerInstallation& layers = *neighbours.engine->MultipleLayerInstallation;
    layers.Append();
    layers.SetIdStudy("S9");
    layers.SetExecuNo(1);
    layers.SetLayerNo(1);
    layers.SetDuctbankId("D3");
    ASSERT_TRUE(layers.Post());
  }
  auto form = Open();
  struct Case {
    const char* name;
    std::vector<int> answers;
    std::vector<int> numbers;
  };
  // 1363 refuses a bank in use, 1362 a locked one, and 1364 asks for confirmation, which No turns
  // down. The first two come without that question.
  const Case cases[] = {{"STUDIED", {}, {1363}},
                        {"LOCKED", {}, {1362}},
                        {"LAYERED", {platform::ui::IdNo}, access ? std::vector<int>{1363} : std::vector<int>{1364}},
                        {"KEPT", {platform::ui::IdNo}, {1364}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case compares only its own messages, so those of the case before are dropped.
    messages.Clear();
    for (int answer : c.answers) messages.Answer(answer);
    // The delete button acts on the current item, so the bank is selected first.
    Tree(*form)->setCurrentItem(form->FindDuctbankNode(QString::fromLatin1(c.name)));
    form->Libraries[kDuctbankPage].deleteButton->click();
    EXPECT_EQ(messages.Numbers(), c.numbers);
    EXPECT_NE(form->FindDuctbankNode(QString::fromLatin1(c.name)), nullptr);
  }
  for (const char* key : {"D1", "D2", "D3", "D4"}) EXPECT_TRUE(RowExists(key)) << key;
}

// Executions store their own duct banks under "NO_STD_QUOM": that row goes
// without a use check, even while a study names it.
TEST_P(DuctbankPage, NonStandardRowIsDeletedWithoutUseCheckAndTheLastDisablesTheButtons) {
  Store("D9", "NO_STD_QUOM");
  StoreStudyOf("D9");
  auto form = Open();
  messages.Answer(platform::ui::IdYes);
  form->Libraries[kDuctbankPage].deleteButton->click();
  // A study naming D1 led to 1363 in the refusals test; here the only message is the confirmation.
  EXPECT_EQ(messages.Numbers(), std::vector<int>{1364});
  EXPECT_FALSE(RowExists("D9"));
  EXPECT_EQ(Tree(*form)->topLevelItemCount(), 0);
  EXPECT_EQ(form->DeletedItemsCount, 1);
  const TNavigatorForm::LibraryPage& page = form->Libraries[kDuctbankPage];
  for (QPushButton* off : {page.editButton, page.deleteButton, page.deleteTaggedButton}) EXPECT_FALSE(off->isEnabled());
}

TEST_P(DuctbankPage, NewFromTemplateOpensTheEditorAndSelectsWhereItEnds) {
  Store("D1", "NORTH");
  auto form = Open();
  // The fake returns this name from the name question and reports WEST as the bank the editor
  // ended on.
  windows.newDuctbankName = "WEST";
  windows.ductbankEndedOn = "WEST";
  messages.Answer(platform::ui::IdYes);
  // The editor saves the new duct bank under its own key.
  Store("D5", "WEST");
  form->Libraries[kDuctbankPage].newButton->click();
  EXPECT_EQ(messages.Numbers(), std::vector<int>{1368});
  ASSERT_EQ(windows.ductbankRequests.size(), 1u);
  const DuctbankEditorRequest& request = windows.ductbankRequests.front();
  EXPECT_TRUE(request.newDuctbank);
  // Yes to 1368 takes the selected bank as template: the hint carries its name NORTH, while the
  // start item and the record's name are already WEST.
  EXPECT_TRUE(request.templateMode);
  EXPECT_EQ(request.hintText, "NORTH");
  EXPECT_EQ(request.startItem, "WEST");
  EXPECT_EQ(request.record.value(1).toString(), "WEST");
  // WEST was stored after the tree was filled, so its node proves that the tree is read again once
  // the editor closes.
  EXPECT_EQ(Texts(*form), (QStringList{"(D1) NORTH", "(D5) WEST"}));
  EXPECT_EQ(Tree(*form)->currentItem()->text(0), "(D5) WEST");
  // Edit opens the selection, view-only when the button says so.
  SetTag(form->Libraries[kDuctbankPage].editButton, 1);
  form->EditDuctbankButtonClick();
  ASSERT_EQ(windows.ductbankRequests.size(), 2u);
  EXPECT_TRUE(windows.ductbankRequests.back().viewOnly);
  EXPECT_EQ(windows.ductbankRequests.back().hintText, "WEST");
  // Editing passes the whole node text with its key, unlike a new bank, which starts from the bare
  // name.
  EXPECT_EQ(windows.ductbankRequests.back().startItem, "(D5) WEST");
}

INSTANTIATE_TEST_SUITE_P(Engines, DuctbankPage, ::testing::Values(tables::XBaseKind, tables::AccessKind),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // The suffix becomes part of the test name, where gtest accepts only
                           // letters, digits and underscores.
                           return info.param == tables::XBaseKind ? std::string("XBase") : std::string("Access");
                         });

}  // namespace
}  // namespace velcor::navigator
