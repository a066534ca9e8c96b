#pragma once
// An execution window's side windows (installation data, layers, transient
// report) belong to it: hidden when another execution window takes over, and
// the window given back its place once they close. They are placed by
// `TExecutionForm::PlaceSideWindow`.

namespace velcor::execwindow {

class TExecutionForm;

// Its side windows hidden and not brought back by a later restore.
void HideSideWindows(TExecutionForm& window);

// The place the window had before it was first fitted beside a side window,
// given back (maximised when none was kept, or when `maximise`).
void RestorePlaceBeforeSideWindow(TExecutionForm& window, bool maximise);

}  // namespace velcor::execwindow
