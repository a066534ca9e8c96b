/*
 * Holds the one QualityWindowsHost service of the program, made at the first call.
 */
#include "velcor/execution/ui/quality_windows_host.h"

namespace velcor::execution {

core::WiredService<QualityWindowsHost>& QualityWindowsHostService() {
  static core::WiredService<QualityWindowsHost> service("QualityWindowsHost");
  return service;
}

}  // namespace velcor::execution
