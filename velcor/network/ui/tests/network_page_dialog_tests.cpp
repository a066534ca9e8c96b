// The Network page's analysis-kind and design-run dialogs, offscreen.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "platform/ui/message_answerer.h"
#include "testing/temp_folder.h"
#include "velcor/core/editions.h"
#include "velcor/core/program_folder.h"
#include "velcor/network/ui/analysis_status_flag_form.h"
#include "velcor/network/ui/design_run_form.h"

namespace velcor::network {
namespace {

// Kinds come in pairs that share one item, and the mode tells them apart: 3, 6 and 16 go with mode
// 1, and 4, 5 and 15 with mode 0. Kind 4 set under mode 1 therefore reads back as 3.
TEST(AnalysisStatusFlagForm, KindsGoThroughTheAnalysisItemAndTheMode) {
  const struct {
    int mode, kind, expected;
  } cases[] = {
      {1, 1, 1}, {0, 2, 2}, {1, 3, 3}, {0, 4, 4},
      {1, 4, 3},  // the initiation run keeps the mode it was given
      {1, 6, 6}, {0, 5, 5}, {1, 16, 16}, {0, 15, 15},
  };
  for (const auto& c : cases) {
    // A new form for each case, so that no mode or item is carried over.
    TAnalysisStatusFlagForm form;
    form.SetTransientMode(c.mode);
    form.SetAnalysisKind(c.kind);
    EXPECT_EQ(form.GetAnalysisKind(), c.expected) << c.mode << "/" << c.kind;
  }
  TAnalysisStatusFlagForm form;
  form.SetAnalysisKind(6);
  // Setting a kind leaves the mode alone, even for 6, which is read back as 6 under mode 1.
  // Callers have to set the mode as well.
  EXPECT_EQ(form.GetTransientMode(), 0);
  const QList<QAbstractButton*> items = form.AnalysisForReportRG.Box->findChildren<QAbstractButton*>();
  // Asserted, because the items are indexed below.
  ASSERT_EQ(items.size(), 5);
  EXPECT_EQ(items[3]->text(), "Transient analysis - option 1 (Step Curves)");
  form.SetTransientMode(1);
  // The captions of the transient items follow the mode: option 1 under mode 0, option 6 under
  // mode 1.
  EXPECT_EQ(items[4]->text(), "Transient analysis - option 6 (Load Curves)");
  EXPECT_EQ(items[0]->text(), "Steady-State analysis for the design run option");
}

TEST(AnalysisStatusFlagForm, ApplyAndCloseEndTheDialog) {
  TAnalysisStatusFlagForm form;
  form.open();
  form.ApplyButton->click();
  EXPECT_EQ(form.result(), 1);
  form.open();
  form.CloseButton->click();
  // Closing gives 2, not the 0 of an ordinary rejected dialog, so a caller must compare with 1 and
  // not test for non-zero.
  EXPECT_EQ(form.result(), 2);
  form.SetTavoroAnalysisKind(1);
  EXPECT_EQ(form.GetTavoroAnalysisKind(), 1);
  form.SetTavoroAnalysisKind(16);
  EXPECT_EQ(form.GetTavoroAnalysisKind(), 16);
  // 7 is not one of the kinds the group offers and falls back to 15.
  form.SetTavoroAnalysisKind(7);
  EXPECT_EQ(form.GetTavoroAnalysisKind(), 15);
  form.SetSimulationMethod(1002);
  EXPECT_EQ(form.GetSimulationMethod(), 1002);
}

// The marker file in the program folder decides the edition, and with it the visible groups and
// whether Apply checks the kind against the method.
TEST(AnalysisStatusFlagForm, EachEditionShowsItsGroupsAndRefusesWhatItsMethodCannotShow) {
  const struct {
    const char* marker;  // none: the network edition
    bool analysis, method, tavoroAnalysis;
  } editions[] = {
      {nullptr, true, false, false},
      {"TAVORO_PROTOTYPE.OK", false, true, true},
      {"TAVORO.OK", false, false, true},
  };
  for (const auto& edition : editions) {
    // A new folder for each edition, so that at most one marker is present.
    velcor::testing::TempFolder program;
    if (edition.marker) program.Write(edition.marker, "");
    core::SetProgramFolder(QString::fromStdString(program.Path().string()));
    core::SetNetworkEdition(true);
    const char* name = edition.marker ? edition.marker : "network";
    {
      TAnalysisStatusFlagForm form;
      // Kind 1 together with method 1003 is the combination that the marker editions refuse.
      form.SetTavoroAnalysisKind(1);
      form.SetCurrentSimulationMethod(1003);
      // A group can be visible only once its form is shown.
      form.show();
      EXPECT_EQ(form.AnalysisForReportRG.Box->isVisible(), edition.analysis) << name;
      EXPECT_EQ(form.AnalysisModeRG.Box->isVisible(), edition.analysis) << name;
      EXPECT_EQ(form.TavoroPrototypeSimulationMethodRG.Box->isVisible(), edition.method) << name;
      EXPECT_EQ(form.TavoroPrototypeAnalysisRG.Box->isVisible(), edition.tavoroAnalysis) << name;
      // The continuous approach has no reverse ampacity run to show.
      platform::ui::MessageAnswerer answerer;
      form.ApplyButton->click();
      if (edition.marker) {
        ASSERT_EQ(answerer.Count(), 1U) << name;
        EXPECT_EQ(answerer.Last().text, "WARNING! There's no reverse ampacity run simulation for the CONTINUOUS approach");
        // The refusal leaves the dialog open for another choice. The network edition does not look
        // at the pair and closes with 1.
        EXPECT_TRUE(form.isVisible()) << name;
      } else {
        EXPECT_EQ(answerer.Count(), 0U);
        EXPECT_EQ(form.result(), 1);
      }
    }
    // Edition and folder are global to the process; they are reset after the form's block has
    // ended.
    core::SetNetworkEdition(false);
    core::SetProgramFolder({});
  }
}

class DesignRunForm : public ::testing::Test {
 protected:
  // Fills the three edits as a user would and calls the Add handler directly, so empty or odd text
  // reaches its checks unchanged.
  void Steps(const char* minimum, const char* maximum, const char* step) {
    form.MinTemperatureEdit->setText(QString::fromLatin1(minimum));
    form.MaxTemperatureEdit->setText(QString::fromLatin1(maximum));
    form.StepEdit->setText(QString::fromLatin1(step));
    form.AddButtonClick();
  }
  // Declared before the form, so it is there while the form is built and until after it is
  // destroyed.
  platform::ui::MessageAnswerer answerer;
  TDesignRunForm form;
};

TEST_F(DesignRunForm, StepsAddEveryPercentageUpToTheMaximum) {
  EXPECT_EQ(form.Temperatures(), QStringList({"100"}));
  // A new form starts with 100, which is cleared here so that the list shows just what the steps
  // add.
  form.SetTemperatures({});
  Steps("80", "100", "5");
  // Both ends are included: from 80 in steps of 5, the fifth value is the maximum itself.
  EXPECT_EQ(form.Temperatures(), QStringList({"80", "85", "90", "95", "100"}));
  Steps("90", "80", "5");  // minimum above maximum
  // A minimum above the maximum adds nothing and gives no message, unlike the entries refused for
  // being empty.
  EXPECT_EQ(form.Temperatures().size(), 5);
  EXPECT_EQ(answerer.Count(), 0u);
}

TEST_F(DesignRunForm, EmptyEntriesAndANonPositiveStepAreRefused) {
  form.SetTemperatures({});
  const struct {
    // A blank counts as empty, and a step of 0 or less is refused since it would never reach the
    // maximum.
    const char *minimum, *maximum, *step;
  } refused[] = {{"", "100", "5"}, {"80", " ", "5"}, {"80", "100", ""}, {"80", "100", "0"}, {"80", "100", "-5"}};
  for (const auto& c : refused) {
    answerer.Clear();
    Steps(c.minimum, c.maximum, c.step);
    ASSERT_EQ(answerer.Count(), 1u) << c.minimum << "/" << c.maximum << "/" << c.step;
    EXPECT_EQ(answerer.Last().number, 1030);
  }
  // None of the five refusals added a value on the way.
  EXPECT_TRUE(form.Temperatures().isEmpty());
  // The single entry adds its text as typed.
  form.EntryMethodTempRG.SetItemIndex(1);
  // The handler is called by hand because the index is set in code and not by a click.
  form.EntryMethodTempRGClick();
  form.SingleTemperatureEdit->setText(QStringLiteral("85"));
  form.AddButtonClick();
  EXPECT_EQ(form.Temperatures(), QStringList({"85"}));
}

TEST_F(DesignRunForm, CancelPutsTheListBackAndResetLeavesOneHundred) {
  form.SetTemperatures({"90"});
  form.open();
  Steps("80", "85", "5");
  form.CancelButtonClick();
  // The list goes back to what it was when the dialog opened, so open() has to come before the
  // steps.
  EXPECT_EQ(form.Temperatures(), QStringList({"90"}));
  form.open();
  Steps("80", "85", "5");
  form.reject();  // Escape
  EXPECT_EQ(form.Temperatures(), QStringList({"90"}));
  form.open();
  Steps("80", "85", "5");
  form.ApplyButtonClick();
  // New values go behind the existing ones and are not sorted in: 90 stays in front of 80.
  EXPECT_EQ(form.Temperatures(), QStringList({"90", "80", "85"}));
  form.ResetButtonClick();
  EXPECT_EQ(form.Temperatures(), QStringList({"100"}));
}

}  // namespace
}  // namespace velcor::network
