#pragma once
// The load curve of each network, kept in its node record and on the
// server per case (ASSIGN_LOADCURVES), and the daily load factor of each
// network following from its curve (NETWORK_FACTORS). No widgets.

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>

namespace velcor::tables {
class TDBBaseEngine;
}

namespace velcor::network {

class TNetworkLists;
class TParvoNetworkNodeInfoList;

// The case's rows into the records of their networks: a row whose load
// exists gives its key and title, otherwise the network is unassigned.
// Networks without a row, and rows of networks without a record, are left.
void ReadLoadAssignments(tables::TDBBaseEngine& engine, const TNetworkLists& lists, TParvoNetworkNodeInfoList& nodes,
                         int caseId);

// False, after the message for the first network (in list order) that
// has no curve.
bool CheckEveryNetworkAssigned(const TParvoNetworkNodeInfoList& nodes,
                               const std::function<void(const QString&)>& showMessage);

// The warning before a load-curve analysis: true, after the warning, when
// a network in memory has no curve.
bool CheckLoadCurvesAssigned(const TParvoNetworkNodeInfoList& nodes,
                             const std::function<void(const QString&)>& showWarning);

inline const QString kLoadCurvesNotAssignedWarning = QStringLiteral(
    "Cannot solve! One or more networks were not assigned with load curves. Please complete the assignment through "
    "the \"Assign load curves to network mode\" procedure");

struct TLoadAssignmentSave {
  tables::TDBBaseEngine& Engine;
  const TNetworkLists& Lists;
  const TParvoNetworkNodeInfoList& Nodes;
  std::function<void(const QString&)> ShowMessage;
  // The case's transient results cleared after the save.
  std::function<void()> ClearTransientResults;
};

// Rewrites the case's rows, one per network with SF 1.0 and no feeder, and
// the load factor of every network that has a factors row, in one
// transaction: a refused statement rolls all of it back (the server's
// message shown by the table layer), leaves the results and answers false.
bool SaveLoadAssignments(const TLoadAssignmentSave& save, int caseId);

// A top-level entry of the load tree: "(" key ") " title.
struct TLoadCurveEntry {
  QString Text;
  QString Title;
};

// The entry applied by name to a network: the first whose text holds the
// name (case-sensitive); with a filter, the first that also holds the
// filter as typed, else the last that holds the name. -1 when none holds it.
int ChooseCurveByName(const QList<TLoadCurveEntry>& entries, const QString& networkName, const QString& filter);

struct TCurveApplication {
  bool Modified = false;
  // Networks applied by name that no entry names: their curves stay.
  QStringList Unmatched;
};

// "&Apply" over a branch: `networks` in tree order take `chosen` (the same
// curve for all) or, by name, the entry that names them; a network's key is
// that of the first load of the title. Captions are the caller's.
TCurveApplication ApplyCurveToNetworks(TParvoNetworkNodeInfoList& nodes, const QStringList& networks, bool byName,
                                       const TLoadCurveEntry& chosen, const QList<TLoadCurveEntry>& entries,
                                       const QString& filter, const std::function<QString(const QString&)>& keyOfTitle);

// The message listing the networks left unchanged by an apply by name.
QString UnmatchedNetworksMessage(const QStringList& networks);

// The load key in memory of the network of that id; empty when none.
QString GetNetworkLoadKey(const TNetworkLists& lists, const TParvoNetworkNodeInfoList& nodes, const QString& networkId);

}  // namespace velcor::network
