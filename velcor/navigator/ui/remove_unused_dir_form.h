#pragma once
// The dialog that takes data folders off the navigator's folder list and
// out of the registry; no folder on disk is touched. Removals are held
// until OK.

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>

namespace velcor::navigator {

class TRemoveUnusedDirForm : public QDialog {
  Q_OBJECT

 public:
  explicit TRemoveUnusedDirForm(QWidget* owner);

  // The folders from the second on; the first is never offered.
  void LoadDirectories(const QStringList& folders);
  // Takes the removed folders off the combo box's items.
  void ApplyRemovals(QComboBox& comboBox) const;

  void FormShow();
  void DirListBoxClick();
  void RemoveSelectedButtonClick();
  void RemoveAllButtonClick();
  void FindAllUnexistingDirCBClick();
  void OkButtonClick();
  void CancelButtonClick() { reject(); }

  QLabel* Label1;
  QListWidget* DirListBox;
  QPushButton* RemoveSelectedButton;
  QPushButton* RemoveAllButton;
  QCheckBox* FindAllUnexistingDirCB;
  QPushButton* OkButton;
  QPushButton* CancelButton;
  QStringList RemovedDirectories;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void EnableRemoveButtons(bool enabled);
};

}  // namespace velcor::navigator
