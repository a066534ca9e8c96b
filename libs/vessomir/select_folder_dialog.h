#pragma once
// The folder chooser: a list of folders (and files, when asked), the current
// folder in an editable path box where a folder may also be typed, and
// Select. A typed folder that is missing may be created; with a must-exist
// file name, only a folder holding that file is accepted.

#include <QDialog>
#include <string>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListView;
class QModelIndex;
class QPushButton;

namespace vessomir {

class CSelectFolderDialog : public QDialog {
 public:
  enum Control : unsigned { kSelect = 1, kCancel = 2, kFolderList = 1120, kFileTypeLabel = 1089,
                            kFileTypeList = 1136, kCurrentFolderLabel = 1090, kPathEdit = 102 };

  // `filter` is a double-NUL-terminated list of description and pattern
  // pairs; `flags` are kept for the callers that pass them.
  explicit CSelectFolderDialog(int showFiles = 0, const char* title = nullptr, const char* initialFolder = nullptr,
                               unsigned flags = 6, const char* filter = nullptr, QWidget* parent = nullptr);
  ~CSelectFolderDialog() override;

  // IDOK (1) when a folder was accepted, IDCANCEL (2) otherwise.
  int DoModal();
  void setMustExistFile(const std::string& name) { mustExistFile_ = name; }
  void SetTitle(const std::string& title);
  void SetSelectedPath(const char* path) { selectedPath_ = path ? path : ""; }
  // The accepted folder with one trailing separator; empty when none was accepted.
  std::string GetSelectedPath() const { return selectedPath_; }
  // The folder the list shows.
  std::string CurrentFolder() const;
  void OpenFolder(const std::string& folder);

 private:
  void OnFolderChange();
  void OnSelect();
  void OnActivated(const QModelIndex& index);

  std::string mustExistFile_;
  int showFiles_;
  std::string selectedPath_;
  QLineEdit* pathEdit_;
  std::string title_;
  QFileSystemModel* model_;
  QListView* list_;
  QLabel* fileTypeLabel_;
  QComboBox* fileTypeList_;
  QPushButton* select_;
  QPushButton* cancel_;
};

}  // namespace vessomir
