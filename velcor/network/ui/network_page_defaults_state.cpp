/*
 * Gives the defaults page a narrow view of the network page by forwarding to the page object, to a
 * supplier of report folders and to a recompute callback. The page is held by reference, so it
 * must outlive this object. Cleaning needs the server's data module, while the study-defaults time
 * stamp is optional and is added just when its table exists.
 */
#include "velcor/network/ui/network_page_defaults_state.h"

#include <stdexcept>

#include "velcor/core/data/velcor_data.h"
#include "velcor/network/network_page_state.h"
#include "velcor/network/result_files.h"
#include "velcor/oracle/case_results_cleaning.h"
#include "velcor/oracle/oracle_data_modules.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/study_defaults_tables.h"

namespace velcor::network {

NetworkPageDefaultsState::NetworkPageDefaultsState(TNetworkPageState& page, std::function<TReportFolders()> folders,
                                                   std::function<void()> recompute)
    : page_(page), folders_(std::move(folders)), recompute_(std::move(recompute)) {}

int NetworkPageDefaultsState::CaseId() { return page_.GetCaseId(); }

QVariantList& NetworkPageDefaultsState::NetworkDefaults() { return page_.NetworkDefaults(); }

bool NetworkPageDefaultsState::CleanCaseResults(bool transient, bool steadyState, oracle::TServiceProgress* progress) {
  if (!oracle::OracleDataModule) throw std::logic_error("cleaning a case's results needs the server's data module");
  tables::TDBBaseEngine* engine = core::VelcorData ? core::VelcorData->OracleEngine.get() : nullptr;
  // The folders are asked for at each clean rather than kept, so a changed configuration counts
  // from the next clean.
  const TReportFolders folders = folders_();
  oracle::TCaseResultsCleaning cleaning{oracle::OracleDataModule->MainSession, page_.Sections, page_.SectionStatuses,
                                        folders, progress};
  if (engine && engine->StudyHedDefault) cleaning.DefaultsTimeStamp = engine->StudyHedDefault->GetDefaultsTimeStamp();
  return oracle::CleanCaseResults(cleaning, CaseId(), transient, steadyState);
}

void NetworkPageDefaultsState::RecomputeSectionStatusAtNextEntry() { recompute_(); }

}  // namespace velcor::network
