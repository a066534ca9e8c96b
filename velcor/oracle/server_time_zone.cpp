/*
 * Reads the server's time zone offset from the configuration table of whichever engine is current
 * at the moment of asking, and answers 0 when there is no engine or it has no such table.
 */
#include "velcor/oracle/server_time_zone.h"

#include <utility>

#include "velcor/core/data/velcor_data.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/network_configuration_tables.h"

namespace velcor::oracle {

ConfigurationTimeZone::ConfigurationTimeZone(std::function<tables::TDBBaseEngine*()> engine)
    : engine_(std::move(engine)) {
  // An empty function would throw when called, so it is replaced by a lookup that runs at each
  // call and follows a change of the current engine.
  if (!engine_) engine_ = [] { return core::VelcorData ? core::VelcorData->CurrentEngine : nullptr; };
}

int ConfigurationTimeZone::TimeZoneOffset() {
  tables::TDBBaseEngine* engine = engine_();
  return engine && engine->LumeraConfig ? engine->LumeraConfig->QueryTimeZone() : 0;
}

}  // namespace velcor::oracle
