#pragma once
// How many days of thermal history an event's run accumulated, counted from
// the extended-time range that the solve dialog makes of its day count d: the
// continuous approach's range ends where the event begins (24(d-1) to 24d
// hours), every other method's begins there (24d to 24d + 24). The solve
// dialog, the section reports and the rankings all count with this one rule.

#include <QtCore/QString>

namespace velcor::network {

class TDBBaseTableParvoTavoroEvent;

// Whole days of the range's event end: its "to" for the continuous approach
// (1003), its "from" otherwise.
int ThermalHistoryDays(int method, double rangeFromHours, double rangeToHours);

// "Accumulate thermal history" text: "0 day" for the rigorous cascade event
// (1000, which carries no history), else "<days> day(s)", with " prior to
// event" for the rigorous first event.
QString ThermalHistoryText(int method, double rangeFromHours, double rangeToHours);

// The text counted from the event's own row (TAVORO_EVENT's MINTIME and
// MAXTIME, the range the solve dialog shows as its day count): for a run that
// kept no extended-time input row (the continuous and stored-history
// approaches). "0 day" when the row is missing.
QString StoredEventThermalHistoryText(TDBBaseTableParvoTavoroEvent* events, int eventId, int method);

}  // namespace velcor::network
