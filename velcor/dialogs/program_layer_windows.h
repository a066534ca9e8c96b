#pragma once
// The layer windows in the running program: the execution windows'
// companion service answers for the layer window of multiple-layer
// installations (one per execution window, made on first need), its list's
// refresh and line selection, and the set-up of a new multiple-layer
// installation; every other companion goes to the service wired before.

#include "velcor/execwindow/forwarding_companions.h"

namespace velcor::dialogs {

class LayerWindowCompanions : public execwindow::ForwardingCompanions {
 public:
  using ForwardingCompanions::ForwardingCompanions;
  bool IsCompanionShown(execwindow::TExecutionForm& form, execwindow::CompanionWindow window) override;
  void ShowCompanion(execwindow::TExecutionForm& form, execwindow::CompanionWindow window) override;
  void HideCompanion(execwindow::TExecutionForm& form, execwindow::CompanionWindow window) override;
  void RefreshLayerList(execwindow::TExecutionForm& form) override;
  bool ShowMultipleDuctbankSetup(execwindow::TExecutionForm& form) override;
  void EditSelectedLayer(execwindow::TExecutionForm& form) override;
  bool CanDeleteLayers(execwindow::TExecutionForm& form) override;
  void SetLayerLineSelected(execwindow::TExecutionForm& form, int index, bool selected) override;
};

// Wires the layer windows over the companions wired now, for as long as it lives.
class WiredLayerWindows {
 public:
  WiredLayerWindows();
  ~WiredLayerWindows();
  WiredLayerWindows(const WiredLayerWindows&) = delete;
  WiredLayerWindows& operator=(const WiredLayerWindows&) = delete;

 private:
  execwindow::ExecutionWindowCompanions& others_;
  LayerWindowCompanions companions_;
};

}  // namespace velcor::dialogs
