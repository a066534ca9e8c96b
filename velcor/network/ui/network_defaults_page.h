#pragma once
// The navigator's Defaults page (network edition): the default
// installation data every network section is computed with, shown from
// the server and changed by an administrator. Applying a change has the
// server run the maintenance job it needs and clean every result before
// the new defaults are stored.

#include <QString>
#include <QWidget>
#include <functional>

#include "velcor/dialogs/general_data_range_checks.h"
#include "velcor/navigator/ui/navigator_defaults_page.h"
#include "velcor/network/network_defaults_apply.h"
#include "velcor/oracle/service_progress.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace velcor::tables {
class TDBBaseEngine;
}
namespace velcor::core {
class NumericKeyFilter;
}

namespace velcor::network {

class TNetworkLists;

// What the page needs of the running program.
struct TNetworkDefaultsPageServices {
  std::function<tables::TDBBaseEngine*()> Engine;
  std::function<const TNetworkLists*()> Lists;
  std::function<bool()> IsAdministrator;
  // The optimiser meter over a maintenance job: true when it finished.
  std::function<JobEnd(qint64 commandId)> WatchMaintenanceJob;
  // The "User supplies RHD" dialog on the network defaults: true on OK
  // with its construction code and RHD.
  std::function<bool(int& code, double& rhd)> AskUserSuppliedRhd;
};

class TNetworkDefaultsPage : public QWidget,
                             public navigator::NavigatorDefaultsPage,
                             private dialogs::GeneralDataRangeChecks,
                             private TNetworkDefaultsApplyHost,
                             private oracle::TServiceProgress {
  Q_OBJECT
 public:
  TNetworkDefaultsPage(navigator::NetworkDefaultsState& state, TNetworkDefaultsPageServices services,
                       QWidget* parent = nullptr);

  void EnterPage() override;
  void ConvertDuctbankUnits() override { ConvertDefaultsDuctbankUnits(); }
  oracle::TServiceProgress* ResultsCleaningProgress() override { return this; }

  void LoadNetworkDefaultsPage();
  void DefaultsResetButtonClick() { LoadNetworkDefaultsPage(); }
  bool ValidateNetworkDefaults();
  void DefaultsApplyButtonClick();
  void ConvertDefaultsDuctbankUnits();
  void DefaultsGeneralEditChange();
  void DefaultsRadioButtonChange();
  void DefaultsUsePrimaryLoadFactorCBClick();
  void DefaultsUsePrimaryLossFactorCBClick();
  void DefaultsDuctbankDataDuctbankCBChange();
  void EditDefaultsUserSuppliedRhd();
  void DefaultsOptimizerSettingsUpperDuctsReservedCBClick();
  void DefaultsStartOptimizerCBClick();
  void DefaultNetworkFactorsButtonClick();
  // The character an edit takes for `key` (a comma becomes a point); a null
  // one drops it.
  QChar DefaultsGeneralEditKeyPress(QLineEdit& edit, QChar key);
  static bool IsNumericKeyAllowed(QChar key, const QString& text, bool wholeTextSelected);

  QLabel* ImportedAsLabel = nullptr;
  QTabWidget* DefaultsPageControl = nullptr;
  QWidget* GeneralDataTabSheet = nullptr;
  QWidget* DuctbankDataTabSheet = nullptr;
  QWidget* SpecificInstallationDataTabSheet = nullptr;
  QWidget* OptimizerSettingsTabSheet = nullptr;
  QLineEdit* DefaultsGeneralDataAmbientEdit = nullptr;
  QLineEdit* DefaultsGeneralDataNativeSoilEdit = nullptr;
  QLabel* DefaultsDuctbankDataXCentreLabel = nullptr;
  QLineEdit* DefaultsDuctbankDataXCentreEdit = nullptr;
  QLabel* DefaultsDuctbankDataYDepthLabel = nullptr;
  QLabel* DefaultsDuctbankDataYDepthLabel2 = nullptr;
  QLineEdit* DefaultsDuctbankDataYDepthEdit = nullptr;
  QLineEdit* DefaultsDuctbankDataThermalEdit = nullptr;
  QComboBox* DefaultsDuctbankDataDuctbankCB = nullptr;
  QRadioButton* DefaultsSpecDataPrimarySinglePointBondedRB = nullptr;
  QRadioButton* DefaultsSpecDataPrimaryTwoPointBondedRB = nullptr;
  QRadioButton* DefaultsSpecDataSecondarySinglePointBondedRB = nullptr;
  QRadioButton* DefaultsSpecDataSecondaryTwoPointBondedRB = nullptr;
  QCheckBox* DefaultsUsePrimaryLoadFactorCB = nullptr;
  QLabel* DefaultsPrimaryLoadFactorLabel = nullptr;
  QLineEdit* DefaultsPrimaryLoadFactorEdit = nullptr;
  QCheckBox* DefaultsUsePrimaryLossFactorCB = nullptr;
  QLabel* DefaultsLossFactorLabel = nullptr;
  QLabel* DefaultsLossFormulaLabel = nullptr;
  QLabel* DefaultsLossLegendLabel = nullptr;
  QLineEdit* DefaultsLossFactorEdit = nullptr;
  QLineEdit* DefaultsSecondaryLoadFactorEdit = nullptr;
  QLineEdit* DefaultsSecondaryLossFactorEdit = nullptr;
  QPushButton* DefaultNetworkFactorsButton = nullptr;
  QGroupBox* DefaultsOptimizerSettingsConfigurationRG = nullptr;
  QButtonGroup* ConfigurationButtons = nullptr;
  QCheckBox* DefaultsOptimizerSettingsUpperDuctsReservedCB = nullptr;
  QCheckBox* DefaultsStartOptimizerCB = nullptr;
  QPushButton* DefaultsApplyButton = nullptr;
  QPushButton* DefaultsResetButton = nullptr;
  QWidget* DefaultsProgressBarPanel = nullptr;
  QLabel* DefaultsProgressBarLabel = nullptr;
  QLabel* DefaultsProgressBarLabel2 = nullptr;
  QProgressBar* DefaultsProgressBar = nullptr;

  // The marks of the two boxes that alone enabled "&Apply changes".
  int StartOptimizerMark() const { return startOptimizerMark_; }
  int UpperDuctsMark() const { return upperDuctsMark_; }

 private:
  // The apply's questions and steps.
  bool IsAdministrator() override;
  void Warn(const QString& text) override;
  void ShowError(const QString& text) override;
  bool Confirm(const QString& text) override;
  bool Validate() override { return ValidateNetworkDefaults(); }
  TNetworkDefaultsPageValues PageValues() override;
  double FootToMeterFactor() override;
  void ShowProgress(bool shown) override;
  JobEnd WatchMaintenanceJob(qint64 commandId) override;
  bool CleanAllResults() override;
  void SectionStatusesChanged() override;
  // The progress of the results cleaning.
  void Reset(int maximum) override;
  void Step() override;
  void ShowLabel(const QString& text) override;

  void CreateControls();
  QLineEdit* NumericEdit(QWidget* parent);
  QList<QLineEdit*> Edits() const;
  void ShowEditValue(QLineEdit* edit, double value, int decimals);
  void ClearMarksAndEnableApply();
  void SetDuctbankLengthCaptions(bool metric);
  int ConfigurationIndex() const;
  void SetConfigurationIndex(int index);
  // nullptr without the server engine: the page then does nothing.
  tables::TDBBaseEngine* Engine() const;

  navigator::NetworkDefaultsState& state_;
  TNetworkDefaultsPageServices services_;
  core::NumericKeyFilter* keyFilter_ = nullptr;
  QLineEdit* zeroHeight_ = nullptr;  // the depth check's duct-bank height
  bool loading_ = false;
  int ductConstructionTag_ = 0;
  int configurationTag_ = 0;
  QString upperDuctsHint_;
  int startOptimizerMark_ = 0;
  int upperDuctsMark_ = 0;
};

}  // namespace velcor::network
