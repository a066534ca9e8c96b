/*
 * Moves the defaults of one case and installation type between an item array and two tables. Two
 * lists pair array indexes with columns and built-in values, and the same load and save helpers
 * walk either list. Loading leaves a found row current, and the installation type is then read
 * back from the general one. The save helper only fills a row; its caller has to post it, after
 * adding the time stamp to the general one.
 */
#include "velcor/core/data/study_defaults.h"

#include <QDateTime>

#include "velcor/core/editions.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/server_time.h"
#include "velcor/core/variant_items.h"
#include "velcor/tables/study_defaults_tables.h"

namespace velcor::core {
namespace {

// The first item of a defaults record is its installation type.
constexpr int kInstallationTypeItem = 0;

struct DefaultsItem {
  int item;
  const char* column;
  QVariant builtIn;
};

// Item 0 (the installation type) is the one asked for.
const std::vector<DefaultsItem>& GeneralItems() {
  // Index 28 has no entry here and index 40 none in the specific list, as neither has a column.
  // Loading and saving both follow these lists, so one new entry serves both; its index must stay
  // below kStudyDefaultsItems.
  static const std::vector<DefaultsItem> items{
      {1, "AMBIENT", 0.0},     {2, "RHOS", 0.0},       {3, "ALB", 0.0},         {4, "AXB", 0.0},
      {5, "RHOB", 0.0},        {6, "EXTHEAT", false},  {7, "CABINAIR", false},  {8, "CAAIRAR", 0},
      {9, "SHADED", 0},        {10, "SUNINTEN", 1.0},  {11, "SUNABSO", 0.01},   {12, "HEATSRC_ID", QString()},
      {13, "HEATSRC_SF", 0.0}, {14, "XLHEAT", 0.0},    {15, "YLHEAT", 0.0},     {16, "AMBAIR", 999},
      {17, "MIGFLAG", false},  {18, "RHDX", 0.0},      {19, "ISOT", false},     {20, "RBOX", 0.0},
      {21, "WIND", 0.0},       {22, "WLENGTH", 0.0},   {23, "DUCTBANK", 3},     {24, "RHD", 0.0},
      {25, "MOISTURE", 0.0},   {26, "USE_PRIMLOAD", 0}, {27, "PRIMLOAD", 1.0},  {29, "SECLOAD", 0.74},
      {30, "OPTICALC", 10},    {31, "UPDUCTFLAG", true},
  };
  return items;
}

const std::vector<DefaultsItem>& SpecificItems() {
  static const std::vector<DefaultsItem> items{
      {32, "PRIM_BONDING", 1}, {33, "SEC_BONDING", 1},      {34, "PRIM_SPAC", 2},     {35, "SEC_SPAC", 2},
      {36, "PRIM_MINSC", 1},   {37, "USE_PRIM_LOSFACT", 0}, {38, "PRIM_LOSFACT", 1}, {39, "PRIM_ALOS", 0.3},
      {41, "SEC_LOSFACT", -1}, {42, "SEC_ALOS", 0.605},
  };
  return items;
}

// The dynamic-rating editions keep one set of defaults for every case.
int StoredCaseId(int caseId) { return IsTavoroEdition() || IsTavoroPrototypeEdition() ? 0 : caseId; }

// The row's values, or the built-in ones with the unstored item; true when
// the row exists (it stays current).
bool Load(tables::TDBBaseTableCaseDefaults& table, int caseId, int installationType,
          const std::vector<DefaultsItem>& items, int unstoredItem, const QVariant& unstoredDefault,
          QVariantList& record) {
  const bool found = table.SelectDefaults(caseId, installationType);
  for (const DefaultsItem& d : items) {
    const QVariant value = found ? table.GetColumnValue(QLatin1String(d.column)) : d.builtIn;
    // An invalid value from a found row is replaced by the built-in one, so a listed item does not
    // end up invalid.
    record[d.item] = value.isValid() ? value : d.builtIn;
  }
  // With a row found, the unstored item keeps whatever the caller's array held.
  if (!found) record[unstoredItem] = unstoredDefault;
  return found;
}

void Save(tables::TDBBaseTableCaseDefaults& table, int caseId, int installationType,
          const std::vector<DefaultsItem>& items, const QVariantList& record) {
  if (table.SelectDefaults(caseId, installationType))
    table.Edit();
  else
    table.Append();
  // The key columns come from the arguments, not from item 0 of the array; an appended row needs
  // them to be found by the next SelectDefaults.
  table.SetCaseId(caseId);
  table.SetInstType(installationType);
  for (const DefaultsItem& d : items) table.SetColumnValue(QLatin1String(d.column), record.at(d.item));
}

}  // namespace

void LoadStudyDefaults(tables::TDBBaseTableStudyHedDefault& general, tables::TDBBaseTableSpecDataDefault& specific,
                       int caseId, int installationType, QVariantList& record,
                       const std::optional<TEventConditions>& event) {
  while (record.size() < kStudyDefaultsItems) record.append(QVariant());
  // Loading and saving must map the case alike: in the dynamic-rating editions case 7 is both
  // written and looked up as case 0.
  const int stored = StoredCaseId(caseId);
  const bool found = Load(general, stored, installationType, GeneralItems(), 28, 1.0, record);
  record[kInstallationTypeItem] = found ? general.GetColumnValue(QStringLiteral("INSTTYPE")).toInt() : installationType;
  Load(specific, stored, installationType, SpecificItems(), 40, 0.3, record);
  // This must follow the general load, which has just written the same two items.
  if (event) {
    Write(record, network_default::Ambient, event->Ambient);
    Write(record, network_default::NativeSoil, event->NativeSoil);
  }
}

bool SaveStudyDefaults(tables::TDBBaseTableStudyHedDefault& general, tables::TDBBaseTableSpecDataDefault& specific,
                       int caseId, int installationType, const QVariantList& record) {
  // Checked before either table is touched, because Save reads indexes up to 42.
  RequireItems(record, kStudyDefaultsItems);
  const int stored = StoredCaseId(caseId);
  Save(general, stored, installationType, GeneralItems(), record);
  general.SetColumnValue(QStringLiteral("TIMESTAMP"), DateTimeToServerTime(QDateTime::currentDateTime()));
  const bool generalWritten = general.Post();
  Save(specific, stored, installationType, SpecificItems(), record);
  // The post stands on the left of the condition so that the specific row is written even when the
  // general one failed; swapped, a false generalWritten would skip it.
  return specific.Post() && generalWritten;
}

}  // namespace velcor::core
