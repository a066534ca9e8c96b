// Concrete duct banks of 160 mm PVC ducts as utilities lay them (ducts of
// 160 mm outside diameter, 4.7 mm wall, 250 mm between centres, 75 mm of
// concrete round the outer ducts, top of the bank at 0.75 m); daily shapes
// of IEC 60853 practice; heat sources of each kind the load manager offers.
#include "velcor/tables/shipped/shipped_starter_library.h"

#include <vector>

#include "velcor/core/fixed_width.h"
#include "velcor/tables/apollo_table.h"
#include "velcor/tables/day_portion_table.h"
#include "velcor/tables/ductbank_table.h"
#include "velcor/tables/heat_source_table.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/shape_table.h"

namespace velcor::tables {
namespace {

constexpr int kKeyWidth = 10;

QString Key(const QString& key) { return core::LeftJustify(key, kKeyWidth); }

// One of the shipped tables, opened exclusively for the rows.
template <class Table>
class ShippedTable {
 public:
  ShippedTable(const QString& folder, const char* name) {
    file_.DatabaseName = folder;
    file_.TableName = QString::fromLatin1(name);
    table.SetXBaseApolloTableConnect(&file_);
    table.SetExclusive(true);
    table.Open();
  }
  ~ShippedTable() { table.Close(); }
  Table table;

 private:
  ApolloTable file_;
};

struct Ductbank {
  const char* id;
  const char* title;
  int rows, columns;
};

const std::vector<Ductbank>& Ductbanks() {
  static const std::vector<Ductbank> banks = {{"1", "2x2 ducts 160 mm PVC", 2, 2},
                                              {"2", "2x3 ducts 160 mm PVC", 2, 3},
                                              {"3", "3x3 ducts 160 mm PVC", 3, 3},
                                              {"4", "4x4 ducts 160 mm PVC", 4, 4}};
  return banks;
}

void WriteDuctbanks(const QString& folder) {
  constexpr double outside = 0.160, inside = 0.160 - 2 * 0.0047, spacing = 0.250;
  constexpr double clearance = outside / 2 + 0.075;  // duct centre to the bank's edge
  constexpr double top = 0.75;                        // depth of the bank's top
  ShippedTable<TDBXBaseTableDuctbank> file(folder, "DUCTLIB.DBF");
  TDBXBaseTableDuctbank& t = file.table;
  for (const Ductbank& bank : Ductbanks()) {
    const double width = 2 * clearance + spacing * (bank.columns - 1);
    const double height = 2 * clearance + spacing * (bank.rows - 1);
    t.Append();
    t.SetDuctbankId(Key(QString::fromLatin1(bank.id)));
    t.SetDuctbank(QString::fromLatin1(bank.title));
    t.SetTag(false);
    t.SetHeight(height);
    t.SetWidth(width);
    t.SetAxb(0.0);
    t.SetAlb(top + height / 2);
    t.SetOffsetX(clearance);
    t.SetOffsetY(clearance);
    t.SetOffsetX2(clearance);
    t.SetOffsetY2(clearance);
    t.SetDistX(spacing);
    t.SetDistY(spacing);
    t.SetTotRow(bank.rows);
    t.SetTotCol(bank.columns);
    t.SetDupiotdi(outside);
    t.SetDupiindi(inside);
    t.Post();
  }
}

struct Step {
  double hours, value;
};
struct Shape {
  const char* key;
  const char* title;
  std::vector<Step> steps;
};

// Steps add up to 24 hours; the load factor is their mean.
const std::vector<Shape>& Shapes() {
  static const std::vector<Shape> shapes = {
      {"1", "Flat 24 h, load factor 1.0", {{24, 1.0}}},
      {"2", "Daily cycle, load factor 0.74",
       {{6, 0.45}, {2, 0.6}, {4, 0.85}, {6, 1.0}, {3, 0.85}, {3, 0.6}}},
      {"3", "Emergency: 16 h at 0.7, 8 h at 1.0", {{16, 0.7}, {8, 1.0}}},
      {"4", "Weekend day, load factor 0.55", {{8, 0.4}, {10, 0.7}, {6, 0.5}}},
  };
  return shapes;
}

double LoadFactor(const Shape& shape) {
  double sum = 0.0;
  for (const Step& step : shape.steps) sum += step.hours * step.value;
  return sum / 24.0;
}

void WriteShapes(const QString& folder) {
  ShippedTable<TDBXBaseTableShapeWin> file(folder, "SHAPEWIN.DBF");
  TDBXBaseTableShapeWin& t = file.table;
  for (const Shape& shape : Shapes()) {
    t.Append();
    t.SetKeyShape(Key(QString::fromLatin1(shape.key)));
    t.SetTitle(QString::fromLatin1(shape.title));
    for (int n = 0; n < 24; ++n) {
      const bool step = n < static_cast<int>(shape.steps.size());
      t.SetT(n, step ? shape.steps[n].hours : 0.0);
      t.SetI(n, step ? shape.steps[n].value : 0.0);
    }
    t.SetShapeType(1);  // per unit
    t.SetLoadFact(LoadFactor(shape));
    t.SetTag(false);
    t.Post();
  }
}

struct Portion {
  const char* shape;
  double factor;
};
struct Curve {
  const char* key;
  const char* title;
  std::vector<Portion> portions;
};

// Load keys are numbers from 2 upward, as the load manager gives them.
const std::vector<Curve>& Loads() {
  static const std::vector<Curve> loads = {
      {"2", "Flat load (load factor 1.0)", {{"1", 1.0}}},
      {"3", "Daily cycle (load factor 0.74)", {{"2", 1.0}}},
      {"4", "Emergency two-step", {{"3", 1.0}}},
      {"5", "Weekly: five working days, weekend",
       {{"2", 1.0}, {"2", 1.0}, {"2", 1.0}, {"2", 1.0}, {"2", 1.0}, {"4", 1.0}, {"4", 1.0}}},
  };
  return loads;
}

// Heat-source keys are "H" and a number; HEORTE 0 temperature (°C), 1 heat
// (W/m), 2 per unit; the day portions' factors give the level.
struct HeatSource {
  const char* number;
  const char* title;
  int heorte;
  std::vector<Portion> portions;
};

const std::vector<HeatSource>& HeatSources() {
  static const std::vector<HeatSource> sources = {
      {"2", "Hot-water pipe, 80 degC", 0, {{"1", 80.0}}},
      {"3", "Hot-water pipe, 40 W/m", 1, {{"1", 40.0}}},
      {"4", "Parallel cable circuit, 30 W/m daily cycle", 1, {{"2", 30.0}}},
      {"5", "Parallel cable circuit, daily cycle p.u.", 2, {{"2", 1.0}}},
  };
  return sources;
}

QString HeatSourceKey(const char* number) {
  return QStringLiteral("H") + core::LeftJustify(QString::fromLatin1(number), kKeyWidth - 1);
}

void AppendPortions(TDBXBaseTableDayWin& t, const QString& owner, const std::vector<Portion>& portions) {
  int order = 0;
  for (const Portion& portion : portions) {
    t.Append();
    t.SetKeyLoad(owner);
    t.SetKeyShape(Key(QString::fromLatin1(portion.shape)));
    t.SetSf(portion.factor);
    t.SetOrderNo(QString::number(order++));
    t.SetTag(false);
    t.Post();
  }
}

void WriteLoadsAndHeatSources(const QString& folder) {
  ShippedTable<TDBXBaseTableLoadWin> loads(folder, "LOADWIN.DBF");
  ShippedTable<TDBXBaseTableDayWin> portions(folder, "daywin.dbf");
  ShippedTable<TDBXBaseTableHeatSource> heat(folder, "HEATLIB.DBF");
  for (const Curve& load : Loads()) {
    loads.table.Append();
    loads.table.SetKeyLoad(Key(QString::fromLatin1(load.key)));
    loads.table.SetTitle(QString::fromLatin1(load.title));
    loads.table.SetTag(false);
    loads.table.Post();
    AppendPortions(portions.table, Key(QString::fromLatin1(load.key)), load.portions);
  }
  for (const HeatSource& source : HeatSources()) {
    heat.table.Append();
    heat.table.SetHeatSrcId(HeatSourceKey(source.number));
    heat.table.SetTitle(QString::fromLatin1(source.title));
    heat.table.SetTag(false);
    heat.table.SetHeorte(source.heorte);
    heat.table.Post();
    AppendPortions(portions.table, HeatSourceKey(source.number), source.portions);
  }
}

}  // namespace

void WriteShippedStarterLibrary(const QString& folder) {
  WriteDuctbanks(folder);
  WriteShapes(folder);
  WriteLoadsAndHeatSources(folder);
}

QStringList ShippedDuctbankIds() {
  QStringList ids;
  for (const Ductbank& bank : Ductbanks()) ids << QString::fromLatin1(bank.id);
  return ids;
}
QStringList ShippedShapeKeys() {
  QStringList keys;
  for (const Shape& shape : Shapes()) keys << QString::fromLatin1(shape.key);
  return keys;
}
QStringList ShippedLoadKeys() {
  QStringList keys;
  for (const Curve& load : Loads()) keys << QString::fromLatin1(load.key);
  return keys;
}
QStringList ShippedHeatSourceKeys() {
  QStringList keys;
  for (const HeatSource& source : HeatSources()) keys << HeatSourceKey(source.number).trimmed();
  return keys;
}

}  // namespace velcor::tables
