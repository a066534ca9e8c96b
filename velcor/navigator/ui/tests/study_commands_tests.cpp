// The study page's commands over an xBase folder and an Access database:
// execution numbers, new studies and executions, opening, deleting, copying
// and moving executions, and the rights a drop or a paste needs.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QMouseEvent>
#include <QSqlQuery>

#include "platform/ui/message_answerer.h"
#include "velcor/core/tests/fake_record_neighbours.h"
#include "velcor/execwindow/tests/execution_form_fixture.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/navigator_nodes.h"
#include "velcor/navigator/ui/ranked_day_requests.h"
#include "velcor/navigator/ui/tests/navigator_test_neighbours.h"
#include "velcor/navigator/ui/tests/study_command_test_neighbours.h"
#include "velcor/tables/apollo_table.h"
#include "velcor/tables/ductbank_table.h"
#include "velcor/tables/multiple_layer_table.h"

namespace velcor::navigator {
namespace {

using platform::ui::IdCancel;
using platform::ui::IdNo;
using platform::ui::IdYes;

// Checks the study page's commands by their effect on the stored rows, the tree and the execution
// windows, mostly over both engines. Tests store rows first and then open the form, since its tree
// is read at that moment; they select a node, call the command's handler and look at all three
// sides. Dialog answers come from the scripted neighbours and message answers from the answerer,
// so no test waits for a user. The tables named here are the ones in which an execution may own
// rows, and the deletion tests count what is left in them.
const char* const kExecutionTables[] = {"STUDYHED", "CALCTYPE", "STUDCAB",      "ALSSS",
                                        "TRANSIEN", "CABLES_INST", "MULTIPLELAYER"};

class StudyCommands : public ::testing::TestWithParam<int> {
 protected:
  // The execution windows get the same engine and location as the navigator, so what a window
  // saves is what the tests read back.
  StudyCommands() : neighbours(GetParam()) {
    windowNeighbours.UseEngine(*neighbours.engine, neighbours.location);
    // With this on, xBase rows marked deleted but not yet packed are passed over in reading,
    // although they still occupy their study and execution number.
    if (IsXBase()) neighbours.engine->Study->GetXBaseTable()->SetHideDeleted(true);
  }

  bool IsXBase() const { return GetParam() == tables::XBaseKind; }

  std::unique_ptr<TNavigatorForm> Open() { return testing::OpenStudyPageWithoutPreview(); }

  // The study row of an execution.
  void StoreExecution(const QString& id, int number, const QString& studyTitle, const QString& title) {
    tables::TDBBaseTableStudy& study = *neighbours.engine->Study;
    study.Append();
    study.SetIdStudy(id);
    study.SetExecuNo(number);
    study.SetStudyTitle(studyTitle);
    study.SetExecuTitle(title);
    // Ends only this helper when the row cannot be stored; the test itself continues.
    ASSERT_TRUE(study.Post());
  }

  // A row of `id`/`number` in every execution table, for cable "T1".
  void StoreRowsEverywhere(const QString& id, int number) {
    neighbours.StoreStudy(id, number, "Beta");
    tables::TDBBaseEngine& engine = *neighbours.engine;
    tables::TDBBaseTableCalctype& calc = *engine.Calctype;
    calc.Append();
    calc.SetIdStudy(id);
    calc.SetExecuNo(number);
    // In xBase the calculation row itself carries the circuit and the cable; for Access the cable
    // position goes into a CABLES_INST row below.
    if (IsXBase()) {
      calc.SetCircuit(1, 1);
      calc.SetIdCab(1, "T1");
    }
    ASSERT_TRUE(calc.Post());
    if (!IsXBase()) {
      tables::TDBBaseTableCablesInstallation& rows = *engine.CablesInstallation;
      rows.Append();
      rows.SetIdStudy(id);
      rows.SetExecuNo(number);
      rows.SetCabIndex(1);
      rows.SetCircuit(1);
      rows.SetIdCab("T1");
      ASSERT_TRUE(rows.Post());
    }
    engine.StudCab->Append();
    engine.StudCab->SetIdStudy(id);
    engine.StudCab->SetExecuNo(number);
    engine.StudCab->SetIdCab("T1");
    ASSERT_TRUE(engine.StudCab->Post());
    engine.Alsss->Append();
    engine.Alsss->SetIdStudy(id);
    engine.Alsss->SetExecuNo(number);
    engine.Alsss->SetIdCab("T1");
    ASSERT_TRUE(engine.Alsss->Post());
    engine.Transien->Append();
    engine.Transien->SetIdStudy(id);
    engine.Transien->SetExecuNo(number);
    ASSERT_TRUE(engine.Transien->Post());
  }

  // The rows of an execution left in one table.
  int RowsOf(const char* table, const QString& id, int number) {
    // Access rows are counted by SQL, which leaves the engine's tables on their current rows. Ids
    // are trimmed in the query because the stored ones may be padded.
    if (!IsXBase()) {
      QSqlQuery query(neighbours.data.ADOVelcorConnection.Database());
      query.prepare(QStringLiteral("select count(*) from %1 where trim(IDSTUDY)=? and EXECUNO=?").arg(table));
      query.addBindValue(id);
      query.addBindValue(number);
      EXPECT_TRUE(query.exec() && query.next()) << table;
      return query.value(0).toInt();
    }
    // The xBase folder keeps no cable positions or layers of their own.
    if (QLatin1String(table) == QLatin1String("CABLES_INST") || QLatin1String(table) == QLatin1String("MULTIPLELAYER"))
      return 0;
    tables::TDBBaseEngine& engine = *neighbours.engine;
    const QString name = QString::fromLatin1(table);
    // Names not matched fall through to the transient table, so a table added to kExecutionTables
    // needs its own branch here or its count would be wrong.
    tables::TDBBaseTable* t = name == "STUDYHED" ? static_cast<tables::TDBBaseTable*>(engine.Study)
                              : name == "CALCTYPE" ? static_cast<tables::TDBBaseTable*>(engine.Calctype)
                              : name == "STUDCAB"  ? static_cast<tables::TDBBaseTable*>(engine.StudCab)
                              : name == "ALSSS"    ? static_cast<tables::TDBBaseTable*>(engine.Alsss)
                                                   : static_cast<tables::TDBBaseTable*>(engine.Transien);
    int count = 0;
    // The scan moves the shared table object's current row to the end; a test that needs a certain
    // row has to locate it again afterwards.
    for (t->First(); !t->Eof(); t->MoveBy(1))
      if (!t->IsDeleted() && t->GetFieldAsString("IDSTUDY").trimmed() == id && t->GetFieldAsInteger("EXECUNO") == number)
        ++count;
    return count;
  }

  // Adds up an execution's rows over the whole list. One stored by StoreRowsEverywhere gives 5 for
  // xBase, and 6 for Access because of its CABLES_INST row; neither has a layer row.
  int RowsEverywhere(const QString& id, int number) {
    int count = 0;
    for (const char* table : kExecutionTables) count += RowsOf(table, id, number);
    return count;
  }

  // Members go in reverse order, so the windows kept in commands are destroyed while the engine
  // and its tables still exist. A form local to a test goes even earlier, before those windows.
  testing::TestNeighbours neighbours;
  execwindow::testing::TestNeighbours windowNeighbours;
  core::testing::FakeRecordNeighbours records;
  testing::TestStudyCommands commands;
  platform::ui::MessageAnswerer messages;
};

TEST_P(StudyCommands, NextFreeNumberFollowsTheLastExecutionAndSkipsRowsStillStored) {
  // The gap at 3 and 4 is there to show that free numbers inside the series are not reused: the
  // next one is 5 + 1 = 6.
  for (int n : {1, 2, 5}) neighbours.StoreStudy("S1", n, "Beta");
  for (int n : {1, 2, 3}) neighbours.StoreStudy("S2", n, "Gamma");
  neighbours.StoreStudy("S2", 4, "Gamma");
  if (IsXBase()) {
    // Row 4 marked deleted, not yet packed away.
    ASSERT_TRUE(neighbours.location.LocateStudyExecution("S2", 4));
    // Delete only marks the row. The tree will show S2 up to 3, but number 4 is still stored, so
    // the next free number has to be 5 and not 4.
    neighbours.engine->Study->Delete();
  }
  auto form = Open();
  // NextFreeExecutionNumber returns one less than the number to use, hence the + 1;
  // NewExecutionNumberOfStudy returns the number itself.
  EXPECT_EQ(form->NextFreeExecutionNumber(form->FindExecutionNode("S1", 1)->parent()) + 1, 6);
  EXPECT_EQ(form->NextFreeExecutionNumber(form->FindExecutionNode("S2", 1)->parent()) + 1, 5);
  // A window's Save As asks by study id; a study the tree does not list
  // takes the first unused number.
  EXPECT_EQ(form->NewExecutionNumberOfStudy("S1"), 6);
  EXPECT_EQ(form->NewExecutionNumberOfStudy("S2"), 5);
  neighbours.StoreStudy("S9", 1, "Hidden");
  EXPECT_EQ(form->NewExecutionNumberOfStudy("S9"), 2);  // stored after the tree was built
  if (IsXBase()) {
    EXPECT_EQ(form->FindExecutionNode("S2", 4), nullptr);
    // Finding the marked row 4 requires looking past the hide setting; it must be back on
    // afterwards, or deleted rows would show up in later reads.
    EXPECT_TRUE(neighbours.engine->Study->GetXBaseTable()->HideDeleted());
  }
}

TEST_P(StudyCommands, NewExecutionProposesTheNextNumberTodayAndTheTitle) {
  for (int n : {1, 2, 5}) StoreExecution("S1", n, "Beta", "Run " + QString::number(n));
  auto form = Open();
  QTreeWidgetItem* source = form->FindExecutionNode("S1", 2);
  form->StudyTreeView->setCurrentItem(source);

  // No dialogAnswer is set yet, so the scripted dialog records what it was offered and returns
  // false, which stands for Cancel.
  form->NewStudyButtonClick();  // cancelled
  ASSERT_EQ(commands.proposed.size(), 1u);
  const TNewStudyExecAnswers& proposed = commands.proposed[0];
  EXPECT_EQ(commands.askedModes[0], NewStudyExecMode::NewExecution);
  EXPECT_EQ(proposed.StudyId, "S1");
  EXPECT_EQ(proposed.StudyTitle, "Beta");
  // Execution 2 is the source, but the proposal follows the study's highest number: 5 + 1.
  EXPECT_EQ(proposed.ExecutionNumber, 6);
  // The form New Study and Save As date an execution in, whatever the short date format.
  const QDate today = QDate::currentDate();
  // Month, day and four-digit year without leading zeros, built here by hand so that the machine's
  // locale cannot change the expected text.
  EXPECT_EQ(proposed.ExecutionDate, QStringLiteral("%1/%2/%3").arg(today.month()).arg(today.day()).arg(today.year()));
  EXPECT_EQ(proposed.ExecutionTitle, "Run 2");
  EXPECT_TRUE(commands.created.empty());
  EXPECT_FALSE(form->NewExecutionFlag);

  // The empty id and title and the number 0 never reach the window: for a new execution the
  // scripted dialog puts the proposed S1, Beta and 6 back in.
  commands.dialogAnswer = TNewStudyExecAnswers{"", "", "Run 2 hotter", "01/02/26", "warmer soil", 0};
  form->NewStudyButtonClick();
  ASSERT_EQ(commands.windows.size(), 1u);
  const execwindow::TExecutionForm& window = *commands.windows[0];
  EXPECT_TRUE(window.IsCopy);
  // The window keeps both numbers: 2 is the execution its data are read from, 6 the number given
  // to the new one.
  EXPECT_EQ(window.ExecutionNumber, 2);
  EXPECT_EQ(window.NewExecutionNumber, 6);
  EXPECT_EQ(window.Comments, "warmer soil");
  EXPECT_EQ(window.windowTitle(), "Run 2 hotter");
  // The source stays closed: it was only read.
  EXPECT_EQ(TNavigatorForm::ImageIndex(source), kExecutionClosedImage);
}

TEST_P(StudyCommands, NewStudyOpensItsFirstExecutionAndListsTheStudyInTheMainWindow) {
  commands.studies.addItem("None");
  // In this mode the scripted dialog passes the id, title and number through as typed, unlike for
  // a new execution.
  commands.dialogAnswer = TNewStudyExecAnswers{"N1", "New study", "First run", "03/04/26", "", 1};
  auto form = Open();
  form->NewStudyButtonClick();
  EXPECT_TRUE(messages.Messages().empty());  // an empty tree offers no template
  ASSERT_EQ(commands.windows.size(), 1u);
  const execwindow::TExecutionForm& window = *commands.windows[0];
  EXPECT_TRUE(window.IsNew);
  EXPECT_EQ(window.StudyId, "N1");
  EXPECT_EQ(window.ExecutionNumber, 1);
  EXPECT_EQ(window.toolTip(), "New study");
  EXPECT_EQ(window.windowTitle(), "First run");
  EXPECT_EQ(commands.solutionOptionsShown, 1);
  // The count stays at 1 because the "None" entry gives way to the new study instead of standing
  // beside it.
  EXPECT_EQ(commands.studies.count(), 1);
  EXPECT_EQ(commands.studies.currentText(), "New study");
  EXPECT_EQ(commands.studyLabel.text(), "New study");
  EXPECT_EQ(commands.registered, 1);
  EXPECT_EQ(commands.navigatorHidden, 1);

  // With studies in the tree the template question comes first; Cancel ends it.
  StoreExecution("S1", 1, "Beta", "Run 1");
  // The first form read its tree before S1 was stored, so a second form is needed to have a study
  // in the tree.
  auto again = Open();
  messages.Answer(IdCancel);
  again->NewStudyButtonClick();
  EXPECT_EQ(messages.Numbers(), std::vector<int>{1356});
  // Still the one window of the first study: cancelling the template question creates nothing.
  EXPECT_EQ(commands.windows.size(), 1u);
}

TEST_P(StudyCommands, TemplateStudyCopiesEveryExecutionUnderTheNewId) {
  StoreExecution("S1", 1, "Beta", "Run 1");
  // Number 2 is left out on purpose: the copy has to keep the numbers 1 and 3 and not count anew.
  StoreExecution("S1", 3, "Beta", "Run 3");
  auto form = Open();
  ASSERT_NE(form->FindExecutionNode("S1", 1), nullptr);
  // The template is the study selected in the tree, so the parent node is made current and not one
  // of its executions.
  form->StudyTreeView->setCurrentItem(form->FindExecutionNode("S1", 1)->parent());
  messages.Answer(IdYes);
  commands.dialogAnswer = TNewStudyExecAnswers{"COPY", "Beta again", "", "", "", 0};
  // The result is false even though the copy is made; the tree and the table rows below show the
  // outcome.
  EXPECT_FALSE(form->NewStudy());
  EXPECT_EQ(commands.askedModes.back(), NewStudyExecMode::TemplateStudy);
  EXPECT_EQ(commands.proposed.back().StudyTitle, "Beta");
  QTreeWidgetItem* copy = form->StudyTreeView->currentItem();
  ASSERT_EQ(copy->text(0), "(COPY) Beta again");
  ASSERT_EQ(copy->childCount(), 2);
  EXPECT_EQ(copy->child(1)->text(0), "Run 3");
  EXPECT_EQ(TNavigatorForm::StudyExecRec(copy->child(1)).ExecuNo, 3);
  for (int n : {1, 3}) {
    // Locating makes the copied row current, and the two titles are then read from it. The search
    // for the template's row comes last because it moves the same table away.
    ASSERT_TRUE(neighbours.location.LocateStudyExecution("COPY", n)) << n;
    EXPECT_EQ(neighbours.engine->Study->GetStudyTitle().trimmed(), "Beta again");
    EXPECT_EQ(neighbours.engine->Study->GetExecuTitle().trimmed(), "Run " + QString::number(n));
    EXPECT_TRUE(neighbours.location.LocateStudyExecution("S1", n));
  }
  EXPECT_TRUE(commands.windows.empty());  // the windows of a copy are gone
}

TEST(StudyTemplateRecords, RawCopyRewritesIdAndTitleAndClearsTheTag) {
  testing::TestNeighbours neighbours(tables::XBaseKind);
  testing::TestStudyCommands commands;
  platform::ui::MessageAnswerer messages;
  neighbours.StoreStudy("S1", 1, "Beta");
  // Execution 2 is stored with its tag set, so that the copy can be seen to drop it.
  neighbours.StoreStudy("S1", 2, "Beta", true);
  neighbours.StoreCableRows({{1, "s", "", "A"}});
  TNavigatorForm form;
  form.PageControl1->setCurrentIndex(kStudyPage);
  form.PageControl1Change();
  form.CopyStudyRecords("(S1) Beta", "NEW", "A much longer title");
  ASSERT_TRUE(neighbours.location.LocateStudyExecution("NEW", 2));
  tables::TDBBaseTableStudy& study = *neighbours.engine->Study;
  std::string record;
  study.GetCurrentRecord(record);
  // The first character of a raw xBase record is its deletion mark, so the id starts at position
  // 1. It fills ten characters: NEW and seven blanks, with nothing left of the old id.
  EXPECT_EQ(record.substr(1, 10), "NEW       ");
  // The new title is longer than "Beta", which shows that the whole field is rewritten and not
  // just the length of the old text.
  EXPECT_EQ(study.GetStudyTitle().trimmed(), "A much longer title");
  EXPECT_FALSE(study.GetTag());
  // The execution's own title is copied as it was; the id, the study title and the tag are what
  // changes.
  EXPECT_EQ(study.GetExecuTitle().trimmed(), "Beta run 2");
  EXPECT_TRUE(neighbours.location.LocateStudyCable("NEW", 2, "T1"));
  EXPECT_TRUE(neighbours.location.LocateCalcType("NEW", 2));
  // The template keeps its own rows and tag.
  ASSERT_TRUE(neighbours.location.LocateStudyExecution("S1", 2));
  EXPECT_TRUE(study.GetTag());
  EXPECT_EQ(commands.tablesReopened, 1);
  EXPECT_EQ(form.StudyTreeView->currentItem()->text(0), "(NEW) A much longer title");
}

TEST_P(StudyCommands, OpeningSkipsOpenExecutionsAndTellsWhenOneIsAskedFor) {
  for (int n : {1, 2, 3}) StoreExecution("S1", n, "Beta", "Run " + QString::number(n));
  auto form = Open();
  QTreeWidgetItem* study = form->FindExecutionNode("S1", 1)->parent();
  // Execution 2 is marked open by its image alone, with no window behind it. The image is what the
  // commands go by.
  TNavigatorForm::SetImageIndex(study->child(1), kExecutionOpenImage);
  form->StudyTreeView->setCurrentItem(study);
  form->EditStudyButtonClick();
  ASSERT_EQ(commands.windows.size(), 2u);
  EXPECT_EQ(commands.windows[0]->ExecutionNumber, 1);
  EXPECT_EQ(commands.windows[1]->ExecutionNumber, 3);
  // Two windows are opened by one command, so neither is maximised; the next test has a single
  // one, which is.
  EXPECT_EQ(commands.shownMaximised, (std::vector<bool>{false, false}));
  // One entry for two windows: the other studies' windows are minimised once for the command, not
  // once for each execution.
  EXPECT_EQ(commands.minimisedFor, std::vector<QString>{"Beta"});
  EXPECT_TRUE(messages.Messages().empty());
  for (int e = 0; e < 3; ++e) EXPECT_EQ(TNavigatorForm::ImageIndex(study->child(e)), kExecutionOpenImage);
  EXPECT_GE(commands.navigatorHidden, 1);  // "Hide on edit" is checked

  // Asked for by itself, an open execution gives message 1031, whereas it was skipped silently as
  // part of its study.
  form->StudyTreeView->setCurrentItem(study->child(2));
  form->EditStudyButtonClick();
  EXPECT_EQ(messages.Last().number, 1031);
  EXPECT_EQ(messages.Last().text, "Execution 'Run 3' already opened.");
  EXPECT_EQ(commands.windows.size(), 2u);

  // A closed window gives its node back.
  commands.windows.erase(commands.windows.begin());
  EXPECT_EQ(TNavigatorForm::ImageIndex(study->child(0)), kExecutionClosedImage);
}

TEST_P(StudyCommands, OneExecutionOpensMaximisedWithItsNumberWhenAsked) {
  StoreExecution("S1", 4, "Beta", "Run 4");
  auto form = Open();
  // With this box off, opening the execution must leave the navigator visible, hence the count of
  // 0 below.
  form->HideOnEditCB->setChecked(false);
  form->ViewExecutionNumberCB->setChecked(true);
  form->StudyTreeView->setCurrentItem(form->FindExecutionNode("S1", 4));
  form->StudyTreeViewDblClick();
  ASSERT_EQ(commands.windows.size(), 1u);
  EXPECT_EQ(commands.windows[0]->windowTitle(), "Exec. 4 - Run 4");
  EXPECT_EQ(commands.shownMaximised, std::vector<bool>{true});
  EXPECT_EQ(commands.navigatorHidden, 0);
}

// A double click on a study opens its list of executions and closes it again;
// it opens no window.
TEST_P(StudyCommands, ADoubleClickOnAStudyOpensAndClosesItsExecutions) {
  StoreRowsEverywhere("S1", 1);
  auto form = Open();
  // The tree has to be shown and laid out, or visualItemRect would give no usable place to click
  // at.
  form->show();
  QTreeWidgetItem* study = form->FindExecutionNode("S1", 1)->parent();
  study->setExpanded(false);
  const auto doubleClick = [&form, study] {
    QWidget* viewport = form->StudyTreeView->viewport();
    const QPointF at = form->StudyTreeView->visualItemRect(study).center();
    // Qt delivers a real double click as press, release, double click and release. Sending the
    // whole series to the viewport lets the tree's own expansion and the form's handler both run;
    // if each toggled the node, it would end where it began.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
      // On a release the button is no longer among those held, so the state is empty for that
      // event.
      const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
      QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
      QApplication::sendEvent(viewport, &event);
    }
  };
  doubleClick();
  EXPECT_TRUE(study->isExpanded());
  doubleClick();
  EXPECT_FALSE(study->isExpanded());
  EXPECT_TRUE(commands.windows.empty());
}

TEST_P(StudyCommands, DeletingAStudyTakesOnlyItsClosedExecutionsAfterOneQuestion) {
  for (int n : {1, 2, 3}) StoreRowsEverywhere("S1", n);
  auto form = Open();
  QTreeWidgetItem* study = form->FindExecutionNode("S1", 1)->parent();
  // Child 1 is execution 2; it counts as open from here on and has to survive the deletion of its
  // study.
  TNavigatorForm::SetImageIndex(study->child(1), kExecutionOpenImage);
  form->StudyTreeView->setCurrentItem(study);
  // A single answer is queued for the two executions that go, so a question for each of them would
  // show in the message numbers.
  messages.Answer(IdYes);
  form->DeleteStudyOrExecution(true);
  EXPECT_EQ(messages.Numbers(), std::vector<int>{1171});
  ASSERT_EQ(study->childCount(), 1);
  EXPECT_EQ(TNavigatorForm::StudyExecRec(study->child(0)).ExecuNo, 2);
  EXPECT_EQ(RowsEverywhere("S1", 1), 0);
  EXPECT_EQ(RowsEverywhere("S1", 3), 0);
  EXPECT_EQ(RowsOf("STUDYHED", "S1", 2), 1);
  // Counts executions 1 and 3, not the rows removed with them.
  EXPECT_EQ(form->DeletedItemsCount, 2);
  EXPECT_EQ(commands.tablesReopened, 1);

  // Every execution open: nothing to ask, nothing goes.
  messages.Clear();
  form->DeleteStudyOrExecution(true);
  EXPECT_TRUE(messages.Messages().empty());
  EXPECT_EQ(RowsOf("STUDYHED", "S1", 2), 1);
  EXPECT_EQ(form->StudyTreeView->topLevelItemCount(), 1);
}

TEST_P(StudyCommands, TheOnlyExecutionGoesWithItsStudyOnlyInTagMode) {
  StoreRowsEverywhere("S1", 1);
  // A second study remains after S1 has gone, so the test can also see where the selection moves.
  neighbours.StoreStudy("S9", 1, "Zeta");
  auto form = Open();
  QTreeWidgetItem* only = form->FindExecutionNode("S1", 1);
  form->StudyTreeView->setCurrentItem(only);
  // Outside tag mode the last execution of a study is refused with message 1172 and no question is
  // asked.
  form->DeleteStudyOrExecution(true);
  EXPECT_EQ(messages.Numbers(), std::vector<int>{1172});
  EXPECT_EQ(RowsOf("STUDYHED", "S1", 1), 1);

  // Tag mode turns the refusal into question 1170; No and then Yes are tried on the same selected
  // node.
  form->TagCheckMode->setChecked(true);
  messages.Clear();
  messages.Answer(IdNo);
  form->DeleteStudyOrExecution(true);
  EXPECT_EQ(messages.Numbers(), std::vector<int>{1170});
  EXPECT_EQ(RowsOf("STUDYHED", "S1", 1), 1);

  messages.Answer(IdYes);
  form->DeleteStudyOrExecution(true);
  EXPECT_EQ(RowsEverywhere("S1", 1), 0);
  EXPECT_EQ(form->FindExecutionNode("S1", 0), nullptr);
  ASSERT_EQ(form->StudyTreeView->topLevelItemCount(), 1);
  // The deleted node was the current one, so the selection has to pass to the study that is left.
  EXPECT_EQ(form->StudyTreeView->currentItem(), form->StudyTreeView->topLevelItem(0));
}

TEST_P(StudyCommands, OpenOrLockedExecutionsStay) {
  for (int n : {1, 2}) StoreRowsEverywhere("S1", n);
  auto form = Open();
  QTreeWidgetItem* open = form->FindExecutionNode("S1", 1);
  TNavigatorForm::SetImageIndex(open, kExecutionOpenImage);
  form->StudyTreeView->setCurrentItem(open);
  form->DeleteStudyOrExecution(false);
  // An open execution is refused at once with message 1032, before its lock or its rows come into
  // play.
  EXPECT_EQ(messages.Numbers(), std::vector<int>{1032});

  // Locked by another user after the tree was read.
  form->StudyTreeView->setCurrentItem(form->FindExecutionNode("S1", 2));
  // The lock name joins the id S1 and the number 2. It is set after the form is open, so the tree
  // knows nothing of it and the deletion has to ask for the lock itself.
  neighbours.locks["STUDYHED|S12"] = "OTHER";
  messages.Clear();
  form->DeleteStudyOrExecution(false);
  EXPECT_EQ(messages.Numbers(), std::vector<int>{1276});
  // All rows are still there: 5 for xBase and 6 for Access, so the refusal comes before any table
  // is touched.
  EXPECT_EQ(RowsEverywhere("S1", 2), IsXBase() ? 5 : 6);
  EXPECT_NE(form->FindExecutionNode("S1", 2), nullptr);

  // The study: the open execution stays unasked; the locked one stays and the
  // user is told why, with its holder.
  form->StudyTreeView->setCurrentItem(form->FindExecutionNode("S1", 2)->parent());
  messages.Clear();
  form->DeleteStudyOrExecution(true);
  // The confirming question does not appear, because neither execution can go: number 1 is open
  // and number 2 is locked.
  EXPECT_EQ(messages.Numbers(), std::vector<int>{1276});
  EXPECT_TRUE(messages.Last().text.startsWith("Error! Cannot delete a locked execution.\n\n"));
  EXPECT_TRUE(messages.Last().text.endsWith(" (locked by OTHER)")) << messages.Last().text.toStdString();
  EXPECT_EQ(RowsEverywhere("S1", 2), IsXBase() ? 5 : 6);
  EXPECT_EQ(form->StudyTreeView->topLevelItemCount(), 1);
}

// An execution of layers and no cables: its rows are not all reached through
// its cable list, yet none may stay behind to name its duct bank.
TEST_P(StudyCommands, AnExecutionWithoutCablesLeavesNoRowAndItsDuctbankCanGo) {
  // Execution 2 is complete and of the same study; it shows at the end that the deletion of number
  // 1 takes no rows but its own.
  StoreRowsEverywhere("S1", 2);
  neighbours.StoreStudy("S1", 1, "Beta");
  tables::TDBBaseEngine& engine = *neighbours.engine;
  // This calculation row names no cable, so a deletion that walks the cable list would find
  // nothing to remove in the other tables.
  engine.Calctype->Append();
  engine.Calctype->SetIdStudy("S1");
  engine.Calctype->SetExecuNo(1);
  ASSERT_TRUE(engine.Calctype->Post());
  // Study rows of a cable the execution no longer lists.
  engine.StudCab->Append();
  engine.StudCab->SetIdStudy("S1");
  engine.StudCab->SetExecuNo(1);
  engine.StudCab->SetIdCab("GONE");
  ASSERT_TRUE(engine.StudCab->Post());
  engine.Alsss->Append();
  engine.Alsss->SetIdStudy("S1");
  engine.Alsss->SetExecuNo(1);
  engine.Alsss->SetIdCab("GONE");
  ASSERT_TRUE(engine.Alsss->Post());
  if (!IsXBase()) {
    // Layer rows are stored for Access only; they name duct bank D3 and would keep it in use if
    // they stayed behind.
    for (int layer : {1, 2}) {
      tables::TDBBaseTableMultipleLayerInstallation& layers = *engine.MultipleLayerInstallation;
      layers.Append();
      layers.SetIdStudy("S1");
      layers.SetExecuNo(1);
      layers.SetLayerNo(layer);
      layers.SetDuctbankId("D3");
      ASSERT_TRUE(layers.Post());
    }
  }
  engine.Ductbank->Append();
  engine.Ductbank->SetDuctbankId("D3");
  engine.Ductbank->SetDuctbank("LAYERED");
  ASSERT_TRUE(engine.Ductbank->Post());
  auto form = Open();
  form->StudyTreeView->setCurrentItem(form->FindExecutionNode("S1", 1));
  form->DeleteStudyOrExecution(false);
  EXPECT_TRUE(messages.Messages().empty());
  // Checked table by table, so a failure names the one that kept a row.
  for (const char* table : kExecutionTables) EXPECT_EQ(RowsOf(table, "S1", 1), 0) << table;
  EXPECT_EQ(RowsEverywhere("S1", 2), IsXBase() ? 5 : 6);

  form->PageControl1->setCurrentIndex(kDuctbankPage);
  form->PageControl1Change();
  form->Libraries[kDuctbankPage].tree->setCurrentItem(form->FindDuctbankNode("LAYERED"));
  messages.Answer(IdYes);
  form->Libraries[kDuctbankPage].deleteButton->click();
  // Just the confirming question comes up and no refusal, so no row names the duct bank any more.
  EXPECT_EQ(messages.Numbers(), std::vector<int>{1364});
  EXPECT_EQ(form->FindDuctbankNode("LAYERED"), nullptr);
}

TEST(StudyDeletionTransaction, AFailedCalculationRowDeleteLeavesTheWholeExecution) {
  testing::TestNeighbours neighbours(tables::AccessKind);
  testing::TestStudyCommands commands;
  platform::ui::MessageAnswerer messages;
  neighbours.StoreStudy("S1", 1, "Beta");
  neighbours.StoreStudy("S1", 2, "Beta");
  neighbours.StoreCableRows({{1, "s", "", "A"}});
  QSqlQuery sql(neighbours.data.ADOVelcorConnection.Database());
  ASSERT_TRUE(sql.exec("insert into CALCTYPE (IDSTUDY, EXECUNO) values ('S1', 2)"));
  // The trigger, in SQLite's syntax, makes deletes on CALCTYPE fail, so the deletion breaks off
  // after it has begun.
  ASSERT_TRUE(sql.exec("create trigger refuse before delete on CALCTYPE begin select raise(abort, 'refused'); end"));
  TNavigatorForm form;
  form.StudyViewInstallationCB->setChecked(false);
  form.PageControl1->setCurrentIndex(kStudyPage);
  form.PageControl1Change();
  form.StudyTreeView->setCurrentItem(form.FindExecutionNode("S1", 2));
  form.DeleteStudyOrExecution(false);
  EXPECT_EQ(messages.Last().kind, platform::ui::MessageKind::Error);
  // One row left in each of the four tables: what had been deleted before the failure is rolled
  // back with the rest.
  for (const char* table : {"STUDYHED", "CALCTYPE", "STUDCAB", "CABLES_INST"}) {
    ASSERT_TRUE(sql.exec(QStringLiteral("select count(*) from %1 where IDSTUDY='S1' and EXECUNO=2").arg(table)));
    ASSERT_TRUE(sql.next());
    EXPECT_EQ(sql.value(0).toInt(), 1) << table;
  }
  EXPECT_NE(form.FindExecutionNode("S1", 2), nullptr);
  // The counter moves only for executions that are really gone, and the node stays in the tree for
  // the same reason.
  EXPECT_EQ(form.DeletedItemsCount, 0);
}

TEST_P(StudyCommands, DroppingAnExecutionOnItsStudyMakesACopyWithTheNextNumber) {
  StoreExecution("S1", 1, "Beta", "Run 1");
  StoreExecution("S1", 2, "Beta", "Run 2");
  auto form = Open();
  QTreeWidgetItem* source = form->FindExecutionNode("S1", 1);
  QTreeWidgetItem* study = source->parent();
  form->StudyTreeView->setCurrentItem(source);
  // The drag source is the current node, so it has to be selected before the drag-over and the
  // drop are called.
  EXPECT_TRUE(form->StudyTreeViewDragOver(form->StudyTreeView, study));
  form->StudyTreeViewDragDrop(form->StudyTreeView, study);
  ASSERT_EQ(study->childCount(), 3);
  QTreeWidgetItem* copy = study->child(2);
  EXPECT_EQ(copy->text(0), "Copy of Run 1");
  // The copy takes the number after the study's last one, 2 + 1 = 3, and not one next to its
  // source.
  EXPECT_EQ(TNavigatorForm::StudyExecRec(copy).ExecuNo, 3);
  ASSERT_TRUE(neighbours.location.LocateStudyExecution("S1", 3));
  EXPECT_EQ(neighbours.engine->Study->GetExecuTitle().trimmed(), "Copy of Run 1");
  EXPECT_TRUE(commands.windows.empty());

  // A study is not dropped on itself, nor anything on an execution.
  form->StudyTreeView->setCurrentItem(study);
  // Dropping is refused for a study on itself, and likewise when the target is an execution.
  EXPECT_FALSE(form->StudyTreeViewDragOver(form->StudyTreeView, study));
  EXPECT_FALSE(form->StudyTreeViewDragOver(form->StudyTreeView, copy));
}

TEST_P(StudyCommands, PastingACutExecutionMovesItToTheOtherStudy) {
  StoreExecution("S1", 1, "Beta", "Run 1");
  StoreExecution("S1", 2, "Beta", "Run 2");
  StoreExecution("S2", 1, "Gamma", "Other 1");
  auto form = Open();
  form->StudyTreeView->setCurrentItem(form->FindExecutionNode("S1", 2));
  form->StudyViewCutClick();
  // Cutting only marks the node and remembers it in CutNode; no row changes until the paste.
  EXPECT_EQ(TNavigatorForm::StateIndex(form->CutNode), kCutImage);
  QTreeWidgetItem* target = form->FindExecutionNode("S2", 1)->parent();
  form->StudyTreeView->setCurrentItem(target);
  // The popup handler works out which menu items are enabled, so it is called before the paste
  // item is looked at.
  form->PopupMenuStudyPopup();
  EXPECT_TRUE(form->StudyViewPaste->isEnabled());
  form->StudyViewPasteClick();
  EXPECT_EQ(form->CutNode, nullptr);
  EXPECT_EQ(form->FindExecutionNode("S1", 2), nullptr);
  // The old row has to be gone as well as the new one present, otherwise the paste would have been
  // a copy.
  EXPECT_FALSE(neighbours.location.LocateStudyExecution("S1", 2));
  // The number is the next one of the target study, 1 + 1 = 2; that it equals the old number is
  // chance.
  ASSERT_TRUE(neighbours.location.LocateStudyExecution("S2", 2));
  EXPECT_EQ(neighbours.engine->Study->GetExecuTitle().trimmed(), "Run 2");
  EXPECT_EQ(neighbours.engine->Study->GetStudyTitle().trimmed(), "Gamma");
  ASSERT_EQ(target->childCount(), 2);
  EXPECT_EQ(target->child(1)->text(0), "Run 2");
  EXPECT_EQ(form->StudyTreeView->currentItem(), target);
}

TEST_P(StudyCommands, PasteIsOfferedOnlyIntoAnotherStudy) {
  StoreExecution("S1", 1, "Beta", "Run 1");
  StoreExecution("S1", 2, "Beta", "Run 2");
  StoreExecution("S2", 1, "Gamma", "Other 1");
  auto form = Open();
  QTreeWidgetItem* beta = form->FindExecutionNode("S1", 1)->parent();
  form->StudyTreeView->setCurrentItem(beta->child(0));
  form->StudyViewCutClick();
  form->StudyTreeView->setCurrentItem(beta);
  // The cut execution already belongs to this study, so there is nowhere to move it.
  EXPECT_FALSE(form->StudyViewPaste->isEnabled());
  form->StudyTreeView->setCurrentItem(form->FindExecutionNode("S2", 1));
  EXPECT_FALSE(form->StudyViewPaste->isEnabled());  // not on an execution
  EXPECT_FALSE(form->StudyViewCut->isEnabled());    // the study's only execution
  // Copy forgets the cut mark.
  form->StudyTreeView->setCurrentItem(beta);
  // A copy replaces the earlier cut: the mark on the first execution goes, CutNode is null and the
  // study is remembered in CopiedNode instead.
  form->StudyViewCopyClick();
  EXPECT_EQ(TNavigatorForm::StateIndex(beta->child(0)), kNoStateImage);
  EXPECT_EQ(form->CutNode, nullptr);
  EXPECT_EQ(form->CopiedNode, beta);
  // A rebuilt tree forgets both.
  form->GeneralRefreshTreeView();
  EXPECT_EQ(form->CopiedNode, nullptr);
}

TEST_P(StudyCommands, WithoutTheStudyRightADropOrPasteWritesNothing) {
  StoreExecution("S1", 1, "Beta", "Run 1");
  StoreExecution("S2", 1, "Gamma", "Other 1");
  // Rights are set up for a shared database, with no right left on the study table.
  neighbours.shared = true;
  neighbours.rights["STUDYHED"] = 0;
  auto form = Open();
  QTreeWidgetItem* target = form->FindExecutionNode("S2", 1)->parent();
  form->StudyTreeView->setCurrentItem(form->FindExecutionNode("S1", 1));
  // The handlers are called directly, past any disabled menu item, so the check inside each
  // handler is what is tested.
  form->StudyTreeViewDragDrop(form->StudyTreeView, target);
  ASSERT_EQ(messages.Count(), 1u);
  EXPECT_TRUE(messages.Last().text.startsWith("No access right to create new executions"));
  form->StudyViewCutClick();
  form->StudyTreeView->setCurrentItem(target);
  // Pasting a cut execution would remove it from its old study, so the message is about the right
  // to delete, not the right to create.
  form->StudyViewPasteClick();
  EXPECT_TRUE(messages.Last().text.startsWith("No access right to delete executions"));
  // Number 2 is what the drop or the paste would have created in S2.
  EXPECT_FALSE(neighbours.location.LocateStudyExecution("S2", 2));
  EXPECT_TRUE(neighbours.location.LocateStudyExecution("S1", 1));
  EXPECT_EQ(target->childCount(), 1);
}

// The historical-load simulation's side of opening an execution for a day.
class RankedDays : public RankedDayRequests {
 public:
  RankedDays() { RankedDayRequestsService().Wire(this); }
  ~RankedDays() override { RankedDayRequestsService().Wire(nullptr); }
  int RankingReportTag() override { return tag; }
  // Two different days are returned, so the recorded request shows which way the day was chosen.
  QString ChosenPeriodDay(bool lastWeekFromItsStart) override {
    return lastWeekFromItsStart ? QStringLiteral("06/25/2004") : QStringLiteral("07/01/2004");
  }
  bool RequestInitialRunData(const QString& day, const QString& idStudy, int execuNo) override {
    // Recorded as day, study id and execution number with bars between; the id is trimmed because
    // it may arrive padded.
    requests << day + u'|' + idStudy.trimmed() + u'|' + QString::number(execuNo);
    // The tag changes only through a request, so RankingReportTag tells the outcome of the last
    // one, as it would after a real run.
    tag = hasData ? 2 : 0;
    return hasData;
  }
  int tag = 0;
  bool hasData = false;
  QStringList requests;
};

TEST_P(StudyCommands, AConnectedExecutionIsOpenedForTheChosenDaysInitialRunCurrents) {
  StoreExecution("S1", 1, "Beta", "Run 1");
  neighbours.pexalSystem = true;
  RankedDays days;
  auto form = Open();
  QTreeWidgetItem* node = form->FindExecutionNode("S1", 1);
  // The image marks the execution as connected and closed; the commands take the path through the
  // chosen day because of it.
  TNavigatorForm::SetImageIndex(node, kPexalClosedImage);
  form->StudyTreeView->setCurrentItem(node);

  // A what-if execution of a day that was never calculated opens nothing.
  commands.dialogAnswer = TNewStudyExecAnswers{"", "", "Run 1 more circuits", "01/02/26", "", 0, true, true};
  form->NewStudyButtonClick();
  EXPECT_TRUE(commands.proposed.back().WhatIfOffered);
  EXPECT_EQ(days.requests, QStringList{"07/01/2004|S1|1"});
  EXPECT_EQ(messages.Last().text,
            "ERROR! No ampacities found on specified date 07/01/2004 because no calculation has been done yet for that "
            "day. Select the \"Pexal System\" page tab from the Navigator and make all calculations first...");
  EXPECT_TRUE(commands.windows.empty());

  // The execution itself opens with its own data after a warning, and can be saved.
  form->EditStudyButtonClick();
  // Opening the execution itself asks for the day with lastWeekFromItsStart set, while the new
  // execution above asked without it.
  EXPECT_EQ(days.requests.last(), "06/25/2004|S1|1");
  EXPECT_TRUE(messages.Last().text.startsWith("WARNING! No ampacities found on specified date 06/25/2004"));
  ASSERT_EQ(commands.windows.size(), 1u);
  // Without the day's currents the window holds the execution's own data, so it stays open for
  // saving.
  EXPECT_FALSE(commands.windows[0]->ViewMode);
  EXPECT_EQ(TNavigatorForm::ImageIndex(node), kPexalOpenImage);
  // Closing the window gives the node its connected closed image again, not the one of an ordinary
  // execution.
  commands.windows.clear();
  EXPECT_EQ(TNavigatorForm::ImageIndex(node), kPexalClosedImage);

  // With the day's currents it is only viewed; a what-if execution of it is made.
  days.hasData = true;
  form->StudyTreeView->setCurrentItem(node);
  form->EditStudyButtonClick();
  ASSERT_EQ(commands.windows.size(), 1u);
  // The window now holds the day's currents instead of the stored ones, so saving is barred and
  // the title says so.
  EXPECT_TRUE(commands.windows[0]->ViewMode);
  EXPECT_TRUE(commands.windows[0]->windowTitle().endsWith(" (view mode)"));
  commands.windows.clear();
  form->StudyTreeView->setCurrentItem(node);
  form->NewStudyButtonClick();
  ASSERT_EQ(commands.windows.size(), 1u);
  // A what-if execution gets a number of its own, so it can be edited although it starts from the
  // same day's currents.
  EXPECT_TRUE(commands.windows[0]->WhatIfMode);
  EXPECT_FALSE(commands.windows[0]->ViewMode);
}

// Each test of the fixture runs twice, and the name given here tells in the output which engine
// failed.
INSTANTIATE_TEST_SUITE_P(Backends, StudyCommands, ::testing::Values(tables::XBaseKind, tables::AccessKind),
                         [](const auto& info) { return info.param == tables::XBaseKind ? "XBase" : "Access"; });

}  // namespace
}  // namespace velcor::navigator
