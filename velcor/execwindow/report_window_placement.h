#pragma once
// The execution window given back its place when its report window closes;
// the report is placed by `TExecutionForm::PlaceReportWindow`.

namespace velcor::execwindow {

class TExecutionForm;

// Beside the installation data window the window gets back the height it gave
// the report, else the whole client area (maximised); its speed bar shows again.
void RestoreAfterReportWindow(TExecutionForm& window);

}  // namespace velcor::execwindow
