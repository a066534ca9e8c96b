// D10P.TXT: the transient option of a run and its data, one set of four
// records: the computation type, the option's values, a factor and a flag for
// every cable position, and the load curve of every position. Option 1 solved
// one circuit at a time writes one set per chosen circuit.

#include <QtCore/QStringList>

#include "velcor/core/delimited_lists.h"
#include "velcor/core/editions.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execution/deck_execution_window.h"
#include "velcor/execution/deck_refusal.h"
#include "velcor/execution/deck_values.h"
#include "velcor/execution/execution_record.h"
#include "velcor/execution/simulation.h"

namespace velcor::execution {

namespace {

const QString kYes = QStringLiteral("YES");
constexpr double kNoOptionSixValues = -1.0;

QString Real(double value, int decimals, const char* what) {
  return DeckReal(value, decimals, QStringLiteral("the transient data"), QString::fromLatin1(what));
}

// One row of the cable table and the positions it stands for.
struct PositionRow {
  int offset = 0;
  int circuit = 0;
  QString loadId;
  double scalingFactor = 0.0;
  double value = 0.0;
  bool trefoil = false;  // three positions, one per cable of the group
  int positions = 1;
};

QList<PositionRow> PositionRows(const QVariantList& cableTable, bool trefoilsExpand) {
  QList<PositionRow> rows;
  for (int offset : CableOffsets(cableTable)) {
    PositionRow row;
    row.offset = offset;
    row.circuit = deck::Integer(deck::Item(cableTable, cable::At(offset, cable::Circuit)));
    const QVariantList assignment = deck::ListItem(cableTable, cable::At(offset, cable::LoadAssignment));
    row.loadId = deck::Text(deck::Item(assignment, load::LoadId));
    row.scalingFactor = deck::Number(deck::Item(assignment, load::ScalingFactor));
    row.value = deck::Number(deck::Item(assignment, load::SecondFactor));
    row.trefoil = trefoilsExpand && CableLayoutAt(cableTable, offset) == QLatin1String("t");
    const int cables = deck::Integer(deck::Item(cableTable, cable::At(offset, cable::CablesPerPhase)));
    row.positions = (row.trefoil ? 3 : 1) + (cables > 1 ? cables - 1 : 0);
    rows.append(row);
  }
  return rows;
}

// A per-circuit list: empty for the empty text; one entry per circuit
// otherwise, or the deck is refused (the writer never reads past a list).
QStringList CircuitList(const QVariantList& option, int item, const char* name, int circuits) {
  const QString text = deck::Text(deck::Item(option, item));
  if (text.isEmpty()) return {};
  QVariantList entries;
  core::SplitQuotedToVariantArray(text, u'^', 0, entries);
  if (entries.size() < circuits)
    throw DeckRefused(QStringLiteral("The engine input deck was not written: the transient data list %1 holds %2 "
                                     "entries for %3 circuits. Please check the data.")
                          .arg(QString::fromLatin1(name))
                          .arg(entries.size())
                          .arg(circuits));
  QStringList list;
  for (const QVariant& entry : entries) list.append(entry.toString());
  return list;
}

// Whether a PARTICDATA list chooses the circuit: its entry is "YES" (option
// 4: holds it); an empty list chooses every circuit.
bool ChoosesCircuit(const QStringList& list, int circuit, bool holdsEnough = false) {
  if (list.isEmpty()) return true;
  const QString& entry = list.at(circuit - 1);
  return holdsEnough ? entry.contains(kYes) : entry == kYes;
}

// The circuits that option 1's PARTICDATA list chooses, each rated by a set
// of its own.
QList<int> ChosenCircuits(const QVariantList& option1, int circuits) {
  const QStringList chosen = CircuitList(option1, transient::option1::ParticData, "PARTICDATA", circuits);
  QList<int> list;
  for (int circuit = 1; circuit <= circuits; ++circuit)
    if (ChoosesCircuit(chosen, circuit)) list.append(circuit);
  return list;
}

}  // namespace

void TSimulation::WriteTransientOptionSets() {
  const QVariantList& general = Record().GeneralData;
  const int option = deck::Integer(deck::Item(general, general::TransientOption));
  const QVariantList option1 = deck::ListItem(general, general::TransientOptionData(1));
  if (option != 1 || deck::Integer(deck::Item(option1, transient::CircuitChosen)) != 0) {
    for (int record = 1; record <= 4; ++record) WriteTransientOptionRecord(record, -1);
    return;
  }
  for (const int circuit : ChosenCircuits(option1, Record().CircuitCount()))
    for (int record = 1; record <= 4; ++record) WriteTransientOptionRecord(record, circuit);
}

int TSimulation::TransientSegmentCount() {
  const QVariantList& general = Record().GeneralData;
  if (deck::Integer(deck::Item(general, general::TransientOption)) != 1) return 0;
  const QVariantList option1 = deck::ListItem(general, general::TransientOptionData(1));
  if (deck::Integer(deck::Item(option1, transient::CircuitChosen)) != 0)
    return deck::Integer(deck::Item(option1, transient::CircuitNumber));
  // One set per chosen circuit, each a segment the engine reads and rates;
  // a deck without D10P.TXT has none (and is not refused for its lists).
  if (!WritesTransientFiles()) return 0;
  return static_cast<int>(ChosenCircuits(option1, Record().CircuitCount()).size());
}

void TSimulation::WriteTransientOptionRecord(int recordType, int circuit) {
  const QVariantList& general = Record().GeneralData;
  const int option = deck::Integer(deck::Item(general, general::TransientOption));
  const QVariantList data = deck::ListItem(general, general::TransientOptionData(option));
  const QVariantList cableTable = deck::ListItem(general, general::CableTable);
  const int circuits = Record().CircuitCount();
  const bool historical = Window->IsConnectedToHistoricalLoad();
  const QList<PositionRow> rows =
      PositionRows(cableTable, Window->IsDirectlyBuriedButtonDown() || Window->IsBackfillButtonDown());
  auto inCircuits = [circuits](const PositionRow& row) { return row.circuit >= 1 && row.circuit <= circuits; };

  QStringList fields;
  switch (recordType) {
    case 1:
      fields << QString::number(deck::Integer(deck::Item(data, transient::Component)));
      break;
    case 2: {
      // The desired temperature of every position, for the options that ask for one.
      auto desiredTemperatures = [&](IntegerItem temp, TextItem perCircuit) {
        const QStringList list = CircuitList(data, perCircuit, "DESTEMDATA", circuits);
        const QString common = QString::number(deck::Integer(deck::Item(data, temp)));
        for (const PositionRow& row : rows)
          if (inCircuits(row))
            for (int p = 0; p < row.positions; ++p) fields << (list.isEmpty() ? common : list.at(row.circuit - 1));
      };
      switch (option) {
        case 1:
          desiredTemperatures(transient::option1::Temp, transient::option1::DesTemData);
          fields << Real(deck::Number(deck::Item(data, transient::option1::TimeReq)), 3, "TIMEREQ");
          break;
        case 2:
          fields << Real(deck::Number(deck::Item(data, transient::option2::TimeReq)), 3, "TIMEREQ");
          break;
        case 3:
          desiredTemperatures(transient::option3::Temp, transient::option3::DesTemData);
          fields << Real(deck::Number(deck::Item(data, transient::option3::Srch1)), 3, "SRCH1")
                 << Real(deck::Number(deck::Item(data, transient::option3::Srch2)), 3, "SRCH2")
                 << Real(deck::Number(deck::Item(data, transient::option3::RangT1)), 3, "RANGT1");
          break;
        case 4:
          fields << Real(deck::Number(deck::Item(data, transient::option4::TimeReq)), 3, "TIMEREQ")
                 << Real(deck::Number(deck::Item(data, transient::option4::Scale1)), 2, "SCALE1")
                 << Real(deck::Number(deck::Item(data, transient::option4::Scale2)), 2, "SCALE2")
                 << Real(deck::Number(deck::Item(data, transient::option4::ResSc1)), 2, "RESSC1");
          break;
        case 5:
          desiredTemperatures(transient::option5::Temp, transient::option5::DesTemData);
          fields << Real(deck::Number(deck::Item(data, transient::option5::Scale1)), 2, "SCALE1")
                 << Real(deck::Number(deck::Item(data, transient::option5::Scale2)), 2, "SCALE2")
                 << Real(deck::Number(deck::Item(data, transient::option5::ResSc1)), 2, "RESSC1")
                 << Real(deck::Number(deck::Item(data, transient::option5::RangT1)), 3, "RANGT1")
                 << Real(deck::Number(deck::Item(data, transient::option5::RangT2)), 3, "RANGT2")
                 << Real(deck::Number(deck::Item(data, transient::option5::Srch1)), 3, "SRCH1");
          break;
        case 6:
          if (historical) {
            fields << "0.0" << "24.0" << "1.0" << "-1.0";
          } else {
            fields << Real(deck::Number(deck::Item(data, transient::RangeT1)), 3, "RANGT1")
                   << Real(deck::Number(deck::Item(data, transient::RangeT2)), 3, "RANGT2")
                   << Real(deck::Number(deck::Item(data, transient::RestT1)), 3, "REST1")
                   << Real(deck::Number(deck::Item(data, transient::OptionSixMark)), 2, "the load value mark");
          }
          break;
        default:
          break;
      }
      break;
    }
    case 3: {
      const QVariantList option1 = deck::ListItem(general, general::TransientOptionData(1));
      const bool flagChosenCircuits = option == 1 && deck::Integer(deck::Item(option1, transient::CircuitChosen)) == 1;
      for (const PositionRow& row : rows) {
        QString flag = circuit != 0 && circuit != row.circuit ? QStringLiteral("0") : QStringLiteral("1");
        QString factor = row.scalingFactor > 0.0 && !historical ? Real(row.scalingFactor, 5, "a load scaling factor")
                                                                : QStringLiteral("1.0");
        if (inCircuits(row)) {
          if (flagChosenCircuits &&
              ChoosesCircuit(CircuitList(data, transient::option1::ParticData, "PARTICDATA", circuits), row.circuit))
            flag = QStringLiteral("1");
          if (option == 4) {
            if (ChoosesCircuit(CircuitList(data, transient::option4::ParticData, "PARTICDATA", circuits), row.circuit,
                               true)) {
              factor = QStringLiteral("1");
              flag = QStringLiteral("1");
            } else {
              const QStringList factors = CircuitList(data, transient::option4::ScFactData, "SCFACTDATA", circuits);
              if (factors.isEmpty())
                throw DeckRefused(QStringLiteral("The engine input deck was not written: the transient data list "
                                                 "SCFACTDATA holds no scaling factor for circuit %1. Please check "
                                                 "the data.")
                                      .arg(row.circuit));
              factor = factors.at(row.circuit - 1);
              flag = QStringLiteral("0");
            }
          } else if (option == 5) {
            const QStringList factors = CircuitList(data, transient::option5::ScFactData, "SCFACTDATA", circuits);
            const QString entry = factors.isEmpty() ? QStringLiteral("0.0") : factors.at(row.circuit - 1);
            if (entry.trimmed().toDouble() > 0.0) {
              factor = entry;
              flag = QStringLiteral("0");
            } else {
              factor = QStringLiteral("1.0");
              flag = QStringLiteral("1");
            }
          }
        }
        for (int p = 0; p < row.positions; ++p) fields << factor << flag;
      }
      if (UsesTransientHeatSource())
        fields << Real(deck::Number(deck::Item(general, general::HeatSourceScale)), 4, "HEATSRC_SF") << "1";
      if (core::IsTavoroEdition() && option == 6 &&
          deck::Number(deck::Item(data, transient::OptionSixMark)) != kNoOptionSixValues)
        for (const PositionRow& row : rows) fields << Real(row.value, 5, "a load value");
      break;
    }
    case 4: {
      QStringList& references = Window->TransientReferenceCables();
      references.clear();
      for (const PositionRow& row : rows) {
        for (int p = 0; p < row.positions; ++p) WriteDeckLine(DeckFileId::D10P, row.loadId);
        for (int entry = 0; entry < (row.trefoil ? 3 : 1); ++entry) references.append(QString::number(row.offset));
      }
      if (UsesTransientHeatSource())
        WriteDeckLine(DeckFileId::D10P, deck::Text(deck::Item(general, general::HeatSourceId)));
      return;
    }
    default:
      return;
  }
  LineBuffer = fields.join(',');
  WriteDeckLine(DeckFileId::D10P, LineBuffer);
  LineBuffer.clear();
}

}  // namespace velcor::execution
