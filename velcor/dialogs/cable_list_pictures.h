#pragma once
// The pictures beside the library cables of the placement dialog, one per
// cable kind: "CABONEPHASE", "CABTHREEPHASE", "CABSECTORSHAPED",
// "CABPIPECRADLED", "CABPIPETRIANGULAR"; the same name with "NO_" in front
// marks a cable too big for the ducts.

#include <QPixmap>
#include <QString>

namespace velcor::dialogs {

// The picture of `name`; an empty one for an unknown name.
QPixmap CableListPicture(const QString& name);

}  // namespace velcor::dialogs
