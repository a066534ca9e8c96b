#pragma once
// The load factor of a load: the mean of its first day portion's shape over
// the day, T×I summed over the 24 points and divided by 24, over its largest
// I. 0 when the load has no day portion, its shape is missing or no I is
// above 0.

#include <QtCore/QString>

namespace velcor::tables {
class TDBBaseEngine;
class TRecordLocation;
}  // namespace velcor::tables

namespace velcor::oracle {

// `location` positions the objects of `engine`.
double ComputeLoadFactor(tables::TRecordLocation& location, tables::TDBBaseEngine& engine, const QString& keyLoad);

}  // namespace velcor::oracle
