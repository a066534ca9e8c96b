/*
 * Keeps a network-page state that belongs to no open page: case 0, a defaults array and section
 * lists of its own, reached by callers only through the NetworkDefaultsState interface.
 */
#include <QtCore/QVariant>

#include "velcor/core/data/study_defaults.h"
#include "velcor/navigator/ui/navigator_defaults_page.h"
#include "velcor/network/result_files.h"
#include "velcor/network/section_records.h"
#include "velcor/network/section_status.h"
#include "velcor/oracle/case_results_cleaning.h"
#include "velcor/oracle/oracle_data_modules.h"

namespace velcor::navigator {
namespace {

class StandInNetworkDefaultsState : public NetworkDefaultsState {
 public:
  StandInNetworkDefaultsState() {
    // Invalid QVariants fill the array to its full length, so an item can be read or assigned by
    // index before values are loaded.
    for (int i = 0; i < core::kStudyDefaultsItems; ++i) defaults_.append(QVariant());
  }
  int CaseId() override { return 0; }
  QVariantList& NetworkDefaults() override { return defaults_; }
  bool CleanCaseResults(bool transient, bool steadyState, oracle::TServiceProgress* progress) override {
    // The session comes from the data module, so without one the clean reports failure before
    // touching the lists.
    if (!oracle::OracleDataModule) return false;
    const oracle::TCaseResultsCleaning cleaning{oracle::OracleDataModule->MainSession, sections_, statuses_, folders_,
                                                progress};
    return oracle::CleanCaseResults(cleaning, CaseId(), transient, steadyState);
  }
  // No request is remembered; statuses_ stays as it was.
  void RecomputeSectionStatusAtNextEntry() override {}

 private:
  QVariantList defaults_;
  network::TParvoSectionInfoList sections_{true};
  network::TParvoStatusSectionInfoList statuses_{true};
  network::TReportFolders folders_;
};

}  // namespace

std::unique_ptr<NetworkDefaultsState> MakeStandInNetworkDefaultsState() {
  return std::make_unique<StandInNetworkDefaultsState>();
}

}  // namespace velcor::navigator
