/*
 * Makes a folder path level by level, then checks the last level alone and narrows its mode if
 * needed.
 */
#include "platform/os/private_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/os/error.h"

namespace platform::os {

bool MakePrivateFolder(const std::string& folder) {
  // Starting at 1 skips the root's slash: "/a/b/c" makes "/a", "/a/b" and, after the loop, the
  // whole path.
  for (size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1)) {
    if (::mkdir(folder.substr(0, slash).c_str(), 0700) != 0 && errno != EEXIST) return FailWithErrno(errno);
  }
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return FailWithErrno(errno);
  struct stat info;
  // lstat does not follow a link, so a link in the folder's place fails the S_ISDIR test.
  if (::lstat(folder.c_str(), &info) != 0) return FailWithErrno(errno);
  if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) return Fail(kAccessDenied);
  if ((info.st_mode & 0777) != 0700 && ::chmod(folder.c_str(), 0700) != 0) return FailWithErrno(errno);
  return true;
}

}  // namespace platform::os
