#include "cable_result_records.h"

#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include "record_fields.h"
#include "velcor/execwindow/qa_result_files.h"

namespace netsolver {
namespace {

// Fields from the cable number on: the key fields before them are text of
// fixed width that may itself hold commas, so records are read from the end.
constexpr int kKeyFields = 5;
constexpr int kTemperatureCableFields = 15;
constexpr int kDesignCableFields = 14;

// The fields after the cable's number, phase (and, for a design run, its
// network field): four temperatures, the current, then (a temperature run)
// design temperature and percentage, then the six conductor and loss factors.
ColumnValues CableRow(const QStringList& f, RunKind run) {
  const bool design = run == RunKind::Design;
  const int temperatures = design ? 3 : 2;
  const int factors = design ? 8 : 9;
  return {{QStringLiteral("CABINDEX"), IntegerField(f.at(0))},
          {QStringLiteral("PHASEID"), f.at(1).trimmed()},
          {QStringLiteral("CONDTEMP"), NumberField(f.at(temperatures))},
          {QStringLiteral("SHTHTEMP"), NumberField(f.at(temperatures + 1))},
          {QStringLiteral("ARMOTEMP"), NumberField(f.at(temperatures + 2))},
          {QStringLiteral("XDUCTTEMP"), NumberField(f.at(temperatures + 3))},
          {QStringLiteral("AMPACITY"), NumberField(f.at(temperatures + 4))},
          {QStringLiteral("DCRESIS"), NumberField(f.at(factors))},
          {QStringLiteral("YCS"), NumberField(f.at(factors + 1))},
          {QStringLiteral("YCP"), NumberField(f.at(factors + 2))},
          {QStringLiteral("ACDC_RATIO"), NumberField(f.at(factors + 3))},
          {QStringLiteral("YS"), NumberField(f.at(factors + 4))},
          {QStringLiteral("YA"), NumberField(f.at(factors + 5))}};
}

// The last `cableFields` fields of each record of the file that has its five key fields too.
std::vector<QStringList> RecordTails(const QString& path, int cableFields) {
  QFile file(velcor::execwindow::NativeFileName(path));
  std::vector<QStringList> tails;
  if (!file.open(QIODevice::ReadOnly)) return tails;
  for (const QByteArray& line : file.readAll().split('\n')) {
    const QStringList fields = QString::fromLatin1(line).remove(QLatin1Char('\r')).split(QLatin1Char(','));
    if (fields.size() >= cableFields + kKeyFields) tails.push_back(fields.mid(fields.size() - cableFields));
  }
  return tails;
}

constexpr int kLossFields = 5;

// The d.c. resistance of the study's row times 1 plus its factors: from the
// factors themselves, as the ratio's four digits would lose a small one.
// NULL when one of them is.
QVariant Resistance(const ColumnValues& cable, const QStringList& factors) {
  QVariant value = ColumnOf(cable, QStringLiteral("DCRESIS"));
  double ratio = 1.0;
  for (const QString& factor : factors) {
    const QVariant f = ColumnOf(cable, factor);
    if (f.isNull()) return {};
    ratio += f.toDouble();
  }
  return value.isNull() ? QVariant() : QVariant(value.toDouble() * ratio);
}

}  // namespace

std::vector<ColumnValues> ReadLossRecords(const QString& reportFolder, const std::vector<ColumnValues>& cables) {
  QFile file(velcor::execwindow::NativeFileName(reportFolder + QStringLiteral("Report2.dat")));
  std::vector<ColumnValues> rows;
  if (!file.open(QIODevice::ReadOnly)) return rows;
  std::vector<QStringList> records;
  for (const QByteArray& line : file.readAll().split('\n')) {
    const QStringList fields = QString::fromLatin1(line).remove(QLatin1Char('\r')).split(QLatin1Char(','));
    if (fields.size() == kLossFields) records.push_back(fields);
  }
  if (records.size() < cables.size()) return rows;
  const size_t first = records.size() - cables.size();
  for (size_t i = 0; i < cables.size(); ++i) {
    const ColumnValues& cable = cables[i];
    const QStringList& f = records[first + i];
    rows.push_back({{QStringLiteral("CABINDEX"), ColumnOf(cable, QStringLiteral("CABINDEX"))},
                    {QStringLiteral("PHASEID"), ColumnOf(cable, QStringLiteral("PHASEID"))},
                    {QStringLiteral("SKINEFFECT"), Resistance(cable, {QStringLiteral("YCS")})},
                    {QStringLiteral("TOTALACRES"), Resistance(cable, {QStringLiteral("YCS"), QStringLiteral("YCP")})},
                    {QStringLiteral("CONDLOSSES"), NumberField(f.at(0))},
                    {QStringLiteral("SHTHLOSSES"), NumberField(f.at(1))},
                    {QStringLiteral("ARMOLOSSES"), NumberField(f.at(2))},
                    {QStringLiteral("DIELLOSSES"), NumberField(f.at(3))},
                    {QStringLiteral("TOTLOSSES"), NumberField(f.at(4))}});
  }
  return rows;
}

std::vector<ColumnValues> ReadCableResultRecords(const QString& folder, RunKind run) {
  const bool design = run == RunKind::Design;
  const QString name = design ? QStringLiteral("SRA_AMP.DAT") : QStringLiteral("SRA_TEMP.DAT");
  std::vector<ColumnValues> rows;
  for (const QStringList& tail : RecordTails(folder + name, design ? kDesignCableFields : kTemperatureCableFields))
    rows.push_back(CableRow(tail, run));
  return rows;
}

std::vector<ColumnValues> ReadStandingVoltageRecords(const QString& folder, RunKind run) {
  const bool design = run == RunKind::Design;
  // A design run's records carry the cable's network field before the voltage.
  const QString name = design ? QStringLiteral("fort.59") : QStringLiteral("fort.58");
  std::vector<ColumnValues> rows;
  for (const QStringList& tail : RecordTails(folder + name, design ? 5 : 4))
    rows.push_back({{QStringLiteral("CABINDEX"), IntegerField(tail.at(0))},
                    {QStringLiteral("PHASEID"), tail.at(1).trimmed()},
                    {QStringLiteral("SHTHNEUTVOLT"), NumberField(tail.at(tail.size() - 2))},
                    {QStringLiteral("VOLTANGLE"), NumberField(tail.at(tail.size() - 1))}});
  return rows;
}

ColumnValues ReadDesignCaseRecord(const QString& folder) {
  // After the first cable's network field: frequency, resistance option,
  // iteration count and backfill factor.
  const std::vector<QStringList> tails = RecordTails(folder + QStringLiteral("SR_AMP.DAT"), 4);
  if (tails.empty()) return {};
  const QStringList& f = tails.back();
  return {{QStringLiteral("FREQ"), qRound(f.at(0).trimmed().toDouble())},
          {QStringLiteral("RESIS"), IntegerField(f.at(1))},
          {QStringLiteral("GFACT"), NumberField(f.at(3))}};
}

}  // namespace netsolver
