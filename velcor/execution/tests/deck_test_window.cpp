/*
 * Builds the flat variant lists from which the deck tests write their decks. Cable rows of equal
 * length lie end to end in GeneralData[89], closed by a row with circuit 0, while designs and
 * their specific items go into two lists in step. A QVariant hands out its list as a copy, so the
 * methods that change a row take the table out, edit it and store it back.
 */
#include "velcor/execution/tests/deck_test_window.h"

#include "velcor/execution/installation_data.h"

namespace velcor::execution::testing {

namespace {
// The stride of the cable table: cable n starts at n * 27, which is where the position offsets 0,
// 27 and 54 in the deck tests come from.
constexpr int kFields = 27;
}

QVariantList CableRow(int circuit, const QString& phase, const QString& id, double x, double y, double current,
                      double reference, double loadFactor, const QString& layout, int duct) {
  // Fields not set below stay invalid variants, which read as 0 or as empty text.
  QVariantList row(kFields);
  row[0] = circuit;
  row[1] = phase;
  row[2] = id;
  row[3] = x;
  row[4] = y;
  row[5] = current;
  row[6] = reference;
  row[7] = loadFactor;
  row[8] = layout;
  row[10] = duct;
  row[11] = 1;
  row[18] = "All";
  row[23] = -1;
  return row;
}

QVariantList Design(const QString& id) {
  QVariantList design(128, 0);
  design[0] = id;
  design[3] = 4;  // INSTALL: XLPE
  design[4] = 1;  // copper
  design[5] = 2;  // compact
  design[6] = 1;
  design[7] = 1;
  design[8] = 12;  // XLPE unfilled
  design[11] = 4;  // copper sheath
  design[12] = 1;
  design[13] = 2;  // jacket
  design[16] = -1;
  design[18] = 3;     // insulation screen
  design[22] = 1;     // single-core
  design[77] = 0.1;   // OVERDIAM
  design[109] = 90;   // SS_TEMP
  design[110] = 105;  // TR_TEMP
  return design;
}

QVariantList Specific(const QString& id, int touching) {
  // Items without a value of their own hold 99.
  QVariantList specific(21, 99);
  specific[0] = id;
  specific[2] = 1;  // bonded at both ends
  specific[3] = 0.3;
  specific[13] = touching;
  specific[18] = 0.0;
  specific[19] = 0.0;
  return specific;
}

TestExecutionWindow::TestExecutionWindow() {
  record.TakeRecord(TInstallationData("S1", 3, 3, QString(), QString(), true, false));
  // The lists start empty, so a test's record holds just the designs that it adds itself.
  record.SpecificData.clear();
  record.SpacingData.clear();
  record.CableDesigns.clear();
}

void TestExecutionWindow::SetCables(const QList<QVariantList>& rows) {
  QVariantList table;
  for (const QVariantList& row : rows) table += row;
  // Readers of the table stop at circuit 0, as SetReferenceCircuit does below.
  QVariantList end(kFields);
  end[0] = 0;
  table += end;
  record.GeneralData[89] = table;
}

void TestExecutionWindow::SetCableField(int cable, int field, const QVariant& value) {
  QVariantList table = record.GeneralData[89].toList();
  // Field 18 of cable 1 is element 1 * 27 + 18 = 45.
  table[cable * kFields + field] = value;
  record.GeneralData[89] = table;
}

void TestExecutionWindow::AddDesign(const QVariantList& design, const QVariantList& specificEntry) {
  record.CableDesigns.append(QVariant(design));
  record.SpecificData.append(QVariant(specificEntry));
}

int TestExecutionWindow::SplitCircuitDesigns(const QString& id) {
  // One design is there already, so a design bonded over three circuits needs two more.
  return record.IsMultiCircuitBondedDesign(id) ? record.CircuitCountOfCable(id) - 1 : 0;
}

void TestExecutionWindow::SetReferenceCircuit(int cable) {
  referenceCalls.append(cable);
  QVariantList table = record.GeneralData[89].toList();
  const int circuit = table[cable * kFields].toInt();
  // Rows of the chosen circuit get 1.0 and the others -1.0, but 9.0 stays, as it marks a cable
  // left out of unequal loading.
  for (int offset = 0; offset + kFields <= table.size() && table[offset].toInt() != 0; offset += kFields)
    if (table[offset + 6].toDouble() != 9.0) table[offset + 6] = table[offset].toInt() == circuit ? 1.0 : -1.0;
  record.GeneralData[89] = table;
}

}  // namespace velcor::execution::testing
