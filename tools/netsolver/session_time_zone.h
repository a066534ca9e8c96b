#pragma once
// The server's time zone as the solver's own session reads it: TIMEZONE of
// the configuration row 0, asked anew at each conversion (0 without it).

#include "velcor/core/server_time.h"

namespace platform::sql {
class OracleSession;
}

namespace netsolver {

class SessionTimeZone : public velcor::core::ServerTimeZone {
 public:
  explicit SessionTimeZone(platform::sql::OracleSession& session) : session_(session) {}
  int TimeZoneOffset() override;

 private:
  platform::sql::OracleSession& session_;
};

}  // namespace netsolver
