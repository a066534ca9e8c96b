#include "tools/rovalin/run_files.h"

#include <sys/statvfs.h>

#include <cerrno>
#include <system_error>

namespace rovalin {
namespace {

// Less room than this left on the disk counts as full: the engine writes its
// report a few kilobytes at a time.
constexpr unsigned long long kNearlyFullBytes = 64 * 1024;

}  // namespace

long long BytesWrittenSince(std::filesystem::file_time_type since) {
  long long bytes = 0;
  std::error_code error;
  for (std::filesystem::directory_iterator it(".", error), end; !error && it != end; it.increment(error)) {
    std::error_code fileError;
    if (!it->is_regular_file(fileError) || it->last_write_time(fileError) < since) continue;
    const auto size = it->file_size(fileError);
    if (!fileError) bytes += static_cast<long long>(size);
  }
  return bytes;
}

std::string WriteStopReason(int error) {
  if (error == EFBIG) return "a file reached the file-size limit of the system";
  if (error == ENOSPC || error == EDQUOT) return "the disk is full";
  return {};
}

std::string FullDiskReason() {
  struct statvfs disk {};
  if (::statvfs(".", &disk) != 0) return {};
  const unsigned long long room = static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize;
  return room < kNearlyFullBytes ? "the disk is full" : std::string();
}

}  // namespace rovalin
