#include "velcor/core/ui/velcor_form_services.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "velcor/core/ui/velcor_form.h"

namespace velcor::core {

void MdiChildWindows::CloseAllExecutionWindows() {
  if (!VelcorForm) return;
  for (QMdiSubWindow* window : VelcorForm->MDIClient->subWindowList()) window->close();
}

void StandInFormServices::WireInto(TVelcorFormServices& services) {
  services.ServerSession.Wire(&serverSession);
  services.Maintenance.Wire(&maintenance);
  services.Navigator.Wire(&navigator);
  services.ExecutionWindows.Wire(&executionWindows);
}

}  // namespace velcor::core
