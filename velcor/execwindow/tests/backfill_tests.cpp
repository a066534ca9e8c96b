// The backfill box on the last drawing: cables and the heat source inside
// it, and cables that move with it. The view window maps 1 m to 100 px with
// x = 0 at pixel 500, so the box of 2 m by 1 m centred at (2 m, 1 m) lies
// between pixels 600 and 800 across and 50 and 150 down.

#include <gtest/gtest.h>

#include "platform/ui/message_answerer.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/units.h"
#include "velcor/execution/tests/deck_test_window.h"
#include "velcor/execwindow/tests/execution_form_fixture.h"
#include "velcor/execwindow/tests/no_engine_solve_neighbours.h"
#include "platform/ui/string_table.h"

namespace velcor::execwindow {
namespace {

using execution::testing::CableRow;
using platform::ui::IdNo;
using platform::ui::IdYes;
using platform::ui::StringTable;

// A cable at (x, y) drawn as the pixel rectangle [left, right, top, bottom].
QVariantList Drawn(double x, double y, QVariantList rect, const char* layout = "s") {
  QVariantList row = CableRow(1, "A", "X1", x, y, 100.0, -1.0, 1.0, layout);
  row[cable::SymbolRect] = rect;
  return row;
}

class Backfill : public ::testing::Test {
 protected:
  void SetUp() override {
    form = testing::OpenNewExecution();
    form->BackfillSpeedButton->setChecked(true);
    QVariantList& g = form->GeneralData;
    g[general::AxisX] = QVariantList{0, -5.0, 10.0, 1.0, 1};
    g[general::BankX] = 2.0;
    g[general::BankWidth] = 2.0;
    g[general::BankDepth] = 1.0;
    g[general::BankHeight] = 1.0;
    form->DrawWidth = 1000;
    form->DrawTop = 0;
  }

  void SetCables(const QList<QVariantList>& rows) {
    QVariantList table;
    for (const QVariantList& row : rows) table += row;
    QVariantList end(kCableFieldCount);
    end[cable::Circuit] = 0;
    form->GeneralData[general::CableTable] = table + end;
  }
  double Field(int cableIndex, int field) const {
    return form->GeneralData[general::CableTable].toList().value(cableIndex * kCableFieldCount + field).toDouble();
  }

  testing::TestNeighbours neighbours;
  platform::ui::MessageAnswerer messages;
  std::unique_ptr<TExecutionForm> form;
};

TEST_F(Backfill, TheBoxInPixelsAndRectanglesTouchingItFromInside) {
  EXPECT_EQ(form->BackfillPixelRect(), (drawing::PixelRect{600, 50, 800, 150}));
  struct Case {
    drawing::PixelRect rect;
    bool outside;
  };
  const Case cases[] = {
      {{600, 50, 800, 150}, false},  // the box itself
      {{650, 60, 670, 80}, false},
      {{599, 60, 620, 80}, true},
      {{780, 60, 801, 80}, true},
      {{650, 49, 670, 80}, true},
      {{650, 130, 670, 151}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(form->IsRectOutsideBackfill(c.rect), c.outside) << c.rect.left << "," << c.rect.top;
  SetCables({Drawn(-0.2, 1.0, {670, 690, 90, 110}), Drawn(-1.0, 0.5, {600, 620, 50, 70}),
             Drawn(3.0, 1.0, {890, 910, 90, 110})});
  EXPECT_EQ(form->CountCablesInsideBackfill(), 2);
}

TEST_F(Backfill, HeatSourceSquareInsideOrOutsideTheBox) {
  QVariantList& g = form->GeneralData;
  g[general::XHeat] = 2.5;
  g[general::YHeat] = 1.0;
  g[general::HeatSourceInsulated] = 0;
  g[general::HeatDiameter] = 1.0;  // reaches x = 3.0: the right edge
  g[general::HeatSourceInsulationDiameter] = 1.2;
  EXPECT_FALSE(form->IsHeatSourceOutsideBackfill());
  g[general::HeatSourceInsulated] = 1;  // its insulation reaches beyond
  EXPECT_TRUE(form->IsHeatSourceOutsideBackfill());

  EXPECT_FALSE(form->HasInsulatedHeatSource());
  form->HeatSourceSpeedButton->setChecked(true);
  EXPECT_TRUE(form->HasInsulatedHeatSource());
}

TEST_F(Backfill, CablesInsideMoveWithTheBoxWhenTheUserAgrees) {
  QVariantList trefoil = Drawn(0.3, 1.2, {720, 740, 110, 130}, "d");
  trefoil[cable::XTrefoilCentre] = 0.3;
  trefoil[cable::YTrefoilCentre] = 1.25;
  SetCables({Drawn(-0.2, 1.0, {670, 690, 90, 110}), Drawn(3.0, 1.0, {890, 910, 90, 110}), trefoil});
  messages.Answer(IdYes);
  EXPECT_TRUE(form->MoveCablesWithBackfill(2.0, 1.0, 3.0, 1.5));
  EXPECT_EQ(messages.Numbers(), std::vector<int>{1150});
  EXPECT_DOUBLE_EQ(Field(0, cable::XL), 0.8);
  EXPECT_DOUBLE_EQ(Field(0, cable::YL), 1.5);
  EXPECT_DOUBLE_EQ(Field(1, cable::XL), 3.0);  // outside the old box
  EXPECT_DOUBLE_EQ(Field(1, cable::YL), 1.0);
  EXPECT_DOUBLE_EQ(Field(2, cable::XL), 1.3);
  EXPECT_DOUBLE_EQ(Field(2, cable::XTrefoilCentre), 1.3);
  EXPECT_DOUBLE_EQ(Field(2, cable::YTrefoilCentre), 1.75);
  EXPECT_TRUE(neighbours.companions.calls.contains(
      QStringLiteral("RefreshInstallationData %1").arg(static_cast<int>(InstallationDataRefresh::CableList))));
}

TEST_F(Backfill, NothingMovesWithoutCablesInsideAChangedCentreOrConsent) {
  SetCables({Drawn(-0.2, 1.0, {670, 690, 90, 110})});
  struct Case {
    const char* what;
    double newX, newDepth;
    int answer;
    std::vector<int> asked;
  };
  const Case cases[] = {
      {"same centre", 2.0, 1.0, IdYes, {}},
      {"new centre at (0, 0)", 0.0, 0.0, IdYes, {}},
      {"the user says No", 3.0, 1.5, IdNo, {1150}},
  };
  for (const Case& c : cases) {
    messages.Clear();
    if (!c.asked.empty()) messages.Answer(c.answer);
    EXPECT_FALSE(form->MoveCablesWithBackfill(2.0, 1.0, c.newX, c.newDepth)) << c.what;
    EXPECT_EQ(messages.Numbers(), c.asked) << c.what;
    EXPECT_DOUBLE_EQ(Field(0, cable::XL), -0.2) << c.what;
  }
  messages.Clear();
  SetCables({Drawn(3.0, 1.0, {890, 910, 90, 110})});
  EXPECT_FALSE(form->MoveCablesWithBackfill(2.0, 1.0, 3.0, 1.5));
  EXPECT_EQ(messages.Count(), 0u);
}

TEST_F(Backfill, ACableDrawnOutsideItsBoxFailsTheChecksAndIsNotSolved) {
  testing::NoEngineSolveNeighbours solve;  // a run that started would throw
  struct Case {
    const char* box;
    bool backfill;
    int message;
  };
  const Case cases[] = {{"backfill", true, 1126}, {"non-standard duct bank", false, 1127}};
  for (const Case& c : cases) {
    SetUp();
    if (!c.backfill) {
      form->BackfillSpeedButton->setChecked(false);
      form->DuctbankSpeedButton->setChecked(true);
      form->GeneralData[general::NonStandardDuctbank] = "Y";
    }
    QVariantList outside = Drawn(4.0, 1.0, {890, 910, 90, 110});
    outside[cable::Circuit] = 2;
    SetCables({Drawn(2.0, 1.0, {690, 710, 90, 110}), outside});
    messages.Clear();
    int code = 0;
    EXPECT_FALSE(form->CheckExecutionData(code, false)) << c.box;
    EXPECT_EQ(code, -5) << c.box;
    EXPECT_EQ(messages.Numbers(), std::vector<int>{c.message}) << c.box;
    form->SolveExecution(false);
    EXPECT_TRUE(form->CalculationLogTexts().contains(StringTable::Text(1179))) << c.box;

    // Back inside, the same cable passes.
    QVariantList inside = Drawn(2.5, 1.0, {740, 760, 90, 110});
    inside[cable::Circuit] = 2;
    SetCables({Drawn(2.0, 1.0, {690, 710, 90, 110}), inside});
    EXPECT_EQ(form->ValidateExecutionData(), 1) << c.box;
  }
}

}  // namespace
}  // namespace velcor::execwindow
