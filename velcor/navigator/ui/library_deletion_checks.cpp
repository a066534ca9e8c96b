// The checks before a library row's deletion.

#include "velcor/navigator/ui/library_deletion_checks.h"

#include "velcor/navigator/ui/library_table_rows.h"

namespace velcor::navigator {

namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

constexpr int kNoRightToDeleteMessage = 1262;

}  // namespace

QTreeWidgetItem* NodeToDelete(TNavigatorForm& form, NavigatorPage page, const QString& tableName,
                              const QString& items) {
  const TNavigatorForm::LibraryPage& library = form.Libraries[page];
  if (!form.CheckButtonAccess(library.deleteButton, tableName, items, kNoRightToDeleteMessage)) return nullptr;
  return library.tree->currentItem();
}

bool RefuseLockedRow(const QString& lockName, const QString& key, int recordNumber, int messageNumber) {
  if (!LibraryRowLocked(lockName, key, recordNumber)) return false;
  platform::ui::ShowNumberedMessage(MessageKind::Information, MessageButtons::Ok, messageNumber);
  return true;
}

bool DeletionConfirmed(bool ask, MessageKind kind, int messageNumber) {
  return !ask || platform::ui::ShowNumberedMessage(kind, MessageButtons::YesNo, messageNumber) == platform::ui::IdYes;
}

}  // namespace velcor::navigator
