#pragma once
// Times on the Oracle server are whole seconds since 1970-01-01 00:00, shifted
// by the server's time-zone offset (TIMEZONE of its configuration table, read
// anew for every conversion). Date-times here are local wall-clock times.

#include <QtCore/QDateTime>

#include "velcor/core/wired_service.h"

namespace velcor::core {

// The configuration table's time-zone query, owned by the server module.
class ServerTimeZone {
 public:
  virtual ~ServerTimeZone() = default;
  virtual int TimeZoneOffset() = 0;  // seconds
};

WiredService<ServerTimeZone>& ServerTimeZoneService();

// Offset 0: for code that runs without a server (the program wires the
// server configuration's zone, velcor/oracle/server_time_zone.h).
class NoServerTimeZone : public ServerTimeZone {
 public:
  int TimeZoneOffset() override { return 0; }
};

QDateTime ServerTimeToDateTime(qint64 serverSeconds);
qint64 DateTimeToServerTime(const QDateTime& dateTime);

}  // namespace velcor::core
