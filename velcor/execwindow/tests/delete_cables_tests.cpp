// Deleting whole circuits, the one undelete step, deleting layers and the
// trefoil group selection, on a real execution window.
#include <QMenu>

#include "velcor/core/variant_items.h"
#include "velcor/execwindow/tests/mouse_editing_fixture.h"

namespace velcor::execwindow {
namespace {

using execution::testing::CableRow;
using testing::MouseEditingWindow;

QVariantList CircuitRow(int circuit, const QString& phase, int duct = -1, const QString& layout = "s") {
  QVariantList row = CableRow(circuit, phase, "T1", circuit, 1.0, 100.0, -1.0, 1.0, layout, duct);
  row[cable::Selected] = 0;
  row[cable::FeederId] = QStringLiteral("F%1").arg(circuit);
  return row;
}

// Circuits 1 to n of `phases` cables each.
QList<QVariantList> NumberedCircuits(int n, int phases) {
  const QStringList names{"A", "B", "C"};
  QList<QVariantList> rows;
  for (int c = 1; c <= n; ++c)
    for (int p = 0; p < phases; ++p) rows.append(CircuitRow(c, names.at(p)));
  return rows;
}

class DeleteCables : public MouseEditingWindow {
 protected:
  void Select(const QList<int>& rows) {
    for (const int row : rows) form->SelectCable(row);
  }
  QStringList Column(int field) const {
    QStringList values;
    for (const int offset : execution::CableOffsets(Cables())) values.append(Cables().value(offset + field).toString());
    return values;
  }
};

TEST_F(DeleteCables, OneCableOfACircuitAsksForTheWholeCircuitAndNoPutsTheSelectionBack) {
  SetCables(NumberedCircuits(2, 3));
  Select({1});
  const QVariantList before = Cables();
  messages.Answer(platform::ui::IdNo);
  EXPECT_FALSE(form->DeleteSelectedCables(1069));
  EXPECT_EQ(messages.Numbers(), std::vector<int>{1069});
  EXPECT_EQ(Cables(), before);
  EXPECT_FALSE(form->UndeleteAvailable);

  messages.Answer(platform::ui::IdYes);
  EXPECT_TRUE(form->DeleteSelectedCables(1069));
  EXPECT_EQ(Column(cable::Circuit), (QStringList{"1", "1", "1"}));
  EXPECT_EQ(Column(cable::FeederId), (QStringList{"F2", "F2", "F2"}));
  EXPECT_TRUE(form->UndeleteAvailable);
}

TEST_F(DeleteCables, EveryCableSelectedDeletesWithoutAQuestion) {
  SetCables(NumberedCircuits(2, 3));
  form->SelectAllCables();
  messages.Clear();
  EXPECT_TRUE(form->DeleteSelectedCables(1069));
  EXPECT_TRUE(messages.Numbers().empty());
  EXPECT_EQ(form->CableCount(), 0);
}

TEST_F(DeleteCables, LaterCircuitsAreRenumberedAndTheUndeleteRestoresTheOrderOnce) {
  SetCables(NumberedCircuits(5, 1));
  form->DirectlyBuriedSpeedButton->setChecked(true);  // the Edit menu offers nothing before a type
  Select({1, 2});
  form->EditDelete->trigger();
  EXPECT_TRUE(messages.Numbers().empty());
  EXPECT_EQ(Column(cable::Circuit), (QStringList{"1", "2", "3"}));
  EXPECT_EQ(Column(cable::FeederId), (QStringList{"F1", "F4", "F5"}));
  EXPECT_EQ(form->KeptCircuitNumbers, (QStringList{"1", "4", "5", "0", "0"}));
  QMenu* edit = qobject_cast<QMenu*>(form->EditUndelete->parent());
  ASSERT_NE(edit, nullptr);
  emit edit->aboutToShow();
  EXPECT_TRUE(form->EditUndelete->isEnabled());
  EXPECT_FALSE(form->EditDelete->isEnabled());  // nothing selected is left

  form->EditUndelete->trigger();
  EXPECT_EQ(Column(cable::Circuit), (QStringList{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(Column(cable::FeederId), (QStringList{"F1", "F2", "F3", "F4", "F5"}));
  EXPECT_EQ(Marked(cable::Selected), (QList<int>{1, 2}));
  emit edit->aboutToShow();
  EXPECT_FALSE(form->EditUndelete->isEnabled());
  const QVariantList after = Cables();
  form->EditUndeleteClick();
  EXPECT_EQ(Cables(), after);
}

TEST_F(DeleteCables, AFullTableGetsBackExactlyTheDeletedCircuit) {
  for (const int count : {44, 45}) {
    SCOPED_TRACE(count);
    QList<QVariantList> rows = NumberedCircuits(15, 3).mid(0, count);
    SetCables(rows);
    const QStringList feeders = Column(cable::FeederId);
    const QStringList phases = Column(cable::PhaseId);
    Select({20});  // circuit 7
    messages.Answer(platform::ui::IdYes);
    ASSERT_TRUE(form->DeleteSelectedCables(1069));
    EXPECT_EQ(form->CableCount(), count - 3);
    form->EditUndeleteClick();
    EXPECT_EQ(Column(cable::FeederId), feeders);
    EXPECT_EQ(Column(cable::PhaseId), phases);
    EXPECT_EQ(Marked(cable::Selected), (QList<int>{18, 19, 20}));
  }
}

TEST_F(DeleteCables, AnUndeleteThatWouldPassTheTableSizeIsRefusedAndChangesNothing) {
  SetCables(NumberedCircuits(15, 3));
  Select({0});
  messages.Answer(platform::ui::IdYes);
  ASSERT_TRUE(form->DeleteSelectedCables(1069));
  // Cables added since, by a command that keeps the undelete store.
  QList<QVariantList> rows = NumberedCircuits(15, 3);
  SetCables(rows);
  const QVariantList before = Cables();
  messages.Clear();
  form->EditUndeleteClick();
  ASSERT_EQ(messages.Count(), 1u);
  EXPECT_EQ(messages.Last().kind, platform::ui::MessageKind::Warning);
  EXPECT_EQ(Cables(), before);
  EXPECT_TRUE(form->UndeleteAvailable);
}

TEST_F(DeleteCables, FreedDuctsAreFreeAndHeldAgainAfterTheUndelete) {
  form->DuctbankSpeedButton->setChecked(true);
  form->GeneralData[general::InDuctbank] = kFlagYes;
  form->GeneralData[general::NonStandardDuctbank] = kFlagNo;
  form->GeneralData[general::DuctbankId] = QStringLiteral("DB1");
  const auto entry = [](int state) { return QVariant(QVariantList{0.0, 1.0, double(state), state}); };
  form->DuctPositions = {entry(1), entry(1), entry(0)};
  form->SetDuctCount(3);
  SetCables({CircuitRow(1, "A", 0), CircuitRow(2, "A", 1)});
  ASSERT_TRUE(form->HasDuctbank());
  const auto state = [this](int d) { return Read(form->DuctPositions.at(d).toList(), duct::State); };
  Select({1});
  ASSERT_TRUE(form->DeleteSelectedCables(1069));
  EXPECT_EQ(state(0), 1);
  EXPECT_EQ(state(1), 0);
  form->EditUndeleteClick();
  EXPECT_EQ(state(1), 1);
  EXPECT_DOUBLE_EQ(Read(form->DuctPositions.at(1).toList(), duct::Value), 1.0);
}

TEST_F(DeleteCables, InADuctBankLayerTheDuctIsFreedAndTheUndeleteGivesTheLayersBack) {
  form->MultipleDuctbanksSpeedButton->setChecked(true);
  QVariantList bank = EmptyLayer();
  Write(bank, layer::Number, 1);
  Write(bank, layer::Type, layer::StandardDuctbank);
  Write(bank, layer::DuctPositions, QVariantList{QVariantList{0.0, 1.0, 1.0, 1}, QVariantList{0.3, 1.0, 1.0, 1}});
  form->GeneralData[general::LayerTable] = QVariantList{QVariant(bank)};
  form->SetLayerCount(1);
  QList<QVariantList> rows{CircuitRow(1, "A", 0), CircuitRow(2, "A", 1)};
  for (QVariantList& row : rows) row[cable::LayerIndex] = 0;
  SetCables(rows);
  const auto state = [this](int d) {
    const QVariantList layer = execution::LayerTableOf(form->GeneralData).value(0).toList();
    return Read(Read(layer, layer::DuctPositions).value(d).toList(), duct::State);
  };
  Select({1});
  ASSERT_TRUE(form->DeleteSelectedCables(1069));
  EXPECT_EQ(state(0), 1);
  EXPECT_EQ(state(1), duct::FreeInLayer);
  form->EditUndeleteClick();
  EXPECT_EQ(state(1), 1);
  EXPECT_EQ(Column(cable::FeederId), (QStringList{"F1", "F2"}));
}

TEST_F(DeleteCables, DeletedLayerLeavesItsCablesUnnamedAndTheOthersFollowTheirLayer) {
  form->MultipleDuctbanksSpeedButton->setChecked(true);
  QVariantList layers;
  for (int n = 1; n <= 3; ++n) {
    QVariantList layer = EmptyLayer();
    Write(layer, layer::Number, n);
    Write(layer, layer::Name, QStringLiteral("L%1").arg(n));
    Write(layer, layer::Type, layer::Backfill);
    Write(layer, layer::Mark, n == 2 ? 1 : 0);
    layers.append(QVariant(layer));
  }
  form->GeneralData[general::LayerTable] = layers;
  form->SetLayerCount(3);
  QList<QVariantList> rows{CircuitRow(1, "A", 0), CircuitRow(2, "A", 1), CircuitRow(3, "A", 2)};
  for (int i = 0; i < 3; ++i) rows[i][cable::LayerIndex] = i;
  SetCables(rows);
  form->EditDeleteLayersClick();
  EXPECT_EQ(form->GetLayerCount(), 2);
  const QVariantList kept = execution::LayerTableOf(form->GeneralData);
  EXPECT_EQ(Read(kept.at(1).toList(), layer::Name), QStringLiteral("L3"));
  EXPECT_EQ(Read(kept.at(1).toList(), layer::Number), 2);
  EXPECT_EQ(Column(cable::IdCab), (QStringList{"T1", "<none>", "T1"}));
  EXPECT_EQ(Column(cable::LayerIndex), (QStringList{"0", "-1", "1"}));
  EXPECT_EQ(Column(cable::DuctNo), (QStringList{"0", "-1", "2"}));
  EXPECT_EQ(form->CheckCableIdentifiers(true), -2);
  EXPECT_EQ(messages.Numbers(), std::vector<int>{1107});
}

TEST_F(DeleteCables, TheTrefoilGroupOfASelectedDuctCable) {
  const QStringList names{"A", "B", "C"};
  QList<QVariantList> rows;
  for (int c = 1; c <= 2; ++c)
    for (const QString& phase : names) rows.append(CircuitRow(c, phase, c - 1, "d"));
  rows.append(CircuitRow(3, "A"));
  struct Case {
    int selected;
    QList<int> group;
  };
  for (const Case& c : {Case{4, {3, 4, 5}}, Case{3, {3, 4, 5}}, Case{2, {0, 1, 2}}, Case{6, {}}}) {
    SCOPED_TRACE(c.selected);
    SetCables(rows);
    Select({c.selected, 6});
    EXPECT_TRUE(form->SelectDuctTrefoilGroup());
    EXPECT_EQ(Marked(cable::Selected), c.group);
  }
}

}  // namespace
}  // namespace velcor::execwindow
