// Options 4 to 6: tables per cable, over load scales (temperature, time to a
// temperature) and over time with an optional change of the load scales.
#include <algorithm>
#include <vector>

#include "engines/common/channel.h"
#include "engines/common/record_format.h"
#include "engines/common/warning_code.h"
#include "engines/lornw/file_set.h"
#include "engines/lornw/load_scale_searches.h"
#include "engines/lornw/option_entries.h"
#include "engines/lornw/report_records.h"
#include "engines/lornw/result_records.h"
#include "engines/lornw/run_failures.h"
#include "engines/lornw/transient_options.h"
#include "engines/lornw/transient_temperature.h"
#include "engines/lornw/xml_report.h"

namespace engines::lornw {

namespace {

using common::FormattedRecord;

constexpr double kNoScaleChange = -1.0;

ReportLines TableEnd(const char* prompt) {
  return {"", std::string(16, ' ') + "The table of data is in file: TRANS.TAB ", "", std::string(18, ' ') + prompt};
}

// The head of a cable's rows: "TRANS.TAB" and "TRANS.DAT".
void StartCableTable(const TransientRun& run, const std::string& reportLine, int cable) {
  ToReport(run, {reportLine});
  ToResults(run, CableNumberRecord(cable));
}

// The head of "TOPT6.TXT" for the contingency.
ReportLines Option6TableHead(const TransientRun& run) {
  auto titled = [](const char* label, const std::string& text, int width) {
    return std::string(FormattedRecord().X(5).Text(label).T(20).A(text, width).Str());
  };
  return {"",
          titled("STUDY:", run.STUDY_TITLE, kTitleLength),
          titled("SECTION:", run.SECTION_TITLE, kTitleLength),
          titled("CONTINGENCY:", run.CONTINGENCY_NAME, 30),
          "",
          std::string(FormattedRecord().X(5).Text("TRANSIENT OPTION - ").I(6, 1).Text(" - TEMPERATURE vs. TIME").Str()),
          std::string(FormattedRecord().T(60).Text("% OVER").Str()),
          std::string(FormattedRecord()
              .X(5)
              .Text("CABLE")
              .T(20)
              .Text("MAXIMUM")
              .T(32)
              .Text("TIME OF")
              .T(45)
              .Text("EMERGENCY")
              .T(60)
              .Text("EMERGENCY")
              .Str()),
          std::string(FormattedRecord()
              .X(5)
              .Text(" NO")
              .T(12)
              .Text("PHASE")
              .T(20)
              .Text("TEMPERATURE")
              .T(32)
              .Text("OCCURRENCE")
              .T(45)
              .Text("TEMPERATURE")
              .T(60)
              .Text("TEMPERATURE")
              .Str())};
}

}  // namespace

void RUN_OPTION_4(TransientRun& run) {
  TransientCaseState& c = run.CASE;
  // The option record is read and checked before the option writes anything.
  const std::vector<double> p = ReadOptionParameters(4);  // time, first, last scale, step
  RequireOptionTime(run, "TIME", p[0]);
  RequireTableScales(run, p[1], p[2], p[3]);
  StartOption(run, 4, {" OPTION - 4    AMPACITY vs. TEMPERATURE DATA TABLE ", "", "                   PLEASE WAIT!"},
              {ScaleTableTitle(4)}, false);
  READ_LOAD_FACTORS(run, false);
  const double time = p[0] + run.TIME_OFFSET;
  for (int cable = 1; cable <= c.NCAB; ++cable) {
    if (!IsEvaluated(run, cable)) continue;
    c.SHARED_SCALE = p[1];
    StartCableTable(run, ScaleTableCableLine(cable), cable);
    TABULATE_TEMPERATURE_BY_SCALE(run, c.SHARED_SCALE, time, c.COMPONENT, p[2], p[3], cable);
  }
  EndInteractiveOption(run, TableEnd("Press <RETURN> to continue..."));
}

void RUN_OPTION_5(TransientRun& run) {
  TransientCaseState& c = run.CASE;
  // The maximum temperature of every cable, then first, last scale, step,
  // start, end and interval.
  std::vector<double> p = ReadOptionParameters(c.NCAB + 6);
  const std::vector<double> range(p.end() - 6, p.end());
  RequireOptionTime(run, "START TIME", range[3]);
  RequireOptionTime(run, "END TIME", range[4]);
  RequireOptionInterval(run, "TIME INTERVAL", range[5]);
  RequireTableScales(run, range[0], range[1], range[2]);
  RequireCableTemperatures(run, "MAXIMUM TEMPERATURE", std::vector<double>(p.begin(), p.end() - 6));
  StartOption(run, 5, {" OPTION - 5    AMPACITY vs. TIME DATA TABLE ", "", "               PLEASE WAIT!"},
              {ScaleTableTitle(5)}, true);
  p.resize(p.size() - 6);
  READ_LOAD_FACTORS(run, false);
  const double start = range[3] + run.TIME_OFFSET, end = range[4] + run.TIME_OFFSET;
  double interval = range[5];
  int status = search_status::kConverged, lastCable = 0;
  for (int cable = 1; cable <= c.NCAB; ++cable) {
    if (!IsEvaluated(run, cable)) continue;
    c.SHARED_SCALE = range[0];
    StartCableTable(run, ScaleTableCableLine(cable), cable);
    double unused = 0.0;
    status = SEARCH_TIME_TO_TEMPERATURE(run, c.SHARED_SCALE, c.COMPONENT, unused, p[EntryAt(cable)], start, end,
                                        interval, range[1], range[2], cable);
    lastCable = cable;
  }
  if (status == search_status::kTooFewRows) {
    ToConsole(run, {"          CABLE NUMBER " + common::FormatInteger(lastCable, 3), "",
                    "     ERROR! Need at least 3 time points in time search range."});
    if (run.BATCH) {
      common::WRITE_WARNING_CODE(code::kTooFewTimePointsInTable);
      run.STATUS_TEXT = status_text::kSolvedWithWarning;
      run.LAST_CODE = code::kTooFewTimePointsInTable;
      if (run.NETWORK_LEVEL >= 3)
        REPORT_NETWORK_FAILURE(run, status_text::kSolvedWithWarning, code::kTooFewTimePointsInTable);
    }
  }
  EndInteractiveOption(run, {"", std::string(16, ' ') + "The table of data is in file: TRANS.TAB", "",
                             std::string(18, ' ') + "Press <RETURN> to continue..."});
}

void RUN_OPTION_6(TransientRun& run) {
  TransientCaseState& c = run.CASE;
  const std::vector<double> p = ReadOptionParameters(4);  // start, final, interval, change time
  const double startHours = p[0], finalHours = p[1], interval = p[2], changeHours = p[3];
  const bool change = changeHours != kNoScaleChange;
  RequireOptionTime(run, "START TIME", startHours);
  RequireOptionTime(run, "FINAL TIME", finalHours);
  RequireOptionInterval(run, "TIME INTERVAL", interval);
  if (change) RequireOptionTime(run, "SCALE CHANGE TIME", changeHours);

  ReportLines title = Option6Title(run.CONTINGENCY_NAME);
  StartOption(run, 6, {" OPTION - 6    TEMPERATURE vs. TIME DATA TABLE", "", "                PLEASE WAIT!"}, title,
              true);
  if (run.NETWORK_LEVEL < 3) WRITE_LINES(unit::kOption6Table, Option6TableHead(run));
  double periodEnd = finalHours, coreFinal = 0.0;
  if (change) {
    if (finalHours < changeHours) {
      run.STATUS_TEXT = status_text::kError;
      run.LAST_CODE = code::kScaleChangeAfterFinalTime;
      ToReport(run, {"     TIME TO CHANGE SCALE FACTOR GREATER THAN THE FINAL TIME"});
      if (run.NETWORK_LEVEL >= 3)
        REPORT_NETWORK_FAILURE(run, status_text::kError, code::kScaleChangeAfterFinalTime);
      EXIT_WITH_CODE(code::kScaleChangeAfterFinalTime);
    }
    periodEnd = changeHours;
    coreFinal = finalHours;
  }
  READ_LOAD_FACTORS(run, change);
  c.CHANGE_FLAG = 0;

  const double start = startHours + run.TIME_OFFSET;
  // A change at the final time leaves no second period.
  c.OPTION6_END = coreFinal <= periodEnd ? 0.0 : coreFinal + run.TIME_OFFSET;
  periodEnd += run.TIME_OFFSET;
  c.OPTION6_PERIOD_END = periodEnd;

  if (run.XML_FLAG == 1) {
    // The whole table's listing is counted before any of it is written.
    std::vector<int> studied;
    for (int cable = 1; cable <= c.NCAB; ++cable)
      if (IsEvaluated(run, cable)) studied.push_back(cable);
    if (!studied.empty()) REQUIRE_HISTORY_ROWS(run, start, periodEnd, interval);
    REQUIRE_XML_REPORT_ROOM(run, XmlReportLevels(run, studied, start, periodEnd, interval));
    WRITE_LINES(unit::kXmlReport, XmlCableParametersBlock(XmlCableParametersOf(run), true));
  }
  for (int cable = 1; cable <= c.NCAB; ++cable) {
    if (!IsEvaluated(run, cable)) continue;
    if (run.NETWORK_LEVEL < 3) {
      ToReport(run, {Option6CableLine(cable)});
      if (run.XML_FLAG == 1) WRITE_LINES(unit::kXmlReport, XmlExaminedCableNumber(cable));
      ToResults(run, CableNumberRecord(cable));
    }
    TRACE_TEMPERATURE_HISTORY(run, c.SHARED_SCALE, start, periodEnd, interval, c.COMPONENT, cable);
  }
  if (run.XML_FLAG == 1) WRITE_LINES(unit::kXmlReport, XmlTimeStepClose());
  EndInteractiveOption(run, {"", "", std::string(16, ' ') + "The table of data is in file: TRANS.TAB ", "",
                             std::string(18, ' ') + "Please press <RETURN> to continue..."});
}

}  // namespace engines::lornw
