/*
 * Keeps one SqlState for the process, built on first call.
 */
#include "velcor/tables/sql_state.h"

namespace velcor::tables {

SqlState& SharedSqlState() {
  static SqlState state;
  return state;
}

}  // namespace velcor::tables
