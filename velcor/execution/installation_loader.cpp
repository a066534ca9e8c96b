// TInstallationData.Load: the record filled from the study header, its duct
// bank, the cable rows, the study copies of the designs with their spacings,
// the transient row and the layers, repairing what older rows can hold.

#include <QHash>

#include "platform/ui/string_table.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/number_format.h"
#include "velcor/core/units.h"
#include "velcor/core/variant_items.h"
#include "velcor/core/variant_values.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execution/execution_tables.h"
#include "velcor/execution/installation_data.h"
#include "velcor/execution/layer_box.h"
#include "velcor/execution/study_row_items.h"
#include "velcor/core/record_layout.h"

namespace velcor::execution {

using core::VariantFlagIs;
using core::ItemAsInteger;
using core::ItemAsFloat;
using core::ItemAsText;

namespace {

// Compared with ExecutionTables::GetKind(). Both kinds read their cables from the installation
// rows; kind 2 also takes the designs from the library and sets load factor defaults, and kind 3
// alone loads layers.
constexpr int kOracleKind = 2;
constexpr int kAccessKind = 3;
// Compared with the upper-cased duct name, so the literal has to stay in capitals.
const QString kUserDefinedDuctbank = QStringLiteral("NO_STD_QUOM");

// Builds the name of a numbered column: Column("CIRCUIT", 3) gives "CIRCUIT3". The callers count
// from 1, while the arrays they fill count from 0.
QString Column(const char* prefix, int n) { return QLatin1String(prefix) + QString::number(n); }

bool IsYes(const QVariant& value) { return VariantFlagIs(value, QLatin1Char('Y')); }

// A library key as the library indexes hold it.
QString LibraryKey(const QString& key) { return core::LeftJustify(key, core::KeyWidth); }

// Marks duct `index` as holding a cable, when it lies within the positions.
void MarkDuctHolding(QVariantList& positions, int index) {
  // The index is zero-based and used as stored, so duct 0 marks the first position. Until
  // InitDuctPositions or LoadLayers has built the list it is empty, and each index is ignored.
  if (index < 0 || index >= positions.size() || !core::IsVariantArray(positions.at(index))) return;
  // toList returns a copy, so the changed entry has to be put back into the list at the end.
  QVariantList entry = positions.at(index).toList();
  entry[duct::Value] = 1.0;
  entry[duct::State] = duct::Holding;
  positions[index] = entry;
}

// The phase letters of the loaded cables: the three cables of a "t" circuit
// get A, B, C in table order; a cable carrying all three phases gets "ABC";
// every other cable "A" (single-core circuits are mended afterwards, below).
class PhaseAssignment {
 public:
  // Must be called once per cable in table order, with a lower-case layout, because the letter
  // depends on the calls before it. A cable that gets "ABC" leaves the running circuit untouched;
  // any other cable outside the sequence starts anew at "A".
  QString Next(const QString& layout, int circuit) {
    if (layout == QStringLiteral("3") || layout == QStringLiteral("p") || layout == QStringLiteral("c")) {
      return QStringLiteral("ABC");
    }
    // For "t" cables of circuit 2 the first call falls through to the bottom and gives A, the
    // second finds A here and gives B, the third gives C.
    if (layout == QStringLiteral("t") && hasCircuit_ && circuit_ == circuit) {
      if (letter_ == QStringLiteral("A")) {
        letter_ = QStringLiteral("B");
        return letter_;
      }
      // Forgetting the circuit after C makes a fourth "t" cable of the same circuit start a new A,
      // B, C sequence.
      hasCircuit_ = false;
      letter_.clear();
      return QStringLiteral("C");
    }
    hasCircuit_ = true;
    circuit_ = circuit;
    letter_ = QStringLiteral("A");
    return letter_;
  }

 private:
  bool hasCircuit_ = false;
  int circuit_ = 0;
  QString letter_;
};

// A circuit of several "s" cables carries one phase on each of them, so their
// stored letters A, B and C stay; read as "A" they would be one phase, which
// the data check refuses or the engine rates as such. A lone "s" cable is "A".
void KeepStoredSingleCorePhases(QVariantList& cables, const QStringList& storedPhases) {
  // Entry n of storedPhases belongs to the cable whose items start at n * kCableFieldCount, so the
  // loaders must append exactly one stored letter per loaded cable.
  const auto field = [&](qsizetype n, int item) { return cables.at(n * kCableFieldCount + item); };
  const auto isSingleCore = [&](qsizetype n) { return ItemAsText(field(n, cable::Layout)) == QStringLiteral("s"); };
  // The cables per circuit are counted in a pass of their own, since the first cable of a circuit
  // can't tell yet whether others follow.
  QHash<int, int> singleCoreCables;
  for (qsizetype n = 0; n < storedPhases.size(); ++n) {
    if (isSingleCore(n)) ++singleCoreCables[ItemAsInteger(field(n, cable::Circuit))];
  }
  for (qsizetype n = 0; n < storedPhases.size(); ++n) {
    if (!isSingleCore(n) || singleCoreCables.value(ItemAsInteger(field(n, cable::Circuit))) < 2) continue;
    // With three "s" cables in one circuit stored as "a ", "B" and an empty text, the first two
    // become A and B, and the third keeps the "A" that PhaseAssignment gave it.
    const QString stored = storedPhases.at(n).trimmed().toUpper();
    if (stored == QStringLiteral("A") || stored == QStringLiteral("B") || stored == QStringLiteral("C")) {
      cables[n * kCableFieldCount + cable::PhaseId] = stored;
    }
  }
}

// Cables in air whose depth was stored as 0 lift the whole table by 0.5 m.
void LiftCablesInAir(QVariantList& cables) {
  // Adds the same amount to each cable, not just to those at 0, so their vertical distances stay:
  // depths 0 and 0.3 become 0.5 and 0.8.
  for (const int offset : CableOffsets(cables)) {
    cables[offset + cable::YL] = ItemAsFloat(cables.at(offset + cable::YL)) + 0.5;
  }
}

// Adds one empty slot behind the last cable. The loaders write the next cable there, or a circuit
// of 0 that ends the table, and don't call this once kMaxCables is reached.
void GrowForNextCable(QVariantList& cables) { cables.append(UnassignedItems(kCableFieldCount)); }

// The argument o is the index of the cable's first item. The load assignment set here is a
// starting value that LoadTransientData replaces when the execution has a transient row.
void SetLoadedCableDefaults(QVariantList& cables, int o) {
  cables[o + cable::Selected] = 0;
  cables[o + cable::Beacon] = 0;
  cables[o + cable::LoadAssignment] = EmptyLoadAssignment();
  cables[o + cable::SymbolRect] = QVariantList{0, 0, 0, 0};
}

QVariantList CableLabelFromRow(const ExecutionRow& row) {
  QVariantList label = DefaultCableLabel();
  const int background = row.Integer(QStringLiteral("LABEL_BGD_COLOR"));
  const int font = row.Integer(QStringLiteral("LABEL_FONT_COLOR"));
  // The colours decide whether a label was stored: when both are 0 the default label is returned
  // whole, even if the row holds a position or size.
  if (background + font <= 0) return label;
  // Only position and size are converted from metres to feet; the ampacity and temperature items
  // below are taken over unscaled.
  const double toDisplay = core::MeterToFootFactor();
  label[label::X] = row.Real(QStringLiteral("LABEL_X")) * toDisplay;
  label[label::Y] = row.Real(QStringLiteral("LABEL_Y")) * toDisplay;
  label[label::Width] = row.Real(QStringLiteral("LABEL_WIDTH")) * toDisplay;
  label[label::Height] = row.Real(QStringLiteral("LABEL_HEIGHT")) * toDisplay;
  // The order of these names is the order of label items 8 to 13, so LABEL_AMP_B lands in item 10.
  // Moving a name moves its value to another item.
  const char* results[] = {"LABEL_AMP_A", "LABEL_TEMP_A", "LABEL_AMP_B", "LABEL_TEMP_B", "LABEL_AMP_C", "LABEL_TEMP_C"};
  for (int i = 0; i < 6; ++i) label[8 + i] = row.Real(QLatin1String(results[i]));
  label[label::AlignHor] = row.Integer(QStringLiteral("LABEL_ALIGN_HOR"));
  label[label::AlignVer] = row.Integer(QStringLiteral("LABEL_ALIGN_VER"));
  label[label::BackgroundColor] = background;
  label[label::FontColor] = font;
  label[label::ConnectedLine] = row.Integer(QStringLiteral("LABEL_CONNECTED_LINE"));
  return label;
}

// The zeros are single-precision variants, the same type LoadCableDesigns stores when a spacing
// row exists, so the list has one element type either way.
QVariantList SingleZeros(int n) {
  QVariantList zeros;
  for (int i = 0; i < n; ++i) zeros.append(QVariant::fromValue(0.0f));
  return zeros;
}

// An unassigned design converts to an empty list, and value() then yields an invalid QVariant
// where operator[] would go out of range.
bool IsPipeTypeDesign(const QVariant& design) { return ItemAsInteger(design.toList().value(design::Install)) == 1; }

}  // namespace

// All three conditions are needed. When they hold, LoadStudyHeader overrides the calculation mode
// and the compatibility flag, and LoadCableInstallationRows replaces the positions and the
// reference fraction.
bool TInstallationData::IsHistoricalWhatIfCopy(const ExecutionTables& tables) const {
  return tables.IsPexalSystemSelected() && CopiedExecution && WhatIfCopy;
}

// The order of the steps matters. The general data give the installation flags and the duct
// positions the cable table needs; the cable table gives the ids for the designs and the offsets
// for the transient loads; the layers look up the cables' layer index and duct number.
void TInstallationData::Load(ExecutionTables& tables) {
  const ExecutionRow* study = tables.LocateStudyExecution(StudyId, ExecutionNumber);
  if (study == nullptr) return;
  LoadStudyHeader(*study, tables);
  // Tests the mode as LoadStudyHeader left it, after its corrections, and not the stored MODECALC.
  if (ItemAsInteger(GeneralData[general::ModeCalc]) == kTemperatureMode) LoadTemperatureRange(*study);
  LoadGeneralData(*study, tables);
  LoadCableTable(tables);
  LoadCableDesigns(tables);
  LoadTransientData(tables);
  LoadLayers(tables);
}

void TInstallationData::LoadStudyHeader(const ExecutionRow& study, ExecutionTables& tables) {
  QVariantList& g = GeneralData;
  const int mode = study.Integer(QStringLiteral("MODECALC"));
  // Modes above 3 fall back to 1, so a stored 5 becomes 1 while 3 stays 3.
  g[general::ModeCalc] = mode > 3 ? 1 : mode;
  const QString transient = study.Text(QStringLiteral("TRANSIENT"));
  g[general::Transient] = transient.isEmpty() ? kFlagNo : transient;
  g[general::OptiCalc] = study.Integer(QStringLiteral("OPTICALC"));
  g[general::OptiCircNo] = study.Integer(QStringLiteral("OPTICIRCNO"));
  const QString pexal = study.Text(QStringLiteral("PEXAL_COMPATIBLE"));
  // A stored "y" keeps its lower case; any other text, an empty one included, becomes the No flag.
  g[general::PexalCompatible] = (pexal == QStringLiteral("Y") || pexal == QStringLiteral("y")) ? pexal : kFlagNo;
  // Has to follow the reads above, or the stored values would replace the ones forced for the
  // copy.
  if (IsHistoricalWhatIfCopy(tables)) {
    g[general::ModeCalc] = 2;
    g[general::PexalCompatible] = kFlagNo;
  }
}

void TInstallationData::LoadTemperatureRange(const ExecutionRow& study) {
  // The nested lists are values, so the first range is changed in a copy and put back at both
  // levels. It is padded up to the Step item before the assignments, which would otherwise index
  // past its end. Further ranges stay as they were.
  QVariantList ranges = GeneralData[general::SensitivityRanges].toList();
  if (ranges.isEmpty()) return;
  QVariantList first = ranges.first().toList();
  while (first.size() <= range::Step) first.append(QVariant());
  first[range::Start] = study.Real(QStringLiteral("STARTVAL"));
  first[range::End] = study.Real(QStringLiteral("ENDVAL"));
  first[range::Step] = study.Real(QStringLiteral("STEP"));
  ranges.first() = first;
  GeneralData[general::SensitivityRanges] = ranges;
}

void TInstallationData::LoadGeneralData(const ExecutionRow& study, ExecutionTables& tables) {
  QVariantList& g = GeneralData;
  ReadGroundAndDuctbank(study, g);
  // The marker name stands for a bank without a library entry. Clearing the id sends such a bank
  // into the first branch below, where the marker itself is removed from the name and the
  // non-standard flag is set.
  const bool userDefined = ItemAsText(g[general::DuctName]).toUpper() == kUserDefinedDuctbank;
  if (userDefined) g[general::DuctbankId] = QString();

  // An empty id takes the geometry from the study row; an id found in the library takes it from
  // there. An id the library doesn't hold enters neither branch, so the items keep what they had.
  const QString ductbankId = ItemAsText(g[general::DuctbankId]);
  if (ductbankId.isEmpty()) {
    if (userDefined) {
      g[general::NonStandardDuctbank] = kFlagYes;
      g[general::DuctName] = QString();
    } else {
      g[general::NonStandardDuctbank] = kFlagNo;
    }
    CopyDuctGeometry(study, g);
  } else if (const ExecutionRow* library = tables.LocateDuctbank(LibraryKey(ductbankId))) {
    // The copy call takes no key, so it belongs directly after the LocateDuctbank that found the
    // row.
    tables.CopyDuctbankToVariant(DuctbankRecord);
    tables.SetDuctbankSelectorId(ductbankId);
    g[general::BankWidth] = library->Real(QStringLiteral("WIDTH"));
    g[general::BankHeight] = library->Real(QStringLiteral("HEIGHT"));
    CopyDuctGeometry(*library, g);
    g[general::NonStandardDuctbank] = kFlagNo;
  }

  g[general::BankX] = study.Real(QStringLiteral("AXB"));
  g[general::BankDepth] = study.Real(QStringLiteral("ALB"));
  // The depth of the top edge becomes the depth of the centre.
  if (ItemAsInteger(g[general::DuctYPos]) == 1) {
    // Needs the final bank height, so it comes after the branches that may take it from the
    // library. A top edge at 1.0 with a height of 0.6 gives a centre at 1.3.
    g[general::BankDepth] = ItemAsFloat(g[general::BankDepth]) + ItemAsFloat(g[general::BankHeight]) / 2;
  }
  g[general::InDuctbank] = study.Text(QStringLiteral("DUCT"));
  ReadSolverSettings(study, g);

  // A bank of 3 rows and 4 columns gets 12 positions. They must exist before the cables load,
  // because MarkDuctHolding ignores an index beyond the list and the ducts would stay unmarked.
  const int ducts = ItemAsInteger(g[general::TotRow]) * ItemAsInteger(g[general::TotCol]);
  if (IsYes(g[general::InDuctbank]) && HasDuctbank() && ducts > 0) InitDuctPositions(ducts);

  ReadSurroundings(study, g);
  ReadHeatSource(study, g);
  g[general::HeatSourceInsulated] = study.Integer(QStringLiteral("HEATSOURCE_INSULATION_FLAG"));
  g[general::HeatSourceInsulationDiameter] = study.Real(QStringLiteral("INSUDIAM_HEATSOURCE"));
  g[general::HeatSourceInsulationResistivity] = study.Real(QStringLiteral("THRESIS_HEATSOURCE"));

  // Kept in a member because LoadCableDesigns needs it later: a type of 0 allows it to recognise a
  // backfill installation from the first design.
  storedInstallationType_ = study.Integer(QStringLiteral("INSTTYPE"));
  if (storedInstallationType_ < 1) {
    // Rows written before the installation type was stored.
    if (!IsYes(g[general::InDuctbank]) && !IsYes(g[general::InAir])) g[general::DirectlyBuried] = kFlagYes;
  } else {
    // Clears the flags as one index range, so the general items from MultipleDuctbanks to InAir
    // must stay consecutive, with no item of another meaning between them.
    for (int item = general::MultipleDuctbanks; item <= general::InAir; ++item) g[item] = kFlagNo;
    // Indexed by the stored type: 2 sets InBackfill, 6 InAir and 7 MultipleDuctbanks. Slot 0 only
    // fills the place before type 1. A type above 7 leaves every flag at No.
    static constexpr int kFlagOfType[] = {0, general::InDuctbank, general::InBackfill, general::DirectlyBuried,
                                          general::InBuriedDucts, general::InBuriedPipes, general::InAir,
                                          general::MultipleDuctbanks};
    if (storedInstallationType_ <= 7) g[kFlagOfType[storedInstallationType_]] = kFlagYes;
  }
  // Tested after the installation type has settled the flag, so an id or name read earlier doesn't
  // survive in an installation without a duct bank.
  if (!IsYes(g[general::InDuctbank])) {
    g[general::DuctbankId] = QString();
    g[general::DuctName] = QString();
  }
  g[general::AutoRefCircuitFlag] = study.Integer(QStringLiteral("AUTOREFCIRCUITFLAG"));
}

namespace {

// The layout letter of a cable stored without one, from the study copy of
// its design; empty when the study copy is missing.
QString LayoutFromStudyCable(ExecutionTables& tables, const QString& studyId, int executionNumber,
                             const QString& cableId) {
  const ExecutionRow* design = tables.LocateStudyCable(studyId, executionNumber, cableId);
  if (design == nullptr) return QString();
  // The order of the tests decides. INSTALL 1 gives a pipe layout whatever the conductor counts
  // say, and NUMBCON 3 wins over NUMCON 3, so a design with both is "3" and not "t". NUMCON is the
  // column LoadCableDesigns reads as the touching code.
  if (design->Integer(QStringLiteral("INSTALL")) == 1) {
    return design->Integer(QStringLiteral("PIPCONFI")) == 1 ? QStringLiteral("p") : QStringLiteral("c");
  }
  if (design->Integer(QStringLiteral("NUMBCON")) == 3) return QStringLiteral("3");
  if (design->Integer(QStringLiteral("NUMCON")) == 3) return QStringLiteral("t");
  return QStringLiteral("s");
}

}  // namespace

void TInstallationData::LoadCableTable(ExecutionTables& tables) {
  // Only an xBase folder keeps the cables in CALCTYPE; the databases have CABLES_INST.
  if (tables.GetKind() == kAccessKind || tables.GetKind() == kOracleKind) {
    LoadCableInstallationRows(tables);
    return;
  }
  QVariantList cables = CableTableOf(GeneralData);
  const ExecutionRow* calc = tables.LocateCalcType(StudyId, ExecutionNumber);
  if (calc == nullptr) {
    // A circuit of 0 in the first slot makes the table read as empty.
    cables[cable::Circuit] = 0;
    GeneralData[general::CableTable] = cables;
    return;
  }
  const bool inAir = IsInAir();
  bool lift = false;
  int loaded = 0;
  PhaseAssignment phases;
  QStringList storedPhases;
  for (int n = 1; n <= kMaxCables; ++n) {
    // Cable n starts at item (n - 1) * kCableFieldCount of the flat list, so cable 3 starts after
    // two full records.
    const int o = (n - 1) * kCableFieldCount;
    const int circuit = calc->Integer(Column("CIRCUIT", n));
    // Written before the test, so that a 0 stays in the table as its end mark when the loop stops.
    cables[o + cable::Circuit] = circuit;
    if (circuit == 0) break;
    ++loaded;
    const QString id = calc->Text(Column("IDCAB", n));
    cables[o + cable::IdCab] = id;
    // A cable without a design ends the table for every reader.
    if (id.isEmpty()) cables[o + cable::Circuit] = 0;
    cables[o + cable::FeederId] = calc->Text(Column("FEEDID", n));

    QString layout = calc->Text(Column("LAYOUT", n));
    // A stored "T|1,2" gives the positions "1,2" and the layout "t"; without a bar the positions
    // are "All". The split comes before the lower-casing, which therefore leaves the positions
    // unchanged.
    const qsizetype bar = layout.indexOf(QLatin1Char('|'));
    if (bar >= 0) {
      cables[o + cable::Positions] = layout.mid(bar + 1);
      layout = layout.left(bar);
    } else {
      cables[o + cable::Positions] = QStringLiteral("All");
    }
    layout = layout.toLower();
    if (layout.isEmpty()) layout = LayoutFromStudyCable(tables, StudyId, ExecutionNumber, id);
    cables[o + cable::Layout] = layout;
    // The stored letter is set aside because the next statement writes a computed one.
    // KeepStoredSingleCorePhases can decide between them only when all cables of a circuit are
    // known.
    storedPhases.append(calc->Text(Column("PHASEID", n)));
    cables[o + cable::PhaseId] = phases.Next(layout, circuit);

    cables[o + cable::XL] = calc->Real(Column("XL", n));
    const double depth = calc->Real(Column("YL", n));
    cables[o + cable::YL] = depth;
    // One cable at depth 0 is enough to request the lift, which is applied to the complete table
    // after the loop.
    if (inAir && depth == 0.0) lift = true;
    cables[o + cable::AmpTemp] = calc->Real(Column("AMPTEMP", n));
    cables[o + cable::RefFrac] = calc->Real(Column("REFFRAC", n));
    // In air the load factor is fixed at 1.0 and the LOADFAC column isn't read.
    cables[o + cable::LoadFactor] = inAir ? 1.0 : calc->Real(Column("LOADFAC", n));
    SetLoadedCableDefaults(cables, o);
    cables[o + cable::StatusFlag] = QStringLiteral("U");
    cables[o + cable::NetworkId] = QString();
    cables[o + cable::LegFrom] = QString();
    cables[o + cable::LegTo] = QString();
    if (HasDuctbank()) {
      // The duct number is stored even when it lies outside the positions; only the marking is
      // skipped then.
      const int ductNo = calc->Integer(Column("DUCTNO", n));
      cables[o + cable::DuctNo] = ductNo;
      MarkDuctHolding(DuctPositions, ductNo);
    } else {
      cables[o + cable::DuctNo] = -1;
    }
    if (n < kMaxCables) GrowForNextCable(cables);
  }
  // These steps work on the finished table. Without a duct bank the position count is the number
  // of cables read; with one it is left alone here.
  KeepStoredSingleCorePhases(cables, storedPhases);
  if (!HasDuctbank()) PositionCount = loaded;
  if (lift) LiftCablesInAir(cables);
  GeneralData[general::CableTable] = cables;
}

void TInstallationData::LoadCableInstallationRows(ExecutionTables& tables) {
  // Without a row set the method returns before touching the cable table or the position count.
  ExecutionRows* rows = tables.SelectCableInstallationRows(StudyId, ExecutionNumber);
  if (rows == nullptr) return;
  QVariantList cables = CableTableOf(GeneralData);
  const bool inAir = IsInAir();
  const bool whatIf = IsHistoricalWhatIfCopy(tables);
  const bool multipleDuctbanks = IsYes(GeneralData[general::MultipleDuctbanks]);
  bool lift = false;
  int loaded = 0;
  PhaseAssignment phases;
  QStringList storedPhases;
  // On the server a NULL load factor reads as the default of the cable's
  // place: primary or not, the section's own load factors and its network's.
  const bool server = tables.GetKind() == kOracleKind;
  double sectionPrimLoad = 0.0;
  double sectionSecLoad = 0.0;
  // The calculation row is looked up for the server kind only; for the other kind both section
  // load factors stay 0 and are not used.
  if (const ExecutionRow* calc = server ? tables.LocateCalcType(StudyId, ExecutionNumber) : nullptr) {
    sectionPrimLoad = calc->Real(QStringLiteral("PRIMLOAD"));
    sectionSecLoad = calc->Real(QStringLiteral("SECLOAD"));
  }
  // The limit is tested before Eof, so rows beyond kMaxCables are not read. The MoveBy at the end
  // of the body is what advances the loop.
  while (loaded < kMaxCables && !rows->Eof()) {
    const int o = loaded * kCableFieldCount;
    const int circuit = rows->Integer(QStringLiteral("CIRCUIT"));
    const QString id = rows->Text(QStringLiteral("IDCAB"));
    cables[o + cable::Circuit] = circuit;
    cables[o + cable::IdCab] = id;
    cables[o + cable::FeederId] = rows->Text(QStringLiteral("FEEDERID"));
    cables[o + cable::CablesPerPhase] = 1;
    QString layout = rows->Text(QStringLiteral("LAYOUT")).toLower();
    if (layout.isEmpty()) layout = LayoutFromStudyCable(tables, StudyId, ExecutionNumber, id);
    cables[o + cable::Layout] = layout;

    const int ductNo = rows->Integer(QStringLiteral("DUCTNO"));
    const QString positions = rows->Text(QStringLiteral("POSITIONS"));
    cables[o + cable::Positions] = positions.trimmed().isEmpty() ? QStringLiteral("All") : positions;
    // A what-if copy overrides the stored positions with its duct number and a comma, so duct 5
    // gives "5,".
    if (whatIf) cables[o + cable::Positions] = QString::number(ductNo) + QLatin1Char(',');
    storedPhases.append(rows->Text(QStringLiteral("PHASEID")));
    cables[o + cable::PhaseId] = phases.Next(layout, circuit);

    cables[o + cable::XL] = rows->Real(QStringLiteral("XL"));
    const double depth = rows->Real(QStringLiteral("YL"));
    cables[o + cable::YL] = depth;
    if (inAir && depth == 0.0) lift = true;
    cables[o + cable::AmpTemp] = rows->Real(QStringLiteral("AMPTEMP"));
    cables[o + cable::RefFrac] = whatIf ? kReferenceOfWhatIfCopy : rows->Real(QStringLiteral("REFFRAC"));
    // The defaults must be set before LOADFACTOR is read below, since they supply the value of a
    // NULL. A library voltage above 1000 counts as primary: 1000 itself does not.
    if (server) {
      if (const ExecutionRow* library = tables.LocateCable(LibraryKey(id))) {
        tables.SetCableLoadFactorDefaults(library->Real(QStringLiteral("VOLTAGE")) > 1000, sectionPrimLoad,
                                          sectionSecLoad, rows->Text(QStringLiteral("NETWORKID")));
      }
    }
    cables[o + cable::LoadFactor] = rows->Real(QStringLiteral("LOADFACTOR"));

    cables[o + cable::NetworkId] = rows->Text(QStringLiteral("NETWORKID"));
    cables[o + cable::LegFrom] = rows->Text(QStringLiteral("LEGFROM"));
    cables[o + cable::LegTo] = rows->Text(QStringLiteral("LEGTO"));
    cables[o + cable::StatusFlag] = rows->Text(QStringLiteral("STATUSFLAG"));
    // The value -1 means no layer. It is replaced further down only when the execution has
    // multiple duct banks.
    cables[o + cable::LayerIndex] = -1;
    if (!multipleDuctbanks) {
      if (HasDuctbank()) {
        cables[o + cable::DuctNo] = ductNo;
        MarkDuctHolding(DuctPositions, ductNo);
      } else {
        cables[o + cable::DuctNo] = -1;
      }
    } else {
      // The layers' duct positions are marked when the layers load.
      cables[o + cable::DuctNo] = ductNo;
      cables[o + cable::LayerIndex] = rows->Integer(QStringLiteral("LAYERINDEXNO"));
    }
    SetLoadedCableDefaults(cables, o);
    cables[o + cable::XTrefoilCentre] = rows->Real(QStringLiteral("XL_CENTEROFDUCTSINTREFOIL"));
    cables[o + cable::YTrefoilCentre] = rows->Real(QStringLiteral("YL_CENTEROFDUCTSINTREFOIL"));
    cables[o + cable::Label] = CableLabelFromRow(*rows);

    ++loaded;
    if (loaded < kMaxCables) GrowForNextCable(cables);
    rows->MoveBy(1);
  }
  // Writes the end mark into the slot grown for the next cable: after 3 cables it is the fourth
  // record. A full table has no such slot, so the limit itself ends it.
  if (loaded < kMaxCables) cables[loaded * kCableFieldCount + cable::Circuit] = 0;
  KeepStoredSingleCorePhases(cables, storedPhases);
  if (!HasDuctbank()) PositionCount = loaded;
  if (lift) LiftCablesInAir(cables);
  GeneralData[general::CableTable] = cables;
}

void TInstallationData::AddSpecificData(const QStringList& ids, ExecutionTables& tables) {
  for (const QString& id : ids) {
    // Several cables may share one design, but each id gets a single entry. SpecificData and
    // SpacingData grow together, so an index is valid for both.
    if (FindSpecificData(id) >= 0) continue;
    const bool hasStudyRow = tables.LocateStudyCable(StudyId, ExecutionNumber, id) != nullptr;
    QVariantList entry;
    QVariantList spacing;
    if (hasStudyRow) {
      // With a study row the items start unassigned because LoadCableDesigns fills them from that
      // row. Without one that method writes only the id, so the entry needs complete defaults
      // here.
      entry = UnassignedItems(kSpecificDataSize);
      entry[specific::IdCab] = id;
      spacing = QVariantList(kSpacingStateCount, 0);
    } else {
      entry = SpecificDataOfUnstoredDesign(id);
      spacing = SpacingStatesOfUnstoredDesign();
    }
    // A list holding just the "?" entry is a placeholder that the first real id overwrites.
    // Appending instead would leave "?" at index 0, which LoadCableDesigns reads as the first
    // design.
    const bool replacesPlaceholder =
        SpecificData.size() == 1 && ItemAsText(EntryItem(SpecificData, 0, specific::IdCab)) == QStringLiteral("?");
    if (replacesPlaceholder) {
      SpecificData.first() = entry;
      SpacingData = {QVariant(spacing)};
    } else {
      // The QVariant wrapper keeps the entry nested: appending a QVariantList directly would join
      // its items to the outer list one by one.
      SpecificData.append(QVariant(entry));
      SpacingData.append(QVariant(spacing));
    }
  }
}

// Derives the touching code from the layout of the cable. A "t" layout stored with code 1 returns
// 3, sets message 1358 and raises CorrectedOnLoad. The pipe layouts and "3" return their code
// without a message, and a cable that isn't found or has no layout keeps the stored code. A later
// correction replaces the message of an earlier one.
int TInstallationData::CheckTouchingCode(const QString& cableId, int storedTouching) {
  int offset = -1;
  if (!FindCable(cableId, offset)) return storedTouching;
  const QString layout = CableLayoutAt(CableTableOf(GeneralData), offset);
  if (layout.isEmpty()) return storedTouching;
  if (layout == QStringLiteral("p") || layout == QStringLiteral("c")) return 3;
  if (layout == QStringLiteral("3")) return 2;
  const int expected = layout == QStringLiteral("t") ? 3 : 1;
  if (storedTouching != expected) {
    LoadMessage = platform::ui::StringTable::Format(1358, cableId);
    CorrectedOnLoad = true;
  }
  return expected;
}

void TInstallationData::LoadCableDesigns(ExecutionTables& tables) {
  QStringList ids;
  GetCableIds(ids);
  AddSpecificData(ids, tables);
  // The designs are indexed like ids, whereas an entry of SpecificData is found through
  // FindSpecificData; the two indexes need not agree.
  QVariantList designs = UnassignedItems(static_cast<int>(ids.size()));
  const bool inAir = IsInAir();
  bool lastPipeType = false;
  for (int i = 0; i < ids.size(); ++i) {
    const QString& id = ids.at(i);
    const int entryIndex = FindSpecificData(id);
    QVariantList entry = SpecificData.value(entryIndex).toList();
    const ExecutionRow* study = tables.LocateStudyCable(StudyId, ExecutionNumber, id);
    if (study == nullptr) {
      // Without a study copy the library record is used. If the library lacks the cable too, the
      // design stays unassigned.
      if (tables.LocateCable(LibraryKey(id)) != nullptr) designs[i] = tables.CopyLibraryCableToVariant();
      entry[specific::IdCab] = id;
      SpecificData[entryIndex] = entry;
      continue;
    }
    QVariantList design;
    // This kind takes the whole design from the library, or an unassigned record of full size when
    // the cable isn't there. The other kinds start from the study copy.
    if (tables.GetKind() == kOracleKind) {
      design = tables.LocateCable(LibraryKey(id)) != nullptr ? tables.CopyLibraryCableToVariant()
                                                             : UnassignedItems(kCableRecordSize);
    } else {
      // The copy is padded to the full record size so that the assignments to its items below stay
      // within the list.
      design = tables.CopyStudyCableToVariant();
      while (design.size() < kCableRecordSize) design.append(QVariant());
      // The temperature limits follow the library, whatever the study copy holds.
      if (tables.LocateCable(LibraryKey(id)) != nullptr) {
        const QVariantList library = tables.CopyLibraryCableToVariant();
        design[design::SsTemp] = library.value(design::SsTemp);
        design[design::TrTemp] = library.value(design::TrTemp);
      }
    }
    designs[i] = design;

    entry[specific::IdCab] = id;
    entry[specific::InstSpec] = study->Integer(QStringLiteral("INSTSPEC"));
    // Set before BONDING is read in the next statement, because the default depends on whether
    // this design has three conductors.
    tables.SetDefaultBondingFlag(ItemAsInteger(design.value(design::NumbCon)) == 3);
    entry[specific::Bonding] = study->Integer(QStringLiteral("BONDING"));
    // A LOSFACT of 1 stands for the fixed factor 0.3, and ALOS is then ignored.
    entry[specific::LossFactor] =
        study->Integer(QStringLiteral("LOSFACT")) == 1 ? 0.3 : study->Real(QStringLiteral("ALOS"));
    entry[specific::Transpo] = study->Integer(QStringLiteral("TRANSPO"));
    entry[specific::Rhd] = study->Real(QStringLiteral("RHD"));
    const int ductConstruction = study->Integer(QStringLiteral("DUCTBANK"));
    // One column is split by sign: a stored 4 gives 4 and 0, a stored -2 gives -1 and -2.
    entry[specific::DuctConstruction] = ductConstruction >= 0 ? ductConstruction : -1;
    entry[specific::NegativeDuctConstruction] = ductConstruction >= 0 ? 0 : ductConstruction;
    entry[specific::MinSecLe] = study->Integer(QStringLiteral("MINSECLE"));
    entry[specific::Am] = study->Real(QStringLiteral("AM"));
    entry[specific::An] = study->Real(QStringLiteral("AN"));
    entry[specific::SecSpac] = study->Integer(QStringLiteral("SECSPAC"));
    entry[specific::JackMat] = study->Integer(QStringLiteral("JACKMAT"));
    entry[specific::Rhj] = study->Real(QStringLiteral("RHJ"));
    entry[specific::PipeMat] = study->Integer(QStringLiteral("PIPEMAT"));
    entry[specific::PipFac] = study->Real(QStringLiteral("PIPFAC"));
    entry[specific::DuctInsideDiameter] = study->Real(QStringLiteral("DUPIINDI"));
    entry[specific::DuctOutsideDiameter] = study->Real(QStringLiteral("DUPIOTDI"));
    entry[specific::OverallDiameter] = study->Real(QStringLiteral("OVERDIAM"));
    const int storedTouching = study->Integer(QStringLiteral("NUMCON"));
    // In air the stored code is taken as it is, so no correction message can arise there.
    entry[specific::Touching] = inAir ? storedTouching : CheckTouchingCode(id, storedTouching);

    QVariantList spacings = SingleZeros(20);
    if (const ExecutionRow* alsss = tables.LocateSpacing(StudyId, ExecutionNumber, id)) {
      for (int k = 1; k <= 10; ++k) {
        // The two columns alternate in the list: ALS3 goes to item 4 and SS3 to item 5. A cable
        // without a spacing row keeps twenty zeros.
        spacings[2 * (k - 1)] = QVariant::fromValue(static_cast<float>(alsss->Real(Column("ALS", k))));
        spacings[2 * (k - 1) + 1] = QVariant::fromValue(static_cast<float>(alsss->Real(Column("SS", k))));
      }
    }
    entry[specific::Spacings] = spacings;
    SpecificData[entryIndex] = entry;
    // The last cable with a study copy decides, since cables without one leave the loop earlier.
    // Only the in-air settings below use it.
    lastPipeType = IsPipeTypeDesign(design);
  }
  CableDesigns = designs;

  QVariantList& g = GeneralData;
  const auto firstDesign = [this](int item) { return EntryItem(SpecificData, 0, item); };
  const int firstInstSpec = ItemAsInteger(firstDesign(specific::InstSpec));
  // Applies only when the installation type was stored as 0. The first design's INSTSPEC of 3 or 6
  // then overrides the flags that LoadGeneralData derived.
  if (!ids.isEmpty() && storedInstallationType_ == 0 && (firstInstSpec == 3 || firstInstSpec == 6)) {
    for (const int item : {general::MultipleDuctbanks, general::InDuctbank, general::DirectlyBuried,
                           general::InBuriedDucts, general::InBuriedPipes, general::InAir})
      g[item] = kFlagNo;
    g[general::InBackfill] = kFlagYes;
  }
  // Everything after this block concerns duct banks only, so other installations leave here, with
  // the in-air settings updated first.
  if (!IsYes(g[general::InDuctbank])) {
    if (IsYes(g[general::InAir])) {
      QVariantList inAirSettings = g[general::InAirSettings].toList();
      inAirSettings[inair::Touching] = ItemAsInteger(firstDesign(specific::Touching)) == 3;
      inAirSettings[inair::PipeType] = lastPipeType ? 1 : 0;
      g[general::InAirSettings] = inAirSettings;
    }
    return;
  }
  // Code 99 makes the bank take both its construction code and its Rhd from the first design.
  if (ItemAsInteger(g[general::DuctbankCode]) == 99) {
    g[general::DuctbankCode] = firstDesign(specific::DuctConstruction);
    g[general::Rhd] = firstDesign(specific::Rhd);
  }
  // The diameters are borrowed from the first design only when both are 0; a single stored one is
  // enough to keep the pair.
  if (!HasDuctbank() && ItemAsFloat(g[general::DuctOutsideDiameter]) == 0.0 &&
      ItemAsFloat(g[general::DuctInsideDiameter]) == 0.0) {
    g[general::DuctOutsideDiameter] = firstDesign(specific::DuctOutsideDiameter);
    g[general::DuctInsideDiameter] = firstDesign(specific::DuctInsideDiameter);
  }
  if (ItemAsText(g[general::DuctName]).isEmpty() && ItemAsText(g[general::NonStandardDuctbank]) == kFlagNo) {
    // Ducts of different sizes make the duct bank non-standard.
    const auto size = [this](int index, int item) {
      // Sizes are compared as formatted text, so differences that the formatting rounds away don't
      // make the bank non-standard.
      return core::FormatNumber(ItemAsFloat(EntryItem(SpecificData, index, item)), 3);
    };
    for (int i = 1; i < SpecificData.size(); ++i) {
      if (size(i, specific::DuctOutsideDiameter) != size(0, specific::DuctOutsideDiameter) ||
          size(i, specific::DuctInsideDiameter) != size(0, specific::DuctInsideDiameter)) {
        g[general::NonStandardDuctbank] = kFlagYes;
        break;
      }
    }
  }
}

namespace {

enum class ColumnKind { Integer, Real, Text };
// Links one item of an option's sub-array to its column and the way the column is read.
struct OptionColumn {
  int item;
  const char* column;
  ColumnKind kind;
};

// Where each transient option keeps the TRANSIEN columns in its sub-array.
QList<OptionColumn> TransientOptionColumns(int option) {
  using K = ColumnKind;
  // The same column can land in different items: TIMEREQ goes to item 3 for option 1 and to item 2
  // for option 2. Items not listed, such as item 4 of option 1, keep their defaults. An unknown
  // option gives an empty list.
  switch (option) {
    case 1: return {{2, "TEMP", K::Integer}, {3, "TIMEREQ", K::Real}, {5, "PARTICDATA", K::Text},
                    {6, "SCFACTDATA", K::Text}, {7, "DESTEMDATA", K::Text}, {8, "SOLVTYPOP1", K::Integer}};
    case 2: return {{2, "TIMEREQ", K::Real}, {4, "SCFACTDATA", K::Text}};
    case 3: return {{2, "TEMP", K::Integer}, {3, "SRCH1", K::Real}, {4, "SRCH2", K::Real},
                    {5, "RANGT1", K::Real}, {7, "SCFACTDATA", K::Text}, {8, "DESTEMDATA", K::Text}};
    case 4: return {{2, "TIMEREQ", K::Real}, {3, "SCALE1", K::Real}, {4, "SCALE2", K::Real},
                    {5, "RESSC1", K::Real}, {7, "PARTICDATA", K::Text}, {8, "SCFACTDATA", K::Text}};
    case 5: return {{2, "TEMP", K::Integer}, {3, "SCALE1", K::Real}, {4, "SCALE2", K::Real},
                    {5, "RESSC1", K::Real}, {6, "RANGT1", K::Real}, {7, "RANGT2", K::Real},
                    {8, "SRCH1", K::Real}, {10, "SCFACTDATA", K::Text}, {11, "DESTEMDATA", K::Text}};
    case 6: return {{2, "RANGT1", K::Real}, {3, "RANGT2", K::Real}, {4, "REST1", K::Real},
                    {6, "SCFACTDATA", K::Text}};
    default: return {};
  }
}

// Text is read after the switch, so each kind ends in a return; only text values are trimmed.
QVariant ReadOptionColumn(const ExecutionRow& row, const OptionColumn& column) {
  const QString name = QLatin1String(column.column);
  switch (column.kind) {
    case ColumnKind::Integer: return row.Integer(name);
    case ColumnKind::Real: return row.Real(name);
    case ColumnKind::Text: break;
  }
  return row.Text(name).trimmed();
}

}  // namespace

void TInstallationData::LoadTransientData(ExecutionTables& tables) {
  const ExecutionRow* transient = tables.LocateTransient(StudyId, ExecutionNumber);
  if (transient == nullptr) return;
  QVariantList& g = GeneralData;
  const int option = transient->Integer(QStringLiteral("TRANSELCT"));
  g[general::TransientOption] = option;
  if (option >= 1 && option <= 6) {
    // The six sub-arrays lie one after another, so option 3 uses the item two places after the
    // first.
    const int item = general::FirstTransientOptionData + option - 1;
    QVariantList data = g[item].toList();
    // The assignment needs sub-arrays that already have their full length, as it doesn't extend
    // them.
    for (const OptionColumn& column : TransientOptionColumns(option)) data[column.item] = ReadOptionColumn(*transient, column);
    if (option == 6) data[transient::OptionSixMark] = -1.0;
    g[item] = data;
  }
  const int component = transient->Integer(QStringLiteral("COMTYP"));
  // The component goes into all six sub-arrays, not only into that of the stored option, so it is
  // the same whichever option is looked at.
  for (int item = general::FirstTransientOptionData; item < general::FirstTransientOptionData + 6; ++item) {
    QVariantList data = g[item].toList();
    data[transient::Component] = component;
    g[item] = data;
  }

  // Load slot j belongs to cable j.
  QVariantList cables = CableTableOf(g);
  const QList<int> offsets = CableOffsets(cables);
  for (int k = 0; k < offsets.size(); ++k) {
    const int j = k + 1;
    const QString loadId = transient->Text(Column("IDLOAD", j)).trimmed();
    // A load id missing from the load library is stored as a single blank, the same as when no
    // load was given.
    const bool known = !loadId.isEmpty() && tables.LocateLoad(LibraryKey(loadId)) != nullptr;
    const double factor = transient->Real(Column("FACT", j));
    QVariantList assignment = cables.at(offsets[k] + cable::LoadAssignment).toList();
    while (assignment.size() < load::Size) assignment.append(QVariant());
    assignment[load::LoadId] = known ? loadId : QStringLiteral(" ");
    // Zero or negative factors become 1.0, so an unset FACT leaves the load unscaled; 0.8 stays
    // 0.8.
    assignment[load::ScalingFactor] = factor <= 0.0 ? 1.0 : factor;
    cables[offsets[k] + cable::LoadAssignment] = assignment;
  }
  g[general::CableTable] = cables;
}

void TInstallationData::LoadLayers(ExecutionTables& tables) {
  // Upper-casing lets a stored "n" count as No. Only the Access kind goes on to read layers.
  if (tables.GetKind() != kAccessKind || ItemAsText(GeneralData[general::MultipleDuctbanks]).toUpper() == kFlagNo) return;
  ExecutionRows* rows = tables.SelectMultipleLayerRows(StudyId, ExecutionNumber);
  if (rows == nullptr) return;
  const QVariantList cables = CableTableOf(GeneralData);
  for (int i = 0; !rows->Eof(); ++i) {
    // The first row resets the layer table and later rows extend it, so a result without rows
    // leaves the table as it was.
    if (i == 0) {
      ResetLayers(1);
    } else {
      AddLayers(1);
    }
    // Fetched anew in each pass, after the layer was added, since a copy taken earlier would lack
    // the new entry.
    QVariantList layers = LayerTableOf(GeneralData);
    QVariantList entry = layers.at(i).toList();
    const int layerNo = rows->Integer(QStringLiteral("LAYERNO"));
    // LAYERNO counts from 1 and the cables' layer index from 0, so layer 2 collects the cables
    // with index 1.
    const int layerIndex = layerNo - 1;
    const int type = rows->Integer(QStringLiteral("LAYERTYPE"));
    entry[layer::Number] = layerNo;
    entry[layer::Type] = type;
    entry[layer::Name] = rows->Text(QStringLiteral("LAYERNAME"));
    entry[layer::Caption] = rows->Text(QStringLiteral("LAYERCAPTION"));
    entry[layer::XLeft] = rows->Real(QStringLiteral("XLEFT"));
    entry[layer::YTop] = rows->Real(QStringLiteral("YTOP"));
    entry[layer::XCentre] = rows->Real(QStringLiteral("XB"));
    entry[layer::YCentre] = rows->Real(QStringLiteral("YB"));
    entry[layer::Width] = rows->Real(QStringLiteral("AXB"));
    entry[layer::Height] = rows->Real(QStringLiteral("AYB"));
    entry[layer::DuctYPos] = rows->Integer(QStringLiteral("DUCTYPOS"));

    const QString ductbankId = rows->Text(QStringLiteral("DUCTBANKID")).trimmed();
    // Only a standard duct bank layer with an id is looked up. Otherwise, or when the library
    // lacks the id, the layer keeps the size and corner stored in its row.
    const ExecutionRow* library = type == layer::StandardDuctbank && !ductbankId.isEmpty()
                                      ? tables.LocateDuctbank(LibraryKey(ductbankId))
                                      : nullptr;
    if (library != nullptr) {
      tables.CopyDuctbankToVariant(DuctbankRecord);
      // The member serves as a buffer and the entry takes a copy, so after the loop DuctbankRecord
      // holds the last library bank loaded. DuctPositions is reused in the same way below.
      entry[layer::DuctbankRecord] = DuctbankRecord;
      const double width = library->Real(QStringLiteral("WIDTH"));
      const double height = library->Real(QStringLiteral("HEIGHT"));
      entry[layer::Width] = width;
      entry[layer::Height] = height;
      // Must follow the library width and height, because the corner stored in the row may belong
      // to another size.
      SetLayerCornerFromCentre(entry);
      const int ducts = library->Integer(QStringLiteral("TOTROW")) * library->Integer(QStringLiteral("TOTCOL"));
      // Each layer starts with its own list of free ducts, 6 for a bank of 2 rows and 3 columns.
      // Without the clearing, ducts of the previous layer would remain.
      DuctPositions.clear();
      for (int d = 0; d < ducts; ++d) DuctPositions.append(QVariant(DuctPositionEntry(duct::FreeInLayer)));
      for (const int offset : CableOffsets(cables)) {
        if (ItemAsInteger(CableFieldAt(cables, offset, cable::LayerIndex)) != layerIndex) continue;
        MarkDuctHolding(DuctPositions, ItemAsInteger(CableFieldAt(cables, offset, cable::DuctNo)));
      }
      // Stored after the marking, as the entry receives a copy that later marks wouldn't reach.
      entry[layer::DuctPositions] = DuctPositions;
    }
    entry[layer::DuctbankCode] = rows->Integer(QStringLiteral("DUCTBANK"));
    entry[layer::Rhd] = rows->Real(QStringLiteral("RHD"));
    entry[layer::AlignHor] = rows->Integer(QStringLiteral("ALIGN_HOR"));
    entry[layer::AlignVer] = rows->Integer(QStringLiteral("ALIGN_VER"));
    entry[layer::Color] = rows->Integer(QStringLiteral("LAYERCOLOR"));
    entry[layer::Resistivity] = rows->Real(QStringLiteral("LAYERRESIS"));
    // The entry and the table are both copies, so the layer is put back into the table and the
    // table into the general data before the next pass reads them.
    layers[i] = entry;
    GeneralData[general::LayerTable] = layers;
    rows->MoveBy(1);
  }
}

}  // namespace velcor::execution
