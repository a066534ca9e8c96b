#include "platform/os/windows_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/os/error.h"
#include "platform/os/paths.h"
#include "platform/os/user_folders.h"

namespace platform::os {

namespace {

std::string DefaultWindowsFolder() {
  const std::string data = UserDataFolder();
  return data.empty() ? std::string() : data + "velcor/Windows";
}

// Creates the folder with its missing parents (mode 0700), then makes sure that it is a
// real folder of ours that nobody else can enter.
bool MakePrivateFolder(const std::string& folder) {
  for (size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1)) {
    if (::mkdir(folder.substr(0, slash).c_str(), 0700) != 0 && errno != EEXIST) return FailWithErrno(errno);
  }
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return FailWithErrno(errno);
  struct stat info;
  if (::lstat(folder.c_str(), &info) != 0) return FailWithErrno(errno);
  if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) return Fail(kAccessDenied);
  if ((info.st_mode & 0777) != 0700 && ::chmod(folder.c_str(), 0700) != 0) return FailWithErrno(errno);
  return true;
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
