#include "engines/lornw/transient_driver.h"

#include "engines/common/channel.h"
#include "engines/common/field_read.h"
#include "engines/common/list_read.h"
#include "engines/common/record_format.h"
#include "engines/common/run_messages.h"
#include "engines/common/warning_code.h"
#include "engines/common/work_path.h"
#include "engines/lornw/case_loop.h"
#include "engines/lornw/file_set.h"
#include "engines/lornw/network_files.h"
#include "engines/lornw/network_rows.h"
#include "engines/lornw/run_failures.h"
#include "platform/os/clock.h"

namespace engines::lornw {

namespace {

using common::BUILD_WORK_PATH;
using common::OpenStatus;

constexpr int kNetworkReportUnits[] = {unit::kCaseReport, unit::kCableReport, unit::kEmergencyExposure,
                                       unit::kPexalExposure};

std::string StatusFieldOf(std::string text) {
  text.resize(kStatusFieldLength, ' ');
  return text;
}

void Replace(int unit, const char* name) { common::OpenChannel(unit, BUILD_WORK_PATH(name), OpenStatus::Recreated); }

void WriteMessage(const std::string& text) {
  common::WriteMessageFile(unit::kMessages, BUILD_WORK_PATH(kMessageFile), text);
  common::CloseChannel(unit::kMessages);
}

void ReadTraceFlags(TransientRun& run) {
  run.TRACE_FLAGS = READ_TRACE_FLAGS();
  run.BATCH = !run.TRACE_FLAGS[trace::kInteractive];
}

void OpenNetworkFiles(TransientRun& run) {
  for (int unit : kNetworkReportUnits) OPEN_NETWORK_FILE(run.TRACE_FLAGS, unit);
  if (run.TRACE_FLAGS[trace::kNetworkHeaders]) WRITE_NETWORK_HEADERS(run.TRACE_FLAGS);
  OPEN_NETWORK_FILE(run.TRACE_FLAGS, unit::kOption6Table);
}

void CheckInputsPresent(TransientRun& run) {
  struct Input {
    const char* name;
    int code;
  };
  static constexpr Input kInputs[] = {{kLoadCurveFile, code::kLoadCurvesMissing},
                                      {kOptionsFile, code::kOptionsMissing},
                                      {kBaseDataFile, code::kBaseDataMissing},
                                      {kResistancesFile, code::kResistancesMissing}};
  for (const Input& input : kInputs)
    if (!common::EngineFileExists(BUILD_WORK_PATH(input.name))) STOP_ON_MISSING_INPUT(run, input.code);
}

// The defaults file belongs to the installation, not to a user's run: it is
// always the one in the current folder.
void ReadDefaults(TransientRun& run) {
  const bool multiUser = common::MULTI_USER;
  common::MULTI_USER = false;
  if (!common::EngineFileExists(BUILD_WORK_PATH(kDefaultsFile))) STOP_ON_MISSING_INPUT(run, code::kDefaultsMissing);
  common::OpenChannel(unit::kDefaults, BUILD_WORK_PATH(kDefaultsFile), OpenStatus::Created);
  common::ReadList(unit::kDefaults, run.INITIAL_SCALE, run.SCALE_STEP, run.TOLERANCE, run.MAX_ITERATIONS,
                   run.TIME_OFFSET);
  common::ReadList(unit::kDefaults, run.LADDER_PRINT_FLAG, run.LADDER_ITERATION_LIMIT, run.LADDER_TOLERANCE);
  common::MULTI_USER = multiUser;
}

void OpenDeck() {
  common::OpenChannel(unit::kOptions, BUILD_WORK_PATH(kOptionsFile), OpenStatus::Created);
  common::OpenChannel(unit::kBaseData, BUILD_WORK_PATH(kBaseDataFile), OpenStatus::Created);
  common::OpenChannel(unit::kResistances, BUILD_WORK_PATH(kResistancesFile), OpenStatus::Created);
  common::OpenChannel(unit::kTemperatureRows, BUILD_WORK_PATH(kTemperatureRowsFile), OpenStatus::Replaced);
  common::OpenChannel(unit::kTitles, BUILD_WORK_PATH(kTitlesFile), OpenStatus::Created);
}

void EndBatchRun(TransientRun& run) {
  common::WRITE_WARNING_CODE(code::kNormalEnd);
  common::CloseChannel(unit::kReport);
  common::CloseChannel(unit::kWarnings);
  common::CloseChannel(unit::kResults);
  for (int unit : kNetworkReportUnits) CLOSE_NETWORK_FILE(run.TRACE_FLAGS, unit);
  const double elapsed = common::ElapsedSeconds(run.START_SECONDS, platform::os::SecondsSinceMidnight());
  const common::RunDateTime end = platform::os::LocalNow();
  if (run.NETWORK_LEVEL != 0) common::WriteConsoleEndLines(end, elapsed);
  WriteMessage(common::EndLine(end));
  CLOSE_NETWORK_FILE(run.TRACE_FLAGS, unit::kOption6Table);
}

}  // namespace

std::string StartStatusField(int startCode, const std::string& startText) {
  return StatusFieldOf(startText + common::FormatInteger(startCode + 100, 5, 5) + '\0');
}

std::string EndStatusField() { return StatusFieldOf(std::string("Lorn - End") + '\0'); }

void RUN_TRANSIENT_ENGINE(TransientRun& run, int startCode, const std::string& startText) {
  run.STATUS_FIELD = StartStatusField(startCode, startText);
  common::MULTI_USER = common::EngineFileExists(kMultiUserMarker);
  common::WriteProcessIdFile(unit::kProcessId, BUILD_WORK_PATH(kProcessIdFile));
  Replace(unit::kXmlReport, kXmlReportFile);
  ReadTraceFlags(run);
  OpenNetworkFiles(run);
  Replace(unit::kWarnings, kWarningFile);

  const common::RunDateTime begin = platform::os::LocalNow();
  WriteMessage(common::BeginLine(begin));
  common::WriteStartBanner(begin);
  run.START_SECONDS = platform::os::SecondsSinceMidnight();

  run.OPTION = 0;
  run.STATUS_TEXT = "          ";
  run.LOAD_SCALE_WEIGHT = 1.0;

  common::DeleteEngineFile(BUILD_WORK_PATH(kTemperatureRowsFile));
  Replace(unit::kReport, kReportFile);
  if (run.BATCH) {
    Replace(unit::kResults, kResultsFile);
  } else {
    // An interactive run has no result table: one left by an earlier run must
    // not pass for this run's.
    common::DeleteEngineFile(BUILD_WORK_PATH(kResultsFile));
  }

  CheckInputsPresent(run);
  ReadDefaults(run);
  OpenDeck();

  common::ReadList(unit::kBaseData, run.CASE_COUNT);
  // The study title serves the cases only: a run without cases needs no titles.
  if (run.CASE_COUNT > 0) common::ReadFieldRecord(unit::kTitles).A(run.STUDY_TITLE, kTitleLength);
  RUN_TRANSIENT_CASES(run);

  run.STATUS_FIELD = EndStatusField();
  if (run.BATCH) {
    EndBatchRun(run);
    return;
  }
  common::WriteClearScreenLine();
  common::WriteConsoleLine("STOP LORN-END");
}

}  // namespace engines::lornw
