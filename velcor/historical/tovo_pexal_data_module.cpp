/*
 * Connects the program to the historical-load database, marks loads as being in their initiation
 * run, and deletes simulation results so that days can be calculated again. Logon comes first,
 * since it opens the eight tables that the other methods work on. Load statuses are read and
 * written through one shared table object, so a method that searches or walks it moves the
 * position for the others. The engines and folders come from replaceable functions that are called
 * anew each time. One module serves the program, reached through a global pointer.
 */
#include "velcor/historical/tovo_pexal_data_module.h"

#include <QtCore/QFile>
#include <QtCore/QTextStream>
#include <memory>

#include "platform/sql/sql_error.h"
#include "velcor/core/data/oracle_logon_settings.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/installation_settings.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/short_date_format.h"
#include "velcor/execution/historical_run_folder.h"
#include "velcor/historical/historical_columns.h"
#include "velcor/historical/historical_delete_function.h"
#include "velcor/historical/historical_load_tables.h"
#include "velcor/historical/historical_result_tables.h"
#include "velcor/oracle/program_lock_waits.h"
#include "velcor/oracle/schema_version.h"
#include "velcor/tables/db_base_engine.h"

namespace velcor::historical {
namespace {

// In the same order as the table objects that HistoricalTables returns.
const QStringList kTables = {QStringLiteral("HistoricalLoad"),
                             QStringLiteral("HistoricalLoadInfo"),
                             QStringLiteral("LastSimulationInfo"),
                             QStringLiteral("ResultsPerLoadsPerCablesPerDay"),
                             QStringLiteral("ResultsPerLoadsPerCablesPerYear"),
                             QStringLiteral("FinalResultsPerLoadsPerCables"),
                             QStringLiteral("InitialRunDataPerLoadsPerCables"),
                             QStringLiteral("Complete24hrResultsPerLoadsPerCablesPerDay")};

// The one status this module writes. It also reads S and D, which mark loads that have left the
// initiation run.
const QString kInitiation = QStringLiteral("I");

// Owns the module; the public pointer TovoPexalDataModule merely refers to it.
std::unique_ptr<TTovoPexalDataModule> programModule;

// Both an unset function and one that returns null end in a logic_error naming what is missing, so
// callers can use the result without a check.
tables::TDBBaseEngine* Required(const std::function<tables::TDBBaseEngine*()>& source, const char* what) {
  tables::TDBBaseEngine* engine = source ? source() : nullptr;
  if (!engine) throw std::logic_error(std::string("the historical-load data module has no ") + what);
  return engine;
}

// The eight table objects, in the engine's order.
std::vector<tables::TDBBaseTable*> HistoricalTables(tables::TDBBaseEngine& engine) {
  return {engine.PexalHistoricalLoadData,
          engine.PexalHistoricalLoadInfo,
          engine.PexalLastSimulationInfo,
          engine.PexalResultsPerLoadsPerCablesPerDay,
          engine.PexalResultsPerLoadsPerCablesPerYear,
          engine.PexalFinalResultsPerLoadsPerCables,
          engine.PexalInitialRunDataPerLoadsPerCablesPerDay,
          engine.Pexal24hrResults};
}

// Closing and opening again after the Post makes the table read its rows anew, so deleted ones do
// not linger in it.
void PostAndReopen(tables::TDBBaseTable& table) {
  table.Post();
  table.Close();
  table.Open();
}

}  // namespace

// Null before CreateTovoPexalDataModule and again after FreeTovoPexalDataModule.
TTovoPexalDataModule* TovoPexalDataModule = nullptr;

// A program login deletes through the server's function (historical_delete_function.h).
TTovoPexalDataModule::TTovoPexalDataModule() : tables_(MainSession, kTables) {
  MainSession.SetDeleteFunction(QString::fromLatin1(kHistoricalDeleteFunction),
                                platform::sql::DeleteConditions::Comparisons);
  oracle::BoundLockWaits(MainSession);
  // Looked up at each call rather than kept, so the module may be created before VelcorData and
  // follows a change of the current study engine. Without VelcorData the result is null, which
  // Required turns into an exception.
  HistoricalEngine = [] { return core::VelcorData ? core::VelcorData->PexalEngine.get() : nullptr; };
  StudyEngine = [] { return core::VelcorData ? core::VelcorData->CurrentEngine : nullptr; };
  ProgramFolder = core::ProgramFolder;
}

TTovoPexalDataModule::~TTovoPexalDataModule() = default;

tables::TDBBaseEngine& TTovoPexalDataModule::Historical() const {
  return *Required(HistoricalEngine, "historical-load engine");
}

tables::TDBBaseEngine& TTovoPexalDataModule::Study() const { return *Required(StudyEngine, "study engine"); }

// File names are appended directly to the result, so it has to end with a separator.
QString TTovoPexalDataModule::RunFolder(const QString& idStudy, int execuNo) const {
  return execution::HistoricalRunFolder(ProgramFolder(), idStudy, execuNo);
}

// Returns false when the dialog ends without a connection; then no user is set, no settings are
// written and no table is opened. Missing wiring throws before the session is touched.
bool TTovoPexalDataModule::Logon(bool silent) {
  if (!silent && !AskLogon) throw std::logic_error("the historical-load logon dialog is not wired");
  if (!SetCurrentUserId) throw std::logic_error("the historical-load logon has no current user to set");
  core::TOracleLogonSettings logon = core::ReadHistoricalLoadLogonSettings();
  const core::ServerAddress server = core::ReadServerSetting();
  MainSession.SetServer(server.Host, server.Port);
  MainSession.SetLogon(logon.UserName, QString(), logon.Database);
  if (silent) {
    // Refused as a failed logon is: the dialog's own logon checks the same.
    MainSession.LogOn();
    // The check needs a live connection, so it follows the logon. On refusal the session is logged
    // off before the throw, so no connection stays open to a schema the program cannot use.
    const QString refusal = oracle::SchemaVersionRefusal(MainSession, HistoricalSchema(), QStringLiteral("program"));
    if (!refusal.isEmpty()) {
      MainSession.LogOff();
      throw platform::sql::SqlError(refusal);
    }
  } else {
    AskLogon(MainSession);
  }
  if (!MainSession.Connected()) return false;
  SetCurrentUserId(MainSession.LogonUserName());
  // Taken from the session, because the dialog may have changed the user or the database that was
  // read from the settings.
  logon.UserName = MainSession.LogonUserName();
  // Keeps the password out of the settings written next.
  logon.Password.clear();
  logon.Database = MainSession.LogonDatabase();
  core::WriteHistoricalLoadLogonSettings(logon);
  for (tables::TDBBaseTable* table : HistoricalTables(Historical())) table->Open();
  return true;
}

void TTovoPexalDataModule::CloseTables() {
  for (tables::TDBBaseTable* table : HistoricalTables(Historical())) table->Close();
}

// The fields are set between Edit and Post. The id goes in with the status, so callers pass it in
// the form it is to be stored.
void TTovoPexalDataModule::SetInitiationStatus(const QString& loadId) {
  TDBBaseTablePexalHistoricalLoadInfo& info = *Historical().PexalHistoricalLoadInfo;
  info.Edit();
  info.SetLoadId(loadId);
  info.SetStatus(kInitiation);
  info.Post();
}

// Moves the shared table to the load. An unknown load counts as not being in its initiation run.
bool TTovoPexalDataModule::InInitiationRun(const QString& loadId) {
  TDBBaseTablePexalHistoricalLoadInfo& info = *Historical().PexalHistoricalLoadInfo;
  return info.FindLoad(loadId) && info.GetStatus().trimmed() == kInitiation;
}

void TTovoPexalDataModule::ResetAllLoads() {
  tables::TDBBaseEngine& engine = Historical();
  TDBBaseTablePexalHistoricalLoadInfo& info = *engine.PexalHistoricalLoadInfo;
  // The ids are gathered first, because SetInitiationStatus edits the same table that this loop
  // walks.
  QStringList loads;
  if (info.SelectAllLoads())
    for (; !info.Eof(); info.MoveBy(1)) loads << info.GetLoadId();
  for (const QString& load : loads) SetInitiationStatus(load);
  engine.PexalLastSimulationInfo->Delete();
  engine.PexalLastSimulationInfo->Post();
}

// True also when there are no loads. S or D in either letter case makes it false; any other
// status, even an empty one, counts as initiation.
bool TTovoPexalDataModule::AllLoadsInInitiationRun() {
  TDBBaseTablePexalHistoricalLoadInfo& info = *Historical().PexalHistoricalLoadInfo;
  if (!info.SelectAllLoads()) return true;
  for (; !info.Eof(); info.MoveBy(1)) {
    const QString status = info.GetStatus().toUpper();
    if (status == QLatin1String("S") || status == QLatin1String("D")) return false;
  }
  return true;
}

// Stops at the first load with status S; D does not count here.
bool TTovoPexalDataModule::AnyLoadInService() {
  TDBBaseTablePexalHistoricalLoadInfo& info = *Historical().PexalHistoricalLoadInfo;
  if (!info.SelectAllLoads()) return false;
  for (; !info.Eof(); info.MoveBy(1))
    if (info.GetStatus().toUpper() == QLatin1String("S")) return true;
  return false;
}

// The arguments choose one of four clearings: a day with an execution, a day for all executions, a
// whole execution, or everything. With a day, execution number 0 counts as no execution, so the
// rows of every study from that day go. The per-year and final results are left alone in each
// case.
void TTovoPexalDataModule::ClearSimulationResults(const QString& day, const QString& idStudy, int execuNo) {
  tables::TDBBaseEngine& engine = Historical();
  auto& perDay = *engine.PexalResultsPerLoadsPerCablesPerDay;
  auto& hourly = *engine.Pexal24hrResults;
  auto& initial = *engine.PexalInitialRunDataPerLoadsPerCablesPerDay;
  if (!day.isEmpty()) {
    const QDateTime from = DayStart(core::StrToDate(day));
    if (!idStudy.isEmpty() && execuNo != 0) {
      // DeleteWhere3 picks the statement, the setters supply its values and the Post comes last.
      // The lambda is generic because the three tables are of different types.
      const auto deleteExecutionFrom = [&](auto& table) {
        table.DeleteWhere3();
        table.SetReadDate(from);
        table.SetIdStudy(idStudy);
        table.SetExecuNo(execuNo);
        PostAndReopen(table);
      };
      deleteExecutionFrom(perDay);
      deleteExecutionFrom(hourly);
      deleteExecutionFrom(initial);
      return;
    }
    // For 5 January the per-day and hourly tables get the 5th as their start, while the
    // initial-run table gets the 6th.
    const auto deleteFrom = [](auto& table, const QDateTime& start) {
      table.DeleteWhere2();
      table.SetReadDate(start);
      PostAndReopen(table);
    };
    deleteFrom(perDay, from);
    deleteFrom(hourly, from);
    // The initial-run values that start Day are what Day is run again from.
    deleteFrom(initial, from.addDays(1));
    return;
  }
  // Without a day the whole execution goes, so its loads return to their initiation run first.
  if (!idStudy.isEmpty()) {
    QFile file(RunFolder(idStudy, execuNo) + QStringLiteral("HistLoadId.txt"));
    // Thrown before any status or row has changed, so a missing list leaves the database as it
    // was.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
      throw std::runtime_error("cannot read " + file.fileName().toStdString());
    QTextStream in(&file);
    while (!in.atEnd()) {
      // The id is trimmed for the search and the update alike.
      const QString load = in.readLine().trimmed();
      // An empty line ends the list, and ids after it are not read. Ids that the load table does
      // not know are passed over below.
      if (load.isEmpty()) break;
      if (engine.PexalHistoricalLoadInfo->FindLoad(load)) SetInitiationStatus(load);
    }
    const auto deleteExecution = [&](auto& table) {
      table.DeleteWhere();
      table.SetIdStudy(idStudy);
      table.SetExecuNo(execuNo);
      table.Post();
    };
    deleteExecution(perDay);
    deleteExecution(hourly);
    deleteExecution(initial);
    return;
  }
  // Neither day nor study: every load starts over, the last-simulation record goes, and the three
  // result tables are emptied.
  ResetAllLoads();
  perDay.SetSQL(QStringLiteral("DELETE FROM PEXAL_RESULTS_PER_DAY"));
  PostAndReopen(perDay);
  initial.Delete();
  PostAndReopen(initial);
  hourly.Delete();
  PostAndReopen(hourly);
}

// A second call throws instead of replacing a module that others may still point to.
void CreateTovoPexalDataModule() {
  if (programModule) throw std::logic_error("the historical-load data module exists already");
  programModule = std::make_unique<TTovoPexalDataModule>();
  TovoPexalDataModule = programModule.get();
}

void FreeTovoPexalDataModule() {
  // Cleared before the module is destroyed, so nothing can reach it through the pointer while its
  // session and tables are being taken down.
  TovoPexalDataModule = nullptr;
  programModule.reset();
}

}  // namespace velcor::historical
