/*
 * Moves load-curve assignments between the case's database rows and the network records in memory,
 * and saves them with the load factor that follows from each curve. Reading fills the records,
 * applying a curve changes only the records, and saving first demands a curve for each network,
 * then rewrites the rows in one transaction. The records are the shared state and are found by
 * network name, while the rows carry the network id, so the network lists translate between the
 * two. Messages and the title-to-key lookup come in as functions.
 */
#include "velcor/network/ui/network_load_assignments.h"

#include "velcor/network/load_curve_assignment_table.h"
#include "velcor/network/network_factors_table.h"
#include "velcor/network/network_lists.h"
#include "velcor/network/ui/network_node_info.h"
#include "velcor/oracle/load_factor.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/record_location.h"
#include "velcor/tables/study_tables_transaction.h"

namespace velcor::network {
namespace {

// Records of another kind are passed over by both checks and get no row in the save.
constexpr int kNetworkNodeKind = 2;

bool IsNetwork(const TParvoNetworkNodeInfo& node) { return node.GetKind() == kNetworkNodeKind; }

// The network's row, then its load factor when it has a factors row.
bool WriteNetwork(tables::TDBBaseEngine& engine, tables::TRecordLocation& location, const TNetworkLists& lists,
                  int assignmentCase, const TParvoNetworkNodeInfo& node) {
  // A false answer means a refused statement; the caller then returns without committing, which
  // also undoes the networks written before this one.
  TDBBaseTableParvoAssignLoad& assignments = *engine.ParvoAssignLoad;
  const QString networkId = lists.GetNetworkId(node.GetName());
  assignments.Append();
  assignments.SetCaseId(assignmentCase);
  assignments.SetKeyLoad(node.GetLoadKey());
  assignments.SetBorough(lists.GetBoroughOfNetwork(networkId));
  assignments.SetNetworkId(networkId);
  assignments.ClearFeederId();
  assignments.SetSf(1.0);
  if (!assignments.Post()) return false;

  TDBBaseTableNetworkFactors& factors = *engine.NetworkFactors;
  double loadFactor = 0.0;
  double lossFactor = 0.0;
  // A network without a factors row counts as written: its assignment stands and no factors row is
  // created for it.
  if (!factors.FindNetworkFactors(networkId, loadFactor, lossFactor)) return true;
  // Only the load factor follows from the curve. The loss factor read by the lookup above is
  // posted back unchanged with it.
  const double curveFactor = oracle::ComputeLoadFactor(location, engine, node.GetLoadKey());
  factors.Edit();
  factors.SetNetworkId(networkId);
  factors.SetLoadFactor(curveFactor);
  factors.SetLossFactor(lossFactor);
  return factors.Post();
}

}  // namespace

void ReadLoadAssignments(tables::TDBBaseEngine& engine, const TNetworkLists& lists, TParvoNetworkNodeInfoList& nodes,
                         int caseId) {
  TDBBaseTableParvoAssignLoad& assignments = *engine.ParvoAssignLoad;
  // When the selection fails, the records keep the curves they already hold.
  if (!assignments.SelectCaseAssignments(LoadAssignmentCase(caseId))) return;
  struct Row {
    QString networkId;
    QString keyLoad;
  };
  // The rows are copied out first, so the walk over the assignments is finished before the lookups
  // in the load table begin.
  QList<Row> rows;
  for (assignments.First(); !assignments.Eof(); assignments.MoveBy(1))
    rows.append({assignments.GetNetworkId(), assignments.GetKeyLoad()});
  tables::TDBBaseTableLoadWin& loads = *engine.LoadWin;
  for (const Row& row : rows) {
    // Each row overwrites the record it finds, so if a network had two rows the later one would
    // win.
    TParvoNetworkNodeInfo* node = nodes.FindByName(lists.GetNetworkName(row.networkId));
    if (!node) continue;
    if (loads.Locate(row.keyLoad)) {
      node->SetLoadKey(loads.GetKeyLoad());
      node->SetLoadTitle(loads.GetTitle());
    } else {
      node->ClearLoadCurve();
    }
  }
}

bool CheckEveryNetworkAssigned(const TParvoNetworkNodeInfoList& nodes,
                               const std::function<void(const QString&)>& showMessage) {
  for (int i = 0; i < nodes.Count(); ++i) {
    const TParvoNetworkNodeInfo& node = *nodes.GetItem(i);
    if (!IsNetwork(node) || !node.IsLoadCurveUnassigned()) continue;
    showMessage(QStringLiteral("Load curve not assigned for network \"%1\"! Please assign load curves for all networks.")
                    .arg(node.GetName()));
    return false;
  }
  return true;
}

// The answer has the opposite sense to CheckEveryNetworkAssigned: true here means a curve is
// missing and the analysis should not start.
bool CheckLoadCurvesAssigned(const TParvoNetworkNodeInfoList& nodes,
                             const std::function<void(const QString&)>& showWarning) {
  for (int i = 0; i < nodes.Count(); ++i) {
    const TParvoNetworkNodeInfo& node = *nodes.GetItem(i);
    if (IsNetwork(node) && node.IsLoadCurveUnassigned()) {
      showWarning(kLoadCurvesNotAssignedWarning);
      return true;
    }
  }
  return false;
}

bool SaveLoadAssignments(const TLoadAssignmentSave& save, int caseId) {
  if (!CheckEveryNetworkAssigned(save.Nodes, save.ShowMessage)) return false;
  const int assignmentCase = LoadAssignmentCase(caseId);
  tables::TDBBaseEngine& engine = save.Engine;
  tables::TRecordLocation location([&engine] { return &engine; });
  {
    // Both early returns below leave this block before Commit, so the deleted rows come back along
    // with everything else.
    tables::StudyTablesTransaction transaction(engine);
    TDBBaseTableParvoAssignLoad& assignments = *engine.ParvoAssignLoad;
    // The delete is keyed by the case alone, so it also removes rows of networks that have no
    // record in memory.
    assignments.Delete();
    assignments.SetCaseId(assignmentCase);
    if (!assignments.Post()) return false;
    for (int i = 0; i < save.Nodes.Count(); ++i) {
      const TParvoNetworkNodeInfo& node = *save.Nodes.GetItem(i);
      if (IsNetwork(node) && !WriteNetwork(engine, location, save.Lists, assignmentCase, node)) return false;
    }
    transaction.Commit();
  }
  // Runs after the transaction has closed, so a refused save never costs the user the results.
  if (save.ClearTransientResults) save.ClearTransientResults();
  return true;
}

// With "(1) Park summer" and "(2) Park winter" for the network "Park", the filter "winter" gives
// 1, no filter gives 0, and "spring" gives 1, the last entry holding the name. A filter of blanks
// counts as none, but any other is matched with its blanks.
int ChooseCurveByName(const QList<TLoadCurveEntry>& entries, const QString& networkName, const QString& filter) {
  int last = -1;
  for (int i = 0; i < entries.size(); ++i) {
    if (!entries[i].Text.contains(networkName)) continue;
    if (filter.trimmed().isEmpty() || entries[i].Text.contains(filter)) return i;
    last = i;
  }
  return last;
}

TCurveApplication ApplyCurveToNetworks(TParvoNetworkNodeInfoList& nodes, const QStringList& networks, bool byName,
                                       const TLoadCurveEntry& chosen, const QList<TLoadCurveEntry>& entries,
                                       const QString& filter, const std::function<QString(const QString&)>& keyOfTitle) {
  TCurveApplication application;
  for (const QString& name : networks) {
    TParvoNetworkNodeInfo* node = nodes.FindByName(name);
    // A name without a record is skipped and does not appear in Unmatched, which lists only failed
    // name matches.
    if (!node) continue;
    QString title = chosen.Title;
    if (byName) {
      // A network no entry names keeps its curve (never the previous network's).
      const int entry = ChooseCurveByName(entries, name, filter);
      if (entry < 0) {
        application.Unmatched << name;
        continue;
      }
      title = entries[entry].Title;
    }
    const QString key = keyOfTitle(title);
    // Compared before the new key is stored. Choosing the curve a network already has leaves
    // Modified as it was.
    if (node->GetLoadKey() != key) application.Modified = true;
    node->SetLoadTitle(title);
    node->SetLoadKey(key);
  }
  return application;
}

QString UnmatchedNetworksMessage(const QStringList& networks) {
  return QStringLiteral("No load curve contains the name of these networks; their curves are unchanged: %1")
      .arg(networks.join(QStringLiteral(", ")));
}

QString GetNetworkLoadKey(const TNetworkLists& lists, const TParvoNetworkNodeInfoList& nodes, const QString& networkId) {
  const TParvoNetworkNodeInfo* node = nodes.FindByName(lists.GetNetworkName(networkId));
  return node ? node->GetLoadKey() : QString();
}

}  // namespace velcor::network
