/*
 * Answers questions about disk space, folders and files, and copies or deletes files, all from
 * path text. Names and patterns are mostly handed to the platform layer, which converts and
 * matches them. Output buffers belong to the caller, who must make them large enough.
 */
#include "libs/vessomir/file_helpers.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <QCursor>
#include <QGuiApplication>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "libs/vessomir/szdd_expand.h"
#include "platform/os/files.h"
#include "platform/os/paths.h"

namespace vessomir {
namespace {

constexpr int kPathRoom = 260;
constexpr long kLargest32 = INT32_MAX;

// Shows the wait cursor for as long as the object lives. Qt stacks override cursors, so each one
// set needs its own restore, and the cast skips both steps when there is no GUI application.
struct WaitCursor {
  WaitCursor() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
      QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~WaitCursor() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) QGuiApplication::restoreOverrideCursor();
  }
};

}  // namespace

// For example, 1000000 clusters of 8 sectors of 512 bytes make 4096000000 bytes, which is returned
// as 2147483647.
long DiskFreeBytes(unsigned long long freeClusters, unsigned long long bytesPerSector,
                   unsigned long long sectorsPerCluster) {
  // Counted in 64 bits: a 32-bit product wraps to a small or negative size above 2 GiB.
  const unsigned __int128 bytes =
      static_cast<unsigned __int128>(freeClusters) * bytesPerSector * sectorsPerCluster;
  return bytes > static_cast<unsigned __int128>(kLargest32) ? kLargest32 : static_cast<long>(bytes);
}

long GetDiskFree(unsigned char /*drive*/) {
  struct statvfs info;
  if (statvfs("/", &info) != 0) return 0;
  // f_bavail counts blocks in units of f_frsize, so no third factor is needed and it is 1.
  return DiskFreeBytes(info.f_bavail, info.f_frsize, 1);
}

void GetCurDir(char* buffer) {
  // A path longer than 259 characters does not fit with its NUL and gives an empty string.
  if (!getcwd(buffer, kPathRoom)) buffer[0] = '\0';
}

int SelectDir(char* folder, void* /*unused*/) {
  return chdir(platform::os::NativePath(folder).c_str()) == 0 ? 1 : 0;
}

void SepDirFile(char* path, char* folder, char* file) {
  // The parts are copied before anything is written, so folder or file may be the same buffer as
  // path.
  const std::string text = path;
  // "data/a.txt" gives "data" and "a.txt"; without a separator the folder is empty and the whole
  // text is the file.
  const std::size_t cut = text.find_last_of("\\/");
  const std::string before = cut == std::string::npos ? std::string() : text.substr(0, cut);
  const std::string after = cut == std::string::npos ? text : text.substr(cut + 1);
  std::memcpy(folder, before.c_str(), before.size() + 1);
  std::memcpy(file, after.c_str(), after.size() + 1);
}

int ExistsFile(char* pattern) { return platform::os::FindEntries(pattern).empty() ? 0 : 1; }

long GetFileSize(char* pattern) {
  const std::string folder = platform::os::FolderPart(pattern);
  std::uint32_t total = 0;
  for (const auto& entry : platform::os::FindEntries(pattern)) {
    const auto size = platform::os::FileSize(folder + entry.name);
    if (!size) continue;
    total += static_cast<std::uint32_t>(*size) - static_cast<std::uint32_t>(*size >> 32);
  }
  // The signed reading turns totals from 2147483648 upwards negative: 3000000000 comes out as
  // -1294967296.
  return static_cast<std::int32_t>(total);
}

long FileCopy(char* source, char* target) {
  // Opening with "wb" would empty an existing target, so this check has to come first.
  if (platform::os::PathExists(target)) return 0;
  const std::string from = platform::os::NativePath(source);
  const std::string to = platform::os::NativePath(target);
  const bool readOnly = platform::os::IsReadOnly(from);
  std::FILE* in = std::fopen(from.c_str(), "rb");
  if (!in) return LZERROR_BADINHANDLE;
  std::FILE* out = std::fopen(to.c_str(), "wb");
  if (!out) {
    std::fclose(in);
    return LZERROR_BADOUTHANDLE;
  }
  long result = ExpandingCopy(in, out);
  std::fclose(in);
  // Closing writes out the buffered rest, so a full disk may show up only here; an earlier error
  // code is kept.
  if (std::fclose(out) != 0 && result >= 0) result = LZERROR_WRITE;
  if (readOnly) platform::os::SetReadOnly(to, true);
  return result;
}

void KillFile(char* pattern) {
  WaitCursor wait;
  const std::string folder = platform::os::FolderPart(pattern);
  for (const std::string& name : platform::os::FindFiles(pattern)) platform::os::DeleteFile(folder + name);
}

}  // namespace vessomir
