#pragma once
// The navigator's network tree: one node per borough, under it one node per
// network, sorted by name. A network's image says what it holds: 3 nothing
// imported (or its import locked), 2 the network or the results only, 1
// both; a borough shows 1 as soon as one of its networks does not show 3.

class QTreeWidget;

namespace velcor::network {
class TNetworkLists;
class TDBBaseTableParvoNetworkCase;
}  // namespace velcor::network

namespace velcor::oracle {

inline constexpr int kNetworkReadyImage = 1;
inline constexpr int kNetworkPartlyImportedImage = 2;
inline constexpr int kNetworkEmptyImage = 3;
inline constexpr int kNetworkCheckedImage = 11;

// A tree of more than one node is left as it is, unless keepChecked: then
// it is filled anew and the boroughs and networks checked before (by their
// text) stay checked, every other node unchecked.
void FillNetworkTree(QTreeWidget& tree, const network::TNetworkLists& lists,
                     network::TDBBaseTableParvoNetworkCase& networkCases, bool keepChecked);

}  // namespace velcor::oracle
