#pragma once
// The installation data windows in the running program: the execution
// windows' companion service answers for the installation data window with
// the real window (one per execution window, made on first need) and hands
// every other companion to the service it was wired over. The window's own
// neighbours take the library temperatures from the cable library; the
// placement dialog, heat-source dialog and cable deletion are the window's;
// the load chooser is the navigator's; the recorded loads' statuses are the
// historical-load system's.

#include <memory>

#include "velcor/dialogs/cable_library_neighbours.h"
#include "velcor/drawing/graphic_cable.h"
#include "velcor/dialogs/installation_data_form.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/execution_window_companions.h"
#include "velcor/execwindow/forwarding_companions.h"
#include "velcor/execwindow/network_section_neighbours.h"
#include "velcor/historical/historical_program_services.h"

namespace velcor::core {
class TVelcorData;
}
namespace velcor::tables {
class TRecordLocation;
}

namespace velcor::dialogs {

class InstallationDataCompanions : public execwindow::ForwardingCompanions {
 public:
  using ForwardingCompanions::ForwardingCompanions;
  bool IsCompanionShown(execwindow::TExecutionForm& form, execwindow::CompanionWindow window) override;
  void ShowCompanion(execwindow::TExecutionForm& form, execwindow::CompanionWindow window) override;
  void HideCompanion(execwindow::TExecutionForm& form, execwindow::CompanionWindow window) override;
  void ChooseLibraryDuctbank(execwindow::TExecutionForm& form, bool fromWindow) override;
  bool SetUpNewInstallation(execwindow::TExecutionForm& form, bool fromWindow) override;
  void RefreshInstallationData(execwindow::TExecutionForm& form, execwindow::InstallationDataRefresh what) override;
  void SetCableLineSelected(execwindow::TExecutionForm& form, int row, bool selected) override;
  std::optional<QList<bool>> CableLineSelection(execwindow::TExecutionForm& form) override;
  void SetInstallationDataPermuting(execwindow::TExecutionForm& form, bool permuting) override;
  void RunInstallationDataCommand(execwindow::TExecutionForm& form, execwindow::InstallationDataCommand command) override;
};

class ProgramInstallationDataNeighbours : public InstallationDataNeighbours {
 public:
  ProgramInstallationDataNeighbours(core::TVelcorData& data, tables::TRecordLocation& location)
      : data_(data), location_(location) {}
  // The placement dialog over the selected cables.
  void EditSelectedCables(execwindow::TExecutionForm& form) override;
  void DeleteSelectedCables(execwindow::TExecutionForm& form) override { form.DeleteSelectedCables(1069); }
  // The library match and the duct-bank library selector.
  bool ChooseLibraryDuctbank(execwindow::TExecutionForm& form, bool userClick) override;
  void EditHeatSource(execwindow::TExecutionForm& form) override { form.HeatSourceClick(); }
  // The navigator's chooser, shown modally.
  void ShowLoadChooser(execwindow::TExecutionForm& form, bool forHeatSource) override;
  // In historical-load mode, a load recorded as disconnected.
  bool IsLoadOffLine(const QString& loadId) override { return historical::IsRecordedLoadOffLine(loadId); }
  bool LibraryConductorTemperature(const QString& cableId, bool transient, double& value) override;
  void ArrangeExecutionWindowsAfterClose(execwindow::TExecutionForm& form) override;
  void PrepareInAirPlacement(execwindow::TExecutionForm& form, bool oneCable) override;
  // The loaded event's method, as the network page answers it.
  int DynamicRatingSimulationMethod() override {
    return execwindow::NetworkSectionNeighboursService()->GetTavoroSimulationMethod();
  }

 private:
  core::TVelcorData& data_;
  tables::TRecordLocation& location_;
};

// The placement dialog's neighbours in the running program: the library
// through the current engine and the main window's locates; the duct fill
// dialog of the dialogs service. The depth of a cable in its duct stands in
// until it exists: a cable keeps its depth.
class ProgramCableLibraryNeighbours : public CableLibraryNeighbours {
 public:
  ProgramCableLibraryNeighbours(core::TVelcorData& data, tables::TRecordLocation& location)
      : data_(data), location_(location) {}
  QList<QVariantList> LibraryCables() override;
  bool LocateLibraryCable(const QString& id, QVariantList& record) override;
  bool LibraryChangedByOthers() override;
  bool IsSharedDatabaseMode() override;
  double DuctFillFraction() override;
  bool ChangeDuctFillPercentage(execwindow::TExecutionForm& window) override;
  int MainClientWidth() override;
  bool IsInstallationDataOnLeft(execwindow::TExecutionForm& window) override;
  void ShowPanelMessage(const QString& text) override;
  bool AreAllCablesInside(execwindow::TExecutionForm& window) override;
  double CableDepthInDuct(execwindow::TExecutionForm& window, const QVariantList& table, int row) override;
  int FindBeaconCable(execwindow::TExecutionForm& window) override;
  void SelectTrefoilDuctGroup(execwindow::TExecutionForm& window, int row) override;
  const drawing::CableDetailSource* CableDetailTexts() override;

 private:
  core::TVelcorData& data_;
  tables::TRecordLocation& location_;
  const void* detailsTable_ = nullptr;
  std::unique_ptr<drawing::CableDetailSource> details_;
};

// Wires both over the execution windows' companions for as long as it lives.
class WiredInstallationDataWindows {
 public:
  WiredInstallationDataWindows(execwindow::ExecutionWindowCompanions& others, core::TVelcorData& data,
                               tables::TRecordLocation& location);
  ~WiredInstallationDataWindows();
  WiredInstallationDataWindows(const WiredInstallationDataWindows&) = delete;
  WiredInstallationDataWindows& operator=(const WiredInstallationDataWindows&) = delete;

 private:
  execwindow::ExecutionWindowCompanions& others_;
  InstallationDataCompanions companions_;
  ProgramInstallationDataNeighbours neighbours_;
  ProgramCableLibraryNeighbours library_;
};

}  // namespace velcor::dialogs
