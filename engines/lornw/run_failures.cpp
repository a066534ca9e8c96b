/*
 * Ends runs that can't go on, leaving the code in the warning file and as the exit code, and holds
 * the checks that lead there. An interactive run is shown text on the console; a batch run
 * normally goes through FAIL_BATCH_RUN, which also records the status in the run and, for a
 * network study, writes a failure row. The process ends inside these functions, so whatever must
 * reach a file or the console is written before that call, and code after a stop runs only when
 * the stop was not taken.
 */
#include "engines/lornw/run_failures.h"

#include <charconv>

#include "engines/common/channel.h"
#include "engines/common/console_input.h"
#include "engines/common/record_format.h"
#include "engines/common/run_end.h"
#include "engines/common/run_messages.h"
#include "engines/common/warning_code.h"
#include "engines/lornw/file_set.h"
#include "engines/lornw/network_rows.h"

namespace engines::lornw {

namespace {

using common::WriteConsoleLine;

// Levels from 3 upwards report their failures as a row of the network study; lower ones put
// details in the warning file.
bool IsNetworkStudy(const TransientRun& run) { return run.NETWORK_LEVEL >= 3; }

// An interactive run shows the texts and stops; the code still goes to the
// warning file and the exit, so no caller takes the stop for a good end.
[[noreturn]] void StopInteractive(int code, const char* stopText) {
  WriteConsoleLine(std::string("STOP ") + stopText);
  EXIT_WITH_CODE(code);
}

[[noreturn]] void EndProcess(int code) { common::EndProcess(code); }

// As "%g" writes it, whatever the locale.
std::string ValueText(double value) {
  char text[32];
  // to_chars adds no terminating null, so the string is built from the start and the returned end.
  // Six significant digits turn 1234567 into 1.23457e+06, and even the longest such text fits in
  // the 32 characters.
  return std::string(text, std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6).ptr);
}

}  // namespace

void EXIT_WITH_CODE(int code) {
  common::WRITE_WARNING_CODE(code);
  EndProcess(code);
}

// Status and code are stored in the run first, because the failure row is built from the status
// text.
void FAIL_BATCH_RUN(TransientRun& run, int code, bool reportAlways, const std::string& detail) {
  run.STATUS_TEXT = status_text::kError;
  run.LAST_CODE = code;
  common::WRITE_WARNING_CODE(code);
  // The detail follows its code directly in the warning file. A network study leaves it out.
  if (!detail.empty() && !IsNetworkStudy(run)) common::WriteRecord(unit::kWarnings, detail);
  // reportAlways asks for the failure row below a network study as well, as STOP_ON_MISSING_INPUT
  // does.
  if (reportAlways || IsNetworkStudy(run)) REPORT_NETWORK_FAILURE(run, run.STATUS_TEXT, code);
  EndProcess(code);
}

void STOP_ON_ENGINE_FAILURE(TransientRun& run, int code, const std::string& consoleText) {
  // Doesn't return for a batch run, so the console lines below are reached by interactive runs
  // only.
  if (run.BATCH) FAIL_BATCH_RUN(run, code, false);
  WriteConsoleLine(consoleText);
  EXIT_WITH_CODE(code);
}

void STOP_ON_DECK_VALUE_OUT_OF_RANGE(TransientRun& run, const char* file, const std::string& name, double value,
                                     double low, double high, const char* units) {
  // A value of 12000 against 0 to 9999 reads "12000 OUT OF RANGE 0 TO 9999". An empty units text
  // adds no trailing blank; units is dereferenced, so it must not be null.
  const std::string text = std::string(" ") + file + ": " + name + " " + ValueText(value) + " OUT OF RANGE " +
                           ValueText(low) + " TO " + ValueText(high) + (*units ? std::string(" ") + units : "");
  if (run.BATCH) FAIL_BATCH_RUN(run, code::kDeckValueOutOfRange, false, text);
  WriteConsoleLine(text);
  EXIT_WITH_CODE(code::kDeckValueOutOfRange);
}

void REQUIRE_DECK_VALUE(TransientRun& run, const char* file, const std::string& name, double value, double low,
                        double high, const char* units) {
  // Both limits are allowed. The condition is written as a negated "inside" test so that NaN, for
  // which every comparison is false, is stopped too; testing for below or above would let it
  // through.
  if (!(value >= low && value <= high)) STOP_ON_DECK_VALUE_OUT_OF_RANGE(run, file, name, value, low, high, units);
}

// Follow the assignments rather than the names: IDSTUDY takes the section's identifier and USERID
// the study's. The texts are formatted to fixed widths of 30, 10, 20 and 10, and the error code is
// left to the caller.
NetworkStudyCase NetworkCaseRecord(const TransientRun& run, const std::string& statusText) {
  NetworkStudyCase record;
  record.CASEID = run.STUDY_CODE;
  record.LOADTYPEID = run.STUDY_KIND;
  record.CONTINGID = common::FormatText(run.CONTINGENCY_NAME, 30);
  record.IDSTUDY = common::FormatText(run.SECTION_ID, 10);
  record.USERID = common::FormatText(run.STUDY_ID, 20);
  record.TR_OPTION = run.OPTION;
  record.STATUS = common::FormatText(statusText, 10);
  record.EXECUNO = static_cast<int>(run.CASE_NUMBER);
  return record;
}

void REPORT_NETWORK_FAILURE(TransientRun& run, const std::string& statusText, int code) {
  NetworkStudyCase& record = run.NETWORK_CASE;
  // Replaces the whole record kept in the run, so the error code must be set after this line and
  // before the row is written.
  record = NetworkCaseRecord(run, statusText);
  record.ERRCODE = code;
  WRITE_FAILURE_ROW(run.TRACE_FLAGS, record);
}

void STOP_ON_MISSING_INPUT(TransientRun& run, int code) {
  if (!run.BATCH) {
    // The codes are grouped by the step that should have made the file: load curves and options
    // come from "INPUT", base data and resistances from the steady-state run.
    switch (code) {
      case code::kLoadCurvesMissing:
      case code::kOptionsMissing:
        WriteConsoleLine("SORRY, DATA FILES ARE NOT PRESENT!!");
        WriteConsoleLine("       DID YOU RUN \"INPUT\" ?");
        break;
      case code::kBaseDataMissing:
        WriteConsoleLine("SORRY, DATA FILES ARE NOT PRESENT!!");
        WriteConsoleLine("     DID YOU RUN STEADY STATE?");
        break;
      case code::kResistancesMissing:
        WriteConsoleLine("SORRY, RESISTANCE FILE IS NOT PRESENT!!");
        WriteConsoleLine("     DID YOU RUN STEADY STATE?");
        break;
      default:
        WriteConsoleLine("");
        WriteConsoleLine("SORRY DEFAULT PARAMETER FILE NOT PRESENT");
        WriteConsoleLine("          DID YOU RUN \"INPUT\" ?");
        // Ends the process here, so the default case never reaches the ERR-FNP stop below the
        // switch.
        StopInteractive(code, "ERR-NDF");
    }
    StopInteractive(code, "ERR-FNP");
  }
  FAIL_BATCH_RUN(run, code, true);
}

// The run used to return here without its end steps, so the process ended
// with status 0 under a fatal code; it now ends like every other fatal code.
void STOP_ON_LOAD_CURVE_ID_ERROR(TransientRun& run) {
  // Closed before the split between interactive and batch, since both branches end the process.
  common::CloseChannel(unit::kOption6Table);
  if (!run.BATCH) {
    WriteConsoleLine("stop - Error reading load curve ID assigned to cables");
    EXIT_WITH_CODE(code::kLoadCurveIdUnreadable);
  }
  FAIL_BATCH_RUN(run, code::kLoadCurveIdUnreadable, false);
}

void STOP_ON_UNREADABLE_INPUT(TransientRun& run, int unit) {
  if (!run.BATCH) {
    WriteConsoleLine(" System error in file unit = " + std::to_string(unit));
    EXIT_WITH_CODE(code::kInputRecordsMissing);
  }
  // Below a network study the unit follows the code in the warning file.
  if (!IsNetworkStudy(run)) {
    // The code goes first and the unit number on the record after it, the same order as a code and
    // its detail in FAIL_BATCH_RUN.
    common::WRITE_WARNING_CODE(code::kInputRecordsMissing);
    common::WriteRecord(unit::kWarnings, common::FreeFormRecord().Add(unit).Str());
    run.STATUS_TEXT = status_text::kError;
    EndProcess(code::kInputRecordsMissing);
  }
  FAIL_BATCH_RUN(run, code::kInputRecordsMissing, false);
}

void SKIP_INPUT_RECORDS(TransientRun& run, int unit, int count) {
  std::string record;
  // The records are read and dropped; the first one that can't be read ends the run, so a return
  // means that all were there. A count of 0 reads nothing.
  for (int i = 0; i < count; ++i)
    if (!common::ChannelOf(unit).ReadRecord(record)) STOP_ON_UNREADABLE_INPUT(run, unit);
}

void BACKSPACE_RECORDS(int unit, int count) {
  for (int i = 0; i < count; ++i) common::BackspaceChannel(unit);
}

void WRITE_WARNING_PAIR(int code, int value) {
  // Puts both numbers on one record, five columns for the code and three for the value, unlike a
  // detail, which has a record of its own.
  common::WriteRecord(unit::kWarnings, common::FormatInteger(code, 5) + "," + common::FormatInteger(value, 3));
}

void PROMPT_FOR_RETURN() {
  WriteConsoleLine("");
  WriteConsoleLine("");
  WriteConsoleLine(std::string(18, ' ') + "Press <RETURN> to continue...");
  common::ReadConsoleCharacter();
}

void REQUIRE_SETTLED_LOSSES(TransientRun& run) {
  // Returns at once when the core has settled; otherwise the message names the pass limit of this
  // run.
  if (run.CASE.CORE_SETTLED) return;
  STOP_ON_ENGINE_FAILURE(run, code::kLossPassesUnsettled,
                         " LOSSES NOT SETTLED WITHIN " + std::to_string(run.LADDER_ITERATION_LIMIT) + " PASSES");
}

void REQUIRE_XML_REPORT_ROOM(TransientRun& run, long long levelsToList) {
  const long long written = common::ChannelOf(unit::kXmlReport).Position();
  // Dividing the room left, instead of multiplying the levels, avoids overflow for a huge count.
  // If 900 bytes were left and a level took 90, 10 levels would pass and 11 would stop the run.
  if (levelsToList <= (kLargestXmlReportBytes - written) / kXmlReportBytesPerLevel) return;
  // What is already written counts too; the result is in millions of bytes, rounded down.
  const long long megabytes = (written + levelsToList * kXmlReportBytesPerLevel) / 1000000;
  const std::string text = " THE TRANSIENT XML REPORT WOULD HOLD " + std::to_string(megabytes) + " MB, MORE THAN " +
                           std::to_string(kLargestXmlReportBytes / 1000000) +
                           " MB: TOO MANY LOAD STEPS, TIME STEPS OR CABLES TO LIST";
  if (run.BATCH) FAIL_BATCH_RUN(run, code::kXmlReportTooLarge, false, text);
  WriteConsoleLine(text);
  EXIT_WITH_CODE(code::kXmlReportTooLarge);
}

}  // namespace engines::lornw
