/*
 * Reads the cable library into plain list entries for the design window. ReadCableList first has
 * the stored condition parsed, then walks the rows through an xBase filter or a SELECT with bound
 * values, and both ways end in one shared loop. Each row becomes an entry whose kind is worked out
 * from four columns, and the view decides whether it is kept.
 */
#include "velcor/libraries/cable_list.h"

#include "velcor/core/current_engine.h"
#include "velcor/core/sql_filter.h"
#include "velcor/tables/db_base_table_cables.h"
#include "velcor/tables/table_kind.h"

namespace velcor::libraries {

// Core count is tested first, then pipe type, then conductor shape, so a pipe type cable is never
// reported as sector-shaped. Three cores, install 1 and condCon 6 give 13 or 14, not 10.
int CableKindImageIndex(int numbCon, int install, int pipConfi, int condCon) {
  if (numbCon != 3) return 9;
  if (install == 1) return pipConfi == 1 ? 14 : 13;
  return condCon == 6 ? 10 : 8;
}

// The widening works one way: view 14 also takes kind 13 and view 8 kind 10, while views 13 and 10
// would match only themselves.
bool KindPassesView(int view, int kind) {
  return view == 0 || view == kind || (view == 14 && kind == 13) || (view == 8 && kind == 10);
}

namespace {

CableListEntry EntryOfRow(const tables::TDBBaseTableCables& table) {
  CableListEntry entry;
  entry.id = table.GetIdCab().trimmed();
  entry.text = QLatin1Char('(') + entry.id + QStringLiteral(") ") + table.GetCabTitle();
  entry.recordNumber = QString::number(table.RecNo());
  entry.kind = CableKindImageIndex(table.GetNumbCon(), table.GetInstall(), table.GetPipConfi(), table.GetCondCon());
  return entry;
}

}  // namespace

CableListResult ReadCableList(tables::TDBBaseTableCables& table, const CableListQuery& query) {
  CableListResult result;
  const QString condition = query.filterCondition.trimmed();
  // The condition is read as the filter grammar whatever the engine, so a
  // text that is not a plain condition never reaches a filter or a statement.
  const core::SqlCondition where = core::XBaseFilterToSqlWhere(condition, core::EngineKind::Access);
  if (!where.IsValid()) {
    result.error = QStringLiteral("The cable filter cannot be used (%1): no cable is listed.").arg(where.error);
    return result;
  }
  const bool xBase = table.GetKind() == tables::XBaseKind;
  if (xBase) {
    table.SetOrder(query.sortByTitle ? query.titleOrder : query.keyOrder);
    table.Query(condition);
    table.First();
  } else {
    table.SetSQL(QStringLiteral("Select IDCAB,CABTITLE,INSTALL,NUMBCON,PIPCONFI,CONDCON from CABLES ") + where.text +
                 (query.sortByTitle ? QStringLiteral(" ORDER BY CABTITLE") : QStringLiteral(" ORDER BY IDCAB")));
    // mid(1) drops the first character of the placeholder, as the parameter is bound by its bare
    // name.
    for (auto binding = where.bindings.cbegin(); binding != where.bindings.cend(); ++binding)
      table.BindSQLParameter(binding.key().mid(1), binding.value());
    if (!table.ExecSQL()) {
      result.error = QStringLiteral("The cable list cannot be read: %1").arg(table.GetLastError());
      return result;
    }
  }
  while (!table.Eof()) {
    CableListEntry entry = EntryOfRow(table);
    // The kind is computed, not a column, so the view is applied here and not in the condition.
    if (KindPassesView(query.view, entry.kind)) result.entries.append(entry);
    table.MoveBy(1);
  }
  // The filter belongs to the shared table and would otherwise go on hiding rows from its next
  // user.
  if (xBase && !condition.isEmpty()) table.Query(QString());
  return result;
}

}  // namespace velcor::libraries
