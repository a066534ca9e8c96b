#pragma once
// The application data object and the main window over the test folders,
// the globals set as start-up sets them.

#include <functional>
#include <memory>

#include "velcor/core/data/tests/data_test_services.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/run_flags.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/tables/dao_data.h"

namespace velcor::core {

// The application data object and the main window over the folders, the
// globals set as start-up sets them.
// The services are start-up's stand-ins; `rewire` puts in what the test plays.
struct MainWindowRun {
  using Rewire = std::function<void(TVelcorDataServices&, TVelcorFormServices&)>;
  explicit MainWindowRun(const Rewire& rewire = {}, bool shared = false) {
    formStandIns.WireInto(formServices);
    if (rewire) rewire(dataWired.services, formServices);
    data = std::make_unique<TVelcorData>(dao, dataWired.services);
    VelcorData = data.get();
    // What the logon of a shared data folder decides.
    SharedDatabaseMode = shared;
    form = std::make_unique<TVelcorForm>(formServices);
    VelcorForm = form.get();
  }
  ~MainWindowRun() {
    VelcorForm = nullptr;
    form.reset();
    VelcorData = nullptr;
  }

  testing::DataTestServices dataWired;
  TVelcorFormServices formServices;
  StandInFormServices formStandIns;
  tables::TDAOData dao;
  std::unique_ptr<TVelcorData> data;
  std::unique_ptr<TVelcorForm> form;
};

}  // namespace velcor::core
