/*
 * Computes memory figures from the "Name: number kB" lines that Linux offers under /proc.
 * GetMemoryStatus reads the text, lets MemoryStatusFromMeminfo work out the physical and page-file
 * part, and then adds the address space figures of this process. The middle step takes plain text,
 * so it also works on a text from elsewhere.
 */
#include "platform/os/memory_status.h"

#include <sys/resource.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/os/error.h"

namespace platform::os {

namespace {

// Value of a "Name:   1234 kB" line in bytes, 0 when absent.
std::uint64_t MeminfoBytes(std::string_view meminfo, std::string_view name) {
  std::istringstream lines{std::string(meminfo)};
  std::string line;
  while (std::getline(lines, line)) {
    // The colon must follow the name directly, so a longer name with the same start does not
    // match. "SwapTotal:    2048 kB" gives 2048 * 1024 = 2097152; stoull skips the blanks and
    // stops before "kB".
    if (line.compare(0, name.size(), name) == 0 && line.size() > name.size() && line[name.size()] == ':') {
      return std::stoull(line.substr(name.size() + 1)) * 1024;
    }
  }
  return 0;
}

// 0 when the file or the line is missing; the whole address space then counts as available.
std::uint64_t ProcessVirtualSize() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmSize:", 0) == 0) return std::stoull(line.substr(7)) * 1024;
  }
  return 0;
}

}  // namespace

MemoryStatus MemoryStatusFromMeminfo(std::string_view meminfo) {
  MemoryStatus status;
  status.totalPhysical = MeminfoBytes(meminfo, "MemTotal");
  status.availablePhysical = MeminfoBytes(meminfo, "MemAvailable");
  if (status.availablePhysical == 0) status.availablePhysical = MeminfoBytes(meminfo, "MemFree");
  // Keeps the unsigned subtraction below from wrapping around.
  if (status.availablePhysical > status.totalPhysical) status.availablePhysical = status.totalPhysical;
  if (status.totalPhysical > 0) {
    // Multiplied before dividing, since the quotient alone would be cut to 0: total 1000 and
    // available 250 give 750 * 100 / 1000 = 75.
    status.memoryLoad = static_cast<std::uint32_t>(
        (status.totalPhysical - status.availablePhysical) * 100 / status.totalPhysical);
  }
  status.totalPageFile = status.totalPhysical + MeminfoBytes(meminfo, "SwapTotal");
  status.availablePageFile = status.availablePhysical + MeminfoBytes(meminfo, "SwapFree");
  return status;
}

bool GetMemoryStatus(MemoryStatus& status) {
  std::ifstream file("/proc/meminfo");
  if (!file) return Fail(kFileNotFound);
  std::ostringstream text;
  text << file.rdbuf();
  status = MemoryStatusFromMeminfo(text.str());
  struct rlimit limit;
  const std::uint64_t userSpace = std::uint64_t{1} << 47;
  // The soft limit counts, as that is the one in force.
  status.totalVirtual = (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
                            ? static_cast<std::uint64_t>(limit.rlim_cur)
                            : userSpace;
  const std::uint64_t used = ProcessVirtualSize();
  status.availableVirtual = used < status.totalVirtual ? status.totalVirtual - used : 0;
  return true;
}

}  // namespace platform::os
