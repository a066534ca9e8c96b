#include "engines/kestw/transient_option_input.h"

#include <algorithm>
#include <span>
#include <vector>

#include "engines/common/field_read.h"
#include "engines/common/list_read.h"
#include "engines/kestw/file_set.h"
#include "engines/kestw/installation.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {


namespace {

constexpr int kCurveIdWidth = 10;

// The option record: `perGroup` reals per group (0 or 1) and then `tail` reals.
std::vector<double> ReadOptionRecord(int groups, int perGroup, int tail) {
  std::vector<double> values(static_cast<size_t>(groups * perGroup + tail));
  common::ReadList(unit::kTransientOptions, std::span<double>(values));
  return {values.end() - tail, values.end()};
}

}  // namespace

void READ_TRANSIENT_OPTION_RECORDS(SteadyStateRun& run, int option, int groups, int entries) {
  int unusedFlag = 0;
  common::ReadList(unit::kTransientOptions, unusedFlag);
  // The options' records as the transient deck lays them out; only the span is kept.
  switch (option) {
    case 1: run.TRANSIENT_TIME_SPAN = ReadOptionRecord(groups, 1, 1)[0]; break;
    case 2: run.TRANSIENT_TIME_SPAN = ReadOptionRecord(groups, 0, 1)[0]; break;
    case 3: {
      const auto tail = ReadOptionRecord(groups, 1, 3);
      run.TRANSIENT_TIME_SPAN = tail[1] - tail[0];
      break;
    }
    case 4: run.TRANSIENT_TIME_SPAN = ReadOptionRecord(groups, 0, 4)[0]; break;
    case 5: {
      const auto tail = ReadOptionRecord(groups, 1, 6);
      run.TRANSIENT_TIME_SPAN = tail[4] - tail[3];
      break;
    }
    case 6: {
      const auto tail = ReadOptionRecord(groups, 0, 3);
      run.TRANSIENT_TIME_SPAN = tail[1] - tail[0];
      break;
    }
    default: return;
  }
  std::vector<double> pairs(static_cast<size_t>(2 * entries));
  common::ReadList(unit::kTransientOptions, std::span<double>(pairs));
  for (int entry = 1; entry <= entries; ++entry) {
    std::string id;
    common::ReadFieldRecord(unit::kTransientOptions).A(id, kCurveIdWidth);
    if (entry <= kMaxCables) run.LOAD_CURVE_ID[static_cast<size_t>(entry)] = id;
  }
}

}  // namespace engines::kestw
