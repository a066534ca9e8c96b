#pragma once
// Tab stops of a list of tab-separated lines, given in dialog units of the
// list's dialog (a quarter of the dialog font's average character width).

#include <vector>

class QListWidget;

namespace vessomir {

void SetListTabStops(QListWidget* list, const std::vector<int>& dialogUnits);
// The stops in pixels; empty when none were set.
std::vector<int> ListTabStops(const QListWidget* list);

}  // namespace vessomir
