/*
 * Lets the user take working folders off the navigator's list in two stages. The navigator's
 * handler loads the list and runs the dialog, whose remove buttons move entries from the list box
 * to RemovedDirectories. OK then deletes the matching registry values, and after it the handler
 * removes the same folders from the combo box; Cancel changes neither. Folders are matched without
 * regard to case.
 */
#include "velcor/navigator/ui/remove_unused_dir_form.h"

#include "platform/os/files.h"
#include "platform/os/registry.h"
#include "velcor/core/data/data_folder_registry.h"
#include "velcor/navigator/ui/navigator_form.h"

namespace velcor::navigator {

TRemoveUnusedDirForm::TRemoveUnusedDirForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("RemoveUnusedDirForm"));
  setWindowTitle(QStringLiteral("Remove unused directories from the drop down list"));
  setFixedSize(512, 453);
  Label1 = new QLabel(QStringLiteral("List of working directories:"), this);
  Label1->setGeometry(8, 8, 300, 16);
  DirListBox = new QListWidget(this);
  DirListBox->setObjectName(QStringLiteral("DirListBox"));
  DirListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
  DirListBox->setGeometry(8, 26, 376, 350);
  RemoveSelectedButton = new QPushButton(QStringLiteral("&Remove Selected"), this);
  RemoveSelectedButton->setObjectName(QStringLiteral("RemoveSelectedButton"));
  RemoveSelectedButton->setGeometry(394, 26, 110, 26);
  RemoveAllButton = new QPushButton(QStringLiteral("Remove &All"), this);
  RemoveAllButton->setObjectName(QStringLiteral("RemoveAllButton"));
  RemoveAllButton->setGeometry(394, 60, 110, 26);
  FindAllUnexistingDirCB = new QCheckBox(QStringLiteral("Find all unexisting working directories"), this);
  FindAllUnexistingDirCB->setObjectName(QStringLiteral("FindAllUnexistingDirCB"));
  FindAllUnexistingDirCB->setGeometry(8, 384, 376, 20);
  OkButton = new QPushButton(QStringLiteral("&Ok"), this);
  OkButton->setObjectName(QStringLiteral("OkButton"));
  OkButton->setGeometry(330, 416, 84, 28);
  CancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  CancelButton->setGeometry(420, 416, 84, 28);
  // Nothing is selected yet; a click in the list or on the check box can enable the buttons later.
  EnableRemoveButtons(false);
  connect(DirListBox, &QListWidget::itemClicked, this, [this] { DirListBoxClick(); });
  connect(RemoveSelectedButton, &QPushButton::clicked, this, [this] { RemoveSelectedButtonClick(); });
  connect(RemoveAllButton, &QPushButton::clicked, this, [this] { RemoveAllButtonClick(); });
  connect(FindAllUnexistingDirCB, &QCheckBox::clicked, this, [this] { FindAllUnexistingDirCBClick(); });
  connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButtonClick(); });
}

void TRemoveUnusedDirForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TRemoveUnusedDirForm::EnableRemoveButtons(bool enabled) {
  RemoveSelectedButton->setEnabled(enabled);
  RemoveAllButton->setEnabled(enabled);
}

void TRemoveUnusedDirForm::LoadDirectories(const QStringList& folders) {
  // Starting at 1, a list of one folder or none leaves the list box empty.
  for (qsizetype i = 1; i < folders.size(); ++i) DirListBox->addItem(folders[i]);
}

// Runs at the show event, after LoadDirectories, so it resets the pending removals but must leave
// the list box filled.
void TRemoveUnusedDirForm::FormShow() {
  RemovedDirectories.clear();
  EnableRemoveButtons(false);
}

void TRemoveUnusedDirForm::DirListBoxClick() {
  if (DirListBox->count() > 0) EnableRemoveButtons(true);
}

void TRemoveUnusedDirForm::RemoveSelectedButtonClick() {
  // Goes from the last row up, since taking a row out shifts those below it. takeItem hands the
  // item over to the caller, which has to delete it.
  for (int i = DirListBox->count() - 1; i >= 0; --i) {
    if (!DirListBox->item(i)->isSelected()) continue;
    RemovedDirectories << DirListBox->item(i)->text();
    delete DirListBox->takeItem(i);
  }
  if (DirListBox->count() == 0) EnableRemoveButtons(false);
}

void TRemoveUnusedDirForm::RemoveAllButtonClick() {
  for (int i = 0; i < DirListBox->count(); ++i) RemovedDirectories << DirListBox->item(i)->text();
  DirListBox->clear();
  EnableRemoveButtons(false);
}

// Ticking selects the folders not found on disk and unticking deselects the same ones; the
// selection of existing folders stays as it was. The entries themselves stay until a remove button
// is pressed.
void TRemoveUnusedDirForm::FindAllUnexistingDirCBClick() {
  const bool select = FindAllUnexistingDirCB->isChecked();
  for (int i = 0; i < DirListBox->count(); ++i) {
    QListWidgetItem* item = DirListBox->item(i);
    if (!platform::os::FolderExists(item->text().toStdString())) item->setSelected(select);
  }
  EnableRemoveButtons(!DirListBox->selectedItems().isEmpty());
}

void TRemoveUnusedDirForm::OkButtonClick() {
  platform::os::Registry registry;
  std::vector<std::string> names = registry.ValueNames(core::kDataFolderRegistryKey);
  // Deletes at most one registry value for each removed entry. Its name leaves the list too, so a
  // folder stored twice and removed twice loses both values. The erase invalidates the iterator,
  // so the inner loop has to end right after it.
  for (const QString& folder : RemovedDirectories) {
    for (auto name = names.begin(); name != names.end(); ++name) {
      // The empty name is the key's default value, which is not treated as a folder entry.
      if (name->empty()) continue;
      const QString data =
          QString::fromStdString(registry.ReadString(core::kDataFolderRegistryKey, *name).value_or(""));
      if (data.compare(folder, Qt::CaseInsensitive) != 0) continue;
      registry.DeleteValue(core::kDataFolderRegistryKey, *name);
      names.erase(name);
      break;
    }
  }
  accept();
}

// Stops at the first match for each entry, as removeItem shifts the rows after it.
void TRemoveUnusedDirForm::ApplyRemovals(QComboBox& comboBox) const {
  for (const QString& folder : RemovedDirectories) {
    for (int i = 0; i < comboBox.count(); ++i) {
      if (comboBox.itemText(i).compare(folder, Qt::CaseInsensitive) != 0) continue;
      comboBox.removeItem(i);
      break;
    }
  }
}

void TNavigatorForm::RemoveUnusedDirectoriesClick() {
  TRemoveUnusedDirForm dialog(this);
  QStringList folders;
  for (int i = 0; i < PathComboBox->count(); ++i) folders << PathComboBox->itemText(i);
  dialog.LoadDirectories(folders);
  if (dialog.exec() != QDialog::Accepted) return;
  // Worked out before ApplyRemovals, which shifts the rows and can change the current one. Having
  // no current folder counts as removed too, so the first one is chosen if any is left.
  const bool chosenRemoved =
      PathComboBox->currentIndex() < 0 ||
      dialog.RemovedDirectories.contains(PathComboBox->itemText(PathComboBox->currentIndex()), Qt::CaseInsensitive);
  dialog.ApplyRemovals(*PathComboBox);
  if (chosenRemoved && PathComboBox->count() > 0) PathComboBox->setCurrentIndex(0);
}

}  // namespace velcor::navigator
