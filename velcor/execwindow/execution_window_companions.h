#pragma once
// The windows and commands an execution window works with beside its
// drawing: whether the duct-bank designer and the two placement selectors
// are shown (and the box typed into them), the duct-bank library selector,
// the trefoil placement of permute mode, the multiple-layer set-up, the
// companion windows (installation data, layers, transient results) and the
// floating tool bar. Their owners wire
// them; a window used before that throws ServiceNotWired.

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

#include "velcor/core/wired_service.h"

namespace velcor::execwindow {

class TExecutionForm;

// A box typed into the designer or a selector (display units).
struct PlacementBox {
  bool given = false;  // both centre texts hold a value
  double centreX = 0;
  double centreY = 0;
  double width = 0;
  double height = 0;
  bool depthToTop = false;  // the selector's depth is to the top of the box
};

enum class CompanionWindow { InstallationData, MultipleInstallation, TransientResults };

// What the installation data window brings up to date after a command of
// the execution window (nothing while that window does not exist).
enum class InstallationDataRefresh {
  LoadingMode,      // column headings and the cable list
  TransientSwitch,  // back to the installation view, or its buttons
  HeatSources,      // the heat source list
  HeatSourceOff,    // the heat source list, the cable list focused when visible
  LoadAssignments,  // the load-assignment view after the transient data changed
  TransientData,    // its buttons after the transient data were stored
  CableList,        // the cable list rebuilt from the record
  Results,          // the layout of the results read, or of editing once they are cleared
};

// Commands of the installation data window that the execution window runs.
enum class InstallationDataCommand {
  EditSelectedCables,             // its Edit command on the selected cables
  AssignLoadToSelectedCables,     // its load page and assign command
  SelectLayersOfSelectedCables,   // its layer selection follows the cables
  ShowLoadsFocusingCables,        // its load-assignment view, the cable list focused when heat sources show
  ShowLoadsFocusingHeatSources,   // its load-assignment view, the heat source list focused
  ShowLoadFactors,                // its load-factor column, unless it shows it already
  AddCables,                      // its Add command
  ToggleFeederAndCableIds,        // its feeder-id/cable-id toggle
};

class ExecutionWindowCompanions {
 public:
  virtual ~ExecutionWindowCompanions() = default;

  virtual bool IsDuctbankDesignerVisible() = 0;
  virtual bool IsDuctbankSelectorVisible() = 0;
  virtual bool IsBackfillSelectorVisible() = 0;
  virtual PlacementBox DuctbankDesignerBox() = 0;
  virtual PlacementBox DuctbankSelectorBox() = 0;

  virtual bool IsCompanionShown(TExecutionForm& form, CompanionWindow window) = 0;
  virtual void ShowCompanion(TExecutionForm& form, CompanionWindow window) = 0;
  virtual void HideCompanion(TExecutionForm& form, CompanionWindow window) = 0;
  virtual void SetToolbarShown(bool shown) = 0;
  // Runs the floating tool bar's show handler again when it is visible.
  virtual void RefreshToolbar() = 0;

  // The duct-bank library selector, modal, under `caption`; a chosen duct
  // bank is written into the record (GeneralData item 44 stays empty when
  // none was chosen).
  virtual void ShowDuctbankSelector(TExecutionForm& form, const QString& caption) = 0;
  // The installation data window's duct-bank button (`fromWindow`: this
  // window given as sender) and its set-up of a new installation; the set-up
  // answers true when it ended with OK.
  virtual void ChooseLibraryDuctbank(TExecutionForm& form, bool fromWindow) = 0;
  virtual bool SetUpNewInstallation(TExecutionForm& form, bool fromWindow) = 0;
  virtual void RefreshInstallationData(TExecutionForm& form, InstallationDataRefresh what) = 0;
  // The layer window's list refilled after a layer edit, painted unless it
  // shows the layers' locations.
  virtual void RefreshLayerList(TExecutionForm& form) = 0;
  // The set-up of a new multiple-layer installation; true on OK.
  virtual bool ShowMultipleDuctbankSetup(TExecutionForm& form) = 0;
  // The layer window's Edit command on its selected layer, and whether its
  // Delete button offers to delete layers.
  virtual void EditSelectedLayer(TExecutionForm& form) = 0;
  virtual bool CanDeleteLayers(TExecutionForm& form) = 0;

  // The line of a cable in the installation data window's list, and of a
  // layer in the layer window's list; nothing while the window does not exist.
  virtual void SetCableLineSelected(TExecutionForm& form, int row, bool selected) = 0;
  virtual void SetLayerLineSelected(TExecutionForm& form, int index, bool selected) = 0;
  // Which lines of the installation data window's cable list are selected,
  // by cable row; nothing while that window does not exist.
  virtual std::optional<QList<bool>> CableLineSelection(TExecutionForm& form) = 0;
  // Permute mode narrows a visible installation data window beside the
  // drawing and locks its list and buttons; leaving it widens it again.
  virtual void SetInstallationDataPermuting(TExecutionForm& form, bool permuting) = 0;
  virtual void RunInstallationDataCommand(TExecutionForm& form, InstallationDataCommand command) = 0;
};

core::WiredService<ExecutionWindowCompanions>& ExecutionWindowCompanionsService();

}  // namespace velcor::execwindow
