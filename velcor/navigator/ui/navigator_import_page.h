#pragma once
// The navigator's Import page (network edition): its controls live in a
// module built after the navigator, which attaches them to the page's sheet
// once the window exists. Its tree tags for administrators, tag mode or not.

class QTreeWidget;

namespace velcor::navigator {

class NavigatorImportPage {
 public:
  virtual ~NavigatorImportPage() = default;
  // Entering the page: the optimiser's defaults shown, the tree refilled.
  virtual void EnterPage() = 0;
  virtual QTreeWidget* ImportTree() = 0;
  // Only an administrator tags the import tree.
  virtual bool MayTag() = 0;
};

}  // namespace velcor::navigator
