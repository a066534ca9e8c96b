// The execution window's cable design command.
#include "platform/ui/message_service.h"
#include "velcor/execwindow/cable_design_window.h"
#include "velcor/execwindow/execution_form.h"

namespace velcor::execwindow {

namespace {
constexpr int kExecutionDataValid = 1;
constexpr int kHeatSourceDataIncomplete = -14;
}  // namespace

// The service object is created on the first call and shared by all later callers, so wiring it
// once serves both methods below.
core::WiredService<CableDesignWindow>& CableDesignWindowService() {
  static core::WiredService<CableDesignWindow> service("cable design window");
  return service;
}

void TExecutionForm::EditCableDesignData(const QString& cableId, int cableOffset) {
  CableDesignWindowService()->EditCableDesignData(*this, cableId, cableOffset);
}

void TExecutionForm::EditCableDesigndataClick() {
  // The check returns 1 or a negative fault code, has already shown the message for a fault, and
  // may sort and renumber the circuits on the way.
  const int code = ValidateExecutionData();
  if (code == kHeatSourceDataIncomplete) {
    EditHeatSource();
    ExecutionWindowCompanionsService()->RefreshInstallationData(*this, InstallationDataRefresh::HeatSources);
    return;
  }
  // Any other fault, a change of circuits too, is completed in the installation data window.
  if (code != kExecutionDataValid) {
    CompleteDataInInstallationWindow(code);
    return;
  }
  // A design window service that is not wired ends in an error box with the exception's text
  // instead of leaving the click handler.
  try {
    EditCableDesignData(QString(), -1);
  } catch (const core::ServiceNotWired& missing) {
    platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok,
                                  QString::fromUtf8(missing.what()));
  }
}

}  // namespace velcor::execwindow
