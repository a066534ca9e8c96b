#pragma once
// The groups of loaded sections an export or a synchronisation works on,
// taken after the list box's selection was stored in the section tags.
// The target list only refers to the sections in memory.

namespace velcor::network {

class TParvoSectionInfoList;
class TParvoSectionTagList;

enum TExportSyncGroup {
  kGroupSelectedInWindow = 0,
  kGroupTaggedModified = 1,  // synchronisation only, shown or not
  kGroupAllInWindow = 2,
  kGroupModifiedInMemory = 3,  // synchronisation only
};

// Groups 0 and 2, in list-box order.
void CollectSectionsToExport(const TParvoSectionInfoList& sections, int group, TParvoSectionInfoList& target);
// Groups 0 to 3: 0 and 2 as the export (the list shows only modified
// sections then), 1 in tag order, 3 in memory order.
void CollectSectionsToSynchronize(const TParvoSectionInfoList& sections, const TParvoSectionTagList& tags, int group,
                                  TParvoSectionInfoList& target);

}  // namespace velcor::network
