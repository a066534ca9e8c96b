// Options 1 to 3: one answer per cable, the emergency ampacity, the
// temperature at a time and the time to a temperature.
#include <algorithm>
#include <vector>

#include "engines/common/channel.h"
#include "engines/common/list_read.h"
#include "engines/common/record_format.h"
#include "engines/common/run_messages.h"
#include "engines/common/warning_code.h"
#include "engines/lornw/file_set.h"
#include "engines/lornw/load_scale_searches.h"
#include "engines/lornw/network_rows.h"
#include "engines/lornw/option_entries.h"
#include "engines/lornw/report_records.h"
#include "engines/lornw/result_records.h"
#include "engines/lornw/run_failures.h"
#include "engines/lornw/transient_options.h"
#include "engines/lornw/xml_report.h"

namespace engines::lornw {

namespace {

using common::FormatInteger;

// EndInteractiveOption takes this same prompt at the end of options 1, 2 and 3.
const ReportLines kPrompt = {"", "", std::string(18, ' ') + "Press <RETURN> to continue..."};

// The per-cable scale factor lines of options 2 and 3: the report shows a
// fixed cable's own factor, the console its mark.
void ShowScaleFactors(const TransientRun& run) {
  for (int cable = 1; cable <= run.CASE.NCAB; ++cable) {
    // For a fixed cable the working scale is a mark of kFixedCableMark or more and not a factor,
    // so it must not be used as a multiplier; SCALE_AS_READ keeps the factor itself.
    const double working = WorkingScale(run, cable);
    ToConsole(run, {CableScaleFactorLine(cable, working)});
    ToReport(run, {CableScaleFactorLine(cable, IsFixedLoad(run, cable) ? run.CASE.SCALE_AS_READ[EntryAt(cable)]
                                                                        : working)});
  }
}

// A failure of a cable that lets the run go on: a failure row in a network study.
void ReportCableFailure(TransientRun& run, const char* statusText, int code) {
  // The status and code stay in the run after the row is written, so a later cable that succeeds
  // has to set its own before it writes a row.
  run.STATUS_TEXT = statusText;
  run.LAST_CODE = code;
  if (run.NETWORK_LEVEL >= 3) REPORT_NETWORK_FAILURE(run, statusText, code);
}

// Option 1 ---------------------------------------------------------------

struct AmpacityQuestion {
  // While the option record is being read this also holds the desired time as its last element;
  // RUN_OPTION_1 removes it before the temperatures are checked.
  std::vector<double> desiredTemperature;  // per cable
  // Reports and result records show this figure; RunAmpacityPass adds TIME_OFFSET for the search
  // alone.
  double desiredHours = 0.0;               // as the deck gives it
  int segment = 1;
};

std::string ProgressTraceLine(const TransientRun& run, const AmpacityQuestion& q, int cable) {
  auto labelled = [](const char* label, int value) {
    return std::string(label) + ":" + FormatInteger(value, 3, 3) + " ";
  };
  const TransientCaseState& c = run.CASE;
  // The number is formatted wide and then stripped of its leading blanks, so that it follows
  // "TEMP:" directly whatever its size.
  std::string temperature = common::FormatFixed(q.desiredTemperature[EntryAt(cable)], 30, 6);
  temperature.erase(0, temperature.find_first_not_of(' '));
  std::string line = labelled("SCT", run.CASE_INDEX) + labelled("CNT", c.CONTINGENCY_INDEX) +
                     labelled("SGM", q.segment) + labelled("CCT", c.CABLES[EntryAt(cable)].circuit) +
                     labelled("CAB", cable) + labelled("RUN", c.REPORTING_PASS ? 1 : 0) +
                     labelled("ACT", c.FIXED_CABLES_PRESENT ? 1 : 0) + "TEMP:" + temperature;
  // Pads a short line to 77 characters; a longer one is left whole.
  if (line.size() < 77) line.resize(77, ' ');
  return line;
}

void ShowAmpacityGiven(TransientRun& run, const AmpacityQuestion& q) {
  const ReportLines given = Option1Given(ComponentName(run), q.desiredHours);
  Show(run, given);
  for (int cable = 1; cable <= run.CASE.NCAB; ++cable) {
    const ReportLines line = {CableTemperatureLine(cable, q.desiredTemperature[EntryAt(cable)])};
    ToConsole(run, line);
    // A fixed load is no question of the option.
    if (WorkingScale(run, cable) < kFixedCableMark) ToReport(run, line);
  }
}

// Writes one cable's answer. A converged search gives result lines and a result row, an
// unconverged one the warning block; in a network study both then write a case row. Nothing here
// ends the run, so the pass goes on to the next cable.
void ReportAmpacity(TransientRun& run, const AmpacityQuestion& q, int cable, int status, double scale, double attained,
                    int& reported) {
  TransientCaseState& c = run.CASE;
  const CaseCable& data = c.CABLES[EntryAt(cable)];
  const bool converged = status == search_status::kConverged;
  double shownScale = scale, current = 0.0;
  // A fixed cable's current is its own factor times the base current, without the load curve
  // value: factor 0.9 on a base of 500 gives 450. A rated cable takes the curve value as well:
  // scale 1.2, curve value 0.8 and base 500 give 480.
  if (IsFixedLoad(run, cable)) {
    shownScale = c.SCALE_AS_READ[EntryAt(cable)];
    current = shownScale * data.baseCurrent;
  } else {
    current = scale * c.LOAD_VALUE_AT_TIME * data.baseCurrent;
  }
  // Counted before the outcome is looked at, so an unconverged cable takes a sequence number too.
  ++reported;
  if (converged) {
    const ReportLines lines = Option1Result(cable, shownScale, current, attained, data.initialTemperatures[0]);
    Show(run, lines);
    if (run.XML_FLAG == 1 && run.NETWORK_LEVEL < 3)
      WRITE_LINES(unit::kXmlReport, XmlConvergedCable(q.desiredTemperature[EntryAt(cable)], q.desiredHours, shownScale,
                                                      attained, data.initialTemperatures[0]));
    ToResults(run, Option1ResultRow(cable, shownScale, current));
  } else {
    ToConsole(run, SolutionWarningBlock());
    // An interactive run leaves here with the console warning only; the warning code, the report
    // block and the network row belong to a batch run.
    if (!run.BATCH) return;
    common::WRITE_WARNING_CODE(code::kAmpacitySearchNotConverged);
    ToReport(run, SolutionWarningBlock());
  }
  if (run.NETWORK_LEVEL < 3) return;
  NetworkStudyCase& record = SolvedCableRecord(run, cable);
  record.ERRCODE = converged ? 0 : code::kAmpacitySearchNotConverged;
  // A converged record keeps the status that SolvedCableRecord gave it; only a warning replaces
  // it.
  if (!converged) record.STATUS = status_text::kSolvedWithWarning;
  record.ITERNO_SOLSEQNO = reported;
  record.SEGMENTNO911ERR = q.segment;
  record.TEMPERATURE = attained;
  record.AMPACITY = current;
  record.MAXFACT = shownScale;
  WRITE_CASE_RESULT_ROW(run.TRACE_FLAGS, record, c.CORE_ARGUMENTS.loadId);
}

// Searches the scale of each evaluated cable for one segment. RUN_OPTION_1 calls it once, or twice
// when fixed cables are present, and the two flags in the case decide whether the pass reports.
void RunAmpacityPass(TransientRun& run, const AmpacityQuestion& q, int& reported) {
  TransientCaseState& c = run.CASE;
  const double time = q.desiredHours + run.TIME_OFFSET;
  if (run.XML_FLAG == 1) WRITE_LINES(unit::kXmlReport, XmlTimeStepOpen());
  for (int cable = 1; cable <= c.NCAB; ++cable) {
    if (run.TRACE_FLAGS[trace::kEchoProgress]) common::WriteConsoleLine(ProgressTraceLine(run, q, cable));
    // Written before the test below, so a cable that is not evaluated still has its number in the
    // XML report.
    if (run.XML_FLAG == 1) WRITE_LINES(unit::kXmlReport, XmlCableNumber(cable));
    if (!IsEvaluated(run, cable)) continue;
    double attained = 0.0;
    const int status = SEARCH_TARGET_TEMPERATURE(run, c.SHARED_SCALE, run.INITIAL_SCALE, c.COMPONENT, time,
                                                 q.desiredTemperature[EntryAt(cable)], run.MAX_ITERATIONS,
                                                 run.TOLERANCE, run.SCALE_STEP, cable, attained);
    // Without fixed cables the single pass reports. With them the first pass stays silent, as
    // REPORTING_PASS is still false, and the second reports; otherwise each cable would be
    // answered twice.
    if (!c.FIXED_CABLES_PRESENT || c.REPORTING_PASS)
      ReportAmpacity(run, q, cable, status, c.SHARED_SCALE, attained, reported);
  }
  if (run.TRACE_FLAGS[trace::kEchoProgress]) common::WriteConsoleLine("");
  if (run.XML_FLAG == 1) WRITE_LINES(unit::kXmlReport, XmlTimeStepClose());
}

// Options 2 and 3 ----------------------------------------------------------

// The network-study rows of a cable's answer.
void WriteAnswerRows(TransientRun& run, int cable, double temperature, double hours) {
  // Status and code come from the run, so they must describe this cable by the time of the call.
  NetworkStudyCase& record = SolvedCableRecord(run, cable);
  record.STATUS = common::FormatText(run.STATUS_TEXT, 10);
  record.ERRCODE = run.LAST_CODE;
  record.MAXFACT = WorkingScale(run, cable);
  record.TEMPERATURE = temperature;
  record.TIME = hours;
  WRITE_CASE_RESULT_ROW(run.TRACE_FLAGS, record, run.CASE.CORE_ARGUMENTS.loadId);
  WRITE_CABLE_RESULT_ROWS(run.TRACE_FLAGS, record, run.CASE.CORE_ARGUMENTS.loadId);
}

// The message is joined straight onto "SOLUTION" and so has to bring its own leading blank.
ReportLines CableErrorBlock(int cable, const char* message) {
  return {"          CABLE NUMBER " + FormatInteger(cable, 3), "", "", "  SOLUTION" + std::string(message)};
}

// Finds when the cable reaches the target between start and end, both with TIME_OFFSET already
// added. The interval is a reference to the one variable of RUN_OPTION_3, so a change made to it
// during one cable's search would carry over to the next.
void AnswerTimeQuestion(TransientRun& run, int cable, double target, double start, double end, double& interval) {
  TransientCaseState& c = run.CASE;
  double time = 0.0;
  const int status = SEARCH_TIME_TO_TEMPERATURE(run, c.SHARED_SCALE, c.COMPONENT, time, target, start, end, interval,
                                                c.SHARED_SCALE, run.SCALE_STEP, cable);
  switch (status) {
    // Too few points is an error for this cable alone: the code is recorded and the caller goes on
    // with the next cable.
    case search_status::kTooFewRows:
      ToConsole(run, CableErrorBlock(cable, " ERROR! Need at least 2 time points in search range"));
      if (!run.BATCH) return;
      common::WRITE_WARNING_CODE(code::kTooFewTimePoints);
      ReportCableFailure(run, status_text::kError, code::kTooFewTimePoints);
      return;
    case search_status::kNoCrossing:
      // This line goes to the report before the batch test, so an interactive run has it too,
      // unlike the warning pair and the failure row below.
      ToReport(run, {Option3NoSolution(cable)});
      ToConsole(run, CableErrorBlock(cable, " ERROR! No solution found in the specified range.  "));
      if (!run.BATCH) return;
      WRITE_WARNING_PAIR(code::kNoSolutionInRange, cable);
      ReportCableFailure(run, status_text::kSolvedWithWarning, code::kNoSolutionInRange);
      return;
    default: {
      // Takes the offset off again to return to the deck's time scale: with an offset of 24, a
      // time found at 30 is shown as 6 hours.
      const double hours = time - run.TIME_OFFSET;
      Show(run, {Option3Result(cable, hours)});
      ToResults(run, Option3ResultRow(cable, hours));
      if (run.NETWORK_LEVEL >= 3) {
        // An earlier cable's failure may have left its status and code in the run; without this
        // reset they would go into this cable's rows.
        run.STATUS_TEXT = status_text::kSolved;
        run.LAST_CODE = 0;
        WriteAnswerRows(run, cable, target, hours);
      }
    }
  }
}

}  // namespace

// Each evaluated cable takes one tabulation at the given time and the shared scale. It returns a
// temperature and no status, so there is no failure branch as in options 1 and 3.
void RUN_OPTION_2(TransientRun& run) {
  TransientCaseState& c = run.CASE;
  // The option record is read and checked before the option writes anything.
  const double hours = ReadOptionParameters(1).front();
  RequireOptionTime(run, "ANALYSIS TIME", hours);
  StartOption(run, 2, Option2Title(), Option2Title(), false);
  READ_LOAD_FACTORS(run, false);
  Show(run, Option2Given(ComponentName(run), hours));
  ShowScaleFactors(run);
  // The offset is added for the computation only; the lines and rows show the hours as read.
  const double time = hours + run.TIME_OFFSET;
  for (int cable = 1; cable <= c.NCAB; ++cable) {
    if (!IsEvaluated(run, cable)) continue;
    const double temperature =
        TABULATE_TEMPERATURE_BY_SCALE(run, c.SHARED_SCALE, time, c.COMPONENT, c.SHARED_SCALE, run.SCALE_STEP, cable);
    Show(run, {Option2Result(cable, temperature)});
    ToResults(run, Option2ResultRow(cable, temperature));
    if (run.NETWORK_LEVEL >= 3) WriteAnswerRows(run, cable, temperature, hours);
  }
  EndInteractiveOption(run, kPrompt);
}

void RUN_OPTION_3(TransientRun& run) {
  TransientCaseState& c = run.CASE;
  // The maximum temperature of every cable, then start, end and interval.
  std::vector<double> values = ReadOptionParameters(c.NCAB + 3);
  // The last three values are start, end and interval. With 3 cables the record has 6 values:
  // indices 0 to 2 are temperatures, 3 the start, 4 the end and 5 the interval.
  const double startHours = values[values.size() - 3], endHours = values[values.size() - 2];
  double interval = values.back();
  RequireOptionTime(run, "START TIME", startHours);
  RequireOptionTime(run, "END TIME", endHours);
  RequireOptionInterval(run, "SEARCH INTERVAL", interval);
  // Drops the three time values, so that only one temperature per cable is left for the check and
  // for indexing by cable.
  values.resize(values.size() - 3);
  RequireCableTemperatures(run, "MAXIMUM TEMPERATURE", values);
  StartOption(run, 3, Option3Title(), Option3Title(), true);
  READ_LOAD_FACTORS(run, false);
  Show(run, {Option3MaximumTemperaturesHead()});
  for (int cable = 1; cable <= c.NCAB; ++cable) Show(run, {CableTemperatureLine(cable, values[EntryAt(cable)])});
  Show(run, Option3Given(ComponentName(run), startHours, endHours, interval));
  ShowScaleFactors(run);
  Show(run, {""});
  for (int cable = 1; cable <= c.NCAB; ++cable)
    if (IsEvaluated(run, cable))
      AnswerTimeQuestion(run, cable, values[EntryAt(cable)], startHours + run.TIME_OFFSET, endHours + run.TIME_OFFSET,
                         interval);
  EndInteractiveOption(run, kPrompt);
}

// Answers the segments one after another, each with its own temperatures, time and load factors,
// and runs one or two passes over the cables for each.
void RUN_OPTION_1(TransientRun& run) {
  TransientCaseState& c = run.CASE;
  StartOption(run, 1, Option1Title(), Option1Title(), false);
  // Declared outside the segment loop, so the sequence numbers of the network rows run on from one
  // segment to the next.
  int reported = 0;
  for (int segment = 1; segment <= c.SEGMENT_COUNT; ++segment) {
    if (segment > 1) {
      // The value is discarded; the read only moves the options file on to the segment's own
      // values.
      int unused = 0;
      common::ReadList(unit::kOptions, unused);
    }
    AmpacityQuestion q;
    q.segment = segment;
    // The desired temperature of every cable, then the desired time.
    q.desiredTemperature = ReadOptionParameters(c.NCAB + 1);
    // The time is taken from the end and removed before the temperatures are checked, or it would
    // be tested as one of them. With 2 cables, 3 values are read and 2 remain.
    q.desiredHours = q.desiredTemperature.back();
    RequireOptionTime(run, "DESIRED TIME", q.desiredHours);
    q.desiredTemperature.pop_back();
    RequireCableTemperatures(run, "DESIRED TEMPERATURE", q.desiredTemperature);
    READ_LOAD_FACTORS(run, false);
    ShowAmpacityGiven(run, q);
    // Cleared for each segment: a REPORTING_PASS left true by the segment before would make the
    // first pass of this one report as well.
    c.FIXED_CABLES_PRESENT = c.REPORTING_PASS = false;
    // A rating flag of 0 marks a cable with a fixed load; a single one is enough to call for the
    // second pass.
    for (int cable = 1; cable <= c.NCAB; ++cable)
      if (c.CORE_ARGUMENTS.ratingFlags[EntryAt(cable)] == 0) c.FIXED_CABLES_PRESENT = true;
    RunAmpacityPass(run, q, reported);
    if (c.FIXED_CABLES_PRESENT) {
      // The first pass found the rated cables' scales with the fixed loads in
      // place; the second starts from them and reports.
      c.REPORTING_PASS = true;
      RunAmpacityPass(run, q, reported);
    }
  }
  EndInteractiveOption(run, kPrompt);
  // Written once, after the last segment, and not per pass.
  if (run.XML_FLAG == 1) WRITE_LINES(unit::kXmlReport, XmlCableParametersBlock(XmlCableParametersOf(run), false));
}

}  // namespace engines::lornw
