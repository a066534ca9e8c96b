/*
 * Runs a modal folder chooser and passes its notices on to the owner's handlers. Execute first
 * settles the root, either RootDir or the folder of a special root, and gives up with a message
 * before any dialog exists when there is none. While the dialog runs, DialogHandle points at it,
 * so the steering methods work from inside the handlers and do nothing at other times. The result
 * fields are written only after OK, so a cancelled run leaves the earlier choice in place.
 */
#include "velcor/navigator/browse_folder/browse_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <optional>

#include "platform/ui/folder_browser_dialog.h"
#include "platform/ui/message_service.h"

namespace velcor::navigator {
namespace {

constexpr int kInitialized = 1;
constexpr int kSelectionChanged = 2;

void Show(const QString& text) {
  platform::ui::ShowMessageText(platform::ui::MessageKind::Plain, platform::ui::MessageButtons::Ok, text);
}

// The folder a special root stands for here; nothing for the shell's virtual
// folders (network, printers, start menu), which have no folder on this system.
std::optional<QString> SpecialFolder(bff_RootClsid root) {
  switch (root) {
    case bff_RootClsid::bff_DESKTOP:
    case bff_RootClsid::bff_DRIVES:
      return QStringLiteral("/");
    case bff_RootClsid::bff_DESKTOPDIRECTORY: {
      const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
      // Qt may name a desktop folder that does not exist on disk, so the answer is checked before
      // it becomes a root.
      if (!desktop.isEmpty() && QFileInfo(desktop).isDir()) return desktop;
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace

bool TBrowseFolder::Execute(QWidget* owner) {
  QString root;
  if (RootClsid == bff_RootClsid::Use_RootDir) {
    // An empty RootDir is no error: the root stays empty and goes to the dialog like that.
    if (!RootDir.isEmpty()) {
      if (!QFileInfo(QDir::fromNativeSeparators(RootDir)).isDir()) {
        Show(QStringLiteral("BFF:RootDir <") + RootDir + QStringLiteral("> not Found"));
        return false;
      }
      root = RootDir;
    }
  } else {
    const std::optional<QString> special = SpecialFolder(RootClsid);
    if (!special) {
      Show(QStringLiteral("BFF:SpecialFolder not Found"));
      return false;
    }
    root = *special;
  }

  platform::ui::FolderBrowserDialog dialog(owner, root, Title, (BFF_Options & bff_Statustext) != 0);
  // Connected before Run so that the opening notice reaches the handlers; the dialog is also the
  // context object, so the connections end with it.
  QObject::connect(&dialog, &platform::ui::FolderBrowserDialog::Initialized, &dialog,
                   [this, &dialog] { BrowseFolderCallback(kInitialized, dialog.RootFolder()); });
  QObject::connect(&dialog, &platform::ui::FolderBrowserDialog::SelectionChanged, &dialog,
                   [this](const QString& folder) { BrowseFolderCallback(kSelectionChanged, folder); });
  // Set before Run because the handlers call back into SelectDirectory, SetStatusText and
  // EnableOK; cleared straight after, as the dialog is a local that dies with this call.
  DialogHandle = &dialog;
  const bool chosen = dialog.Run();
  DialogHandle = nullptr;
  if (!chosen) return false;
  SelectedItem = dialog.SelectedFolder();
  DisplayName = GetItemPath(SelectedItem, Normal);
  Directory = GetItemPath(SelectedItem, ForParsing);
  return true;
}

void TBrowseFolder::BrowseFolderCallback(int message, const QString& item) {
  CallbackMessage = message;
  CallbackParam = item;
  // The two notice fields are stored first because a handler reads them from its sender.
  const TNotifyEvent& event = message == kInitialized ? OnInitialized : OnSelectItem;
  if (event) event(*this);
}

void TBrowseFolder::SelectDirectory(const QString& path) {
  if (!DialogHandle) return;
  if (!DialogHandle->SelectFolder(path)) Show(QStringLiteral("Dir <") + path + QStringLiteral("> not Found"));
}

void TBrowseFolder::SetStatusText(const QString& text) {
  if (DialogHandle) DialogHandle->SetStatusText(text);
}

void TBrowseFolder::EnableOK(bool enabled) {
  if (DialogHandle) DialogHandle->EnableOk(enabled);
}

void TBrowseFolder::SetSelection(const QString& itemIdList) {
  if (DialogHandle) DialogHandle->SelectFolder(itemIdList);
}

QString TBrowseFolder::GetItemPath(const QString& itemIdList, int nameKind) const {
  if (itemIdList.isEmpty()) return QString();
  // Cleaning drops a trailing slash; without it "/data/Studies/" would have an empty file name
  // instead of "Studies".
  const QFileInfo folder(QDir::cleanPath(QDir::fromNativeSeparators(itemIdList)));
  if (!folder.isDir()) return QString();
  const QString path = folder.absoluteFilePath();
  if (nameKind == ForParsing) return path;
  const QString name = folder.fileName();
  // The root "/" has no file name, so its path serves as the name.
  return name.isEmpty() ? path : name;
}

}  // namespace velcor::navigator
