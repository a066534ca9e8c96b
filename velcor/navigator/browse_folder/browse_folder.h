#pragma once
// A folder chooser for one click: set the properties, Execute over the owner
// window, read Directory. While the chooser is open its handlers highlight a
// folder, set the status line and enable or disable OK. An item id list is
// the folder's path text.

#include <QString>
#include <functional>

class QWidget;

namespace platform::ui {
class FolderBrowserDialog;
}

namespace velcor::navigator {

enum class bff_RootClsid {
  Use_RootDir,
  bff_DESKTOP,
  bff_DESKTOPDIRECTORY,
  bff_DRIVES,
  bff_NETWORK,
  bff_PRINTERS,
  bff_PROGRAMS,
  bff_STARTMENU,
};

// Each member is the browse flag of the same meaning.
enum bff_Options : unsigned {
  bff_BrowseForComputer = 0x1000,
  bff_BrowseForPrinter = 0x2000,
  bff_DontGoBelowDomain = 0x0002,
  bff_ReturnFSAncestors = 0x0008,
  bff_ReturnOnlyFSDirs = 0x0001,
  bff_Statustext = 0x0004,
};
using bff_OptionsSet = unsigned;

// Name kinds of GetItemPath.
enum ItemNameKind { ForParsing = 0, InFolder = 1, Normal = 2 };

class TBrowseFolder {
 public:
  using TNotifyEvent = std::function<void(TBrowseFolder& sender)>;

  bff_RootClsid RootClsid = bff_RootClsid::Use_RootDir;
  QString RootDir;
  QString Title;
  bff_OptionsSet BFF_Options = 0;
  TNotifyEvent OnInitialized;
  TNotifyEvent OnSelectItem;

  // Shows the chooser modally over `owner`. True with Directory set when the
  // user pressed OK; false on Cancel or when the root cannot be found.
  bool Execute(QWidget* owner);

  // While the chooser is open: highlight a folder ("Dir <path> not Found" when
  // there is none), set the status line, enable or disable OK, highlight an item.
  void SelectDirectory(const QString& path);
  void SetStatusText(const QString& text);
  void EnableOK(bool enabled);
  void SetSelection(const QString& itemIdList);
  // The name of an item: the full path for parsing, the name inside its folder,
  // or the normal name; empty for an item that is no folder.
  QString GetItemPath(const QString& itemIdList, int nameKind) const;

  // 1 initialized, 2 selection changed; the last notice of the open chooser.
  int CallbackMessage = 0;
  // The item of the last notice: the highlighted folder for a selection change.
  QString CallbackParam;
  // The folder chosen by the last successful Execute.
  QString Directory;
  QString SelectedItem;
  QString DisplayName;
  // The open chooser; null outside Execute.
  platform::ui::FolderBrowserDialog* DialogHandle = nullptr;

 private:
  void BrowseFolderCallback(int message, const QString& item);
};

}  // namespace velcor::navigator
