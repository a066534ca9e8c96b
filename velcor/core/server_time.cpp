#include "velcor/core/server_time.h"

#include <cmath>

#include <QtCore/QTimeZone>

namespace velcor::core {
namespace {

int ServerTimeZoneOffset() { return ServerTimeZoneService()->TimeZoneOffset(); }

// Wall-clock times are counted as if they were UTC, so that no daylight
// saving shift enters the arithmetic.
const QDateTime serverEpoch(QDate(1970, 1, 1), QTime(0, 0), QTimeZone::utc());

}  // namespace

WiredService<ServerTimeZone>& ServerTimeZoneService() {
  static WiredService<ServerTimeZone> service("ServerTimeZone");
  return service;
}

QDateTime ServerTimeToDateTime(qint64 serverSeconds) {
  const QDateTime wallClock = serverEpoch.addSecs(serverSeconds - ServerTimeZoneOffset());
  return QDateTime(wallClock.date(), wallClock.time());
}

qint64 DateTimeToServerTime(const QDateTime& dateTime) {
  const QDateTime wallClock(dateTime.date(), dateTime.time(), QTimeZone::utc());
  const qint64 milliseconds = serverEpoch.msecsTo(wallClock);
  return static_cast<qint64>(std::llround(milliseconds / 1000.0)) + ServerTimeZoneOffset();
}

}  // namespace velcor::core
