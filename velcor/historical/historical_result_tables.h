#pragma once
// The simulation's results in the historical-load database, one row per
// load, execution, cable and phase: per day (PEXAL_RESULTS_PER_DAY), per
// year and over all years (built from the per-day rows), the initial-run
// currents a day starts from, and the hourly temperatures of each day. Rows
// are never updated, only deleted (per execution or from a day on) and
// inserted again.

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include "velcor/historical/historical_table.h"

namespace velcor::historical {

// The identity columns every result table shares.
#define VELCOR_HISTORICAL_RESULT_IDENTITY            \
  VELCOR_HISTORICAL_TEXT(LoadId, "LOAD_ID")          \
  VELCOR_HISTORICAL_TEXT(IdStudy, "IDSTUDY")         \
  VELCOR_HISTORICAL_INTEGER(ExecuNo, "EXECUNO")      \
  VELCOR_HISTORICAL_INTEGER(CabIndex, "CABINDEX")    \
  VELCOR_HISTORICAL_TEXT(PhaseId, "PHASEID")
#define VELCOR_HISTORICAL_PEAKS_AND_HOURS                               \
  VELCOR_HISTORICAL_REAL(PeakTemp, "PEAK_TEMP")                         \
  VELCOR_HISTORICAL_REAL(PeakAmps, "PEAK_AMPS")                         \
  VELCOR_HISTORICAL_INTEGER(TimeExceedNrTemp, "TIME_EXCEED_NR_TEMP")    \
  VELCOR_HISTORICAL_INTEGER(TimeExceedEmTemp, "TIME_EXCEED_EM_TEMP")
// The aggregates of the totals queries.
#define VELCOR_HISTORICAL_TOTALS                                      \
  double GetMaxPeakTemp() const { return Real("MAX_PEAK_TEMP"); }    \
  double GetMaxPeakAmps() const { return Real("MAX_PEAK_AMPS"); }    \
  int GetTotalNr() const { return Integer("TOTAL_NR"); }             \
  int GetTotalEm() const { return Integer("TOTAL_EM"); }

class TDBBaseTablePexalResultsPerLoadsPerCablesPerDay : public THistoricalTable {
 public:
  using THistoricalTable::THistoricalTable;
  // The load id is trimmed; a day "YYYY/MM/DD"; the cable queries' days are
  // in the short date format, an empty FromDay meaning no period. A cable of
  // the period queries is its CABINDEX and PHASEID: the single-core cables
  // of a circuit share their CABINDEX.
  virtual bool SelectLoad(const QString& /*loadId*/) { return false; }
  virtual bool SelectLoadDay(const QString& /*loadId*/, const QString& /*day*/) { return false; }
  virtual bool SelectLoadCablePeriod(const QString& /*loadId*/, int /*cabIndex*/, const QString& /*phaseId*/,
                                     const QString& /*fromDay*/, const QString& /*toDay*/) {
    return false;
  }
  virtual bool SelectLoadDayCable(const QString& /*loadId*/, const QString& /*day*/, int /*cabIndex*/) { return false; }
  virtual bool SelectLoadCablePeriodTotals(const QString& /*loadId*/, int /*cabIndex*/, const QString& /*phaseId*/,
                                           const QString& /*fromDay*/, const QString& /*toDay*/) {
    return false;
  }
  // Per year ("YYYY"), load, study, execution, cable and phase.
  virtual bool SelectYearTotalsPerCable() { return false; }

  VELCOR_HISTORICAL_TEXT(LoadId, "LOAD_ID")
  VELCOR_HISTORICAL_DATE(ReadDate, "READ_DATE")
  VELCOR_HISTORICAL_TEXT(IdStudy, "IDSTUDY")
  VELCOR_HISTORICAL_INTEGER(ExecuNo, "EXECUNO")
  VELCOR_HISTORICAL_INTEGER(CabIndex, "CABINDEX")
  VELCOR_HISTORICAL_TEXT(PhaseId, "PHASEID")
  VELCOR_HISTORICAL_PEAKS_AND_HOURS
  QString GetYear() const { return Text("YEAR"); }
  VELCOR_HISTORICAL_TOTALS
  int GetTotalNr2() const { return GetTotalNr(); }
  int GetTotalEm2() const { return GetTotalEm(); }
};

class TDBOracleTablePexalResultsPerLoadsPerCablesPerDay
    : public THistoricalOracleTableOf<TDBBaseTablePexalResultsPerLoadsPerCablesPerDay> {
 public:
  TDBOracleTablePexalResultsPerLoadsPerCablesPerDay(platform::sql::OracleQuery* dataSet,
                                                    platform::sql::OracleQuery* query)
      : THistoricalOracleTableOf(dataSet, query, ResultsPerDayColumns()) {}

  bool SelectLoad(const QString& loadId) override;
  bool SelectLoadDay(const QString& loadId, const QString& day) override;
  bool SelectLoadCablePeriod(const QString& loadId, int cabIndex, const QString& phaseId, const QString& fromDay,
                             const QString& toDay) override;
  bool SelectLoadDayCable(const QString& loadId, const QString& day, int cabIndex) override;
  bool SelectLoadCablePeriodTotals(const QString& loadId, int cabIndex, const QString& phaseId, const QString& fromDay,
                                   const QString& toDay) override;
  bool SelectYearTotalsPerCable() override;

  void Append() override;
  // Delete and DeleteWhere2: the rows from READ_DATE on; DeleteWhere: an
  // execution's; DeleteWhere3: an execution's from READ_DATE on.
  void Delete() override { DeleteWhere2(); }
  void DeleteWhere() override;
  void DeleteWhere2() override;
  void DeleteWhere3() override;
  bool Post() override { return PostAndCommit(); }

 private:
  bool SelectCable(const QString& select, const QString& loadId, int cabIndex, const QString& phaseId,
                   const QString& fromDay, const QString& toDay);
};

class TDBBaseTablePexalResultsPerLoadsPerCablesPerYear : public THistoricalTable {
 public:
  using THistoricalTable::THistoricalTable;
  // The load id is trimmed; a year "YYYY".
  virtual bool SelectLoad(const QString& /*loadId*/) { return false; }
  virtual bool SelectLoadYear(const QString& /*loadId*/, const QString& /*year*/) { return false; }
  virtual bool SelectLoadCable(const QString& /*loadId*/, int /*cabIndex*/) { return false; }
  virtual bool SelectLoadYearCable(const QString& /*loadId*/, const QString& /*year*/, int /*cabIndex*/) { return false; }
  // Over all years, per load, study, execution, cable and phase.
  virtual bool SelectTotalsPerCable() { return false; }

  VELCOR_HISTORICAL_TEXT(LoadId, "LOAD_ID")
  VELCOR_HISTORICAL_DATE(Year, "YEAR")
  VELCOR_HISTORICAL_TEXT(IdStudy, "IDSTUDY")
  VELCOR_HISTORICAL_INTEGER(ExecuNo, "EXECUNO")
  VELCOR_HISTORICAL_INTEGER(CabIndex, "CABINDEX")
  VELCOR_HISTORICAL_TEXT(PhaseId, "PHASEID")
  VELCOR_HISTORICAL_PEAKS_AND_HOURS
  VELCOR_HISTORICAL_TOTALS
};

class TDBOracleTablePexalResultsPerLoadsPerCablesPerYear
    : public THistoricalOracleTableOf<TDBBaseTablePexalResultsPerLoadsPerCablesPerYear> {
 public:
  TDBOracleTablePexalResultsPerLoadsPerCablesPerYear(platform::sql::OracleQuery* dataSet,
                                                     platform::sql::OracleQuery* query)
      : THistoricalOracleTableOf(dataSet, query, ResultsPerYearColumns()) {}

  bool SelectLoad(const QString& loadId) override;
  bool SelectLoadYear(const QString& loadId, const QString& year) override;
  bool SelectLoadCable(const QString& loadId, int cabIndex) override;
  bool SelectLoadYearCable(const QString& loadId, const QString& year, int cabIndex) override;
  bool SelectTotalsPerCable() override;

  void Append() override;
  // Delete and DeleteWhere3: every row; DeleteWhere: an execution's;
  // DeleteWhere2: a load's from YEAR on.
  void Delete() override;
  void DeleteWhere() override;
  void DeleteWhere2() override;
  void DeleteWhere3() override { Delete(); }
  bool Post() override { return PostAndCommit(); }
};

class TDBBaseTablePexalFinalResultsPerLoadsPerCables : public THistoricalTable {
 public:
  using THistoricalTable::THistoricalTable;
  virtual bool SelectLoad(const QString& /*loadId*/) { return false; }
  virtual bool FindLoadExecutionCable(const QString& /*loadId*/, const QString& /*idStudy*/, int /*execuNo*/,
                                      int /*cabIndex*/) {
    return false;
  }
  // By the hours above the normal (emergency) temperature, most first:
  // every row when both arguments are blank; those above Hours for the
  // comparison "more" (exactly), those below it for any other.
  virtual bool SelectByNormalExceedance(const QString& /*comparison*/, const QString& /*hours*/) { return false; }
  virtual bool SelectByEmergencyExceedance(const QString& /*comparison*/, const QString& /*hours*/) { return false; }

  VELCOR_HISTORICAL_RESULT_IDENTITY
  VELCOR_HISTORICAL_INTEGER(NormalTemp, "NORMAL_TEMP")
  VELCOR_HISTORICAL_INTEGER(EmergencyTemp, "EMERGENCY_TEMP")
  VELCOR_HISTORICAL_PEAKS_AND_HOURS
};

class TDBOracleTablePexalFinalResultsPerLoadsPerCables
    : public THistoricalOracleTableOf<TDBBaseTablePexalFinalResultsPerLoadsPerCables> {
 public:
  TDBOracleTablePexalFinalResultsPerLoadsPerCables(platform::sql::OracleQuery* dataSet,
                                                   platform::sql::OracleQuery* query)
      : THistoricalOracleTableOf(dataSet, query, FinalResultsColumns()) {}

  bool SelectLoad(const QString& loadId) override;
  bool FindLoadExecutionCable(const QString& loadId, const QString& idStudy, int execuNo, int cabIndex) override;
  bool SelectByNormalExceedance(const QString& comparison, const QString& hours) override;
  bool SelectByEmergencyExceedance(const QString& comparison, const QString& hours) override;

  void Append() override;
  // Delete, DeleteWhere2 and DeleteWhere3: every row; DeleteWhere: an execution's.
  void Delete() override;
  void DeleteWhere() override;
  void DeleteWhere2() override { Delete(); }
  void DeleteWhere3() override { Delete(); }
  bool Post() override { return PostAndCommit(); }

 private:
  bool SelectByExceedance(const char* column, const QString& comparison, const QString& hours);
};

class TDBBaseTablePexalInitialRunDataPerLoadsPerCablesPerDay : public THistoricalTable {
 public:
  using THistoricalTable::THistoricalTable;
  // AMPS and SCALING_FACTOR of an execution's day ("MM/DD/YYYY"), by cable and phase.
  virtual bool SelectExecutionDay(const QString& /*day*/, const QString& /*idStudy*/, int /*execuNo*/) { return false; }

  VELCOR_HISTORICAL_TEXT(LoadId, "LOAD_ID")
  VELCOR_HISTORICAL_DATE(ReadDate, "READ_DATE")
  VELCOR_HISTORICAL_TEXT(IdStudy, "IDSTUDY")
  VELCOR_HISTORICAL_INTEGER(ExecuNo, "EXECUNO")
  VELCOR_HISTORICAL_INTEGER(CabIndex, "CABINDEX")
  VELCOR_HISTORICAL_TEXT(PhaseId, "PHASEID")
  VELCOR_HISTORICAL_REAL(Amps, "AMPS")
  VELCOR_HISTORICAL_REAL(ScalingFactor, "SCALING_FACTOR")
};

class TDBOracleTablePexalInitialRunDataPerLoadsPerCablesPerDay
    : public THistoricalOracleTableOf<TDBBaseTablePexalInitialRunDataPerLoadsPerCablesPerDay> {
 public:
  TDBOracleTablePexalInitialRunDataPerLoadsPerCablesPerDay(platform::sql::OracleQuery* dataSet,
                                                           platform::sql::OracleQuery* query)
      : THistoricalOracleTableOf(dataSet, query, InitialRunDataColumns()) {}

  bool SelectExecutionDay(const QString& day, const QString& idStudy, int execuNo) override;

  void Append() override;
  // Delete: every row; the where variants as the per-day table's.
  void Delete() override;
  void DeleteWhere() override;
  void DeleteWhere2() override;
  void DeleteWhere3() override;
  bool Post() override { return PostAndCommit(); }
};

class TDBBaseTablePexal24hrResults : public THistoricalTable {
 public:
  using THistoricalTable::THistoricalTable;
  // Whether hourly results exist for the day ("YYYY/MM/DD"), of one load or any.
  virtual bool SelectLoadHour(const QString& /*loadId*/, const QString& /*day*/) { return false; }

  VELCOR_HISTORICAL_TEXT(LoadId, "LOAD_ID")
  VELCOR_HISTORICAL_DATE(ReadDate, "READ_DATE")
  VELCOR_HISTORICAL_TEXT(IdStudy, "IDSTUDY")
  VELCOR_HISTORICAL_INTEGER(ExecuNo, "EXECUNO")
  VELCOR_HISTORICAL_INTEGER(CabIndex, "CABINDEX")
  VELCOR_HISTORICAL_TEXT(PhaseId, "PHASEID")
  VELCOR_HISTORICAL_REAL(PeakTemp, "PEAK_TEMP")
  // The temperature of hour 1 to 24 (column T<hour>).
  double GetT(int hour) const { return Real(HourColumn(hour).constData()); }
  void SetT(int hour, double value) { BindColumn(HourColumn(hour).constData(), value); }

 private:
  static QByteArray HourColumn(int hour) { return "T" + QByteArray::number(hour); }
};

class TDBOracleTablePexal24hrResults : public THistoricalOracleTableOf<TDBBaseTablePexal24hrResults> {
 public:
  TDBOracleTablePexal24hrResults(platform::sql::OracleQuery* dataSet, platform::sql::OracleQuery* query)
      : THistoricalOracleTableOf(dataSet, query, Results24hrColumns()) {}

  bool SelectLoadHour(const QString& loadId, const QString& day) override;

  void Append() override;
  void Delete() override;
  void DeleteWhere() override;
  void DeleteWhere2() override;
  void DeleteWhere3() override;
  bool Post() override { return PostAndCommit(); }
};

}  // namespace velcor::historical
