#include "transient_result_records.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <map>
#include <optional>

#include "record_fields.h"
#include "transient_row_fields.h"
#include "velcor/execwindow/qa_result_files.h"

namespace netsolver {
namespace {

// CABINDEX to ERRMSGSOLSTATUS (option 1) or to RATIOMAX911TEMP (option 6).
constexpr int kOption1CableColumns = 13;
constexpr int kOption6CableColumns = 9;
// The exposure row: the case's columns, then CABINDEX, PHASEID, CAB911TEMP.
constexpr int kExposureCableColumns = 3;

// Each option-1 segment of the deck rates one circuit, the k-th the circuit
// of the deck's k-th set (`segmentCircuits`, by the section's circuit
// numbers, whatever gaps they have), and gives the others their own load: a
// cable's row of another circuit's segment holds its load, no rating. One
// set rating the chosen circuits together has one segment. A cable whose
// circuit the deck does not name keeps its rows.
bool RatesItsCircuit(const QStringList& cable, const std::map<int, int>& sectionCircuits,
                     const QList<int>& segmentCircuits) {
  const auto circuit = sectionCircuits.find(cable.at(0).trimmed().toInt());
  if (circuit == sectionCircuits.end() || segmentCircuits.isEmpty()) return true;
  const int segment = cable.at(9).trimmed().toInt();
  return segment >= 1 && segment <= segmentCircuits.size() && segmentCircuits.at(segment - 1) == circuit->second;
}

// A row the engine did not solve cleanly carries its code; a message
// ending in "!" is what the readers take for a solution error.
QString Option1Message(const QString& message, int code) {
  if (!message.trimmed().isEmpty() || code == 0) return message.trimmed();
  return QStringLiteral("No valid solution, engine code %1!").arg(code);
}

// `unanswered`: the code of a search that ended without an answer for the
// row (its own, or the initial load scale's of the run), else 0.
ColumnValues Option1Row(const QStringList& f, int unanswered) {
  // Such a search rated nothing: its last trial, hundreds of degrees away,
  // is no rating to store.
  const bool rated = unanswered == 0;
  const auto figure = [rated](const QString& field) { return rated ? NumberField(field) : QVariant(); };
  return {{QStringLiteral("SEGMENTNO"), IntegerField(f.at(9))},
          {QStringLiteral("ITERNO"), IntegerField(f.at(11))},
          {QStringLiteral("CIRCUITNO"), IntegerField(f.at(10))},
          {QStringLiteral("CABINDEX"), IntegerField(f.at(0))},
          {QStringLiteral("PHASEID"), f.at(1).trimmed()},
          {QStringLiteral("MAXFACT"), figure(f.at(3))},
          {QStringLiteral("AMPACITY"), figure(f.at(6))},
          {QStringLiteral("MAXETEMP"), NumberField(f.at(2))},
          {QStringLiteral("ATTAINEDTEMP"), figure(f.at(7))},
          {QStringLiteral("ERRMSG"), Option1Message(f.at(12), unanswered)}};
}

ColumnValues Option6Row(const QStringList& f) {
  return {{QStringLiteral("CABINDEX"), IntegerField(f.at(0))},
          {QStringLiteral("PHASEID"), f.at(1).trimmed()},
          {QStringLiteral("MAXTIME"), NumberField(f.at(5))},
          {QStringLiteral("MAXTEMP"), NumberField(f.at(7))},
          {QStringLiteral("MAXETEMP"), NumberField(f.at(2))},
          {QStringLiteral("PCTOVER_MAXETEMP"), NumberField(f.at(8))}};
}

// The exposure message: ",total,count,start,end,length,..." with three values per interval.
void AddExposure(const QStringList& cable, const QString& message, TransientRecords& records) {
  const QStringList values = message.split(QLatin1Char(','));
  if (values.size() < 3) return;
  const QVariant index = IntegerField(cable.at(0));
  const QString phase = cable.at(1).trimmed();
  records.exposureTotals.push_back({{QStringLiteral("CABINDEX"), index},
                                    {QStringLiteral("PHASEID"), phase},
                                    {QStringLiteral("EMERGENCY_TEMP"), NumberField(cable.at(2))},
                                    {QStringLiteral("EXPOSURE_TIME"), NumberField(values.at(1))}});
  int interval = 0;
  for (qsizetype i = 3; i + 2 < values.size(); i += 3)
    records.exposureIntervals.push_back({{QStringLiteral("CABINDEX"), index},
                                         {QStringLiteral("PHASEID"), phase},
                                         {QStringLiteral("INTERVAL"), ++interval},
                                         {QStringLiteral("START_TIME"), NumberField(values.at(i))},
                                         {QStringLiteral("END_TIME"), NumberField(values.at(i + 1))},
                                         {QStringLiteral("TOTAL_TIME"), NumberField(values.at(i + 2))}});
}

}  // namespace

TransientRecords ReadTransientRecords(const QString& folder, int option, const std::map<int, int>& sectionCircuits,
                                      const QList<int>& segmentCircuits) {
  TransientRecords records;
  const TransientRowSplitter rows(folder);
  const int cableColumns = option == 1 ? kOption1CableColumns : kOption6CableColumns;
  std::vector<TransientRowFields> cables;
  const auto noteCode = [&records](const TransientRowFields& row) {
    const int code = row.code.toInt();
    if (code != 0 && !records.codes.contains(code)) records.codes << code;
  };
  for (const QString& line : EngineFileLines(folder + QStringLiteral("TrnsReport.csv"))) {
    const std::optional<TransientRowFields> row = rows.Split(line, cableColumns);
    if (!row) continue;
    // A failure row names no cable: its last column is the engine's message.
    if (!IntegerField(row->cable.at(0)).isValid()) {
      noteCode(*row);
      records.failures << row->cable.constLast().trimmed();
      continue;
    }
    if (option == 1 && !RatesItsCircuit(row->cable, sectionCircuits, segmentCircuits)) continue;
    noteCode(*row);
    cables.push_back(*row);
  }
  // Every rating search of a run starts from the cables' initial load scales.
  const int initial = records.codes.contains(kInitialSearchWithoutAnswer) ? kInitialSearchWithoutAnswer : 0;
  for (const TransientRowFields& row : cables) {
    const int own = row.code.toInt();
    records.cables.push_back(option == 1 ? Option1Row(row.cable, own != 0 ? own : initial) : Option6Row(row.cable));
  }
  if (option != 6) return records;
  // Each exposure row is followed by its message line.
  const QStringList exposure = EngineFileLines(folder + QStringLiteral("TrnsEmergencyExposureReport.csv"));
  for (qsizetype i = 0; i + 1 < exposure.size(); ++i) {
    const std::optional<TransientRowFields> row = rows.Split(exposure.at(i), kExposureCableColumns);
    if (!row) continue;
    AddExposure(row->cable, exposure.at(i + 1), records);
    ++i;
  }
  return records;
}

}  // namespace netsolver
