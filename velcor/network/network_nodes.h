#pragma once
// What the navigator knows of each node of its network tree (the root, the
// boroughs, the networks and the feeders): whether its sections are loaded
// (image 1, else 3), whether it is marked, the load curve assigned to a
// network and a network's loaded sections. Nodes find their record by
// their caption up to the first "(", so captions may carry section counts
// "name (optimised\loaded\imported)".

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <memory>
#include <vector>

#include "velcor/network/section_records.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace velcor::network {

class TNetworkLists;

inline constexpr int kNodeLoadedImage = 1;
inline constexpr int kNodeNotLoadedImage = 3;
// A feeder node's data: its sections as "study id,execution number".
inline constexpr int kFeederSectionsRole = Qt::UserRole + 4;
enum FeederSectionKey { kFeederSectionStudy, kFeederSectionExecution };
inline const QString kUnassignedLoadCurve = QStringLiteral("Unassigned");

class TParvoNetworkNodeInfo {
 public:
  // kind: the tree level, 0 root, 1 borough, 2 network, 3 feeder.
  TParvoNetworkNodeInfo(QString name, int kind) : Name(std::move(name)), Kind(kind) {}

  void AddSection(TParvoSectionInfo* section) { Sections.Add(section); }
  int GetSectionCount() const { return Sections.Count(); }
  int CountOptimisedSections() const { return Sections.CountOptimised(); }
  const TParvoSectionInfoList& GetSections() const { return Sections; }
  // Forgets the sections without freeing them.
  void DetachSections() { Sections.DetachAll(); }

  const QString& GetName() const { return Name; }
  int GetKind() const { return Kind; }
  void SetImageIndex(int image) { ImageIndex = image; }
  int GetImageIndex() const { return ImageIndex; }
  void SetMarked(bool marked) { Marked = marked; }
  bool GetMarked() const { return Marked; }
  void SetLoadKey(const QString& key) { LoadKey = key; }
  const QString& GetLoadKey() const { return LoadKey; }
  void SetLoadTitle(const QString& title) { LoadTitle = title; }
  const QString& GetLoadTitle() const { return LoadTitle; }
  void ClearLoadCurve() {
    LoadKey.clear();
    LoadTitle = kUnassignedLoadCurve;
  }
  bool IsLoadCurveUnassigned() const { return LoadTitle == kUnassignedLoadCurve; }
  void SetScalingFactor(double factor) { ScalingFactor = factor; }
  double GetScalingFactor() const { return ScalingFactor; }

 private:
  QString Name;
  QString LoadKey;
  QString LoadTitle = kUnassignedLoadCurve;
  double ScalingFactor = 1.0;
  int Kind = 0;
  int ImageIndex = kNodeNotLoadedImage;
  bool Marked = false;
  // Sections owned by the navigator's main list.
  TParvoSectionInfoList Sections{false};
};

// The records themselves hold no widget; the operations on a tree are
// defined with the network windows (network_node_info.cpp).
class TParvoNetworkNodeInfoList {
 public:
  TParvoNetworkNodeInfoList() { nodes_.reserve(500); }
  ~TParvoNetworkNodeInfoList() { Clear(); }
  TParvoNetworkNodeInfoList(const TParvoNetworkNodeInfoList&) = delete;
  TParvoNetworkNodeInfoList& operator=(const TParvoNetworkNodeInfoList&) = delete;

  TParvoNetworkNodeInfo* Add(std::unique_ptr<TParvoNetworkNodeInfo> node);
  int Count() const { return static_cast<int>(nodes_.size()); }
  TParvoNetworkNodeInfo* GetItem(int index) const { return nodes_.at(index).get(); }
  // The name compared exactly; nullptr when absent.
  TParvoNetworkNodeInfo* FindByName(const QString& name) const;
  // The record of a tree node, through its caption's name; nullptr when none.
  TParvoNetworkNodeInfo* RecordOf(const QTreeWidgetItem* node) const;
  void Clear();
  // Every node not loaded and without sections; the sections stay alive.
  void ResetAll();
  int CountMarked() const;
  void ClearMarks();

  // Marks the selected node, its ancestors and its descendants loaded and
  // shows every record's image on the tree.
  void MarkSelectedBranchLoaded(QTreeWidget& tree);
  // The same for a node, with only the root and its parent as ancestors.
  void MarkBranchLoaded(QTreeWidget& tree, QTreeWidgetItem* node);
  // Adds the name of every network whose sections hold that title (any case).
  void ListNetworksWithSection(const QString& title, QStringList& names) const;
  // Rewrites the captions of the loaded nodes (every node with requery) as
  // "name (optimised\loaded\imported)"; without requery the imported count
  // of the old caption stays. Feeders read "name (optimised\loaded\-)".
  void UpdateTreeCaptions(QTreeWidget& tree, const TParvoSectionInfoList& loadedSections, bool requery,
                          const TNetworkLists& lists) const;
  // Every caption back to its name.
  static void StripTreeCaptions(QTreeWidget& tree);

 private:
  void MarkLoaded(const QTreeWidgetItem* node) const;
  void MarkDescendantsAndShow(QTreeWidget& tree, QTreeWidgetItem* node) const;

  std::vector<std::unique_ptr<TParvoNetworkNodeInfo>> nodes_;
};

}  // namespace velcor::network
