#pragma once
// What a dynamic-rating analysis command asks: its event (network, hour,
// parent), the simulation method its flags name (as the program posts them
// per method), the two runs of each section of the event's network (the 24
// hours before the event with the pre-event currents, then the event with
// the post-event currents) and the sections themselves. What cannot be
// solved is refused whole: nothing is solved or written then.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <vector>

namespace platform::sql {
class OracleSession;
}

namespace netsolver {

// The methods of TAVORO_EVENT.METHOD and of the command's flags.
inline constexpr int kRigorousFirstEvent = 999;
inline constexpr int kRigorousCascadeEvent = 1000;
inline constexpr int kStoredThermalFirstEvent = 1001;
inline constexpr int kStoredThermalCascadeEvent = 1002;
inline constexpr int kContinuousFirstEvent = 1003;
inline constexpr int kContinuousCascadeEvent = 1004;

// The code of a section's step that could not be opened or run: its error, not the job's end.
inline constexpr int kEventRunFailed = -1;

// What the post-event rows take as the temperature the event starts from
// (TSTART): the post-event curve's first row, or the stored temperatures at
// the event hour that the method starts from.
enum class EventStart { PostEventCurve, ThermalHistory, ParentEventHours };

// An option-6 simulation: the component whose temperature is followed and
// the time range in hours from the event, at a step.
struct EventTimeRange {
  int componentType = 0;
  double from = 0.0;
  double to = 0.0;
  double resolution = 0.0;
};

struct EventSection {
  int sectionId = 0;
  QString studyId;  // the network
  int executionNumber = 0;
};

struct EventPlan {
  qint64 commandId = 0;
  QString userId;
  int eventId = 0;
  QString networkId;
  int method = 0;
  // The method the section window opens with, as the program's network page
  // hands it on (999 for a method it does not know).
  int windowMethod = 0;
  int parentEventId = 0;
  int eventHour = 0;        // 0 to 23, of TIME_OF_EVENT
  int parentEventHour = 0;  // of the parent's TIME_OF_EVENT, when there is one
  // The clock hour the pre-event curve's time 0 falls on: the window reads the load
  // shapes from the event hour for the extended-time day, from hour 0 for the stored
  // thermal history alone.
  int preEventClockHour = 0;
  // The runs the method makes: the stored-thermal history alone (1001,
  // solve for stored thermal history) makes the pre-event run only; the
  // stored-thermal event, the continuous approach and the continuous cascade
  // make the post-event run only.
  bool preEventRun = true;
  bool postEventRun = true;
  // Hours the window adds to the post-event range (the continuous approach
  // runs the pre-event day first, in the same run).
  double postEventShift = 0.0;
  EventStart start = EventStart::PostEventCurve;
  // Before the final run, the design run whose cable temperatures are the
  // event's (CALC_REVERSE_AMPACITY, CALC_THERMAL_REVERSE_AMPACITY).
  bool reverseAmpacity = false;
  double pnfFactor = 1.0;
  // Pre-event: the day of the extended-time simulation, whose hours are the
  // day's clock hours. Post-event: the event's range, at least 24 hourly
  // values long.
  EventTimeRange preEvent;
  EventTimeRange postEvent;
  std::vector<EventSection> sections;  // by execution number
  // One job error each; any makes the whole command unsolved.
  QStringList refused;
  // What the command's flags ask that this solver does not compute: one job
  // error each, the rest of the command solved.
  QStringList unserved;
};

EventPlan PlanEventAnalysis(platform::sql::OracleSession& session, qint64 commandId);

// How the job's log names a section: "Section 901 (N09 execution 1)".
QString SectionLogName(const EventSection& section);

// The method the command's simulation flags name, as the program sets them
// per method; 0 when they name none (a post-event flows request).
struct EventCommandFlags {
  int extendedTime = 0;
  int tavoroTransient = 0;
  int cascade = 0;
  int thermalOffline = 0;
  int thermalReverseAmpacity = 0;
  int thermalTransient = 0;
  int thermalCascade = 0;
  int continuous = 0;  // NULL reads 0
};
int MethodOfFlags(const EventCommandFlags& flags);

// The hour column (1 to 24) of the stored day the event starts from: the
// event hour's of the thermal history, or the parent event's column of the
// event hour (its hour - the parent's + 1, a day later when earlier).
int StartingHourColumn(const EventPlan& plan);

// The section window's input text of an event run (kinds 15 and 16): the
// range's component, from, to and step, the event hour, the peak-load
// factor and the event time ("07h00"); numbers as the program formats
// them, to two decimals.
QString EventRunParameters(const EventTimeRange& range, int eventHour, double pnfFactor);

}  // namespace netsolver
