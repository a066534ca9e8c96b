#include "velcor/tables/shipped/shipped_cable_defaults.h"

#include <QtCore/QFile>
#include <stdexcept>
#include <vector>

#include "velcor/tables/apollo_table.h"
#include "velcor/tables/program_folder_tables.h"

namespace velcor::tables {
namespace {

// One conductor size. Diameters are typical circular-conductor values for the
// IEC 60228 class 2 sizes; 0 where the construction is not made in that size.
struct SizeRow {
  const char* desc;
  double area;  // mm²
  double cdiam1, cdiam2, cdiam3;
  double wireDiameter;
  int wires;
};

// Extruded cables: CDIAM1 solid (class 1), CDIAM2 compacted or segmental,
// CDIAM3 plain stranded; the concentric wires make a copper neutral of about
// a third of the conductor.
const std::vector<SizeRow>& ExtrudedSizes() {
  static const std::vector<SizeRow> rows = {
      {"16 mm2", 16, 4.5, 4.7, 5.1, 1.02, 7},      {"25 mm2", 25, 5.6, 5.9, 6.4, 1.02, 10},
      {"35 mm2", 35, 6.7, 7.0, 7.5, 1.29, 9},      {"50 mm2", 50, 8.0, 8.1, 8.9, 1.29, 13},
      {"70 mm2", 70, 9.4, 9.7, 10.5, 1.63, 11},    {"95 mm2", 95, 11.0, 11.4, 12.3, 1.63, 15},
      {"120 mm2", 120, 12.4, 12.8, 14.0, 1.63, 19}, {"150 mm2", 150, 13.8, 14.2, 15.5, 2.05, 15},
      {"185 mm2", 185, 15.3, 15.9, 17.3, 2.05, 19}, {"240 mm2", 240, 17.5, 18.1, 19.8, 2.05, 24},
      {"300 mm2", 300, 19.5, 20.4, 22.1, 2.59, 19}, {"400 mm2", 400, 22.6, 23.2, 25.3, 2.59, 25},
      {"500 mm2", 500, 25.2, 26.2, 28.6, 2.59, 32}, {"630 mm2", 630, 28.3, 29.8, 32.2, 2.59, 40},
      {"800 mm2", 800, 0, 34.0, 36.4, 2.59, 51},   {"1000 mm2", 1000, 0, 38.0, 40.7, 2.59, 63},
      {"1200 mm2", 1200, 0, 41.5, 0, 2.59, 76},    {"1600 mm2", 1600, 0, 47.5, 0, 2.59, 101},
      {"2000 mm2", 2000, 0, 53.5, 0, 2.59, 127},   {"2500 mm2", 2500, 0, 59.5, 0, 2.59, 158},
  };
  return rows;
}

// Pipe-type cables, in kcmil (1 kcmil = 0.5067 mm²): CDIAM1 concentric
// stranded, CDIAM2 compact round, CDIAM3 segmental; two D-shaped skid wires.
const std::vector<SizeRow>& PipeTypeSizes() {
  static const std::vector<SizeRow> rows = {
      {"500 kcmil", 253.4, 20.6, 18.7, 0, 2.54, 2},   {"750 kcmil", 380.0, 25.3, 23.0, 0, 2.54, 2},
      {"1000 kcmil", 506.7, 29.2, 26.5, 29.8, 2.54, 2}, {"1250 kcmil", 633.4, 32.6, 0, 33.3, 2.54, 2},
      {"1500 kcmil", 760.1, 35.8, 0, 36.5, 2.54, 2},  {"1750 kcmil", 886.7, 38.6, 0, 39.4, 2.54, 2},
      {"2000 kcmil", 1013.4, 41.3, 0, 42.1, 2.54, 2}, {"2500 kcmil", 1266.8, 46.2, 0, 47.1, 2.54, 2},
      {"3000 kcmil", 1520.1, 50.6, 0, 51.6, 2.54, 2},
  };
  return rows;
}

// Self-contained oil-filled cables: CDIAM1 compact round, CDIAM2 hollow or
// segmental round a 12 mm oil duct.
const std::vector<SizeRow>& OilFilledSizes() {
  static const std::vector<SizeRow> rows = {
      {"150 mm2", 150, 14.2, 21.0, 0, 0, 0},   {"185 mm2", 185, 15.9, 22.0, 0, 0, 0},
      {"240 mm2", 240, 18.1, 24.0, 0, 0, 0},   {"300 mm2", 300, 20.4, 26.0, 0, 0, 0},
      {"400 mm2", 400, 23.2, 28.5, 0, 0, 0},   {"500 mm2", 500, 26.2, 31.0, 0, 0, 0},
      {"630 mm2", 630, 29.8, 34.0, 0, 0, 0},   {"800 mm2", 800, 0, 37.5, 0, 0, 0},
      {"1000 mm2", 1000, 0, 41.0, 0, 0, 0},    {"1200 mm2", 1200, 0, 44.5, 0, 0, 0},
      {"1600 mm2", 1600, 0, 50.5, 0, 0, 0},    {"2000 mm2", 2000, 0, 56.0, 0, 0, 0},
  };
  return rows;
}

void FillSizes(const QString& folder, const QString& file, const std::vector<SizeRow>& rows) {
  ApolloTable apollo;
  apollo.DatabaseName = folder;
  apollo.TableName = file;
  TDBXBaseTableExtrudedDef table;  // the three share their columns
  table.SetXBaseApolloTableConnect(&apollo);
  table.SetExclusive(true);
  table.Open();
  for (const SizeRow& row : rows) {
    table.Append();
    table.SetDesc(QString::fromLatin1(row.desc));
    table.SetValue(row.area);
    table.SetCdiam(1, row.cdiam1);
    table.SetCdiam(2, row.cdiam2);
    table.SetCdiam(3, row.cdiam3);
    table.SetSkwirdi(row.wireDiameter);
    table.SetSkwirnu(row.wires);
    table.Post();
  }
  table.Close();
}

struct Rule {
  const char* code;
  const char* next;
  double binf, bsup, ifval, elseval;
};
using Rules = std::vector<Rule>;

// Bands of the key: rows (lower, upper] with their value; the last value is
// also the value above the last band.
Rules Banded(const char* code, std::initializer_list<std::pair<double, double>> upperAndValue) {
  Rules rows;
  double lower = 0.0;
  for (const auto& [upper, value] : upperAndValue) {
    rows.push_back({code, "", lower, upper, value, 0.0});
    lower = upper;
  }
  rows.back().elseval = rows.back().ifval;
  return rows;
}

Rules Always(const char* code, double value) { return {{code, "", 0, 0, value, 0}}; }

void Add(Rules& into, const Rules& rows) { into.insert(into.end(), rows.begin(), rows.end()); }

// The layers over the core that every extruded or oil-filled kind shares,
// keyed by the diameter under the layer (mm): extruded bedding, armour wire
// and tape sizes and oversheath thicknesses after IEC 60502-1 (oversheath
// 0.035 D + 1.0, at least 1.4), a compounded jute serving.
Rules OuterLayerRules() {
  Rules rows;
  Add(rows, Banded("BEDTHW", {{25, 1.0}, {35, 1.2}, {45, 1.4}, {60, 1.6}, {80, 1.8}, {200, 2.0}}));
  Add(rows, Banded("BEDTHT", {{25, 1.0}, {35, 1.2}, {45, 1.4}, {60, 1.6}, {80, 1.8}, {200, 2.0}}));
  Add(rows, Banded("ARMTHW", {{10, 0.8}, {15, 1.25}, {25, 1.6}, {35, 2.0}, {60, 2.5}, {200, 3.15}}));
  Add(rows, Banded("ARMTHT", {{30, 0.2}, {70, 0.5}, {200, 0.8}}));
  Add(rows, Banded("SERVTH", {{40, 1.5}, {200, 2.0}}));
  Add(rows, Banded("JACKET", {{15, 1.4}, {25, 1.9}, {35, 2.2}, {45, 2.6}, {60, 3.1}, {80, 3.8}, {100, 4.5},
                              {250, 5.0}}));
  return rows;
}

// Extruded insulation by rated voltage U (kV), then by conductor area:
// XLPE thicknesses of IEC 60502-1 (1 kV, by area) and IEC 60502-2 (6 to 30
// kV), and typical values of cables qualified to IEC 60840 (45 to 150 kV) and
// IEC 62067 (220 kV).
Rules ExtrudedInsulationRules() {
  Rules rows = {
      {"INSU", "INSU1", 0, 1.1, 0, 0},      {"INSU", "INSU3", 1.1, 3.6, 0, 0},
      {"INSU", "INSU6", 3.6, 7.2, 0, 0},    {"INSU", "INSU10", 7.2, 12, 0, 0},
      {"INSU", "INSU15", 12, 17.5, 0, 0},   {"INSU", "INSU20", 17.5, 24, 0, 0},
      {"INSU", "INSU30", 24, 36, 0, 0},     {"INSU", "INSU45", 36, 52, 0, 0},
      {"INSU", "INSU66", 52, 72.5, 0, 0},   {"INSU", "INSU110", 72.5, 123, 0, 0},
      {"INSU", "INSU132", 123, 145, 0, 0},  {"INSU", "INSU150", 145, 170, 0, 0},
      {"INSU", "INSU220", 170, 245, 0, 0},
  };
  Add(rows, Banded("INSU1", {{16, 0.7}, {35, 0.9}, {50, 1.0}, {95, 1.1}, {120, 1.2}, {150, 1.4}, {185, 1.6},
                             {240, 1.7}, {300, 1.8}, {400, 2.0}, {630, 2.2}, {1000, 2.4}}));
  Add(rows, Always("INSU3", 2.0));
  Add(rows, Always("INSU6", 2.5));
  Add(rows, Always("INSU10", 3.4));
  Add(rows, Always("INSU15", 4.5));
  Add(rows, Always("INSU20", 5.5));
  Add(rows, Always("INSU30", 8.0));
  Add(rows, Always("INSU45", 10.0));
  Add(rows, Banded("INSU66", {{630, 11.0}, {5000, 12.0}}));
  Add(rows, Banded("INSU110", {{630, 16.0}, {5000, 17.0}}));
  Add(rows, Banded("INSU132", {{630, 18.0}, {5000, 19.0}}));
  Add(rows, Banded("INSU150", {{630, 20.0}, {5000, 21.0}}));
  Add(rows, Banded("INSU220", {{630, 24.0}, {5000, 27.0}}));
  return rows;
}

// Extruded semiconducting screens, by conductor area and by the diameter
// under the insulation screen.
Rules ExtrudedRules() {
  Rules rows = Always("HOLLOW", 12.0);
  Add(rows, Banded("CONSHDI", {{300, 0.6}, {1000, 0.8}, {5000, 1.2}}));
  Add(rows, ExtrudedInsulationRules());
  Add(rows, Banded("INSUSHI", {{40, 0.8}, {80, 1.0}, {250, 1.2}}));
  Add(rows, Always("REINFTH", 0.1));
  Add(rows, Always("REINFWID", 25.0));
  Add(rows, Always("SKID", 0.0));
  Add(rows, OuterLayerRules());
  return rows;
}

// Impregnated paper of self-contained oil-filled cables by rated voltage U
// (kV): typical thicknesses of cables built to IEC 60141-1.
Rules OilFilledRules() {
  Rules rows = Always("HOLLOW", 12.0);
  Add(rows, Always("CONSHDI", 0.5));
  Add(rows, Banded("INSU", {{36, 5.0}, {72.5, 7.5}, {145, 11.0}, {245, 16.0}, {420, 22.0}, {550, 25.0}}));
  Add(rows, Always("INSUSHI", 0.4));
  Add(rows, Always("REINFTH", 0.1));
  Add(rows, Always("REINFWID", 25.0));
  Add(rows, Always("SKID", 0.0));
  Add(rows, OuterLayerRules());
  return rows;
}

// High-pressure pipe-type cables by rated voltage (kV): typical paper
// thicknesses of cables built to AEIC CS2, 0.1 mm shielding tapes and
// D-shaped skid wires of 0.1 inch.
Rules PipeTypeRules() {
  Rules rows = Always("HOLLOW", 0.0);
  Add(rows, Always("CONSHDI", 0.5));
  Add(rows, Banded("INSU", {{69, 8.8}, {115, 11.3}, {138, 13.3}, {230, 20.3}, {345, 26.7}, {500, 31.0}}));
  Add(rows, Always("INSUSHI", 0.4));
  Add(rows, Always("REINFTH", 0.1));
  Add(rows, Always("REINFWID", 25.0));
  Add(rows, Always("SKID", 2.54));
  return rows;
}

QString Number(double value) { return QString::number(value, 'f', 4); }

void WriteRuleFile(const QString& path, const Rules& rows) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw std::runtime_error("Cannot write " + path.toStdString());
  QByteArray text;
  for (const Rule& rule : rows) {
    text += QStringLiteral("\"%1\",\"%2\",%3,%4,%5,%6\r\n")
                .arg(QLatin1String(rule.code), QLatin1String(rule.next), Number(rule.binf), Number(rule.bsup),
                     Number(rule.ifval), Number(rule.elseval))
                .toLatin1();
  }
  file.write(text);
}

}  // namespace

QStringList ShippedRuleFiles() {
  return {QStringLiteral("PIPE.DEF"), QStringLiteral("LPOF.DEF"), QStringLiteral("XLPE.DEF"),
          QStringLiteral("CONC.DEF")};
}

void WriteShippedCableDefaults(const QString& folder) {
  FillSizes(folder, QStringLiteral("CNXLDEF.DBF"), ExtrudedSizes());
  FillSizes(folder, QStringLiteral("PIPEDEF.DBF"), PipeTypeSizes());
  FillSizes(folder, QStringLiteral("LPOFDEF.DBF"), OilFilledSizes());
  WriteRuleFile(folder + QStringLiteral("PIPE.DEF"), PipeTypeRules());
  WriteRuleFile(folder + QStringLiteral("LPOF.DEF"), OilFilledRules());
  WriteRuleFile(folder + QStringLiteral("XLPE.DEF"), ExtrudedRules());
  WriteRuleFile(folder + QStringLiteral("CONC.DEF"), ExtrudedRules());
}

}  // namespace velcor::tables
