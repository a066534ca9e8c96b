#pragma once
// The layer window of a multiple-layer installation: the stay-on-top side
// window beside an execution window's drawing listing its duct-bank and
// backfill layers (location, resistivity or caption view), keeping the
// user's selection in the layers' marks, and starting the operations on
// them: set-up, add, delete, define through the duct-bank library or
// backfill selector, and backfills created around the duct banks. One per
// execution window, made on first need.

#include <QActionGroup>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>

#include "velcor/dialogs/ductbank_lib_selector_form.h"

namespace velcor::execwindow {
class TExecutionForm;
}

namespace velcor::dialogs {

class TMultipleInstallationDataForm : public QWidget, public LayerListWindow {
  Q_OBJECT

 public:
  enum class View { Location, Resistivity, Caption };
  enum class SelectionMode { Normal, StandardDuctbanks, NonStandardDuctbanks, Backfills };

  static TMultipleInstallationDataForm& Of(execwindow::TExecutionForm& window);
  static TMultipleInstallationDataForm* Existing(execwindow::TExecutionForm& window);

  // LayerListWindow.
  int SelectedLayerRow() override;
  void ClearLayerSelection() override;
  void SelectLayerLine(int layerIndex) override;
  void FillLayerList(bool clear) override;
  void UpdateButtons() override;

  // A layer's line in the current view.
  QString LayerLine(const QVariantList& entry) const;
  // The list's selection made the layers' marks (a click, a mode, a line selected from outside).
  void ApplySelection();
  void SetSelectionMode(SelectionMode mode);
  void SetView(View view);

  // Handlers.
  void FormShow();
  void EditButtonClick();
  void AddButtonClick();
  void DeleteButtonClick();
  void SelectAllButtonClick();
  void SetupButtonClick();
  void DuctbankButtonClick();
  void AutomaticBackfillsClick();
  void CloseButtonClick() { close(); }

  QLabel* LocationHeading;
  // The unit of each of the four numbers, under its column.
  QLabel* UnitLine;
  QLabel* ResistivityHeading;
  QLabel* CaptionHeading;
  QListWidget* LayerList;
  QMenu* SelectionPopup;
  QAction* NormalSelectionItem;
  QAction* StandardSelectionItem;
  QAction* NonStandardSelectionItem;
  QAction* BackfillSelectionItem;
  QRadioButton* LocationRadio;
  QRadioButton* ResistivityRadio;
  QRadioButton* CaptionRadio;
  QPushButton* EditButton;
  QPushButton* AddButton;
  QPushButton* DeleteButton;
  QPushButton* DuctbankButton;
  QPushButton* CloseButton;
  QPushButton* SelectAllButton;
  QPushButton* SetupButton;
  QPushButton* AutomaticBackfillsButton;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  explicit TMultipleInstallationDataForm(execwindow::TExecutionForm& window);
  void CreateControls();
  void ShowHeading();
  int LayerTypeOfLine(int row) const;
  // The duct banks among the layers: every layer that is no backfill.
  int DuctbankLineCount() const;
  void RunSetup(bool adding);
  // After an applied selector opened on `row` (the layers were `before`): the
  // duct-bank dialog of the first bank it placed that has no duct construction.
  void AskForMissingDuctConstruction(int row, const QVariantList& before);

  execwindow::TExecutionForm& Window;
  View CurrentView = View::Location;
  SelectionMode Mode = SelectionMode::Normal;
};

}  // namespace velcor::dialogs
