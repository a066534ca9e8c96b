#pragma once
// Local date and time as the system's programs take it: with milliseconds, and as
// seconds since midnight for elapsed-time reports.

namespace platform::os {

struct LocalDateTime {
  int year = 0;
  int month = 0;        // 1..12
  int day = 0;          // 1..31
  int hour = 0;         // 0..23
  int minute = 0;
  int second = 0;
  int millisecond = 0;  // 0..999
  int dayOfWeek = 0;    // 0 Sunday .. 6 Saturday
};

LocalDateTime LocalNow();

// Seconds since local midnight, milliseconds included.
double SecondsSinceMidnight();

}  // namespace platform::os
