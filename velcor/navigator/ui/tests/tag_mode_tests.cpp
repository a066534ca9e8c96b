// Tag mode over an xBase folder and an Access database: the toggle of a node
// with its ancestors and descendants, the menu commands and their move, the
// TAG columns behind the study and load trees, and switching the mode.

#include <QMenu>

#include "platform/os/registry.h"
#include "velcor/navigator/ui/tests/tag_mode_fixture.h"
#include "velcor/tables/heat_source_table.h"

namespace velcor::navigator {
namespace {

using TagMode = testing::TagModeFixture;

// The same click handler runs with the mode off, so this checks both the node marks and the stored
// row. A mark on screen without a tag in the table, or the reverse, would fail.
TEST_P(TagMode, OffTheClicksChangeNothingAndTheMenusOfferNoTagCommand) {
  auto form = Open();
  Click(*form, Execution(*form, 0, 0));
  Click(*form, Study(*form, 0));
  EXPECT_EQ(State(Study(*form, 0)), kNoStateImage);
  EXPECT_EQ(State(Execution(*form, 0, 0)), kNoStateImage);
  EXPECT_FALSE(StudyRowTagged("S1", 1));
  // The popup handler sets which menu items are enabled, so it has to run again after every change
  // of mode before the items are looked at.
  form->PopupMenuStudyPopup();
  for (QAction* item : {form->TagStudy, form->TagAll1, form->UntagAll1, form->TagCable, form->TagAll2,
                        form->TagDuctbank, form->TagLoad, form->UnTagAll3, form->TagShape, form->UnTagAll4})
    EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
  SwitchTagMode(*form, true);
  form->PopupMenuStudyPopup();
  EXPECT_TRUE(form->TagStudy->isEnabled());
  EXPECT_TRUE(form->TagAll2->isEnabled());
}

// UpdateTreeAfterSave leaves the node it made or updated in the window's TreeNode. The second save
// relies on that: it finds the node of the first one through the window and only changes its text.
TEST_P(TagMode, SavedExecutionsAreShownInTheStudyTreeAndPeakRatingCopiesTagged) {
  auto form = Open();
  execwindow::TExecutionForm window(nullptr, execwindow::testing::StoredExecution(1));
  // A new study's first execution: its study node sorts before "Alpha".
  window.StudyId = "S0";
  window.setToolTip("Aardvark");
  window.setWindowTitle("First");
  form->UpdateTreeAfterSave(window, {true, false, false, true});
  ASSERT_EQ(Study(*form, 0)->text(0), "(S0) Aardvark");
  EXPECT_EQ(window.TreeNode, Execution(*form, 0, 0));
  EXPECT_EQ(TNavigatorForm::ImageIndex(window.TreeNode), kExecutionOpenImage);
  EXPECT_EQ(TNavigatorForm::StudyExecRec(window.TreeNode).IdStudy, "S0");

  // A stored execution's node takes its new title and is selected.
  window.setWindowTitle("First, edited");
  form->UpdateTreeAfterSave(window, {false, false, false, true});
  EXPECT_EQ(window.TreeNode->text(0), "First, edited");
  EXPECT_EQ(form->StudyTreeView->currentItem(), window.TreeNode);

  // A peak-rating copy (creation mode) in tag mode is tagged as it is made.
  SwitchTagMode(*form, true);
  execwindow::TExecutionForm copy(nullptr, execwindow::testing::StoredExecution(3));
  // The new study S0 took index 0, so index 1 is now "Alpha" (S1). The copy starts from the node
  // of S1's first execution and gets a node of its own, the fourth child, after the three stored
  // ones. The row for execution 3 exists since the fixture's constructor, so the tag has a row to
  // go to.
  copy.TreeNode = Execution(*form, 1, 0);
  copy.setWindowTitle("Peak 90.0");
  form->UpdateTreeAfterSave(copy, {false, true, true, true});
  ASSERT_EQ(Study(*form, 1)->childCount(), 4);
  EXPECT_EQ(copy.TreeNode, Execution(*form, 1, 3));
  EXPECT_EQ(State(copy.TreeNode), kTaggedImage);
  EXPECT_TRUE(StudyRowTagged("S1", 3));
}

// The study's mark follows its executions. Tagging 1 marks the study, tagging 2 and untagging 1
// leaves it marked because of 2, and untagging 2 clears it. The stored rows change one at a time
// with the clicked execution.
TEST_P(TagMode, AStudyKeepsItsMarkUntilItsLastTaggedExecutionIsUntagged) {
  auto form = Open();
  SwitchTagMode(*form, true);
  Click(*form, Execution(*form, 0, 0));
  EXPECT_EQ(State(Execution(*form, 0, 0)), kTaggedImage);
  EXPECT_EQ(State(Study(*form, 0)), kTaggedImage);
  EXPECT_TRUE(StudyRowTagged("S1", 1));
  EXPECT_FALSE(StudyRowTagged("S1", 2));
  Click(*form, Execution(*form, 0, 1));
  Click(*form, Execution(*form, 0, 0));
  EXPECT_EQ(State(Study(*form, 0)), kTaggedImage);
  EXPECT_FALSE(StudyRowTagged("S1", 1));
  Click(*form, Execution(*form, 0, 1));
  EXPECT_EQ(State(Study(*form, 0)), kNoStateImage);
  EXPECT_FALSE(StudyRowTagged("S1", 2));
  // A cut mark counts as untagged.
  TNavigatorForm::SetStateIndex(Execution(*form, 0, 2), kCutImage);
  Click(*form, Execution(*form, 0, 2));
  EXPECT_EQ(State(Execution(*form, 0, 2)), kTaggedImage);
  EXPECT_TRUE(StudyRowTagged("S1", 3));
}

TEST_P(TagMode, AStudyClickTagsEveryUnlockedNodeBelowItAndAgainUntagsThem) {
  auto form = Open();
  SwitchTagMode(*form, true);
  // A cable node below an execution, and a cut mark.
  QTreeWidgetItem* cable = new QTreeWidgetItem(Execution(*form, 1, 0), QStringList{"T1 cable"});
  TNavigatorForm::SetStateIndex(Execution(*form, 1, 2), kCutImage);
  QTreeWidgetItem* beta = Study(*form, 1);
  // This mark comes from the lock set in the fixture's constructor. It is asserted first because
  // the rest of the test depends on one execution of Beta being out of reach.
  ASSERT_EQ(State(beta->child(1)), kLockedImage);
  Click(*form, beta);
  EXPECT_EQ(State(beta), kTaggedImage);
  EXPECT_EQ(State(beta->child(0)), kTaggedImage);
  EXPECT_EQ(State(cable), kTaggedImage);
  EXPECT_EQ(State(beta->child(1)), kLockedImage);
  EXPECT_EQ(State(beta->child(2)), kTaggedImage);
  EXPECT_TRUE(StudyRowTagged("S2", 1));
  EXPECT_FALSE(StudyRowTagged("S2", 2));
  EXPECT_TRUE(StudyRowTagged("S2", 3));
  // A cable node is out of reach of a click and of "Tag All".
  Click(*form, cable);
  EXPECT_EQ(State(cable), kTaggedImage);
  // Beta is tagged by now, so the second click goes the other way and clears all that the first
  // one tagged, the cable node included. The locked execution keeps its image both times.
  Click(*form, beta);
  for (QTreeWidgetItem* node : {beta, beta->child(0), beta->child(2), cable}) EXPECT_EQ(State(node), kNoStateImage);
  EXPECT_EQ(State(beta->child(1)), kLockedImage);
  EXPECT_FALSE(StudyRowTagged("S2", 3));
  // "Tag All" stops at the executions, unlike a click on a study, which also marks the cable nodes
  // below them. S1 was not clicked in this test, so its tagged row shows that the command covers
  // the other study too.
  form->TagAllClick(form->TagAll1);
  EXPECT_EQ(State(cable), kNoStateImage);
  EXPECT_EQ(State(beta->child(1)), kLockedImage);
  EXPECT_TRUE(StudyRowTagged("S1", 2));
  form->TagAllClick(form->UntagAll1);
  EXPECT_FALSE(StudyRowTagged("S1", 2));
  EXPECT_EQ(State(Study(*form, 0)), kNoStateImage);
}

TEST_P(TagMode, AStudyWhoseExecutionsAreAllLockedDoesNotChange) {
  // The keys become S11, S12 and S13. They are set before Open so that the tree is filled with the
  // locks already held.
  for (int n = 1; n <= 3; ++n) neighbours.locks["STUDYHED|S1" + QString::number(n)] = "OTHER";
  auto form = Open();
  SwitchTagMode(*form, true);
  Click(*form, Study(*form, 0));
  // A study takes the mark only when at least one execution below it could be tagged.
  EXPECT_EQ(State(Study(*form, 0)), kNoStateImage);
  for (int e = 0; e < 3; ++e) EXPECT_EQ(State(Execution(*form, 0, e)), kLockedImage);
}

TEST_P(TagMode, TheMenuToggleWalksDownAndPassesToTheNextStudyOverCableNodes) {
  auto form = Open();
  SwitchTagMode(*form, true);
  // This child would be the next node in tree order after the third execution, so the move to the
  // next study has to step over it.
  new QTreeWidgetItem(Execution(*form, 0, 2), QStringList{"T1 cable"});
  form->StudyTreeView->setCurrentItem(Execution(*form, 0, 1));
  // The menu command toggles the current node and then moves the selection on, so repeated calls
  // work down the tree: execution 2, execution 3, then the study Beta.
  form->TagStudyClick();
  EXPECT_EQ(State(Execution(*form, 0, 1)), kTaggedImage);
  EXPECT_EQ(form->StudyTreeView->currentItem(), Execution(*form, 0, 2));
  form->TagStudyClick();
  EXPECT_EQ(State(Execution(*form, 0, 2)), kTaggedImage);
  EXPECT_EQ(form->StudyTreeView->currentItem(), Study(*form, 1));
  // The flag must be down again after the command, so that a later plain click is not taken for
  // one from the menu.
  EXPECT_FALSE(form->TagFromMenu);
}

TEST_P(TagMode, AShapeTagWritesTheDayPortionsAndTheLoadRow) {
  // The loads are stored first so that Open fills the load tree from them.
  StoreLoads();
  auto form = Open(kLoadPage);
  SwitchTagMode(*form, true);
  QTreeWidget* tree = form->Libraries[kLoadPage].tree;
  ASSERT_EQ(tree->topLevelItem(0)->text(0), "(L1) First");
  QTreeWidgetItem* first = tree->topLevelItem(0);
  ASSERT_EQ(first->childCount(), 3);
  // Child 1 is shape B. One click has to reach three places: the node and its load in the tree,
  // the DAYWIN portion and the LOADWIN row.
  Click(*form, first->child(1));
  EXPECT_EQ(State(first), kTaggedImage);
  EXPECT_TRUE(LoadRowTagged("L1"));
  EXPECT_FALSE(LoadRowTagged("L2"));
  // The Access update is keyed by the load alone: every portion of it.
  const std::map<QString, bool> tagged = DayTags();
  EXPECT_EQ(tagged.at("L1|A"), !IsXBase());
  EXPECT_TRUE(tagged.at("L1|B"));
  EXPECT_EQ(tagged.at("L1|C"), !IsXBase());
  // Shape A is also used by L2, so this shows that tagging within L1 does not spread to another
  // load through a shared shape.
  EXPECT_FALSE(tagged.at("L2|A"));
  // C is tagged and B untagged, so the load stays tagged because of C. Untagging C as well removes
  // the last reason, and both the load's row and its node are cleared.
  Click(*form, first->child(2));
  Click(*form, first->child(1));
  EXPECT_TRUE(LoadRowTagged("L1"));
  Click(*form, first->child(2));
  EXPECT_FALSE(LoadRowTagged("L1"));
  EXPECT_EQ(State(first), kNoStateImage);
  EXPECT_FALSE(DayTags().at("L1|B"));
}

TEST_P(TagMode, SwitchingOffUntagsTheTreesAndOnXBaseEveryLibraryRow) {
  // A tagged heat source no tree has shown.
  tables::TDBBaseTableHeatSource& sources = *neighbours.engine->HeatSource;
  sources.Append();
  sources.SetHeatSrcId("H1");
  sources.SetTitle("Hidden");
  sources.SetTag(true);
  ASSERT_TRUE(sources.Post());
  auto form = Open();
  SwitchTagMode(*form, true);
  Click(*form, Study(*form, 0));
  SwitchTagMode(*form, false);
  EXPECT_EQ(State(Study(*form, 0)), kNoStateImage);
  EXPECT_EQ(State(Execution(*form, 0, 2)), kNoStateImage);
  EXPECT_FALSE(StudyRowTagged("S1", 3));
  // On xBase, switching off also clears rows no tree has loaded, so H1 loses its tag. On Access
  // only what the trees show is cleared, so H1 must still be found and still be tagged.
  EXPECT_EQ(neighbours.location.LocateHeatSource(core::LeftJustify("H1", 10)) && sources.GetTag(), !IsXBase());
}

TEST_P(TagMode, InSharedModeSwitchingOffLeavesTheTags) {
  auto form = Open();
  SwitchTagMode(*form, true);
  Click(*form, Execution(*form, 0, 0));
  // Shared mode begins only after the tag is made, so switching off is the one step it affects.
  neighbours.shared = true;
  SwitchTagMode(*form, false);
  EXPECT_EQ(State(Execution(*form, 0, 0)), kTaggedImage);
  EXPECT_TRUE(StudyRowTagged("S1", 1));
  EXPECT_FALSE(form->CopyTagBrowseButton->isEnabled());
  // isHidden reads the widget's own hidden flag, so it works although the form is never shown;
  // isVisible would be false here in any case.
  EXPECT_TRUE(form->EditCopyTag->isHidden());
}

TEST_P(TagMode, AStoredCopyPathFillsTheCopyGroup) {
  auto form = Open();
  SwitchTagMode(*form, true);
  EXPECT_TRUE(form->CopyTagBrowseButton->isEnabled());
  EXPECT_FALSE(form->CopyTagApplyButton->isEnabled());
  SwitchTagMode(*form, false);
  // The empty name writes the key's default value. The mode is off during the write and switched
  // on afterwards, because switching on is what fills the edit field from the registry.
  platform::os::Registry().WriteString("Software\\Quom\\Velcor\\Copy tagged path", "", "/data/copies/");
  SwitchTagMode(*form, true);
  EXPECT_EQ(form->EditCopyTag->text(), "/data/copies/");
  EXPECT_FALSE(form->EditCopyTag->isHidden());
  EXPECT_TRUE(form->CopyTagApplyButton->isEnabled());
}

// Every test above runs once per engine. The name function puts XBase or Access in the test name,
// where the default would be a bare index.
INSTANTIATE_TEST_SUITE_P(Engines, TagMode, ::testing::Values(tables::XBaseKind, tables::AccessKind),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == tables::XBaseKind ? std::string("XBase") : std::string("Access");
                         });

}  // namespace
}  // namespace velcor::navigator
