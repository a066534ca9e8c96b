#pragma once
// The dialogs' tests answer modal dialogs through the shared watch.

#include "testing/modal_dialog_watch.h"

namespace velcor::dialogs::testing {

using velcor::testing::WhenModalShows;

}  // namespace velcor::dialogs::testing
