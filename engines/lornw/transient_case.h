#pragma once
// The case that the transient core evaluates: the cables of "BASEF.DAT" with
// the heat source as the last load entry, the option block's factors and
// load-curve identifiers, and the flags by which the driver and the searches
// steer the core. Per-entry vectors are indexed j - 1 for load entry j.

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engines::lornw {

struct TransientCoreCache;

// Refusal values of the cable count in "BASEF.DAT".
inline constexpr int kNcabCablesInAir = -2;
inline constexpr int kNcabNearHeatSink = -3;
inline constexpr int kNcabWithoutLoadCurve = -4;

inline constexpr int kLoadCurveIdLength = 10;

// The vector index of load entry j.
inline std::size_t EntryAt(int j) { return static_cast<std::size_t>(j - 1); }
inline constexpr double kFixedCableMark = 999.0;

// One cable record of the case.
struct CaseCable {
  int code = 0;
  std::string phase;  // 3 characters
  double baseCurrent = 0.0;
  std::array<double, 4> initialTemperatures{};  // conductor, sheath, armour, external
  int circuit = 0;
  int contingencies = 0;
  int segments = 0;
  double emergencyTemperature = 0.0;
  double normalLimit = 0.0;
};

// The heat-source record; value 0 means none.
struct HeatSourceRecord {
  double value = 0.0;      // q: W/m, or a source temperature with kind 1
  int kind = 0;
  double diameter = 0.0;
  double resistance = 0.0; // Rq, K.m/W
  double x = 0.0;
  double y = 0.0;
};

// What the options pass through the searches to the core unchanged. The
// per-entry vectors are indexed j - 1.
struct CoreArguments {
  int firstCall = 0;  // set to 1 by the core
  int toFile = 0;     // 1: every time point to "PRTF.DAT"
  std::vector<double> scaleFactors;  // working factors; 999 marks a fixed cable
  std::vector<int> ratingFlags;
  std::vector<double> baseCurrents;  // A
  int offsetFlag = 0;
  std::string loadId = std::string(10, ' ');  // second identifier of a kind-20 curve
};

struct TransientCaseState {
  int NCAB = 0;
  int LOAD_ENTRIES = 0;
  std::vector<CaseCable> CABLES;
  HeatSourceRecord HEAT_SOURCE;
  int CONTINGENCY_COUNT = 0;
  int CONTINGENCY_INDEX = 0;
  int SEGMENT_COUNT = 1;
  int COMPONENT = 1;

  std::vector<std::string> LOAD_CURVE_ID;
  std::vector<double> SCALE_AS_READ;
  std::vector<double> NEW_SCALE;
  std::vector<double> INITIAL_SCALE_FACTOR;
  std::vector<double> SAVED_SCALE;
  std::vector<double> TARGET_TEMPERATURE;
  std::vector<double> MUTUAL_RISE;

  // How the core takes the loads: the option it serves (0 during the initial
  // search), option 6's final time (the end of its second period, 0 without a
  // change of scale) and its change flag; OPTION6_PERIOD_END is the end of the
  // first period, after which the new scale factors apply.
  int CORE_OPTION = 0;
  double OPTION6_END = 0.0;
  double OPTION6_PERIOD_END = 0.0;
  int CHANGE_FLAG = 0;
  bool FIXED_CABLES_PRESENT = false;
  bool REPORTING_PASS = false;
  bool INITIAL_SEARCH = false;
  bool AFTER_SEARCH = false;
  int XML_ITERATION = 0;
  bool NEW_SCALE_NOTED = false;  // "New scale factor = " is written once
  int EXPOSURE_COUNT = 0;
  CoreArguments CORE_ARGUMENTS;
  double LOAD_VALUE_AT_TIME = 0.0;
  // Whether the loss passes of every time point of the last core call settled.
  bool CORE_SETTLED = true;
  // What the core keeps between its calls of the case (core_cache.h): made
  // by its first call, dropped with the case.
  std::shared_ptr<TransientCoreCache> CORE_CACHE;
  // The scale that options 2 and 3 hand on: the one option 1 last found or
  // options 4 and 5 last read.
  double SHARED_SCALE = 0.0;

  bool HasHeatSource() const { return HEAT_SOURCE.value != 0.0; }
  int HeatSourceEntry() const { return HasHeatSource() ? LOAD_ENTRIES : 0; }
  // Sizes every per-entry vector for the case's load entries.
  void SizeEntries(int entries) {
    LOAD_ENTRIES = entries;
    const auto n = static_cast<std::size_t>(entries > 0 ? entries : 0);
    CORE_CACHE.reset();
    LOAD_CURVE_ID.assign(n, std::string(kLoadCurveIdLength, ' '));
    for (std::vector<double>* v : {&SCALE_AS_READ, &NEW_SCALE, &INITIAL_SCALE_FACTOR, &SAVED_SCALE, &TARGET_TEMPERATURE,
                                   &MUTUAL_RISE})
      v->assign(n, 0.0);
  }
};

}  // namespace engines::lornw
