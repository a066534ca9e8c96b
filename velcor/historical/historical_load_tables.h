#pragma once
// HISTLOAD_DATA (the hourly currents recorded on the utility's loads, filled
// outside the program), HISTLOAD_INFO (each recorded load's name and
// simulation status: "I" initiation run, "S" in service, "D" disconnected)
// and SIMULATION (the last simulated day).

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include "velcor/historical/historical_table.h"

namespace velcor::historical {

class TDBBaseTablePexalHistoricalLoadData : public THistoricalTable {
 public:
  using THistoricalTable::THistoricalTable;
  // True only for exactly 24 readings of the load on the day ("MM/DD/YYYY");
  // counting walks past them.
  virtual bool SelectLoadDayHours(const QString& /*loadId*/, const QString& /*day*/) { return false; }
  // With a load: its readings of the day, by time (LOAD_ID, MYDATE, AMPS);
  // without: the days ("MM/DD/YYYY") of the month "MM/YYYY" read at hour 00.
  virtual bool SelectLoadDayHoursOrMonthDays(const QString& /*loadId*/, const QString& /*dayOrMonth*/) { return false; }
  // The loads read on the day, by id.
  virtual bool SelectDayLoads(const QString& /*day*/) { return false; }
  // The days read ("YYYY/MM/DD") from a day in either form on, ascending.
  virtual bool SelectDaysFrom(const QString& /*loadId*/, const QString& /*fromDay*/) { return false; }
  virtual bool SelectDaysDescending(const QString& /*loadId*/) { return false; }
  // MONTH "MM/YYYY" in text order; YEAR "YYYY".
  virtual bool SelectMonths(const QString& /*loadId*/) { return false; }
  virtual bool SelectYears(const QString& /*loadId*/) { return false; }
  // Any load was read on the day.
  virtual bool SelectMonthDays(const QString& /*day*/) { return false; }
  // The six days after the first ("YYYY/MM/DD") each have readings.
  virtual bool SelectDaysOfPeriod(const QString& /*firstDay*/) { return false; }

  VELCOR_HISTORICAL_TEXT(LoadId, "LOAD_ID")
  VELCOR_HISTORICAL_DATE(ReadDate, "READ_DATE")
  VELCOR_HISTORICAL_REAL(Amps, "AMPS")
  // MYDATE; a "YYYY/MM/DD" day is given as "MM/DD/YYYY".
  QString GetMyDateText() const;
  QString GetMonth() const { return Text("MONTH"); }
  QString GetYear() const { return Text("YEAR"); }
  // The hour "HH" of a "YYYY/MM/DD/HH24" MYDATE.
  QString GetMyDate() const { return Text("MYDATE").right(2); }
};

class TDBOracleTablePexalHistoricalLoadData : public THistoricalOracleTableOf<TDBBaseTablePexalHistoricalLoadData> {
 public:
  TDBOracleTablePexalHistoricalLoadData(platform::sql::OracleQuery* dataSet, platform::sql::OracleQuery* query)
      : THistoricalOracleTableOf(dataSet, query, HistoricalLoadDataColumns()) {}

  bool SelectLoadDayHours(const QString& loadId, const QString& day) override;
  bool SelectLoadDayHoursOrMonthDays(const QString& loadId, const QString& dayOrMonth) override;
  bool SelectDayLoads(const QString& day) override;
  bool SelectDaysFrom(const QString& loadId, const QString& fromDay) override;
  bool SelectDaysDescending(const QString& loadId) override;
  bool SelectMonths(const QString& loadId) override;
  bool SelectYears(const QString& loadId) override;
  bool SelectMonthDays(const QString& day) override;
  bool SelectDaysOfPeriod(const QString& firstDay) override;

 private:
  bool SelectReadings(const QString& loadId, const QString& day);
  // The distinct values of a text of READ_DATE, of one load or of all.
  bool SelectDistinct(const QString& format, const QString& alias, const QString& loadId, const QString& order);
};

class TDBBaseTablePexalHistoricalLoadInfo : public THistoricalTable {
 public:
  using THistoricalTable::THistoricalTable;
  // The load's row; the id is trimmed.
  virtual bool FindLoad(const QString& /*loadId*/) { return false; }
  // Every load, by name.
  virtual bool SelectAllLoads() { return false; }

  VELCOR_HISTORICAL_TEXT(LoadId, "LOAD_ID")
  VELCOR_HISTORICAL_TEXT(Name, "NAME")
  VELCOR_HISTORICAL_TEXT(Status, "STATUS")
};

class TDBOracleTablePexalHistoricalLoadInfo : public THistoricalOracleTableOf<TDBBaseTablePexalHistoricalLoadInfo> {
 public:
  TDBOracleTablePexalHistoricalLoadInfo(platform::sql::OracleQuery* dataSet, platform::sql::OracleQuery* query)
      : THistoricalOracleTableOf(dataSet, query, HistoricalLoadInfoColumns()) {}

  bool FindLoad(const QString& loadId) override;
  bool SelectAllLoads() override;
  // The status of one load: SetLoadId, SetStatus, Post.
  void Edit() override;
  bool Post() override { return PostAndCommit(); }
};

class TDBBaseTablePexalLastSimulationInfo : public THistoricalTable {
 public:
  using THistoricalTable::THistoricalTable;
  // True when the row exists.
  virtual bool OpenAll() { return false; }

  VELCOR_HISTORICAL_DATE(LastSimulationDate, "LAST_SIMULATION_DATE")
};

class TDBOracleTablePexalLastSimulationInfo : public THistoricalOracleTableOf<TDBBaseTablePexalLastSimulationInfo> {
 public:
  TDBOracleTablePexalLastSimulationInfo(platform::sql::OracleQuery* dataSet, platform::sql::OracleQuery* query)
      : THistoricalOracleTableOf(dataSet, query, LastSimulationColumns()) {}

  bool OpenAll() override;
  void Append() override;
  void Delete() override;
  bool Post() override { return PostAndCommit(); }
};

}  // namespace velcor::historical
