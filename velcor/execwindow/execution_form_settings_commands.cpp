// Options > Preferences commands that change settings of the whole program:
// units and frequency through the main window, and the global short-circuit
// time in the settings table of the current database.

#include <cmath>

#include "velcor/core/current_engine.h"
#include "velcor/core/ui/short_circuit_time_dialog.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/core/units.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/execution_window_companions.h"
#include "velcor/execwindow/placement_windows.h"

namespace velcor::execwindow {

namespace {
// A stored time of 0 was never set: the dialog offers the shortest time.
constexpr double kShortestShortCircuitTime = 0.1;
}  // namespace

void TExecutionForm::UnitsClick() {
  UnitsMetric->setChecked(core::IsMetricUnits());
  UnitsImperial->setChecked(!core::IsMetricUnits());
}

void TExecutionForm::UnitsMetricClick() {
  if (UnitsMetric->isChecked()) return;
  UnitsMetric->setChecked(true);
  UnitsImperial->setChecked(false);
  if (core::VelcorForm) core::VelcorForm->UnitPanelClick();
}

void TExecutionForm::UnitsImperialClick() {
  if (UnitsImperial->isChecked()) return;
  UnitsImperial->setChecked(true);
  UnitsMetric->setChecked(false);
  if (core::VelcorForm) core::VelcorForm->UnitPanelClick();
}

void TExecutionForm::RefreshCableListAfterUnitChange() {
  ExecutionWindowCompanions& companions = *ExecutionWindowCompanionsService();
  if (!companions.IsCompanionShown(*this, CompanionWindow::InstallationData)) return;
  DisablePaint();
  companions.RefreshInstallationData(*this, InstallationDataRefresh::CableList);
  EnablePaint();
}

void TExecutionForm::RefreshLayerListAfterUnitChange() {
  ExecutionWindowCompanions& companions = *ExecutionWindowCompanionsService();
  if (!companions.IsCompanionShown(*this, CompanionWindow::MultipleInstallation)) return;
  DisablePaint();
  companions.RefreshLayerList(*this);
  EnablePaint();
}

void TExecutionForm::ClearBackfillSelectorAreas() {
  // The free areas were measured in the former units.
  if (ExecutionWindowCompanionsService()->IsBackfillSelectorVisible())
    PlacementWindowsService()->BackfillSelector().ClearFreeAreaList();
}

void TExecutionForm::FrequencyClick() {
  if (core::VelcorForm) core::VelcorForm->FreqPanelClick();
}

bool TExecutionForm::EditGlobalShortCircuitTime() {
  // The server keeps no short-circuit time.
  if (core::CurrentEngineKind() == core::EngineKind::Oracle || !core::VelcorForm) return false;
  double time = core::VelcorForm->GetShortCircuitTime();
  if (time == 0) time = kShortestShortCircuitTime;
  core::TGlobalShortCircuitTimeForm dialog(this);
  dialog.SetShortCircuitTime(time);
  if (dialog.exec() != QDialog::Accepted) return false;
  const double newTime = dialog.GetShortCircuitTime();
  core::VelcorForm->SaveShortCircuitTime(newTime);
  if (std::abs(newTime - time) < 1e-9) return false;
  core::VelcorForm->ClearAllExecutionResults();
  return true;
}

}  // namespace velcor::execwindow
