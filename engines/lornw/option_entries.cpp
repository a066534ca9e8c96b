/*
 * Holds the steps that the options share: reading and checking their input, sending lines to the
 * console, report or results file, and gathering cable data. READ_LOAD_FACTORS has to run first,
 * because the tests for evaluated and fixed cables look at the working scales and rating flags it
 * stores. Where output goes depends on two settings of the run, BATCH and NETWORK_LEVEL, which are
 * tested in the small output functions so that callers need not ask.
 */
#include "engines/lornw/option_entries.h"

#include <algorithm>
#include <span>
#include <string>

#include "engines/common/channel.h"
#include "engines/common/console_input.h"
#include "engines/common/list_read.h"
#include "engines/common/run_messages.h"
#include "engines/lornw/file_set.h"
#include "engines/lornw/load_curves.h"
#include "engines/lornw/result_records.h"
#include "engines/lornw/run_failures.h"

namespace engines::lornw {

void READ_LOAD_FACTORS(TransientRun& run, bool withNewScales) {
  TransientCaseState& c = run.CASE;
  CoreArguments& core = c.CORE_ARGUMENTS;
  const auto entries = static_cast<size_t>(c.LOAD_ENTRIES);
  core.scaleFactors.assign(entries, 0.0);
  core.ratingFlags.assign(entries, 0);
  {
    // One reader serves both lists, so the new scales are read on from where the pairs of scale
    // and flag end. The block ends the reader before the same unit is used again below.
    common::Channel& channel = common::ChannelOf(unit::kOptions);
    common::ChannelRecords records(channel);
    common::ListReader reader(records, &channel);
    for (size_t at = 0; at < entries; ++at) {
      reader.Read(c.SCALE_AS_READ[at]);
      reader.Read(core.ratingFlags[at]);
    }
    if (withNewScales)
      for (size_t at = 0; at < entries; ++at) reader.Read(c.NEW_SCALE[at]);
  }
  // Checked before any entry is worked with: a factor of 1e308 used to give
  // NaN in every file of an option 2 run that still ended as a success.
  for (size_t at = 0; at < entries; ++at) {
    const std::string entry = " OF LOAD ENTRY " + std::to_string(at + 1);
    // A cable whose load follows the scale under study has a load: without
    // one the searches chased a temperature it never reaches.
    const bool ratedCable = core.ratingFlags[at] != 0 && static_cast<int>(at) < c.NCAB;
    REQUIRE_DECK_VALUE(run, kOptionsFile, "SCALE FACTOR" + entry, c.SCALE_AS_READ[at],
                       ratedCable ? kSmallestScaleFactor : 0.0, kLargestScaleFactor);
    if (withNewScales)
      REQUIRE_DECK_VALUE(run, kOptionsFile, "NEW SCALE FACTOR" + entry, c.NEW_SCALE[at], 0.0, kLargestScaleFactor);
  }
  for (size_t at = 0; at < entries; ++at) {
    const double factor = c.SCALE_AS_READ[at];
    // A zero factor also takes the load curve away from the entry. The working scale is then 0 for
    // no load, the mark for a loaded entry that is not rated, and the factor itself for a rated
    // one: pairs "0.8 1", "1.2 0" and "0 0" give 0.8, the mark and 0. SCALE_AS_READ keeps the
    // figures as they were read.
    if (factor == 0.0) c.LOAD_CURVE_ID[at] = kNoLoadId;
    core.scaleFactors[at] = factor != 0.0 && core.ratingFlags[at] == 0 ? kFixedCableMark : factor;
  }
  SKIP_INPUT_RECORDS(run, unit::kOptions, c.LOAD_ENTRIES);
}

double WorkingScale(const TransientRun& run, int cable) { return run.CASE.CORE_ARGUMENTS.scaleFactors[EntryAt(cable)]; }

// False only when the working scale is zero and the rating flag is unset too.
bool IsEvaluated(const TransientRun& run, int cable) {
  return WorkingScale(run, cable) != 0.0 || run.CASE.CORE_ARGUMENTS.ratingFlags[EntryAt(cable)] != 0;
}

// The exact comparison of doubles holds because the mark is stored as it is, never computed.
bool IsFixedLoad(const TransientRun& run, int cable) { return WorkingScale(run, cable) == kFixedCableMark; }

void ToConsole(const TransientRun& run, const ReportLines& lines) {
  if (run.BATCH) return;
  for (const std::string& line : lines) common::WriteConsoleLine(line);
}

// Unlike the console, the report does not depend on BATCH; only a network level of 3 or more
// silences it.
void ToReport(const TransientRun& run, const ReportLines& lines) {
  if (run.NETWORK_LEVEL < 3) WRITE_LINES(unit::kReport, lines);
}

void Show(const TransientRun& run, const ReportLines& lines) {
  ToConsole(run, lines);
  ToReport(run, lines);
}

// Written in batch runs only, the reverse of the console, so a batch run at network level 3 or
// above gets nothing from any of these output functions.
void ToResults(const TransientRun& run, const std::string& record) {
  if (run.BATCH && run.NETWORK_LEVEL < 3) common::WriteRecord(unit::kResults, record);
}

void StartOption(TransientRun& run, int option, const ReportLines& consoleTitle, const ReportLines& reportTitle,
                 bool historyToFile) {
  ToConsole(run, consoleTitle);
  ToReport(run, reportTitle);
  ToResults(run, OptionHeaderRecord(option, run.CASE.NCAB));
  // Set anew at the start of each option, so the choice of the option before does not carry over.
  run.CASE.CORE_ARGUMENTS.toFile = historyToFile ? 1 : 0;
}

std::vector<double> ReadOptionParameters(int n) {
  // A negative count gives an empty list; without the max it would convert to a huge size.
  std::vector<double> values(static_cast<size_t>(std::max(n, 0)));
  common::ReadList(unit::kOptions, std::span<double>(values));
  return values;
}

namespace {
constexpr double kLongestTime = 9999.0;  // hours
constexpr double kShortestInterval = 0.001;  // the core's own time resolution
}  // namespace

void RequireOptionTime(TransientRun& run, const char* name, double hours) {
  REQUIRE_DECK_VALUE(run, kOptionsFile, name, hours, 0.0, kLongestTime, "HOURS");
}

void RequireOptionInterval(TransientRun& run, const char* name, double hours) {
  // A step too short for the core is its own failure (20106).
  if (!(hours <= kLongestTime))
    STOP_ON_DECK_VALUE_OUT_OF_RANGE(run, kOptionsFile, name, hours, kShortestInterval, kLongestTime, "HOURS");
}

void RequireTableScales(TransientRun& run, double first, double last, double step) {
  // A step that no longer moves the scale (1e17 + 0.1) used to write rows until the disk was full.
  REQUIRE_DECK_VALUE(run, kOptionsFile, "FIRST SCALE FACTOR", first, 0.0, kLargestTableScale);
  REQUIRE_DECK_VALUE(run, kOptionsFile, "LAST SCALE FACTOR", last, 0.0, kLargestTableScale);
  REQUIRE_DECK_VALUE(run, kOptionsFile, "SCALE FACTOR RESOLUTION", step, kFinestTableScaleStep, kLargestTableScale);
}

void RequireCableTemperatures(TransientRun& run, const char* name, const std::vector<double>& temperatures) {
  // The position in the list gives the cable number in the message, so temperatures must come in
  // cable order from cable 1.
  for (size_t at = 0; at < temperatures.size(); ++at)
    REQUIRE_DECK_VALUE(run, kOptionsFile, std::string(name) + " OF CABLE " + std::to_string(at + 1), temperatures[at],
                       0.0, kHighestCableTemperature);
}

// COMPONENT must already be a valid index of kComponentNames.
const char* ComponentName(const TransientRun& run) { return kComponentNames[static_cast<size_t>(run.CASE.COMPONENT)]; }

std::vector<XmlCableParameters> XmlCableParametersOf(const TransientRun& run) {
  std::vector<XmlCableParameters> cables;
  for (int cable = 1; cable <= run.CASE.NCAB; ++cable) {
    // Joins two sources: the case's own cable data gives phase, current and initial temperatures,
    // and the base record gives the rest. The current is the base current, with no scale factor
    // applied.
    const CaseCable& data = run.CASE.CABLES[EntryAt(cable)];
    const CableBaseRecord& base = run.BaseCable(cable);
    XmlCableParameters p;
    p.cable = cable;
    p.phase = data.phase;
    p.conductors = base.conductors;
    p.resistance = base.resistance;
    p.sheathLossFactor = base.lambda1;
    p.armourLossFactor = base.lambda2;
    p.dielectricLoss = base.dielectricLoss;
    p.thermalResistances = base.T;
    p.capacitances = base.C;
    p.diameter = base.diameter;
    p.x = base.x;
    p.y = base.y;
    p.current = data.baseCurrent;
    p.temperatures = data.initialTemperatures;
    cables.push_back(p);
  }
  return cables;
}

void EndInteractiveOption(const TransientRun& run, const ReportLines& lines) {
  // Returns before the console read, so that a batch run never waits for a key.
  if (run.BATCH) return;
  ToConsole(run, lines);
  common::ReadConsoleCharacter();
}

}  // namespace engines::lornw
