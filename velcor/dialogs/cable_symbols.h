#pragma once
// The small pictures of cable arrangements shown beside the set-up rows,
// drawn by name: "SINGLEPHASE_SYMBOL", "TREFOIL_SYMBOL", "THREEPHASE_SYMBOL",
// "PIPECRADLED_SYMBOL", "PIPETRIANGULAR_SYMBOL", "DUCTSINTREFOIL_SYMBOL" and
// the heat source's "HEATSRC_SYMBOL".

#include <QPixmap>
#include <QString>

namespace velcor::dialogs {

// The picture of `name` (an empty one for an unknown name); `copies`
// pictures side by side.
QPixmap CableSymbol(const QString& name, int copies = 1);

}  // namespace velcor::dialogs
