#include "velcor/drawing/installation_drawing.h"

#include "velcor/execution/execution_tables.h"

namespace velcor::drawing {

core::WiredService<execution::ExecutionTables>& DuctbankLibraryService() {
  static core::WiredService<execution::ExecutionTables> service("duct bank library of the installation drawing");
  return service;
}

}  // namespace velcor::drawing
