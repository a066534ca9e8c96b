/*
 * Keeps the records of the tree's nodes and answers questions over all of them by walking the
 * list. The list owns the records, while the sections inside them belong to someone else, so
 * resetting a record only drops its pointers.
 */
#include "velcor/network/network_nodes.h"

namespace velcor::network {

TParvoNetworkNodeInfo* TParvoNetworkNodeInfoList::Add(std::unique_ptr<TParvoNetworkNodeInfo> node) {
  nodes_.push_back(std::move(node));
  // The record sits on the heap, so this pointer survives growth of the vector and ends with
  // Clear.
  return nodes_.back().get();
}

TParvoNetworkNodeInfo* TParvoNetworkNodeInfoList::FindByName(const QString& name) const {
  for (const auto& node : nodes_)
    if (node->GetName() == name) return node.get();
  return nullptr;
}

void TParvoNetworkNodeInfoList::Clear() {
  while (!nodes_.empty()) nodes_.pop_back();
}

void TParvoNetworkNodeInfoList::ResetAll() {
  for (const auto& node : nodes_) {
    node->SetImageIndex(kNodeNotLoadedImage);
    // Name, marks and load curve are kept; only the loaded state goes.
    node->DetachSections();
  }
}

int TParvoNetworkNodeInfoList::CountMarked() const {
  int count = 0;
  for (const auto& node : nodes_)
    if (node->GetMarked()) ++count;
  return count;
}

void TParvoNetworkNodeInfoList::ClearMarks() {
  for (const auto& node : nodes_) node->SetMarked(false);
}

void TParvoNetworkNodeInfoList::ListNetworksWithSection(const QString& title, QStringList& names) const {
  for (const auto& node : nodes_)
    if (node->GetKind() == 2 && node->GetSections().FindByTitle(title)) names << node->GetName();
}

}  // namespace velcor::network
