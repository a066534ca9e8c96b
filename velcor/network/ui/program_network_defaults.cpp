/*
 * Builds the Defaults page on the navigator's sheet and serves its network defaults to the data
 * dialogs. The page reaches the engine, the lists, the logon and the job meter through callbacks
 * that look them up when called. A null navigator_ marks an object that built and wired nothing,
 * and the destructor relies on that mark.
 */
#include "velcor/network/ui/program_network_defaults.h"

#include <QVBoxLayout>
#include <stdexcept>

#include "platform/ui/string_table.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/data/velcor_data_services.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/network/ui/job_meters.h"
#include "velcor/network/ui/network_defaults_page.h"
#include "velcor/network/ui/program_job_meters.h"
#include "velcor/oracle/oracle_data_modules.h"

namespace velcor::network {
namespace {

TNetworkDefaultsPageServices ProgramServices(navigator::TNavigatorForm& navigator) {
  TNetworkDefaultsPageServices services;
  services.Engine = [] { return core::VelcorData ? core::VelcorData->OracleEngine.get() : nullptr; };
  services.Lists = []() -> const TNetworkLists* {
    return oracle::OracleDataModule ? &oracle::OracleDataModule->NetworkLists : nullptr;
  };
  // Without either data module the answer is false, so nobody counts as administrator before both
  // exist.
  services.IsAdministrator = [] {
    return oracle::OracleDataModule && core::VelcorData &&
           oracle::OracleDataModule->IsAdministrator(core::VelcorData->Services().Logon->GetCurrentUserId());
  };
  services.WatchMaintenanceJob = [](qint64 commandId) {
    // The meter is checked when a job is watched, not when the page is built; ProgramJobMeters
    // must be alive by then.
    if (!DuctbankOptimizerMeterForm) throw std::logic_error("the optimiser meter is not created");
    DuctbankOptimizerMeterForm->SetCommandId(commandId);
    DuctbankOptimizerMeterForm->SetMinimizeOnStart(false);
    return DuctbankOptimizerMeterForm->Watch();
  };
  services.AskUserSuppliedRhd = [&navigator](int& code, double& rhd) {
    dialogs::TSpecificCustomDataForm form(&navigator);
    form.UseNetworkDefaults();
    form.ShowDuctConstructionPage();
    form.SetCaption(platform::ui::StringTable::Text(1049));
    // Cancelling leaves code and rhd untouched; both are written only after acceptance.
    if (form.exec() != QDialog::Accepted) return false;
    code = form.GetDuctConstructionCode();
    rhd = form.GetRHD();
    return true;
  };
  return services;
}

}  // namespace

ProgramNetworkDefaults::ProgramNetworkDefaults(navigator::TNavigatorForm* navigator) : navigator_(navigator) {
  // Outside the network edition the navigator has no network state and no Defaults page.
  if (navigator_ && !navigator_->NetworkPageState()) navigator_ = nullptr;
  if (!navigator_) return;
  QWidget* sheet = navigator_->TabSheets[navigator::kDefaultsPage];
  page_ = new TNetworkDefaultsPage(navigator_->DefaultsState(), ProgramServices(*navigator_), sheet);
  // Adding the page to the sheet's layout makes it the sheet's child, so Qt deletes it with the
  // sheet and page_ is only a borrowed pointer.
  auto* layout = new QVBoxLayout(sheet);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page_);
  navigator_->DefaultsPage = page_;
  dialogs::NetworkDefaultsService().Wire(this);
}

ProgramNetworkDefaults::~ProgramNetworkDefaults() {
  if (!navigator_) return;
  dialogs::NetworkDefaultsService().Wire(nullptr);
  // The navigator is touched only if it is still the program's current one; otherwise its
  // DefaultsPage is left alone.
  if (navigator::NavigatorForm == navigator_) navigator_->DefaultsPage = nullptr;
}

// Needs a non-null navigator_, which holds whenever the call comes through the service, as wiring
// happens only in that case.
QVariantList ProgramNetworkDefaults::NetworkDefaults() { return navigator_->DefaultsState().NetworkDefaults(); }

}  // namespace velcor::network
