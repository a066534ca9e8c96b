#include "velcor/tables/shipped/shipped_cable_details.h"

#include <stdexcept>
#include <vector>

#include "platform/xbase/table.h"
#include "velcor/tables/apollo_table.h"
#include "velcor/tables/program_folder_tables.h"
#include "velcor/tables/column_catalogue.h"

namespace velcor::tables {
namespace {

struct DetailRow {
  QString key;
  QString text;
  // Shown in place of text for a cable that is not pipe type.
  QString otherText;
};

struct Material {
  int code;
  const char* name;
};

// Material texts are "<layer>, <material>": the legend makes the part before
// the comma the clickable layer name, shows a custom layer name in place of
// "custom" and circles "unknown".
void AddMaterials(std::vector<DetailRow>& rows, const QString& key, const QString& layer,
                  std::initializer_list<Material> materials, const QString& otherLayer = QString(),
                  const QString& ending = QString()) {
  auto add = [&](int code, const QString& material) {
    const QString suffix = QStringLiteral(", ") + material + ending;
    rows.push_back({key + QString::number(code), layer + suffix, otherLayer.isEmpty() ? QString() : otherLayer + suffix});
  };
  add(-1, QStringLiteral("custom"));
  for (const Material& m : materials) add(m.code, QString::fromUtf8(m.name));
  add(99, QStringLiteral("unknown"));
}

const std::initializer_list<Material> kCoveringMaterials = {
    {1, "compounded jute"}, {2, "rubber sandwich"}, {3, "polychloroprene"}, {4, "polyethylene"},
    {5, "PVC"},             {6, "ethylene-propylene rubber"}, {7, "butyl rubber"}, {8, "coal tar wrapping"}};
const std::initializer_list<Material> kWireMetals = {
    {1, "copper"}, {2, "brass/bronze"}, {3, "zinc"}, {4, "stainless steel"}};
const std::initializer_list<Material> kSheathMetals = {
    {1, "aluminium"}, {2, "lead"}, {3, "lead with reinforcing tape"}, {4, "copper"}};

std::vector<DetailRow> MaterialRows() {
  std::vector<DetailRow> rows;
  // The conductor's text ends with the comma before its construction, which
  // the legend drops while properties are edited.
  AddMaterials(rows, QStringLiteral("CONDMAT"), QStringLiteral("Conductor"), {{1, "copper"}, {2, "aluminium"}},
               QString(), QStringLiteral(","));
  for (const auto& [code, text] : std::initializer_list<std::pair<int, const char*>>{
           {1, "stranded"},
           {2, "compact"},
           {3, "4 segments"},
           {4, "hollow core"},
           {5, "6 segments"},
           {6, "sector shaped"},
           {7, "oval"},
           {8, "solid"},
           {9, "5 segments"},
           {10, "% segments, peripheral strands"},
           {99, "unknown construction"}})
    rows.push_back({QStringLiteral("CONDCON") + QString::number(code), QString::fromUtf8(text), QString()});
  rows.push_back({QStringLiteral("CONDSHLD"), QStringLiteral("Conductor shield, semi-conducting"), QString()});
  AddMaterials(rows, QStringLiteral("INSTYP"), QStringLiteral("Insulation"),
               {{1, "paper, solid type"},
                {2, "paper, LPOF"},
                {3, "paper, HPOF self-contained"},
                {4, "paper, HPOF pipe type"},
                {5, "paper, external gas pressure"},
                {6, "internal gas, preimpregnated"},
                {7, "internal gas, impregnated"},
                {8, "butyl rubber"},
                {9, "EPR"},
                {10, "PVC"},
                {11, "polyethylene"},
                {12, "XLPE, unfilled"},
                {13, "XLPE, filled"},
                {14, "paper-polypropylene-paper"}});
  AddMaterials(rows, QStringLiteral("INSUSHI"), QStringLiteral("Insulation screen"),
               {{1, "none (belted)"}, {2, "semi-conducting"}, {3, "copper tape"}, {4, "aluminium tape"}});
  AddMaterials(rows, QStringLiteral("SHEAMAT"), QStringLiteral("Sheath"), kSheathMetals);
  AddMaterials(rows, QStringLiteral("SHEACOR"), QStringLiteral("Sheath"),
               {{1, "corrugated aluminium"}, {2, "corrugated lead"}, {3, "corrugated lead, reinforced"},
                {4, "corrugated copper"}});
  AddMaterials(rows, QStringLiteral("LONGSHEACOR"), QStringLiteral("Shield"),
               {{1, "long. corrugated aluminium"}, {2, "long. corrugated lead"},
                {3, "long. corrugated reinforced lead"}, {4, "long. corrugated copper"}});
  // A pipe-type cable's tapes and skid wires are reinforcement and
  // concentric neutral on any other cable.
  AddMaterials(rows, QStringLiteral("TAPINPIP"), QStringLiteral("Tapes"),
               {{1, "copper"}, {2, "brass/bronze"}, {3, "zinc"}, {4, "stainless steel"}, {5, "steel"}},
               QStringLiteral("Reinforcing tape"));
  AddMaterials(rows, QStringLiteral("SKIDCON"), QStringLiteral("Skid wires"), kWireMetals,
               QStringLiteral("Concentric neutral"));
  AddMaterials(rows, QStringLiteral("OVERSHEATH"), QStringLiteral("Oversheath"), kCoveringMaterials);
  AddMaterials(rows, QStringLiteral("ARMBED"), QStringLiteral("Armour bedding"),
               {{1, "compounded jute"}, {2, "rubber sandwich"}});
  AddMaterials(rows, QStringLiteral("ARMREIN"), QStringLiteral("Armour"),
               {{1, "steel wires, touching"},
                {2, "steel wires, not touching"},
                {3, "steel tape"},
                {4, "copper wires"},
                {5, "stainless steel wires"},
                {6, "TECK armour"}});
  // The other custom armours say what kind of custom material they are.
  rows.push_back({QStringLiteral("ARMREIN-2"), QStringLiteral("Armour, custom magnetic tape"), QString()});
  rows.push_back({QStringLiteral("ARMREIN-3"), QStringLiteral("Armour, custom magnetic wires"), QString()});
  rows.push_back({QStringLiteral("ARMREIN-4"), QStringLiteral("Armour, custom non-magnetic tape"), QString()});
  AddMaterials(rows, QStringLiteral("ARMSERV"), QStringLiteral("Armour serving"), {{1, "compounded jute"}});
  AddMaterials(rows, QStringLiteral("JACKMAT"), QStringLiteral("Jacket"), kCoveringMaterials);
  return rows;
}

using Templates = std::initializer_list<std::pair<const char*, const char*>>;

// A template's row and its "_IMP" row, "{}" standing for the unit.
void AddTemplates(std::vector<DetailRow>& rows, Templates templates, const QString& metricUnit,
                  const QString& imperialUnit) {
  for (const auto& [key, text] : templates) {
    const QString pattern = QString::fromUtf8(text);
    rows.push_back({QString::fromUtf8(key), QString(pattern).replace(QStringLiteral("{}"), metricUnit), QString()});
    rows.push_back({QString::fromUtf8(key) + QStringLiteral("_IMP"),
                    QString(pattern).replace(QStringLiteral("{}"), imperialUnit), QString()});
  }
}

// Dimension templates: "label=value unit" parts joined by ", "; the wire and
// tape counts follow after a blank ("Wires=", "Tapes="). Results: losses per
// metre, or per 1000 ft in imperial units.
std::vector<DetailRow> TemplateRows() {
  std::vector<DetailRow> rows;
  AddTemplates(rows,
               Templates{{"DIAM", "Dia=%1 {}"},
                         {"DH_DIAM", "Inner dia=%1 {}, Dia=%2 {}"},
                         {"TH", "Th=%1 {}"},
                         {"TH_DIAM", "Th=%1 {}, Dia=%2 {}"},
                         {"THD_TAP", "Th=%1 {}, Dia=%2 {} Tapes=%3"},
                         {"THD_WIR", "Th=%1 {}, Dia=%2 {} Wires=%3"},
                         {"TH_WIR", "Th=%1 {} Wires=%3"},
                         // The three rows below also name their legend line.
                         {"OVERALL", "Overall dia=%1 {}"},
                         {"3\\rR", "Core radius=%1 {}, Core spacing=%2 {}"},
                         {"SS\\RD", "Core spacing=%1 {}, Core dia=%2 {}"}},
               QStringLiteral("mm"), QStringLiteral("in"));
  AddTemplates(rows,
               Templates{{"LOSSES_TEMP", "Losses=%1 {}, Temp.=%2 °C"},
                         {"DIELECLOSS", "Dielectric losses=%1 {}"},
                         {"PIPELOSS", "Pipe losses=%1 {}, Pipe temp.=%2 °C"},
                         {"TOTALLOSSES", "Total losses=%1 {}"}},
               QStringLiteral("W/m"), QStringLiteral("W/kft"));
  rows.push_back({QStringLiteral("EXTDUCT_TEM"), QStringLiteral("External duct temp.=%1 °C"), QString()});
  return rows;
}

}  // namespace

void WriteShippedCableDetails(const QString& folder) {
  platform::xbase::Table::Create((folder + QStringLiteral("DETAILS.DBF")).toStdString(),
                                 DbfFields(CableDetailsCatalogue()));
  ApolloTable file;
  file.DatabaseName = folder;
  file.TableName = QStringLiteral("DETAILS.DBF");
  TDBXBaseTableCableDetails details;
  details.SetXBaseApolloTableConnect(&file);
  details.SetExclusive(true);
  details.Open();
  std::vector<DetailRow> rows = MaterialRows();
  for (DetailRow& row : TemplateRows()) rows.push_back(std::move(row));
  for (const DetailRow& row : rows) {
    // The texts are 40 characters wide: a longer one would lose its end.
    if (row.text.size() > 40 || row.otherText.size() > 40)
      throw std::length_error("DETAILS text over 40 characters: " + row.key.toStdString());
    details.Append();
    details.SetKeyCod(row.key);
    details.SetMessag(row.text);
    details.SetMessag2(row.otherText);
    details.Post();
  }
  details.Close();
}

}  // namespace velcor::tables
