#include "engines/common/work_path.h"

#include "platform/os/windows_folder.h"

namespace engines::common {

bool MULTI_USER = false;

std::string BUILD_WORK_PATH(const std::string& name) {
  if (!MULTI_USER) return name;
  // Empty when the private folder cannot be had: the file then stays in the current folder.
  return platform::os::WindowsTempFolder() + name;
}

}  // namespace engines::common
