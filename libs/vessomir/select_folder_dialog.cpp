/*
 * Lets the user walk a file system model in a list or type a path, and turns the result into a
 * selected path. OpenFolder moves the list's root, and the path box follows through
 * OnFolderChange; the reverse does not hold, as typed text leaves the list alone and is read only
 * by OnSelect. OnSelect runs its checks in order and either returns with the dialog still open or
 * stores the path and ends the modal loop that DoModal started.
 */
#include "libs/vessomir/select_folder_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstring>
#include <vector>

#include "libs/vessomir/dialog_controls.h"
#include "libs/vessomir/gmsg.h"
#include "libs/vessomir/message_box_style.h"
#include "platform/os/files.h"
#include "platform/os/paths.h"

namespace vessomir {
namespace {

constexpr unsigned short kMustExistMessage = 1089;

struct FilterPair {
  QString description;
  QStringList patterns;
};

// Walks the packed strings two at a time. "Text", NUL, "*.txt;*.log", NUL, NUL gives one pair:
// description "Text" with the patterns "*.txt" and "*.log". The closing second NUL is what stops
// the loop, so a list without it would be read past its end.
std::vector<FilterPair> FilterPairs(const char* filter) {
  std::vector<FilterPair> pairs;
  if (!filter) return pairs;
  for (const char* at = filter; *at;) {
    const QString description = QString::fromUtf8(at);
    at += std::strlen(at) + 1;
    // A description with no pattern after it ends the list and is dropped.
    if (!*at) break;
    pairs.push_back({description, QString::fromUtf8(at).split(';', Qt::SkipEmptyParts)});
    at += std::strlen(at) + 1;
  }
  return pairs;
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// A doubled separator anywhere but at the start (a network path) is no folder.
bool HasDoubledSeparator(const std::string& path) {
  // Starting at 1 skips the pair formed by the first two characters: "//srv/x" passes, "a//b" does
  // not. Writing the bound as at + 1 < size keeps it right for an empty path, where size - 1 would
  // wrap round.
  for (std::size_t at = 1; at + 1 < path.size(); ++at)
    if (IsSeparator(path[at]) && IsSeparator(path[at + 1])) return true;
  return false;
}

}  // namespace

CSelectFolderDialog::CSelectFolderDialog(int showFiles, const char* title, const char* initialFolder,
                                         unsigned /*flags*/, const char* filter, QWidget* parent)
    : QDialog(parent), showFiles_(showFiles), title_(title ? title : "") {
  model_ = new QFileSystemModel(this);
  // Only NoDot is set, so ".." stays in the list as the way up to the parent folder.
  model_->setFilter(showFiles_ ? QDir::AllDirs | QDir::Files | QDir::NoDot : QDir::AllDirs | QDir::NoDot);
  // Files that miss the name filter are hidden instead of shown greyed out.
  model_->setNameFilterDisables(false);
  const std::vector<FilterPair> pairs = FilterPairs(filter);
  const bool fileTypes = showFiles_ && !pairs.empty();

  list_ = new QListView(this);
  list_->setModel(model_);
  SetControlId(list_, kFolderList);
  auto* currentLabel = new QLabel(QStringLiteral("Current Folder"), this);
  SetControlId(currentLabel, kCurrentFolderLabel);
  pathEdit_ = new QLineEdit(this);
  SetControlId(pathEdit_, kPathEdit);
  fileTypeLabel_ = new QLabel(QStringLiteral("Files of type:"), this);
  SetControlId(fileTypeLabel_, kFileTypeLabel);
  fileTypeList_ = new QComboBox(this);
  SetControlId(fileTypeList_, kFileTypeList);
  // The patterns travel as the item's data, which is where applyType finds them again.
  for (const FilterPair& pair : pairs) fileTypeList_->addItem(pair.description, pair.patterns);
  fileTypeLabel_->setVisible(fileTypes);
  fileTypeList_->setVisible(fileTypes);
  select_ = new QPushButton(QStringLiteral("Select"), this);
  SetControlId(select_, kSelect);
  select_->setDefault(true);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  SetControlId(cancel_, kCancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  auto* grid = new QGridLayout;
  grid->addWidget(currentLabel, 0, 0);
  grid->addWidget(pathEdit_, 0, 1);
  grid->addWidget(select_, 0, 2);
  grid->addWidget(fileTypeLabel_, 1, 0);
  grid->addWidget(fileTypeList_, 1, 1);
  grid->addWidget(cancel_, 1, 2);
  layout->addLayout(grid);
  setTabOrder(list_, pathEdit_);

  if (fileTypes) {
    const auto applyType = [this] { model_->setNameFilters(fileTypeList_->currentData().toStringList()); };
    connect(fileTypeList_, &QComboBox::currentIndexChanged, this, applyType);
    // The first addItem already made entry 0 current, before the signal was connected, so the
    // filter has to be applied once by hand.
    applyType();
  }
  connect(list_, &QListView::activated, this, &CSelectFolderDialog::OnActivated);
  connect(select_, &QPushButton::clicked, this, &CSelectFolderDialog::OnSelect);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  setWindowTitle(QString::fromStdString(title_));
  const std::string start = initialFolder && *initialFolder ? initialFolder : QDir::currentPath().toStdString();
  OpenFolder(start);
  // OpenFolder has just written the shown folder into the box; this puts the caller's own text
  // back. Without an initial folder the box ends up empty, and OnSelect then takes the folder the
  // list shows.
  pathEdit_->setText(QString::fromUtf8(initialFolder ? initialFolder : ""));
}

CSelectFolderDialog::~CSelectFolderDialog() = default;

void CSelectFolderDialog::SetTitle(const std::string& title) {
  title_ = title;
  setWindowTitle(QString::fromStdString(title_));
}

int CSelectFolderDialog::DoModal() { return exec() == QDialog::Accepted ? IDOK : IDCANCEL; }

// The list's root index is the one record of the current folder; no separate member has to be kept
// in step with it.
std::string CSelectFolderDialog::CurrentFolder() const {
  return QDir::toNativeSeparators(model_->filePath(list_->rootIndex())).toStdString();
}

void CSelectFolderDialog::OpenFolder(const std::string& folder) {
  const QString native = QString::fromStdString(platform::os::NativePath(folder));
  model_->setRootPath(native);
  list_->setRootIndex(model_->index(native));
  OnFolderChange();
}

void CSelectFolderDialog::OnFolderChange() { pathEdit_->setText(QString::fromStdString(CurrentFolder())); }

void CSelectFolderDialog::OnActivated(const QModelIndex& index) {
  // cleanPath resolves the ".." entry: activating it in "/a/b" yields "/a/b/..", which becomes
  // "/a". Activating a file does nothing.
  if (model_->isDir(index)) OpenFolder(QDir::cleanPath(model_->filePath(index)).toStdString());
}

void CSelectFolderDialog::OnSelect() {
  std::string path = pathEdit_->text().toStdString();
  if (path.empty()) path = CurrentFolder();
  WindowHandle self = this;
  if (HasDoubledSeparator(path)) {
    ShowOwnedMessageBox(self, "Invalid Folder", title_, MB_OK | MB_ICONHAND);
    return;
  }
  // The length test keeps a lone "/" from being cut to an empty path.
  if (path.size() > 1 && IsSeparator(path.back())) path.pop_back();
  if (!platform::os::FolderExists(path)) {
    const int answer = ShowOwnedMessageBox(
        self, path + "\n\nThis path does not exist. Do you want to create it?", title_, MB_YESNO | MB_ICONQUESTION);
    if (answer == IDYES) {
      platform::os::CreateFolders(platform::os::AddTrailingSeparator(path));
      // The folder is looked up again after the attempt, so this test, not the creation call's
      // result, decides whether it worked.
      if (!platform::os::FolderExists(path)) {
        ShowOwnedMessageBox(self, "Could not create folder:\n" + path, title_, MB_OK);
        return;
      }
    }
  }
  if (!mustExistFile_.empty() && !platform::os::PathExists(platform::os::AddTrailingSeparator(path) + mustExistFile_)) {
    std::string text;
    GMSG::getString(kMustExistMessage, text, mustExistFile_.c_str());
    ShowOwnedMessageBox(self, text, title_, MB_OK | MB_ICONHAND);
    return;
  }
  // Written only after the checks above, so a return from any of them leaves the earlier selected
  // path as it was.
  selectedPath_ = platform::os::AddTrailingSeparator(path);
  done(QDialog::Accepted);
}

}  // namespace vessomir
