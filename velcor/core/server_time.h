#pragma once
// Times on the Oracle server are whole seconds since 1970-01-01 00:00, shifted
// by the server's time-zone offset (TIMEZONE of its configuration table, read
// anew for every conversion). Date-times here are local wall-clock times.

#include <functional>

#include <QtCore/QDateTime>

namespace velcor::core {

// The configuration table's time-zone query; the network module installs it
// when it connects. Without one the offset is 0.
void SetServerTimeZoneQuery(std::function<int()> queryTimeZone);

QDateTime ServerTimeToDateTime(qint64 serverSeconds);
qint64 DateTimeToServerTime(const QDateTime& dateTime);

}  // namespace velcor::core
