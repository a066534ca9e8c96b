/*
 * Takes a single reading of the real-time clock and splits it into local calendar fields; the
 * seconds-of-day figure is built from those fields.
 */
#include "platform/os/clock.h"

#include <time.h>

namespace platform::os {

LocalDateTime LocalNow() {
  struct timespec now;
  ::clock_gettime(CLOCK_REALTIME, &now);
  struct tm local;
  ::localtime_r(&now.tv_sec, &local);
  LocalDateTime result;
  result.year = local.tm_year + 1900;
  result.month = local.tm_mon + 1;
  result.day = local.tm_mday;
  result.hour = local.tm_hour;
  result.minute = local.tm_min;
  result.second = local.tm_sec;
  // Division truncates, so 999999999 ns gives 999 and never 1000.
  result.millisecond = static_cast<int>(now.tv_nsec / 1000000);
  result.dayOfWeek = local.tm_wday;
  return result;
}

double SecondsSinceMidnight() {
  const LocalDateTime now = LocalNow();
  return now.hour * 3600.0 + now.minute * 60.0 + now.second + now.millisecond / 1000.0;
}

}  // namespace platform::os
