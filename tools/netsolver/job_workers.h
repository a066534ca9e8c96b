#pragma once
// What the solver's imports, maintenance and copies work with beyond the
// job's session: the import root, a way to log further sessions on as the
// solver's own, and the rework of a section's cable positions.

#include <QtCore/QString>
#include <functional>

namespace platform::sql {
class OracleSession;
}

namespace netsolver {

class SectionPositions;

struct JobWorkers {
  QString importRoot;  // below it each network's folder (--import-root); may be empty
  std::function<void(platform::sql::OracleSession&)> logOn;
  SectionPositions* positions = nullptr;  // none: optimiser runs and maintenance are refused
};

}  // namespace netsolver
