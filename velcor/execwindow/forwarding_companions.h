#pragma once
// A companion service wired over another that answers everything with the
// one below it: a window's own service derives from it and overrides only
// what that window answers.

#include "velcor/execwindow/execution_window_companions.h"

namespace velcor::execwindow {

class ForwardingCompanions : public ExecutionWindowCompanions {
 public:
  explicit ForwardingCompanions(ExecutionWindowCompanions& others) : others_(others) {}
  bool IsDuctbankDesignerVisible() override { return others_.IsDuctbankDesignerVisible(); }
  bool IsDuctbankSelectorVisible() override { return others_.IsDuctbankSelectorVisible(); }
  bool IsBackfillSelectorVisible() override { return others_.IsBackfillSelectorVisible(); }
  PlacementBox DuctbankDesignerBox() override { return others_.DuctbankDesignerBox(); }
  PlacementBox DuctbankSelectorBox() override { return others_.DuctbankSelectorBox(); }
  bool IsCompanionShown(TExecutionForm& form, CompanionWindow window) override {
    return others_.IsCompanionShown(form, window);
  }
  void ShowCompanion(TExecutionForm& form, CompanionWindow window) override { others_.ShowCompanion(form, window); }
  void HideCompanion(TExecutionForm& form, CompanionWindow window) override { others_.HideCompanion(form, window); }
  void SetToolbarShown(bool shown) override { others_.SetToolbarShown(shown); }
  void RefreshToolbar() override { others_.RefreshToolbar(); }
  void ShowDuctbankSelector(TExecutionForm& form, const QString& caption) override {
    others_.ShowDuctbankSelector(form, caption);
  }
  void ChooseLibraryDuctbank(TExecutionForm& form, bool fromWindow) override {
    others_.ChooseLibraryDuctbank(form, fromWindow);
  }
  bool SetUpNewInstallation(TExecutionForm& form, bool fromWindow) override {
    return others_.SetUpNewInstallation(form, fromWindow);
  }
  void RefreshInstallationData(TExecutionForm& form, InstallationDataRefresh what) override {
    others_.RefreshInstallationData(form, what);
  }
  void RefreshLayerList(TExecutionForm& form) override { others_.RefreshLayerList(form); }
  bool ShowMultipleDuctbankSetup(TExecutionForm& form) override { return others_.ShowMultipleDuctbankSetup(form); }
  void EditSelectedLayer(TExecutionForm& form) override { others_.EditSelectedLayer(form); }
  bool CanDeleteLayers(TExecutionForm& form) override { return others_.CanDeleteLayers(form); }
  void SetCableLineSelected(TExecutionForm& form, int row, bool selected) override {
    others_.SetCableLineSelected(form, row, selected);
  }
  void SetLayerLineSelected(TExecutionForm& form, int index, bool selected) override {
    others_.SetLayerLineSelected(form, index, selected);
  }
  std::optional<QList<bool>> CableLineSelection(TExecutionForm& form) override {
    return others_.CableLineSelection(form);
  }
  void SetInstallationDataPermuting(TExecutionForm& form, bool permuting) override {
    others_.SetInstallationDataPermuting(form, permuting);
  }
  void RunInstallationDataCommand(TExecutionForm& form, InstallationDataCommand command) override {
    others_.RunInstallationDataCommand(form, command);
  }

 protected:
  ExecutionWindowCompanions& others_;
};

}  // namespace velcor::execwindow
