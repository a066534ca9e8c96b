#pragma once
// The starter rows of the shipped library tables: duct banks, load shapes,
// loads and heat sources that a new user can place and run at once.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace velcor::tables {

// Appends the rows to DUCTLIB.DBF, SHAPEWIN.DBF, LOADWIN.DBF, daywin.dbf and
// HEATLIB.DBF of the folder (created, empty).
void WriteShippedStarterLibrary(const QString& folder);

// The keys written, trimmed, in order.
QStringList ShippedDuctbankIds();
QStringList ShippedShapeKeys();
QStringList ShippedLoadKeys();
QStringList ShippedHeatSourceKeys();

}  // namespace velcor::tables
