/*
 * Runs the solve command, its dialog, the launch panel and the connecting of executions against a
 * small Access study table in a temporary folder. Fakes for the solver data, the result store and
 * the engines record what they are asked, so a test can show that nothing was calculated. The
 * service callbacks log their calls into the fixture, which makes the order of steps checkable,
 * and message boxes get their answers from the fixture too. The connection tests build on the same
 * fixture and rows, with a scripted check that either refuses with a message number or lets the
 * connection through.
 */
#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <optional>

#include "platform/sql/access_command.h"
#include "platform/sql/access_connection.h"
#include "platform/ui/message_answerer.h"
#include "testing/temp_folder.h"
#include "velcor/execution/historical_run_folder.h"
#include "velcor/historical/tests/run_folder_files.h"
#include "velcor/historical/execution_connection.h"
#include "velcor/historical/ui/pexal_launch_panel.h"
#include "velcor/historical/ui/pexal_system_solve.h"
#include "velcor/historical/ui/pexal_system_solve_form.h"
#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/dao_data.h"
#include "velcor/tables/dao_engine.h"
#include "velcor/tables/dao_table_study.h"

namespace velcor::historical {
namespace {

// Answers with fixed values and reports no full day, readings or load status. The one thing it
// remembers is which executions were marked modified.
class NoData : public BatchSolverData {
 public:
  // One "study|number" text for each call, such as "ST1|1", in call order.
  QStringList modified;
  int CableResistanceMethod() override { return 1; }
  int SystemFrequency() override { return 0; }
  QString ExecutionTitle(const QString&, int n) override { return "Execution " + QString::number(n); }
  void MarkExecutionModified(const QString& s, int n) override { modified << s + "|" + QString::number(n); }
  void SetExecutionTimeline(const QString&, int, const QString&) override {}
  bool HasFullDay(const QString&, const QString&) override { return false; }
  QList<double> DayReadings(const QString&, const QString&) override { return {}; }
  std::optional<QString> LoadStatus(const QString&) override { return std::nullopt; }
  void ClearSimulationResults(const QString&, const QString&, int) override {}
};

// Every load still in the initiation run; no day ever calculated.
class FreshStore : public HistoricalRunStore {
 public:
  // A single day keeps the list non-empty, so a refused run is refused for the initiation state
  // and not for lack of days.
  QStringList DaysFrom(const QString&) override { return {"01/15/1996"}; }
  bool AllLoadsInInitiationRun() override { return true; }
  bool HasLastSimulation() override { return false; }
  void ClearAllResults() override {}
  void ClearExecutionResults(const QString&, int) override {}
  void ClearDayResults(const QString&, const QString&, int) override {}
  QStringList DisconnectedLoadNames() override { return {}; }
  bool StoreInitialRunData(const QString&, const QStringList&, const QStringList&, const QStringList&) override {
    return true;
  }
  bool ImportDayResults(const QString&, int&) override { return true; }
  bool Import24hrResults(const QString&, QStringList&, QStringList&) override { return true; }
  QString PutLoadInService(const QString&) override { return {}; }
  void SetLastSimulationDate(const QString&) override {}
  void BuildYearAndFinalResults() override {}
  void MarkExecutionSolved(const QString&, int) override {}
};

// Counts the calls and fails them, so runs == 0 proves that no engine was started.
class NoEngines : public HistoricalEngineRunner {
 public:
  int runs = 0;
  Outcome Run(Engine, const QString&, bool) override {
    ++runs;
    return Outcome::Failed;
  }
  bool LeftMinimized() const override { return false; }
};

// STUDYHED of an Access study database: ST1/1 connected and modified, ST2/2
// connected, ST3/3 modified but not connected.
class SolveDialog : public ::testing::Test {
 protected:
  // The order matters: the database file must exist before the connection opens, and the table
  // must be created from the catalogue before study opens on it.
  void SetUp() override {
    const QString path = Folder();
    platform::sql::AccessConnection::CreateDatabase(path + "VelcorData.mdb");
    data.SetFolders(path, path);
    data.ADOVelcorConnection.Open();
    platform::sql::AccessCommand command(data.ADOVelcorConnection);
    command.SetText(tables::AccessCreateTableStatement(tables::StudyCatalogue()));
    command.Execute();
    study.SetADOTableConnect(&data.ADOStudyTable);
    study.Open();
    AddExecution("ST1", 1, "Feeder A", "Y", true);
    AddExecution("ST2", 2, "Feeder B", "Y", false);
    AddExecution("ST3", 3, "Feeder C", "N", true);
    services.study = &study;
    services.data = &solverData;
    services.store = &store;
    services.engines = &engines;
    services.programFolder = Folder();
    services.deckFolder = Folder();
    // Keeps the error count and the last line of the log, joined by a blank, for instance "1
    // Error! ...".
    services.showSolveLogSummary = [this](int errors, const QString& log) {
      summaries << QString::number(errors) + " " + testing::Lines(log).last();
    };
    // The count tells whether a solve got as far as checking the period, and the regeneration
    // callback below reads it to show which came first.
    services.checkHistoricalPeriod = [this] {
      ++periodChecks;
      return QStringLiteral("01/31/2000");
    };
    services.refreshLoadList = [] {};
    services.refreshPage = [this] { ++pageRefreshes; };
    // Notes how many period checks had run by then. "ST1|1 after 0 checks" proves that the
    // execution was written again before the period was looked at.
    services.regenerateExecution = [this](const QString& idStudy, int execuNo) {
      regenerated << idStudy + "|" + QString::number(execuNo) + " after " + QString::number(periodChecks) + " checks";
      return regenerates;
    };
  }
  QString Folder() const { return QString::fromStdString(folder.Path().string()) + "/"; }
  // The id is padded to ten characters, so "ST1" is stored with seven blanks after it; Compatible
  // pads in the same way to find the row. The ASSERT ends this helper only, not the test that
  // called it.
  void AddExecution(const QString& id, int n, const QString& title, const QString& pexal, bool tag2) {
    study.Append();
    study.SetIdStudy(id.leftJustified(10));
    study.SetExecuNo(n);
    study.SetStudyTitle("Study " + id);
    study.SetExecuTitle(title);
    study.SetPexalCompatible(pexal);
    study.SetTag2(tag2);
    ASSERT_TRUE(study.Post());
  }

  // Members are destroyed in reverse order, so study closes before data, to whose command and data
  // set it holds references, and the folder with the database file goes last.
  velcor::testing::TempFolder folder;
  tables::TDAOData data;
  tables::TDBDAOTableStudy study{data.ADOVelcorDataSet, &data.ADOVelcorCommand};
  NoData solverData;
  FreshStore store;
  NoEngines engines;
  PexalSolveServices services;
  QStringList summaries;
  int periodChecks = 0;
  int pageRefreshes = 0;
  QStringList regenerated;
  bool regenerates = true;
  // Takes the place of the user at message boxes: Answer sets the reply, while Last and Count tell
  // what was shown.
  platform::ui::MessageAnswerer answers;
};

// The list must hold executions that are both connected and modified. ST2 is not modified and ST3
// is not connected, which leaves ST1.
TEST_F(SolveDialog, ModifiedExecutionsAreListedOnChoiceAndOneMustBeSelected) {
  TPexalSystemSolveForm form(study, solverData, Folder(), Folder());
  EXPECT_EQ(form.windowTitle(), "Solve");
  EXPECT_EQ(form.SolveItemIndex(), 0);
  form.ModifiedExecutionsRB->setChecked(true);
  ASSERT_EQ(form.ModifiedExecutionsLB->count(), 1);
  EXPECT_EQ(form.ModifiedExecutionsLB->item(0)->text(), "Execution \"Feeder A\" from study \"Study ST1\"");
  // Four fields parted by bars: study, number, title and time line date. The last one holds a
  // placeholder text until the run folder has been read.
  EXPECT_EQ(form.ExecListInfo, QStringList{"ST1|1|Feeder A|time line date"});

  form.show();
  // Solve without a selection shows a message and leaves the dialog open, so the user can still
  // choose.
  form.SolveButton->click();
  EXPECT_EQ(answers.Last().text, "No item selected! Please select an item...");
  EXPECT_TRUE(form.isVisible());

  // Choosing all executions empties the list and going back fills it anew, so a selection has to
  // be made after the last switch.
  form.AllExecutionsRB->setChecked(true);
  EXPECT_EQ(form.ModifiedExecutionsLB->count(), 0);
  form.ModifiedExecutionsRB->setChecked(true);
  EXPECT_EQ(form.ModifiedExecutionsLB->count(), 1);
  form.ModifiedExecutionsLB->item(0)->setSelected(true);

  // The selected execution has no run folder: it is refused and marked modified.
  QStringList runList, messages;
  // The return value counts the refused executions. ST1 has no run folder yet, so the result is 1,
  // the run list stays empty and the refusal is passed on to MarkExecutionModified.
  EXPECT_EQ(form.ListSelectedModifiedExecutions(runList, messages), 1);
  EXPECT_TRUE(runList.isEmpty());
  EXPECT_EQ(solverData.modified, QStringList{"ST1|1"});
  // Once the folder exists the same call refuses nothing, and the row's last field becomes "-" in
  // place of the placeholder.
  testing::WriteConnectedRunFolder(execution::HistoricalRunFolder(Folder(), "ST1", 1), "ST1", {"L1"});
  EXPECT_EQ(form.ListSelectedModifiedExecutions(runList, messages), 0);
  EXPECT_EQ(runList, QStringList{"ST1|1|Feeder A|-"});

  form.SolveButton->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
}

// Goes through three ways to stop early: the label for modified executions is showing, the user
// answers No, or the store says the initiation run is still to be done. The last one ends as Ran,
// because the refusal is written to the log and comes back in the summary.
TEST_F(SolveDialog, RefusalsCalculateNothing) {
  PexalLaunchChoices choices;
  choices.modifiedLabelVisible = true;
  EXPECT_EQ(PexalSystemSolve(choices, services).end, PexalSolveEnd::Refused);
  EXPECT_TRUE(answers.Last().text.contains("\"Solve for all...\""));

  // Not confirmed.
  choices.modifiedLabelVisible = false;
  // The answer must be set before the call, as PexalSystemSolve asks its question and goes on
  // without returning to the test.
  answers.Answer(platform::ui::IdNo);
  EXPECT_EQ(PexalSystemSolve(choices, services).end, PexalSolveEnd::Declined);
  EXPECT_EQ(answers.Last().text, "Do you want to launch the simulation?");
  EXPECT_TRUE(summaries.isEmpty());

  // Every load still in the initiation run.
  for (const auto& [study, n] : {std::pair{QString("ST1"), 1}, std::pair{QString("ST2"), 2}})
    testing::WriteConnectedRunFolder(execution::HistoricalRunFolder(Folder(), study, n), study, {"L1"});
  answers.Answer(platform::ui::IdYes);
  const PexalSolveOutcome outcome = PexalSystemSolve(choices, services);
  EXPECT_EQ(outcome.end, PexalSolveEnd::Ran);
  EXPECT_EQ(summaries, QStringList{"1 Error! Initiation run for all loads is required first with option \"Solve for "
                                   "all loads\" before using this option."});
  // -1 stands for no new count of modified executions, unlike the cancelled dialog, which returns
  // a real one.
  EXPECT_EQ(outcome.modifiedCount, -1);
  EXPECT_EQ(engines.runs, 0);
  // The confirmed run checked the page's period; its refusal left the page.
  EXPECT_EQ(periodChecks, 1);
  EXPECT_EQ(pageRefreshes, 0);
}

// A connected execution changed since its run folder was written (ST1/1) is
// written again before the run looks at any day; one that cannot be is named,
// the run refused and its mark kept.
TEST_F(SolveDialog, ModifiedExecutionsAreGeneratedAgainBeforeTheRunOrNamedInItsRefusal) {
  PexalLaunchChoices choices;
  // ST1/1 is the single row both connected and modified, so it is what the solve tries to generate
  // again, and here that fails.
  regenerates = false;
  answers.Answer(platform::ui::IdYes);
  EXPECT_EQ(PexalSystemSolve(choices, services).end, PexalSolveEnd::Refused);
  EXPECT_EQ(regenerated, QStringList{"ST1|1 after 0 checks"});
  EXPECT_TRUE(answers.Last().text.contains("Execution \"Feeder A\" from study \"Study ST1\"")) << answers.Last().text.toStdString();
  // The refusal comes before the period check, so a failed regeneration costs the user no work on
  // the page's period.
  EXPECT_EQ(periodChecks, 0);
  EXPECT_TRUE(summaries.isEmpty());
  // ST1 is still marked. ST3 carries the mark too but is not connected, so it does not count.
  EXPECT_EQ(study.CountTaggedPexalCompatible(), 1);

  // Emptied so that the second call's entry stands alone in the comparison below.
  regenerated.clear();
  regenerates = true;
  for (const auto& [id, n] : {std::pair{QString("ST1"), 1}, std::pair{QString("ST2"), 2}})
    testing::WriteConnectedRunFolder(execution::HistoricalRunFolder(Folder(), id, n), id, {"L1"});
  answers.Answer(platform::ui::IdYes);
  EXPECT_EQ(PexalSystemSolve(choices, services).end, PexalSolveEnd::Ran);
  EXPECT_EQ(regenerated, QStringList{"ST1|1 after 0 checks"});
  EXPECT_EQ(periodChecks, 1);
}

TEST_F(SolveDialog, CancelledDialogOnlyRefreshesTheModifiedCount) {
  PexalLaunchChoices choices;
  // With this choice off, the solve opens the dialog instead of asking its yes or no question,
  // which is why no message is counted at the end.
  choices.solveOnlyNotSolved = false;
  // PexalSystemSolve blocks while the dialog is open. A zero timer set beforehand fires inside the
  // dialog's event loop and clicks Cancel from there; without it the test would hang.
  QTimer::singleShot(0, [] {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* form = qobject_cast<TPexalSystemSolveForm*>(window); form && form->isVisible()) form->CancelButton->click();
  });
  const PexalSolveOutcome outcome = PexalSystemSolve(choices, services);
  EXPECT_EQ(outcome.end, PexalSolveEnd::Cancelled);
  // The count is taken again after Cancel: of the three rows ST1 alone is connected and modified.
  EXPECT_EQ(outcome.modifiedCount, 1);
  EXPECT_EQ(answers.Count(), 0u);
}

// The date part drops its leading zeros (3-5-2026) while the time part keeps them (09-07-02).
// Dashes stand between the time's numbers because a Windows file name cannot hold a colon.
TEST(PexalCalcReport, NameHasNoLeadingZerosAndNoColons) {
  EXPECT_EQ(PexalCalcReportName(QDateTime(QDate(2026, 3, 5), QTime(9, 7, 2))), "PexalCalcReport_3-5-2026 09-07-02.log");
}

}  // namespace
}  // namespace velcor::historical

namespace velcor::historical {
namespace {

// Four rows with two equal dates give one entry per date. The dates come out sorted although
// 03/02/2026 comes first in the rows, and "-" stays in front as the current choice.
TEST(PexalLaunchPanel, StartDatesHoldEachTimelineOnceAndTheRedLabelTheModifiedCount) {
  TPexalLaunchPanel panel;
  panel.FillStartDates({"A|1|a|03/02/2026", "B|2|b|-", "C|3|c|03/01/2026", "D|4|d|03/02/2026"});
  QStringList items;
  for (int i = 0; i < panel.PexalLauchStartCalculateAtDateCB->count(); ++i)
    items << panel.PexalLauchStartCalculateAtDateCB->itemText(i);
  EXPECT_EQ(items, (QStringList{"-", "03/01/2026", "03/02/2026"}));
  EXPECT_EQ(panel.PexalLauchStartCalculateAtDateCB->currentIndex(), 0);

  // The label's visibility is itself part of the choices, and PexalSystemSolve refuses while it is
  // set. A count of 0 must therefore hide it again.
  EXPECT_FALSE(panel.Choices().modifiedLabelVisible);
  panel.ApplyModifiedCount(2);
  EXPECT_TRUE(panel.Choices().modifiedLabelVisible);
  EXPECT_EQ(panel.PexalLaunchSolveForAllLoadsInfoLabel->text(),
            "( 2 modified execution(s) needed to be solved completly again)");
  panel.ApplyModifiedCount(0);
  EXPECT_FALSE(panel.Choices().modifiedLabelVisible);
}


}  // namespace
}  // namespace velcor::historical

namespace velcor::historical {
namespace {

// A refusal of 0 lets the connection through; another value is the number of the message that
// ToggleExecutionConnection shows.
class ScriptedConnection : public ExecutionConnectionSteps {
 public:
  int refusal = 0;
  int opened = 0;
  int CheckConnectable() override { return refusal; }
  bool OpenForConnection() override {
    ++opened;
    return true;
  }
};

// Adds a TDAOEngine on the same database. Its own Study table must be connected and opened after
// the base SetUp has created the table and its rows.
class ExecutionConnection : public SolveDialog {
 protected:
  void SetUp() override {
    SolveDialog::SetUp();
    engine.Study->SetADOTableConnect(&data.ADOStudyTable);
    engine.Study->Open();
  }
  QString Compatible(const QString& id, int n) {
    return study.Locate(id.leftJustified(10), n) ? study.GetPexalCompatible() : "<none>";
  }
  tables::TDAOEngine engine{data};
  ScriptedConnection steps;
};

// Connecting stops at the check, so a refused row stays "N" and nothing is opened. The case
// without a refusal comes last because the disconnection after the loop needs ST3 to be connected.
TEST_F(ExecutionConnection, ConnectingChecksTheTransientOptionAndDisconnectingDoesNot) {
  struct Case {
    int refusal;
    ConnectionChange change;
    const char* row;
    int opened;
  };
  for (const Case& c : {Case{1433, ConnectionChange::Refused, "N", 0}, Case{1432, ConnectionChange::Refused, "N", 0},
                        Case{0, ConnectionChange::Connected, "Y", 1}}) {
    steps.refusal = c.refusal;
    steps.opened = 0;
    EXPECT_EQ(ToggleExecutionConnection(false, "ST3", 3, steps, engine), c.change) << c.refusal;
    EXPECT_EQ(Compatible("ST3", 3), c.row) << c.refusal;
    EXPECT_EQ(steps.opened, c.opened) << c.refusal;
    if (c.refusal) { EXPECT_EQ(answers.Last().number, c.refusal); }
  }
  // The check would refuse with 1433, yet disconnecting succeeds, so an execution that can no
  // longer be connected can still be taken out.
  steps.refusal = 1433;
  EXPECT_EQ(ToggleExecutionConnection(true, "ST3", 3, steps, engine), ConnectionChange::Disconnected);
  EXPECT_EQ(Compatible("ST3", 3), "N");
}

// Both rows start as "Y". A refusal here changes the row to "N", unlike a refused first
// connection, which finds it at "N" already.
TEST_F(ExecutionConnection, RegeneratingARefusedExecutionDisconnectsItsRow) {
  steps.refusal = 1432;
  EXPECT_EQ(ReconnectExecution("ST1", 1, steps, engine), ConnectionChange::Refused);
  EXPECT_EQ(Compatible("ST1", 1), "N");
  steps.refusal = 0;
  EXPECT_EQ(ReconnectExecution("ST2", 2, steps, engine), ConnectionChange::Connected);
  EXPECT_EQ(Compatible("ST2", 2), "Y");
  // The refused call opened nothing; the single opening belongs to ST2.
  EXPECT_EQ(steps.opened, 1);
}

}  // namespace
}  // namespace velcor::historical
