/*
 * Examines the current folder and its disk to tell how much was written and why writing stopped.
 * WriteStopReason works from a known errno, while RunFilesReason has only what is left on disk: it
 * asks FullDiskReason first, then looks for a recent file as large as the process's soft size
 * limit. An empty string means that no cause was found.
 */
#include "tools/rovalin/run_files.h"

#include <sys/resource.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <system_error>

#include "platform/os/files.h"

namespace rovalin {
namespace {

// Less room than this left on the disk counts as full: the engine writes its
// report a few kilobytes at a time.
constexpr unsigned long long kNearlyFullBytes = 64 * 1024;

std::string FileSizeLimitText() {
  std::string text = "a file reached the file-size limit of the system";
  struct rlimit limit {};
  if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
    text += " (" + std::to_string(static_cast<unsigned long long>(limit.rlim_cur)) + " bytes)";
  return text;
}

}  // namespace

long long BytesWrittenSince(std::filesystem::file_time_type since) {
  long long bytes = 0;
  std::error_code error;
  for (std::filesystem::directory_iterator it(".", error), end; !error && it != end; it.increment(error)) {
    std::error_code fileError;
    // A failed time query gives the earliest time there is, so such a file drops out as too old
    // and the count goes on.
    if (!it->is_regular_file(fileError) || it->last_write_time(fileError) < since) continue;
    const auto size = it->file_size(fileError);
    if (!fileError) bytes += static_cast<long long>(size);
  }
  return bytes;
}

std::string WriteStopReason(int error) {
  if (error == EFBIG) return FileSizeLimitText();
  if (error == ENOSPC || error == EDQUOT) return "the disk is full";
  return {};
}

std::string FullDiskReason() {
  const std::optional<std::uint64_t> room = platform::os::FreeDiskBytes(".");
  return room && *room < kNearlyFullBytes ? "the disk is full" : std::string();
}

std::string RunFilesReason(std::filesystem::file_time_type since) {
  if (std::string full = FullDiskReason(); !full.empty()) return full;
  struct rlimit limit {};
  if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return {};
  std::error_code error;
  for (std::filesystem::directory_iterator it(".", error), end; !error && it != end; it.increment(error)) {
    std::error_code fileError;
    if (!it->is_regular_file(fileError) || it->last_write_time(fileError) < since) continue;
    const auto size = it->file_size(fileError);
    // With a limit of 1048576 bytes, a file of exactly that size counts as cut short and one of
    // 1048575 does not.
    if (!fileError && size >= limit.rlim_cur) return FileSizeLimitText();
  }
  return {};
}

}  // namespace rovalin
