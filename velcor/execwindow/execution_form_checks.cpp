// The checks made before an execution is saved, solved or optimised, and
// the small predicates on its record that the checks, the deck writer and
// the data dialogs share.

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>

#include <QRectF>

#include "platform/ui/cursors.h"
#include "platform/ui/message_service.h"
#include "velcor/core/delimited_lists.h"
#include "velcor/core/number_format.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/units.h"
#include "velcor/core/variant_items.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/execution_window_dialogs.h"

namespace velcor::execwindow {

using core::ItemAsFloat;
using core::ItemAsInteger;
using core::ItemAsText;
using execution::CableFieldAt;
using platform::ui::MessageButtons;
using platform::ui::MessageKind;

namespace {

const QString kNoneName = QStringLiteral("<none>");

// One row of the cable table, as the checks read it.
struct Row {
  // Index of the row's first field in the flat cable table, kept so that a check can read fields
  // that are not copied here.
  int offset;
  int circuit;
  QString phase;
  QString id;
  QString layout;  // lower-cased
  QString feeder;
};

// Copies the rows in table order. Phases are trimmed and upper-cased, so " a" equals "A" in the
// checks, while cable ids are left as stored and must match exactly. Later changes to the table do
// not reach the copies.
QList<Row> RowsOf(const QVariantList& cables) {
  QList<Row> rows;
  for (const int o : execution::CableOffsets(cables)) {
    rows.append({o, ItemAsInteger(CableFieldAt(cables, o, cable::Circuit)),
                 ItemAsText(CableFieldAt(cables, o, cable::PhaseId)).trimmed().toUpper(),
                 ItemAsText(CableFieldAt(cables, o, cable::IdCab)), execution::CableLayoutAt(cables, o),
                 ItemAsText(CableFieldAt(cables, o, cable::FeederId))});
  }
  return rows;
}

// Layout "t" belongs neither here nor to the single-core layouts, so checks that concern it must
// name it themselves.
bool IsThreePhaseLayout(const QString& layout) {
  return layout == QStringLiteral("3") || layout == QStringLiteral("c") || layout == QStringLiteral("p");
}

bool IsSingleCoreLayout(const QString& layout) { return layout == QStringLiteral("s") || layout == QStringLiteral("d"); }

template <class... Arguments>
void Inform(int number, const Arguments&... arguments) {
  platform::ui::ShowNumberedMessage(MessageKind::Information, MessageButtons::Ok, number, arguments...);
}

template <class T>
bool AllEqual(const std::array<T, 3>& values) {
  return std::all_of(values.begin(), values.end(), [&](T v) { return v == values.front(); });
}

// Interiors meet; rectangles that only touch do not overlap.
bool Overlaps(const QRectF& a, const QRectF& b) {
  return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() && b.top() < a.bottom();
}

}  // namespace

// Predicates.

bool TExecutionForm::HasNoCables() const {
  // Only the first row is read: a circuit number of 0 there means an empty table.
  return ItemAsInteger(execution::CableTableOf(GeneralData).value(cable::Circuit)) == 0;
}

bool TExecutionForm::IsDirectlyBuriedOrBackfill() const {
  return DirectlyBuriedSpeedButton->isChecked() || BackfillSpeedButton->isChecked();
}

bool TExecutionForm::IsCurrentGivenTransientOption() const {
  const int option = ItemAsInteger(GeneralData.value(general::TransientOption));
  return option == 2 || option == 3 || option == 6;
}

bool TExecutionForm::IsInAirConfigurationAbove52() const {
  return CabInAirSpeedButton->isChecked() && GetInAirConfiguration() > 52;
}

bool TExecutionForm::IsInAirGroupedConfiguration() const {
  const int configuration = GetInAirConfiguration();
  return CabInAirSpeedButton->isChecked() && configuration >= 41 && configuration <= 52;
}

// Layout "d" is left out although it is single-core. A row whose id has no design gives a negative
// index and is passed over.
bool TExecutionForm::HasArmourCode3SingleOrTrefoil() const {
  for (const Row& row : RowsOf(execution::CableTableOf(GeneralData))) {
    if (row.layout != QStringLiteral("s") && row.layout != QStringLiteral("t")) continue;
    const int index = FindCableDesign(row.id);
    if (index >= 0 && ItemAsInteger(execution::EntryItem(CableDesigns, index, design::ArmRein)) == 3) return true;
  }
  return false;
}

bool TExecutionForm::HasSingleCableCircuitOfType(const QString& cableId) const {
  QList<int> counts;
  for (const Row& row : RowsOf(execution::CableTableOf(GeneralData))) {
    if (row.id != cableId) continue;
    // One row of this type in another layout settles the answer for the whole table.
    if (!IsSingleCoreLayout(row.layout)) return false;
    if (row.circuit > counts.size()) {
      counts.append(1);
    } else if (row.circuit >= 1) {
      ++counts[row.circuit - 1];
    }
  }
  return counts.contains(1);
}

// A circuit counted above 5 is enough by itself. From 2 to 5 the count matters only when the
// circuit is not plain three-phase, so three separately laid phases, counted as 3, do not make the
// answer true.
bool TExecutionForm::HasMultipleCablesPerPhase() const {
  for (const Row& row : RowsOf(execution::CableTableOf(GeneralData))) {
    const int n = CircuitCableCount(row.circuit);
    if (n > 5) return true;
    if (n >= 2 && !IsPlainThreePhaseCircuit(row.circuit)) return true;
  }
  return false;
}

// True for a circuit of at least three rows with no trefoil among them. A row with several cables
// per phase puts the counter at 1, so three rows with one cable each reach 3 and pass, while three
// rows with two each stay at 1 and fail.
bool TExecutionForm::IsPlainThreePhaseCircuit(int circuit) const {
  const QVariantList cables = execution::CableTableOf(GeneralData);
  int counter = 0;
  bool trefoil = false;
  for (const Row& row : RowsOf(cables)) {
    if (row.circuit != circuit) continue;
    if (ItemAsInteger(CableFieldAt(cables, row.offset, cable::CablesPerPhase)) > 1) {
      counter = 1;
    } else {
      ++counter;
    }
    if (row.layout == QStringLiteral("t")) trefoil = true;
  }
  return counter >= 3 && !trefoil;
}

// Answers true only outside temperature mode, with exactly one cable design and at least one row.
bool TExecutionForm::HasUniformCableValues() const {
  if (ItemAsInteger(GeneralData.value(general::ModeCalc)) == kTemperatureMode || CableDesignCount() != 1) return false;
  const QVariantList cables = execution::CableTableOf(GeneralData);
  const QList<int> offsets = execution::CableOffsets(cables);
  if (offsets.isEmpty()) return false;
  // Values are narrowed to float before the exact comparison, so differences too small for a float
  // do not count.
  const float first = static_cast<float>(ItemAsFloat(CableFieldAt(cables, offsets.first(), cable::AmpTemp)));
  return std::all_of(offsets.begin(), offsets.end(), [&](int o) {
    return static_cast<float>(ItemAsFloat(CableFieldAt(cables, o, cable::AmpTemp))) == first;
  });
}

// Looks for three rows of the type in one circuit, or two when the second or a later one is in
// trefoil.
bool TExecutionForm::HasThreeCableCircuitOfType(const QString& cableId) const {
  int circuit = 0;
  int counter = 0;
  for (const Row& row : RowsOf(execution::CableTableOf(GeneralData))) {
    // The count restarts whenever the circuit number changes, so a circuit's rows must stand
    // together in the table. This comes before the id test, so rows of other types also end a run.
    if (row.circuit != circuit) {
      circuit = row.circuit;
      counter = 0;
    }
    if (row.id != cableId) continue;
    ++counter;
    if ((counter >= 2 && row.layout == QStringLiteral("t")) || counter >= 3) return true;
  }
  return false;
}

// Returns 0 when no circuit holds enough cables of the type, 2 for a flat formation and 3 for any
// other. The count handed back is the number of rows of the type in the last circuit that has it.
int TExecutionForm::GetCircuitFormation(const QString& cableId, int& countOut) const {
  countOut = 0;
  if (!HasThreeCableCircuitOfType(cableId)) return 0;
  const QVariantList cables = execution::CableTableOf(GeneralData);
  std::array<float, 3> xs{};
  std::array<float, 3> ys{};
  int circuit = -1;
  int counter = 0;
  // Rounding lets positions that differ by a trifle still count as equal in the exact comparison
  // below.
  const auto rounded = [](double value) { return static_cast<float>(core::FormatNumber(value, 3).toDouble()); };
  for (const Row& row : RowsOf(cables)) {
    if (row.id != cableId) continue;
    if (row.circuit != circuit) {
      circuit = row.circuit;
      counter = 0;
    }
    if (counter < static_cast<int>(xs.size())) {
      xs.at(counter) = rounded(ItemAsFloat(CableFieldAt(cables, row.offset, cable::XL)));
      ys.at(counter) = rounded(ItemAsFloat(CableFieldAt(cables, row.offset, cable::YL)));
    }
    ++counter;
  }
  countOut = counter;
  // Equal columns mean cables stacked upright, equal depths a level row; both are flat. X of 1.0,
  // 1.2, 1.4 at a common depth 0.9 gives 2, while X of 1.0, 1.2, 1.1 with depths 0.9, 0.9, 0.7
  // gives 3.
  const bool flat = AllEqual(xs) || AllEqual(ys);
  return flat ? 2 : 3;
}

namespace {

// Judges a cable type by the one row the search finds, even when further rows of the type lie in
// other layers. The result is -1 when the id is not in the table or its row belongs to no layer.
int LayerTypeOfFirstRow(const QVariantList& generalData, const QString& cableId) {
  const QVariantList cables = execution::CableTableOf(generalData);
  int offset = -1;
  if (!execution::FindCableIn(cables, cableId, offset)) return -1;
  const int layerIndex = ItemAsInteger(CableFieldAt(cables, offset, cable::LayerIndex));
  if (layerIndex == -1) return -1;
  return ItemAsInteger(execution::LayerItemAt(execution::LayerTableOf(generalData), layerIndex, layer::Type));
}

}  // namespace

bool TExecutionForm::IsCableInStandardDuctbank(const QString& cableId) const {
  return LayerTypeOfFirstRow(GeneralData, cableId) == layer::StandardDuctbank;
}
bool TExecutionForm::IsCableInNonStandardDuctbank(const QString& cableId) const {
  return LayerTypeOfFirstRow(GeneralData, cableId) == layer::NonStandardDuctbank;
}
bool TExecutionForm::IsCableInBackfillLayer(const QString& cableId) const {
  return LayerTypeOfFirstRow(GeneralData, cableId) == layer::Backfill;
}
bool TExecutionForm::IsCableLayerNotBackfill(const QString& cableId) const {
  const int type = LayerTypeOfFirstRow(GeneralData, cableId);
  // The -1 has to be excluded by name, or a cable that lies in no layer would count as lying in a
  // layer of another type.
  return type != -1 && type != layer::Backfill;
}

int TExecutionForm::CountCablesInsideEnclosure() const {
  // A single duct bank's box is held where a backfill's is: the same
  // outlines of the last drawing answer for both.
  return CountCablesInsideBackfill();
}

// Checks.

int TExecutionForm::CheckCableIdentifiers(bool showMessages) {
  // Tested before the ids, so an empty table gives -1 and a row without a chosen cable -2. Turning
  // the messages off leaves the codes the same.
  if (HasNoCables()) {
    if (showMessages) Inform(1106);
    return -1;
  }
  for (const Row& row : RowsOf(execution::CableTableOf(GeneralData))) {
    if (row.id == kNoneName) {
      if (showMessages) Inform(1107);
      return -2;
    }
  }
  return 1;
}

// Runs the numbered steps in order and stops at the first fault, which shows its message and
// returns a negative code; 1 means that all passed. CheckExecutionData hands the code to the
// repair window, so changing a code changes what is opened. Some codes cover several faults, as -8
// does for phases.
int TExecutionForm::ValidateExecutionData() {
  // 1. Cables and their ids.
  const int identifiers = CheckCableIdentifiers(true);
  if (identifiers != 1) return identifiers;
  // 2. The table in circuit order, circuits numbered 1, 2, 3 ...
  if (!CablesSorted) {
    // Sorting comes before renumbering, and both before the rows are copied: the grouping in step
    // 4 only joins neighbouring rows of one circuit.
    SortCablesByCircuit();
    RenumberCircuits();
  }
  const bool transient = FlagOf(general::Transient) == kFlagYes;
  // 3. An insulated heat source has no transient model.
  if (HeatSourceSpeedButton->isChecked() && transient && HasInsulatedHeatSource()) {
    Inform(1453);
    return -24;
  }
  // 4. Row by row.
  const QVariantList cables = execution::CableTableOf(GeneralData);
  const QList<Row> rows = RowsOf(cables);
  const bool dryOut = FlagOf(general::MigFlag) == kFlagYes;
  const int mode = ItemAsInteger(GeneralData.value(general::ModeCalc));
  const int option = ItemAsInteger(GeneralData.value(general::TransientOption));
  std::map<QString, QString> layoutOfId;
  int references = 0;
  QList<QList<int>> circuits;  // consecutive rows of one circuit, by row index
  for (int i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    // With the flag set and a mode other than 1, a load factor below 1.0 on a single row is
    // refused: 0.8 gives -23, 1.0 passes.
    if (dryOut && mode != 1 && ItemAsFloat(CableFieldAt(cables, row.offset, cable::LoadFactor)) < 1.0) {
      Inform(1447);
      return -23;
    }
    // A depth of exactly zero stands for a cable that has not been placed; the drawing leaves such
    // a row out as well.
    if (ItemAsFloat(CableFieldAt(cables, row.offset, cable::YL)) == 0.0) {
      Inform(1108);
      return -3;
    }
    // Inserting keeps the layout of the first row with this id, and later rows are compared with
    // it. An id used once as "s" and once as "t" gives -11.
    const auto [known, inserted] = layoutOfId.emplace(row.id, row.layout);
    if (!inserted && known->second != row.layout) {
      Inform(1315);
      return -11;
    }
    // A load is asked of each row only when a transient option is chosen and the transient button
    // is enabled.
    if (option != 0 && TransientSpeedButton->isEnabled()) {
      const QVariant loadId = CableFieldAt(cables, row.offset, cable::LoadAssignment).toList().value(load::LoadId);
      if (ItemAsText(loadId).trimmed().isEmpty()) {
        Inform(1153);
        return -7;
      }
      if (HeatSourceSpeedButton->isChecked() && ItemAsText(GeneralData.value(general::HeatSourceId)).trimmed().isEmpty()) {
        Inform(1379);
        return -16;
      }
    }
    // Counted here for step 6, which can judge only after all rows have been read.
    if (ItemAsFloat(CableFieldAt(cables, row.offset, cable::RefFrac)) == 1.0) ++references;
    // Phase "ABC" and the three-phase layouts must go together, and the two tests cover both
    // directions: "c" with phase "A" gets message 1300, "s" with phase "ABC" gets 1299.
    if (IsThreePhaseLayout(row.layout) && row.phase != QStringLiteral("ABC")) {
      Inform(1300, row.circuit, QStringLiteral("ABC"));
      return -8;
    }
    if (!IsThreePhaseLayout(row.layout) && row.phase == QStringLiteral("ABC")) {
      Inform(1299, row.circuit);
      return -8;
    }
    // Opens a new group when the circuit number differs from that of the current group's first
    // row. Circuits 1, 1, 2 give the groups {0, 1} and {2}, as row indexes and not table offsets.
    if (circuits.isEmpty() || rows[circuits.last().first()].circuit != row.circuit) circuits.append(QList<int>());
    circuits.last().append(i);
  }
  // 5. Cables outside their backfill or non-standard duct bank. The box is
  // that of a single installation: the layers of a multiple one are boxes
  // of their own.
  const bool single = !MultipleDuctbanksSpeedButton->isChecked();
  if (single && (BackfillSpeedButton->isChecked() || (DuctbankSpeedButton->isChecked() && !IsStandardDuctbank()))) {
    // One cable outside is enough: five inside out of six give -5.
    if (CountCablesInsideEnclosure() < CableCount()) {
      Inform(BackfillSpeedButton->isChecked() ? 1126 : 1127);
      return -5;
    }
  }
  // 6. A reference circuit for unequal loading.
  if (Unequallyloaded->isChecked() && references == 0 && ItemAsInteger(GeneralData.value(general::AutoRefCircuitFlag)) == 0) {
    Inform(1125);
    return -4;
  }
  // 7. The circuits.
  const int circuitCode = ValidateCircuits(circuits);
  if (circuitCode != 1) return circuitCode;
  // 8. The layers of a multiple installation.
  if (MultipleDuctbanksSpeedButton->isChecked()) {
    const int layerCode = ValidateLayers();
    if (layerCode != 1) return layerCode;
  }
  // 9. The circuits the transient data name.
  return ValidateTransientCircuits();
}

// The groups carry row indexes from the caller, and the rows are read again here, so the table
// must not be reordered between the two.
int TExecutionForm::ValidateCircuits(const QList<QList<int>>& circuits) {
  const QList<Row> rows = RowsOf(execution::CableTableOf(GeneralData));
  for (const QList<int>& entry : circuits) {
    const Row& first = rows[entry.first()];
    // A circuit of one row has nothing to compare. Phase A or ABC passes there, whereas B or C
    // alone is refused.
    if (entry.size() == 1) {
      if (first.phase == QStringLiteral("B") || first.phase == QStringLiteral("C")) {
        Inform(1300, first.circuit, QStringLiteral("A"));
        return -8;
      }
      continue;
    }
    QList<Row> members;
    for (const Row& row : rows) {
      if (row.circuit == first.circuit) members.append(row);
    }
    const Row& head = members.first();
    // Several rows in one circuit are allowed for "s", "d" and "t" only, so a three-phase cable
    // has to be a circuit by itself.
    if (!IsSingleCoreLayout(head.layout) && head.layout != QStringLiteral("t")) {
      Inform(1301, head.circuit);
      return -10;
    }
    std::array<int, 3> phases{};
    for (const Row& row : members) {
      // The first member sets the cable id and the feeder that the circuit's other rows must
      // share.
      if (row.id != head.id) {
        Inform(1302, row.circuit);
        return -6;
      }
      if (row.feeder != head.feeder) {
        Inform(1303, row.circuit);
        return -9;
      }
      if (row.layout == QStringLiteral("t") && row.phase != QStringLiteral("A")) {
        Inform(1304, row.circuit, QStringLiteral("A"));
        return -8;
      }
      if (IsSingleCoreLayout(row.layout)) {
        const int phase = QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}.indexOf(row.phase);
        // A phase other than A, B or C gives index -1 and is not counted. Trefoil rows are not
        // counted either, so a pure trefoil circuit keeps three zeros and passes the balance test.
        if (phase >= 0) ++phases.at(phase);
      }
    }
    // Phases A, B, C count as 1, 1, 1 and pass, as do 2, 2, 2 for two cables per phase. A and B
    // alone give 1, 1, 0 and the code -8.
    if (!AllEqual(phases)) {
      Inform(1305, head.circuit);
      return -8;
    }
  }
  return 1;
}

// Checks names, then bank codes, then the number of layers and last the overlaps, each over the
// whole installation. A nameless layer is therefore reported even if an earlier layer lacks its
// bank code.
int TExecutionForm::ValidateLayers() {
  const QVariantList layers = execution::LayerTableOf(GeneralData);
  const QList<int> indexes = execution::LayerIndexes(layers, GetLayerCount());
  const auto item = [&](int index, int which) { return execution::LayerItemAt(layers, index, which); };
  for (const int index : indexes) {
    if (ItemAsText(item(index, layer::Name)) == kNoneName) {
      Inform(1420);
      return -20;
    }
  }
  for (const int index : indexes) {
    // A code of 0 means that no bank has been chosen for a standard duct bank layer.
    if (ItemAsInteger(item(index, layer::Type)) == layer::StandardDuctbank &&
        ItemAsInteger(item(index, layer::DuctbankCode)) == 0) {
      // Marked alone, so that the repair edits this layer, not the one the user had picked.
      SelectOnlyLayer(index);
      Inform(1421, ItemAsText(item(index, layer::Name)));
      return -21;
    }
  }
  // Eleven named layers pass, twelve do not.
  if (NamedLayerCount() > 11) {
    Inform(1422);
    return -19;
  }
  if (GetLayerCount() <= 1) return 1;
  const double factor = core::MeterToFootFactor();
  // A layer is stored by its top left corner and its size, with depth growing downwards: left 1.0
  // and width 2.0 reach to 3.0. All sides get the same factor, so the unit does not affect which
  // layers overlap.
  const auto rectangle = [&](int index) {
    const double left = ItemAsFloat(item(index, layer::XLeft));
    const double top = ItemAsFloat(item(index, layer::YTop));
    return QRectF(QPointF(left * factor, top * factor),
                  QPointF((left + ItemAsFloat(item(index, layer::Width))) * factor,
                          (top + ItemAsFloat(item(index, layer::Height))) * factor));
  };
  // Searched from the end, so of two overlapping layers the later one in the table is selected for
  // repair.
  for (int k = static_cast<int>(indexes.size()) - 1; k >= 0; --k) {
    const int index = indexes[k];
    if (ItemAsText(item(index, layer::Name)) == kNoneName) continue;
    const QRectF own = rectangle(index);
    const bool overlap = std::any_of(indexes.begin(), indexes.end(), [&](int other) {
      // The layer itself must be left out, since a rectangle with an area overlaps itself.
      return other != index && Overlaps(own, rectangle(other));
    });
    if (overlap) {
      // The overlapping layer's own type picks the message, 1425 for a backfill and 1426 for a
      // duct bank.
      const int number = ItemAsInteger(item(index, layer::Type)) != layer::Backfill ? 1426 : 1425;
      platform::ui::ShowNumberedMessage(MessageKind::Plain, MessageButtons::Ok, number);
      SelectOnlyLayer(index);
      return -22;
    }
  }
  return 1;
}

// Compares how many circuits the transient data name with how many the table holds; it does not
// compare which ones.
int TExecutionForm::ValidateTransientCircuits() {
  const int option = ItemAsInteger(GeneralData.value(general::TransientOption));
  // Options 1 to 6 have a data list that can be looked up. Without transient analysis, or with
  // another option, there is nothing to compare.
  if (FlagOf(general::Transient) != kFlagYes || option < 1 || option > 6) return 1;
  const QVariantList data = GeneralData.value(general::TransientOptionData(option)).toList();
  const int named = core::CountCaretItems(ItemAsText(data.value(transient::CircuitList(option))));
  // Transient data that name no circuit yet are accepted.
  if (named == 0) return 1;
  const int held = CircuitCount();
  // Both directions return -18, but with their own messages: two circuits held against three named
  // show 1393, four against three show 1392.
  if (held < named) {
    Inform(1393);
    return -18;
  }
  if (held > named) {
    Inform(1392);
    return -18;
  }
  return 1;
}

// The return value decides, not the code: codeOut stays 1 when the specific data or the transient
// option fail after a good validation.
bool TExecutionForm::CheckExecutionData(int& codeOut, bool openDialogs) {
  codeOut = ValidateExecutionData();
  if (codeOut == 1) {
    if (!CheckSpecificData()) {
      ExecutionWindowDialogs& dialogs = *ExecutionWindowDialogsService();
      // The log names the cable and where its data are completed: a solve of
      // all executions opens no dialog, and the box before says neither.
      const auto logIncomplete = [this, &dialogs] {
        // Returns true only when an incomplete entry was found and logged. A bonding fault leaves
        // the entries complete, so it adds no line here.
        const int incomplete = dialogs.FindIncompleteSpecificData(*this);
        if (incomplete == -1) return false;
        AddColouredLogLine(
            QStringLiteral("    --> Specific installation data incomplete for cable ") +
                ItemAsText(execution::EntryItem(SpecificData, incomplete, specific::IdCab)).trimmed() +
                QStringLiteral(": Edit > Specific Installation data... (F6) completes them."),
            LogColour::Red, LogItalic);
        return true;
      };
      // Without dialogs the answer is false whether or not a line was logged, because
      // CheckSpecificData has already failed.
      if (!openDialogs) {
        logIncomplete();
        return false;
      }
      // The person completes them in the dialog opened for them: complete data
      // go on at once; data still incomplete are named in the log.
      dialogs.ShowIncompleteSpecificData(*this);
      if (logIncomplete()) return false;
      // Complete data may still break a bonding rule, so the full check runs again after the
      // dialog; its messages name what remains.
      if (!CheckSpecificData()) return false;
    }
    if (TransientAnalysis->isChecked() && ItemAsInteger(GeneralData.value(general::TransientOption)) == 0) {
      Inform(1241);
      if (openDialogs) TransientSpeedButtonClick();
      return false;
    }
    return true;
  }
  if (openDialogs) OpenRepairWindow(codeOut);
  return false;
}

// Reports incomplete entries first and stops there, as the bonding rules below need complete data.
// After that it tests each cable's bonding against its formation and marks the entries at fault.
bool TExecutionForm::CheckSpecificData() {
  QStringList ids;
  GetCableIds(ids);
  auto busy = std::make_unique<platform::ui::HourglassCursor>();
  AddSpecificData(ids, true, false);
  ExecutionWindowDialogs& dialogs = *ExecutionWindowDialogsService();
  if (dialogs.FindIncompleteSpecificData(*this) != -1) {
    // Gives the normal cursor back before the message box opens, since the hourglass would
    // otherwise last until the method returns.
    busy.reset();
    Inform(1109);
    return false;
  }
  if (CabInAirSpeedButton->isChecked() && !ids.isEmpty()) {
    const QVariantList cables = execution::CableTableOf(GeneralData);
    int first = -1;
    FindCable(ids.first(), first);
    const int index = FindSpecificData(ids.first());
    if (index >= 0) dialogs.LoadCableSpecificData(*this, SpecificData, index, ItemAsText(cables.value(first + cable::Layout)));
  }
  bool result = true;
  for (int index = 0; index < SpecificData.size(); ++index) {
    const QString id = ItemAsText(execution::EntryItem(SpecificData, index, specific::IdCab));
    // The specific data may hold entries for cables that are not in the table; these are not
    // judged.
    if (!ids.contains(id)) continue;
    int count = 0;
    const int formation = GetCircuitFormation(id, count);
    // The stored bonding counts from 1, the tests below from 0: a stored 3 becomes 2.
    const int bonding = ItemAsInteger(execution::EntryItem(SpecificData, index, specific::Bonding)) - 1;
    bool fault = true;
    // A flat formation refuses 0, 2 and 4, and formation 3 refuses 1, 3 and 5. A type with
    // formation 0 can only fail the rule on multiple cables per phase. The tests are a chain, so
    // an entry gets one message at most: a flat one with 4 is reported here and not by the next
    // rule.
    if (formation == 2 && (bonding == 0 || bonding == 2 || bonding == 4)) {
      Inform(1316);
    } else if ((bonding == 4 || bonding == 5) && HasMultipleCablesPerPhase()) {
      platform::ui::ShowMessageText(
          MessageKind::Information, MessageButtons::Ok,
          QStringLiteral("Correct the specific installation data before going further... (Cannot use cross bonded "
                         "sheats when other cables are multiple cables per phase.)"));
    } else if (formation == 3 && (bonding == 1 || bonding == 3 || bonding == 5)) {
      Inform(1317);
    } else {
      fault = false;
    }
    if (fault) {
      // Spacing entries share their index with the specific data. This is a copy, so it is stored
      // back below; an empty one is filled with zeros first, because first() needs an item to
      // write to.
      QVariantList spacing = SpacingData.value(index).toList();
      if (spacing.isEmpty()) spacing = QVariantList(kSpacingStateCount, 0);
      spacing.first() = 2;  // incomplete
      SpacingData[index] = spacing;
      // The loop goes on after a fault, so that each cable at fault gets its message and its mark
      // in one run.
      result = false;
    }
  }
  return result;
}

}  // namespace velcor::execwindow
