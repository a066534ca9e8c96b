#include "engines/lornw/load_curves.h"

#include <span>
#include <string>
#include <vector>

#include "engines/common/channel.h"
#include "engines/common/field_read.h"
#include "engines/common/list_read.h"
#include "engines/lornw/file_set.h"
#include "engines/lornw/run_failures.h"
#include "engines/lornw/transient_run.h"

namespace engines::lornw {

namespace {

using common::ReadList;

constexpr int kStudyKindWithSecondId = 20;

void CheckCapacity(TransientRun& run, size_t count, int capacity, const char* what) {
  if (count <= static_cast<size_t>(capacity)) return;
  STOP_ON_ENGINE_FAILURE(run, code::kLoadCurveTablesFull,
                         std::string(" MORE THAN ") + std::to_string(capacity) + " " + what + " IN D9P.TXT");
}

bool IsBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// No load of a curve comes near these: per unit of the cable's base current
// (or of the heat source's temperature), and hours.
constexpr double kLargestLoad = 1000.0;
constexpr double kLongestPoint = 100000.0;

std::string CurveName(const LoadCurve& curve) { return curve.id.substr(0, curve.id.find_last_not_of(' ') + 1); }

void CheckPoints(TransientRun& run, const LoadCurve& curve, const std::vector<double>& pairs) {
  const std::string of = " OF CURVE " + CurveName(curve) + " POINT ";
  for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
    REQUIRE_DECK_VALUE(run, kLoadCurveFile, "LOAD" + of + std::to_string(i / 2 + 1), pairs[i], -kLargestLoad, kLargestLoad);
    REQUIRE_DECK_VALUE(run, kLoadCurveFile, "DURATION" + of + std::to_string(i / 2 + 1), pairs[i + 1], 0.0,
                       kLongestPoint, "HOURS");
  }
}

// Each day names a segment of its own curve: any other number would be read
// from outside the curve's segments.
void CheckDays(TransientRun& run, const LoadCurve& curve, const std::vector<int>& days, int segments) {
  for (size_t i = 0; i < days.size(); ++i)
    REQUIRE_DECK_VALUE(run, kLoadCurveFile, "SEGMENT OF CURVE " + CurveName(curve) + " DAY " + std::to_string(i + 1), days[i], 1,
                       segments);
}

// The header of the next curve; false at the end of the file or a blank name.
bool ReadCurveHeader(TransientRun& run, LoadCurve& curve) {
  std::string record;
  if (!common::ChannelOf(unit::kLoadCurves).ReadRecord(record)) return false;
  common::FieldReader fields(record);
  fields.A(curve.id, 10);
  fields.A(curve.name, 60);
  if (run.STUDY_KIND == kStudyKindWithSecondId) fields.A(curve.secondId, 10);
  return !IsBlank(curve.name);
}

void AddSegment(TransientRun& run, LoadCurveTables& tables, std::span<const LoadPoint> points) {
  tables.segments.push_back({static_cast<int>(tables.points.size()), static_cast<int>(points.size())});
  tables.points.insert(tables.points.end(), points.begin(), points.end());
  CheckCapacity(run, tables.segments.size(), kMaxLoadSegments, "LOAD SEGMENTS");
  CheckCapacity(run, tables.points.size(), kMaxLoadPoints, "LOAD POINTS");
}

void ReadCurve(TransientRun& run, LoadCurveTables& tables, LoadCurve& curve, bool preload) {
  int segments = 0;
  ReadList(unit::kLoadCurves, segments);
  curve.firstSegment = static_cast<int>(tables.segments.size());
  const LoadPoint preloadPoint{1.0, run.TIME_OFFSET};
  if (preload) AddSegment(run, tables, std::span(&preloadPoint, 1));
  for (int s = 0; s < segments; ++s) {
    int n = 0;
    ReadList(unit::kLoadCurves, n);
    CheckCapacity(run, n < 0 ? 0 : static_cast<size_t>(n), kMaxLoadPoints, "LOAD POINTS");
    std::vector<double> pairs(static_cast<size_t>(n > 0 ? 2 * n : 0));
    if (n > 0) ReadList(unit::kLoadCurves, std::span<double>(pairs));
    CheckPoints(run, curve, pairs);
    std::vector<LoadPoint> points;
    for (size_t i = 0; i < pairs.size(); i += 2) points.push_back({pairs[i], pairs[i + 1]});
    AddSegment(run, tables, points);
  }
  curve.segments = static_cast<int>(tables.segments.size()) - curve.firstSegment;

  int days = 0;
  ReadList(unit::kLoadCurves, days);
  CheckCapacity(run, days < 0 ? 0 : static_cast<size_t>(days), kMaxLoadDays, "LOAD DAYS");
  std::vector<int> dayList(static_cast<size_t>(days > 0 ? days : 0));
  if (days > 0) ReadList(unit::kLoadCurves, std::span<int>(dayList));
  CheckDays(run, curve, dayList, segments);
  curve.firstDay = static_cast<int>(tables.days.size());
  if (preload) tables.days.push_back(1);
  for (int segment : dayList) tables.days.push_back(preload ? segment + 1 : segment);
  curve.days = static_cast<int>(tables.days.size()) - curve.firstDay;
  CheckCapacity(run, tables.days.size(), kMaxLoadDays, "LOAD DAYS");
}

}  // namespace

const LoadCurve* LoadCurveTables::Find(const std::string& id) const {
  for (const LoadCurve& curve : curves)
    if (curve.id == id) return &curve;
  return nullptr;
}

void FIND_LOAD_CURVE(TransientRun& run, LoadCurveTables& tables, int firstCall, int mode) {
  const bool firstContingency = run.CASE_INDEX <= 1 && run.CASE.CONTINGENCY_INDEX <= 0;
  if (!firstContingency || (mode != 0 && firstCall == 1)) return;
  // Every reading rebuilds the tables from the first curve.
  common::RewindChannel(unit::kLoadCurves);
  tables = LoadCurveTables{};
  for (;;) {
    LoadCurve curve;
    if (!ReadCurveHeader(run, curve)) break;
    CheckCapacity(run, tables.curves.size() + 1, kMaxLoadCurves, "LOAD CURVES");
    ReadCurve(run, tables, curve, mode == 0);
    tables.curves.push_back(curve);
  }
}

}  // namespace engines::lornw
