#pragma once
// The hourly cable temperatures of the dynamic-rating editions, per section
// execution (IDSTUDY, EXECUNO) and cable (CABINDEX, PHASEID: the number of
// the cable's row and its phase, as in every other result table, so that a
// trefoil row's three cables share the number): TAVORO_TR_24HOURS the 24
// hours following an event, TAVORO_THERMAL_HISTORY a stored day. The
// server's solver writes them; a cascade or stored-thermal solve starts its
// cable rows from them (dynamic_rating_design_run_values.h).

#include <QtCore/QString>

#include "velcor/network/network_table.h"
#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/db_base_table.h"

namespace velcor::network {

const tables::TableCatalogue& Tavoro24HoursCatalogue();
const tables::TableCatalogue& TavoroThermalHistoryCatalogue();

// The hour columns T1 ... T24.
inline constexpr int kTavoroHours = 24;

// What both tables share: the execution and cable, and the hour columns.
class TDBBaseTableTavoroHourlyTemperatures : public tables::TDBBaseTable {
 public:
  using TDBBaseTable::TDBBaseTable;

  QString GetIdStudy() const { return GetColumnString(QStringLiteral("IDSTUDY")); }
  void SetIdStudy(const QString& v) { SetColumnString(QStringLiteral("IDSTUDY"), v); }
  int GetExecNo() const { return GetColumnInteger(QStringLiteral("EXECUNO")); }
  void SetExecNo(int v) { SetColumnInteger(QStringLiteral("EXECUNO"), v); }
  int GetCabIndex() const { return GetColumnInteger(QStringLiteral("CABINDEX")); }
  void SetCabIndex(int v) { SetColumnInteger(QStringLiteral("CABINDEX"), v); }
  QString GetPhaseId() const { return GetColumnString(QStringLiteral("PHASEID")); }
  void SetPhaseId(const QString& v) { SetColumnString(QStringLiteral("PHASEID"), v); }
  // The temperature at an hour of 1 to 24 (column T<hour>); any other hour
  // names no column and is refused with std::out_of_range naming it.
  double GetT(int hour) const { return GetColumnFloat(HourColumn(hour)); }
  void SetT(int hour, double v) { SetColumnFloat(HourColumn(hour), v); }

 private:
  static QString HourColumn(int hour);
};

// TAVORO_TR_24HOURS: per event, execution and cable.
class TDBBaseTableParvoTavoro24Hrs : public TDBBaseTableTavoroHourlyTemperatures {
 public:
  explicit TDBBaseTableParvoTavoro24Hrs(int kind)
      : TDBBaseTableTavoroHourlyTemperatures(kind, &Tavoro24HoursCatalogue()) {}
  // The execution's cables under the event, in CABINDEX and phase order.
  virtual bool SelectEventExecution(int /*eventId*/, const QString& /*idStudy*/, int /*execNo*/) { return false; }

  int GetEventId() const { return GetColumnInteger(QStringLiteral("EVENTID")); }
  void SetEventId(int v) { SetColumnInteger(QStringLiteral("EVENTID"), v); }
  // The starting temperature; the continuous approach reports it as the
  // asymptotic one.
  double GetTStart() const { return GetColumnFloat(QStringLiteral("TSTART")); }
  void SetTStart(double v) { SetColumnFloat(QStringLiteral("TSTART"), v); }
};

// TAVORO_THERMAL_HISTORY: a stored day per execution and cable.
class TDBBaseTableParvoTavoroThermalHistory : public TDBBaseTableTavoroHourlyTemperatures {
 public:
  explicit TDBBaseTableParvoTavoroThermalHistory(int kind)
      : TDBBaseTableTavoroHourlyTemperatures(kind, &TavoroThermalHistoryCatalogue()) {}
  // The execution's cables in CABINDEX and phase order.
  virtual bool SelectExecutionHistory(const QString& /*idStudy*/, int /*execNo*/) { return false; }
};

class TDBOracleTableParvoTavoro24Hrs : public TDBOracleNetworkTableOf<TDBBaseTableParvoTavoro24Hrs> {
 public:
  using TDBOracleNetworkTableOf::TDBOracleNetworkTableOf;
  bool SelectEventExecution(int eventId, const QString& idStudy, int execNo) override;
};

class TDBOracleTableParvoTavoroThermalHistory : public TDBOracleNetworkTableOf<TDBBaseTableParvoTavoroThermalHistory> {
 public:
  using TDBOracleNetworkTableOf::TDBOracleNetworkTableOf;
  bool SelectExecutionHistory(const QString& idStudy, int execNo) override;
};

}  // namespace velcor::network
