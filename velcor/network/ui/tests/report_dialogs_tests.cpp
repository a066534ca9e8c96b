// The report preparation and report configuration dialogs, offscreen.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>

#include "platform/ui/message_answerer.h"
#include "testing/temp_folder.h"
#include "velcor/network/section_report_preparation.h"
#include "velcor/network/ui/report_dialogs.h"
#include "velcor/core/units.h"
#include "velcor/network/section_records.h"
#include "velcor/network/ui/network_prepare_reports.h"

namespace velcor::network {
namespace {

// Nothing checked still gives a list with -1 in it, so a caller can't test for "no kind chosen"
// with isEmpty(). The chosen kinds stand before the -1 in rising order.
TEST(PrepareReportForm, AnalysisKindsFollowTheBoxesAndAllAnalysisFollowsThem) {
  TPrepareReportForm form;
  EXPECT_EQ(form.GetAnalysisKinds(), QVariantList{-1});
  form.SSAnalysisDesignRunCB->setChecked(true);
  form.TrAnalysisOpt6CB->setChecked(true);
  EXPECT_EQ(form.GetAnalysisKinds(), (QVariantList{1, 15, -1}));

  // Clicked one by one, the last checks "All Analysis"; clearing one clears it.
  for (QCheckBox* box : {form.SSAnalysisTempRunCB, form.SSAnalysisTempInitialRunCB, form.TrAnalysisOpt1CB}) {
    // Read before each click, so "All Analysis" is seen clear with two, three and four boxes
    // checked; the fifth one sets it.
    EXPECT_FALSE(form.AllAnalysisCB->isChecked());
    QTest::mouseClick(box, Qt::LeftButton);
  }
  EXPECT_TRUE(form.AllAnalysisCB->isChecked());
  QTest::mouseClick(form.TrAnalysisOpt1CB, Qt::LeftButton);
  EXPECT_FALSE(form.AllAnalysisCB->isChecked());
  // Checking "All Analysis" checks all five.
  QTest::mouseClick(form.AllAnalysisCB, Qt::LeftButton);
  // Four boxes were checked before this click, so the 5 that comes back is option 1's kind.
  EXPECT_EQ(form.GetAnalysisKinds(), (QVariantList{1, 2, 3, 5, 15, -1}));
}

TEST(PrepareReportForm, WorstContingenciesAre500WhileTheListIsHidden) {
  TPrepareReportForm form;
  form.MaxWorstContingenciesCB->setCurrentIndex(3);
  EXPECT_EQ(form.GetMaxWorstContingencies(), 500);
  // The form itself is not shown, so show() only clears the list's own hidden flag and isVisible()
  // would still be false. The getter has to go by the flag.
  form.MaxWorstContingenciesCB->show();
  EXPECT_EQ(form.GetMaxWorstContingencies(), 5000);
}

TEST(PrepareReportForm, NoSolutionBoxesAndTheParameterFilterExcludeEachOther) {
  TPrepareReportForm form;
  form.FillParameterFilter({QStringLiteral("Temp. step(deg. C)=2   Tolerance(deg. C)=0.25   Max. iterations=40")});
  form.TrOpt1FilterGroupBox->show();
  form.show();
  // Setting the index in code doesn't emit activated, so this choice leaves the no-solution boxes
  // alone.
  form.Opt1SimulationParametersFilterCB->setCurrentIndex(1);
  QTest::mouseClick(form.ReportAllSectionsLoadedNoSolutionFoundCB, Qt::LeftButton);
  EXPECT_EQ(form.GetParameterFilterIndex(), 0);
  // The second box clears the first as well: at most one of the two stays checked.
  QTest::mouseClick(form.ReportAllSectionsNoSolutionFoundCB, Qt::LeftButton);
  EXPECT_FALSE(form.IsLoadedNetworksReportChecked());
  EXPECT_TRUE(form.IsAllNetworksReportChecked());
  // Emitted by hand in place of a user's choice. The list's index is still 0 here, so the slot
  // must act on the signal.
  emit form.Opt1SimulationParametersFilterCB->activated(1);
  EXPECT_FALSE(form.IsAllNetworksReportChecked());
}

TEST(ReportConfigurationForm, BlankFoldersAreRefusedAndMissingOnesCreatedWithTheirParents) {
  velcor::testing::TempFolder temp;
  const QString root = QString::fromStdString(temp.Path().string()) + u'/';
  platform::ui::MessageAnswerer messages;
  TReportConfigurationForm form;
  form.SetDesignRunFolder(root + QStringLiteral("amp"));
  // Spaces alone count as blank.
  form.SetTemperatureRunFolder(QStringLiteral("   "));
  form.SetTransientRunFolder(root + QStringLiteral("missing/parent/tr"));
  EXPECT_FALSE(form.CheckReportFolders(true));
  ASSERT_EQ(messages.Count(), 1u);
  EXPECT_EQ(messages.Messages()[0].text, "Invalid value entered!");
  // The first entry was good, yet its folder is not there: all three entries are checked before
  // the first one is made.
  EXPECT_FALSE(QDir(root + QStringLiteral("amp")).exists()) << "nothing is created before every entry is given";

  form.SetTemperatureRunFolder(root + QStringLiteral("temp"));
  EXPECT_TRUE(form.CheckReportFolders(false));
  EXPECT_TRUE(QDir(root + QStringLiteral("missing/parent/tr")).exists());
  // The count runs on from the refusal above, so success has added no message.
  EXPECT_EQ(messages.Count(), 1u);

  // A folder that cannot be made: under a file.
  QFile file(root + QStringLiteral("file"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  // This check reports by its result alone; the second message counted below comes from the form.
  EXPECT_FALSE(IsReportConfigurationValid({root + "amp", root + "temp", root + "file/tr"}));
  form.SetTransientRunFolder(root + QStringLiteral("file/tr"));
  EXPECT_FALSE(form.CheckReportFolders(true));
  ASSERT_EQ(messages.Count(), 2u);
  EXPECT_TRUE(messages.Messages()[1].text.startsWith("Error! Cannot create the new directory " + root + "file/tr"));
}

}  // namespace
}  // namespace velcor::network

namespace velcor::network {
namespace {

// The due reports of a bulk preparation: the handled kinds whose report
// state is 1, in their fixed order, the design run on the base case and the
// step-curve kinds on step curves.
TEST(BulkReportPreparation, DueReportsFollowTheRequestTheStatesAndTheMode) {
  core::SetMetricUnits(true);
  TParvoSectionInfo section{QStringLiteral("N01"), 1, 101, QStringLiteral("Sec A")};
  for (int kind : {1, 2, 3, 5, 15}) section.SetReportState(kind, 1);
  const QVariantList all{1, 2, 3, 5, 15, -1};
  // The section is captured by reference, so the state changes further down reach the later calls.
  const auto due = [&](const QVariantList& kinds, int mode) {
    QStringList texts;
    for (const TDueReport& report : DueReports(section, kinds, mode, QStringLiteral("#N01-F2")))
      texts << QString::number(report.Kind) + u' ' + report.ContingencyTag;
    return texts;
  };
  EXPECT_EQ(due(all, 1), (QStringList{"1 [BASE-CASE]", "2 #N01-F2", "3 #N01-F2", "15 #N01-F2"}));
  // Mode 0 turns kind 3 into 4 and 15 into 16, while 1 and 2 keep their numbers. Kind 5 drops out
  // in both modes though its state is 1.
  EXPECT_EQ(due(all, 0), (QStringList{"1 [BASE-CASE]", "2 #N01-F2", "4 #N01-F2", "16 #N01-F2"}));
  // Option 1 is never prepared here.
  EXPECT_TRUE(due(QVariantList{5, -1}, 1).isEmpty());
  // A ready design report and one without a result are not due.
  section.SetReportState(1, 2);
  section.SetReportState(15, 0);
  EXPECT_EQ(due(QVariantList{1, 2, 15, -1}, 1), QStringList{"2 #N01-F2"});
}

}  // namespace
}  // namespace velcor::network
