#include "engines/lornw/soil_base_data.h"

#include <string>

#include "engines/common/list_read.h"
#include "engines/common/soil_diffusivity.h"
#include "engines/lornw/file_set.h"
#include "engines/lornw/report_records.h"
#include "engines/lornw/run_failures.h"
#include "engines/lornw/transient_run.h"
#include "engines/lornw/xml_report.h"

namespace engines::lornw {

namespace {

using common::ReadList;

// Bounds of the ladder records and the resistance table alike.
constexpr double kLargestResistance = 1.0;     // ohm/m
constexpr double kLargestLossFactor = 1000.0;

// A count read from a hand-over file must fit the tables that hold it.
void CheckCount(TransientRun& run, int count, int capacity, int failureCode, const std::string& what) {
  if (count >= 0 && count <= capacity) return;
  STOP_ON_ENGINE_FAILURE(run, failureCode,
                         " " + what + " " + std::to_string(count) + " OUTSIDE 0 TO " + std::to_string(capacity));
}

void ReadBaseData(TransientRun& run) {
  ReadList(unit::kBaseData, run.NCABLES);
  CheckCount(run, run.NCABLES, kMaxBaseCables, code::kTooManyBaseCables, "NUMBER OF CABLES IN BASEF.DAT");
  ReadList(unit::kBaseData, run.RO_SOIL, run.RO_BACK, run.WIDTH_BACK, run.HEIGHT_BACK, run.DEPTHCENTR_BACK,
           run.THETA_AMB_BASE);
  ReadList(unit::kBaseData, run.GEOM_FACT_BACK);
  run.BACKFILL_PRESENT = run.GEOM_FACT_BACK > 0.0;
  run.BASE_CABLES.assign(static_cast<size_t>(run.NCABLES), CableBaseRecord{});
  for (CableBaseRecord& c : run.BASE_CABLES)
    ReadList(unit::kBaseData, c.conductors, c.resistance, c.lambda1, c.lambda2, c.dielectricLoss, c.T[0], c.T[1],
             c.T[2], c.C[0], c.C[1], c.C[2], c.C[3], c.diameter, c.x, c.y, c.extraValue);
}

// kestw writes nothing beyond these: its deck's own ranges (soil 0.2 to 12,
// backfill to 40 K.m/W, ambient -50 to 100 degC, positions within 10 km), and
// for what it derives, bounds no cable comes near. A hand-over value past them
// (1e30) used to be rated and echoed into the XML report of a successful run.
void CheckBaseData(TransientRun& run) {
  const char* file = kBaseDataFile;
  constexpr double kFarthest = 1.0e4;  // m
  constexpr double kThinnest = 1.0e-3;  // m: no cable; 4e-14 m was rated and echoed
  REQUIRE_DECK_VALUE(run, file, "SOIL THERMAL RESISTIVITY", run.RO_SOIL, 0.2, 12.0);
  REQUIRE_DECK_VALUE(run, file, "BACKFILL THERMAL RESISTIVITY", run.RO_BACK, 0.0, 40.0);
  REQUIRE_DECK_VALUE(run, file, "BACKFILL WIDTH", run.WIDTH_BACK, 0.0, kFarthest);
  REQUIRE_DECK_VALUE(run, file, "BACKFILL HEIGHT", run.HEIGHT_BACK, 0.0, kFarthest);
  REQUIRE_DECK_VALUE(run, file, "BACKFILL DEPTH", run.DEPTHCENTR_BACK, -kFarthest, kFarthest);
  REQUIRE_DECK_VALUE(run, file, "AMBIENT TEMPERATURE", run.THETA_AMB_BASE, -50.0, 100.0);
  REQUIRE_DECK_VALUE(run, file, "BACKFILL SIZE", run.GEOM_FACT_BACK, 0.0, kFarthest);
  for (size_t i = 0; i < run.BASE_CABLES.size(); ++i) {
    const CableBaseRecord& c = run.BASE_CABLES[i];
    const std::string of = " OF CABLE " + std::to_string(i + 1);
    const struct {
      const char* name;
      double value, low, high;
    } values[] = {
        {"CONDUCTORS", static_cast<double>(c.conductors), 1, 4},
        {"AC RESISTANCE", c.resistance, 0.0, kLargestResistance},
        {"SHEATH LOSS FACTOR", c.lambda1, 0.0, kLargestLossFactor},
        {"ARMOUR LOSS FACTOR", c.lambda2, 0.0, kLargestLossFactor},
        {"DIELECTRIC LOSS", c.dielectricLoss, 0.0, 1.0e4},
        {"T1", c.T[0], 0.0, 1.0e4},
        {"T2", c.T[1], 0.0, 1.0e4},
        {"T3", c.T[2], 0.0, 1.0e4},
        {"C1", c.C[0], 0.0, 1.0e9},
        {"C2", c.C[1], 0.0, 1.0e9},
        {"C3", c.C[2], 0.0, 1.0e9},
        {"C4", c.C[3], 0.0, 1.0e9},
        {"DIAMETER", c.diameter, kThinnest, 100.0},
        {"X", c.x, -kFarthest, kFarthest},
        {"Y", c.y, -kFarthest, kFarthest},
        {"EXTRA VALUE", c.extraValue, -1.0e4, 1.0e4},
    };
    for (const auto& v : values) REQUIRE_DECK_VALUE(run, file, v.name + of, v.value, v.low, v.high);
  }
}

// kestw's rows run from the ambient (-50 degC at the lowest) in steps of at
// most 50 degC past the hottest conductor (2000 degC at the most), with a
// resistance that is never 0 and the loss factors of the ladder records. A
// row of 0 or 1e30 ohm/m, or of loss factors of 1e30, set the searches on
// trial temperatures no field can show, in a run that ended as a success.
void CheckResistanceTable(TransientRun& run) {
  const char* file = kResistancesFile;
  constexpr double kLeastResistance = 1.0e-7;  // ohm/m: a copper conductor of 0.17 m2
  for (size_t cable = 0; cable < run.RESISTANCE_TABLE.size(); ++cable)
    for (size_t r = 0; r < run.RESISTANCE_TABLE[cable].size(); ++r) {
      const ResistanceRow& row = run.RESISTANCE_TABLE[cable][r];
      const std::string of = " OF ROW " + std::to_string(r + 1) + " OF CABLE " + std::to_string(cable + 1);
      REQUIRE_DECK_VALUE(run, file, "TEMPERATURE" + of, row.temperature, -50.0, 2100.0);
      REQUIRE_DECK_VALUE(run, file, "AC RESISTANCE" + of, row.resistance, kLeastResistance, kLargestResistance);
      REQUIRE_DECK_VALUE(run, file, "SHEATH LOSS FACTOR" + of, row.lambda1, 0.0, kLargestLossFactor);
      REQUIRE_DECK_VALUE(run, file, "ARMOUR LOSS FACTOR" + of, row.lambda2, 0.0, kLargestLossFactor);
    }
}

void ReadResistanceTable(TransientRun& run) {
  ReadList(unit::kResistances, run.RESISTANCE_ROWS);
  CheckCount(run, run.RESISTANCE_ROWS, kMaxResistanceRows, code::kTooManyResistanceRows,
             "NUMBER OF TEMPERATURE ROWS IN RESTNCE.DAT");
  run.RESISTANCE_TABLE.assign(static_cast<size_t>(run.NCABLES),
                              std::vector<ResistanceRow>(static_cast<size_t>(run.RESISTANCE_ROWS)));
  for (std::vector<ResistanceRow>& rows : run.RESISTANCE_TABLE)
    for (ResistanceRow& row : rows) ReadList(unit::kResistances, row.temperature, row.resistance, row.lambda1, row.lambda2);
  CheckResistanceTable(run);
  const bool stepKnown = run.NCABLES >= 1 && run.RESISTANCE_ROWS >= 2;
  run.RESISTANCE_TEMPERATURE_STEP =
      stepKnown ? run.RESISTANCE_TABLE[0][1].temperature - run.RESISTANCE_TABLE[0][0].temperature : 0.0;
}

void DeriveDiffusivities(TransientRun& run) {
  run.DIFFUSIVITY_SOIL = common::SOIL_DIFFUSIVITY(run.RO_SOIL);
  run.DIFFUSIVITY_BACK = run.BACKFILL_PRESENT ? common::SOIL_DIFFUSIVITY(run.RO_BACK) : run.DIFFUSIVITY_SOIL;
}

void ReportSoilAndBackfill(const TransientRun& run) {
  if (run.XML_FLAG != 1) return;
  WRITE_LINES(unit::kXmlReport,
              XmlSoilAndBackfillBlock({run.RO_SOIL, run.DIFFUSIVITY_SOIL, run.DIFFUSIVITY_BACK, run.RO_BACK,
                                       run.WIDTH_BACK, run.HEIGHT_BACK, run.DEPTHCENTR_BACK, run.GEOM_FACT_BACK}));
}

void PlaceHeatSource(TransientRun& run, const HeatSourcePlacement& heatSource) {
  if (heatSource.entry <= 0) return;
  if (run.BASE_CABLES.size() < static_cast<size_t>(heatSource.entry))
    run.BASE_CABLES.resize(static_cast<size_t>(heatSource.entry));
  CableBaseRecord& entry = run.BaseCable(heatSource.entry);
  entry.x = heatSource.x;
  entry.y = heatSource.y;
  entry.diameter = heatSource.diameter;
}

// The bedding and jacket resistances are scaled by the losses that cross
// them; without a bedding the jacket takes the place of the third section.
void FillLadder(const CableBaseRecord& c, StudiedCable& cable) {
  const double T1 = c.T[0], T2 = c.T[1], T3 = c.T[2];
  cable.G[0] = cable.G[1] = 2.0 * c.conductors / T1;
  cable.G[2] = T2 > 0.0 ? 1.0 / ((1.0 + c.lambda1) * T2) : 0.0;
  cable.G[3] = T3 > 0.0 ? 1.0 / ((1.0 + c.lambda1 + c.lambda2) * T3) : 0.0;
  if (cable.G[2] <= 0.0) {
    cable.G[2] = cable.G[3];
    cable.G[3] = 0.0;
  }
  cable.C = c.C;
}

}  // namespace

void READ_CASE_BASE_DATA(TransientRun& run) {
  ReadBaseData(run);
  // Every cable of the case has its record: the core reads it by the cable's number.
  if (run.NCABLES < run.CASE.NCAB)
    STOP_ON_ENGINE_FAILURE(run, code::kTooManyLoadEntries, " LOAD ENTRIES OF THE CASE WITHOUT BASE DATA");
  CheckBaseData(run);
  ReadResistanceTable(run);
  DeriveDiffusivities(run);
  run.BASE_DATA_READ = true;
  run.SOIL_REPORTED = false;
}

StudiedCable READ_SOIL_AND_BACKFILL(TransientRun& run, int k, const HeatSourcePlacement& heatSource) {
  if (!run.BASE_DATA_READ) READ_CASE_BASE_DATA(run);
  if (!run.SOIL_REPORTED) {
    ReportSoilAndBackfill(run);
    run.SOIL_REPORTED = true;
  }
  PlaceHeatSource(run, heatSource);

  StudiedCable cable;
  cable.k = k;
  const CableBaseRecord& studied = run.BaseCable(k);
  cable.T = studied.T;
  FillLadder(studied, cable);
  for (const CableBaseRecord& other : run.BASE_CABLES) {
    const double dx = studied.x - other.x;
    cable.d2.push_back(dx * dx + (studied.y - other.y) * (studied.y - other.y));
    cable.imageD2.push_back(dx * dx + (studied.y + other.y) * (studied.y + other.y));
  }
  return cable;
}

}  // namespace engines::lornw
