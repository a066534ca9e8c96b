/*
 * Builds a name pattern and lets mkstemps create the file, closing the descriptor at once.
 */
#include "platform/os/temp_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/os/error.h"

namespace platform::os {

std::string CreateUniqueFile(const std::string& folder, const std::string& prefix, const std::string& extension) {
  const std::string pattern = folder + prefix + "XXXXXX" + extension;
  std::vector<char> path(pattern.begin(), pattern.end());
  path.push_back('\0');
  // The six X must stand directly before the suffix, whose length mkstemps needs to find them.
  const int fd = ::mkstemps(path.data(), static_cast<int>(extension.size()));
  if (fd < 0) {
    FailWithErrno(errno);
    return {};
  }
  ::close(fd);
  return std::string(path.data());
}

}  // namespace platform::os
