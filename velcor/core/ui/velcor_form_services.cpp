#include "velcor/core/ui/velcor_form_services.h"

#include "velcor/core/ui/velcor_form.h"

namespace velcor::core {

void MdiChildWindows::CloseAllExecutionWindows() {
  if (VelcorForm) VelcorForm->CloseAllExecutionWindows();
}

// Wire gets pointers to this object's members, so it must outlive their use. WindowCommands and
// CableEditor are not wired here.
void StandInFormServices::WireInto(TVelcorFormServices& services) {
  services.ServerSession.Wire(&serverSession);
  services.Maintenance.Wire(&maintenance);
  services.Navigator.Wire(&navigator);
  services.ExecutionWindows.Wire(&executionWindows);
  services.FrequencyDialog.Wire(&frequencyDialog);
}

}  // namespace velcor::core
