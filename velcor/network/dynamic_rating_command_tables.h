/*
 * Gives typed access to the rows of two commands and their logs. The base classes bind a table
 * kind to a catalogue and turn each accessor into a lookup by column name, without state of their
 * own; the Oracle classes wrap them in shared templates that supply the database side. Code that
 * fills or reads a row can therefore work on the base class alone. The logs differ from the
 * commands in that their Delete is overridden to prepare no write.
 */
#pragma once
// The dynamic-rating editions' two commands, each with its log: analyse one
// recorded load event with a chosen simulation method, and load one event
// into a post-mortem database, whose logon the row carries. They follow the
// network commands' protocol (command_tables.h) on the dynamic-rating
// module's components, that is on the main session.

#include <QtCore/QString>

#include "velcor/network/command_detail_tables.h"
#include "velcor/network/command_tables.h"
#include "velcor/tables/column_catalogue.h"

namespace velcor::network {

// The row classes below pass the address of these catalogues to their base, so the functions must
// go on returning objects that outlive the tables, not temporaries.
const tables::TableCatalogue& TavoroCommandAnalysisCatalogue();
const tables::TableCatalogue& TavoroCommandLoadEventCatalogue();
const tables::TableCatalogue& TavoroAnalysisErrorLogCatalogue();
const tables::TableCatalogue& TavoroLoadEventErrorLogCatalogue();

// TAVORO_COMMAND_ANALYSIS: the event, the simulations to run with their
// component types and time ranges (hours), and the event's settings.
class TDBBaseTableParvoTavoroCommandAnalysis : public TDBBaseTableParvoCommand {
 public:
  // The kind is only handed on; the catalogue is fixed here, so a derived class cannot pair these
  // accessors with another table's columns by mistake.
  explicit TDBBaseTableParvoTavoroCommandAnalysis(int kind)
      : TDBBaseTableParvoCommand(kind, &TavoroCommandAnalysisCatalogue()) {}

  // MESSAGE and ENGINE_MESSAGE are two columns; setting one leaves the other as it was.
  QString GetMessage() const { return GetColumnString(QStringLiteral("MESSAGE")); }
  void SetMessage(const QString& v) { SetColumnString(QStringLiteral("MESSAGE"), v); }
  QString GetEngineMessage() const { return GetColumnString(QStringLiteral("ENGINE_MESSAGE")); }
  void SetEngineMessage(const QString& v) { SetColumnString(QStringLiteral("ENGINE_MESSAGE"), v); }
  int GetEventId() const { return GetColumnInteger(QStringLiteral("EVENTID")); }
  void SetEventId(int v) { SetColumnInteger(QStringLiteral("EVENTID"), v); }
  // The CALC_ switches are integer columns, one for each calculation, so several can be set in the
  // same row. The setters store the number as given and do not reduce it to 0 or 1.
  int GetCalcExtendedTime() const { return GetColumnInteger(QStringLiteral("CALC_EXTENDED_TIME")); }
  void SetCalcExtendedTime(int v) { SetColumnInteger(QStringLiteral("CALC_EXTENDED_TIME"), v); }
  int GetCalcReverseAmpacity() const { return GetColumnInteger(QStringLiteral("CALC_REVERSE_AMPACITY")); }
  void SetCalcReverseAmpacity(int v) { SetColumnInteger(QStringLiteral("CALC_REVERSE_AMPACITY"), v); }
  // This switch and the thermal transient one further down are separate columns, so setting one
  // does not set the other.
  int GetCalcTavoroTransient() const { return GetColumnInteger(QStringLiteral("CALC_TAVORO_TRANSIENT")); }
  void SetCalcTavoroTransient(int v) { SetColumnInteger(QStringLiteral("CALC_TAVORO_TRANSIENT"), v); }
  int GetCalcThermalOffline() const { return GetColumnInteger(QStringLiteral("CALC_THERMAL_OFFLINE")); }
  void SetCalcThermalOffline(int v) { SetColumnInteger(QStringLiteral("CALC_THERMAL_OFFLINE"), v); }
  int GetCalcThermalReverseAmpacity() const { return GetColumnInteger(QStringLiteral("CALC_THERMAL_REVERSE_AMPACITY")); }
  void SetCalcThermalReverseAmpacity(int v) { SetColumnInteger(QStringLiteral("CALC_THERMAL_REVERSE_AMPACITY"), v); }
  int GetCalcThermalTransient() const { return GetColumnInteger(QStringLiteral("CALC_THERMAL_TRANSIENT")); }
  void SetCalcThermalTransient(int v) { SetColumnInteger(QStringLiteral("CALC_THERMAL_TRANSIENT"), v); }
  // Held as an integer like the switches around it, and passed through without a range check.
  int GetContinuousMethod() const { return GetColumnInteger(QStringLiteral("CONTINUOUSMETHOD")); }
  void SetContinuousMethod(int v) { SetColumnInteger(QStringLiteral("CONTINUOUSMETHOD"), v); }
  // The plain and the thermal cascade flag are stored apart; a caller that wants both has to set
  // both.
  int GetCascadeEvent() const { return GetColumnInteger(QStringLiteral("CASCADE_EVENT")); }
  void SetCascadeEvent(int v) { SetColumnInteger(QStringLiteral("CASCADE_EVENT"), v); }
  int GetThermalCascadeEvent() const { return GetColumnInteger(QStringLiteral("THERMAL_CASCADE_EVENT")); }
  void SetThermalCascadeEvent(int v) { SetColumnInteger(QStringLiteral("THERMAL_CASCADE_EVENT"), v); }
  // Extended time (ET), dynamic-rating transient (TR), stored-thermal
  // off-line (TH_OL) and stored-thermal transient (TH_TR) simulations.
  int GetEtComponentType() const { return GetColumnInteger(QStringLiteral("ET_COMPONENTTYPE")); }
  // The component type is the one integer in each simulation's group of four; the other three
  // columns are real, so a range or step of 0.5 hours keeps its fraction.
  void SetEtComponentType(int v) { SetColumnInteger(QStringLiteral("ET_COMPONENTTYPE"), v); }
  double GetEtMinTime() const { return GetColumnFloat(QStringLiteral("ET_MINTIME")); }
  // Minimum, maximum and resolution are written independently, and nothing here compares them. A
  // caller that changes one limit has to keep the range consistent itself.
  void SetEtMinTime(double v) { SetColumnFloat(QStringLiteral("ET_MINTIME"), v); }
  double GetEtMaxTime() const { return GetColumnFloat(QStringLiteral("ET_MAXTIME")); }
  void SetEtMaxTime(double v) { SetColumnFloat(QStringLiteral("ET_MAXTIME"), v); }
  double GetEtTimeResolution() const { return GetColumnFloat(QStringLiteral("ET_TIME_RESOLUTION")); }
  void SetEtTimeResolution(double v) { SetColumnFloat(QStringLiteral("ET_TIME_RESOLUTION"), v); }
  // The TR group repeats the ET pattern under its own prefix. No value is shared between the
  // groups, so a range meant for two simulations has to be set in each.
  int GetTrComponentType() const { return GetColumnInteger(QStringLiteral("TR_COMPONENTTYPE")); }
  void SetTrComponentType(int v) { SetColumnInteger(QStringLiteral("TR_COMPONENTTYPE"), v); }
  double GetTrMinTime() const { return GetColumnFloat(QStringLiteral("TR_MINTIME")); }
  void SetTrMinTime(double v) { SetColumnFloat(QStringLiteral("TR_MINTIME"), v); }
  double GetTrMaxTime() const { return GetColumnFloat(QStringLiteral("TR_MAXTIME")); }
  void SetTrMaxTime(double v) { SetColumnFloat(QStringLiteral("TR_MAXTIME"), v); }
  double GetTrTimeResolution() const { return GetColumnFloat(QStringLiteral("TR_TIME_RESOLUTION")); }
  void SetTrTimeResolution(double v) { SetColumnFloat(QStringLiteral("TR_TIME_RESOLUTION"), v); }
  // TH_OL and TH_TR differ only in the middle of the column name; a wrong prefix in a copied
  // accessor would still compile and would address the other simulation's column.
  int GetThOlComponentType() const { return GetColumnInteger(QStringLiteral("TH_OL_COMPONENTTYPE")); }
  void SetThOlComponentType(int v) { SetColumnInteger(QStringLiteral("TH_OL_COMPONENTTYPE"), v); }
  double GetThOlMinTime() const { return GetColumnFloat(QStringLiteral("TH_OL_MINTIME")); }
  void SetThOlMinTime(double v) { SetColumnFloat(QStringLiteral("TH_OL_MINTIME"), v); }
  double GetThOlMaxTime() const { return GetColumnFloat(QStringLiteral("TH_OL_MAXTIME")); }
  void SetThOlMaxTime(double v) { SetColumnFloat(QStringLiteral("TH_OL_MAXTIME"), v); }
  double GetThOlTimeResolution() const { return GetColumnFloat(QStringLiteral("TH_OL_TIME_RESOLUTION")); }
  void SetThOlTimeResolution(double v) { SetColumnFloat(QStringLiteral("TH_OL_TIME_RESOLUTION"), v); }
  // The last of the four groups; a further simulation would need its four accessors here and a
  // matching entry in the catalogue's simulation list.
  int GetThTrComponentType() const { return GetColumnInteger(QStringLiteral("TH_TR_COMPONENTTYPE")); }
  void SetThTrComponentType(int v) { SetColumnInteger(QStringLiteral("TH_TR_COMPONENTTYPE"), v); }
  double GetThTrMinTime() const { return GetColumnFloat(QStringLiteral("TH_TR_MINTIME")); }
  void SetThTrMinTime(double v) { SetColumnFloat(QStringLiteral("TH_TR_MINTIME"), v); }
  double GetThTrMaxTime() const { return GetColumnFloat(QStringLiteral("TH_TR_MAXTIME")); }
  void SetThTrMaxTime(double v) { SetColumnFloat(QStringLiteral("TH_TR_MAXTIME"), v); }
  double GetThTrTimeResolution() const { return GetColumnFloat(QStringLiteral("TH_TR_TIME_RESOLUTION")); }
  void SetThTrTimeResolution(double v) { SetColumnFloat(QStringLiteral("TH_TR_TIME_RESOLUTION"), v); }
  // The event's settings; a post-event flows request leaves the last
  // three unset, so they reach the server as NULL.
  double GetPnfFactor() const { return GetColumnFloat(QStringLiteral("PNF_FACTOR")); }
  // The factor is a real column and is stored unrounded; rounding for display is left to the code
  // that prints it.
  void SetPnfFactor(double v) { SetColumnFloat(QStringLiteral("PNF_FACTOR"), v); }
  double GetAmbient() const { return GetColumnFloat(QStringLiteral("AMBIENT")); }
  void SetAmbient(double v) { SetColumnFloat(QStringLiteral("AMBIENT"), v); }
  double GetSoilResis() const { return GetColumnFloat(QStringLiteral("SOILRESIS")); }
  void SetSoilResis(double v) { SetColumnFloat(QStringLiteral("SOILRESIS"), v); }
  // An integer column, unlike the two real settings before it, so it goes through the integer
  // accessor.
  int GetPostMortem() const { return GetColumnInteger(QStringLiteral("POSTMORTEM")); }
  void SetPostMortem(int v) { SetColumnInteger(QStringLiteral("POSTMORTEM"), v); }
};

// TAVORO_COMMAND_LOADEVENT: the event and the post-mortem database's logon,
// to which the main session logs on once the job has ended.
class TDBBaseTableParvoTavoroCommandLoadEvent : public TDBBaseTableParvoLogonCommand {
 public:
  // The logon base class is used because this row carries a user, password and host string; the
  // catalogue passed here has to contain those columns.
  explicit TDBBaseTableParvoTavoroCommandLoadEvent(int kind)
      : TDBBaseTableParvoLogonCommand(kind, &TavoroCommandLoadEventCatalogue()) {}

  // Declared again here because this class does not derive from the analysis command, which has
  // its own pair for the same column name.
  QString GetMessage() const { return GetColumnString(QStringLiteral("MESSAGE")); }
  void SetMessage(const QString& v) { SetColumnString(QStringLiteral("MESSAGE"), v); }
  int GetEventId() const { return GetColumnInteger(QStringLiteral("EVENTID")); }
  void SetEventId(int v) { SetColumnInteger(QStringLiteral("EVENTID"), v); }
};

// Adds no accessors: the rows are read through the error-log base, and only the catalogue, and
// with it the table name, is chosen here.
class TDBBaseTableParvoTavoroAnalysisErrorLog : public TDBBaseTableParvoErrorLog {
 public:
  explicit TDBBaseTableParvoTavoroAnalysisErrorLog(int kind)
      : TDBBaseTableParvoErrorLog(kind, &TavoroAnalysisErrorLogCatalogue()) {}
};

// A type of its own, though its columns equal those of the analysis log, so that the two logs
// cannot be exchanged in a call unnoticed.
class TDBBaseTableParvoTavoroLoadEventErrorLog : public TDBBaseTableParvoErrorLog {
 public:
  explicit TDBBaseTableParvoTavoroLoadEventErrorLog(int kind)
      : TDBBaseTableParvoErrorLog(kind, &TavoroLoadEventErrorLogCatalogue()) {}
};

// Inherits the template's constructors and adds nothing, giving the analysis command a concrete
// class with a plain name.
class TDBOracleTableParvoTavoroCommandAnalysis
    : public TDBOracleCommandTableOf<TDBBaseTableParvoTavoroCommandAnalysis> {
 public:
  using TDBOracleCommandTableOf::TDBOracleCommandTableOf;
};

// The same arrangement for the load-event command; behaviour common to both commands belongs in
// the template, not here.
class TDBOracleTableParvoTavoroCommandLoadEvent
    : public TDBOracleCommandTableOf<TDBBaseTableParvoTavoroCommandLoadEvent> {
 public:
  using TDBOracleCommandTableOf::TDBOracleCommandTableOf;
};

// The client neither writes nor deletes these logs: Post writes nothing.
template <class Abstract>
class TDBOracleReadOnlyLogOf : public TDBOracleErrorLogOf<Abstract> {
 public:
  using TDBOracleErrorLogOf<Abstract>::TDBOracleErrorLogOf;
  // Prepares no write, so a Post that follows has nothing to send. The this-> is required: write_
  // comes from a base that depends on the template parameter, and the bare name would not be
  // found.
  void Delete() override { this->write_ = PreparedWrite::None; }
};

using TDBOracleTableParvoTavoroAnalysisErrorLog = TDBOracleReadOnlyLogOf<TDBBaseTableParvoTavoroAnalysisErrorLog>;
using TDBOracleTableParvoTavoroLoadEventErrorLog = TDBOracleReadOnlyLogOf<TDBBaseTableParvoTavoroLoadEventErrorLog>;

}  // namespace velcor::network
