#pragma once
// The load curves of "D9P.TXT": per curve its segments (runs of points, each
// a per-unit load and a duration) and its days (the segment each day uses).
// Read in mode 0, every curve gets a preload day in front: one point of 1.0
// lasting the time offset.

#include <string>
#include <string_view>
#include <vector>

namespace engines::lornw {

struct TransientRun;

inline constexpr int kMaxLoadCurves = 50;
inline constexpr int kMaxLoadSegments = 100;
inline constexpr int kMaxLoadPoints = 2000;
inline constexpr int kMaxLoadDays = 2000;
// The load curve id of a cable that carries no load.
inline constexpr std::string_view kNoLoadId = "ZERO      ";

struct LoadCurve {
  std::string id;        // 10 characters
  std::string name;      // 60
  std::string secondId;  // 10, studies of kind 20 only
  int firstSegment = 0;  // index into the segment table
  int segments = 0;
  int firstDay = 0;      // index into the day table
  int days = 0;
};

struct LoadSegment {
  int firstPoint = 0;  // index into the point table
  int points = 0;
};

struct LoadPoint {
  double value = 0.0;  // per unit
  double hours = 0.0;
};

struct LoadCurveTables {
  std::vector<LoadCurve> curves;
  std::vector<LoadSegment> segments;
  std::vector<LoadPoint> points;
  std::vector<int> days;  // segment number within the day's curve, from 1

  // The first curve with this 10-character identifier, or null.
  const LoadCurve* Find(const std::string& id) const;
};

// Reads the tables from the start of unit 1 when the run is in its first
// case's first contingency; otherwise keeps them. Tables beyond their capacities end the run (20104).
void FIND_LOAD_CURVE(TransientRun& run, LoadCurveTables& tables, int firstCall, int mode);

}  // namespace engines::lornw
