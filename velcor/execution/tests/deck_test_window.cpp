#include "velcor/execution/tests/deck_test_window.h"

namespace velcor::execution::testing {

namespace {
constexpr int kFields = 27;
}

QVariantList CableRow(int circuit, const QString& phase, const QString& id, double x, double y, double current,
                      double reference, double loadFactor, const QString& layout, int duct) {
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
  design[3] = 4;      // INSTALL: XLPE
  design[4] = 1;      // copper
  design[5] = 2;      // compact
  design[6] = 1;
  design[7] = 1;
  design[8] = 12;     // XLPE unfilled
  design[11] = 4;     // copper sheath
  design[12] = 1;
  design[13] = 2;     // jacket
  design[16] = -1;
  design[18] = 3;     // insulation screen
  design[22] = 1;     // single-core
  design[77] = 0.1;   // OVERDIAM
  design[109] = 90;   // SS_TEMP
  design[110] = 105;  // TR_TEMP
  return design;
}

QVariantList Specific(const QString& id, int touching) {
  QVariantList specific(21, 99);
  specific[0] = id;
  specific[2] = 1;    // bonded at both ends
  specific[3] = 0.3;
  specific[13] = touching;
  specific[18] = 0.0;
  specific[19] = 0.0;
  return specific;
}

TestExecutionWindow::TestExecutionWindow() : general(94) {
  general[1] = 1;
  general[6] = "N";
  general[46] = "N";
  for (int item = 47; item <= 50; ++item) general[item] = "N";
  general[59] = "N";
  general[69] = 0;
  general[82] = 6;
  general[84] = 0.5;
  general[86] = 50;
  general[88] = 0;
  general[89] = QVariantList(kFields);
  general[90] = QVariantList{QVariant()};
}

void TestExecutionWindow::SetCables(const QList<QVariantList>& rows) {
  QVariantList table;
  for (const QVariantList& row : rows) table += row;
  QVariantList end(kFields);
  end[0] = 0;
  table += end;
  general[89] = table;
}

void TestExecutionWindow::SetCableField(int cable, int field, const QVariant& value) {
  QVariantList table = general[89].toList();
  table[cable * kFields + field] = value;
  general[89] = table;
}

void TestExecutionWindow::AddDesign(const QVariantList& design, const QVariantList& specificEntry) {
  designs.append(QVariant(design));
  specific.append(QVariant(specificEntry));
}

void TestExecutionWindow::GetCableIds(QStringList& ids) const {
  const QVariantList table = general[89].toList();
  for (int offset = 0; offset + kFields <= table.size() && table[offset].toInt() != 0; offset += kFields)
    if (!ids.contains(table[offset + 2].toString(), Qt::CaseInsensitive)) ids.append(table[offset + 2].toString());
}

int TestExecutionWindow::CircuitCount() const {
  QSet<int> circuits;
  const QVariantList table = general[89].toList();
  for (int offset = 0; offset + kFields <= table.size() && table[offset].toInt() != 0; offset += kFields)
    circuits.insert(table[offset].toInt());
  return static_cast<int>(circuits.size());
}

int TestExecutionWindow::CircuitsUsingCable(const QString& id) const {
  QSet<int> circuits;
  const QVariantList table = general[89].toList();
  for (int offset = 0; offset + kFields <= table.size() && table[offset].toInt() != 0; offset += kFields)
    if (table[offset + 2].toString() == id) circuits.insert(table[offset].toInt());
  return static_cast<int>(circuits.size());
}

int TestExecutionWindow::SplitCircuitDesigns(const QString& id) {
  splitDesigns.append(id);
  return sharedSingleCore.contains(id) ? CircuitsUsingCable(id) - 1 : 0;
}

bool TestExecutionWindow::FindCable(const QString& id, int& offset) const {
  const QVariantList table = general[89].toList();
  for (offset = 0; offset + kFields <= table.size() && table[offset].toInt() != 0; offset += kFields)
    if (table[offset + 2].toString() == id) return true;
  offset = -1;
  return false;
}

int TestExecutionWindow::FindCableDesign(const QString& id) const {
  for (int i = 0; i < designs.size(); ++i)
    if (designs[i].toList().value(0).toString() == id) return i;
  return -1;
}

int TestExecutionWindow::FindSpecificData(const QString& id) const {
  for (int i = 0; i < specific.size(); ++i)
    if (specific[i].toList().value(0).toString() == id) return i;
  return -1;
}

void TestExecutionWindow::SetReferenceCircuit(int cable) {
  referenceCalls.append(cable);
  QVariantList table = general[89].toList();
  const int circuit = table[cable * kFields].toInt();
  for (int offset = 0; offset + kFields <= table.size() && table[offset].toInt() != 0; offset += kFields)
    if (table[offset + 6].toDouble() != 9.0) table[offset + 6] = table[offset].toInt() == circuit ? 1.0 : -1.0;
  general[89] = table;
}

}  // namespace velcor::execution::testing
