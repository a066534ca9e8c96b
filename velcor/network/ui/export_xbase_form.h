#pragma once
// "Export sections to XBASE format": the standalone program's folder and the
// target folder, the group of sections, append or overwrite and the
// libraries. "&Export" checks both folders, prepares the target and hands
// it to the program to open as an xBase database before closing.

#include <QDialog>
#include <functional>

#include "velcor/network/ui/section_dialogs.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace velcor::network {

class TExportXBASEForm : public QDialog {
  Q_OBJECT
 public:
  explicit TExportXBASEForm(QWidget* parent = nullptr);

  void SetApplicationFolder(const QString& folder);
  QString GetApplicationFolder() const;
  void SetTargetFolder(const QString& folder);
  QString GetTargetFolder() const;
  // 0 selected in the window, 1 in the window.
  void SetSectionGroup(int group) { GroupSectionsToExportRG.SetItemIndex(group); }
  int GetSectionGroup() const { return GroupSectionsToExportRG.ItemIndex(); }
  // 0 append, 1 overwrite.
  void SetCopyMode(int mode) { CopySectionModeRG.SetItemIndex(mode); }
  int GetCopyMode() const { return CopySectionModeRG.ItemIndex(); }
  void SetCopyAllLibraries(bool on);
  bool GetCopyAllLibraries() const;

  // 1 after a successful "&Export", 2 after "&Close".
  int ShowModal() { return exec(); }
  void ExportButtonClick();
  void VelcorBrowseButtonClick();
  void XBASEBrowseButtonClick();

  // The running program's folder whose empty tables are copied.
  QString ProgramFolder;
  // Opens the prepared target as the xBase database, empties the tables
  // of the chosen sets and goes back to the server engine.
  std::function<void(const QString& targetFolder, bool overwrite, bool copyLibraries)> OpenExportDatabase;

  QLineEdit* VelcorDirEdit = nullptr;
  QPushButton* VelcorBrowseButton = nullptr;
  QLineEdit* XBASEDirEdit = nullptr;
  QPushButton* XBASEBrowseButton = nullptr;
  TRadioGroup GroupSectionsToExportRG;
  TRadioGroup CopySectionModeRG;
  QCheckBox* CopyAllLibariesCB = nullptr;
  QPushButton* ExportButton = nullptr;
  QPushButton* CloseButton = nullptr;

 private:
  void Browse(QLineEdit* edit, const QString& title);
};

}  // namespace velcor::network
