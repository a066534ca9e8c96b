// Opening a stored network section: the network's default row and factors
// handed to the server table objects, the record lock, then the loading
// steps in their fixed order. This file holds the steps that read the
// section's study-header row.

#include <QtCore/QString>
#include <QtCore/QVariantList>

#include "velcor/core/editions.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/variant_values.h"
#include "velcor/execution/engine_execution_tables.h"
#include "velcor/execution/study_row_items.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/execution_window_dialogs.h"
#include "velcor/execwindow/execution_window_neighbours.h"
#include "velcor/execwindow/network_section_neighbours.h"
#include "velcor/network/network_factors_table.h"
#include "velcor/tables/cables_installation_table.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table_cables.h"
#include "velcor/tables/db_base_table_study.h"
#include "velcor/tables/record_location.h"

namespace velcor::execwindow {
namespace {

// This name marks a duct bank whose geometry is the section's own. It is compared with an
// upper-cased name, so it must stay in upper case.
const QString kUserDefinedDuctbank = QStringLiteral("NO_STD_QUOM");

// The text is upper-cased before the comparison, so a lower-case flag counts as yes too.
bool IsYes(const QVariant& value) { return core::ItemAsText(value).toUpper() == kFlagYes; }

// Arrangements of cables in air that the cables-in-air window offers.
bool IsInAirArrangement(int code) {
  // Codes in the gaps, such as 11 to 40 or 53 to 80, are refused here, and the section then opens
  // in air without a preselected arrangement.
  return (code >= 1 && code <= 10) || (code >= 41 && code <= 52) || (code >= 81 && code <= 86);
}

}  // namespace

// Both services must be wired before this runs. Each step leaves its result in GeneralData or in
// the form's controls for the steps after it, so their order matters. When the section's row
// cannot be located, the form keeps its earlier data and only the defaults have changed.
void TExecutionForm::OpenNetworkSection() {
  NetworkSectionNeighbours& network = *NetworkSectionNeighboursService();
  ExecutionWindowNeighbours& neighbours = *ExecutionWindowNeighboursService();
  tables::TDBBaseEngine& engine = neighbours.StudyEngine();

  // 1. The network factors, when the default row does not give its own.
  SectionNetworkDefaults = network.NetworkDefaults();
  while (SectionNetworkDefaults.size() < network_default::Size) SectionNetworkDefaults.append(QVariant());
  // This is a reference to the member, so the factors written below stay in SectionNetworkDefaults
  // after the call.
  QVariantList& defaults = SectionNetworkDefaults;
  // One flag of 0 is enough for the lookup, and a network row that is found then replaces both
  // factors, also the one whose flag is not 0.
  if (Read(defaults, network_default::UsePrimLoad) == 0 || Read(defaults, network_default::UsePrimLossFactor) == 0) {
    double loadFactor = 0.0;
    double lossFactor = 0.0;
    // An engine without a factors table takes the same path as a network without a row. The
    // trimmed StudyId serves as the network id.
    if (engine.NetworkFactors && engine.NetworkFactors->FindNetworkFactors(StudyId.trimmed(), loadFactor, lossFactor)) {
      Write(defaults, network_default::NetworkLoadFactor, loadFactor);
      Write(defaults, network_default::NetworkLossFactor, lossFactor);
    } else {
      // This does not stop the opening: the text waits in PendingMessage and the default row keeps
      // the factors it came with.
      PendingMessage = QStringLiteral("Factors not found from table NETWORK_FACTORS for network ") + StudyId.trimmed() +
                       QStringLiteral("! Defaults values for primary load factor and primary loss factor will be used.");
    }
  }
  // 2. NULL columns of the section's rows read as the network's defaults.
  engine.Study->SetDefaultValues(defaults, UnassignedItems(network_default::Size));
  // The defaults have to be in the table objects before the section's columns are read, because a
  // NULL column is resolved at the time of reading.
  engine.StudCab->SetDefaultValues(defaults, UnassignedItems(network_default::Size));
  engine.CablesInstallation->SetDefaultValues(defaults);
  // 3.
  if (!neighbours.StudyLocation().LocateStudyExecution(StudyId, ExecutionNumber)) return;
  // 4.
  if (neighbours.LocksNetworkSections() && !IsCopy) LockStudyRecord();
  // 5-11.
  LoadSectionCalculationMode();
  // The mode tested here was written by the step just before. LoadSectionGeneralData relies on it
  // as well, for the optimizer button.
  if (Read(GeneralData, general::ModeCalc) == kTemperatureMode) LoadSensitivityRange();
  LoadSectionGeneralData();
  LoadSectionCableTable();
  LoadSectionCableDesigns();
  // This step rewrites currents and load assignments in the cable table of GeneralData, so it has
  // to come after the cable table is loaded.
  LoadSectionTransientData();
  LoadExecutionLoadCurves();
}

// The stored MODECALC is only the starting value: a temperature override replaces it, and a value
// above the temperature mode becomes 1. The result goes to GeneralData, to ModeOverride and to the
// three mode controls, so that they agree.
void TExecutionForm::LoadSectionCalculationMode() {
  NetworkSectionNeighbours& network = *NetworkSectionNeighboursService();
  const execution::TableRow study(ExecutionWindowNeighboursService()->StudyEngine().Study);
  int mode = study.Integer(QStringLiteral("MODECALC"));
  if (ModeOverride == kTemperatureMode) mode = kTemperatureMode;
  if (mode > kTemperatureMode) mode = 1;
  const bool dynamicRating = core::IsDynamicRatingEdition();
  // This test comes last and wins over the ones above. With view option 1 even a temperature
  // override ends as mode 2, and in a dynamic-rating edition a stored mode 1 becomes 2 while
  // ModeOverride is 0.
  if (network.AnalysisViewOption() == 1 || (dynamicRating && ModeOverride == 0)) mode = 2;
  Write(GeneralData, general::ModeCalc, mode);
  ModeOverride = mode;
  Equallyloaded->setChecked(mode == 1);
  Unequallyloaded->setChecked(mode == 2);
  Temperature->setChecked(mode == kTemperatureMode);

  // Kinds 5 and 6 run transient option 1, kinds 15 and 16 option 6. Other kinds switch the
  // transient analysis off and leave the option number as it was.
  const int kind = NetworkAnalysisKind;
  if (kind == 5 || kind == 6) {
    Write(GeneralData, general::Transient, kFlagYes);
    Write(GeneralData, general::TransientOption, 1);
  } else if (kind == 15 || kind == 16) {
    Write(GeneralData, general::Transient, kFlagYes);
    Write(GeneralData, general::TransientOption, 6);
  } else {
    Write(GeneralData, general::Transient, kFlagNo);
  }
  TransientAnalysis->setChecked(Read(GeneralData, general::Transient) == kFlagYes);
  Write(GeneralData, general::OptiCalc, study.Integer(QStringLiteral("OPTICALC")));
  Write(GeneralData, general::OptiCircNo, study.Integer(QStringLiteral("OPTICIRCNO")));
  EditTransientdata->setEnabled(TransientAnalysis->isChecked());
  TransientSpeedButton->setEnabled(TransientAnalysis->isChecked());
}

// The server keeps no peak-rating range of a section: the default range stays.
void TExecutionForm::LoadSensitivityRange() {}

void TExecutionForm::LoadSectionGeneralData() {
  ExecutionWindowNeighbours& neighbours = *ExecutionWindowNeighboursService();
  tables::TDBBaseEngine& engine = neighbours.StudyEngine();
  const execution::TableRow study(engine.Study);
  QVariantList& g = GeneralData;
  // 1-2.
  StoredSectionTitle = study.Text(QStringLiteral("EXECUTITLE"));
  LoadedSectionStamp = CurrentSectionStamp();
  execution::ReadGroundAndDuctbank(study, g);
  // 3. The duct bank: the row's own, or the library's.
  const QString ductbankId = Read(g, general::DuctbankId);
  // Without a library id the geometry comes from the study row in both cases; the name decides
  // only the non-standard flag. The marker name is then cleared, and the flag alone carries the
  // information.
  if (ductbankId.isEmpty()) {
    if (Read(g, general::DuctName).toUpper() == kUserDefinedDuctbank) {
      g[general::NonStandardDuctbank] = kFlagYes;
      g[general::DuctName] = QString();
    } else {
      g[general::NonStandardDuctbank] = kFlagNo;
    }
    execution::CopyDuctGeometry(study, g);
  } else {
    execution::EngineExecutionTables tables(engine, neighbours.StudyLocation());
    // The library is searched with the id padded to the key width. When it has no such row the
    // block is skipped, and the section keeps the geometry that g already holds.
    if (const execution::ExecutionRow* library =
            tables.LocateDuctbank(core::LeftJustify(ductbankId, core::KeyWidth))) {
      tables.CopyDuctbankToVariant(DuctbankRecord);
      tables.SetDuctbankSelectorId(ductbankId);
      g[general::BankWidth] = library->Real(QStringLiteral("WIDTH"));
      g[general::BankHeight] = library->Real(QStringLiteral("HEIGHT"));
      execution::CopyDuctGeometry(*library, g);
      g[general::NonStandardDuctbank] = kFlagNo;
      RequestDuctReassignment();
    }
  }
  // 4.
  g[general::BankX] = study.Real(QStringLiteral("AXB"));
  // For a top edge at 1.0 and a bank height of 0.6 the centre lies at 1.3. The height must
  // therefore be settled first, from the row or from the library.
  double depth = study.Real(QStringLiteral("ALB"));
  // A depth given to the top edge becomes the depth of the centre.
  if (Read(g, general::DuctYPos) == 1) depth += Read(g, general::BankHeight) / 2;
  g[general::BankDepth] = depth;
  g[general::InDuctbank] = study.Text(QStringLiteral("DUCT"));
  execution::ReadSolverSettings(study, g);
  // 5.
  if (IsYes(g[general::InDuctbank])) {
    PressTypeButton(DuctbankSpeedButton);
    Ductbank->setChecked(true);
    // A bank of 3 rows and 4 columns has 12 positions. A zero in either count gives 0, and no
    // positions are set up.
    const int ducts = Read(g, general::TotRow) * Read(g, general::TotCol);
    if (HasDuctbank() && ducts > 0) {
      InitDuctPositions(ducts);
      DuctPositionsLoaded = true;
      DuctbankOptimizerSpeedButton->setVisible(Read(g, general::ModeCalc) != kTemperatureMode);
    }
  }
  // 6.
  execution::ReadSurroundings(study, g);
  const int arrangement = Read(Read(g, general::InAirSettings), inair::Configuration);
  // 7.
  if (IsYes(g[general::InAir])) {
    if (IsInAirArrangement(arrangement)) ExecutionWindowDialogsService()->SelectInAirArrangement(*this, arrangement);
    PressTypeButton(CabInAirSpeedButton);
    // The button is only disabled here; the next step can still check it when the row has an
    // external heat source.
    HeatSourceSpeedButton->setEnabled(false);
    Cablesinair->setChecked(true);
  }
  // 8. The heat source.
  execution::ReadHeatSource(study, g);
  if (IsYes(g[general::ExternalHeat])) {
    HeatSourceSpeedButton->setChecked(true);
    HeatSource->setChecked(true);
  }
  // 9. The installation type.
  SectionInstallationType = study.Integer(QStringLiteral("INSTTYPE"));
  // A type below 1 means that the row names none. The duct-bank and in-air flags have already
  // chosen their buttons, so only a section with neither is left, and it counts as directly
  // buried.
  if (SectionInstallationType < 1) {
    if (!IsYes(g[general::InDuctbank]) && !IsYes(g[general::InAir])) {
      PressTypeButton(DirectlyBuriedSpeedButton);
      DirectlyBuried->setChecked(true);
      g[general::DirectlyBuried] = kFlagYes;
    }
  } else {
    // A stored type overrides the flags read so far. The loop relies on the type flags lying
    // between these two positions in the record. A type above 7 leaves all of them cleared and
    // selects nothing.
    for (int item = general::MultipleDuctbanks; item <= general::InAir; ++item) g[item] = kFlagNo;
    for (QAction* item : {MultipleDuctbanksItem, Ductbank, Backfill, DirectlyBuried, BuriedDucts, BuriedPipes, Cablesinair})
      item->setChecked(false);
    if (SectionInstallationType <= 7) {
      // The index is the stored type, so type 6 sets the in-air flag and type 7 the one for
      // multiple duct banks. Entry 0 is a filler that the test above keeps out of reach. A new
      // type needs an entry here, a higher bound, and its button and menu item.
      static constexpr int kFlagOfType[] = {0, general::InDuctbank, general::InBackfill, general::DirectlyBuried,
                                            general::InBuriedDucts, general::InBuriedPipes, general::InAir,
                                            general::MultipleDuctbanks};
      g[kFlagOfType[SectionInstallationType]] = kFlagYes;
      PressTypeButton(TypeButton(SectionInstallationType));
      TypeItem(SectionInstallationType)->setChecked(true);
    }
  }
  // 10. A section without a duct bank keeps no duct-bank id or name.
  if (!DuctbankSpeedButton->isChecked()) {
    // The button is tested and not the flag, so this has to follow the installation type, which
    // may press another button.
    g[general::DuctbankId] = QString();
    g[general::DuctName] = QString();
  }
}

}  // namespace velcor::execwindow
