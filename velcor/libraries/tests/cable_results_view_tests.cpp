// The cable design window over an execution's results: the result readers
// and the stepping from installed cable to installed cable.
#include <gtest/gtest.h>

#include "velcor/core/records/cable_record.h"
#include "velcor/execwindow/tests/execution_form_fixture.h"
#include "velcor/libraries/tests/cable_form_fixture.h"

namespace velcor::libraries::testing {
namespace {

class ExecutionResults : public CableFormTest {
 protected:
  // Designs SC "Single core", TC and TD both "Three core"; cables by id.
  void Open(const QStringList& cableIds, int offset) {
    const QList<std::pair<QString, QString>> designs = {
        {"SC", "Single core"}, {"TC", "Three core"}, {"TD", "Three core"}};
    execution->CableDesigns.clear();
    execution->SpecificData.clear();
    for (const auto& [id, title] : designs) {
      QVariantList design = core::NewCableRecord();
      design[design::IdCab] = id;
      design[design::CabTitle] = title;
      execution->CableDesigns.append(QVariant(design));
      QVariantList entry(kSpecificDataSize);
      entry[specific::IdCab] = id;
      execution->SpecificData.append(QVariant(entry));
      form->CablesCB->addItem(QStringLiteral("(%1) %2").arg(id, title));
      form->CabIndexCB->addItem(QString::number(form->CabIndexCB->count()));
      form->CablesRecnoCB->addItem("-1");
    }
    QVariantList table;
    for (int i = 0; i < kMaxCables * kCableFieldCount; ++i) table.append(i % kCableFieldCount == 0 ? 0 : QVariant());
    for (int row = 0; row < cableIds.size(); ++row) {
      table[row * kCableFieldCount + cable::Circuit] = row + 1;
      table[row * kCableFieldCount + cable::IdCab] = cableIds.at(row);
      table[row * kCableFieldCount + cable::Selected] = 0;
      table[row * kCableFieldCount + cable::Results] = Results(row);
    }
    execution->GeneralData[general::CableTable] = table;
    form->SetExecutionMode(execution.get(), offset);
    form->SetEditCableMode();
    form->show();
    form->ShowResultsView();
  }
  // Item N of cable `row` is 100 row + N; phase B adds 1000 (9 reads 999).
  static QVariantList Results(int row) {
    QVariantList r, b;
    for (int n = 0; n <= 12; ++n) {
      r.append(100.0 * row + n);
      b.append(n == 9 ? 999.0 : 1000.0 + 100.0 * row + n);
    }
    r.append(QVariant(b));
    r.append(QVariant(QVariantList()));
    return r;
  }
  QString ShownId() const { return Read(form->CableRecord, design::IdCab).trimmed(); }
  std::vector<int> SelectedRows() const {
    std::vector<int> rows;
    for (int row = 0; row < execution->CableCount(); ++row)
      if (Read(execution->GeneralData[general::CableTable].toList(), cable::At(row * kCableFieldCount, cable::Selected)) == 1)
        rows.push_back(row);
    return rows;
  }

  execwindow::testing::TestNeighbours executionNeighbours;
  execwindow::testing::RecordingFeatures features;
  std::unique_ptr<execwindow::TExecutionForm> execution = execwindow::testing::OpenNewExecution();
};

TEST_P(ExecutionResults, ReadersGiveTheCurrentCablesItemForThePhaseChosen) {
  Open({"SC", "SC"}, 27);
  using Reader = float (TCableForm::*)() const;
  const Reader readers[] = {&TCableForm::GetResultItem2, &TCableForm::GetResultItem3, &TCableForm::GetResultItem4,
                            &TCableForm::GetResultItem5, &TCableForm::GetResultItem6, &TCableForm::GetResultItem7,
                            &TCableForm::GetResultItem8, &TCableForm::GetResultItem9, &TCableForm::GetResultItem10};
  for (int n = 2; n <= 10; ++n) EXPECT_EQ((form.get()->*readers[n - 2])(), 100.0f + n);
  form->PhaseComboBox->show();
  form->PhaseComboBox->setCurrentIndex(-1);
  for (const Reader reader : readers) EXPECT_EQ((form.get()->*reader)(), 0.0f);
  form->PhaseComboBox->setCurrentIndex(1);
  EXPECT_EQ(form->GetResultItem2(), 1102.0f);
  EXPECT_EQ(form->GetResultItem9(), 999.0f);
  form->PhaseComboBox->setCurrentIndex(2);
  EXPECT_EQ(form->GetResultItem2(), 0.0f);
  form->SetExecutionMode(execution.get(), -1);
  for (const Reader reader : readers) EXPECT_EQ((form.get()->*reader)(), 0.0f);
}

TEST_P(ExecutionResults, StepsRepaintForTheSameDesignAndLoadAnotherTellingEqualTitlesApart) {
  Open({"SC", "SC", "TC", "TD"}, 0);
  EXPECT_EQ(ShownId(), "SC");
  EXPECT_FALSE(form->PreviousButton->isEnabled());
  EXPECT_TRUE(form->NextButton->isEnabled());
  form->NextButton->click();
  EXPECT_EQ(SelectedRows(), std::vector<int>{1});
  EXPECT_EQ(form->CablesCB->currentIndex(), 0);
  EXPECT_TRUE(form->PreviousButton->isEnabled());
  form->NextButton->click();
  EXPECT_EQ(ShownId(), "TC");
  EXPECT_EQ(form->CablesCB->currentIndex(), 1);
  form->NextButton->click();
  EXPECT_EQ(ShownId(), "TD");
  EXPECT_EQ(form->CablesCB->currentIndex(), 2);
  EXPECT_FALSE(form->NextButton->isEnabled());
  EXPECT_EQ(form->GetResultItem2(), 302.0f);
  for (int i = 0; i < 3; ++i) form->PreviousButton->click();
  EXPECT_EQ(ShownId(), "SC");
  EXPECT_EQ(SelectedRows(), std::vector<int>{0});
  EXPECT_FALSE(form->PreviousButton->isEnabled());
}

TEST_P(ExecutionResults, NextStopsAtTheFortyFifthCable) {
  QStringList ids;
  for (int i = 0; i < kMaxCables; ++i) ids << "SC";
  Open(ids, 43 * kCableFieldCount);
  EXPECT_TRUE(form->NextButton->isEnabled());
  form->NextButton->click();
  EXPECT_FALSE(form->NextButton->isEnabled());
}

TEST_P(ExecutionResults, SwitchAlternatesTheResultsAndDesignViews) {
  Open({"SC"}, 0);
  EXPECT_TRUE(form->IsResultsViewShown());
  EXPECT_EQ(form->SwitchSpeedButton->toolTip(), "Switch to cable design data");
  form->SwitchSpeedButton->click();
  EXPECT_FALSE(form->IsResultsViewShown());
  EXPECT_TRUE(form->PreviousButton->isHidden());
  EXPECT_EQ(form->SwitchSpeedButton->toolTip(), "Switch to steady-state report");
  form->SwitchSpeedButton->click();
  EXPECT_TRUE(form->IsResultsViewShown());
  EXPECT_FALSE(form->NextButton->isHidden());
}

INSTANTIATE_TEST_SUITE_P(Backends, ExecutionResults, ::testing::Values(tables::XBaseKind), BackendName);

}  // namespace
}  // namespace velcor::libraries::testing
