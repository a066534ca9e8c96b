#pragma once
// The five files opened last, newest first, shown as the numbered items
// "&1 path" ... of the menu-bar submenu that holds the marker command, and
// kept in section "Files_opened" of a profile (INI) file as File_1 ... .

#include <vector>

#include "libs/vessomir/toolbox_strings.h"
#include "libs/vessomir/window_handle.h"

namespace vessomir {

class HistoricMenuFile {
 public:
  static constexpr int kMaxFiles = 5;
  static constexpr int kMaxPath = 259;

  HistoricMenuFile() = default;
  HistoricMenuFile(const HistoricMenuFile& other) = default;
  HistoricMenuFile& operator=(const HistoricMenuFile& other) = default;
  virtual ~HistoricMenuFile() = default;

  // Entry i carries command firstId + i (markerId + 1 when firstId is 0); the list is emptied.
  void init(WindowHandle window, unsigned markerId, unsigned firstId);
  // Puts the path first (once), keeps five and relabels the menu items;
  // an empty path changes nothing.
  void setLogFile(const char* path);
  // The path of the entry with that command; empty when none has it.
  void getLogFile(unsigned commandId, RWCString& path) const;
  // Keys beyond the list are left as they are.
  void ecrire(const char* profileFile) const;
  // Reads File_5 down to File_1, so File_1 ends first; missing keys are skipped.
  void lire(const char* profileFile);

  const std::vector<RWCString>& getPaths() const { return paths; }

 private:
  void updateMenu() const;

  std::vector<RWCString> paths;
  WindowHandle window = nullptr;
  unsigned markerId = 0;
  unsigned firstId = 0;
};

}  // namespace vessomir
