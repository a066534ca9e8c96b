// The section list's search step, run by the search window's "&Find".
#include <QListWidget>
#include <QTreeWidget>

#include "platform/ui/message_service.h"
#include "velcor/network/section_search.h"
#include "velcor/network/ui/network_page.h"

namespace velcor::network {

void TNetworkPage::SearchSectionByName(const QString& text, bool caseSensitive, bool fromCursor, bool backward,
                                       bool keepTagged) {
  QStringList lines;
  for (int line = 0; line < NetworkListBox->count(); ++line) lines << NetworkListBox->item(line)->text();
  const int match =
      FindSectionLine(lines, NetworkListBox->currentRow(), TSectionSearch{text, caseSensitive, fromCursor, backward});
  if (match < 0) {
    platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Information, platform::ui::MessageButtons::Ok, 1353,
                                      text);
    return;
  }
  // A fresh search: the list refilled for the tree's node, nothing selected.
  if (!keepTagged) {
    NetworkListBox->clearSelection();
    SelectAllListedSections(nullptr);
  }
  QListWidgetItem* found = NetworkListBox->item(match);
  NetworkListBox->setCurrentItem(found, QItemSelectionModel::Select);
  found->setSelected(true);
  NetworkListBox->scrollToItem(found, QAbstractItemView::PositionAtTop);
  StoreListSelectionInTags();
}

}  // namespace velcor::network
