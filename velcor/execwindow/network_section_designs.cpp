// The cable designs of a network section and their specific installation
// data: the library record of every cable id, the section's study-cable and
// spacing rows (NULL columns read as the network's defaults), then the
// installation items the first design decides.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

#include "velcor/core/fixed_width.h"
#include "velcor/core/number_format.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/variant_items.h"
#include "velcor/core/variant_values.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execution/engine_execution_tables.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/execution_window_neighbours.h"
#include "velcor/network/network_factors_table.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table_cables.h"

namespace velcor::execwindow {
namespace {

// Library lookups in this file go through this padding; the study-cable and spacing lookups take
// the id as it stands.
QString PaddedCableId(const QString& id) { return core::LeftJustify(id, core::KeyWidth); }

// Upper-casing lets a lower-case flag count as yes, but spaces are not trimmed, so a padded flag
// reads as no.
bool DesignFlagIsYes(const QVariant& value) { return core::ItemAsText(value).toUpper() == kFlagYes; }

// ALS<n> and SS<n> of the spacing row in pairs; twenty zeros without it.
QVariantList SpacingPairs(const execution::ExecutionRow* spacing) {
  // The pairs are interleaved: ALS<n> lands at index 2(n-1) and SS<n> right after it, so n = 3
  // fills indexes 4 and 5.
  QVariantList pairs;
  for (int n = 1; n <= 10; ++n) {
    pairs.append(spacing ? spacing->Real(QStringLiteral("ALS") + QString::number(n)) : 0.0);
    pairs.append(spacing ? spacing->Real(QStringLiteral("SS") + QString::number(n)) : 0.0);
  }
  return pairs;
}

}  // namespace

// Needs the cable table already in GeneralData, because the ids, layouts and networks come from
// it. A first pass handles the ids without a study-cable row, a second the ids with one, and the
// steps after that read the results back from SpecificData to settle the section's own items.
void TExecutionForm::LoadSectionCableDesigns() {
  ExecutionWindowNeighbours& neighbours = *ExecutionWindowNeighboursService();
  tables::TDBBaseEngine& engine = neighbours.StudyEngine();
  // Our own: the neighbours make their tables anew at each call.
  execution::EngineExecutionTables tables(engine, neighbours.StudyLocation());
  tables::TDBBaseTableCables& studyCables = *engine.StudCab;
  const QVariantList cableTable = execution::CableTableOf(GeneralData);
  QVariantList& g = GeneralData;

  // 1.
  QStringList ids;
  GetCableIds(ids);
  AddSpecificData(ids, false, true);
  // One placeholder per id keeps CableDesigns parallel to ids; an id found in neither table keeps
  // its placeholder.
  CableDesigns = UnassignedItems(static_cast<int>(ids.size()));
  PendingMissingDataWarning = false;
  // Entries are found by id each time, so the two passes do not rely on SpecificData having the
  // order of ids.
  const auto entryOf = [this](const QString& id) { return FindSpecificData(id); };
  // 2. Ids without a study-cable row keep the library's design.
  QList<bool> stored;
  // This pass appends exactly one flag per id, before any skip, so that stored.at(i) in the next
  // pass belongs to ids.at(i).
  for (int i = 0; i < ids.size(); ++i) {
    const QString& id = ids.at(i);
    stored.append(tables.LocateStudyCable(StudyId, ExecutionNumber, id) != nullptr);
    if (stored.last()) continue;
    PendingMissingDataWarning = true;
    if (tables.LocateCable(PaddedCableId(id))) CableDesigns[i] = tables.CopyLibraryCableToVariant();
    // toList() gives a copy, so the changed entry has to be written back to SpecificData.
    QVariantList entry = SpecificData.value(entryOf(id)).toList();
    entry[specific::IdCab] = id;
    SpecificData[entryOf(id)] = entry;
  }
  // 3.
  const bool inAir = DesignFlagIsYes(g[general::InAir]);
  // Ends up describing the last id that has a study-cable row; ids without one leave it alone.
  bool lastPipeType = false;
  for (int i = 0; i < ids.size(); ++i) {
    if (!stored.at(i)) continue;
    const QString& id = ids.at(i);
    const QVariantList design =
        tables.LocateCable(PaddedCableId(id)) ? tables.CopyLibraryCableToVariant() : UnassignedItems(kCableRecordSize);
    CableDesigns[i] = design;
    const int index = entryOf(id);
    QVariantList entry = SpecificData.value(index).toList();
    while (entry.size() < kSpecificDataSize) entry.append(QVariant());
    entry[specific::IdCab] = id;
    // NULL columns take the primary or secondary defaults of the design.
    studyCables.SetDefaultsChoice(Read(design, design::Voltage) > 1000);
    studyCables.SetDefaultBondingFlag(Read(design, design::NumbCon) == 3);
    // A cable missing from the table leaves layout and network empty, and the empty layout below
    // then keeps its touching count uncorrected.
    int offset = -1;
    const bool inTable = FindCable(id, offset);
    const QString layout = inTable ? execution::CableLayoutAt(cableTable, offset) : QString();
    const QString cableNetwork = inTable ? core::ItemAsText(execution::CableFieldAt(cableTable, offset, cable::NetworkId))
                                         : QString();
    // The first pass found a row under these same keys, and the row is used without a null test on
    // that ground.
    const execution::ExecutionRow* row = tables.LocateStudyCable(StudyId, ExecutionNumber, id);
    entry[specific::InstSpec] = row->Integer(QStringLiteral("INSTSPEC"));
    entry[specific::Bonding] = row->Integer(QStringLiteral("BONDING"));
    // A LOSFACT of 1 fixes the loss factor at 0.3, and the ALOS column is then not read.
    if (row->Integer(QStringLiteral("LOSFACT")) == 1) {
      entry[specific::LossFactor] = 0.3;
    } else {
      double loadFactor = 0.0;
      double lossFactor = 0.0;
      if (Read(SectionNetworkDefaults, network_default::UsePrimLossFactor) == 0 && engine.NetworkFactors &&
          engine.NetworkFactors->FindNetworkFactors(cableNetwork.trimmed(), loadFactor, lossFactor)) {
        Write(SectionNetworkDefaults, network_default::NetworkLossFactor, lossFactor);
        studyCables.SetDefaultValues(SectionNetworkDefaults, UnassignedItems(network_default::Size));
      }
      entry[specific::LossFactor] = row->Real(QStringLiteral("ALOS"));
    }
    entry[specific::Transpo] = row->Integer(QStringLiteral("TRANSPO"));
    entry[specific::Rhd] = row->Real(QStringLiteral("RHD"));
    const int ductConstruction = row->Integer(QStringLiteral("DUCTBANK"));
    // The column is split in two: -2 is stored as -1 here with -2 in the negative item, while 4 is
    // stored as 4 with 0 there. The negative code therefore survives only in the second item.
    entry[specific::DuctConstruction] = ductConstruction < 0 ? -1 : ductConstruction;
    entry[specific::NegativeDuctConstruction] = ductConstruction < 0 ? ductConstruction : 0;
    entry[specific::MinSecLe] = row->Integer(QStringLiteral("MINSECLE"));
    entry[specific::Am] = row->Real(QStringLiteral("AM"));
    entry[specific::An] = row->Real(QStringLiteral("AN"));
    entry[specific::SecSpac] = row->Integer(QStringLiteral("SECSPAC"));
    const int touching = row->Integer(QStringLiteral("NUMCON"));
    // In air, or without a known layout, the stored count is kept as it is.
    entry[specific::Touching] = layout.isEmpty() || inAir ? touching : CorrectCablesTouching(layout, id, touching);
    entry[specific::JackMat] = row->Integer(QStringLiteral("JACKMAT"));
    entry[specific::Rhj] = row->Real(QStringLiteral("RHJ"));
    entry[specific::PipeMat] = row->Integer(QStringLiteral("PIPEMAT"));
    entry[specific::PipFac] = row->Real(QStringLiteral("PIPFAC"));
    entry[specific::DuctInsideDiameter] = row->Real(QStringLiteral("DUPIINDI"));
    entry[specific::DuctOutsideDiameter] = row->Real(QStringLiteral("DUPIOTDI"));
    entry[specific::OverallDiameter] = row->Real(QStringLiteral("OVERDIAM"));
    entry[specific::Spacings] = SpacingPairs(tables.LocateSpacing(StudyId, ExecutionNumber, id));
    SpecificData[index] = entry;
    lastPipeType = Read(design, design::Install) == 1;
  }
  // Everything below reads the first entry of SpecificData, so a section without cables ends here.
  if (ids.isEmpty()) return;
  const auto first = [this](int item) { return execution::EntryItem(SpecificData, 0, item); };
  // 4. An old section row without its installation type, on backfill.
  const int firstInstSpec = core::ItemAsInteger(first(specific::InstSpec));
  if (SectionInstallationType == 0 && (firstInstSpec == 3 || firstInstSpec == 6)) {
    // The loop relies on the installation flags having consecutive item numbers; an item inserted
    // between the two ends would be overwritten with the no flag. The backfill flag is set after
    // the loop so that the clearing cannot undo it.
    for (int item = general::MultipleDuctbanks; item <= general::InAir; ++item) g[item] = kFlagNo;
    g[general::InBackfill] = kFlagYes;
    PressTypeButton(BackfillSpeedButton);
    // Items and buttons share the numbers 1 to 7, so exactly the item matching the backfill button
    // is checked and the others are unchecked.
    for (int type = 1; type <= 7; ++type) TypeItem(type)->setChecked(TypeButton(type) == BackfillSpeedButton);
  }
  // 5.
  if (!DesignFlagIsYes(g[general::InDuctbank])) {
    // Read again instead of using inAir, since step 4 may have cleared the flag in the meantime.
    if (DesignFlagIsYes(g[general::InAir])) {
      // The settings are a copy, lengthened so that the pipe-type index exists, and stored back
      // once both values are in.
      QVariantList settings = Read(g, general::InAirSettings);
      while (settings.size() <= inair::PipeType) settings.append(QVariant());
      settings[inair::Touching] = core::ItemAsInteger(first(specific::Touching)) == 3;
      settings[inair::PipeType] = lastPipeType ? 1 : 0;
      g[general::InAirSettings] = settings;
    }
    return;
  }
  // Only the code 99 is replaced, by the first cable's construction. A negative construction
  // arrives here as -1, because step 3 has already split it.
  if (Read(g, general::DuctbankCode) == 99) {
    g[general::DuctbankCode] = first(specific::DuctConstruction);
    g[general::Rhd] = first(specific::Rhd);
  }
  // Both diameters must be exactly zero: if either one is set, the pair is kept, so values from
  // two sources are not mixed.
  if (!HasDuctbank() && Read(g, general::DuctOutsideDiameter) == 0.0 && Read(g, general::DuctInsideDiameter) == 0.0) {
    g[general::DuctOutsideDiameter] = first(specific::DuctOutsideDiameter);
    g[general::DuctInsideDiameter] = first(specific::DuctInsideDiameter);
  }
  // A named duct or a flag already set skips the comparison, which can only turn the flag on,
  // never off.
  if (Read(g, general::DuctName).isEmpty() && Read(g, general::NonStandardDuctbank) == kFlagNo) {
    // Ducts of different sizes (to three decimals) make the duct bank non-standard.
    const auto size = [this](int index, int item) {
      // Comparing the formatted texts ignores differences beyond the third decimal: 4.0001 and
      // 4.0004 count as equal, 4.000 and 4.001 do not.
      return core::FormatNumber(core::ItemAsFloat(execution::EntryItem(SpecificData, index, item)), 3);
    };
    // Comparing with the first entry is enough, since entries that all equal it equal each other.
    // A single entry leaves the flag unchanged.
    for (int i = 1; i < SpecificData.size(); ++i) {
      if (size(i, specific::DuctOutsideDiameter) != size(0, specific::DuctOutsideDiameter) ||
          size(i, specific::DuctInsideDiameter) != size(0, specific::DuctInsideDiameter)) {
        g[general::NonStandardDuctbank] = kFlagYes;
        break;
      }
    }
  }
}

}  // namespace velcor::execwindow
