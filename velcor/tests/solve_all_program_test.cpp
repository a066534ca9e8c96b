// Solve All in the running program with the real engines: two executions of
// one study open, the first steady state only, the second with the transient
// emergency rating (option 1) on the shipped daily cycle. Each gets from
// Solve All the results it gets solved alone, whichever window is active.
#include <gtest/gtest.h>

#include <QDir>

#include <QMdiSubWindow>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "velcor/core/record_layout.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/dialogs/new_study_exec_dialog.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execution/ui/error_report_form.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/tests/road_steps.h"
#include "velcor/tests/window_solve.h"

namespace velcor {
namespace {

using dialogs::testing::WhenModalShows;

// What a solve leaves in the window: whether it shows results, each cable's
// ampacity and conductor temperature, and the transient report (from its
// date on).
struct Solved {
  bool shown = false;
  QList<double> cables;
  QStringList transient;
  QStringList log;
};

Solved SolvedIn(execwindow::TExecutionForm& window) {
  Solved solved;
  solved.shown = window.ShowResults;
  const QVariantList cables = execution::CableTableOf(window.GeneralData);
  for (const int offset : execution::CableOffsets(cables)) {
    const QVariantList results = cables.value(offset + cable::Results).toList();
    solved.cables << Read(results, results::Ampacity) << Read(results, results::ConductorTemperature);
  }
  if (window.SB_Lorn->isEnabled()) solved.transient = window.MemoTrans.mid(2);
  solved.log = window.CalculationLogTexts();
  return solved;
}

void ExpectSame(const Solved& alone, const Solved& all, const char* which) {
  SCOPED_TRACE(which);
  EXPECT_TRUE(all.shown) << all.log.join('\n').toStdString();
  EXPECT_EQ(all.cables, alone.cables) << all.log.join('\n').toStdString();
  EXPECT_EQ(all.transient.join('\n').toStdString(), alone.transient.join('\n').toStdString());
}

// Every cable on the shipped daily cycle; the emergency rating to 95 degC in 6 h.
void AskForTheEmergencyRating(execwindow::TExecutionForm& window) {
  road::PutEveryCableOnTheLoad(window, QStringLiteral("3"));
  QVariantList option = TransientOptionDefaults(1);
  option[transient::Component] = 1;
  option[transient::option1::Temp] = 95;
  option[transient::option1::TimeReq] = 6.0;
  window.GeneralData[general::TransientOptionData(1)] = option;
  window.GeneralData[general::TransientOption] = 1;
  window.GeneralData[general::Transient] = QStringLiteral("Y");
  window.TransientAnalysis->setChecked(true);
  window.Modified = true;
}

TEST(SolveAll, EachOpenExecutionGetsTheResultsItGetsSolvedAlone) {
  road::RoadFolders folders;
  const QString startedIn = QDir::currentPath();
  Solved steadyAlone, transientAlone, steadyAll, transientAll;
  bool reachedTheEnd = false;
  const int status = velcor::testing::RunRoad([&] {
    navigator::TNavigatorForm& navigator = *navigator::NavigatorForm;
    execwindow::TExecutionForm* transientWindow = nullptr;
    road::ASavedTrefoil(transientWindow);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    // Save As: execution 2 of the study, the window now its own, given the emergency rating.
    WhenModalShows<dialogs::TNewStudyExecForm>([](dialogs::TNewStudyExecForm& dialog) {
      road::TypeInto(*dialog.ExecTitleEdit, QStringLiteral("Emergency rating"));
      road::Click(*dialog.OkButton);
    }, road::kDialogPatienceMs);
    road::ChooseMenuItem(*transientWindow->SaveAsExecution);
    QTreeWidgetItem* study = navigator.StudyTreeView->topLevelItem(0);
    ASSERT_NE(study, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([study] { return study->childCount() == 2; }, 5000)) << "no second execution";
    AskForTheEmergencyRating(*transientWindow);
    road::SaveAsIs();
    road::ClickSave();
    ASSERT_TRUE(QTest::qWaitFor([transientWindow] { return !transientWindow->Modified; }, 5000));

    // Execution 1, steady state only, opened again from the navigator.
    core::VelcorForm->ShowNavigator();
    navigator.PageControl1->setCurrentIndex(navigator::kStudyPage);
    study = navigator.StudyTreeView->topLevelItem(0);
    ASSERT_NE(study, nullptr);
    QTreeWidgetItem* first = nullptr;
    for (int e = 0; e < study->childCount(); ++e)
      if (navigator::TNavigatorForm::StudyExecRec(study->child(e)).ExecuNo == 1) first = study->child(e);
    ASSERT_NE(first, nullptr);
    navigator.StudyTreeView->setCurrentItem(first);
    road::Click(*navigator.EditStudyButton);
    execwindow::TExecutionForm* steadyWindow = road::ActiveExecutionWindow();
    ASSERT_NE(steadyWindow, nullptr);
    ASSERT_NE(steadyWindow, transientWindow);
    ASSERT_TRUE(QTest::qWaitFor([steadyWindow] { return !steadyWindow->NotYetOpened; }, 5000));
    ASSERT_FALSE(steadyWindow->TransientAnalysis->isChecked());
    ASSERT_TRUE(transientWindow->TransientAnalysis->isChecked());

    // Each solved alone with its own button.
    core::VelcorForm->MDIClient->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(transientWindow->parentWidget()));
    velcor::testing::SolveAndCloseTheLog(*transientWindow);
    transientAlone = SolvedIn(*transientWindow);
    core::VelcorForm->MDIClient->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(steadyWindow->parentWidget()));
    velcor::testing::SolveAndCloseTheLog(*steadyWindow);
    steadyAlone = SolvedIn(*steadyWindow);
    ASSERT_TRUE(transientAlone.shown) << transientAlone.log.join('\n').toStdString();
    ASSERT_FALSE(transientAlone.transient.isEmpty()) << transientAlone.log.join('\n').toStdString();
    ASSERT_TRUE(steadyAlone.transient.isEmpty());

    // Solve All from the main tool bar, the steady-state window active; a solved
    // window offers its Solver again once its results are cleared, as any change does.
    for (execwindow::TExecutionForm* window : {steadyWindow, transientWindow}) {
      window->ClearResults();
      ASSERT_TRUE(window->ResultSpeedButton->isEnabled());
    }
    bool logShown = false;
    WhenModalShows<execution::TErrorReportForm>(
        [&logShown](execution::TErrorReportForm& report) {
          logShown = true;
          road::Click(*report.MemoCloseButton);
        },
        120000);
    QToolButton& solveAll = *core::VelcorForm->ResultAllSpeedButton;
    ASSERT_TRUE(QTest::qWaitFor([&solveAll] { return solveAll.isEnabled() && solveAll.isVisible(); }, 5000))
        << "the main tool bar's solve arrow is not offered";
    road::Click(solveAll);
    EXPECT_TRUE(QTest::qWaitFor([&logShown] { return logShown; }, 120000)) << "Solve All shows no log";
    steadyAll = SolvedIn(*steadyWindow);
    transientAll = SolvedIn(*transientWindow);
    reachedTheEnd = true;
  });
  EXPECT_EQ(status, 0);
  // The engines ran in the deck folder; the next run in this process starts
  // where this one did.
  EXPECT_EQ(QDir::currentPath().toStdString(), startedIn.toStdString());
  ASSERT_TRUE(reachedTheEnd);
  ExpectSame(steadyAlone, steadyAll, "steady state");
  ExpectSame(transientAlone, transientAll, "transient option 1");
}

}  // namespace
}  // namespace velcor
