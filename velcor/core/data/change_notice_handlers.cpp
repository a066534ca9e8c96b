// Change notices between the users of a shared xBase data folder: written
// when a modified table is opened, read before a window shows a table.
#include <QtCore/QFileInfo>

#include "velcor/core/folders.h"
#include "velcor/core/run_flags.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/tables/db_base_table.h"
#include "velcor/tables/xbase_engine.h"

namespace velcor::core {

// Tag carries the state: kModifiedTag marks a table with changes to announce, and kindTag is the
// value it goes back to. Outside shared mode nobody needs telling, so the tag is just reset.
void TVelcorData::WriteNoticeIfModified(tables::ApolloTable& dataSet, int kindTag) {
  if (!SharedDatabaseMode) {
    dataSet.Tag = kindTag;
    return;
  }
  if (dataSet.Tag != tables::ApolloTable::kModifiedTag) return;
  const QString userId = CurrentUserId();
  // Table LOADWIN.DBF and user AB give SYNC_LOADWIN.AB; the reading side takes the table from the
  // front of this name and the writer from behind its last dot.
  const QString notice = AddTrailingBackslash(DataFolder) + QStringLiteral("SYNC_") +
                         QFileInfo(dataSet.TableName).completeBaseName() + QLatin1Char('.') + userId;
  services_.Notices->WriteNoneNotice(notice);
  // Without this reset the next opening would write the notice again and wipe out the marks of
  // those who have seen it.
  dataSet.Tag = kindTag;
}

void TVelcorData::TableStudysBeforeOpen(tables::ApolloTable& dataSet) { WriteNoticeIfModified(dataSet, 0); }
void TVelcorData::TableCableBeforeOpen(tables::ApolloTable& dataSet) { WriteNoticeIfModified(dataSet, 2); }
void TVelcorData::TableLoadzBeforeOpen(tables::ApolloTable& dataSet) { WriteNoticeIfModified(dataSet, 3); }
void TVelcorData::TableShapesBeforeOpen(tables::ApolloTable& dataSet) { WriteNoticeIfModified(dataSet, 4); }
void TVelcorData::TableDuctbanksBeforeOpen(tables::ApolloTable& dataSet) { WriteNoticeIfModified(dataSet, 5); }
void TVelcorData::TableHeatSourcezBeforeOpen(tables::ApolloTable& dataSet) { WriteNoticeIfModified(dataSet, 6); }

// With refresh the notices are marked as seen and the table is reloaded; without it the call only
// asks, and the notices stay unseen.
bool TVelcorData::CheckTableChangedByOthers(tables::TDBBaseTable& table, bool refresh) {
  if (!SharedDatabaseMode || CurrentEngine != XBaseEngine.get()) return false;
  tables::ApolloTable* component = table.GetXBaseTable();
  if (!component) return false;
  const bool changed = services_.Notices->MarkChangeNoticesSeen(component->TableName, refresh);
  if (refresh && changed) ReloadChangedTable(table, *component);
  return changed;
}

void TVelcorData::ReloadChangedTable(tables::TDBBaseTable& table, tables::ApolloTable& component) {
  TableReopening& reopening = *services_.Reopening;
  // Taken before the closing below, to return to the same record after the reload.
  const int recordNumber = table.RecNo();
  if (&component == &ApolloCable) {
    table.CloseIndexes();
    table.Close();
    reopening.OpenDatabases();
  } else if (&component == &ApolloLoad) {
    // The load and day tables are reloaded together, whichever of them is open.
    for (tables::ApolloTable* loadTable : {&ApolloLoad, &ApolloDay}) {
      if (!loadTable->Active()) continue;
      loadTable->CloseIndexes();
      loadTable->Close();
    }
    reopening.OpenDatabases();
  } else if (&component == &ApolloShape) {
    reopening.ReopenShapeTable();
  } else if (&component == &ApolloStudy) {
    reopening.ReopenStudyTables();
  } else if (&component == &ApolloDuctbank) {
    table.CloseIndexes();
    table.Close();
    table.Open();
    table.OpenIndex(QStringLiteral("DUCTLIB.NTX"));
  } else if (&component == &ApolloHeatSource) {
    table.Close();
    reopening.OpenDatabases();
  }
  // Others may have shortened the table: from record 40 of a table that now has 35, the position
  // stays where the reopening left it.
  if (table.Active() && table.RecCount() >= recordNumber) table.SetRecNo(recordNumber);
}

}  // namespace velcor::core
