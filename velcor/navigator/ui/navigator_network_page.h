#pragma once
// The navigator's Network page: its controls live in a module built after
// the navigator, which attaches them to the page's sheet once the window
// exists. Until then the page stays empty.

class QTreeWidget;

namespace velcor::navigator {

class NavigatorNetworkPage {
 public:
  virtual ~NavigatorNetworkPage() = default;
  // Entering the page: the pending refresh, then the page's controls.
  virtual void EnterPage() = 0;
  // The network tree, for tag mode.
  virtual QTreeWidget* NetworkTree() = 0;
  // "Freeze tag option": a click on the tree toggles no tag.
  virtual bool IsTagFrozen() = 0;
  // The records of the tree's network and feeder nodes freed.
  virtual void FreeTreeRecords() = 0;
  // The load tree of the assign-load-curves mode; its records are the
  // navigator's.
  virtual QTreeWidget* NetworkLoadTree() { return nullptr; }
  // A refresh for the next entry: 1 rebuild the tree, 2 recompute statuses.
  virtual void SetPendingRefresh(int tag) = 0;
  // One step of the section search, with the search window's choices.
  virtual void SearchSectionByName(const QString& text, bool caseSensitive, bool fromCursor, bool backward,
                                   bool keepTagged) = 0;
  // The statuses of the sections in memory read again, quietly, and the list refilled.
  virtual void RefreshSectionList() {}
};

}  // namespace velcor::navigator
