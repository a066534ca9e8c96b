#include "transient_result_records.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include "record_fields.h"
#include "velcor/execwindow/qa_result_files.h"

namespace netsolver {
namespace {

// A row's columns: CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO,
// TR_OPTION, STATUS, ERRCODE, USERID, then the cable's. The text columns
// may hold commas, so the cable's columns are counted from the end.
constexpr int kLeadingColumns = 9;
// CABINDEX to ERRMSGSOLSTATUS (option 1) or to RATIOMAX911TEMP (option 6).
constexpr int kOption1CableColumns = 13;
constexpr int kOption6CableColumns = 9;
// The exposure row: the leading columns, CABINDEX, PHASEID, CAB911TEMP.
constexpr int kExposureCableColumns = 3;

// A row the engine did not solve cleanly carries its code; a message
// ending in "!" is what the readers take for a solution error.
QString Option1Message(const QString& message, const QString& code) {
  if (!message.trimmed().isEmpty() || code.trimmed().toInt() == 0) return message.trimmed();
  return QStringLiteral("No valid solution, engine code %1!").arg(code.trimmed());
}

ColumnValues Option1Row(const QStringList& f, const QString& code) {
  // A search left without an answer (25004) rated nothing: its last trial,
  // thousands of degrees away, is no rating to store.
  const bool rated = code.trimmed().toInt() == 0;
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
          {QStringLiteral("ERRMSG"), Option1Message(f.at(12), code)}};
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

TransientRecords ReadTransientRecords(const QString& folder, int option) {
  TransientRecords records;
  const int cableColumns = option == 1 ? kOption1CableColumns : kOption6CableColumns;
  for (const QString& line : EngineFileLines(folder + QStringLiteral("TrnsReport.csv"))) {
    const QStringList fields = line.split(QLatin1Char(','));
    if (fields.size() < kLeadingColumns + cableColumns || !IntegerField(fields.at(0)).isValid()) continue;
    const QStringList cable = fields.mid(fields.size() - cableColumns);
    // A failure row names no cable: its last column is the engine's message.
    if (!IntegerField(cable.at(0)).isValid()) {
      records.failures << fields.constLast().trimmed();
      continue;
    }
    // ERRCODE comes just before USERID, the text column next to the cable's.
    const QString code = fields.at(fields.size() - cableColumns - 2);
    records.cables.push_back(option == 1 ? Option1Row(cable, code) : Option6Row(cable));
  }
  if (option != 6) return records;
  // Each exposure row is followed by its message line.
  const QStringList exposure = EngineFileLines(folder + QStringLiteral("TrnsEmergencyExposureReport.csv"));
  for (qsizetype i = 0; i + 1 < exposure.size(); ++i) {
    const QStringList fields = exposure.at(i).split(QLatin1Char(','));
    if (fields.size() < kLeadingColumns + kExposureCableColumns || !IntegerField(fields.at(0)).isValid()) continue;
    AddExposure(fields.mid(fields.size() - kExposureCableColumns), exposure.at(i + 1), records);
    ++i;
  }
  return records;
}

}  // namespace netsolver
