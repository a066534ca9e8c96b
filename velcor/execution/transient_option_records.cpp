// D10P.TXT: the transient option of a run and its data, one set of four
// records: the computation type, the option's values, a factor and a flag for
// every cable position, and the load curve of every position. Option 1 solved
// one circuit at a time writes one set per chosen circuit. Everything is
// counted as lornw reads it: one value per load entry (every position, then
// the heat source), and one D1PC segment per set.

#include <QtCore/QStringList>
#include <functional>

#include "velcor/core/delimited_lists.h"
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
  // The row's circuit as the deck counts them, 1 to N (`CircuitNumbersOf`):
  // the per-circuit lists and the sets know no other numbers.
  int circuit = 0;
  int number = 0;  // its number in the cable table
  QString loadId;
  double scalingFactor = 0.0;
  double value = 0.0;
  // The load entries of the row: its cables in D2PC.TXT (a trefoil group the
  // positions file writes as three lines is three cables to the engines,
  // whatever the row's layout letter says: the design's grouping decides).
  int positions = 1;
};

// In the order the engines number the cables, so that each load entry is
// its own cable's; `lines` gives the cables a row takes in D2PC.TXT, which
// the engines read and number.
QList<PositionRow> PositionRows(const QVariantList& general, const QVariantList& cableTable,
                                const std::function<int(int offset)>& lines) {
  QList<PositionRow> rows;
  const QList<int> circuits = CircuitNumbersOf(cableTable);
  for (int offset : EngineCableOrder(general, cableTable)) {
    PositionRow row;
    row.offset = offset;
    row.number = deck::Integer(deck::Item(cableTable, cable::At(offset, cable::Circuit)));
    row.circuit = static_cast<int>(circuits.indexOf(row.number)) + 1;
    const QVariantList assignment = deck::ListItem(cableTable, cable::At(offset, cable::LoadAssignment));
    row.loadId = deck::Text(deck::Item(assignment, load::LoadId));
    row.scalingFactor = deck::Number(deck::Item(assignment, load::ScalingFactor));
    row.value = deck::Number(deck::Item(assignment, load::SecondFactor));
    row.positions = lines(offset);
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

// The circuits (1 to N) that option 1's PARTICDATA list chooses, each rated
// by a set of its own; none is refused, as a transient deck without a set
// is one neither engine can read.
QList<int> ChosenCircuits(const QVariantList& option1, int circuits) {
  const QStringList chosen = CircuitList(option1, transient::option1::ParticData, "PARTICDATA", circuits);
  QList<int> list;
  for (int circuit = 1; circuit <= circuits; ++circuit)
    if (ChoosesCircuit(chosen, circuit)) list.append(circuit);
  if (list.isEmpty())
    throw DeckRefused(QStringLiteral("The engine input deck was not written: transient option 1 solves one circuit "
                                     "at a time, and the transient data choose no circuit (PARTICDATA holds no "
                                     "\"YES\"). Please check the data."));
  return list;
}

bool SolvesCircuitsOneAtATime(const QVariantList& general) {
  const QVariantList option1 = deck::ListItem(general, general::TransientOptionData(1));
  return deck::Integer(deck::Item(general, general::TransientOption)) == 1 &&
         deck::Integer(deck::Item(option1, transient::CircuitChosen)) == 0;
}

// The scale-change time of option 6's record 2 as written: with one (not
// -1) the engine reads a new scale factor for every load entry after the
// pairs of record 3.
QString ChangeTimeText(const QVariantList& option6) {
  return Real(deck::Number(deck::Item(option6, transient::OptionSixMark)), 2, "the load value mark");
}
bool ChangesScales(const QVariantList& option6, bool historical) {
  return !historical && ChangeTimeText(option6).toDouble() != kNoOptionSixValues;
}

}  // namespace

void TSimulation::WriteTransientOptionSets() {
  const QVariantList& general = Record().GeneralData;
  SegmentCircuits.clear();
  if (!SolvesCircuitsOneAtATime(general)) {
    for (int record = 1; record <= 4; ++record) WriteTransientOptionRecord(record, -1);
    return;
  }
  const QList<int> numbers = CircuitNumbersOf(deck::ListItem(general, general::CableTable));
  const QVariantList option1 = deck::ListItem(general, general::TransientOptionData(1));
  for (const int circuit : ChosenCircuits(option1, Record().CircuitCount())) {
    SegmentCircuits.append(numbers.value(circuit - 1));
    for (int record = 1; record <= 4; ++record) WriteTransientOptionRecord(record, circuit);
  }
}

int TSimulation::TransientSegmentCount() {
  const QVariantList& general = Record().GeneralData;
  if (deck::Integer(deck::Item(general, general::TransientOption)) != 1) return 0;
  const QVariantList option1 = deck::ListItem(general, general::TransientOptionData(1));
  // One segment per set the engine reads and rates: the chosen circuits
  // solved together are one set, whatever item 9 counts (the number of
  // chosen circuits once the transient data dialog has stored the option,
  // which sent the engine past the end of D10P.TXT).
  if (WritesTransientFiles())
    return SolvesCircuitsOneAtATime(general)
               ? static_cast<int>(ChosenCircuits(option1, Record().CircuitCount()).size())
               : 1;
  // A deck without D10P.TXT (and so not refused for its lists).
  if (deck::Integer(deck::Item(option1, transient::CircuitChosen)) != 0)
    return deck::Integer(deck::Item(option1, transient::CircuitNumber));
  return 0;
}

void TSimulation::WriteTransientOptionRecord(int recordType, int circuit) {
  const QVariantList& general = Record().GeneralData;
  const int option = deck::Integer(deck::Item(general, general::TransientOption));
  const QVariantList data = deck::ListItem(general, general::TransientOptionData(option));
  const QVariantList cableTable = deck::ListItem(general, general::CableTable);
  const int circuits = Record().CircuitCount();
  const bool historical = Window->IsConnectedToHistoricalLoad();
  const QList<PositionRow> rows =
      PositionRows(general, cableTable, [&](int offset) { return CableLineCount(cableTable, offset); });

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
                   << Real(deck::Number(deck::Item(data, transient::RestT1)), 3, "REST1") << ChangeTimeText(data);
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
                                    .arg(row.number));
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
        for (int p = 0; p < row.positions; ++p) fields << factor << flag;
      }
      const QString heatSourceFactor =
          UsesTransientHeatSource() ? Real(deck::Number(deck::Item(general, general::HeatSourceScale)), 4, "HEATSRC_SF")
                                    : QString();
      if (!heatSourceFactor.isEmpty()) fields << heatSourceFactor << "1";
      // The new scale factor of every load entry, as the engine reads them:
      // each position its row's value (a trefoil's three cables, a set's
      // further cables), the heat source its own factor, which the change
      // leaves as it is.
      if (option == 6 && ChangesScales(data, historical)) {
        for (const PositionRow& row : rows)
          for (int p = 0; p < row.positions; ++p) fields << Real(row.value, 5, "a load value");
        if (!heatSourceFactor.isEmpty()) fields << heatSourceFactor;
      }
      break;
    }
    case 4: {
      // The window finds the cable of each of lornw's curves here, in curve order: one
      // entry per load entry, a trefoil's three and a set's further cables each their row's.
      QStringList& references = Window->TransientReferenceCables();
      references.clear();
      for (const PositionRow& row : rows) {
        for (int p = 0; p < row.positions; ++p) {
          WriteDeckLine(DeckFileId::D10P, row.loadId);
          references.append(QString::number(row.offset));
        }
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
