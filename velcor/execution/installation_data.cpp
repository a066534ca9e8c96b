/*
 * Sets up the record of an execution's installation with its starting values, resizes its layer
 * and duct position lists, and answers lookups on it. The constructor sizes the lists, fills in
 * the defaults and then adds the blank tables, with extra starting values for a new execution. The
 * cable and layer tables are nested inside GeneralData, so code that changes them takes a copy,
 * edits it and stores it back. LayerCount and PositionCount are set by the same methods that
 * resize the lists they describe.
 */
#include "velcor/execution/installation_data.h"

#include "velcor/core/delimited_lists.h"
#include "velcor/core/units.h"
#include "velcor/core/variant_items.h"
#include "velcor/core/variant_values.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/core/record_layout.h"

namespace velcor::execution {

using core::ItemAsInteger;
using core::ItemAsText;

TInstallationData::TInstallationData(const QString& studyId, int executionNumber, int pendingExecutionNumber,
                                     const QString& titleText, const QString& subtitleText, bool newExecution,
                                     bool copiedExecution)
    : StudyId(studyId),
      TitleText(titleText),
      SubtitleText(subtitleText),
      ExecutionNumber(executionNumber),
      PendingExecutionNumber(pendingExecutionNumber),
      NewExecution(newExecution),
      CopiedExecution(copiedExecution) {
  // The lists must have their full size before SetGeneralDefaults runs, since it assigns by index.
  GeneralData = UnassignedItems(kGeneralDataSize);
  DuctbankRecord = UnassignedItems(kDuctbankRecordSize);
  SetGeneralDefaults();

  // The cable table starts as the unassigned fields of a single cable.
  GeneralData[general::CableTable] = UnassignedItems(kCableFieldCount);
  GeneralData[general::LayerTable] = UnassignedItems(1);
  GeneralData[general::SensitivityRanges] = QVariantList{QVariant(QVariantList{90.0, 100.0, 0.0, false, QString(), 0})};
  DuctPositions = UnassignedItems(1);

  if (NewExecution) {
    CableDesigns = QVariantList{QVariant(QVariantList{QString()})};
    QVariantList cables = GeneralData[general::CableTable].toList();
    cables[cable::Circuit] = 0;
    GeneralData[general::CableTable] = cables;
    GeneralData[general::Ambient] = 25.0;
    GeneralData[general::Rhos] = 1.0;
    GeneralData[general::Rhob] = 1.0;
    GeneralData[general::OptiCalc] = 10;
    GeneralData[general::OptiCircNo] = 0;
  }

  // The specific data starts with one entry under the key "?" instead of an empty list.
  QVariantList placeholder = UnassignedItems(kSpecificDataSize);
  placeholder[specific::IdCab] = QStringLiteral("?");
  placeholder[specific::DuctConstruction] = -1;
  placeholder[specific::Rhd] = 0.0;
  placeholder[specific::NegativeDuctConstruction] = 0;
  SpecificData = {QVariant(placeholder)};
  SpacingData = {QVariant(QVariantList(kSpacingStateCount, 0))};
}

// Fills GeneralData in layers: zeros first, then the flags, texts and numbers that need another
// value, so the zeroing has to stay in front.
void TInstallationData::SetGeneralDefaults() {
  QVariantList& g = GeneralData;
  // This covers the items up to TransientOption; later ones keep their unassigned value unless
  // they are named below.
  for (int i = 0; i <= general::TransientOption; ++i) g[i] = 0;
  g[general::Reserved76] = 0;
  g[general::ModeCalc] = 1;
  using namespace velcor::general;
  // Flags hold a letter and not 0, because tests such as IsInAir and HistoricalConnectionRefusal
  // compare them with "Y".
  for (const int item : {Transient, SensitivityFlag, MultipleDuctbanks, InDuctbank, InBackfill, DirectlyBuried,
                         InBuriedDucts, InBuriedPipes, InAir, InstallationSwitchFlag, ExternalHeat,
                         HeatGeneratedNoBackfill, SurfaceTemperatureNoBackfill, HeatGeneratedInBackfill,
                         SurfaceTemperatureInBackfill, NonStandardDuctbank, TransientHeatSource, Isot, MigFlag, Shaded})
    g[item] = kFlagNo;
  g[general::DuctName] = QString();
  g[general::DuctbankId] = QString();
  g[general::HeatSourceId] = QString();
  g[general::DuctYPos] = 0;
  g[general::HeatSourceScale] = 1.0;
  g[general::SunIntensity] = 1000.0;

  g[general::TemTol] = 0.1;
  g[general::AmpTol] = 1.0;
  g[general::MaxNit] = 100;
  g[general::Print] = 6;
  g[general::PrintI] = 2;
  g[general::TrTol] = 0.5;
  g[general::TrStep] = 5.0;
  g[general::TrMaxNit] = 50;

  g[general::InAirSettings] = QVariantList{0, 0.0, 0.0, false, 0};
  // All six options get their data, whichever is chosen later.
  for (int option = 1; option <= 6; ++option) {
    g[general::TransientOptionData(option)] = TransientOptionDefaults(option);
  }
  g[general::PexalCompatible] = kFlagNo;
  g[general::AutoRefCircuitFlag] = 0;
  // Running the defaults also drops the historical parameters, so they have to be set afterwards.
  HistoricalParameters.clear();

  // Axes follow the unit mode of the moment; a later switch leaves them as made.
  const bool metric = core::IsMetricUnits();
  g[general::AxisX] = DefaultAxisX(metric);
  g[general::AxisY] = DefaultAxisY(metric);
}

// Replaces the whole layer table, so whatever the old layers held is lost; AddLayers keeps them.
void TInstallationData::ResetLayers(int n) {
  QVariantList layers;
  for (int i = 0; i < n; ++i) layers.append(QVariant(EmptyLayer()));
  GeneralData[general::LayerTable] = layers;
  LayerCount = n;
}

void TInstallationData::AddLayers(int n) {
  QVariantList layers = LayerTableOf(GeneralData);
  for (int i = 0; i < n; ++i) layers.append(QVariant(EmptyLayer()));
  // The count comes from the extended list and not from the old LayerCount, so the two agree even
  // if they differed before.
  LayerCount = static_cast<int>(layers.size());
  GeneralData[general::LayerTable] = layers;
}

// Old positions are discarded, and the new entries are all made alike by DuctPositionEntry(0).
void TInstallationData::InitDuctPositions(int n) {
  DuctPositions.clear();
  for (int i = 0; i < n; ++i) DuctPositions.append(QVariant(DuctPositionEntry(0)));
  PositionCount = n;
}

void TInstallationData::SetHistoricalParameters(const QString& text) { HistoricalParameters = text; }

int TInstallationData::GetHistoricalParameters(QStringList& list) const {
  // The caller's list is emptied even when no parameters are stored, so no old content can be
  // taken for parameters.
  list.clear();
  if (HistoricalParameters.isEmpty()) return 0;
  return core::SplitQuotedToStringList(HistoricalParameters, QLatin1Char('|'), list);
}

int TInstallationData::CableCount() const { return CableCountOf(CableTableOf(GeneralData)); }

bool TInstallationData::HasDuctbank() const { return HasStandardDuctbank(GeneralData); }

bool TInstallationData::IsInAir() const {
  return core::VariantFlagIs(GeneralData.value(general::InAir), QLatin1Char('Y'));
}

void TInstallationData::GetCableIds(QStringList& list) const { AppendCableIds(CableTableOf(GeneralData), list); }

// The offset handed back points into the flat cable table, whereas the two lookups below return
// the index of an entry.
bool TInstallationData::FindCable(const QString& cableId, int& offset) const {
  return FindCableIn(CableTableOf(GeneralData), cableId, offset);
}

int TInstallationData::FindCableDesign(const QString& cableId) const {
  return FindEntryByKey(CableDesigns.toList(), cableId);
}

int TInstallationData::FindSpecificData(const QString& cableId) const {
  return FindEntryByKey(SpecificData, cableId);
}

// Returns 0 when the connection is allowed, otherwise the number of the refusal. The transient
// flag is tested first, so a record with flag "N" and option 2 gives 1433, not 1432.
int HistoricalConnectionRefusal(const QVariantList& generalData) {
  if (ItemAsText(generalData.value(general::Transient)) != QStringLiteral("Y")) return 1433;
  // Option 6 is the one whose time range ApplyHistoricalParameters sets.
  if (ItemAsInteger(generalData.value(general::TransientOption)) != 6) return 1432;
  return 0;
}

int TInstallationData::CheckHistoricalConnection() const { return HistoricalConnectionRefusal(GeneralData); }

}  // namespace velcor::execution
