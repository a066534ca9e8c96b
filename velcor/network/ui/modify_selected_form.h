#pragma once
// "Apply changes to selected sections": changes a group of installation
// values of the tagged sections of the Network page at once, or returns
// them to the network's import defaults. Each section's rows are written
// in one transaction; a section the server refuses keeps its data and is
// named at the end.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <functional>

#include "velcor/dialogs/general_data_range_checks.h"
#include "velcor/network/section_modifications.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace velcor::tables {
class TDBBaseEngine;
}
namespace velcor::core {
class NumericKeyFilter;
}

namespace velcor::network {

class TParvoSectionInfo;
class TParvoSectionInfoList;
class TParvoSectionTagList;

// What the dialog needs of the running program.
struct TModifySelectedServices {
  // The import defaults of a case (installation type 1).
  std::function<void(int caseId, QVariantList& defaults)> LoadDefaults;
  // The "User supplies RHD" dialog from a code and RHD: true on OK.
  std::function<bool(int& code, double& rhd)> AskUserSuppliedRhd;
  std::function<tables::TDBBaseEngine*()> Engine;
  std::function<QString()> CurrentUserId;
  // The section's analysis status reset in memory and on the server.
  std::function<void(TParvoSectionInfo& section)> ResetSectionStatus;
};

class TModifySelectedForm : public QDialog, private dialogs::GeneralDataRangeChecks {
  Q_OBJECT
 public:
  explicit TModifySelectedForm(TModifySelectedServices services, QWidget* parent = nullptr);

  void SetCaseId(int caseId) { caseId_ = caseId; }
  void SetSelectedLineCount(int count) { selectedLineCount_ = count; }
  // Preview lines of the selected list lines and of the tagged sections.
  void SetSectionLists(const QStringList& selectedLines, const QStringList& taggedSections);

  // Every tagged section, in tag order.
  void ApplyToTaggedSections(const TParvoSectionTagList& tags, TParvoSectionInfoList& sections, QLabel& label,
                             QProgressBar& bar);
  // The tagged sections among the lines of the list box, in list order.
  void ApplyToListedTaggedSections(const QListWidget& listBox, const TParvoSectionTagList& tags, QLabel& label,
                                   QProgressBar& bar, TParvoSectionInfoList& sections);

  // The handlers.
  void FormShow();
  void ShowActualDefaultsButtonClick() { ShowImportDefaults(true, -1); }
  // A change of the item's control (-1: none of them, only Apply is set).
  void GeneralEditChange(int changedItem = -1);
  void GeneralModifyClick();
  void RestoreImportDefaultsCBClick();
  void GeneralRestoreClick(int item);
  void RestoreAllCBClick();
  void ModifySelectedInWindowCBClick();
  void DefaultsUsePrimaryLoadFactorCBClick();
  void DefaultsUsePrimaryLossFactorCBClick();
  void DefaultsDuctbankDataDuctbankCBChange();
  void ApplyButtonClick();

  bool IsRestoreMode() const;
  // What the dialog would write.
  TSectionModifications Modifications() const;
  const QVariantList& ImportDefaults() const { return defaults_; }

  QCheckBox* RestoreImportDefaultsCB = nullptr;
  QCheckBox* RestoreAllCB = nullptr;
  QPushButton* ShowActualDefaultsButton = nullptr;
  QTabWidget* PageControl = nullptr;
  QWidget* GeneralDataTabSheet = nullptr;
  QWidget* DuctbankDataTabSheet = nullptr;
  QWidget* SpecificInstallationDataTabSheet = nullptr;
  QWidget* OptimizerSettingsTabSheet = nullptr;
  QLineEdit* DefaultsGeneralDataAmbientEdit = nullptr;
  QLineEdit* DefaultsGeneralDataNativeSoilEdit = nullptr;
  QLabel* DefaultsDuctbankDataXCentreLabel = nullptr;
  QLineEdit* DefaultsDuctbankDataXCentreEdit = nullptr;
  QLabel* DefaultsDuctbankDataYDepthLabel2 = nullptr;
  QLineEdit* DefaultsDuctbankDataYDepthEdit = nullptr;
  QLineEdit* DefaultsDuctbankDataThermalEdit = nullptr;
  QComboBox* DefaultsDuctbankDataDuctbankCB = nullptr;
  QCheckBox* DefaultsUsePrimaryLoadFactorCB = nullptr;
  QLineEdit* DefaultsPrimaryLoadFactorEdit = nullptr;
  QLineEdit* DefaultsSecondaryLoadFactorEdit = nullptr;
  QCheckBox* DefaultsUsePrimaryLossFactorCB = nullptr;
  QLineEdit* DefaultsLossFactorEdit = nullptr;
  QList<QLabel*> LossFormulaLabels;
  QLineEdit* DefaultsSecondaryLossFactorEdit = nullptr;
  QRadioButton* DefaultsSpecDataPrimarySinglePointBondedRB = nullptr;
  QRadioButton* DefaultsSpecDataPrimaryTwoPointBondedRB = nullptr;
  QRadioButton* DefaultsSpecDataSecondarySinglePointBondedRB = nullptr;
  QRadioButton* DefaultsSpecDataSecondaryTwoPointBondedRB = nullptr;
  QButtonGroup* DefaultsOptimizerSettingsConfigurationRG = nullptr;
  QCheckBox* DefaultsOptimizerSettingsUpperDuctsReservedCB = nullptr;
  std::array<QCheckBox*, kModifyItemCount> ModifyBoxes{};
  std::array<QCheckBox*, kModifyItemCount> RestoreBoxes{};
  QCheckBox* ModifySelectedInWindowCB = nullptr;
  QComboBox* SectionsListCB = nullptr;
  QPushButton* ApplyButton = nullptr;
  QPushButton* CancelButton = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Shows the defaults: pressed from the button, for every item (item -1)
  // or for one restore box's item.
  void ShowImportDefaults(bool fromButton, int item);
  void ShowItemDefault(int item);
  void CreateControls();
  QLineEdit* NumericEdit(QWidget* parent);
  QCheckBox* ItemBoxes(int item, const char* modifyName, const char* restoreName, QWidget* parent);
  // The entry of an item, nullptr for the items without an edit.
  QLineEdit* ItemEdit(int item) const;
  bool ItemDiffers(int item) const;
  bool AnyModifyChecked() const;
  bool AnyRestoreChecked() const;
  int DuctConstructionCode() const;
  void FillSectionsList();
  // Runs the sections given by id, in order.
  void ApplyToSections(const QList<QPair<QString, int>>& keys, TParvoSectionInfoList& sections, QLabel& label,
                       QProgressBar& bar);

  struct Snapshot {
    QStringList Texts;
    int DuctIndex = 0;
    int DuctCode = 0;
    double Rhd = 0.0;
    bool PrimaryLoadFromTable = false;
    bool PrimaryLossFromTable = false;
    bool PrimaryTwoPoint = false;
    bool SecondaryTwoPoint = false;
    int Optimiser = 0;
    bool UpperDucts = false;
    std::array<bool, kModifyItemCount> Ticked{};
  };
  Snapshot TakeSnapshot() const;
  void PutSnapshot(const Snapshot& snapshot);

  TModifySelectedServices services_;
  core::NumericKeyFilter* keyFilter_ = nullptr;
  QLineEdit* zeroHeight_ = nullptr;
  QVariantList defaults_;
  Snapshot snapshot_;
  Snapshot shownDefaults_;
  QStringList selectedLines_;
  QStringList taggedLines_;
  int caseId_ = 0;
  int selectedLineCount_ = 0;
  int userDuctCode_ = 0;
  double userRhd_ = 0.0;
  bool loading_ = false;
  bool shown_ = false;
};

}  // namespace velcor::network
