#include "velcor/network/network_defaults_apply.h"

#include <exception>

#include "platform/sql/oracle_session.h"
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

}  // namespace

int PostSectionMaintenanceJob(tables::TDBBaseEngine& engine, bool optimise) {
  return PostCommand(*engine.ParvoCommandMaintenance, [optimise](TDBBaseTableParvoCommand& table, int) {
    auto& maintenance = static_cast<TDBBaseTableParvoCommandMaintenance&>(table);
    maintenance.SetUserId(QString());
    maintenance.SetOptimize(optimise ? 1 : 0);
    maintenance.SetMessage(QString());
    maintenance.SetMaintenance(1);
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
  MaintenanceJob job = MaintenanceJob::None;
  if (runOptimiser) {
    if (!host.Confirm(kDefaultsOptimisationNeeded)) return DefaultsApplyOutcome::Declined;
    job = MaintenanceJob::Optimise;
  } else if ((Read(defaults, network_default::UpperDuctsReserved) != 0) != page.UpperDuctsReserved) {
    if (!host.Confirm(kDefaultsReorganisationNeeded)) return DefaultsApplyOutcome::Declined;
    job = MaintenanceJob::Reorganise;
  }
  WriteNetworkDefaultsPage(page, host.FootToMeterFactor(), defaults);

  ProgressShown progress(host);
  if (job != MaintenanceJob::None) {
    // The flags go to the server with the job's row, in its commit.
    if (!engine.SectionInt->SetMaintenanceFlag()) {
      RollBackMainSession();
      return DefaultsApplyOutcome::MaintenanceRefused;
    }
    const int commandId = PostSectionMaintenanceJob(engine, job == MaintenanceJob::Optimise);
    if (commandId <= 0) {
      RollBackMainSession();
      return DefaultsApplyOutcome::JobNotPosted;
    }
    if (!host.WatchMaintenanceJob(commandId)) {
      engine.SectionInt->ClearMaintenanceFlag();
      CommitMainSession();
      return DefaultsApplyOutcome::JobStopped;
    }
  }
  if (!host.CleanAllResults()) {
    host.SectionStatusesChanged();
    return DefaultsApplyOutcome::CleanFailed;
  }
  DefaultsApplyOutcome outcome = DefaultsApplyOutcome::StoreFailed;
  {
    // Both rows or neither: a refused write leaves the stored defaults whole.
    tables::StudyTablesTransaction transaction(engine);
    if (core::SaveStudyDefaults(*engine.StudyHedDefault, *engine.SpecDataDefault, caseId, kNetworkInstallationType,
                                defaults)) {
      transaction.Commit();
      outcome = DefaultsApplyOutcome::Stored;
    }
  }
  host.SectionStatusesChanged();
  return outcome;
}

}  // namespace velcor::network
