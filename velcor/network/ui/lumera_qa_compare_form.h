#pragma once
// "Compare results for QA": which sections, on which database, into which
// folders and in batch mode or not. Shrunk by its caller (a height of 250
// or less) it is a plain chooser of a group of sections; with its
// synchronisation group shown it chooses the sections to synchronise.

#include <QDialog>

#include "velcor/network/ui/section_dialogs.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace velcor::network {

class TLumeraQACompareForm : public QDialog {
  Q_OBJECT
 public:
  explicit TLumeraQACompareForm(QWidget* parent = nullptr);

  void SetAnalysisKind(int kind) { analysisKind_ = kind; }
  void SetQAScope(int scope) { QASectionsRG.SetItemIndex(scope); }
  int GetQAScope() const { return QASectionsRG.ItemIndex(); }
  // Switches to the synchronisation chooser and selects `scope`.
  void ShowSynchronizationScope(int scope);
  int GetSynchronizationScope() const { return SynchroSectionsRG.ItemIndex(); }

  // 1 after a valid "&Ok", 2 after "&Cancel".
  int ShowModal() { return exec(); }
  void OkButtonClick();
  void PCQAonOracleCBClick();
  void UnixQAonOracleCBClick();
  void StartInBatchModeCBClick();

  TRadioGroup QASectionsRG;
  QCheckBox* PCQAonOracleCB = nullptr;
  QLineEdit* DirectoryForVelcorInputDataFilesEdit = nullptr;
  QCheckBox* UnixQAonOracleCB = nullptr;
  QLineEdit* DirectoryForVelcorInputDataFilesUnixEdit = nullptr;
  QLineEdit* DirectoryForLumeraInputDataFilesEdit = nullptr;
  TRadioGroup SynchroSectionsRG;
  QCheckBox* StartInBatchModeCB = nullptr;
  QRadioButton* BaseCaseRB = nullptr;
  QRadioButton* FirstContingencyRB = nullptr;
  QCheckBox* QAEngineCB = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PlaceButtons();
  bool Refuse(QLineEdit* edit, const QString& text);
  int analysisKind_ = 1;
};

}  // namespace velcor::network
