#pragma once
// The placement selectors in the running program: the duct-bank library
// selector made once, its neighbours over the main window's current engine
// and message panel, the execution windows' companion service answering
// for the selector (visible, box typed, shown beside the drawing) and the
// fields the window's own drawing reads; the backfill selector made once,
// with the fields the drawing reads of it. The duct-bank designer is not
// wired here: asking for it throws.

#include <memory>

#include "velcor/dialogs/backfill_selector_form.h"
#include "velcor/dialogs/ductbank_lib_selector_form.h"
#include "velcor/execwindow/execution_window_companions.h"
#include "velcor/execwindow/forwarding_companions.h"
#include "velcor/execwindow/placement_windows.h"

namespace velcor::core {
class TVelcorData;
class TVelcorForm;
}  // namespace velcor::core

namespace velcor::dialogs {

class ProgramDuctbankSelectorNeighbours : public DuctbankSelectorNeighbours {
 public:
  ProgramDuctbankSelectorNeighbours(core::TVelcorData& data, core::TVelcorForm& mainWindow)
      : data_(data), mainWindow_(mainWindow) {}
  QList<tables::DuctbankTitleRow> LibraryInTitleOrder() override;
  bool LocateLibraryDuctbank(const QString& paddedId, QVariantList& record) override;
  void ShowPanelMessage(const QString& text) override;
  void PlaceBesideDrawing(QWidget& selector, execwindow::TExecutionForm& window) override;
  void RestoreWindowPlacement(execwindow::TExecutionForm& window) override;

 private:
  core::TVelcorData& data_;
  core::TVelcorForm& mainWindow_;
  QRect keptGeometry_;
  Qt::WindowStates keptState_;
};

class ProgramBackfillSelectorNeighbours : public BackfillSelectorNeighbours {
 public:
  explicit ProgramBackfillSelectorNeighbours(core::TVelcorForm& mainWindow) : mainWindow_(mainWindow) {}
  void SetStudyCommandsEnabled(bool enabled) override;
  void PlaceBesideDrawing(QWidget& selector, execwindow::TExecutionForm& window) override;

 private:
  core::TVelcorForm& mainWindow_;
};

// The selector's controls as the execution window's drawing reads them.
class SelectorPlacementFields : public execwindow::DuctbankPlacementWindow {
 public:
  explicit SelectorPlacementFields(TDuctbankLibSelectorForm& form) : form_(form) {}
  QString FieldText(execwindow::DuctbankField field) override;
  void SetFieldText(execwindow::DuctbankField field, const QString& text) override;
  bool IsSizeShown() override { return !form_.HeightData->isHidden(); }
  bool IsDepthToTop() override { return form_.TopRadio->isChecked(); }
  int Tag() override { return 0; }
  void DisableEditEvents() override { form_.DisableEditEvents(); }
  void EnableEditEvents() override { form_.EnableEditEvents(); }
  bool IsRescaleRequested() override { return form_.IsRescaleRequested(); }
  void ClearRescaleRequest() override { form_.ClearRescaleRequest(); }

 private:
  TDuctbankLibSelectorForm& form_;
};

// The backfill selector's controls as the execution window's drawing reads them.
class BackfillSelectorFields : public execwindow::BackfillSelectorWindow {
 public:
  explicit BackfillSelectorFields(TBackfillSelectorForm& form) : form_(form) {}
  bool IsNewBackfillChecked() override { return form_.SelectNewBackfillCheckBox->isChecked(); }
  bool IsShowAllAreasChecked() override { return form_.ShowAllFreeBackfillsCheckBox->isChecked(); }
  bool IsTextureFillChosen() override { return form_.IsTextureFill(); }
  int ColourIndex() override { return form_.LayerColorCB->currentIndex(); }
  int TextureIndex() override { return form_.LayerTextureCB->currentIndex(); }
  bool IsFreeAreaListEmpty() override { return form_.FreeBackfillAreaListBox->count() == 0; }
  void FillFreeAreaList() override { form_.FillFreeAreaList(); }
  void ClearFreeAreaList() override {
    QListWidget& list = *form_.FreeBackfillAreaListBox;
    if (list.currentRow() >= 0 && list.currentItem()->isSelected()) list.setToolTip(QString::number(list.currentRow()));
    list.clear();
  }
  void SetFreeAreaListTag(int tag) override { form_.FreeBackfillAreaListBox->setProperty("Tag", tag); }
  bool ChooseTaggedFreeArea() override {
    QListWidget& list = *form_.FreeBackfillAreaListBox;
    bool tagged = false;
    const int row = list.property("Tag").toInt(&tagged);
    if (!tagged || row < 0 || row >= list.count()) return false;
    list.setCurrentRow(row);
    form_.FreeBackfillAreaListBoxClick();
    return true;
  }
  bool AreCoordinatesShown() override { return form_.CoordinatesGroupBox->isVisibleTo(&form_); }
  bool IsScreenCoordinates() override { return form_.IsScreenCoordinates(); }
  QString CoordinateText(int side) override { return form_.Edit(static_cast<BackfillSide>(side))->text(); }

 private:
  TBackfillSelectorForm& form_;
};

class ProgramPlacementWindows : public execwindow::PlacementWindows {
 public:
  ProgramPlacementWindows(TDuctbankLibSelectorForm& form, TBackfillSelectorForm& backfill)
      : selector_(form), backfill_(backfill) {}
  execwindow::DuctbankPlacementWindow& DuctbankDesigner() override;
  execwindow::DuctbankPlacementWindow& DuctbankSelector() override { return selector_; }
  execwindow::BackfillSelectorWindow& BackfillSelector() override { return backfill_; }

 private:
  SelectorPlacementFields selector_;
  BackfillSelectorFields backfill_;
};

// The companions wired before, with the selector answered here.
class SelectorCompanions : public execwindow::ForwardingCompanions {
 public:
  SelectorCompanions(execwindow::ExecutionWindowCompanions& others, TDuctbankLibSelectorForm& form,
                     TBackfillSelectorForm& backfill)
      : ForwardingCompanions(others), form_(form), backfill_(backfill) {}
  bool IsDuctbankSelectorVisible() override { return form_.isVisible(); }
  bool IsBackfillSelectorVisible() override { return backfill_.isVisible(); }
  execwindow::PlacementBox DuctbankSelectorBox() override;
  void ShowDuctbankSelector(execwindow::TExecutionForm& form, const QString& caption) override {
    dialogs::ShowDuctbankSelector(form, caption);
  }

 private:
  TDuctbankLibSelectorForm& form_;
  TBackfillSelectorForm& backfill_;
};

// The installation data window's duct-bank command: the library match, then
// the selector under "Ductbank Library"; true when it was applied.
bool ChooseLibraryDuctbankFor(execwindow::TExecutionForm& window, bool userClick);

// Wires the selector over the companions wired now, for as long as it lives.
class WiredPlacementSelectors {
 public:
  WiredPlacementSelectors(core::TVelcorData& data, core::TVelcorForm& mainWindow);
  ~WiredPlacementSelectors();
  WiredPlacementSelectors(const WiredPlacementSelectors&) = delete;
  WiredPlacementSelectors& operator=(const WiredPlacementSelectors&) = delete;

 private:
  std::unique_ptr<TDuctbankLibSelectorForm> selector_;
  std::unique_ptr<TBackfillSelectorForm> backfill_;
  ProgramDuctbankSelectorNeighbours neighbours_;
  ProgramBackfillSelectorNeighbours backfillNeighbours_;
  ProgramPlacementWindows windows_;
  execwindow::ExecutionWindowCompanions& others_;
  SelectorCompanions companions_;
};

}  // namespace velcor::dialogs
