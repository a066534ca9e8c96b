/*
 * Turns the settings of a dynamic-rating run into two table rows: a waiting analysis command and
 * the event it works on. RowOf picks, by simulation method, which calculations are switched on and
 * which settings feed each parameter group; BuildTavoroAnalysisCommand copies that choice into the
 * command's columns. RewriteEventBeforeSolve puts the run's conditions on the event row and posts
 * it itself, whereas the command row is left for the caller to post.
 */
#include "velcor/network/dynamic_rating_jobs.h"

#include <QtCore/QDateTime>
#include <QtCore/QTime>

#include "velcor/core/server_time.h"
#include "velcor/network/command_tables.h"
#include "velcor/network/dynamic_rating_command_tables.h"
#include "velcor/network/dynamic_rating_event_table.h"
#include "velcor/network/dynamic_rating_settings.h"

namespace velcor::network {
namespace {

// The zero defaults matter: a group the method does not use is still written to the command, as
// zeros.
struct Group {
  int componentType = 0;
  double from = 0.0;
  double to = 0.0;
  double resolution = 0.0;
};

// RowOf fills this by position, so a field added or moved here shifts the values in its returns
// without a compile error where the types agree.
struct MethodRow {
  int extendedTime, reverseAmpacity, tavoroTransient, cascade;
  int thermalOffline, thermalReverseAmpacity, thermalTransient, thermalCascade;
  int continuous;  // -1: not written
  Group et, tr, thOl, thTr;
  double pnf;
};

MethodRow RowOf(int method, const TTavoroPrototypeData& s) {
  const Group extended{s.GetExtendedComponentType(), s.GetExtendedRangeTimeFrom(), s.GetExtendedRangeTimeTo(),
                       s.GetExtendedResolutionHours()};
  const Group transient{s.GetTavoroComponentType(), s.GetTavoroRangeTimeFrom(), s.GetTavoroRangeTimeTo(),
                        s.GetTavoroResolutionHours()};
  const Group zero;
  const double pnf = s.GetPnfFactor();
  switch (method) {
    case 999: return {1, 1, 1, 0, 0, 0, 0, 0, 0, extended, transient, zero, zero, pnf};
    case 1000: return {1, 1, 1, 1, 0, 0, 0, 0, 0, extended, transient, zero, zero, 1.0};
    case 1001:
      // Option 0 runs the offline calculation alone, over the extended range and with a factor of
      // 1.0. With another option the offline group carries just the transient's component type,
      // its times staying 0, and the transient range goes to the last group.
      if (s.GetThermalSolveOption() == 0) return {0, 0, 0, 0, 1, 0, 0, 0, 0, zero, zero, extended, zero, 1.0};
      return {0, 0, 0, 0, 0, 1, 1, 0, 0, zero, zero, Group{s.GetTavoroComponentType()}, transient, pnf};
    case 1002: return {0, 0, 0, 0, 0, 1, 1, 1, 0, zero, zero, zero, transient, 1.0};
    case 1003: return {1, 0, 1, 0, 0, 0, 0, 0, 1, extended, transient, zero, zero, pnf};
    // Takes whatever the cases above do not, so the caller must check the method's range first.
    default: return {0, 0, 1, 1, 0, 0, 0, 0, -1, zero, transient, zero, zero, 1.0};  // 1004
  }
}

}  // namespace

qint64 BuildTavoroAnalysisCommand(TDBBaseTableParvoTavoroCommandAnalysis& command, int eventId, const QString& userId,
                               int method, const TTavoroPrototypeData& settings) {
  command.Append();
  // The id belongs to the row just appended and is handed back so that the caller can follow the
  // job after posting.
  const qint64 id = command.GetNewCommandId();
  command.SetTimeStamp(0);
  command.SetUserId(userId);
  command.SetStatus(kCommandWait);
  command.SetCancel(0);
  command.SetNbErrors(0);
  command.SetMessage(QString());
  command.SetEngineMessage(QString());
  command.SetEventId(eventId);
  // Without this check a method such as 998 would fall into RowOf's default and be sent as a
  // cascade event of method 1004.
  if (method >= 999 && method <= 1004) {
    const MethodRow row = RowOf(method, settings);
    command.SetCalcExtendedTime(row.extendedTime);
    command.SetCalcReverseAmpacity(row.reverseAmpacity);
    command.SetCalcTavoroTransient(row.tavoroTransient);
    command.SetCascadeEvent(row.cascade);
    command.SetCalcThermalOffline(row.thermalOffline);
    command.SetCalcThermalReverseAmpacity(row.thermalReverseAmpacity);
    command.SetCalcThermalTransient(row.thermalTransient);
    command.SetThermalCascadeEvent(row.thermalCascade);
    // Method 1004 carries -1 here, so its column is left unset rather than written as 0.
    if (row.continuous >= 0) command.SetContinuousMethod(row.continuous);
    command.SetEtComponentType(row.et.componentType);
    command.SetEtMinTime(row.et.from);
    command.SetEtMaxTime(row.et.to);
    command.SetEtTimeResolution(row.et.resolution);
    command.SetTrComponentType(row.tr.componentType);
    command.SetTrMinTime(row.tr.from);
    command.SetTrMaxTime(row.tr.to);
    command.SetTrTimeResolution(row.tr.resolution);
    command.SetThOlComponentType(row.thOl.componentType);
    command.SetThOlMinTime(row.thOl.from);
    command.SetThOlMaxTime(row.thOl.to);
    command.SetThOlTimeResolution(row.thOl.resolution);
    command.SetThTrComponentType(row.thTr.componentType);
    command.SetThTrMinTime(row.thTr.from);
    command.SetThTrMaxTime(row.thTr.to);
    command.SetThTrTimeResolution(row.thTr.resolution);
    command.SetPnfFactor(row.pnf);
  }
  command.SetAmbient(settings.GetAmbient());
  command.SetSoilResis(settings.GetNativeSoil());
  command.SetPostMortem(settings.GetPostMortem() == 1 ? 1 : 0);
  return id;
}

// The event takes the PNF factor of the settings whatever the method, even where the command row
// gets 1.0, as for method 1000. PARENT_EVENTID is not set here, which is what keeps a cascade
// event's parent.
bool RewriteEventBeforeSolve(TDBBaseTableParvoTavoroEvent& events, int eventId, int method,
                             const TTavoroPrototypeData& settings, const QDate& today) {
  if (!events.FindEvent(eventId)) return false;
  // Read from the found row before Edit, then set again unchanged among the columns of the update.
  const QString networkId = events.GetNetworkId();
  const QString directory = events.GetDirectory();
  events.Edit();
  events.SetEventId(eventId);
  events.SetNetworkId(networkId);
  events.SetDirectory(directory);
  // The conditions typed for the run are the event's: the page reads them back after the
  // job, and the reports count the thermal history's days from the extended range.
  events.SetPnfFactor(settings.GetPnfFactor());
  events.SetAmbient(settings.GetAmbient());
  events.SetSoilResis(settings.GetNativeSoil());
  events.SetComponentType(settings.GetExtendedComponentType());
  events.SetMinTime(settings.GetExtendedRangeTimeFrom());
  events.SetMaxTime(settings.GetExtendedRangeTimeTo());
  events.SetTimeResolution(settings.GetExtendedResolutionHours());
  events.SetMethod(method);
  events.SetPostMortem(settings.GetPostMortem() == 1 ? 1 : 0);
  // QTime takes hours 0 to 23 and is invalid outside them, so an index of -1 becomes 0 and 24
  // becomes 23.
  const int hour = qBound(0, settings.GetEventTimeIndex(), 23);
  events.SetTimeOfEvent(static_cast<int>(core::DateTimeToServerTime(QDateTime(today, QTime(hour, 0)))));
  return events.Post();
}

}  // namespace velcor::network
