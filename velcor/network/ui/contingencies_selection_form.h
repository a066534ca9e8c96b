#pragma once
// Which contingencies of each imported network a network solve covers: one
// check per contingency, kept per network in the current user's registry
// (one value per tag under "Software\Quom\Lumera\Contingencies\<network>")
// and in the network records of the navigator's tree.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace velcor::network {

// One network node of the tree, in tree order: its names and its
// contingency tags with their checked flags ("1" or "0"), the record the
// dialog writes back into.
struct TContingencyNetwork {
  QString BoroughName;
  QString NetworkName;
  QStringList ContingencyTags;
  QStringList Checked;
};

inline const QString kContingenciesRegistryKey = QStringLiteral("Software\\Quom\\Lumera\\Contingencies");

class TContingenciesSelectionForm : public QDialog {
  Q_OBJECT
 public:
  explicit TContingenciesSelectionForm(QWidget* parent = nullptr);

  void SetNetworkName(const QString& name) { networkName_ = name; }
  // The networks of the tree; after "&Apply" (result 1) their flags hold
  // the selection.
  void SetNetworks(std::vector<TContingencyNetwork>* networks) { networks_ = networks; }

  void FormShow();
  void NetworkCBChange();
  void NetworkPreviousButtonClick();
  void NextButtonClick();
  void SelectAllButtonClick();
  void UnselectAllButtonClick();
  void ApplyButtonClick();
  void CancelButtonClick();
  void FillNetworkList();
  bool StoreCheckedContingencies(int networkIndex);
  void SaveContingenciesSelection();

  QComboBox* NetworkCB = nullptr;
  QListWidget* CheckListBox = nullptr;
  QLabel* ContingencyTotalLabel = nullptr;
  QLabel* ProgressLabel = nullptr;
  QProgressBar* ProgressBar = nullptr;
  QPushButton* NetworkPreviousButton = nullptr;
  QPushButton* NextButton = nullptr;
  QPushButton* SelectAllButton = nullptr;
  QPushButton* UnselectAllButton = nullptr;
  QPushButton* ApplyButton = nullptr;
  QPushButton* CancelButton = nullptr;

 public:
  void reject() override { CancelButtonClick(); }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void SetAllChecked(bool checked);

  QString networkName_;
  std::vector<TContingencyNetwork>* networks_ = nullptr;
  std::vector<QStringList> selection_;  // per list item
  int lastShown_ = 0;
  bool filling_ = false;
};

}  // namespace velcor::network
