#pragma once
// The two dialogs of the network report commands: which sections and kinds a
// report operation covers ("Prepare Reports"), and the three report folders
// ("Report Configuration").

#include <QDialog>
#include <QVariantList>

#include "velcor/network/ui/section_dialogs.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velcor::network {

class TPrepareReportForm : public QDialog {
  Q_OBJECT
 public:
  explicit TPrepareReportForm(QWidget* parent = nullptr);

  int GetSectionScope() const { return PrepareSectionsRG.ItemIndex(); }
  // 1, 2, 3, 5 and 15 for each checked box, then -1.
  QVariantList GetAnalysisKinds() const;
  // The chosen number while the list is shown, else 500.
  int GetMaxWorstContingencies() const;
  int GetParameterFilterIndex() const;
  bool IsHighlightedContingenciesChecked() const;
  bool IsLoadedNetworksReportChecked() const;
  bool IsAllNetworksReportChecked() const;
  // The parameter filter's items: "All", then one per engine parameter set.
  void FillParameterFilter(const QStringList& parameterSets);

  TRadioGroup PrepareSectionsRG;
  QCheckBox* SSAnalysisDesignRunCB = nullptr;
  QCheckBox* SSAnalysisTempRunCB = nullptr;
  QCheckBox* SSAnalysisTempInitialRunCB = nullptr;
  QCheckBox* TrAnalysisOpt1CB = nullptr;
  QCheckBox* TrAnalysisOpt6CB = nullptr;
  QCheckBox* AllAnalysisCB = nullptr;
  QLabel* MaximumContingenciesToReportLabel = nullptr;
  QComboBox* MaxWorstContingenciesCB = nullptr;
  QLabel* Opt1SimulationParametersFilterLabel = nullptr;
  QComboBox* Opt1SimulationParametersFilterCB = nullptr;
  QGroupBox* TrOpt1FilterGroupBox = nullptr;
  QCheckBox* ViewSectionsNoSolutionFoundCB = nullptr;
  QCheckBox* ReportAllSectionsLoadedNoSolutionFoundCB = nullptr;
  QCheckBox* ReportAllSectionsNoSolutionFoundCB = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  QList<QCheckBox*> AnalysisBoxes() const;
  void AnalysisBoxClick();
};

// Design run, temperature run, transient.
inline constexpr int kReportFolderCount = 3;

class TReportConfigurationForm : public QDialog {
  Q_OBJECT
 public:
  explicit TReportConfigurationForm(QWidget* parent = nullptr);

  void SetReportType(int type) { reportType_ = type; }
  void SetDesignRunFolder(const QString& folder);
  void SetTemperatureRunFolder(const QString& folder);
  void SetTransientRunFolder(const QString& folder);
  QString GetDesignRunFolder() const;
  QString GetTemperatureRunFolder() const;
  QString GetTransientRunFolder() const;
  // All three given and existing (missing ones are created); with messages
  // the first failing entry is named and focused.
  bool CheckReportFolders(bool showMessages);
  // "&Ok": the check with messages, then the folders into the registry.
  void OkButtonClick();

  QLineEdit* SSReportPDFDesignRunCB = nullptr;
  QLineEdit* SSReportPDFTempRunCB = nullptr;
  QLineEdit* TRReportPDFTempRunCB = nullptr;
  QPushButton* BrowseButtons[kReportFolderCount] = {};
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  void Browse(QLineEdit* entry);
  int reportType_ = 0;
};

}  // namespace velcor::network
