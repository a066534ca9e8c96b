#pragma once
// The per-cable temperatures a design run of the dynamic-rating editions
// starts from, taken from the results the simulation method points to.

#include <QtCore/QStringList>

namespace velcor::tables {
class TDBBaseEngine;
}

namespace velcor::network {

class TParvoSectionInfo;

// One value per cable-table row in CABINDEX order (the rows' numbers), each
// with `decimals` decimals: method 999 the extended-time maxima, 1000 and
// 1002 the parent event's hour of this event, 1001 the stored history's event
// hour, a row of several cables (a trefoil) the hottest of theirs; no values
// for other methods or an event hour outside the day.
QStringList DynamicRatingDesignRunValues(tables::TDBBaseEngine& engine, const TParvoSectionInfo& section, int caseId,
                                         int method, int parentEventId, int decimals);

}  // namespace velcor::network
