// The study popup's connection of executions to the historical-load system,
// over STUDYHED of an Access database (an xBase folder keeps no connection):
// the items and their caption, a refused connection, a disconnection,
// regenerating and the list of connected executions.

#include <gtest/gtest.h>

#include <QAction>

#include "platform/ui/message_answerer.h"
#include "velcor/execwindow/tests/execution_form_fixture.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/navigator_nodes.h"
#include "velcor/navigator/ui/tests/navigator_test_neighbours.h"
#include "velcor/navigator/ui/tests/study_command_test_neighbours.h"

namespace velcor::navigator {
namespace {

// Each test starts from three executions in two studies, opens the study page and compares the
// tree, the stored rows and the messages. The neighbours member is declared first because
// windowNeighbours borrows its engine and location, so it must be built before and destroyed after
// it.
class PexalConnection : public ::testing::Test {
 protected:
  PexalConnection() : neighbours(tables::AccessKind) {
    windowNeighbours.UseEngine(*neighbours.engine, neighbours.location);
    neighbours.pexalSystem = true;
    // S1/1 connected, S1/2 not (no transient analysis), S2/1 connected and calculated up to a day.
    Store("S1", 1, "Y", "");
    Store("S1", 2, "N", "");
    Store("S2", 1, "Y", "01/05/2000");
  }

  // Adds the row with one post and fills the two Pexal fields with a second. A failed post leaves
  // just this helper, not the constructor that calls it.
  void Store(const QString& id, int number, const QString& pexal, const QString& timeline) {
    const QString title = id == "S1" ? "Alpha" : "Beta";
    tables::TDBBaseTableStudy& study = *neighbours.engine->Study;
    // Stored as typed, as a study made in the program keeps its id.
    study.Append();
    study.SetIdStudy(id);
    study.SetExecuNo(number);
    study.SetStudyTitle(title);
    study.SetExecuTitle(title + " run " + QString::number(number));
    ASSERT_TRUE(study.Post());
    // The timeline is written by partial updates only, as a run writes it.
    study.EditPartial2();
    study.SetIdStudy(id);
    study.SetExecuNo(number);
    study.SetPexalCompatible(pexal);
    study.SetPexalTimelineDate(timeline);
    ASSERT_TRUE(study.Post());
  }

  std::unique_ptr<TNavigatorForm> Open() { return testing::OpenStudyPageWithoutPreview(); }

  // Asks the form first, then walks the studies and their executions, comparing trimmed ids so
  // that padding does not hide a match. A node found nowhere is reported as a failure and null is
  // returned.
  QTreeWidgetItem* Execution(TNavigatorForm& form, const QString& id, int number) {
    QTreeWidgetItem* node = form.FindExecutionNode(id, number);
    if (!node) {
      for (int s = 0; s < form.StudyTreeView->topLevelItemCount() && !node; ++s)
        for (int e = 0; e < form.StudyTreeView->topLevelItem(s)->childCount() && !node; ++e) {
          QTreeWidgetItem* child = form.StudyTreeView->topLevelItem(s)->child(e);
          const TStudyExecRec record = TNavigatorForm::StudyExecRec(child);
          if (record.IdStudy.trimmed() == id && record.ExecuNo == number) node = child;
        }
    }
    EXPECT_NE(node, nullptr) << id.toStdString() << number;
    return node;
  }

  // Moves the study table to the row and reads the stored value, so a test can tell the database
  // apart from what the tree shows.
  QString Compatible(const QString& id, int number) {
    EXPECT_TRUE(neighbours.location.LocateStudyExecution(id, number));
    return neighbours.engine->Study->GetPexalCompatible();
  }

  testing::TestNeighbours neighbours;
  execwindow::testing::TestNeighbours windowNeighbours;
  testing::TestStudyCommands commands;
  platform::ui::MessageAnswerer messages;
};

TEST_F(PexalConnection, TheItemsShowInHistoricalLoadModeAndNameWhatTheSelectionAllows) {
  auto form = Open();
  QAction* connect = form->StudyConnectExecutionPexalSystemMenuItem;
  struct Case {
    const char* id;
    int number;  // 0: the study
    const char* caption;
    bool enabled;
  };
  for (const Case& c : {Case{"S1", 1, "Disconnect execution from Pexal system", true},
                        Case{"S1", 2, "Connect execution to Pexal system", true},
                        Case{"S1", 0, "Connect execution to Pexal system", false}}) {
    // Number 0 has no execution node of its own, so execution 1 is looked up and its parent, the
    // study, is selected.
    QTreeWidgetItem* node = Execution(*form, c.id, c.number == 0 ? 1 : c.number);
    form->StudyTreeView->setCurrentItem(c.number == 0 ? node->parent() : node);
    // Caption and state are worked out when the popup opens, so it has to run again after each
    // change of selection.
    form->PopupMenuStudyPopup();
    EXPECT_TRUE(connect->isVisible());
    EXPECT_TRUE(form->StudyRegenerateAllExecutionsPexalSystemMenuItem->isVisible());
    EXPECT_EQ(connect->text(), c.caption) << c.id << c.number;
    EXPECT_EQ(connect->isEnabled(), c.enabled) << c.id << c.number;
  }
  // The mode is asked for at each popup, so clearing it hides both items on the form already open.
  neighbours.pexalSystem = false;
  form->PopupMenuStudyPopup();
  EXPECT_FALSE(connect->isVisible());
  EXPECT_FALSE(form->StudyRegenerateAllExecutionsPexalSystemMenuItem->isVisible());
}

TEST_F(PexalConnection, ARefusedConnectionChangesNothingAndADisconnectionChecksNothing) {
  auto form = Open();
  QTreeWidgetItem* refused = Execution(*form, "S1", 2);
  form->StudyTreeView->setCurrentItem(refused);
  form->StudyConnectExecutionPexalSystemMenuItemClick();
  // Must hold before the last message is read, as there would be none to look at otherwise.
  ASSERT_EQ(messages.Count(), 1u);
  EXPECT_EQ(messages.Last().number, 1433);
  EXPECT_EQ(TNavigatorForm::ImageIndex(refused), kExecutionClosedImage);
  EXPECT_EQ(Compatible("S1", 2), "N");
  EXPECT_TRUE(commands.created.empty()) << "a refused execution is not opened";

  // S1/1 is stored as connected, so the same menu item now disconnects it. The message count
  // staying at 1 shows that no check refused anything.
  QTreeWidgetItem* connected = Execution(*form, "S1", 1);
  form->StudyTreeView->setCurrentItem(connected);
  form->StudyConnectExecutionPexalSystemMenuItemClick();
  EXPECT_EQ(messages.Count(), 1u);
  EXPECT_EQ(TNavigatorForm::ImageIndex(connected), kExecutionClosedImage);
  EXPECT_EQ(Compatible("S1", 1), "N");
  EXPECT_TRUE(commands.created.empty());
}

TEST_F(PexalConnection, RegeneratingARefusedExecutionLeavesItDisconnectedInTreeAndRow) {
  // S2/1 carries the connected image but no longer transient option 6.
  auto form = Open();
  // S1/1 and S2/1 are stored with Y, so each is tried and refused, which makes two messages. S1/2
  // is stored with N and adds none.
  form->StudyRegenerateAllExecutionsPexalSystemMenuItemClick();
  EXPECT_EQ(TNavigatorForm::ImageIndex(Execution(*form, "S2", 1)), kExecutionClosedImage);
  // The image and the row are checked separately, since a refusal must reset both.
  EXPECT_EQ(Compatible("S2", 1), "N");
  EXPECT_EQ(TNavigatorForm::ImageIndex(Execution(*form, "S1", 2)), kExecutionClosedImage);
  EXPECT_EQ(Compatible("S1", 2), "N") << "an execution never connected is left alone";
  EXPECT_EQ(messages.Count(), 2u) << "one refusal for each connected execution";
}

TEST_F(PexalConnection, TheConnectedListGivesEachConnectedNodeInTreeOrder) {
  auto form = Open();
  // The leftover entry shows that the list is replaced, not appended to.
  QStringList list{"stale"};
  form->ListPexalConnectedExecutions(list);
  ASSERT_EQ(list.size(), 2) << list.join(" / ").toStdString();
  QStringList trimmed;
  for (const QString& line : list) {
    QStringList fields = line.split('|');
    // Just the id can carry padding that matters here; the other fields are compared exactly.
    fields[0] = fields[0].trimmed();
    trimmed << fields.join('|');
  }
  // Each line holds id, execution number, execution title and timeline date, with a dash when no
  // date is stored. S1/2 is missing because it is not connected.
  EXPECT_EQ(trimmed, (QStringList{"S1|1|Alpha run 1|-", "S2|1|Beta run 1|01/05/2000"})) << trimmed.join(" / ").toStdString();
}

}  // namespace
}  // namespace velcor::navigator
