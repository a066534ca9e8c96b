// The Utilities page's group that switches the program to another data
// folder, and the page's preparation each time a page is shown.
#include <QtCore/QDir>

#include "platform/os/registry.h"
#include "velcor/core/data/data_folder_registry.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/navigator_neighbours.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table.h"
#include "velcor/tables/db_base_table_study.h"
#include "velcor/tables/table_kind.h"

namespace velcor::navigator {

namespace {

// The data of the named values of "Path", in registry order.
QStringList RecordedDataFolders() {
  const platform::os::Registry registry;
  QStringList folders;
  for (const std::string& name : registry.ValueNames(core::kDataFolderRegistryKey)) {
    if (name.empty()) continue;
    // A value that cannot be read gives an empty entry instead of being dropped.
    folders << QString::fromStdString(registry.ReadString(core::kDataFolderRegistryKey, name).value_or(""));
  }
  return folders;
}

}  // namespace

void TNavigatorForm::CreateDataFolderControls() {
  QWidget* utilities = TabSheets[kUtilitiesPage];
  const QString caption = QStringLiteral("Change current directory to");
  UtilitiesSwitchDirGroupBox = new QGroupBox(caption, utilities);
  UtilitiesSwitchDirGroupBox->setObjectName(QStringLiteral("UtilitiesSwitchDirGroupBox"));
  // The tooltip keeps the plain caption, from which PrepareUtilitiesPage restores the title after
  // it has shown the database wording.
  UtilitiesSwitchDirGroupBox->setToolTip(caption);
  UtilitiesSwitchDirGroupBox->setGeometry(8, 96, 570, 56);
  PathComboBox = new QComboBox(UtilitiesSwitchDirGroupBox);
  PathComboBox->setObjectName(QStringLiteral("PathComboBox"));
  PathComboBox->setEditable(true);
  // A typed path is not added to the list by Enter; entries come from the recorded folders.
  PathComboBox->setInsertPolicy(QComboBox::NoInsert);
  PathComboBox->setToolTip(QStringLiteral("Right click to remove unused directories from the drop down list"));
  PathComboBox->setGeometry(10, 20, 356, 24);
  BrowseChangeCurrentDirButton = new QPushButton(QStringLiteral("Browse..."), UtilitiesSwitchDirGroupBox);
  BrowseChangeCurrentDirButton->setObjectName(QStringLiteral("BrowseChangeCurrentDirButton"));
  BrowseChangeCurrentDirButton->setGeometry(376, 20, 90, 26);
  ChangeCurrentDirectoryApplyButton = new QPushButton(QStringLiteral("Apply"), UtilitiesSwitchDirGroupBox);
  ChangeCurrentDirectoryApplyButton->setObjectName(QStringLiteral("ChangeCurrentDirectoryApplyButton"));
  ChangeCurrentDirectoryApplyButton->setGeometry(472, 20, 90, 26);
  LogonOracleDatabaseButton =
      new QPushButton(QStringLiteral("Logon to another Lumera oracle database..."), UtilitiesSwitchDirGroupBox);
  LogonOracleDatabaseButton->setObjectName(QStringLiteral("LogonOracleDatabaseButton"));
  // Lies in the same place as the combo box and stays hidden until PrepareUtilitiesPage finds an
  // Oracle engine.
  LogonOracleDatabaseButton->setGeometry(10, 20, 356, 26);
  LogonOracleDatabaseButton->hide();
  // Never shown by this code; it holds the recorded folders, refilled on each visit to the page.
  Section = new QListWidget(utilities);
  Section->setObjectName(QStringLiteral("Section"));
  Section->hide();

  ChangeCurrentDirPopupMenu = new QMenu(this);
  ChangeCurrentDirPopupMenu->setObjectName(QStringLiteral("ChangeCurrentDirPopupMenu"));
  RemoveUnusedDirectories =
      ChangeCurrentDirPopupMenu->addAction(QStringLiteral("Remove unused directories from the drop down list..."));
  RemoveUnusedDirectories->setObjectName(QStringLiteral("RemoveUnusedDirectories"));
  PathComboBox->setContextMenuPolicy(Qt::CustomContextMenu);
  // The signal gives the point in the combo box's own coordinates, while popup expects screen
  // coordinates.
  connect(PathComboBox, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { ChangeCurrentDirPopupMenu->popup(PathComboBox->mapToGlobal(at)); });
  connect(RemoveUnusedDirectories, &QAction::triggered, this, [this] { RemoveUnusedDirectoriesClick(); });
  // Fires for typed text and for a chosen entry alike, so the Apply button follows both.
  connect(PathComboBox, &QComboBox::editTextChanged, this, [this] { PathComboBoxChange(); });
  connect(ChangeCurrentDirectoryApplyButton, &QPushButton::clicked, this, [this] { ChangeDirButtonClick(); });
  connect(BrowseChangeCurrentDirButton, &QPushButton::clicked, this, [this] { BrowseChangeCurrentDirButtonClick(); });
}

// The group holds the addresses of the form's members, and each control made here is stored
// through them. Object names are built from `name`: "Backup" gives "UtilitiesBackupGroupBox",
// "BackupEdit", "BackupBrowseButton" and "BackupApplyButton".
void TNavigatorForm::CreateTargetFolderGroup(const TargetFolderGroup& group, const QString& caption,
                                             const QString& name, int top, const char* registryKey) {
  QGroupBox* box = *group.box = new QGroupBox(caption, TabSheets[kUtilitiesPage]);
  box->setObjectName(QStringLiteral("Utilities") + name + QStringLiteral("GroupBox"));
  box->setGeometry(8, top, 570, 56);
  QLineEdit* edit = *group.edit = new QLineEdit(QStringLiteral("Click browse to change location"), box);
  edit->setObjectName(name + QStringLiteral("Edit"));
  edit->setReadOnly(true);
  edit->setGeometry(10, 20, 356, 24);
  QPushButton* browse = *group.browse = new QPushButton(QStringLiteral("Browse..."), box);
  browse->setObjectName(name + QStringLiteral("BrowseButton"));
  browse->setGeometry(376, 20, 90, 26);
  QPushButton* apply = *group.apply = new QPushButton(QStringLiteral("Apply"), box);
  apply->setObjectName(name + QStringLiteral("ApplyButton"));
  apply->setGeometry(472, 20, 90, 26);
  const QString stored = QString::fromStdString(platform::os::Registry().ReadString(registryKey, "").value_or(""));
  if (!stored.isEmpty()) edit->setText(stored);
  // Without a stored folder the field keeps its prompt, and Apply stays off so that the prompt
  // cannot be taken for a path.
  apply->setEnabled(!stored.isEmpty());
}

void TNavigatorForm::PathComboBoxChange() {
  // Any text will do here; whether the folder exists is not checked at this point.
  ChangeCurrentDirectoryApplyButton->setEnabled(!PathComboBox->currentText().isEmpty());
}

void TNavigatorForm::PrepareUtilitiesPage() {
  NavigatorNeighbours& neighbours = *NavigatorNeighboursService();
  // The lists and the copy group are refreshed only when this page is the one on show. The part
  // after this block, which fits the page to the engine, runs on every call.
  if (PageControl1->currentIndex() == kUtilitiesPage) {
    const QStringList folders = RecordedDataFolders();
    // Only folders not yet listed are added, compared with case, so a second visit with the same
    // folders adds nothing. Entries no longer recorded are not taken out here.
    for (const QString& folder : folders)
      if (PathComboBox->findText(folder, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0)
        PathComboBox->addItem(folder);
    const platform::os::Registry registry;
    const auto current = registry.ReadString(core::kDataFolderRegistryKey, "");
    const int chosen =
        current ? PathComboBox->findText(QString::fromStdString(*current), Qt::MatchFixedString | Qt::MatchCaseSensitive)
                : -1;
    // Qt selects the first item added to an empty combo box by itself, so the index is always set,
    // also to -1 when the current folder is unknown or not listed.
    PathComboBox->setCurrentIndex(chosen);
    if (chosen < 0) PathComboBox->setEditText(QString());
    // Rebuilt from nothing, unlike the combo box, so it matches the recorded folders exactly, in
    // their order.
    Section->clear();
    for (const QString& folder : folders) Section->addItem(folder);
    // The copy of tagged items serves a folder of this user's only.
    QString copyCaption = UtilitiesCopyTagGroupBox->toolTip();
    if (neighbours.SharedDatabaseMode()) {
      // The caption starts from the tooltip each time, so the addition does not pile up over
      // repeated visits.
      copyCaption += QStringLiteral(" (Not available when logon to a NETWORK directory)");
      CopyTagBrowseButton->setEnabled(false);
      CopyTagApplyButton->setEnabled(false);
      EditCopyTag->hide();
    } else {
      CopyTagBrowseButton->setEnabled(tagMode_);
      // This can turn Apply off but never on: only TagCheckModeClick, in the code here, knows
      // whether a path is shown.
      CopyTagApplyButton->setEnabled(tagMode_ && CopyTagApplyButton->isEnabled());
      EditCopyTag->setVisible(tagMode_);
    }
    UtilitiesCopyTagGroupBox->setTitle(copyCaption);
  }
  UtilitiesPagePrepared = true;
  tables::TDBBaseEngine* engine = neighbours.Engine();
  // Without an engine the page takes the folder form, and the branch below may use the engine
  // without a test.
  const bool oracle = engine && engine->GetKind() == tables::OracleKind;
  UtilitiesCopyTagGroupBox->setVisible(!oracle);
  UtilitiesBackupGroupBox->setVisible(!oracle);
  UtilitiesRestoreGroupBox->setVisible(!oracle);
  UtilitiesAppendGroupBox->setVisible(!oracle);
  if (oracle) {
    // The network edition's logon names its database; the group then
    // switches databases rather than folders.
    const QString database = engine->Study ? engine->Study->GetDatabaseName() : QString();
    PathLabel->setText(QStringLiteral("Connected to Lumera oracle database: ") + database.toUpper());
    UtilitiesSwitchDirGroupBox->setTitle(QStringLiteral("Switch to another Lumera oracle database"));
    BrowseChangeCurrentDirButton->hide();
    ChangeCurrentDirectoryApplyButton->hide();
    // The button is laid over the combo box, which is not hidden itself.
    LogonOracleDatabaseButton->move(PathComboBox->x(), PathComboBox->y());
    LogonOracleDatabaseButton->show();
  } else {
    // Each change of the Oracle branch is undone here, so the page comes out right when the engine
    // has changed since the last call. A control added to one branch needs its counterpart in the
    // other.
    LogonOracleDatabaseButton->hide();
    // As it is: upper-cased it reads as another path to a person.
    PathLabel->setText(neighbours.DataFolder());
    UtilitiesSwitchDirGroupBox->setTitle(UtilitiesSwitchDirGroupBox->toolTip());
    BrowseChangeCurrentDirButton->show();
    ChangeCurrentDirectoryApplyButton->show();
  }
}

}  // namespace velcor::navigator
