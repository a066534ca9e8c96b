#pragma once
// The keyword list dialogs over one keyword catalogue object: every keyword
// of its matching set on a line (key, description, type, format settings).
// ModifyTypeDlg edits keywords through the format dialogs and saves them to
// the catalogue and the profile on OK; SelectionTypeDlg picks the keyword
// that becomes the object's selection. UDKeyListDlg holds the behaviour.

#include <string>
#include <vector>

#include "libs/vessomir/tool_dialog.h"
#include "libs/vessomir/ud_manager.h"

namespace vessomir {

class UDKeyListDlg : public CToolDialog {
 public:
  enum Control : unsigned { kList = 7901, kFormatButton = 7902 };
  enum Text : unsigned { kSaveFailed = 1205, kSelectionTitle = 1206, kModifyTitle = 1207 };

  explicit UDKeyListDlg(UDManager* manager);
  ~UDKeyListDlg() override;

  // 1 after OK; otherwise the changes are dropped and 0.
  virtual int run(QWidget* parent);
  // Copies of the keywords changed in this run, one per key; after OK they
  // are in the catalogue and the profile.
  const std::vector<UDKeyData>& getModifiedKey() const { return modifiedKeys; }

 protected:
  long WindowProc(unsigned message, unsigned wParam, long lParam) override;
  virtual int initWindow();
  virtual int wmCommand(unsigned message, unsigned wParam, long lParam);
  virtual int doDblClk();

  void setKeyList();
  void setSelection();
  std::string getSelString() const;
  std::string getSelectedKey() const;
  UDKeyData getSelectedKeyData() const;
  void modifyFormat();
  void saveModification();
  std::string getStringToList(UDKeyData& data) const;

 private:
  const UDKeyData* findModified(const std::string& key) const;
  void selectLine(int line);

  UDManager* manager;
  std::vector<UDKeyData> modifiedKeys;
  int currentLine = 0;
};

class SelectionTypeDlg : public UDKeyListDlg {
 public:
  explicit SelectionTypeDlg(UDManager* manager) : UDKeyListDlg(manager) {}

 protected:
  int initWindow() override;
  // A double click accepts the line.
  int doDblClk() override;
};

class ModifyTypeDlg : public UDKeyListDlg {
 public:
  explicit ModifyTypeDlg(UDManager* manager) : UDKeyListDlg(manager) {}

 protected:
  int initWindow() override;
};

}  // namespace vessomir
