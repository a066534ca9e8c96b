// The record helpers of the data dialogs on a window's arrays.

#include <gtest/gtest.h>

#include "velcor/core/record_layout.h"
#include "velcor/execution/tests/deck_test_window.h"
#include "velcor/execwindow/tests/execution_form_fixture.h"

namespace velcor::execwindow {
namespace {

using execution::testing::CableRow;
using execution::testing::Design;
using testing::TestNeighbours;

class RecordHelpers : public ::testing::Test {
 protected:
  void SetUp() override {
    form = testing::OpenNewExecution();
  }

  TestNeighbours neighbours;
  std::unique_ptr<TExecutionForm> form;
};

TEST_F(RecordHelpers, PadCableTableFillsUpTo45RecordsAndKeepsTheCables) {
  QVariantList table = CableRow(1, "A", "X1", 0.0, 1.0, 100.0) + CableRow(1, "B", "X1", 0.2, 1.0, 100.0);
  QVariantList end(kCableFieldCount);
  end[0] = 0;
  table += end;
  ASSERT_EQ(table.size(), 81);
  const QVariantList cables = table.mid(0, 54);
  form->PadCableTable(table);
  ASSERT_EQ(table.size(), 1215);
  EXPECT_EQ(table.mid(0, 54), cables);
  for (int record = 2; record < kMaxCables; ++record) {
    EXPECT_EQ(table.mid(record * kCableFieldCount, kCableFieldCount), EmptyCableRecord()) << record;
  }
  const QVariantList full = table;
  form->PadCableTable(table);
  EXPECT_EQ(table, full);
}

TEST_F(RecordHelpers, LayersAndDuctPositionsAreMadeAnewOrAdded) {
  form->ResetLayers(3);
  QVariantList layers = form->GeneralData[general::LayerTable].toList();
  QVariantList named = layers[0].toList();
  named[layer::Name] = "DB A";
  layers[0] = named;
  form->GeneralData[general::LayerTable] = layers;
  form->AddLayers(2);
  layers = form->GeneralData[general::LayerTable].toList();
  ASSERT_EQ(layers.size(), 5);
  EXPECT_EQ(form->GetLayerCount(), 5);
  EXPECT_EQ(layers[0].toList()[layer::Name], "DB A");
  EXPECT_EQ(layers[3].toList(), EmptyLayer());
  EXPECT_EQ(layers[4].toList()[layer::Name], "<none>");

  form->InitDuctPositions(12);
  EXPECT_EQ(form->DuctPositions.size(), 12);
  form->InitDuctPositions(0);
  EXPECT_TRUE(form->DuctPositions.isEmpty());
  EXPECT_EQ(form->GetDuctCount(), 0);
}

TEST_F(RecordHelpers, SpecificDataReplacesThePlaceholderAndAddsEachIdOnce) {
  form->SpecificData = {QVariant(QVariantList{"?"})};
  form->SpacingData = {QVariant(QVariantList(kSpacingStateCount, 0))};
  form->CableDesigns = {QVariant(Design("A"))};
  form->DirectlyBuriedSpeedButton->setChecked(true);
  form->AddSpecificData({"A", "B"}, true, false);
  form->AddSpecificData({"B"}, true, false);
  ASSERT_EQ(form->SpecificData.size(), 2);
  ASSERT_EQ(form->SpacingData.size(), 2);
  QVariantList expected = SpecificDataOfUnstoredDesign("A");
  expected[specific::InstSpec] = 2;  // directly buried
  EXPECT_EQ(form->SpecificData[0].toList(), expected);
  EXPECT_EQ(form->SpecificData[1].toList()[specific::IdCab], "B");
  EXPECT_EQ(form->SpecificData[1].toList()[specific::InstSpec], kNotApplicable);  // no design
  EXPECT_EQ(form->SpacingData[1].toList(), SpacingStatesOfUnstoredDesign());

  // The reset entry is the default one with its code for the current type.
  form->DirectlyBuriedSpeedButton->setChecked(false);
  form->BackfillSpeedButton->setChecked(true);
  QVariantList changed = form->SpecificData[0].toList();
  changed[specific::Bonding] = 3;
  form->SpecificData[0] = changed;
  form->ResetSpecificDataEntry("A", {"A", "B"});
  expected[specific::InstSpec] = 3;
  EXPECT_EQ(form->SpecificData[0].toList(), expected);
}

TEST_F(RecordHelpers, InstallationCodeFollowsTheDesignKindAndTheInstallationType) {
  QVariantList pipe = Design("PIPE");
  pipe[design::Install] = 1;
  form->CableDesigns = {QVariant(Design("SOLID")), QVariant(pipe)};
  struct {
    QToolButton* TExecutionForm::*button;  // the installation type down, none when null
    int solid;
    int pipeType;
  } cases[] = {
      {nullptr, 99, 99},
      {&TExecutionForm::CabInAirSpeedButton, 1, 7},
      {&TExecutionForm::DirectlyBuriedSpeedButton, 2, 5},
      {&TExecutionForm::BackfillSpeedButton, 3, 6},
      {&TExecutionForm::DuctbankSpeedButton, 4, 99},
      {&TExecutionForm::BuriedPipesSpeedButton, 4, 99},
  };
  for (const auto& c : cases) {
    for (QToolButton* b : {form->CabInAirSpeedButton, form->DirectlyBuriedSpeedButton, form->BackfillSpeedButton,
                           form->DuctbankSpeedButton, form->BuriedPipesSpeedButton}) {
      b->setChecked(c.button && b == (*form).*(c.button));
    }
    EXPECT_EQ(form->GetCableInstallationCode("SOLID"), c.solid);
    EXPECT_EQ(form->GetCableInstallationCode("PIPE"), c.pipeType);
  }
  EXPECT_EQ(form->GetCableInstallationCode("UNKNOWN"), kNotApplicable);
}

}  // namespace
}  // namespace velcor::execwindow
