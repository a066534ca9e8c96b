#pragma once
// The thermal description of the installation that the steady-state engine
// hands over: soil and backfill data and one ladder record per cable from
// "BASEF.DAT", the resistance table from "RESTNCE.DAT", one block of each per
// case, and what the ladder and the soil responses need of the studied cable.

#include <array>
#include <cstddef>
#include <vector>

#include "engines/common/resistance_table_rows.h"

namespace engines::lornw {

struct TransientRun;

inline constexpr int kMaxBaseCables = 200;
inline constexpr int kMaxResistanceRows = common::kMostResistanceTableRows;

// One cable record of "BASEF.DAT".
struct CableBaseRecord {
  int conductors = 0;            // n
  double resistance = 0.0;       // conductor AC resistance, ohm/m
  double lambda1 = 0.0;          // sheath loss factor
  double lambda2 = 0.0;          // armour loss factor
  double dielectricLoss = 0.0;   // Wd, W/m
  std::array<double, 3> T{};     // insulation, bedding, jacket, K.m/W
  std::array<double, 4> C{};     // C1, C2 insulation, C3 bedding, C4 jacket, J/(K.m)
  double diameter = 0.0;         // De, m
  double x = 0.0;                // horizontal position, m
  double y = 0.0;                // depth, m
  // The deck's per-cable extra value, carried by the steady-state engine (the
  // emergency temperature in a transient deck); no soil resistivity.
  double extraValue = 0.0;
};

// One row of a cable's resistance table.
struct ResistanceRow {
  double temperature = 0.0;
  double resistance = 0.0;
  double lambda1 = 0.0;
  double lambda2 = 0.0;
};

struct SoilAndCableDataState {
  bool BASE_DATA_READ = false;
  bool SOIL_REPORTED = false;  // the soil block of the XML report, once per case
  int NCABLES = 0;  // N
  double RO_SOIL = 0.0;
  double RO_BACK = 0.0;
  double WIDTH_BACK = 0.0;
  double HEIGHT_BACK = 0.0;
  double DEPTHCENTR_BACK = 0.0;  // Lb
  double THETA_AMB_BASE = 0.0;
  double GEOM_FACT_BACK = 0.0;   // b: the backfill's equivalent radius, as the steady-state engine writes it
  bool BACKFILL_PRESENT = false;
  double DIFFUSIVITY_SOIL = 0.0;
  double DIFFUSIVITY_BACK = 0.0;
  // Load entries 1.. (cables, then a heat source when the case has one).
  std::vector<CableBaseRecord> BASE_CABLES;
  int RESISTANCE_ROWS = 0;  // M
  std::vector<std::vector<ResistanceRow>> RESISTANCE_TABLE;  // [cable - 1][row - 1]
  double RESISTANCE_TEMPERATURE_STEP = 0.0;  // row 2 - row 1 of cable 1

  CableBaseRecord& BaseCable(int entry) { return BASE_CABLES.at(static_cast<std::size_t>(entry - 1)); }
  const CableBaseRecord& BaseCable(int entry) const { return BASE_CABLES.at(static_cast<std::size_t>(entry - 1)); }
};

// The case's heat source as a load entry: its number (0: none) and placement.
struct HeatSourcePlacement {
  int entry = 0;
  double x = 0.0;
  double y = 0.0;
  double diameter = 0.0;
};

// What the ladder and the soil responses need of the studied cable k.
struct StudiedCable {
  int k = 0;
  std::array<double, 3> T{};  // T1, T2, T3
  std::array<double, 4> G{};  // ladder conductances G1..G4
  std::array<double, 4> C{};  // ladder capacitances C1..C4
  // Squared distances from each load entry j and from its image above the
  // ground surface to cable k (index j - 1).
  std::vector<double> d2;
  std::vector<double> imageD2;
};

// Reads the case's block of both files, up to the blank record that closes it
// in "BASEF.DAT" (a count beyond the capacities ends the run with 20102 or
// 20103), and derives the diffusivities: every case is rated on its own cables.
void READ_CASE_BASE_DATA(TransientRun& run);

// Reads the case's blocks when that has not been done, writes the soil block
// of the XML report on the case's first call; on every call returns cable k's data.
StudiedCable READ_SOIL_AND_BACKFILL(TransientRun& run, int k, const HeatSourcePlacement& heatSource);

}  // namespace engines::lornw
