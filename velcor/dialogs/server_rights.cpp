/*
 * Both answers come from global objects and are false while the data object, its current engine or
 * the main form is null. Neither function implies the other, so a caller needing both conditions
 * tests both.
 */
#include "velcor/dialogs/server_rights.h"

#include "velcor/core/data/velcor_data.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/core/ui/velcor_form_services.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/table_kind.h"

namespace velcor::dialogs {

bool IsServerBackend() {
  return core::VelcorData && core::VelcorData->CurrentEngine &&
         core::VelcorData->CurrentEngine->GetKind() == tables::OracleKind;
}

bool IsLoggedOnAdministrator() {
  return core::VelcorForm && core::VelcorForm->Services().ServerSession->IsAdministrator();
}

}  // namespace velcor::dialogs
