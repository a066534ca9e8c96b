/*
 * Shows a folder tree that reads the disk one level at a time, as folders are opened or a path is
 * walked down. Each tree item carries its path and a mark telling whether its children were read;
 * FillChildren sets that mark, and both the expand signal and SelectFolder rely on it. Run either
 * executes the dialog modally or, when an answer function is installed, lets that function act on
 * the shown dialog in the user's place.
 */
#include "platform/ui/folder_browser_dialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <utility>

namespace platform::ui {
namespace {

constexpr int kPathRole = Qt::UserRole;
constexpr int kFilledRole = Qt::UserRole + 1;

// One function shared by the whole program; while it is empty, Run waits for a real user.
std::function<bool(FolderBrowserDialog&)>& Answerer() {
  static std::function<bool(FolderBrowserDialog&)> answerer;
  return answerer;
}

// Gives paths one spelling so that they can be compared as text: "/home/a/../b/" becomes
// "/home/b". The length test keeps the root "/" from being chopped to nothing.
QString CleanFolder(const QString& path) {
  QString clean = QDir::cleanPath(QDir::fromNativeSeparators(path));
  if (clean.size() > 1 && clean.endsWith(QLatin1Char('/'))) clean.chop(1);
  return clean;
}

// The item has no parent yet; the tree or item it is added to takes ownership.
QTreeWidgetItem* NewFolderItem(const QString& name, const QString& path) {
  auto* item = new QTreeWidgetItem(QStringList{name});
  item->setData(0, kPathRole, path);
  item->setData(0, kFilledRole, false);
  // Until it is opened, a folder shows that it may hold others.
  item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
  return item;
}

}  // namespace

FolderBrowserDialog::FolderBrowserDialog(QWidget* owner, const QString& rootFolder, const QString& title,
                                         bool statusLine)
    : QDialog(owner), root_(rootFolder.isEmpty() ? QStringLiteral("/") : CleanFolder(rootFolder)) {
  setWindowTitle(tr("Browse for Folder"));
  titleLabel_ = new QLabel(title, this);
  titleLabel_->setWordWrap(true);
  statusLabel_ = new QLabel(this);
  statusLabel_->setVisible(statusLine);
  tree_ = new QTreeWidget(this);
  tree_->setHeaderHidden(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  okButton_ = buttons->button(QDialogButtonBox::Ok);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    // With OK disabled or no folder highlighted, the dialog simply stays open.
    if (okButton_->isEnabled() && !SelectedFolder().isEmpty()) accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(titleLabel_);
  layout->addWidget(statusLabel_);
  layout->addWidget(tree_, 1);
  layout->addWidget(buttons);
  resize(360, 420);

  QTreeWidgetItem* top = NewFolderItem(root_, root_);
  tree_->addTopLevelItem(top);
  // Filled by hand, since itemExpanded is connected only below and the expansion here would not
  // trigger it.
  FillChildren(top);
  top->setExpanded(true);
  connect(tree_, &QTreeWidget::itemExpanded, this, &FolderBrowserDialog::FillChildren);
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
    if (current) emit SelectionChanged(current->data(0, kPathRole).toString());
  });
}

void FolderBrowserDialog::FillChildren(QTreeWidgetItem* item) {
  if (item->data(0, kFilledRole).toBool()) return;
  // Marked before reading, so each folder is read once; folders created on disk afterwards do not
  // appear under it.
  item->setData(0, kFilledRole, true);
  const QString path = item->data(0, kPathRole).toString();
  const QFileInfoList folders =
      QDir(path).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
  for (const QFileInfo& folder : folders) item->addChild(NewFolderItem(folder.fileName(), folder.filePath()));
  // An opened folder that proved empty now loses its expand arrow.
  item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

// An exact match wins over one that differs in case. With children "Data" and "data", "data" finds
// the second, while "DATA" finds whichever comes first.
QTreeWidgetItem* FolderBrowserDialog::ChildNamed(QTreeWidgetItem* parent, const QString& name) {
  FillChildren(parent);
  QTreeWidgetItem* folded = nullptr;
  for (int i = 0; i < parent->childCount(); ++i) {
    QTreeWidgetItem* child = parent->child(i);
    if (child->text(0) == name) return child;
    if (!folded && child->text(0).compare(name, Qt::CaseInsensitive) == 0) folded = child;
  }
  return folded;
}

bool FolderBrowserDialog::SelectFolder(const QString& path) {
  const QString folder = CleanFolder(QFileInfo(QDir::fromNativeSeparators(path)).absoluteFilePath());
  if (path.trimmed().isEmpty()) return false;
  QString below;
  if (folder == root_) {
    below.clear();
  } else if (root_ == QLatin1String("/")) {
    below = folder.mid(1);
  } else if (folder.startsWith(root_ + QLatin1Char('/'), Qt::CaseInsensitive)) {
    below = folder.mid(root_.size() + 1);
  } else {
    return false;
  }
  QTreeWidgetItem* item = tree_->topLevelItem(0);
  // For the root itself there are no names, so the loop is skipped and the top item is chosen. A
  // missing name returns before the highlight or any expansion changes.
  for (const QString& name : below.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    item = ChildNamed(item, name);
    if (!item) return false;
  }
  // Only the folders above the item are opened, not the item itself.
  for (QTreeWidgetItem* parent = item->parent(); parent; parent = parent->parent()) parent->setExpanded(true);
  tree_->setCurrentItem(item);
  tree_->scrollToItem(item);
  return true;
}

QString FolderBrowserDialog::SelectedFolder() const {
  const QTreeWidgetItem* item = tree_->currentItem();
  return item ? item->data(0, kPathRole).toString() : QString();
}

void FolderBrowserDialog::SetStatusText(const QString& text) { statusLabel_->setText(text); }
QString FolderBrowserDialog::StatusText() const { return statusLabel_->text(); }
void FolderBrowserDialog::EnableOk(bool enabled) { okButton_->setEnabled(enabled); }
bool FolderBrowserDialog::OkEnabled() const { return okButton_->isEnabled(); }
QString FolderBrowserDialog::Title() const { return titleLabel_->text(); }

bool FolderBrowserDialog::Run() {
  // Raised before the dialog is shown, so a handler can set the first selection, status text or OK
  // state.
  emit Initialized();
  if (Answerer()) {
    show();
    // The answer is held to the same conditions as a click on OK.
    const bool chosen = Answerer()(*this) && OkEnabled() && !SelectedFolder().isEmpty();
    hide();
    return chosen;
  }
  return exec() == QDialog::Accepted;
}

// The replaced answer is kept for the destructor to put back, so nested objects must end in
// reverse order of creation.
FolderBrowserAnswerer::FolderBrowserAnswerer(Answer answer) : previous_(std::exchange(Answerer(), std::move(answer))) {}

FolderBrowserAnswerer::~FolderBrowserAnswerer() { Answerer() = std::move(previous_); }

}  // namespace platform::ui
