#pragma once
// What the cable, duct-bank and shape pages do with the rows of their library
// table, alike on every engine: list them in the page's order, show each
// listed row's lock or tag on its node, and delete the current row. On the
// SQL engines a row is written by its key, which `setKey` sets.

#include <QCheckBox>
#include <QString>
#include <QTreeWidgetItem>

#include "velcor/core/fixed_width.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/navigator_neighbours.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table.h"

namespace velcor::navigator {

// The page's table of the open engine, such as &TDBBaseEngine::Cables; null
// while no database is open.
template <class Table>
Table* LibraryTable(Table* tables::TDBBaseEngine::*member) {
  tables::TDBBaseEngine* engine = NavigatorNeighboursService()->Engine();
  return engine ? engine->*member : nullptr;
}

// A key as the library tables store and look it up: ten characters.
inline QString StoredLibraryKey(const QString& key) { return core::LeftJustify(key, 10); }

// Whether another user holds the row of `key` in the lock table `lockName`.
bool LibraryRowLocked(const QString& lockName, const QString& key, int recordNumber);

// Puts the table on its first row in the page's order: the xBase index
// `xBaseOrder`, or `select` on the SQL engines. False when it has no rows.
bool OpenLibraryList(tables::TDBBaseTable& table, int xBaseOrder, const QString& select);

// Marks the node of the current row as the list fills: a row locked by
// another user is being edited, so its tag is cleared; a tagged row turns
// tag mode on.
template <class Table, class SetKey>
void MarkListedRow(QTreeWidgetItem* node, Table& table, const QString& lockName, const QString& key,
                   QCheckBox* tagMode, SetKey setKey) {
  if (LibraryRowLocked(lockName, key, table.RecNo())) {
    TNavigatorForm::SetStateIndex(node, kLockedImage);
    if (!table.GetTag()) return;
    if (IsXBaseEngine()) {
      table.Edit();
    } else {
      table.EditPartial();
      setKey();
    }
    table.SetTag(false);
    table.Post();
  } else if (table.GetTag()) {
    TNavigatorForm::SetStateIndex(node, kTaggedImage);
    if (!tagMode->isChecked()) tagMode->setChecked(true);
  }
}

// Deletes the current row. An xBase row loses its tag first and the table
// is reopened, so that other users of a shared folder hear of the change.
template <class Table, class SetKey>
void DeleteLibraryRow(Table& table, SetKey setKey) {
  if (IsXBaseEngine()) {
    table.Edit();
    table.SetTag(false);
    table.Post();
    table.Delete();
    table.CloseIndexes();
    table.Close();
    table.MarkModified();
    NavigatorNeighboursService()->ReopenDatabases();
  } else {
    table.Delete();
    setKey();
    table.Post();
  }
}

}  // namespace velcor::navigator
