/*
 * Moves a cable design between a table row and a list of 128 values whose positions are the item
 * numbers. One static table gives each position its column and type, and both directions use it,
 * so their conversions agree. Loading then derives the conductor shield flag and corrects the
 * insulation screen. Saving first applies that flag to the shield diameter, then writes the
 * columns under rules that depend on the engine and the Install code, and ends with the user and
 * time stamps. Both directions can change the record passed in.
 */
#include "velcor/core/records/cable_record.h"

#include <QtCore/QString>

#include "velcor/core/current_engine.h"
#include "velcor/core/variant_items.h"
#include "velcor/core/write_stamp.h"
#include "velcor/tables/db_base_table_cables.h"

namespace velcor::core {
namespace {

using velcor::tables::TDBBaseTableCables;

constexpr CableItemType T = CableItemType::Text;
constexpr CableItemType I = CableItemType::Integer;
constexpr CableItemType R = CableItemType::Real;

// Serves loading and saving alike, so an item has the same type in a loaded record as on its way
// to the column. The return after the switch is reached only by a value outside the enum.
QVariant AsCableItemType(const QVariant& value, CableItemType type) {
  switch (type) {
    case CableItemType::Text: return ItemAsText(value);
    case CableItemType::Integer: return ItemAsInteger(value);
    case CableItemType::Real: return ItemAsFloat(value);
  }
  return {};
}

bool IsShortCircuitItem(int item) { return item >= design::FirstShortCircuitItem && item <= design::LastShortCircuitItem; }

// The items that CopyVariantToCable writes under rules of their own.
bool CableItemWrittenByRule(int item) {
  // Items up to Corrug have two loops of their own, the others single writes. An item added here
  // needs its own write in CopyVariantToCable, or the general loop there drops it silently.
  return item <= design::Corrug || item == design::JackMat || item == design::Rhj || item == design::OverDiam || item == design::SknRoundWi;
}

// The item must have a column: a null name would reach the table as an empty column name, so the
// general loop skips such entries before calling this.
void WriteCableItem(TDBBaseTableCables& table, const QVariantList& record, int item) {
  const CableRecordItem& def = CableRecordItems()[static_cast<std::size_t>(item)];
  table.SetColumnValue(QString::fromLatin1(def.column), AsCableItemType(ItemAt(record, item), def.type));
}

}  // namespace

// The order is the contract: position n here is item n of a record, so inserting or moving an
// entry shifts the meaning of those after it and breaks the match with the design constants.
const std::array<CableRecordItem, kCableRecordSize>& CableRecordItems() {
  // Entries with a null column hold a place in the record, but the copies below neither load nor
  // save them through the table.
  static const std::array<CableRecordItem, kCableRecordSize> items = {{
      {"IDCAB", T}, {"CABTITLE", T}, {"COMMENTS", T}, {"INSTALL", I},
      {"CONDMAT", I}, {"CONDCON", I}, {"DRYIMPR", I}, {"CONLOS", I},
      {"INSTYP", I}, {"DIELEC", I}, {"SKIDCON", I}, {"SHEAMAT", I},
      {"CORRUG", I}, {"JACKMAT", I}, {"ARMREIN", I}, {"ARMBED", I},
      {"PERMEAB", I}, {"ARMSERV", I}, {"INSUSHI", I}, {"TAPINPIP", I},
      {"OVERSHEATH", I}, {"PIPCONFI", I}, {"NUMBCON", I}, {"RHC", R},
      {"ALFAC", R}, {"AKP", R}, {"AKS", R}, {"RHI", R},
      {"COSPHI", R}, {"EPSILN", R}, {"RHK", R}, {"ALFAK", R},
      {"RHS", R}, {"ALFAS", R}, {"RHA", R}, {"ALFAA", R},
      {"RHB", R}, {"AME", R}, {"AMT", R}, {"GAMMA", R},
      {"RHAS", R}, {"RHT", R}, {"ALFAT", R}, {"RHO", R},
      {"RHJ", R}, {"CONAREA", R}, {"CONDIAM", R}, {"CONSHDI", R},
      {"CONSPAC", R}, {"CONINDI", R}, {"CONEQDI", R}, {"CENTRDIS", R},
      {"RADCIRC", R}, {"VOLTAGE", R}, {"INSUDIA", R}, {"INSHIDI", R},
      {"INSTHIC", R}, {"CINSSHTH", R}, {"INSSHTH", R}, {"MESHITH", R},
      {"CIRCIRDI", R}, {"SHEATHDI", R}, {"SHETHIC", R}, {"SHINRAD", R},
      {"SHOUTRAD", R}, {"TAPBIND", R}, {"TAPBINTH", R}, {"TAPBINWI", R},
      {"TAPENUM", I}, {"LAYLENG", R}, {nullptr, R}, {"OVSHETDI", R},
      {"OVSHETH", R}, {"JACKDIA", R}, {"JACKTHI", R}, {"ARMBEDTH", R},
      {"ARMSERTH", R}, {"OVERDIAM", R}, {"SKINEUDI", R}, {"SKNEWIDI", R},
      {"WIARMDIA", R}, {"ARMWIRDI", R}, {"TAPARMDI", R}, {"TAPARMAR", R},
      {"SKNEWILE", R}, {"ARMWIRLE", R}, {"SKNEWINU", I}, {"ARMWIRNU", I},
      {"SLCSHTH", I}, {"SLCCONC", I}, {"SKNROUNDWI", I}, {"SKNSTRAPLG", R},
      {"CORRUGHGT", R}, {"TAPOVERLAP", R}, {"TAPWIDTH", R}, {"TAPTH", R},
      {"ACCFACTOR", R}, {"DCRESIS", R}, {"DOVLCSHLD", R}, {"CONDCNAM", T},
      {"INSUCNAM", T}, {"SHTHCNAM", T}, {"REINFCNAM", T}, {"SKIDCNAM", T},
      {"OVSHTHCNAM", T}, {"ARMBEDCNAM", T}, {"ARMOURCNAM", T}, {"ARMSRVCNAM", T},
      {"JACKETCNAM", T}, {"SS_TEMP", I}, {"TR_TEMP", I}, {"NSEGMENTS", I},
      {"BRATIO", R}, {"MSTR_IDCAB", T}, {nullptr, I}, {"ShCctConductorData", T},
      {"ShCctSheathData", T}, {"ShCctReinforcingTapeData", T}, {"ShCctSkidConcentricData", T}, {"ShCctArmourData", T},
      {"ShCctPipeCoatingMaterial", I}, {"ShCctPipeCoatingCustomRHJ", R}, {"ShCctPipeMaterial", I}, {"ShCctPipeFactor", R},
      {"ShCctInsideDuctDiam", R}, {"ShCctOutsideDuctDiam", R}, {"ShCctOverallDuctDiam", R}, {nullptr, R},
  }};
  return items;
}

QVariantList NewCableRecord() {
  QVariantList record;
  // All 128 items start as invalid variants, so they can be set by position in any order.
  record.resize(kCableRecordSize);
  return record;
}

void CopyCableToVariant(const TDBBaseTableCables& table, QVariantList& record) {
  RequireItems(record, kCableRecordSize);
  // The server keeps no short-circuit data.
  const bool withShortCircuit = CurrentEngineKind() != EngineKind::Oracle;
  for (int item = 0; item < kCableRecordSize; ++item) {
    const CableRecordItem& def = CableRecordItems()[static_cast<std::size_t>(item)];
    if (!def.column) continue;
    // On Oracle these items keep what the record held before the call: nothing in a new record,
    // earlier values in a reused one.
    if (IsShortCircuitItem(item) && !withShortCircuit) continue;
    QVariant value = AsCableItemType(table.GetColumnValue(QString::fromLatin1(def.column)), def.type);
    // Trimming stops at ShCctArmourData because toString would turn the numeric coating, pipe and
    // duct items after it into text.
    if (item >= design::FirstShortCircuitItem && item <= design::ShCctArmourData) value = value.toString().trimmed();
    record[item] = value;
  }
  // A shield diameter of 22 over a conductor of 20 gives 1; equal diameters give 0. Saving with
  // the flag at 0 makes the two equal, so the next load derives 0 again.
  record[design::ConductorShield] =
      Read(record, design::ConShDi) > Read(record, design::ConDiam) ? 1 : 0;
  // A three-core cable that is not pipe type has at least a belted screen.
  if (Read(record, design::NumbCon) == 3 && Read(record, design::Install) != 1 &&
      Read(record, design::InsuShi) == 0)
    record[design::InsuShi] = 1;
}

void CopyVariantToCable(TDBBaseTableCables& table, QVariantList& record) {
  RequireItems(record, kCableRecordSize);
  // No conductor shield: its diameter is the conductor's.
  if (Read(record, design::ConductorShield) == 0) record[design::ConShDi] = record[design::ConDiam];

  const bool access = CurrentEngineKind() == EngineKind::Access;
  const bool withShortCircuit = CurrentEngineKind() != EngineKind::Oracle;
  const int install = Read(record, design::Install);

  for (int item = design::IdCab; item <= design::Comments; ++item) WriteCableItem(table, record, item);
  // A pipe-type or unset design leaves the overall diameter and jacket of
  // the xBase and server rows alone.
  if (access || install > 1) {
    // On Access both are written for any design; on the other engines Install 2 writes them, while
    // 0 or 1 does not.
    WriteCableItem(table, record, design::OverDiam);
    WriteCableItem(table, record, design::Rhj);
  }
  for (int item = design::Install; item <= design::Corrug; ++item) WriteCableItem(table, record, item);
  WriteCableItem(table, record, design::SknRoundWi);
  // This condition is looser than the one above: with Install 0 outside Access the jacket material
  // is still written, although OverDiam and Rhj are not.
  if (access || install != 1) WriteCableItem(table, record, design::JackMat);
  for (int item = design::JackMat; item < kCableRecordSize; ++item) {
    // The rule test also keeps held-back items out. Without it, the OverDiam of a pipe-type design
    // would be written here after all.
    if (CableItemWrittenByRule(item) || !CableRecordItems()[static_cast<std::size_t>(item)].column) continue;
    if (IsShortCircuitItem(item) && !withShortCircuit) continue;
    WriteCableItem(table, record, item);
  }

  // User and time are read once, so the altered and locked stamps carry the same values.
  const QString user = WriterUserId();
  const QString now = WriteTimeText();
  table.SetUserId(user);
  table.SetAlteredOn(now);
  // The catalogue pointer must be tested before its table name is read. The name match is
  // case-sensitive, so the lock fields are set only for tables with CABLES in capitals in their
  // name.
  if (InSharedDatabaseMode() && table.Catalogue() &&
      table.Catalogue()->TableName().contains(QLatin1String("CABLES"))) {
    table.SetLockedBy(user);
    table.SetLockTStamp(now);
  }
}

}  // namespace velcor::core
