#pragma once
// The modal folder chooser: a tree of folders under a root, a title above it,
// an optional status line, an OK button that the caller may disable, and a
// notice whenever the highlighted folder changes. A folder is its path text.

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace platform::ui {

class FolderBrowserDialog : public QDialog {
  Q_OBJECT

 public:
  // rootFolder empty: the whole file system.
  FolderBrowserDialog(QWidget* owner, const QString& rootFolder, const QString& title, bool statusLine);

  // Runs the dialog modally; Initialized is raised first. True when the user
  // chose a folder with OK; SelectedFolder() then names it.
  bool Run();

  // Highlights an existing folder below the root; false (and nothing changes) otherwise.
  bool SelectFolder(const QString& path);
  // The highlighted folder; empty when none.
  QString SelectedFolder() const;

  void SetStatusText(const QString& text);
  QString StatusText() const;
  void EnableOk(bool enabled);
  bool OkEnabled() const;
  QString Title() const;
  QString RootFolder() const { return root_; }

 signals:
  void Initialized();
  void SelectionChanged(const QString& folder);

 private:
  void FillChildren(QTreeWidgetItem* item);
  QTreeWidgetItem* ChildNamed(QTreeWidgetItem* parent, const QString& name);

  QString root_;
  QLabel* titleLabel_;
  QTreeWidget* tree_;
  QLabel* statusLabel_;
  QPushButton* okButton_;
};

// Tests answer the folder browser instead of the user while one of these lives:
// Run() shows the dialog, raises Initialized and calls the answer, which
// highlights folders as a user would and answers OK (true) or Cancel; OK
// counts only while the OK button is enabled.
class FolderBrowserAnswerer {
 public:
  using Answer = std::function<bool(FolderBrowserDialog&)>;
  explicit FolderBrowserAnswerer(Answer answer);
  ~FolderBrowserAnswerer();  // puts back the answer it replaced
  FolderBrowserAnswerer(const FolderBrowserAnswerer&) = delete;
  FolderBrowserAnswerer& operator=(const FolderBrowserAnswerer&) = delete;

 private:
  Answer previous_;
};

}  // namespace platform::ui
