// The cable table of a network section: its CABLES_INST rows placed in the
// installation, phase letters given, and the currents a row leaves unset
// (-1) taken from the load flows of the window's contingency, the load
// estimates or the cable library.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <optional>

#include "velcor/core/data/record_locks.h"
#include "velcor/core/editions.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/number_format.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/variant_values.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execution/engine_execution_tables.h"
#include "velcor/execution/section_phase_letters.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/execution_window_neighbours.h"
#include "velcor/execwindow/network_section_loads.h"
#include "velcor/execwindow/network_section_neighbours.h"
#include "velcor/execwindow/section_feeder_rows.h"
#include "velcor/network/ampacity_temperature_tables.h"
#include "velcor/network/contingency_table.h"
#include "velcor/network/load_flow_tables.h"
#include "velcor/network/network_factors_table.h"
#include "velcor/tables/cables_installation_table.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/record_location.h"

namespace velcor::execwindow {
namespace {

bool IsSecondaryFeeder(const QString& feederId) { return feederId.trimmed().size() < 2; }

double AtLeastOne(double amps) { return amps < 1.0 ? 1.0 : amps; }

// The secondary currents of the section's segments, one entry per cable.
QStringList SecondaryCurrents(network::TDBBaseTableParvoSecondaryLoadFlow& flows, int sectionId, int contingencyId) {
  QStringList currents;
  if (!flows.SelectSectionAmps(sectionId, contingencyId)) return currents;
  for (; !flows.Eof(); flows.MoveBy(1)) {
    const int cables = flows.GetNbCable();
    const double share = cables > 0 ? flows.GetAmps() / cables : 0.0;
    for (int n = 0; n < cables; ++n) currents.append(share >= 1.0 ? core::FormatNumber(share, 2) : QStringLiteral("1.0"));
  }
  return currents;
}

double LoadEstimate(network::TDBBaseTableParvoLoadEstimates& estimates, const QString& cableId) {
  return estimates.SelectCableSpecAmps(cableId.trimmed()) ? estimates.GetAmps() : 1.0;
}

}  // namespace

void TExecutionForm::LoadSectionCableTable() { LoadServerCableTable(); }

void TExecutionForm::MarkSectionWithoutCables() {
  PendingMessage = QStringLiteral("No cable found in table CABLES_INST for section %1 of network %2.")
                       .arg(ExecutionNumber)
                       .arg(StudyId.trimmed());
  QVariantList empty = execution::CableTableOf(GeneralData);
  if (empty.size() < kCableFieldCount) empty = UnassignedItems(kCableFieldCount);
  empty[cable::Circuit] = 0;
  GeneralData[general::CableTable] = empty;
}

void TExecutionForm::LoadServerCableTable() {
  NetworkSectionNeighbours& network = *NetworkSectionNeighboursService();
  ExecutionWindowNeighbours& neighbours = *ExecutionWindowNeighboursService();
  tables::TDBBaseEngine& engine = neighbours.StudyEngine();
  tables::TRecordLocation& location = neighbours.StudyLocation();
  // Our own: the neighbours make their tables anew at each call.
  execution::EngineExecutionTables tables(engine, neighbours.StudyLocation());
  tables::TDBBaseTableCablesInstallation& rows = *engine.CablesInstallation;
  QVariantList& g = GeneralData;

  UnloadedSectionRows.clear();
  // 1. No rows: an empty table and a note.
  if (!rows.SelectExecution(StudyId, ExecutionNumber)) {
    MarkSectionWithoutCables();
    return;
  }
  // 2. The contingency: transient kinds read the base case.
  network::TDBBaseTableParvoContingency& contingencies = *engine.ParvoContingency;
  const int chosenContingency = ContingencyId;
  QString tag;
  if (NetworkAnalysisKind < 5) {
    contingencies.LookupContingencyTag(ContingencyId, tag);
  } else {
    tag = network::kBaseCaseTag;
    ContingencyId = contingencies.LookupContingencyId(StudyId, network::kBaseCaseTag);
  }
  BaseCaseOpened = tag.contains(QLatin1String("BASE-CASE"));
  // 3.
  double sectionPrimLoad = 0.0;
  double sectionSecLoad = 0.0;
  if (const execution::ExecutionRow* calc = tables.LocateCalcType(StudyId, ExecutionNumber)) {
    sectionPrimLoad = calc->Real(QStringLiteral("PRIMLOAD"));
    sectionSecLoad = calc->Real(QStringLiteral("SECLOAD"));
  }
  const int mode = Read(g, general::ModeCalc);
  const bool temperatureMode = mode == kTemperatureMode;
  // 4.
  QStringList secondaryCurrents;
  if (temperatureMode && !BaseCaseOpened)
    secondaryCurrents = SecondaryCurrents(*engine.ParvoSecondaryLoadFlow, SectionId, ContingencyId);
  // 5. The design-run ampacities of a dynamic-rating event view.
  const bool dynamicRating = core::IsDynamicRatingEdition();
  const int viewOption = network.AnalysisViewOption();
  const bool designRun = viewOption == 1;
  const bool eventAmpacities = dynamicRating && network.GetTavoroSimulationMethod() < 1003 && viewOption == 15;
  // The reverse ampacity is stored per cable under its row's number (CABINDEX) and phase:
  // one per row in CABINDEX order, a row's first cable's (a trefoil's three carry one current).
  QStringList designAmpacities;
  if (eventAmpacities && engine.SSReportAmpTempForDRun &&
      engine.SSReportAmpTempForDRun->SelectExecutionRows(network.CaseId(), 2, StudyId, ExecutionNumber)) {
    std::optional<int> lastRow;
    for (auto& r = *engine.SSReportAmpTempForDRun; !r.Eof(); r.MoveBy(1)) {
      if (lastRow == r.GetCabIndex()) continue;
      lastRow = r.GetCabIndex();
      designAmpacities.append(core::FormatNumber(r.GetAmpacity(), 2));
    }
  }
  // 6.
  const double offsetX = Read(g, general::BankX);
  const double offsetY = Read(g, general::BankDepth) - Read(g, general::BankHeight) / 2;
  const bool inAir = Read(g, general::InAir).toUpper() == kFlagYes;
  const bool ductbank = HasDuctbank();
  const QString sectionNetwork =
      tag != network::kBaseCaseTag ? tag.mid(1, 3) : StudyId;  // characters 2 to 4 of a contingency's tag

  QVariantList cables = UnassignedItems(kCableFieldCount);
  SectionPhaseLetters phases;
  QList<execution::SectionPhaseRow> phaseRows;
  FeederRows feederRows;
  int secondaryCounter = 0;
  int reference = 0;
  double highestLimit = 0.0;
  bool lift = false;
  int loaded = 0;
  int read = 0;
  for (; !rows.Eof(); rows.MoveBy(1)) {
    ++read;
    // Rows past the table's room are counted only (see below).
    if (loaded >= kMaxCables) continue;
    // Circuit 0 ends the cable table: such a row is named, not loaded (see below).
    if (rows.GetCircuit() == 0) {
      UnloadedSectionRows << QStringLiteral("cable row %1 (%2) has circuit number 0, and circuit numbers are not 0: "
                                            "correct it in the section's installation data")
                                 .arg(rows.GetCabIndex())
                                 .arg(rows.GetIdCab().trimmed());
      continue;
    }
    const int o = loaded * kCableFieldCount;
    const int r = loaded + 1;
    const QString id = rows.GetIdCab();
    const QString layout = rows.GetLayout().toLower();
    const QString feeder = rows.GetFeederId();
    const QString cableNetwork = rows.GetNetworkId();
    const int circuit = rows.GetCircuit();
    cables[o + cable::Circuit] = circuit;
    cables[o + cable::IdCab] = id;
    cables[o + cable::FeederId] = feeder;
    cables[o + cable::Layout] = layout;
    const QString positions = rows.GetPositions();
    cables[o + cable::Positions] = positions.trimmed().isEmpty() ? QStringLiteral("All") : positions;
    // The row's place in its set; the letters of its set are given below.
    const QString phase = phases.Next(layout, circuit);
    cables[o + cable::PhaseId] = phase;
    phaseRows.append({layout, circuit, rows.GetPhaseId()});
    cables[o + cable::XL] = rows.GetXl() + offsetX;
    const double depth = rows.GetYl() + offsetY;
    cables[o + cable::YL] = depth;
    if (inAir && depth == 0.0) lift = true;

    const execution::ExecutionRow* library = tables.LocateCable(core::LeftJustify(id, core::KeyWidth));
    const double storedLimit = library ? library->Real(QStringLiteral("SS_TEMP")) : 0.0;
    const bool primary = library && library->Real(QStringLiteral("VOLTAGE")) > 1000;
    double current = rows.GetAmpTemp();
    const bool primaryRow = current == -1.0 && temperatureMode && !IsSecondaryFeeder(feeder);
    if (!primaryRow) feederRows.Pass(phase);
    if (current == -1.0) {
      if (!temperatureMode) {
        if (library) {
          // The network page lists the event's limits; a later read finds the list emptied.
          current = dynamicRating && r <= ContingencyList.size() ? ContingencyList.at(r - 1).toDouble() : storedLimit;
          if (current > highestLimit) {
            highestLimit = current;
            reference = o;
          }
        }
      } else if (IsSecondaryFeeder(feeder)) {
        if (BaseCaseOpened) {
          current = LoadEstimate(*engine.ParvoLoadEstimates, id);
          ++secondaryCounter;
        } else if (secondaryCounter < secondaryCurrents.size() && sectionNetwork == cableNetwork.trimmed()) {
          current = AtLeastOne(secondaryCurrents.at(secondaryCounter).toDouble());
          ++secondaryCounter;
        } else {
          current = LoadEstimate(*engine.ParvoLoadEstimates, id);
        }
      } else {
        const QString lookupTag = sectionNetwork == cableNetwork.trimmed() ? tag : network::kBaseCaseTag;
        const int contingency = contingencies.LookupContingencyId(cableNetwork, lookupTag);
        network::TDBBaseTableParvoPrimaryLoadFlow& flows = *engine.ParvoPrimaryLoadFlow;
        current = 1.0;
        const int row = feederRows.RowOf(feeder, phase);
        if (flows.SelectSectionAmps(SectionId, contingency, feeder.trimmed(), cableNetwork.trimmed())) {
          if (row > 0) flows.MoveBy(row);
          current = flows.Eof() ? 1.0 : flows.GetAmps();
        }
        current = AtLeastOne(current);
      }
      if (temperatureMode && eventAmpacities && !designAmpacities.isEmpty())
        current = designAmpacities.value(r - 1).toDouble();
    }
    cables[o + cable::AmpTemp] = current;
    cables[o + cable::RefFrac] = designRun ? -1.0 : rows.GetRefFrac();
    cables[o + cable::NetworkId] = cableNetwork;
    cables[o + cable::LegFrom] = rows.GetLegFrom();
    cables[o + cable::LegTo] = rows.GetLegTo();

    // 7.7 The load factor.
    if (CabInAirSpeedButton->isChecked() || dynamicRating) {
      cables[o + cable::LoadFactor] = 1.0;
    } else if (NetworkAnalysisKind == 99) {
      if (network.AnalysisMode() == 0) {
        cables[o + cable::LoadFactor] = 1.0;
      } else {
        const QString key = network.GetNetworkLoadKey(cableNetwork.trimmed().isEmpty() ? StudyId : cableNetwork);
        double mean = 0.0;
        if (MeanLoadFactorOfLoad(engine, location, key, mean)) cables[o + cable::LoadFactor] = mean;
      }
    } else if (library) {
      rows.SetLoadFactorDefaults(primary, sectionPrimLoad, sectionSecLoad);
      // Each primary cable reads its own network's factor, never the previous cable's.
      QVariantList defaults = SectionNetworkDefaults;
      double loadFactor = 0.0;
      double lossFactor = 0.0;
      if (primary && Read(defaults, network_default::UsePrimLoad) == 0 && engine.NetworkFactors &&
          engine.NetworkFactors->FindNetworkFactors(cableNetwork.trimmed(), loadFactor, lossFactor))
        Write(defaults, network_default::NetworkLoadFactor, loadFactor);
      rows.SetDefaultValues(defaults);
      cables[o + cable::LoadFactor] = rows.GetLoadFactor();
    }
    // 7.8-7.9
    cables[o + cable::Selected] = 0;
    if (ductbank) {
      const int duct = rows.GetDuctNo();
      cables[o + cable::DuctNo] = duct;
      if (duct >= 0 && duct < DuctPositions.size() && core::IsVariantArray(DuctPositions.at(duct))) {
        QVariantList entry = DuctPositions.at(duct).toList();
        entry[duct::Value] = 1.0;
        entry[duct::State] = duct::Holding;
        DuctPositions[duct] = entry;
      }
    } else {
      cables[o + cable::DuctNo] = -1;
    }
    cables[o + cable::StatusFlag] = rows.GetStatusFlag();
    cables[o + cable::Beacon] = 0;
    cables[o + cable::LoadAssignment] = EmptyLoadAssignment();
    cables[o + cable::SymbolRect] = QVariantList{0, 0, 0, 0};
    ++loaded;
    if (loaded < kMaxCables) cables.append(UnassignedItems(kCableFieldCount));
  }
  // 8. The reference circuit is one unit: kestw refuses a circuit whose
  // cables carry different fractions, so each of its cables carries 1.0.
  if (designRun && loaded > 0) {
    const int referenceCircuit = Read(cables, cable::At(reference, cable::Circuit));
    for (int o = 0; o < loaded * kCableFieldCount; o += kCableFieldCount)
      if (Read(cables, cable::At(o, cable::Circuit)) == referenceCircuit) cables[o + cable::RefFrac] = 1.0;
  }
  // A set of flat single cables is rated in the sequence its own letters name, or in the
  // safer one where they name none: replaced by its places A, B, C, every circuit was
  // rated as A-B-C whatever its letters (a C-B-A circuit above its own figure).
  const QStringList deckPhases = execution::SectionDeckPhases(phaseRows);
  for (int n = 0; n < loaded; ++n) cables[n * kCableFieldCount + cable::PhaseId] = deckPhases.at(n);
  // 9.
  if (loaded < kMaxCables) cables[loaded * kCableFieldCount + cable::Circuit] = 0;
  if (dynamicRating) ContingencyList.clear();
  // 10.
  ContingencyId = chosenContingency;
  LoadedCableCount = loaded;
  if (!ductbank) SetDuctCount(loaded);
  // 11.
  if (lift) {
    for (const int o : execution::CableOffsets(cables)) cables[o + cable::YL] = Read(cables, cable::At(o, cable::YL)) + 0.5;
  }
  // 12.
  g[general::CableTable] = cables;
  LoadedCableTable = cables;
  // A save writes the section's rows anew: with rows left out it would
  // delete them, so such a section is only shown.
  if (!UnloadedSectionRows.isEmpty()) {
    PendingWarnings.append(QStringLiteral("Section %1 of network %2: %3. The section opens in view mode.")
                               .arg(ExecutionNumber)
                               .arg(StudyId.trimmed())
                               .arg(UnloadedSectionRows.join(QStringLiteral("; "))));
    core::UnlockRecord(LockFile);
    SetViewMode(true, QString());
  }
  if (read > kMaxCables) {
    PendingWarnings.append(QStringLiteral("Section %1 of network %2 has %3 cables in table CABLES_INST; only the first "
                                          "%4 are loaded and the section opens in view mode.")
                               .arg(ExecutionNumber)
                               .arg(StudyId.trimmed())
                               .arg(read)
                               .arg(kMaxCables));
    core::UnlockRecord(LockFile);
    SetViewMode(true, QString());
  }
}

}  // namespace velcor::execwindow
