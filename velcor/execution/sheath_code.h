#pragma once
// The sheath code of a cable design as the engine reads it from the design
// line of D1PC.TXT: the sheath material, turned into the corrugated and the
// shaped variants, times 11 for a sheath of the shaped kind.

#include <QtCore/QVariantList>

namespace velcor::execution {

// `design`: the 128-item cable record.
int SheathCode(const QVariantList& design);

}  // namespace velcor::execution
