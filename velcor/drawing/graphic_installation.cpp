/*
 * Holds the painter's own copies of an installation's arrays, derives the installation type flags
 * from them and answers questions about the duct bank and in-air configuration.
 * SetInstallationData loads the arrays, and the type flags, queries and requests then work on
 * those copies. Queries about one of several duct banks also depend on CurrentLayer, which
 * SetCurrentLayer has to set first. The drawing methods at the end pass the painter itself to a
 * shared service, whose implementations work on its fields.
 */
#include "velcor/drawing/graphic_installation.h"

#include "velcor/core/record_layout.h"
#include "velcor/core/variant_items.h"
#include "velcor/drawing/drawing_pictures.h"
#include "velcor/drawing/installation_features.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execution/installation_data.h"

namespace velcor::drawing {
namespace {

using core::ItemAsInteger;
using core::ItemAsText;

// An item past the end of the list reads as an unassigned value, so a short record does not cause
// an index failure. Only the stored text is upper-cased, so its letter case does not matter.
bool FlagIsYes(const QVariantList& data, int item) {
  return ItemAsText(data.value(item)).toUpper() == kFlagYes;
}

}  // namespace

// The static local gives the whole program one service, constructed on the first call, so callers
// do not depend on the initialisation order of other globals.
core::WiredService<InstallationFeatures>& InstallationFeaturesService() {
  static core::WiredService<InstallationFeatures> service("installation drawing features");
  return service;
}

TGraphicInstallation::TGraphicInstallation(platform::ui::PaintSurface& canvas)
    : GroundBitmap(DrawingPicture(QStringLiteral("GROUND"))), Canvas(&canvas) {}

// CurrentLayer is a separate copy that this method does not touch. It keeps the earlier layer
// until SetCurrentLayer is called again.
void TGraphicInstallation::SetInstallationData(const execution::TInstallationData& data) {
  GeneralData = data.GeneralData;
  SpecificData = data.SpecificData;
  SpacingData = data.SpacingData;
  CableDesigns = data.CableDesigns.toList();
  DuctbankRecord = data.DuctbankRecord;
  DuctPositions = data.DuctPositions;
  data.GetHistoricalParameters(HighlightList);
  DuctPositionCount = data.GetPositionCount();
  LayerCount = data.GetLayerCount();
  RequestRescale();
  // This reads the flags from GeneralData, so it has to come after that copy is made.
  LoadInstallationType();
}

void TGraphicInstallation::LoadInstallationType() {
  // MultipleDuctbanks is assigned below only when its flag is yes, so without this reset a value
  // from earlier data would survive.
  MultipleDuctbanks = Ductbank = Backfill = DirectlyBuried = BuriedDucts = BuriedPipes = CablesInAir = HeatSource =
      false;
  // ShowDimensions is set in both branches, so each load replaces a choice made through
  // SetShowDimensions.
  if (!FlagIsYes(GeneralData, general::MultipleDuctbanks)) {
    ShowDimensions = true;
  } else {
    MultipleDuctbanks = true;
    ShowDimensions = false;
  }
  Ductbank = FlagIsYes(GeneralData, general::InDuctbank);
  Backfill = FlagIsYes(GeneralData, general::InBackfill);
  DirectlyBuried = FlagIsYes(GeneralData, general::DirectlyBuried);
  BuriedDucts = FlagIsYes(GeneralData, general::InBuriedDucts);
  BuriedPipes = FlagIsYes(GeneralData, general::InBuriedPipes);
  CablesInAir = FlagIsYes(GeneralData, general::InAir);
  HeatSource = FlagIsYes(GeneralData, general::ExternalHeat);
}

void TGraphicInstallation::SetDrawArea(int left, int top, int right, int bottom) {
  AreaLeft = left;
  AreaTop = top;
  AreaRight = right;
  AreaBottom = bottom;
}

QVariantList TGraphicInstallation::LayerTable() const { return execution::LayerTableOf(GeneralData); }

// An index outside the table, such as -1, leaves CurrentLayer unassigned, and IsStandardDuctbank
// then answers false when there are several duct banks.
void TGraphicInstallation::SetCurrentLayer(int n) { CurrentLayer = LayerTable().value(n); }

bool TGraphicInstallation::IsStandardDuctbank() const {
  if (MultipleDuctbanks)
    return CurrentLayer.isValid() && ItemAsInteger(CurrentLayer.toList().value(layer::Type)) == layer::StandardDuctbank;
  // The item states the opposite, so a "no" means a standard duct bank and any other text does
  // not.
  return ItemAsText(GeneralData.value(general::NonStandardDuctbank)).toUpper() == kFlagNo;
}

bool TGraphicInstallation::HasDuctbankPositions() const {
  if (MultipleDuctbanks) return ItemAsInteger(CurrentLayer.toList().value(layer::Type)) == layer::StandardDuctbank;
  return execution::HasStandardDuctbank(GeneralData);
}

int TGraphicInstallation::GetInAirConfiguration() const {
  return ItemAsInteger(GeneralData.value(general::InAirSettings).toList().value(inair::Configuration));
}

// Configuration 53 is the first that counts, and only while the in-air flag is set.
bool TGraphicInstallation::IsRiserPoleInAir() const { return CablesInAir && GetInAirConfiguration() > 52; }

bool TGraphicInstallation::IsNotInAirConfiguration48To52() const {
  const int configuration = GetInAirConfiguration();
  return configuration < 48 || configuration > 52;
}

int TGraphicInstallation::FindSpecificData(const QString& cableId) const {
  return execution::FindEntryByKey(SpecificData, cableId);
}

// Emptying clears the value and state of each position but leaves the list's length unchanged. The
// loop is bounded by both the count and the list, since SetDuctPositionCount can change the count
// alone.
void TGraphicInstallation::StartDuctFilling(int fromCable, bool emptyDucts) {
  if (!IsDuctbankInstallation() || !IsStandardDuctbank()) return;
  DuctFillingActive = true;
  FillFromCable = fromCable;
  if (!emptyDucts) return;
  for (int i = 0; i < DuctPositionCount && i < DuctPositions.size(); ++i) {
    QVariantList entry = DuctPositions.at(i).toList();
    if (entry.size() <= duct::State) continue;
    Write(entry, duct::Value, 0.0);
    Write(entry, duct::State, 0);
    // The entry is a detached copy, so the edits take effect only when it is stored back.
    DuctPositions[i] = entry;
  }
}

void TGraphicInstallation::RequestDuctReassignment() {
  if (MultipleDuctbanks || HasDuctbankPositions()) DuctReassignRequested = true;
}

void TGraphicInstallation::DrawGround() { InstallationFeaturesService()->DrawGround(*this); }
void TGraphicInstallation::DrawXAxis() { InstallationFeaturesService()->DrawXAxis(*this); }
void TGraphicInstallation::DrawYAxis() { InstallationFeaturesService()->DrawYAxis(*this); }
void TGraphicInstallation::DrawDuctbank(int layer) { InstallationFeaturesService()->DrawDuctbank(*this, layer); }
void TGraphicInstallation::DrawBackfill(int layer) { InstallationFeaturesService()->DrawBackfill(*this, layer); }
void TGraphicInstallation::DrawLabelGrid() { InstallationFeaturesService()->DrawLabelGrid(*this); }
void TGraphicInstallation::DrawCables(bool draw) { InstallationFeaturesService()->DrawCables(*this, draw); }

}  // namespace velcor::drawing
