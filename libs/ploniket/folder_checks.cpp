// The checks before a folder run: the folder, the script and the folder's version.
#include <sys/stat.h>

#include <string>

#include "libs/ploniket/library_texts.h"
#include "libs/ploniket/run_messages.h"
#include "libs/ploniket/script_file.h"
#include "libs/ploniket/upd_dbf_engine.h"
#include "libs/vessomir/message_box_style.h"
#include "platform/os/files.h"
#include "platform/os/paths.h"

namespace ploniket {

// Returns 10 for a usable folder, 15 when nothing is found under the path and 20 for the rest. An
// empty path and the 15 give no message here.
int UpdDbfEngine::checkDirectory(const std::string& path, const std::string& caption) {
  if (path.empty()) return 20;
  // Trailing separators are dropped before the lookup, so "/data//" is searched as "/data"; a lone
  // "/" is kept.
  std::string searched = path;
  while (searched.size() > 1 && (searched.back() == '/' || searched.back() == '\\')) searched.pop_back();
  if (platform::os::FindEntries(searched).empty() && !platform::os::FolderExists(searched)) return 15;
  struct stat info;
  if (::stat(platform::os::NativePath(searched).c_str(), &info) != 0) {
    ShowRunMessage(kFolderAccessDenied, caption, vessomir::MB_ICONHAND, path.c_str());
    return 20;
  }
  if (!S_ISDIR(info.st_mode)) {
    // Hidden and system attributes do not exist here.
    const unsigned short text = platform::os::IsReadOnly(searched) ? kReadOnlyFileAsFolder : kFileAsFolder;
    ShowRunMessage(text, caption, vessomir::MB_ICONHAND, path.c_str());
    return 20;
  }
  return 10;
}

// The result is 0 both when checking is switched off and when no version file name is set; only
// the second is reported.
float UpdDbfEngine::getDatabaseVersion(const std::string& folder) {
  if (!versionCheck_) return 0;
  if (versionFileName_.empty()) {
    ShowRunMessage(kNoVersionFileName, kRunCaption, vessomir::MB_ICONHAND);
    return 0;
  }
  return readVersionFile(folder);
}

// Returns 1 only when the folder is usable, the script opens and readUpdateFile finds work for the
// folder's version. A quiet run leaves before opening a script that does not exist.
int UpdDbfEngine::checkUpdateDirectory(const std::string& folder) {
  if (checkDirectory(folder, LoadText(kFolderErrorCaption)) != 10) return 0;
  if (quiet_ && !platform::os::FileExists(scriptPath_)) return 0;
  ScriptFile script;
  if (!script.open(scriptPath_)) return 0;
  if (readUpdateFile(script, folder, getDatabaseVersion(folder))) return 1;
  if (!quiet_) ShowRunMessage(kAlreadyUpToDate, kRunCaption, vessomir::MB_ICONEXCLAMATION, folder.c_str());
  return 0;
}

}  // namespace ploniket
