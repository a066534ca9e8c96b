#pragma once
// Before a dynamic-rating solve of a network, its earlier results of the
// case go: the design-run statuses and the event runs' transient statuses
// and input parameters.

#include <QtCore/QString>

namespace velcor::tables {
class TDBBaseEngine;
}

namespace velcor::network {

// Each delete binds the case and the network id and runs on its table's
// object; one that fails does not stop the next. The main session is
// committed at the end. True when every delete ran.
bool ClearEventNetworkResults(tables::TDBBaseEngine& engine, int caseId, const QString& networkId);

}  // namespace velcor::network
