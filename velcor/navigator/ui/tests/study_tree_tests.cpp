// The study tree over STUDYHED of an xBase folder and an Access database:
// node texts and order, tag and lock marks, the buttons, views, the
// resynchronisation and the installation preview.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/ui/message_answerer.h"
#include "velcor/execution/installation_data.h"
#include "velcor/execwindow/tests/execution_form_fixture.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/navigator_nodes.h"
#include "velcor/navigator/ui/state_image_delegate.h"
#include "velcor/navigator/ui/tests/navigator_test_neighbours.h"

namespace velcor::navigator {
namespace {

// Tests set up studies, locks, rights and open windows in the neighbours, then open the form,
// which builds its tree from them. They act through handlers, menu actions or synthetic events and
// check node images, buttons and messages. The parameter selects the table engine; where the
// engines differ, the test branches on it.
class StudyTree : public ::testing::TestWithParam<int> {
 protected:
  StudyTree() : neighbours(GetParam()) {}

  // Reads the tables while opening, so studies, locks and tags must be in place before the call.
  // The form is not shown; tests that need a laid-out view show it themselves.
  std::unique_ptr<TNavigatorForm> Open() {
    auto form = std::make_unique<TNavigatorForm>();
    form->PageControl1->setCurrentIndex(kStudyPage);
    form->PageControl1Change();
    return form;
  }
  static QStringList StudyTexts(const TNavigatorForm& form) {
    QStringList texts;
    for (int s = 0; s < form.StudyTreeView->topLevelItemCount(); ++s) texts << form.StudyTreeView->topLevelItem(s)->text(0);
    return texts;
  }
  // Ids and titles sort in opposite directions, S1 before S2 but Alpha before Beta, so the two
  // sort orders can be told apart. S2 has one execution and S1 has two, which the preview tests
  // depend on.
  void StoreTwoStudies() {
    neighbours.StoreStudy("S2", 1, "Alpha");
    neighbours.StoreStudy("S1", 1, "Beta");
    neighbours.StoreStudy("S1", 2, "Beta");
  }

  testing::TestNeighbours neighbours;
  platform::ui::MessageAnswerer messages;
};

TEST_P(StudyTree, EmptyStudyTableEnablesOnlyNewStudy) {
  auto form = Open();
  EXPECT_EQ(form->StudyTreeView->topLevelItemCount(), 0);
  EXPECT_TRUE(form->NewStudyButton->isEnabled());
  // The object name is added to a failure because the loop otherwise would not tell which widget
  // was enabled.
  for (QWidget* off : std::initializer_list<QWidget*>{form->EditStudyButton, form->DeleteStudyButton,
                                                      form->EditTagStudyButton, form->DeleteTagStudyButton,
                                                      form->ViewCableCB, form->ViewExecutionNumberCB})
    EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
}

TEST_P(StudyTree, StudiesReadIdAndTitleInTheChosenOrder) {
  StoreTwoStudies();
  auto form = Open();
  const QStringList byId = StudyTexts(*form);
  form->SortByStudyTitleMenuItemClick();
  const QStringList byTitle = StudyTexts(*form);
  if (GetParam() == tables::AccessKind) {
    EXPECT_EQ(byId, (QStringList{"(S1) Beta", "(S2) Alpha"}));
    EXPECT_EQ(byTitle, (QStringList{"(S2) Alpha", "(S1) Beta"}));
  } else {
    // The xBase tree follows the title index whatever the sort.
    EXPECT_EQ(byId, byTitle);
    EXPECT_EQ(byId.size(), 2);
  }
  QTreeWidgetItem* execution = form->FindExecutionNode("S1", 2);
  ASSERT_NE(execution, nullptr);
  EXPECT_EQ(execution->text(0), "Beta run 2");
  EXPECT_EQ(TNavigatorForm::ImageIndex(execution), kExecutionClosedImage);
  // Execution number 0 finds the same node as execution 1 of the study. The study id is compared
  // with case, so "s1" finds nothing.
  EXPECT_EQ(form->FindExecutionNode("S1", 0), form->FindExecutionNode("S1", 1));
  EXPECT_EQ(form->FindExecutionNode("s1", 0), nullptr);
  EXPECT_TRUE(form->SortByStudyTitleMenuItem->isChecked());
  EXPECT_FALSE(form->SortByStudyIdMenuItem->isChecked());
}

// A view left without a delegate lays its rows out zero pixels high: the tree
// holds the studies and the user sees an empty box.
TEST_P(StudyTree, StudyRowsAreDrawnWithTheirStateImages) {
  StoreTwoStudies();
  auto form = Open();
  // Row rectangles come from the laid-out view, so the form has to be shown before they are
  // measured.
  form->show();
  ASSERT_GT(form->StudyTreeView->topLevelItemCount(), 0);
  QTreeWidgetItem* study = form->StudyTreeView->topLevelItem(0);
  EXPECT_GT(form->StudyTreeView->visualItemRect(study).height(), 0);
  EXPECT_NE(dynamic_cast<StateImageDelegate*>(form->StudyTreeView->itemDelegate()), nullptr);
}

TEST_P(StudyTree, TaggedRowMarksExecutionAndStudyAndSwitchesTagModeOn) {
  neighbours.StoreStudy("S1", 1, "Beta");
  // The last argument stores the row as tagged. S1 thus has one tagged and one plain execution,
  // while S3 has no tag at all.
  neighbours.StoreStudy("S1", 2, "Beta", true);
  neighbours.StoreStudy("S3", 1, "Gamma");
  auto form = Open();
  // Nobody switched tag mode on: loading a tagged row is enough.
  EXPECT_TRUE(form->TagCheckMode->isChecked());
  QTreeWidgetItem* tagged = form->FindExecutionNode("S1", 2);
  EXPECT_EQ(TNavigatorForm::StateIndex(tagged), kTaggedImage);
  // One tagged execution marks the whole study, although its sibling keeps no state image.
  EXPECT_EQ(TNavigatorForm::StateIndex(tagged->parent()), kTaggedImage);
  EXPECT_EQ(TNavigatorForm::StateIndex(form->FindExecutionNode("S1", 1)), kNoStateImage);
  EXPECT_TRUE(form->DeleteTagStudyButton->isEnabled());
  // Only the tagged execution and its study are left.
  form->StudyViewTaggedOnlyClick();
  ASSERT_EQ(StudyTexts(*form), QStringList{"(S1) Beta"});
  EXPECT_EQ(form->StudyTreeView->topLevelItem(0)->childCount(), 1);
  EXPECT_TRUE(messages.Messages().empty());
}

TEST_P(StudyTree, TaggedOnlyWithNothingTaggedChangesNothing) {
  StoreTwoStudies();
  auto form = Open();
  form->StudyViewTaggedOnlyClick();
  // The request is refused with a message, both studies stay in the tree, and the menu marks go on
  // showing the view of all executions.
  EXPECT_EQ(messages.Numbers(), std::vector<int>{1292});
  EXPECT_EQ(StudyTexts(*form).size(), 2);
  EXPECT_TRUE(form->StudyViewAllExecutions->isChecked());
  EXPECT_FALSE(form->StudyViewTaggedOnly->isChecked());
}

TEST_P(StudyTree, LockHeldByAnotherUserIsShownOnSelection) {
  StoreTwoStudies();
  neighbours.StoreStudy("S4", 1, "Delta", true);
  // A lock key is the table name, a bar, and the study id directly followed by the execution
  // number: S1 and 2 give "S12", S4 and 1 give "S41".
  neighbours.locks["STUDYHED|S12"] = "OTHER";
  neighbours.locks["STUDYHED|S41"] = "OTHER";
  auto form = Open();
  QTreeWidgetItem* locked = form->FindExecutionNode("S1", 2);
  EXPECT_EQ(TNavigatorForm::StateIndex(locked), kLockedImage);
  // A locked row is being edited: its tag is cleared, not shown.
  EXPECT_EQ(TNavigatorForm::StateIndex(form->FindExecutionNode("S4", 1)), kLockedImage);
  // On xBase the stored row is read back as well, to show that the tag was cleared in the table
  // and not just hidden in the tree. The row must be located first, because GetTag reads the
  // current record.
  if (GetParam() == tables::XBaseKind) {
    ASSERT_TRUE(neighbours.location.LocateStudyExecution("S4", 1));
    EXPECT_FALSE(neighbours.engine->Study->GetTag());
  }
  form->StudyTreeView->setCurrentItem(locked);
  // The form itself is never shown, so isVisible would be false for every child. isVisibleTo asks
  // whether the label would appear if the form did.
  EXPECT_TRUE(form->StudyLockedByLabel->isVisibleTo(form.get()));
  EXPECT_EQ(form->StudyLockLabel->text(), "OTHER");
  // Moving to an execution without a lock has to take the label away again.
  form->StudyTreeView->setCurrentItem(form->FindExecutionNode("S1", 1));
  EXPECT_FALSE(form->StudyLockedByLabel->isVisibleTo(form.get()));
}

TEST_P(StudyTree, OwnOpenExecutionShowsTheOpenImageAndDisablesItsStudy) {
  neighbours.StoreStudy("S1", 2, "Beta");
  // Declared before the window so that it is still there when the window is destroyed.
  execwindow::testing::TestNeighbours windowNeighbours;
  execwindow::TExecutionForm window(nullptr, execwindow::testing::StoredExecution(2));
  // The execution is locked here too, but by the own user and with its window open, so the open
  // image is expected and not the lock.
  neighbours.locks["STUDYHED|S12"] = "ME";
  neighbours.openWindow = &window;
  neighbours.openStudy = "S1";
  neighbours.openExecution = 2;
  auto form = Open();
  QTreeWidgetItem* open = form->FindExecutionNode("S1", 2);
  EXPECT_EQ(TNavigatorForm::ImageIndex(open), kExecutionOpenImage);
  // Filling the tree also links the open window to its node.
  EXPECT_EQ(window.TreeNode, open);
  // The study is selected first: every execution open, so no Edit or Delete.
  ASSERT_EQ(form->StudyTreeView->currentItem(), open->parent());
  EXPECT_FALSE(form->EditStudyButton->isEnabled());
  EXPECT_FALSE(form->DeleteStudyButton->isEnabled());
  form->StudyTreeView->setCurrentItem(open);
  EXPECT_FALSE(form->EditStudyButton->isEnabled());
  EXPECT_FALSE(form->DeleteStudyButton->isEnabled());
}

TEST_P(StudyTree, AllOpenStudyKeepsDeleteOffUnderTheAccessRule) {
  neighbours.shared = true;
  // Rights on the table are set as well, to show that they do not bring Delete back for a study
  // whose executions are all open.
  neighbours.rights["STUDYHED"] = 1;
  neighbours.StoreStudy("S1", 2, "Beta");
  auto form = Open();
  QTreeWidgetItem* study = form->StudyTreeView->topLevelItem(0);
  // The open image is put on by hand, without an execution window, and the buttons follow from it.
  TNavigatorForm::SetImageIndex(study->child(0), kExecutionOpenImage);
  // Selecting the item that is already current would raise no change signal. Going through no
  // selection makes the form work out its buttons again.
  form->StudyTreeView->setCurrentItem(nullptr);
  form->StudyTreeView->setCurrentItem(study);
  EXPECT_FALSE(form->DeleteStudyButton->isEnabled());
  EXPECT_FALSE(form->EditStudyButton->isEnabled());
  EXPECT_EQ(Tag(form->DeleteStudyButton), 0);
}

TEST_P(StudyTree, PreviewOfASingleExecutionOnly) {
  StoreTwoStudies();
  auto form = Open();
  QTreeWidgetItem* alpha = form->FindExecutionNode("S2", 1)->parent();
  QTreeWidgetItem* beta = form->FindExecutionNode("S1", 1)->parent();
  form->StudyTreeView->setCurrentItem(alpha);
  // Must stop the test here, as the next line reads through the pointer.
  ASSERT_NE(form->PreviewRecord, nullptr);
  EXPECT_EQ(form->PreviewRecord->StudyId, "S2");
  form->StudyTreeView->setCurrentItem(beta);
  // Compared by difference, so the test holds whichever size the preview starts with. With S1
  // selected, which has two executions, the double click must leave the size alone; with S2 it
  // must switch it.
  const bool enlarged = form->InstallationPreviewEnlarged;
  form->StudyImageDblClick();
  EXPECT_EQ(form->InstallationPreviewEnlarged, enlarged);
  form->StudyTreeView->setCurrentItem(alpha);
  form->StudyImageDblClick();
  EXPECT_NE(form->InstallationPreviewEnlarged, enlarged);
}

// The preview's hint follows the mouse and its size; a double click on the
// image is what switches it.
TEST_P(StudyTree, PreviewImagesAnswerTheMouse) {
  StoreTwoStudies();
  auto form = Open();
  const auto move = [](QWidget* image) {
    QMouseEvent event(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers the event before it returns, so an event on the stack is enough.
    QApplication::sendEvent(image, &event);
  };
  const auto doubleClick = [](QWidget* image) {
    QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(image, &event);
  };
  const QString normal = form->StatusBar->currentMessage();
  form->StudyTreeView->setCurrentItem(form->FindExecutionNode("S2", 1)->parent());
  move(form->StudyImage);
  // The second move must not append the hint again: the expected text holds it once after the
  // normal message.
  move(form->StudyImage);
  EXPECT_EQ(form->StatusBar->currentMessage(),
            normal + " Double click to expand the graphic installation representation");
  doubleClick(form->StudyImage);
  EXPECT_TRUE(form->InstallationPreviewEnlarged);
  // Enlarged, the full image takes the place of the tree. The hint has already changed to the
  // reducing one without another mouse move.
  EXPECT_TRUE(form->StudyFullImage->isVisibleTo(form.get()));
  EXPECT_FALSE(form->StudyTreeView->isVisibleTo(form.get()));
  EXPECT_EQ(form->StatusBar->currentMessage(),
            normal + " Double click to reduce the graphic installation representation");
  // A study of two executions has no single preview: no hint, no switch.
  form->StudyTreeView->setCurrentItem(form->FindExecutionNode("S1", 1)->parent());
  // Removes the hint left from before, so that a new one written by the next move would be
  // noticed.
  form->StatusBar->showMessage(normal);
  move(form->StudyFullImage);
  doubleClick(form->StudyFullImage);
  EXPECT_EQ(form->StatusBar->currentMessage(), normal);
  EXPECT_TRUE(form->InstallationPreviewEnlarged);
  // Without the preview the tree comes back at full height, whatever the size was.
  form->StudyViewInstallationCB->click();
  // Switching the preview off while it is enlarged has to bring the tree back, because the full
  // image had hidden it.
  EXPECT_TRUE(form->StudyTreeView->isVisibleTo(form.get()));
  EXPECT_EQ(form->StudyTreeView->height(), 405);
  EXPECT_FALSE(form->StudyImage->isVisibleTo(form.get()));
  EXPECT_FALSE(form->StudyFullImage->isVisibleTo(form.get()));
  form->StudyViewInstallationCB->click();
  // Switched on again, the preview starts in its small size and does not return to the enlarged
  // one.
  EXPECT_FALSE(form->InstallationPreviewEnlarged);
  EXPECT_TRUE(form->StudyImage->isVisibleTo(form.get()));
}

// Enter opens and closes a study; the branch commands reach every level.
TEST_P(StudyTree, StudyBranchesOpenByEnterAndTheMenu) {
  neighbours.StoreStudy("S1", 2, "Beta");
  // Gives the execution a cable, so that the tree gets a third level for the branch commands to
  // reach.
  neighbours.StoreCableRows({{1, "s", "", "A"}});
  auto form = Open();
  QTreeWidgetItem* study = form->StudyTreeView->topLevelItem(0);
  form->StudyTreeView->setCurrentItem(study);
  const auto enter = [&form] {
    // The key goes straight to the tree, which therefore needs neither focus nor a visible window.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(form->StudyTreeView, &press);
  };
  enter();
  EXPECT_TRUE(study->isExpanded());
  EXPECT_EQ(TNavigatorForm::ImageIndex(study), kStudyExpandedImage);
  enter();
  EXPECT_FALSE(study->isExpanded());
  EXPECT_EQ(TNavigatorForm::ImageIndex(study), kStudyCollapsedImage);
  form->ViewCableCB->setChecked(true);
  // setChecked emits no clicked signal, so the handler is called directly to add the cable nodes.
  // The study node taken earlier is still used afterwards and has to survive this.
  form->ViewCableCBClick();
  QTreeWidgetItem* execution = study->child(0);
  ASSERT_EQ(execution->childCount(), 1);
  // Closed beforehand, so that finding it open later proves the command went below the study.
  execution->setExpanded(false);
  form->StudyTreeView->setCurrentItem(study);
  // Run before each trigger, as it would be when the menu opens; trigger has no effect on an
  // action that is disabled.
  form->PopupMenuStudyPopup();
  form->ExpandBranch->trigger();
  EXPECT_TRUE(study->isExpanded());
  EXPECT_TRUE(execution->isExpanded());
  form->PopupMenuStudyPopup();
  form->CollapseBranch->trigger();
  EXPECT_FALSE(study->isExpanded());
  EXPECT_FALSE(execution->isExpanded());
}

TEST_P(StudyTree, ResynchronisingKeepsTheSelectedCableNode) {
  neighbours.StoreStudy("S1", 1, "Beta");
  neighbours.StoreStudy("S1", 2, "Beta");
  neighbours.StoreCableRows({{1, "s", "", "A"}});
  auto form = Open();
  form->ViewCableCB->setChecked(true);
  form->ViewCableCBClick();
  // The second execution is used so that falling back to the first one would be noticed.
  QTreeWidgetItem* execution = form->FindExecutionNode("S1", 2);
  ASSERT_EQ(execution->childCount(), 1);
  EXPECT_EQ(TNavigatorForm::CableId(execution->child(0)), "T1");
  EXPECT_EQ(TNavigatorForm::ImageIndex(execution->child(0)), kSingleCoreImage);
  form->StudyTreeView->setCurrentItem(execution->child(0));
  // Aardvark in S0 comes first by id and by title, so the other nodes move down under either
  // order. A selection restored by position alone would land on the wrong node.
  neighbours.StoreStudy("S0", 1, "Aardvark");
  neighbours.changedByOthers = true;
  // A mouse move over the tree is what starts the resynchronisation, and it uses up the flag for
  // changes by others.
  form->StudyTreeViewMouseMove();
  EXPECT_FALSE(neighbours.changedByOthers);
  // Both the selection and its parent are looked up anew, since pointers taken before the
  // resynchronisation may no longer be valid.
  QTreeWidgetItem* selected = form->StudyTreeView->currentItem();
  ASSERT_NE(selected, nullptr);
  // Levels count from 0 for a study, so 2 is a cable node: the selection must not have slipped
  // back to the execution.
  ASSERT_EQ(TNavigatorForm::Level(selected), 2);
  EXPECT_EQ(selected->parent(), form->FindExecutionNode("S1", 2));
  EXPECT_NE(form->FindExecutionNode("S0", 1), nullptr);
}

// Each test runs once per engine, with the engine's name added to the test name so that a failure
// tells which one it concerns.
INSTANTIATE_TEST_SUITE_P(Backends, StudyTree, ::testing::Values(tables::XBaseKind, tables::AccessKind),
                         [](const auto& info) { return info.param == tables::XBaseKind ? "XBase" : "Access"; });

}  // namespace
}  // namespace velcor::navigator
