#include "platform/os/windows_folder.h"

#include <cstdlib>

#include "platform/os/error.h"
#include "platform/os/paths.h"
#include "platform/os/private_folder.h"
#include "platform/os/user_folders.h"

namespace platform::os {

namespace {

std::string DefaultWindowsFolder() {
  const std::string data = UserDataFolder();
  return data.empty() ? std::string() : data + "velcor/Windows";
}

}  // namespace

std::string WindowsFolder() {
  const char* chosen = std::getenv("VELCOR_WINDOWS_FOLDER");
  std::string folder = chosen && *chosen ? std::string(chosen) : DefaultWindowsFolder();
  if (folder.empty()) {
    Fail(kPathNotFound);
    return {};
  }
  folder = NativePath(AddTrailingSeparator(folder));
  folder.pop_back();
  if (!MakePrivateFolder(folder) || !MakePrivateFolder(NativePath(folder + "/TEMP"))) return {};
  return folder;
}

std::string SystemFolder() { return WindowsFolder(); }

std::string WindowsTempFolder() {
  const std::string folder = WindowsFolder();
  return folder.empty() ? std::string() : NativePath(folder + "/TEMP/");
}

}  // namespace platform::os
