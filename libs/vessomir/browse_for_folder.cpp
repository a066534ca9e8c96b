/*
 * Runs a folder dialog and hands back the selected path. Both signal handlers are connected before
 * Run, so the start folder is selected once the dialog reports Initialized, and each later
 * selection is echoed as the status text.
 */
#include "libs/vessomir/browse_for_folder.h"

#include <QDir>
#include <QObject>

#include "platform/os/paths.h"
#include "platform/ui/folder_browser_dialog.h"

namespace vessomir {

int QZSHBrowseForFolder(const std::string& initialFolder, const std::string& title, std::string& chosen,
                        WindowHandle owner) {
  ForgetDeadWindow(owner);
  platform::ui::FolderBrowserDialog browser(owner, QString(), QString::fromStdString(title), true);
  const QString start = initialFolder.empty() ? QDir::currentPath()
                                              : QString::fromStdString(platform::os::NativePath(initialFolder));
  QObject::connect(&browser, &platform::ui::FolderBrowserDialog::Initialized, &browser,
                   [&browser, start] { browser.SelectFolder(start); });
  QObject::connect(&browser, &platform::ui::FolderBrowserDialog::SelectionChanged, &browser,
                   [&browser](const QString& folder) { browser.SetStatusText(folder); });
  if (!browser.Run()) return 0;
  const QString folder = browser.SelectedFolder();
  // An accepted dialog without a folder counts as no choice, so chosen keeps its old content.
  if (folder.isEmpty()) return 0;
  chosen = folder.toStdString();
  return 1;
}

}  // namespace vessomir
