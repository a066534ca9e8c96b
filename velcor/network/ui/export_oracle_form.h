#pragma once
// "Export to ORACLE database": the group of sections, the destination
// logon, the copy mode and whether analysis results are copied, for the
// network export items' copy job.

#include <QDialog>

#include "velcor/network/ui/section_dialogs.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace velcor::network {

class TExportORACLEForm : public QDialog {
  Q_OBJECT
 public:
  explicit TExportORACLEForm(QWidget* parent = nullptr);

  // 0 selected in the window, 1 selected, 2 in the window, 3 loaded.
  void SetSectionGroup(int group) { GroupSectionsToExportRG.SetItemIndex(group); }
  int GetSectionGroup() const { return GroupSectionsToExportRG.ItemIndex(); }
  // 0 update existing, 1 import new (clear all).
  void SetCopyMode(int mode) { CopySectionModeRG.SetItemIndex(mode); }
  int GetCopyMode() const { return CopySectionModeRG.ItemIndex(); }
  void SetCopyAllResults(bool on);
  bool GetCopyAllResults() const;
  void SetUserName(const QString& v);
  QString GetUserName() const;
  void SetPassword(const QString& v);
  QString GetPassword() const;
  void SetDatabaseName(const QString& v);
  QString GetDatabaseName() const;

  // 1 after a valid "&Export", 2 after "&Close".
  int ShowModal() { return exec(); }
  void ExportButtonClick();

  TRadioGroup GroupSectionsToExportRG;
  QGroupBox* TargetDestinationGB = nullptr;
  QLineEdit* UserNameEdit = nullptr;
  QLineEdit* PasswordEdit = nullptr;
  QLineEdit* DatabaseNameEdit = nullptr;
  TRadioGroup CopySectionModeRG;
  QCheckBox* CopyAllResultsCB = nullptr;
  QPushButton* ExportButton = nullptr;
  QPushButton* CloseButton = nullptr;

 private:
  bool ValidateLogon();
};

}  // namespace velcor::network
