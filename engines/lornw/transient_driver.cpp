/*
 * Carries one transient run from its start to its end. RUN_TRANSIENT_ENGINE fixes the user mode
 * and trace flags, prepares the output files, and checks the inputs before it opens the deck. It
 * then reads the case count, hands the cases to RUN_TRANSIENT_CASES and closes a batch run. The
 * helpers share the TransientRun record, whose flags and defaults the later steps read, so the
 * order of the calls matters: paths depend on the user mode, and the network files on the trace
 * flags.
 */
#include "engines/lornw/transient_driver.h"

#include <cstdio>
#include <utility>

#include "engines/common/channel.h"
#include "engines/common/field_read.h"
#include "engines/common/list_read.h"
#include "engines/common/record_format.h"
#include "engines/common/run_end.h"
#include "engines/common/run_messages.h"
#include "engines/common/run_time_error.h"
#include "engines/common/unwritable_figures.h"
#include "engines/common/warning_code.h"
#include "engines/common/work_path.h"
#include "engines/lornw/case_loop.h"
#include "engines/lornw/file_set.h"
#include "engines/lornw/network_files.h"
#include "engines/lornw/network_rows.h"
#include "engines/lornw/option_entries.h"
#include "engines/lornw/run_failures.h"
#include "platform/os/clock.h"

namespace engines::lornw {

namespace {

using common::BUILD_WORK_PATH;
using common::OpenStatus;

// The option 6 table is not in this list: OpenNetworkFiles opens it after the headers and
// EndBatchRun closes it last, each by a call of its own.
constexpr int kNetworkReportUnits[] = {unit::kCaseReport, unit::kCableReport, unit::kEmergencyExposure,
                                       unit::kPexalExposure};

// Both pads and cuts: 16 characters gain 24 blanks, and whatever lies past the 40th is dropped.
std::string StatusFieldOf(std::string text) {
  text.resize(kStatusFieldLength, ' ');
  return text;
}

void Replace(int unit, const char* name) { common::OpenChannel(unit, BUILD_WORK_PATH(name), OpenStatus::Recreated); }

// Closes the channel after each text, so the message file is not held open between the begin line
// and the end line.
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
  // Tested in this order. The titles file is left out because a run without cases reads none of
  // it, and the defaults file is tested in ReadDefaults, where its path is built differently.
  static constexpr Input kInputs[] = {{kLoadCurveFile, code::kLoadCurvesMissing},
                                      {kOptionsFile, code::kOptionsMissing},
                                      {kBaseDataFile, code::kBaseDataMissing},
                                      {kResistancesFile, code::kResistancesMissing}};
  for (const Input& input : kInputs)
    if (!common::EngineFileExists(BUILD_WORK_PATH(input.name))) STOP_ON_MISSING_INPUT(run, input.code);
}

// An input far larger than any deck (a file that is no deck) is refused
// before any of it is read: 20008 with its unit.
void RefuseOversizedInput(TransientRun& run, const char* name, int unit) {
  const long long bytes = common::EngineFileSize(BUILD_WORK_PATH(name));
  // A file of exactly the largest size still passes.
  if (bytes <= common::kLargestInputFileBytes) return;
  // Flushes what the console has buffered, so that the refusal on stderr comes after the output
  // that preceded it.
  std::fflush(stdout);
  std::fprintf(stderr, "%s holds %lld bytes, far more than any deck (%lld)\r\n", name, bytes,
               common::kLargestInputFileBytes);
  STOP_ON_UNREADABLE_INPUT(run, unit);
}

void RefuseOversizedDeck(TransientRun& run) {
  static constexpr std::pair<const char*, int> kDeck[] = {{kLoadCurveFile, unit::kLoadCurves},
                                                          {kOptionsFile, unit::kOptions},
                                                          {kBaseDataFile, unit::kBaseData},
                                                          {kResistancesFile, unit::kResistances},
                                                          {kTitlesFile, unit::kTitles}};
  for (const auto& [name, unit] : kDeck) RefuseOversizedInput(run, name, unit);
}

// The window gives a tolerance of 0.1 to 10 degC and 25 to 100 iterations;
// the deck writer the rest. Values beyond these would let the searches run
// off or stop at once.
void CheckDefaults(TransientRun& run) {
  const char* file = kDefaultsFile;
  REQUIRE_DECK_VALUE(run, file, "INITIAL SCALE FACTOR", run.INITIAL_SCALE, 0.0, kLargestScaleFactor);
  REQUIRE_DECK_VALUE(run, file, "SCALE STEP", run.SCALE_STEP, 0.001, kLargestScaleFactor);
  REQUIRE_DECK_VALUE(run, file, "TOLERANCE", run.TOLERANCE, 0.001, 10.0);
  REQUIRE_DECK_VALUE(run, file, "MAXIMUM NUMBER OF ITERATIONS", run.MAX_ITERATIONS, 1, 1000);
  // The pre-load period: none (0) left every initial search without a way to
  // reach its temperature; the deck writer gives 50 000 hours.
  REQUIRE_DECK_VALUE(run, file, "TIME OFFSET", run.TIME_OFFSET, 1.0, 100000.0, "HOURS");
  // A limit of 0 is allowed: EvaluateTimePoint then follows no cable's temperature and takes the
  // losses from a single pass at the target temperatures.
  REQUIRE_DECK_VALUE(run, file, "LADDER ITERATION LIMIT", run.LADDER_ITERATION_LIMIT, 0, 100000);
  REQUIRE_DECK_VALUE(run, file, "LADDER TOLERANCE", run.LADDER_TOLERANCE, 0.0, 10.0);
}

// The defaults file belongs to the installation, not to a user's run: it is
// always the one in the current folder.
void ReadDefaults(TransientRun& run) {
  // The mode is a global that the path building depends on, so it is saved here and switched off
  // until the defaults have been read.
  const bool multiUser = common::MULTI_USER;
  common::MULTI_USER = false;
  if (!common::EngineFileExists(BUILD_WORK_PATH(kDefaultsFile))) STOP_ON_MISSING_INPUT(run, code::kDefaultsMissing);
  RefuseOversizedInput(run, kDefaultsFile, unit::kDefaults);
  common::OpenChannel(unit::kDefaults, BUILD_WORK_PATH(kDefaultsFile), OpenStatus::Created);
  // The targets stand in the order of the values in the file: the first read takes the settings of
  // the load-scale searches, the second those of the ladder step response.
  common::ReadList(unit::kDefaults, run.INITIAL_SCALE, run.SCALE_STEP, run.TOLERANCE, run.MAX_ITERATIONS,
                   run.TIME_OFFSET);
  common::ReadList(unit::kDefaults, run.LADDER_PRINT_FLAG, run.LADDER_ITERATION_LIMIT, run.LADDER_TOLERANCE);
  // Put back before OpenDeck builds its paths, or a multi-user run would look for its deck in the
  // current folder.
  common::MULTI_USER = multiUser;
  CheckDefaults(run);
}

// The load-curve file is not opened here; TRANSIENT_TEMPERATURE_RISE opens it when it finds the
// channel closed.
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
  // At network level 0 the console gets no end lines; the message file gets its end line at any
  // level.
  if (run.NETWORK_LEVEL != 0) common::WriteConsoleEndLines(end, elapsed);
  WriteMessage(common::EndLine(end));
  CLOSE_NETWORK_FILE(run.TRACE_FLAGS, unit::kOption6Table);
}

}  // namespace

std::string StartStatusField(int startCode, const std::string& startText) {
  // With code 123 and "Testing..." the sum is 223, giving "Testing...00223", a NUL and 24 blanks.
  // A text of up to 34 characters leaves room for the digits and the NUL.
  return StatusFieldOf(startText + common::FormatInteger(startCode + 100, 5, 5) + '\0');
}

std::string EndStatusField() { return StatusFieldOf(std::string("Lorn - End") + '\0'); }

void RUN_TRANSIENT_ENGINE(TransientRun& run, int startCode, const std::string& startText) {
  // A failed run leaves no XML report that reads as one.
  const common::FailedEndCleanup partialReportGoes([] { common::EmptyChannel(unit::kXmlReport); });
  run.STATUS_FIELD = StartStatusField(startCode, startText);
  // Must come before the first BUILD_WORK_PATH below; the marker itself is looked up by its plain
  // name.
  common::MULTI_USER = common::EngineFileExists(kMultiUserMarker);
  common::WriteProcessIdFile(unit::kProcessId, BUILD_WORK_PATH(kProcessIdFile));
  Replace(unit::kXmlReport, kXmlReportFile);
  // Sets the flags that OpenNetworkFiles passes on, and BATCH, which decides below whether there
  // is a result table.
  ReadTraceFlags(run);
  OpenNetworkFiles(run);
  Replace(unit::kWarnings, kWarningFile);
  // An input that cannot be read ends the run with its code (20008 and the unit).
  const common::StopReport unreadableInput([&run](int unit) -> int {
    // This call must not return: the lambda promises an int and has none to give.
    STOP_ON_UNREADABLE_INPUT(run, unit);
  });

  const common::RunDateTime begin = platform::os::LocalNow();
  WriteMessage(common::BeginLine(begin));
  common::WriteStartBanner(begin);
  run.START_SECONDS = platform::os::SecondsSinceMidnight();

  run.OPTION = 0;
  run.STATUS_TEXT = "          ";
  // A weight of 0 would make the core follow the step load curve "1" for every entry in place of
  // the case's own curves.
  run.LOAD_SCALE_WEIGHT = 1.0;

  // Deleted ahead of the input checks, although OpenDeck replaces it later, so that a run stopped
  // by a check leaves no rows of an earlier one.
  common::DeleteEngineFile(BUILD_WORK_PATH(kTemperatureRowsFile));
  Replace(unit::kReport, kReportFile);
  if (run.BATCH) {
    Replace(unit::kResults, kResultsFile);
  } else {
    // An interactive run has no result table: one left by an earlier run must
    // not pass for this run's.
    common::DeleteEngineFile(BUILD_WORK_PATH(kResultsFile));
  }

  // Presence comes first, then size, then the defaults; the deck is opened once these have passed.
  CheckInputsPresent(run);
  RefuseOversizedDeck(run);
  ReadDefaults(run);
  OpenDeck();

  common::ReadList(unit::kBaseData, run.CASE_COUNT);
  // The study title serves the cases only: a run without cases needs no titles.
  if (run.CASE_COUNT > 0) common::ReadFieldRecord(unit::kTitles).A(run.STUDY_TITLE, kTitleLength);
  const common::UnwritableFigureWatch unwritable;
  RUN_TRANSIENT_CASES(run);
  // Tested before the end status and the normal-end code are set, so a run with such figures does
  // not pass for a normal one.
  if (unwritable.Seen())
    STOP_ON_ENGINE_FAILURE(run, code::kUnwritableResult, " " + std::string(common::kUnwritableFiguresText));

  run.STATUS_FIELD = EndStatusField();
  if (run.BATCH) {
    EndBatchRun(run);
    return;
  }
  common::WriteClearScreenLine();
  common::WriteConsoleLine("STOP LORN-END");
}

}  // namespace engines::lornw
