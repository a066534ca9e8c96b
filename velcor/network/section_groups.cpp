/*
 * Picks loaded sections by a group number and lists them for export or synchronisation. The
 * window's groups walk the list links, the tagged group walks the tags and the memory group walks
 * the sections. Synchronisation hands the window's groups to the export routine.
 */
#include "velcor/network/section_groups.h"

#include "velcor/network/section_records.h"

namespace velcor::network {

void CollectSectionsToExport(const TParvoSectionInfoList& sections, int group, TParvoSectionInfoList& target) {
  // Cleared before the group is checked, so an unknown group leaves an empty target. The target
  // must not be the source list.
  target.Clear();
  if (group != kGroupSelectedInWindow && group != kGroupAllInWindow) return;
  for (int line = 0; line < sections.LinkCount(); ++line) {
    const TParvoSectionDataLinkToTable* link = sections.GetListLink(line);
    // A link without a tag counts as not selected.
    if (group == kGroupSelectedInWindow && !(link->GetSectionTag() && link->GetSectionTag()->GetTagged())) continue;
    if (TParvoSectionInfo* section = sections.Find(link->GetIdStudy(), link->GetExecuNo())) target.Add(section);
  }
}

void CollectSectionsToSynchronize(const TParvoSectionInfoList& sections, const TParvoSectionTagList& tags, int group,
                                  TParvoSectionInfoList& target) {
  if (group == kGroupSelectedInWindow || group == kGroupAllInWindow) {
    CollectSectionsToExport(sections, group, target);
    return;
  }
  target.Clear();
  if (group == kGroupTaggedModified) {
    for (int i = 0; i < tags.Count(); ++i) {
      const TParvoSectionTag* tag = tags.GetItem(i);
      if (!tag->GetTagged()) continue;
      TParvoSectionInfo* section = sections.Find(tag->GetIdStudy(), tag->GetExecuNo());
      // A tag whose section is not in memory is passed over.
      if (section && section->IsModified()) target.Add(section);
    }
  } else if (group == kGroupModifiedInMemory) {
    for (int i = 0; i < sections.Count(); ++i)
      if (sections.GetItem(i)->IsModified()) target.Add(sections.GetItem(i));
  }
}

}  // namespace velcor::network
