#include "libs/vessomir/ud_key_list_dlg.h"

#include <QDialog>
#include <QListWidget>
#include <QSignalBlocker>
#include <algorithm>

#include "libs/vessomir/dialog_controls.h"
#include "libs/vessomir/list_tab_stops.h"
#include "libs/vessomir/message_box_style.h"
#include "libs/vessomir/window_messages.h"
#include "libs/vessomir/window_module.h"

namespace vessomir {
namespace {

constexpr int kKeyListMessageRoom = 199;
constexpr int kKeyListTitleRoom = 49;

QListWidget* ListOf(const CToolDialog& dialog) {
  return qobject_cast<QListWidget*>(dialog.GetDlgItem(UDKeyListDlg::kList));
}

}  // namespace

UDKeyListDlg::UDKeyListDlg(UDManager* m) : CToolDialog("D_SELECTIONTYPE", nullptr), manager(m) {}

UDKeyListDlg::~UDKeyListDlg() {
  manager = nullptr;
  modifiedKeys.clear();
}

int UDKeyListDlg::run(QWidget*) {
  if (DoModal() == IDOK) return 1;
  modifiedKeys.clear();
  return 0;
}

long UDKeyListDlg::WindowProc(unsigned message, unsigned wParam, long lParam) {
  switch (message) {
    case WM_CLOSE:
      EndDialog(0);
      return 1;
    case WM_INITDIALOG:
      initWindow();
      return 1;
    case WM_COMMAND:
      if (const int handled = wmCommand(message, wParam, lParam)) return handled;
      return 0;
    default:
      return DefWindowProc(message, wParam, lParam);
  }
}

int UDKeyListDlg::initWindow() {
  SetListTabStops(ListOf(*this), {55, 230, 260});
  setKeyList();
  selectLine(currentLine);
  setSelection();
  return 1;
}

void UDKeyListDlg::selectLine(int line) {
  QListWidget* list = ListOf(*this);
  if (!list) return;
  // Filled and selected by the dialog, not by the user: no notification.
  const QSignalBlocker quiet(list);
  list->setCurrentRow(line);
}

void UDKeyListDlg::setKeyList() {
  QListWidget* list = ListOf(*this);
  if (!list || !manager) return;
  const QSignalBlocker quiet(list);
  list->clear();
  for (unsigned id : manager->getMatching()) {
    UDKeyData data = manager->getKeyData(id);
    for (const UDKeyData& modified : modifiedKeys) {
      if (manager->getId(modified.getKeyStr()) == id) {
        data = modified;
        break;
      }
    }
    list->addItem(QString::fromStdString(getStringToList(data)));
  }
}

void UDKeyListDlg::setSelection() {
  QListWidget* list = ListOf(*this);
  if (!list || !manager) return;
  const unsigned id = manager->getSelectionId();
  int line = 0;
  if (id != UDManager::kNoId) {
    UDKeyData selected = manager->getKeyData(id);
    const QString text = QString::fromStdString(getStringToList(selected));
    for (int row = 0; row < list->count(); ++row) {
      if (list->item(row)->text() == text) {
        line = row;
        break;
      }
    }
  }
  selectLine(line);
  currentLine = line;
}

std::string UDKeyListDlg::getSelString() const {
  const QListWidget* list = ListOf(*this);
  if (!list || currentLine == -1 || currentLine >= list->count()) return {};
  return list->item(currentLine)->text().toStdString();
}

std::string UDKeyListDlg::getSelectedKey() const {
  const std::string line = getSelString();
  const std::string key = line.substr(0, line.find('\t'));
  return manager && !key.empty() && manager->getId(key) != UDManager::kNoId ? key : std::string();
}

const UDKeyData* UDKeyListDlg::findModified(const std::string& key) const {
  for (const UDKeyData& modified : modifiedKeys) {
    if (modified.getKeyStr() == key) return &modified;
  }
  return nullptr;
}

UDKeyData UDKeyListDlg::getSelectedKeyData() const {
  const std::string key = getSelectedKey();
  if (const UDKeyData* modified = findModified(key)) return *modified;
  if (!key.empty()) return manager->getKeyData(key);
  return UDKeyData();
}

void UDKeyListDlg::modifyFormat() {
  const UDKeyData data = getSelectedKeyData();
  if (manager && manager->getId(data.getKeyStr()) != UDManager::kNoId) {
    UDKeyData copy = data;
    if (data.getFormat()->setFormatDlg(GetSafeHwnd(), copy) == 1 && copy != data) {
      auto same = std::find_if(modifiedKeys.begin(), modifiedKeys.end(),
                               [&copy](const UDKeyData& m) { return m.getKeyStr() == copy.getKeyStr(); });
      if (same != modifiedKeys.end()) *same = copy;
      else modifiedKeys.push_back(copy);
    }
  }
  setKeyList();
  selectLine(currentLine);
}

int UDKeyListDlg::wmCommand(unsigned, unsigned wParam, long) {
  const unsigned id = wParam & 0xFFFFu;
  const unsigned notification = wParam >> 16;
  switch (id) {
    case IDOK:
      saveModification();
      EndDialog(1);
      return 1;
    case IDCANCEL:
      EndDialog(0);
      return 1;
    case kList:
      if (notification == LBN_SELCHANGE) {
        const QListWidget* list = ListOf(*this);
        currentLine = list ? list->currentRow() : -1;
        return 1;
      }
      if (notification == LBN_DBLCLK) {
        doDblClk();
        return 1;
      }
      return 0;
    case kFormatButton:
      modifyFormat();
      return 1;
    default:
      return 0;
  }
}

int UDKeyListDlg::doDblClk() {
  modifyFormat();
  return 1;
}

void UDKeyListDlg::saveModification() {
  if (!manager) return;
  for (UDKeyData& modified : modifiedKeys) {
    const unsigned id = manager->getId(modified.getKeyStr());
    if (manager->setKeyDesc(id, modified.getDescStr())) manager->setKeyFormat(id, *modified.getFormat());
    if (!manager->saveKey(id)) {
      WindowHandle owner = GetSafeHwnd();
      ShowOwnedMessageBox(owner, LoadWindowModuleString(owner, kSaveFailed, kKeyListMessageRoom), "", MB_ICONHAND | MB_OK);
    }
  }
  const std::string key = getSelectedKey();
  if (!key.empty()) manager->setSelection(manager->getId(key));
}

std::string UDKeyListDlg::getStringToList(UDKeyData& data) const {
  FormatType* format = data.getFormat();
  std::string settings = format->saveStringFormat();
  settings.erase(0, settings.find_first_not_of(' ') == std::string::npos ? settings.size()
                                                                         : settings.find_first_not_of(' '));
  return data.getKeyStr() + "\t" + data.getDescStr() + "\t" + format->getTypeName(GetSafeHwnd()) + "\t" + settings;
}

int SelectionTypeDlg::initWindow() {
  const int result = UDKeyListDlg::initWindow();
  if (QWidget* button = GetDlgItem(kFormatButton)) button->setEnabled(false);
  SetWindowText(LoadWindowModuleString(GetSafeHwnd(), kSelectionTitle, kKeyListTitleRoom));
  return result;
}

int SelectionTypeDlg::doDblClk() { return static_cast<int>(SendMessage(WM_COMMAND, IDOK, 0)); }

int ModifyTypeDlg::initWindow() {
  const int result = UDKeyListDlg::initWindow();
  SetWindowText(LoadWindowModuleString(GetSafeHwnd(), kModifyTitle, kKeyListTitleRoom));
  return result;
}

}  // namespace vessomir
