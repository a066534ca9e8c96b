// The Utilities page's browse buttons: one folder chooser whose status line
// tells whether the highlighted folder holds a database, and which refuses
// the data folder as a target.
#include "platform/os/files.h"
#include "velcor/core/folders.h"
#include "velcor/navigator/browse_folder/browse_folder.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/navigator_neighbours.h"

namespace velcor::navigator {

// Runs one folder dialog for four buttons: mode 0 changes the current directory, 1 picks a backup
// folder, 2 an append folder and 3 a restore folder. ExecuteBrowser stores the mode and start
// folder in the form before Execute, because the callbacks read them from there while the dialog
// runs. A highlighted folder goes through BrowseFolderSelectItem, which sets the OK button and,
// for a database folder, the status line. The callers treat a false return as a cancel and leave
// their fields as they are.
bool TNavigatorForm::ExecuteBrowser(TBrowseFolder& browser, int mode, const QString& title, const QString& start) {
  BrowseMode = mode;
  BrowseStartDirectory = start;
  browser.Title = title;
  browser.BFF_Options = bff_ReturnOnlyFSDirs | bff_Statustext;
  browser.OnInitialized = [this](TBrowseFolder& sender) { sender.SelectDirectory(BrowseStartDirectory); };
  browser.OnSelectItem = [this](TBrowseFolder& sender) { BrowseFolderSelectItem(sender); };
  return browser.Execute(this);
}

void TNavigatorForm::BrowseFolderSelectItem(TBrowseFolder& sender) {
  const QString folder = core::AddTrailingBackslash(sender.GetItemPath(sender.CallbackParam, ForParsing));
  bool found = false;
  // One of these names is enough for the folder to count as a database, and once one is found the
  // short circuit skips the remaining disk checks.
  for (const char* name :
       {"STUDYHED.DBF", "CABLES.DBF", "HEATLIB.DBF", "LOADWIN.DBF", "LOADS.DBF", "SHAPEWIN.DBF", "VelcorData.mdb"})
    found = found || core::FileExists(folder + QLatin1String(name));
  if (!found) {
    sender.EnableOK(true);
    return;
  }
  QString status = core::FileExists(folder + QStringLiteral("LOGON.SRV")) ? QStringLiteral("Network") : QString();
  status += core::FileExists(folder + QStringLiteral("LOADS.DBF")) ? QStringLiteral(" Velcor DOS databases found...")
                                                                    : QStringLiteral(" Velcor databases found...");
  sender.SetStatusText(status);
  // A backup never goes into a folder that already holds a database.
  sender.EnableOK(BrowseMode != 1);
}

void TNavigatorForm::BrowseChangeCurrentDirButtonClick() {
  TBrowseFolder browser;
  if (!ExecuteBrowser(browser, 0, QStringLiteral("Change Directory:"), NavigatorNeighboursService()->DataFolder()))
    return;
  const QString chosen = browser.Directory;
  // The list may hold the folder with or without its trailing backslash, so both spellings are
  // looked up, ignoring case, before a new entry is added at the end.
  int index = PathComboBox->findText(chosen, Qt::MatchFixedString);
  if (index < 0) {
    const QString withSeparator = core::AddTrailingBackslash(chosen);
    index = PathComboBox->findText(withSeparator, Qt::MatchFixedString);
    if (index < 0) {
      PathComboBox->addItem(withSeparator);
      index = PathComboBox->count() - 1;
    }
  }
  PathComboBox->setCurrentIndex(index);
}

void TNavigatorForm::BrowseTargetFolder(int mode, const QString& title, QLineEdit* edit, QPushButton* apply) {
  const QString text = edit->text();
  const QString start =
      text.contains(QStringLiteral("Click browse")) ? NavigatorNeighboursService()->DataFolder() : text;
  for (;;) {
    TBrowseFolder browser;
    if (!ExecuteBrowser(browser, mode, title, start)) return;
    const QString chosen = core::AddTrailingBackslash(browser.Directory);
    // A refused folder opens the dialog again at the same start. The loop ends on a cancel or on
    // an accepted folder, and just the latter fills the field and enables the apply button.
    if (!CheckNotWorkingDirectory(chosen)) continue;
    edit->setText(chosen);
    apply->setEnabled(true);
    return;
  }
}

void TNavigatorForm::BackupBrowseButtonClick() {
  BrowseTargetFolder(1, QStringLiteral("Backup directory:"), BackupEdit, BackupApplyButton);
}
void TNavigatorForm::RestoreBrowseButtonClick() {
  BrowseTargetFolder(3, QStringLiteral("Restore from directory:"), RestoreEdit, RestoreApplyButton);
}
void TNavigatorForm::AppendBrowseButtonClick() {
  BrowseTargetFolder(2, QStringLiteral("Append directory:"), AppendEdit, AppendApplyButton);
}

}  // namespace velcor::navigator
