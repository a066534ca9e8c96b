#pragma once
// TAVORO_EVENT: the recorded load events of the dynamic-rating editions, one
// row per event with its default simulation settings and the method it was
// last solved with. The server's solver writes the rows; the client only
// updates an existing event before its solve.
//
// An update writes only the columns set since Edit (the table layer's rule):
// the solve sets every column but PARENT_EVENTID, and a cascade event must
// keep its parent.

#include <QtCore/QString>

#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/db_base_table.h"
#include "velcor/tables/oracle_table.h"

namespace velcor::network {

const tables::TableCatalogue& TavoroEventCatalogue();

class TDBBaseTableParvoTavoroEvent : public tables::TDBBaseTable {
 public:
  explicit TDBBaseTableParvoTavoroEvent(int kind) : TDBBaseTable(kind, &TavoroEventCatalogue()) {}
  virtual bool FindEvent(int /*eventId*/) { return false; }
  // Every event by network, then event id.
  virtual bool SelectAllEvents() { return false; }

  int GetEventId() const { return GetColumnInteger(QStringLiteral("EVENTID")); }
  void SetEventId(int v) { SetColumnInteger(QStringLiteral("EVENTID"), v); }
  QString GetNetworkId() const { return GetColumnString(QStringLiteral("NETWORKID")); }
  void SetNetworkId(const QString& v) { SetColumnString(QStringLiteral("NETWORKID"), v); }
  QString GetDirectory() const { return GetColumnString(QStringLiteral("DIRECTORY")); }
  void SetDirectory(const QString& v) { SetColumnString(QStringLiteral("DIRECTORY"), v); }
  // Server seconds (core/server_time.h).
  int GetTimeOfEvent() const { return GetColumnInteger(QStringLiteral("TIME_OF_EVENT")); }
  void SetTimeOfEvent(int v) { SetColumnInteger(QStringLiteral("TIME_OF_EVENT"), v); }
  // The simulation method the event was last solved with: 998 or less when
  // not solved, 999 to 1004 the first and cascade event of the rigorous,
  // stored-thermal and continuous approaches.
  int GetMethod() const { return GetColumnInteger(QStringLiteral("METHOD")); }
  void SetMethod(int v) { SetColumnInteger(QStringLiteral("METHOD"), v); }
  int GetParentEventId() const { return GetColumnInteger(QStringLiteral("PARENT_EVENTID")); }
  void SetParentEventId(int v) { SetColumnInteger(QStringLiteral("PARENT_EVENTID"), v); }
  int GetPostMortem() const { return GetColumnInteger(QStringLiteral("POSTMORTEM")); }
  void SetPostMortem(int v) { SetColumnInteger(QStringLiteral("POSTMORTEM"), v); }
  double GetPnfFactor() const { return GetColumnFloat(QStringLiteral("PNF_FACTOR")); }
  void SetPnfFactor(double v) { SetColumnFloat(QStringLiteral("PNF_FACTOR"), v); }
  double GetAmbient() const { return GetColumnFloat(QStringLiteral("AMBIENT")); }
  void SetAmbient(double v) { SetColumnFloat(QStringLiteral("AMBIENT"), v); }
  double GetSoilResis() const { return GetColumnFloat(QStringLiteral("SOILRESIS")); }
  void SetSoilResis(double v) { SetColumnFloat(QStringLiteral("SOILRESIS"), v); }
  // The server's code, passed on as it is.
  int GetComponentType() const { return GetColumnInteger(QStringLiteral("COMPONENTTYPE")); }
  void SetComponentType(int v) { SetColumnInteger(QStringLiteral("COMPONENTTYPE"), v); }
  double GetMinTime() const { return GetColumnFloat(QStringLiteral("MINTIME")); }
  void SetMinTime(double v) { SetColumnFloat(QStringLiteral("MINTIME"), v); }
  double GetMaxTime() const { return GetColumnFloat(QStringLiteral("MAXTIME")); }
  void SetMaxTime(double v) { SetColumnFloat(QStringLiteral("MAXTIME"), v); }
  double GetTimeResolution() const { return GetColumnFloat(QStringLiteral("TIME_RESOLUTION")); }
  void SetTimeResolution(double v) { SetColumnFloat(QStringLiteral("TIME_RESOLUTION"), v); }
};

class TDBOracleTableParvoTavoroEvent : public tables::TDBOracleTableOf<TDBBaseTableParvoTavoroEvent> {
 public:
  using TDBOracleTableOf::TDBOracleTableOf;
  bool FindEvent(int eventId) override;
  bool SelectAllEvents() override;
};

}  // namespace velcor::network
