/*
 * Carries a change of the network defaults through to the server in a fixed order: checks and
 * questions, a maintenance job if one is needed, the cleaning of all results, then the final
 * store. StoredDefaults keeps the former rows so that a failed job or clean can put them back, and
 * ProgressShown holds the progress panel up meanwhile. Pending writes on the main session are
 * rolled back or committed before the former rows are restored.
 */
#include "velcor/network/network_defaults_apply.h"

#include <exception>
#include <optional>

#include "platform/sql/oracle_session.h"
#include "platform/sql/parameter_list.h"
#include "platform/sql/row_set.h"
#include "velcor/core/data/study_defaults.h"
#include "velcor/core/record_layout.h"
#include "velcor/network/command_protocol.h"
#include "velcor/network/command_tables.h"
#include "velcor/network/section_tables.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/oracle_sessions.h"
#include "velcor/tables/study_tables_transaction.h"

namespace velcor::network {
namespace {

constexpr int kNetworkInstallationType = 1;

enum class MaintenanceJob { None, Reorganise, Optimise };

// Does nothing without a connected main session, so the error paths need no check of their own.
void RollBackMainSession() {
  if (platform::sql::OracleSession* session = tables::OracleMainSession(); session && session->Connected())
    session->Rollback();
}

void CommitMainSession() {
  if (platform::sql::OracleSession* session = tables::OracleMainSession(); session && session->Connected())
    session->Commit();
}

// The page back in place of the progress panel whichever way the apply ends.
class ProgressShown {
 public:
  explicit ProgressShown(TNetworkDefaultsApplyHost& host) : host_(host) { host_.ShowProgress(true); }
  ~ProgressShown() { host_.ShowProgress(false); }
  ProgressShown(const ProgressShown&) = delete;
  ProgressShown& operator=(const ProgressShown&) = delete;

 private:
  TNetworkDefaultsApplyHost& host_;
};

// The case's defaults rows as they are on the server, to be put back.
class StoredDefaults {
 public:
  StoredDefaults(tables::TDBBaseEngine& engine, int caseId) : engine_(engine), caseId_(caseId) {
    platform::sql::ParameterList bound;
    bound.Add(QStringLiteral("CASEID"), platform::sql::ParameterType::Integer, 0, caseId);
    bound.Add(QStringLiteral("INSTTYPE"), platform::sql::ParameterType::Integer, 0, kNetworkInstallationType);
    // Counted apart from the values, since PutBack has to know whether rows existed: if there were
    // none, it deletes instead of saving what LoadStudyDefaults left in values_.
    if (platform::sql::OracleSession* session = tables::OracleMainSession())
      stored_ = session
                    ->Execute(QStringLiteral("SELECT COUNT(*) FROM STUDYHED_DEFAULT WHERE CASEID = :CASEID AND INSTTYPE "
                                             "= :INSTTYPE"),
                              bound)
                    .AsInteger(0) > 0;
    core::LoadStudyDefaults(*engine.StudyHedDefault, *engine.SpecDataDefault, caseId, kNetworkInstallationType, values_);
  }
  // Stored as they were, or gone when there were none.
  void PutBack() {
    tables::StudyTablesTransaction transaction(engine_);
    if (stored_) {
      if (core::SaveStudyDefaults(*engine_.StudyHedDefault, *engine_.SpecDataDefault, caseId_,
                                  kNetworkInstallationType, values_))
        transaction.Commit();
      return;
    }
    platform::sql::OracleSession* session = tables::OracleMainSession();
    if (!session) return;
    platform::sql::ParameterList bound;
    bound.Add(QStringLiteral("CASEID"), platform::sql::ParameterType::Integer, 0, caseId_);
    bound.Add(QStringLiteral("INSTTYPE"), platform::sql::ParameterType::Integer, 0, kNetworkInstallationType);
    // A table name cannot be a bound parameter, so it is put into the text from this fixed list,
    // while the case and type stay bound. One commit covers both deletes.
    for (const char* table : {"STUDYHED_DEFAULT", "SPECDATA_DEFAULT"})
      session->Execute(QStringLiteral("DELETE FROM %1 WHERE CASEID = :CASEID AND INSTTYPE = :INSTTYPE").arg(QLatin1String(table)),
                       bound);
    transaction.Commit();
  }

 private:
  tables::TDBBaseEngine& engine_;
  int caseId_;
  bool stored_ = false;
  QVariantList values_;
};

// Both rows or neither: a refused write leaves the stored defaults whole.
bool StoreDefaults(tables::TDBBaseEngine& engine, int caseId, QVariantList& defaults) {
  tables::StudyTablesTransaction transaction(engine);
  if (!core::SaveStudyDefaults(*engine.StudyHedDefault, *engine.SpecDataDefault, caseId, kNetworkInstallationType,
                               defaults))
    return false;
  transaction.Commit();
  return true;
}

}  // namespace

// Two errors with the message "no solution" give "ended with 2 error(s): no solution"; an empty
// message drops the colon. A blank line and the closing sentence follow in both cases.
QString MaintenanceFailedText(const JobEnd& end) {
  QString text = QStringLiteral("The maintenance of the cable positions ended with %1 error(s)").arg(end.errors);
  if (!end.message.isEmpty()) text += QStringLiteral(": ") + end.message;
  return text + QStringLiteral("\n\nThe defaults were not changed and no result was cleaned.");
}

qint64 PostSectionMaintenanceJob(tables::TDBBaseEngine& engine, bool optimise) {
  return PostCommand(*engine.ParvoCommandMaintenance, [optimise](TDBBaseTableParvoCommand& table, qint64) {
    auto& maintenance = static_cast<TDBBaseTableParvoCommandMaintenance&>(table);
    maintenance.SetUserId(QString());
    maintenance.SetOptimize(optimise ? 1 : 0);
    maintenance.SetMessage(QString());
    maintenance.SetMaintenance(1);
    // The job only reworks positions; the results are cleaned later by CleanAllResults, once the
    // job has ended without errors.
    maintenance.SetCleanResults(0);
  });
}

DefaultsApplyOutcome ApplyNetworkDefaults(tables::TDBBaseEngine& engine, int caseId, QVariantList& defaults,
                                          bool runOptimiser, TNetworkDefaultsApplyHost& host) {
  if (!host.IsAdministrator()) {
    host.Warn(kDefaultsAdministratorOnly);
    return DefaultsApplyOutcome::NotAdministrator;
  }
  if (!host.Confirm(kDefaultsResultsLost)) return DefaultsApplyOutcome::Declined;
  if (!host.Validate()) return DefaultsApplyOutcome::Invalid;

  TNetworkDefaultsPageValues page;
  try {
    page = host.PageValues();
  } catch (const std::exception& error) {
    host.ShowError(QString::fromUtf8(error.what()));
    return DefaultsApplyOutcome::NotANumber;
  }
  // Optimisation takes precedence: UpperDuctsReserved is compared only when the optimiser was not
  // asked for, so one job runs at most. The array holds that setting as a number, so 0 against
  // true on the page counts as a change and 1 against true does not.
  MaintenanceJob job = MaintenanceJob::None;
  if (runOptimiser) {
    if (!host.Confirm(kDefaultsOptimisationNeeded)) return DefaultsApplyOutcome::Declined;
    job = MaintenanceJob::Optimise;
  } else if ((Read(defaults, network_default::UpperDuctsReserved) != 0) != page.UpperDuctsReserved) {
    if (!host.Confirm(kDefaultsReorganisationNeeded)) return DefaultsApplyOutcome::Declined;
    job = MaintenanceJob::Reorganise;
  }
  // Must follow the comparison above, which needs the former value in the array. From here on the
  // array holds the page's values, whatever the outcome.
  WriteNetworkDefaultsPage(page, host.FootToMeterFactor(), defaults);

  // Declared after the questions, so the panel appears once the user has agreed, and its
  // destructor takes it down at every return below.
  ProgressShown progress(host);
  // Stays empty without a job, as the stored rows are then not touched before the clean.
  std::optional<StoredDefaults> former;
  if (job != MaintenanceJob::None) {
    // The solver reworks the positions with the new defaults: on the server while it works.
    former.emplace(engine, caseId);
    if (!StoreDefaults(engine, caseId, defaults)) {
      RollBackMainSession();
      return DefaultsApplyOutcome::StoreFailed;
    }
    // The flags go to the server with the job's row, in its commit.
    if (!engine.SectionInt->SetMaintenanceFlag()) {
      // The flags are still uncommitted, so a rollback drops them. It comes before PutBack, whose
      // own commit could otherwise carry them along.
      RollBackMainSession();
      former->PutBack();
      return DefaultsApplyOutcome::MaintenanceRefused;
    }
    const qint64 commandId = PostSectionMaintenanceJob(engine, job == MaintenanceJob::Optimise);
    if (commandId <= 0) {
      RollBackMainSession();
      former->PutBack();
      return DefaultsApplyOutcome::JobNotPosted;
    }
    const JobEnd end = host.WatchMaintenanceJob(commandId);
    if (!end.finished || end.errors > 0) {
      // By now the flags were committed with the job's row and a rollback no longer removes them,
      // so they are cleared and that change is committed.
      engine.SectionInt->ClearMaintenanceFlag();
      CommitMainSession();
      former->PutBack();
      // A stopped job returns without a message; one that ended with errors shows their count
      // first.
      if (!end.finished) return DefaultsApplyOutcome::JobStopped;
      host.ShowError(MaintenanceFailedText(end));
      return DefaultsApplyOutcome::JobFailed;
    }
  }
  if (!host.CleanAllResults()) {
    if (former) former->PutBack();
    host.SectionStatusesChanged();
    return DefaultsApplyOutcome::CleanFailed;
  }
  // Without a job this is the first write of the new defaults; after a job it writes them a second
  // time.
  const DefaultsApplyOutcome outcome =
      StoreDefaults(engine, caseId, defaults) ? DefaultsApplyOutcome::Stored : DefaultsApplyOutcome::StoreFailed;
  // Called even when the store failed, since the results have been cleaned by then.
  host.SectionStatusesChanged();
  return outcome;
}

}  // namespace velcor::network
