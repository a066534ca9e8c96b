#pragma once
// The memory status that the about box shows, read from /proc/meminfo. The page file
// stands for physical memory plus swap (what Windows can commit); virtual memory is
// this process's address space: its limit (RLIMIT_AS, else the 128 TiB of a 64-bit
// user space) and what it does not use yet.

#include <cstdint>
#include <string_view>

namespace platform::os {

struct MemoryStatus {
  std::uint32_t memoryLoad = 0;  // per cent of physical memory in use
  std::uint64_t totalPhysical = 0;
  std::uint64_t availablePhysical = 0;
  std::uint64_t totalPageFile = 0;
  std::uint64_t availablePageFile = 0;
  std::uint64_t totalVirtual = 0;
  std::uint64_t availableVirtual = 0;
};

// False when /proc/meminfo cannot be read.
bool GetMemoryStatus(MemoryStatus& status);

// The physical and page-file figures of a /proc/meminfo text (sizes there are in kB).
MemoryStatus MemoryStatusFromMeminfo(std::string_view meminfo);

}  // namespace platform::os
