#pragma once
// The server's time zone for the conversions of server seconds: TIMEZONE of
// the configuration row, asked anew at every conversion; 0 while the engine
// is no server engine.

#include <functional>

#include "velcor/core/server_time.h"

namespace velcor::tables {
class TDBBaseEngine;
}

namespace velcor::oracle {

class ConfigurationTimeZone : public core::ServerTimeZone {
 public:
  // The engine asked at each conversion; by default the program's current one.
  explicit ConfigurationTimeZone(std::function<tables::TDBBaseEngine*()> engine = {});
  int TimeZoneOffset() override;

 private:
  std::function<tables::TDBBaseEngine*()> engine_;
};

}  // namespace velcor::oracle
