/*
 * Counts the whole days up to the hour where the event begins and puts them into words; the stored
 * variant first finds the event's row and sends its range through the same count.
 */
#include "velcor/network/thermal_history_days.h"

#include "velcor/network/dynamic_rating_event_table.h"

namespace velcor::network {
namespace {
constexpr int kRigorousCascade = 1000;
constexpr int kThermalHistoryFirst = 1001;
constexpr int kContinuousFirst = 1003;
constexpr double kHoursPerDay = 24.0;
}  // namespace

int ThermalHistoryDays(int method, double rangeFromHours, double rangeToHours) {
  // For the range 48 to 72 the continuous approach counts from 72 and gives 3 days, any other
  // method from 48 and gives 2.
  const double eventHour = method == kContinuousFirst ? rangeToHours : rangeFromHours;
  // Fractions of an hour are cut before dividing: 47.9 becomes 47, which is 1 day.
  return static_cast<int>(static_cast<long long>(eventHour) / static_cast<long long>(kHoursPerDay));
}

QString ThermalHistoryText(int method, double rangeFromHours, double rangeToHours) {
  if (method == kRigorousCascade) return QStringLiteral("0 day");
  // Only methods below 1001 get the suffix; 1000 itself has already returned.
  return QString::number(ThermalHistoryDays(method, rangeFromHours, rangeToHours)) + QStringLiteral(" day(s)") +
         (method < kThermalHistoryFirst ? QStringLiteral(" prior to event") : QString());
}

QString StoredEventThermalHistoryText(TDBBaseTableParvoTavoroEvent* events, int eventId, int method) {
  // FindEvent also moves the table to the row that the times are read from, so it must run before
  // them.
  if (!events || !events->FindEvent(eventId) || events->Eof()) return QStringLiteral("0 day");
  return ThermalHistoryText(method, events->GetMinTime(), events->GetMaxTime());
}

}  // namespace velcor::network
