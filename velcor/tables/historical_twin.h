#pragma once
// LOADWIN, DAYWIN and SHAPEWIN have historical twins in the Access database
// (HISTORICAL_LOADWIN, ...) with a few more columns; the same objects are
// switched between the two by SetTableName.

#include <QtCore/QString>

#include "velcor/tables/column_catalogue.h"

namespace velcor::tables {

// The twin's catalogue when `name` is the twin's table name (any letter
// case), the plain one otherwise.
inline const TableCatalogue* TwinCatalogue(const QString& name, const TableCatalogue& plain,
                                           const TableCatalogue& historical) {
  return name.compare(historical.TableName(), Qt::CaseInsensitive) == 0 ? &historical : &plain;
}

}  // namespace velcor::tables
