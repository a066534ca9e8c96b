/*
 * Fills the TransientRun from the titles, base data and options channels and prepares the load
 * scales that a contingency starts from. READ_TRANSIENT_CASE sizes and fills the case,
 * READ_CONTINGENCY_HEAD then picks the target temperatures out of its cable records, and
 * FIND_INITIAL_LOAD_SCALES searches with those targets, so the three must run in this order. The
 * channels keep their position between calls, which is why a refused case is still read past and
 * the options are backed up after a look ahead.
 */
#include "engines/lornw/case_setup.h"

#include <algorithm>
#include <string>

#include "engines/common/channel.h"
#include "engines/common/field_read.h"
#include "engines/common/list_read.h"
#include "engines/common/record_format.h"
#include "engines/common/run_messages.h"
#include "engines/common/warning_code.h"
#include "engines/lornw/file_set.h"
#include "engines/lornw/load_scale_searches.h"
#include "engines/lornw/report_records.h"
#include "engines/lornw/run_failures.h"
#include "engines/lornw/soil_base_data.h"
#include "engines/lornw/xml_report.h"

namespace engines::lornw {

namespace {

using common::ReadList;
using common::WriteConsoleLine;

// Keeps the width of the text: two blanks and AB become AB and two blanks, and a blank text stays
// as it is.
std::string LeftAdjusted(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  std::string adjusted = first == std::string::npos ? std::string() : text.substr(first);
  adjusted.resize(text.size(), ' ');
  return adjusted;
}

bool IsBlankRecord(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

// Reads records of "BASEF.DAT" up to and including the next blank one: the
// end of a case's block.
void SkipToEndOfBlock() {
  std::string record;
  // The end of the channel ends the loop as well, without a failure here.
  while (common::ChannelOf(unit::kBaseData).ReadRecord(record))
    if (IsBlankRecord(record)) return;
}

// One cable record: the quoted phase among numbers.
CaseCable ReadCableRecord() {
  std::string record;
  if (!common::ChannelOf(unit::kBaseData).ReadRecord(record)) {
    int unread = 0;
    ReadList(unit::kBaseData, unread);  // ends the run at the end of the file
  }
  CaseCable cable;
  const size_t open = record.find('"');
  const size_t close = open == std::string::npos ? open : record.find('"', open + 1);
  // The phase is cut out and a 0 put in its place, so that the list reader meets numbers alone: 5
  // "A" 300 is read as 5, 0, 300. Without a closing quote the record stays unchanged and the phase
  // is blank.
  if (close != std::string::npos) {
    cable.phase = record.substr(open + 1, close - open - 1);
    record = record.substr(0, open) + " 0 " + record.substr(close + 1);
  }
  // Shorter phases are padded and longer ones cut, so the phase has three characters in either
  // case.
  cable.phase.resize(3, ' ');
  common::TextRecord text(record);
  common::ListReader reader(text, &common::ChannelOf(unit::kBaseData));
  double unusedPhase = 0.0;
  reader.Read(cable.code);
  // Takes the 0 that stands in for the phase, to keep the later values in step.
  reader.Read(unusedPhase);
  reader.Read(cable.baseCurrent);
  reader.Read(std::span<double>(cable.initialTemperatures));
  reader.Read(cable.circuit);
  reader.Read(cable.contingencies);
  reader.Read(cable.segments);
  reader.Read(cable.emergencyTemperature);
  reader.Read(cable.normalLimit);
  return cable;
}

// What kestw writes in a cable record: a rating or given current, the
// solution's temperatures (its given limits lie within -10 to 2000 degC), the
// deck's extra value (-999 to 999) and design temperature (0 to 999). A current
// of -624 A or temperatures of 61 249 degC were rated and echoed into the XML
// report of a successful run.
void CheckCableRecords(TransientRun& run) {
  constexpr double kLargestCurrent = 1.0e5;  // A: no cable comes near
  // In the order of initialTemperatures, which is also the order the component number counts in;
  // the loop below indexes both with the same value.
  static constexpr const char* kLayers[] = {"CONDUCTOR", "SHEATH", "ARMOUR", "JACKET"};
  for (size_t i = 0; i < run.CASE.CABLES.size(); ++i) {
    const CaseCable& cable = run.CASE.CABLES[i];
    const std::string of = " OF CABLE " + std::to_string(i + 1);
    REQUIRE_DECK_VALUE(run, kBaseDataFile, "BASE CURRENT" + of, cable.baseCurrent, 0.0, kLargestCurrent, "A");
    for (size_t layer = 0; layer < cable.initialTemperatures.size(); ++layer)
      REQUIRE_DECK_VALUE(run, kBaseDataFile, std::string(kLayers[layer]) + " TEMPERATURE" + of,
                         cable.initialTemperatures[layer], -50.0, 2000.0);
    REQUIRE_DECK_VALUE(run, kBaseDataFile, "EMERGENCY TEMPERATURE" + of, cable.emergencyTemperature, -999.0, 999.0);
    REQUIRE_DECK_VALUE(run, kBaseDataFile, "NORMAL TEMPERATURE LIMIT" + of, cable.normalLimit, 0.0, 999.0);
  }
}

// A value of NCAB that marks a case as refused instead of counting its cables, with the code for a
// batch run and the two console lines for an interactive one.
struct Refusal {
  int ncab;
  int code;
  const char* first;
  const char* second;
};

constexpr Refusal kRefusals[] = {
    {kNcabCablesInAir, code::kCablesInAir, "       CABLES ARE IN AIR!!!", "TRANSIENT ANALYSIS CANNOT BE PERFORMED!"},
    {kNcabNearHeatSink, code::kCablesNearHeatSink, "    CABLES ARE NEAR A HEAT SINK!!!",
     "TRANSIENT ANALYSIS CANNOT BE PERFORMED!"},
    {kNcabWithoutLoadCurve, code::kCableWithoutLoadCurve, "NO LOAD CURVE ASSOCIATED WITH CABLE!",
     "    TRANSIENT ANALYSIS ABORTED!"},
};

// The option parameters of a refused case are passed over value by value.
int OptionParameterCount(int option) {
  switch (option) {
    case 1:
    case 2:
      return 2;
    case 3:
      return 5;
    case 5:
      return 7;
    default:
      return 4;
  }
}

// Reads past what the case still has in both channels. Taking one record too few or too many would
// shift what the next case reads.
void SkipRefusedCase(TransientRun& run, const Refusal& refusal) {
  WriteConsoleLine("");
  WriteConsoleLine(refusal.first);
  WriteConsoleLine(refusal.second);
  PROMPT_FOR_RETURN();
  // The steady-state engine closes an in-air block with one record, the others with a blank one.
  std::string record;
  if (refusal.ncab == kNcabCablesInAir)
    common::ChannelOf(unit::kBaseData).ReadRecord(record);
  else
    SkipToEndOfBlock();
  double value = 0.0;
  ReadList(unit::kOptions, value);
  // Sized by the option, so option 3 passes over five values and option 5 seven.
  std::vector<double> parameters(static_cast<size_t>(OptionParameterCount(run.OPTION)));
  ReadList(unit::kOptions, std::span<double>(parameters));
  SKIP_INPUT_RECORDS(run, unit::kOptions, 1);
}

void ReadHeatSource(TransientRun& run) {
  HeatSourceRecord& source = run.CASE.HEAT_SOURCE;
  // Cleared first, so that nothing of the previous case's source is left in the record.
  source = HeatSourceRecord{};
  ReadList(unit::kBaseData, source.value, source.kind, source.diameter, source.resistance, source.x, source.y);
}

void ShowInitialScale(int cable, double scale, double baseCurrent) {
  WriteConsoleLine("     Result - CABLE" + common::FormatInteger(cable, 3) +
                   ": Initial scale factor =" + common::FormatFixed(scale, 6, 2));
  // A scale of 1.25 on a base current of 400 A shows 500 amps.
  WriteConsoleLine(std::string(22, ' ') + "Corresponding cable current=" +
                   common::FormatFixed(scale * baseCurrent, 6, 0) + " amps.");
}

// An interactive run gets the warning on the console and nothing else. A batch run writes the code
// first, then reports a network failure from level 3 up, or puts the warning block in the report
// below that.
void ReportNotConverged(TransientRun& run) {
  if (!run.BATCH) {
    for (const std::string& line : SolutionWarningBlock()) WriteConsoleLine(line);
    return;
  }
  common::WRITE_WARNING_CODE(code::kInitialSearchNotConverged);
  if (run.NETWORK_LEVEL >= 3)
    REPORT_NETWORK_FAILURE(run, status_text::kError, code::kInitialSearchNotConverged);
  else
    WRITE_LINES(unit::kReport, SolutionWarningBlock());
}

}  // namespace

// Takes two records of fixed columns: the execution number in 1 to 7 with the section title after
// it, then the study in 1 to 20, the section in 21 to 30 and the contingency name in 31 to 60.
// Options 1 and 6 come here again for later contingencies, which replaces the execution number
// too.
void READ_CASE_TITLES(TransientRun& run) {
  common::FieldReader first = common::ReadFieldRecord(unit::kTitles);
  first.I(run.EXECUTION_NUMBER, 7);
  first.A(run.SECTION_TITLE, kTitleLength);
  run.SECTION_TITLE = LeftAdjusted(run.SECTION_TITLE);
  common::FieldReader second = common::ReadFieldRecord(unit::kTitles);
  second.A(run.STUDY_ID, 20);
  second.A(run.SECTION_ID, 10);
  second.A(run.CONTINGENCY_NAME, 30);
}

// Returns false for a refused case, whose contingencies must not be run. On true the base data
// stands behind the blank record that closes the block.
bool READ_TRANSIENT_CASE(TransientRun& run) {
  TransientCaseState& c = run.CASE;
  int level = 0;
  ReadList(unit::kBaseData, run.OPTION, level, run.AMBIENT_TEMPERATURE, run.STUDY_KIND, run.STUDY_CODE, run.XML_FLAG);
  // A positive level becomes 3, or 4 when the study kind is not 0; a level of 0 or less is kept.
  // The later tests against 3 rely on this.
  run.NETWORK_LEVEL = level > 0 ? (run.STUDY_KIND != 0 ? 4 : 3) : level;
  // kestw's D4PC.TXT range; 20 000 degC was echoed into the report beside the soil record's 20.
  REQUIRE_DECK_VALUE(run, kBaseDataFile, "CASE AMBIENT TEMPERATURE", run.AMBIENT_TEMPERATURE, -50.0, 100.0);
  ReadList(unit::kBaseData, c.NCAB);
  if (run.XML_FLAG == 1) WRITE_LINES(unit::kXmlReport, XmlReportHead(c.NCAB, run.AMBIENT_TEMPERATURE));

  // NCAB holds either a count or a refusal mark, so the marks are matched before it is used as a
  // count.
  for (const Refusal& refusal : kRefusals) {
    if (c.NCAB != refusal.ncab) continue;
    if (run.BATCH) FAIL_BATCH_RUN(run, refusal.code, false);
    SkipRefusedCase(run, refusal);
    return false;
  }
  ReadHeatSource(run);
  // A heat source takes the entry after the last cable: three cables and a source make four
  // entries, with the source as entry 4.
  const int entries = c.NCAB + (c.HasHeatSource() ? 1 : 0);
  // Must come before the sizing and the record loop, which both go by this count.
  if (c.NCAB < 0 || entries > kMaxLoadEntries)
    STOP_ON_ENGINE_FAILURE(run, code::kTooManyLoadEntries,
                           " NUMBER OF CABLES " + std::to_string(c.NCAB) + " OUTSIDE 0 TO 200");
  c.SizeEntries(entries);
  c.CABLES.clear();
  for (int cable = 1; cable <= c.NCAB; ++cable) c.CABLES.push_back(ReadCableRecord());
  CheckCableRecords(run);
  c.CONTINGENCY_COUNT = 0;
  c.SEGMENT_COUNT = 1;
  for (const CaseCable& cable : c.CABLES) {
    // The largest number among the cables counts: 0, 2 and 3 give three contingencies. The
    // segments go the same way but start from 1.
    if (cable.contingencies >= 1) c.CONTINGENCY_COUNT = std::max(c.CONTINGENCY_COUNT, cable.contingencies);
    c.SEGMENT_COUNT = std::max(c.SEGMENT_COUNT, cable.segments);
  }
  // Every case has its own soil, ladder and resistance blocks.
  READ_CASE_BASE_DATA(run);
  SkipToEndOfBlock();
  c.CONTINGENCY_INDEX = 0;
  return true;
}

// Looks ahead in the options for the component and the load curve identifiers, and resets the core
// arguments so that no scale or flag of the previous contingency remains.
void READ_CONTINGENCY_HEAD(TransientRun& run) {
  TransientCaseState& c = run.CASE;
  std::string record;
  if (!common::ChannelOf(unit::kOptions).ReadRecord(record)) SKIP_INPUT_RECORDS(run, unit::kOptions, 1);
  record.resize(std::min<size_t>(record.size(), 70));
  // Stays 1 if the record gives no value. The clamp turns 0 into 1 and 7 into 4, because the
  // component picks one of the cable's layer temperatures below.
  c.COMPONENT = 1;
  common::ReadListFromText(record, c.COMPONENT);
  c.COMPONENT = std::clamp(c.COMPONENT, 1, 4);
  SKIP_INPUT_RECORDS(run, unit::kOptions, 2);
  for (int j = 1; j <= c.LOAD_ENTRIES; ++j) {
    std::string line;
    if (!common::ChannelOf(unit::kOptions).ReadRecord(line)) STOP_ON_LOAD_CURVE_ID_ERROR(run);
    line.resize(kLoadCurveIdLength, ' ');
    c.LOAD_CURVE_ID[EntryAt(j)] = line;
  }
  // With three entries, six records were read and five are backed over. The channel then stands
  // just after the component record, and the rest can be read again.
  BACKSPACE_RECORDS(unit::kOptions, c.LOAD_ENTRIES + 2);

  CoreArguments& core = c.CORE_ARGUMENTS;
  const auto entries = static_cast<size_t>(c.LOAD_ENTRIES);
  core.scaleFactors.assign(entries, 0.0);
  core.ratingFlags.assign(entries, 1);
  core.baseCurrents.assign(entries, 0.0);
  core.offsetFlag = 0;
  for (int j = 1; j <= c.LOAD_ENTRIES; ++j) {
    c.NEW_SCALE[EntryAt(j)] = 0.0;
    const bool cable = j <= c.NCAB;
    // Component 2 takes index 1, the sheath temperature of the cable record. A heat source has no
    // target and gets 0.
    c.TARGET_TEMPERATURE[EntryAt(j)] =
        cable ? c.CABLES[EntryAt(j)].initialTemperatures[static_cast<size_t>(c.COMPONENT - 1)] : 0.0;
    core.baseCurrents[EntryAt(j)] = cable ? c.CABLES[EntryAt(j)].baseCurrent : 0.0;
  }
}

// Searches cable by cable for the scale at which the chosen component reaches its target
// temperature. The scale is stored even if the search did not converge; that case is reported and
// the loop goes on to the next cable.
void FIND_INITIAL_LOAD_SCALES(TransientRun& run) {
  TransientCaseState& c = run.CASE;
  // The search reads its answers: a history of the case before left the
  // core writing them to its file.
  c.CORE_ARGUMENTS.toFile = 0;
  for (int cable = 1; cable <= c.NCAB; ++cable) {
    c.INITIAL_SEARCH = true;
    // Holds for the search; RunContingencies puts the case's own option back afterwards.
    c.CORE_OPTION = 0;
    // Needed for each cable, since the weight is left at 1 after a search.
    run.LOAD_SCALE_WEIGHT = 0.0;
    c.FIXED_CABLES_PRESENT = c.REPORTING_PASS = false;
    // Each search starts from the run's initial scale, not from the result of the cable before.
    double scale = run.INITIAL_SCALE, attained = 0.0;
    const int status = SEARCH_TARGET_TEMPERATURE(run, scale, run.INITIAL_SCALE, c.COMPONENT, run.TIME_OFFSET,
                                                 c.TARGET_TEMPERATURE[EntryAt(cable)], run.MAX_ITERATIONS, run.TOLERANCE,
                                                 run.SCALE_STEP, cable, attained);
    c.INITIAL_SCALE_FACTOR[EntryAt(cable)] = scale;
    run.LOAD_SCALE_WEIGHT = 1.0;
    c.AFTER_SEARCH = true;
    if (status == search_status::kConverged) {
      if (!run.BATCH) ShowInitialScale(cable, scale, c.CABLES[EntryAt(cable)].baseCurrent);
    } else {
      ReportNotConverged(run);
    }
  }
  // The source is not searched for; its entry is the last one.
  if (c.HasHeatSource()) c.INITIAL_SCALE_FACTOR[EntryAt(c.LOAD_ENTRIES)] = 1.0;
}

// The parts take 74 characters for a one-digit option, and the line is padded to 78. An option of
// 12 shows as 2.
std::string ProgressLine(const TransientRun& run) {
  auto first18 = [](const std::string& text) { return common::FormatText(text.substr(0, std::min<size_t>(18, text.size())), 18); };
  std::string line = first18(run.STUDY_TITLE) + " " + first18(run.CONTINGENCY_NAME) + " " +
                     first18(run.SECTION_TITLE) + "| EXEC:" + common::FormatInteger(run.EXECUTION_NUMBER, 5, 5) +
                     " OPT:" + std::to_string(run.OPTION % 10);
  line.resize(78, ' ');
  return line;
}

// Options outside 1 to 6 run as option 1, so 0 and 9 both do. The run's OPTION itself is not
// changed and still decides the title reading in RunContingencies.
int OptionToRun(int option) { return option >= 1 && option <= 6 ? option : 1; }

}  // namespace engines::lornw
