#pragma once
// The Describe texts of the server tables: a column's label, ending in
// "(%1):   " for the side the synchronisation report prints, followed by the
// current row's value.

#include <QtCore/QString>

#include "velcor/core/number_format.h"

namespace velcor::tables {

inline QString DescribeDecimals(const QString& label, double value) { return label + core::FormatNumber(value, 2); }
inline QString DescribeInteger(const QString& label, int value) { return label + QString::number(value); }

}  // namespace velcor::tables
