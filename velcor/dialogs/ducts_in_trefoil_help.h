#pragma once
// The help picture beside the duct dimensions button of the placement dialog
// ("DUCTSINTREFOIL_HELP_IMAGE"): three ducts in trefoil around the centre that
// the position edits give, with the duct diameter and the distance between
// the ducts marked.

#include <QPixmap>

namespace velcor::dialogs {

QPixmap DuctsInTrefoilHelpPicture();

}  // namespace velcor::dialogs
