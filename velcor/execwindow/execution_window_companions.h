#pragma once
// The windows and commands an execution window works with beside its
// drawing: whether the duct-bank designer and the two placement selectors
// are shown (and the box typed into them), the trefoil placement of permute
// mode, the loading-mode check, the companion windows (installation data,
// layers, transient results) and the floating tool bar. Their owners wire
// them; a window used before that throws ServiceNotWired.

#include <QtCore/QString>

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

class ExecutionWindowCompanions {
 public:
  virtual ~ExecutionWindowCompanions() = default;

  virtual bool IsDuctbankDesignerVisible() = 0;
  virtual bool IsDuctbankSelectorVisible() = 0;
  virtual bool IsBackfillSelectorVisible() = 0;
  virtual PlacementBox DuctbankDesignerBox() = 0;
  virtual PlacementBox DuctbankSelectorBox() = 0;

  // Adjusts the loading mode to the installation after an open.
  virtual void CheckSteadyStateMode(TExecutionForm& form) = 0;
  // Recomputes the positions of the trefoil circuits in ducts.
  virtual void PlaceAllTrefoilPhases(TExecutionForm& form) = 0;

  virtual bool IsCompanionShown(TExecutionForm& form, CompanionWindow window) = 0;
  virtual void ShowCompanion(TExecutionForm& form, CompanionWindow window) = 0;
  virtual void HideCompanion(TExecutionForm& form, CompanionWindow window) = 0;
  virtual void SetToolbarShown(bool shown) = 0;

  // The line of a cable in the installation data window's list, and of a
  // layer in the layer window's list; nothing while the window does not exist.
  virtual void SetCableLineSelected(TExecutionForm& form, int row, bool selected) = 0;
  virtual void SetLayerLineSelected(TExecutionForm& form, int index, bool selected) = 0;
};

core::WiredService<ExecutionWindowCompanions>& ExecutionWindowCompanionsService();

}  // namespace velcor::execwindow
