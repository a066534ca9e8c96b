/*
 * Declares a server engine that reaches the historical-load tables through concretely typed
 * pointers. Code holding this class can call members of the concrete tables without a cast, while
 * code holding the base engine uses the base's own fields.
 */
#pragma once
// The historical-load engine: every table object of the server engine, and
// the eight historical-load tables on the historical-load data module's
// components, also in the engine's historical-load fields.

#include "velcor/oracle/oracle_engine.h"

namespace velcor::historical {

// Forward declarations are enough for pointers and references here; code that calls into a table
// must include that table's header.
class TTovoPexalDataModule;
class TDBOracleTablePexalHistoricalLoadData;
class TDBOracleTablePexalHistoricalLoadInfo;
class TDBOracleTablePexalLastSimulationInfo;
class TDBOracleTablePexalResultsPerLoadsPerCablesPerDay;
class TDBOracleTablePexalResultsPerLoadsPerCablesPerYear;
class TDBOracleTablePexalFinalResultsPerLoadsPerCables;
class TDBOracleTablePexalInitialRunDataPerLoadsPerCablesPerDay;
class TDBOracleTablePexal24hrResults;

class TPexalOracleEngine : public oracle::TOracleEngine {
 public:
  TPexalOracleEngine(const oracle::TOracleDataModule& main, const oracle::TSynchronizeOracleDataModule& synchronise,
                     const oracle::TTavoroOracleDataModule& tavoro, const TTovoPexalDataModule& historical);

  // These pointers start null and are set in the constructor's body, so they are still null while
  // the base constructor runs.
  TDBOracleTablePexalHistoricalLoadData* HistoricalLoadData = nullptr;
  TDBOracleTablePexalHistoricalLoadInfo* HistoricalLoadInfo = nullptr;
  TDBOracleTablePexalLastSimulationInfo* LastSimulationInfo = nullptr;
  TDBOracleTablePexalResultsPerLoadsPerCablesPerDay* ResultsPerDay = nullptr;
  TDBOracleTablePexalResultsPerLoadsPerCablesPerYear* ResultsPerYear = nullptr;
  TDBOracleTablePexalFinalResultsPerLoadsPerCables* FinalResults = nullptr;
  TDBOracleTablePexalInitialRunDataPerLoadsPerCablesPerDay* InitialRunData = nullptr;
  TDBOracleTablePexal24hrResults* Results24hr = nullptr;
};

}  // namespace velcor::historical
