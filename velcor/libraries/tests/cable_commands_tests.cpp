// The cable design window's smaller commands: the short-circuit solver
// button, the clone check, the sort orders and the unit button.
#include <QApplication>
#include <QCheckBox>
#include <QTimer>

#include "testing/temp_folder.h"
#include "velcor/core/program_folder.h"
#include "velcor/dialogs/tests/modal_answer.h"
#include "velcor/execution/tests/deck_test_window.h"
#include "velcor/execution/ui/calculation_form.h"
#include "velcor/execwindow/execution_form_solve.h"
#include "velcor/libraries/short_circuit_calculation_form.h"
#include "velcor/libraries/tests/cable_form_fixture.h"

namespace velcor::libraries::testing {
namespace {

struct CommandLegendTexts : drawing::CableDetailSource {
  QString DetailText(const QString& code, bool) const override { return code; }
};

// The engine-run window the solver hands to its dialog; no run is started here.
struct SolveStandIn : execwindow::SolveNeighbours {
  execwindow::LoadLibrary& Library() override { throw std::logic_error("no load library in these tests"); }
  execution::TCalculationForm& CalculationForm() override { return calculation; }
  bool IsServerDatabase() override { return false; }
  int RankingReportMode() override { return 0; }
  void ExtractHistoricalLoadPeriod(execwindow::TExecutionForm&, int) override {
    throw std::logic_error("no historical-load period in these tests");
  }
  execution::TCalculationForm calculation;
};

class CableCommands : public CableFormTest {
 protected:
  void SetUp() override {
    CableFormTest::SetUp();
    core::SetProgramFolder(QString::fromStdString(programFolder.Path().string()) + "/");
    execwindow::SolveNeighboursService().Wire(&solve);
  }
  void TearDown() override {
    execwindow::SolveNeighboursService().Wire(nullptr);
    CableFormTest::TearDown();
  }

  velcor::testing::TempFolder programFolder;
  execution::testing::TestProgramState state;
  execution::testing::WiredDeckNeighbours wiredDeck{nullptr, state};
  SolveStandIn solve;
  CommandLegendTexts texts;

};

TEST_P(CableCommands, TheSolverTakesBackOnlyAChangedShortCircuitPart) {
  AddStandardCables();
  OpenForEdit("(SC) Single core");
  dialogs::testing::WhenModalShows<TShortCircuitCalculationForm>([](TShortCircuitCalculationForm& d) {
    d.CheckBoxes[0]->click();
    d.OkButton->click();
  });
  form->ResultSpeedButton->click();
  // A blank item starts from the defaults; a stored one keeps its texts.
  const QString stored = Read(form->CableRecord, design::ShCctConductorData).trimmed().isEmpty()
                             ? QStringLiteral("0,250,90,0.1,1")
                             : QStringLiteral("0.0,250,90.0,0.1,1");
  EXPECT_EQ(Read(form->Painter.CableRecord, design::ShCctConductorData), stored);
  ASSERT_TRUE(form->SaveCableSpeedButton->isEnabled());
  form->SaveCableSpeedButton->click();
  ASSERT_EQ(Read(form->CableRecord, design::ShCctConductorData), stored);

  // An edit of another item stays, whatever the dialog's copy says.
  Write(form->Painter.CableRecord, design::CabTitle, QStringLiteral("Edited"));
  const QVariantList edited = form->Painter.CableRecord;
  dialogs::testing::WhenModalShows<TShortCircuitCalculationForm>([](TShortCircuitCalculationForm& d) {
    d.CableRecord[design::CabTitle] = QStringLiteral("Dialog copy");
    d.OkButton->click();
  });
  form->ResultSpeedButton->click();
  EXPECT_EQ(form->Painter.CableRecord, edited);
  EXPECT_EQ(messages.Count(), 0u);
}

TEST_P(CableCommands, TheSolverRefusesACableWithALayerLackingItsMaterial) {
  AddStandardCables();
  OpenForEdit("(SC) Single core");
  // Painted, so the painter counts what is missing.
  companions.legendTexts = &texts;
  Write(form->Painter.CableRecord, design::CondMat, 99);
  form->FormPaint();
  ASSERT_GT(form->Painter.GetUndefinedMaterialCount(), 0);
  form->ResultSpeedButton->click();
  ASSERT_EQ(messages.Count(), 1u);
  EXPECT_TRUE(messages.Last().text.startsWith("Cannot compute the short circuit temperature"));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_P(CableCommands, AClonesSaveIsRefusedAndNamesItsMasterWhenItIsInTheLibrary) {
  AddStandardCables();
  AddCable({"CL", "Clone of SE", 4, 3, 0, 6}, "SE");
  AddCable({"OR", "Orphan clone", 4, 3, 0, 6}, "GONE");
  OpenForEdit("(CL) Clone of SE");
  ASSERT_EQ(messages.Count(), 1u);
  EXPECT_EQ(messages.Last().number, 1361);
  EXPECT_TRUE(messages.Last().text.contains("'(SE) Sector'"));

  Write(form->Painter.CableRecord, design::CabTitle, QStringLiteral("Changed"));
  form->FormPaint();
  ASSERT_TRUE(form->SaveCableSpeedButton->isEnabled());
  form->SaveCableSpeedButton->click();
  EXPECT_EQ(messages.Numbers(), (std::vector<int>{1361, 1361}));
  for (const QString& row : LibraryRows()) EXPECT_FALSE(row.contains("Changed")) << row.toStdString();

  messages.Clear();
  form->Painter.CableRecord = form->CableRecord;
  form->SaveCableSpeedButton->setEnabled(false);
  form->CablesCB->setCurrentIndex(form->CablesCB->findText("(OR) Orphan clone"));
  ASSERT_EQ(form->CabIndexCB->currentText(), "OR");
  Write(form->Painter.CableRecord, design::CabTitle, QStringLiteral("Changed"));
  form->FormPaint();
  ASSERT_TRUE(form->SaveCableSpeedButton->isEnabled());
  form->SaveCableSpeedButton->click();
  EXPECT_EQ(messages.Count(), 0u);
  for (const QString& row : LibraryRows()) EXPECT_FALSE(row.contains("Changed")) << row.toStdString();
}

TEST_P(CableCommands, SortingKeepsTheLoadedCableSelected) {
  AddStandardCables();
  OpenForEdit("(TC) Three core");
  Write(form->Painter.CableRecord, design::CabTitle, QStringLiteral("Edited"));
  form->FormPaint();
  form->SortByCableTitleMenuItem->trigger();
  EXPECT_TRUE(form->SortByCableTitleMenuItem->isChecked());
  EXPECT_FALSE(form->SortByCableIdMenuItem->isChecked());
  EXPECT_EQ(form->CablesCB->currentText(), "(TC) Three core");
  EXPECT_EQ(form->CabIndexCB->currentText(), "TC");
  // Not reloaded: the edit is still there.
  EXPECT_EQ(Read(form->Painter.CableRecord, design::CabTitle), "Edited");
  if (!IsXBase()) {
    EXPECT_EQ(form->CablesCB->itemText(0), "(PC) Pipe cradled");
  }
  form->SortByCableIdMenuItem->trigger();
  EXPECT_TRUE(form->SortByCableIdMenuItem->isChecked());
  EXPECT_FALSE(form->SortByCableTitleMenuItem->isChecked());
  EXPECT_EQ(form->CablesCB->currentText(), "(TC) Three core");
}

TEST_P(CableCommands, TheUnitButtonNamesTheSystemItSwitchesTo) {
  core::SetMetricUnits(true);
  AddStandardCables();
  OpenForEdit("(SC) Single core");
  EXPECT_EQ(form->UnitSpeedButton->text(), "I");
  form->UnitSpeedButton->click();
  EXPECT_FALSE(core::IsMetricUnits());
  EXPECT_EQ(form->UnitSpeedButton->text(), "M");
  form->UnitSpeedButton->click();
  EXPECT_TRUE(core::IsMetricUnits());
  EXPECT_EQ(form->UnitSpeedButton->text(), "I");
}

INSTANTIATE_TEST_SUITE_P(Backends, CableCommands, ::testing::Values(tables::XBaseKind, tables::AccessKind),
                         BackendName);

}  // namespace
}  // namespace velcor::libraries::testing
