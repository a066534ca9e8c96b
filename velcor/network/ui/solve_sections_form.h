#pragma once
// The Solve dialog of the network edition: which sections, which runs, the
// transient analysis with its curves and options, and the contingencies.
// It posts nothing; it checks the choice, refuses to close while the
// server is under maintenance and undoes the transient options changed
// while it was open unless the solve goes ahead.

#include <QDialog>
#include <functional>

#include "velcor/network/transient_options.h"
#include "velcor/network/ui/section_dialogs.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace velcor::network {

class TSolveSectionsForm : public QDialog {
  Q_OBJECT
 public:
  // `transientData` is the navigator's; `maintenanceInProgress` asks the
  // server's configuration row.
  TSolveSectionsForm(TTransientDataForLumera& transientData, std::function<bool()> maintenanceInProgress,
                     QWidget* parent = nullptr);

  int GetSectionsScope() const;
  int GetContingencyScope() const;
  bool GetUseLoadCurves() const;
  bool GetMinimizeApplication() const;
  // Whether the navigator's contingency list is enabled ("Highlighted" needs it).
  void SetContingencyListEnabled(bool enabled) { contingencyListEnabled_ = enabled; }
  // "Data...": the design-run temperature dialog, shown by the navigator.
  void SetDesignRunDataHandler(std::function<void()> handler) { designRunData_ = std::move(handler); }
  // The solve menus offer only "None" and "Selected", and no section group.
  void UseForNetworkMenus();

  void FormShow();
  void NetworkDesignRunDataButtonClick();
  void SStateCurrentCheckBoxClick();
  void SStateTempCheckBoxClick();
  void NetworkTransientAnalysisCheckBoxClick();
  void NetworkTransientOptionsButtonClick();
  void NetworkTransientLoadCurvesRGClick();
  void NetworkTransientStepCurvesRGClick();
  void OkButtonClick();
  void CancelButtonClick();
  bool ValidateSelection();
  // Presets the curves from the mode of analysis (1 load curves).
  void SetModeOfAnalysis(int mode);

  TRadioGroup SolveSectionsRG;
  QGroupBox* SteadyStateGroupBox = nullptr;
  QCheckBox* SStateCurrentCheckBox = nullptr;
  QCheckBox* SStateTempCheckBox = nullptr;
  QPushButton* NetworkDesignRunDataButton = nullptr;
  QGroupBox* TransientGroupBox = nullptr;
  QCheckBox* NetworkTransientAnalysisCheckBox = nullptr;
  QPushButton* NetworkTransientOptionsButton = nullptr;
  QRadioButton* NetworkTransientLoadCurvesRG = nullptr;
  QRadioButton* NetworkTransientStepCurvesRG = nullptr;
  QGroupBox* ContingencyGroupBox = nullptr;
  TRadioGroup NetworkContingencyRG;
  QCheckBox* PrepareViewReportsCB = nullptr;
  QCheckBox* MinimizeApplicationCB = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;

  // The options window while it is open (tests answer it).
  static inline std::function<int(class TTransientOptionsForm&)> OptionsWindowAnswerer;

 protected:
  void showEvent(QShowEvent* event) override;

 public:
  // Every close but a successful "&Solve" puts the options back.
  void done(int result) override;
  // The close box is a "&Cancel".
  void reject() override { CancelButtonClick(); }

 private:
  void UpdateContingencyEnabling();

  TTransientDataForLumera& transientData_;
  TTransientDataForLumera backup_;
  bool restore_ = false;
  bool contingencyListEnabled_ = true;
  std::function<bool()> maintenanceInProgress_;
  std::function<void()> designRunData_;
};

}  // namespace velcor::network
