#pragma once
// How a transient run ends on a failure: the code in "TRANS.WRN", a failure
// row for a network study, the console texts of an interactive run, and the
// process exit with the code. Also the record skips and backspaces whose
// failure is such an end.

#include <string>

#include "engines/lornw/transient_run.h"

namespace engines::lornw {

namespace code {
inline constexpr int kNormalEnd = 0;
inline constexpr int kLoadCurvesMissing = 20000;
inline constexpr int kOptionsMissing = 20001;
inline constexpr int kBaseDataMissing = 20002;
inline constexpr int kResistancesMissing = 20003;
inline constexpr int kDefaultsMissing = 20004;
inline constexpr int kLoadCurveIdUnreadable = 20005;
inline constexpr int kStepLoadCurveMissing = 20006;
inline constexpr int kScaleChangeAfterFinalTime = 20006;  // option 6 shares the code
inline constexpr int kLoadCurveMissing = 20007;
inline constexpr int kInputRecordsMissing = 20008;
inline constexpr int kLadderIterationLimit = 20100;
inline constexpr int kExponentialIntegralArgument = 20101;
inline constexpr int kTooManyBaseCables = 20102;
inline constexpr int kTooManyResistanceRows = 20103;
inline constexpr int kLoadCurveTablesFull = 20104;
inline constexpr int kTooManyLoadEntries = 20105;
inline constexpr int kTimeStepTooSmall = 20106;
inline constexpr int kLoadCurveDaysRunOut = 20107;
inline constexpr int kTooManyHistoryRows = 20108;
inline constexpr int kLossPassesUnsettled = 20109;
inline constexpr int kDeckValueOutOfRange = 20110;
inline constexpr int kUnwritableResult = 20111;
inline constexpr int kXmlReportTooLarge = 20112;
inline constexpr int kCablesInAir = 25000;
inline constexpr int kCablesNearHeatSink = 25001;
inline constexpr int kCableWithoutLoadCurve = 25002;
inline constexpr int kInitialSearchNotConverged = 25003;
inline constexpr int kAmpacitySearchNotConverged = 25004;
inline constexpr int kTooFewTimePoints = 25005;
inline constexpr int kNoSolutionInRange = 25006;
inline constexpr int kTooFewTimePointsInTable = 25007;
}  // namespace code

// A network-study record with the case's header, titles and the status.
NetworkStudyCase NetworkCaseRecord(const TransientRun& run, const std::string& statusText);

// Fills the failure record from the case's header and titles and writes its row.
void REPORT_NETWORK_FAILURE(TransientRun& run, const std::string& statusText, int code);

// A missing input file (codes 20000 to 20004), found before any case is read.
[[noreturn]] void STOP_ON_MISSING_INPUT(TransientRun& run, int code);
// A load-curve identifier of "D10P.TXT" that cannot be read (code 20005).
[[noreturn]] void STOP_ON_LOAD_CURVE_ID_ERROR(TransientRun& run);

// An input the run cannot read on (code 20008): a record missing or
// unreadable, a record or a file far longer than any deck.
[[noreturn]] void STOP_ON_UNREADABLE_INPUT(TransientRun& run, int unit);
// Reads and discards count records of the unit; too few end the run (code 20008).
void SKIP_INPUT_RECORDS(TransientRun& run, int unit, int count);
// Moves the unit back by count records.
void BACKSPACE_RECORDS(int unit, int count);

// "Press <RETURN> to continue..." and a one-character read.
void PROMPT_FOR_RETURN();

// A failure found by the computation of a case: in batch mode the code, a
// failure row in a network study and the exit; an interactive run shows the
// console text first and then ends the same way.
[[noreturn]] void STOP_ON_ENGINE_FAILURE(TransientRun& run, int code, const std::string& consoleText);

// A reported figure whose loss passes did not settle within the iteration
// limit of the ladder defaults ends the run (code 20109).
void REQUIRE_SETTLED_LOSSES(TransientRun& run);
// The XML report lists a studied cable's terms level by level at every time
// evaluated; no run the engine accepts leaves it out. One whose listing would
// take the report past this size (a disk's worth: the hourly option 6 of a week
// for 12 cables writes 44 MB) is refused before the levels are listed (code
// 20112, the projected size named in "TRANS.WRN"), counted at
// kXmlReportBytesPerLevel, about what one level's lines take.
inline constexpr long long kLargestXmlReportBytes = 2000000000;
inline constexpr long long kXmlReportBytesPerLevel = 300;
// Refuses a run whose report, with the given levels still to list, would pass its bound.
void REQUIRE_XML_REPORT_ROOM(TransientRun& run, long long levelsToList);
// A value of the deck ("D10P.TXT", "D9P.TXT", "DFLT1MT.DAT", the hand-over
// "BASEF.DAT") outside what the run can take or the windows give (code
// 20110): the code and a line naming the file and value (" D10P.TXT: START
// TIME 1e+06 OUT OF RANGE 0 TO 9999 HOURS") in "TRANS.WRN" of a batch run,
// the line on the console of an interactive one, then the exit. Refused
// before it is worked with, so no file of the run holds a figure made from it.
[[noreturn]] void STOP_ON_DECK_VALUE_OUT_OF_RANGE(TransientRun& run, const char* file, const std::string& name,
                                                   double value, double low, double high, const char* units = "");
// The same, when the value (NaN included) lies outside low to high; nothing otherwise.
void REQUIRE_DECK_VALUE(TransientRun& run, const char* file, const std::string& name, double value, double low,
                        double high, const char* units = "");

// Writes the code to "TRANS.WRN", closes the files and ends the process with the code.
[[noreturn]] void EXIT_WITH_CODE(int code);
// A fatal code of a batch run: status "ERROR", the code (and below a network
// study the detail line after it, when there is one), a failure row when
// reportAlways or in a network study, and the exit with the code.
[[noreturn]] void FAIL_BATCH_RUN(TransientRun& run, int code, bool reportAlways, const std::string& detail = {});

// One line of the warning file: the code in 5 columns, ",", the value in 3.
void WRITE_WARNING_PAIR(int code, int value);

}  // namespace engines::lornw
