/*
 * Builds the historical-load table objects of the server engine and hands them to its pointer
 * fields. The base engine is constructed first from the other three data modules; then each table
 * is created on the data set and query that the historical module keeps under a table name. Base
 * and derived fields end up pointing at the same object, so both see one state.
 */
#include "velcor/historical/pexal_oracle_engine.h"

#include <memory>

#include "velcor/historical/historical_load_tables.h"
#include "velcor/historical/historical_result_tables.h"
#include "velcor/historical/tovo_pexal_data_module.h"

namespace velcor::historical {
namespace {

// An object on the module's components of one table.
template <class Concrete>
std::unique_ptr<Concrete> On(const TTovoPexalDataModule& module, const char* table) {
  // Held by reference because the addresses passed on must be those of the module's own
  // components, not of a local copy.
  oracle::TOracleTableComponents& components = module.Components(QString::fromLatin1(table));
  return std::make_unique<Concrete>(&components.DataSet, &components.Query);
}

}  // namespace

TPexalOracleEngine::TPexalOracleEngine(const oracle::TOracleDataModule& main,
                                       const oracle::TSynchronizeOracleDataModule& synchronise,
                                       const oracle::TTavoroOracleDataModule& tavoro,
                                       const TTovoPexalDataModule& historical)
    : TOracleEngine(main, synchronise, tavoro) {
  // The chain assigns from right to left: the field with the concrete type is set before the
  // engine's general field, which takes the same pointer.
  PexalHistoricalLoadData = HistoricalLoadData =
      Own(On<TDBOracleTablePexalHistoricalLoadData>(historical, "HistoricalLoad"));
  PexalHistoricalLoadInfo = HistoricalLoadInfo =
      Own(On<TDBOracleTablePexalHistoricalLoadInfo>(historical, "HistoricalLoadInfo"));
  PexalLastSimulationInfo = LastSimulationInfo =
      Own(On<TDBOracleTablePexalLastSimulationInfo>(historical, "LastSimulationInfo"));
  PexalResultsPerLoadsPerCablesPerDay = ResultsPerDay =
      Own(On<TDBOracleTablePexalResultsPerLoadsPerCablesPerDay>(historical, "ResultsPerLoadsPerCablesPerDay"));
  PexalResultsPerLoadsPerCablesPerYear = ResultsPerYear =
      Own(On<TDBOracleTablePexalResultsPerLoadsPerCablesPerYear>(historical, "ResultsPerLoadsPerCablesPerYear"));
  PexalFinalResultsPerLoadsPerCables = FinalResults =
      Own(On<TDBOracleTablePexalFinalResultsPerLoadsPerCables>(historical, "FinalResultsPerLoadsPerCables"));
  // The lookup text is the module's key, not the class name; here it has no "PerDay".
  PexalInitialRunDataPerLoadsPerCablesPerDay = InitialRunData =
      Own(On<TDBOracleTablePexalInitialRunDataPerLoadsPerCablesPerDay>(historical, "InitialRunDataPerLoadsPerCables"));
  Pexal24hrResults = Results24hr =
      Own(On<TDBOracleTablePexal24hrResults>(historical, "Complete24hrResultsPerLoadsPerCablesPerDay"));
}

}  // namespace velcor::historical
