// The transient report of an option-6 run shown as its graph: once painted it
// paints no more while nothing changes (a paint that changed its own legend
// asked for the next one, and kept a core busy for as long as it was shown),
// and its legend still follows the cables selected in the installation data
// window.
#include <gtest/gtest.h>

#include <QEvent>
#include <QListWidget>
#include <QTest>

#include "velcor/core/record_layout.h"
#include "velcor/dialogs/installation_data_form.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/loads/transient_form.h"
#include "testing/queued_events.h"
#include "velcor/tests/road_ductbank_steps.h"
#include "velcor/tests/road_steps.h"
#include "velcor/tests/window_solve.h"

namespace velcor {
namespace {

class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget& watched) : watched_(watched) { watched_.installEventFilter(this); }
  ~PaintCounter() override { watched_.removeEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (object == &watched_ && event->type() == QEvent::Paint) ++paints;
    return false;
  }

 private:
  QWidget& watched_;
};

// Every cable on the shipped daily cycle; their temperatures over a day, hour by hour.
void AskForTheTemperaturesOverTime(execwindow::TExecutionForm& window) {
  road::PutEveryCableOnTheLoad(window, QStringLiteral("3"));
  QVariantList option = TransientOptionDefaults(6);
  option[transient::Component] = 1;
  option[transient::RangeT1] = 0.0;
  option[transient::RangeT2] = 24.0;
  option[transient::RestT1] = 1.0;
  option[transient::option6::Circuits] = QStringLiteral("1");
  option[transient::option6::ScFactData] = QStringLiteral("1.0");
  window.GeneralData[general::TransientOptionData(6)] = option;
  window.GeneralData[general::TransientOption] = 6;
  window.GeneralData[general::Transient] = QStringLiteral("Y");
  window.TransientAnalysis->setChecked(true);
}

// Rounds of the posted events' delivery: a paint that asks for another gets
// one each round.
int PaintsOverRounds(const PaintCounter& counter, int rounds) {
  const int before = counter.paints;
  for (int round = 0; round < rounds; ++round)
    if (!velcor::testing::DeliverPostedEvents()) ADD_FAILURE() << "the posted events were not delivered";
  return counter.paints - before;
}

TEST(TransientReportAtRest, TheGraphShownPaintsABoundedNumberOfTimesAndFollowsTheSelection) {
  road::RoadFolders folders;
  bool reachedTheEnd = false;
  const int status = velcor::testing::RunRoad([&] {
    execwindow::TExecutionForm* window = nullptr;
    road::ASavedTrefoil(window);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    AskForTheTemperaturesOverTime(*window);
    const std::string log = velcor::testing::SolveAndCloseTheLog(*window);
    ASSERT_TRUE(window->SB_Lorn->isEnabled()) << "the run left no transient results:\n" << log;

    road::Click(*window->SB_Lorn);
    auto* report = road::TopLevel<loads::TTransientForm>();
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([report] { return report->isVisible(); }, 5000)) << "no report shown";
    ASSERT_FALSE(window->ReportModes.TransientTextMode) << "the report opened as text, not as its graph";
    PaintCounter counter(*report);
    report->update();
    ASSERT_TRUE(QTest::qWaitFor([&counter] { return counter.paints > 0; }, 5000)) << "the graph never painted";
    PaintsOverRounds(counter, 5);
    EXPECT_EQ(PaintsOverRounds(counter, 20), 0) << "the graph asks for a paint while nothing changes";
    ASSERT_GT(report->ListBox1->count(), 0) << "no curve in the legend";
    EXPECT_EQ(report->Panel3->y(), 0) << "the tool row is not at the top";
    EXPECT_LT(report->Panel3->geometry().bottom(), report->PlotTop) << "the tool row lies across the plot";

    // The installation data window's list left without a selection: the legend follows.
    auto* data = dialogs::TInstallationDataForm::Existing(*window);
    ASSERT_NE(data, nullptr);
    data->ListBox->clearSelection();
    ASSERT_TRUE(QTest::qWaitFor([report] { return report->ListBox1->count() == 0; }, 5000))
        << "the legend kept " << report->ListBox1->count() << " rows with no cable selected";
    PaintsOverRounds(counter, 5);
    EXPECT_EQ(PaintsOverRounds(counter, 20), 0) << "the graph asks for a paint while nothing changes";

    report->close();
    road::CloseEveryExecution();
    reachedTheEnd = true;
  });
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(reachedTheEnd);
}

}  // namespace
}  // namespace velcor
