/*
 * Appends the text of a run to a log file in the given folder. open() has to succeed first; until
 * then, and after close(), write() does nothing.
 */
#include "libs/ploniket/update_log.h"

#include <cstdarg>
#include <ctime>

#include "libs/ploniket/modif_db.h"
#include "libs/vessomir/quom_date.h"
#include "platform/os/files.h"
#include "platform/os/paths.h"

namespace ploniket {

void UpdateLog::open(const std::string& folder) {
  close();
  const std::string path = platform::os::NativePath(WithSeparator(folder) + kLogFileName);
  const auto size = platform::os::FileSize(path);
  bool fresh = !size.has_value();
  // If the old log cannot be deleted, fresh becomes false and the run continues it without a new
  // heading.
  if (size && *size > kLargestKept) fresh = platform::os::DeleteFile(path);
  file_ = std::fopen(path.c_str(), "ab");
  if (!file_) return;
  write(fresh ? "\t\t\t\t\t\tIn Script\t\t\t\t\tFound in Database\n\n" : "\n");
  const vessomir::QuomDateString today;
  const std::time_t now = std::time(nullptr);
  std::tm clock{};
  localtime_r(&now, &clock);
  write("==>> %d %s %d  %d:%d:%d\n\n", today.getDay(), today.getMonthName(), today.getYear(), clock.tm_hour,
        clock.tm_min, clock.tm_sec);
}

void UpdateLog::close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

void UpdateLog::write(const char* format, ...) {
  if (!file_) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(file_, format, args);
  va_end(args);
  // Flushed after each write, so lines already written survive if the process ends abruptly.
  std::fflush(file_);
}

}  // namespace ploniket
