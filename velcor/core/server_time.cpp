#include "velcor/core/server_time.h"

#include <cmath>
#include <utility>

#include <QtCore/QTimeZone>

namespace velcor::core {
namespace {

std::function<int()> serverTimeZoneQuery;

int ServerTimeZone() { return serverTimeZoneQuery ? serverTimeZoneQuery() : 0; }

// Wall-clock times are counted as if they were UTC, so that no daylight
// saving shift enters the arithmetic.
const QDateTime serverEpoch(QDate(1970, 1, 1), QTime(0, 0), QTimeZone::utc());

}  // namespace

void SetServerTimeZoneQuery(std::function<int()> queryTimeZone) { serverTimeZoneQuery = std::move(queryTimeZone); }

QDateTime ServerTimeToDateTime(qint64 serverSeconds) {
  const QDateTime wallClock = serverEpoch.addSecs(serverSeconds - ServerTimeZone());
  return QDateTime(wallClock.date(), wallClock.time());
}

qint64 DateTimeToServerTime(const QDateTime& dateTime) {
  const QDateTime wallClock(dateTime.date(), dateTime.time(), QTimeZone::utc());
  const qint64 milliseconds = serverEpoch.msecsTo(wallClock);
  return static_cast<qint64>(std::llround(milliseconds / 1000.0)) + ServerTimeZone();
}

}  // namespace velcor::core
