#pragma once
// The checks the cable, duct-bank and shape pages make before a library row
// is deleted, each with its message: the user's right to delete, a row
// another user holds, and the question before the row goes.

#include <QString>

#include "platform/ui/message_service.h"
#include "velcor/navigator/ui/navigator_form.h"

namespace velcor::navigator {

// The page's selected node when its Delete button may act; null after the
// access message, or when nothing is selected.
QTreeWidgetItem* NodeToDelete(TNavigatorForm& form, NavigatorPage page, const QString& tableName,
                              const QString& items);

// True, with message `messageNumber`, when another user holds the row.
bool RefuseLockedRow(const QString& lockName, const QString& key, int recordNumber, int messageNumber);

// Whether the deletion goes on: asked with message `messageNumber` when `ask`.
bool DeletionConfirmed(bool ask, platform::ui::MessageKind kind, int messageNumber);

}  // namespace velcor::navigator
