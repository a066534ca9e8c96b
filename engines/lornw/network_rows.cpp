/*
 * Turns a network-study case record into the text columns of the report rows and passes them to
 * the row writers. Several rows start from the same 21 columns, which are then cut, extended or
 * partly overwritten for the row at hand. Where a row depends on the option, the order is fixed:
 * the row's own texts go in first, then the markers for columns the option does not fill, and the
 * cut to the option's length comes last. Stripping and joining are left to the network-file
 * writers.
 */
#include "engines/lornw/network_rows.h"

#include <cmath>
#include <cstdio>

#include "engines/lornw/file_set.h"
#include "engines/lornw/network_files.h"

namespace engines::lornw {

namespace {

constexpr int kFullColumns = 22;
constexpr int kShortColumns = 18;

constexpr const char* kHeaderNames[kFullColumns] = {
    "CASEID",     "LOADTYPEID", "CONTINGID",      "IDSTUDY",         "EXECUNO",        "TR_OPTION",
    "STATUS",     "ERRCODE",    "USERID",         "CABINDEX",        "PHASEID",        "CAB911TEMP",
    "MAXFACT",    "SCALEFACT",  "TIME",           "AMPACITY",        "TEMPERATURE",    "RATIOMAX911TEMP",
    "SEGMENTNO911ERR", "CIRCUITNO_ICCT", "ITERNO_SOLSEQNO", "ERRMSGSOLSTATUS"};

std::string EmptyMarker(const TraceFlags& flags) { return flags[trace::kEmptyMarkers] ? "{Empty!}" : ""; }

// Only option 1 has the full row; any other value, 0 included, gets the 18 columns that end with
// RATIOMAX911TEMP.
int ColumnCount(int option) { return option == 1 ? kFullColumns : kShortColumns; }

// Puts the empty marker in the columns (numbered from 1) that the option does not fill.
void MarkUnusedColumns(const TraceFlags& flags, int option, std::vector<std::string>& columns) {
  // Indexed by option, with an empty list for 0. Option 2, for example, keeps MAXFACT (13) and
  // TEMPERATURE (17) but marks SCALEFACT (14), TIME (15) and AMPACITY (16). Numbers above 18 in
  // the lists of options 2 to 6 fall in the part that SizedForOption cuts off afterwards.
  static const std::vector<int> kUnused[] = {
      {},
      {14, 15, 18},
      {14, 15, 16, 18, 19, 20, 21, 22},
      {14, 16, 17, 18, 19, 20, 21, 22},
      {13, 15, 18, 19, 20, 21, 22},
      {13, 17, 18, 19, 20, 21, 22},
      {13, 14, 16, 19, 20, 21, 22},
  };
  if (option < 1 || option > 6) return;
  for (int column : kUnused[option])
    if (static_cast<size_t>(column) <= columns.size()) columns[static_cast<size_t>(column - 1)] = EmptyMarker(flags);
}

// Columns 1 to 21 of a result row, before the option's markers.
std::vector<std::string> ResultColumns(const NetworkStudyCase& r) {
  // The order must match kHeaderNames, since the marker lists and the overwrites by index in the
  // functions below count on these positions. Column 22 is left to the caller.
  return {IntegerColumn(r.CASEID),         IntegerColumn(r.LOADTYPEID),      r.CONTINGID,
          r.IDSTUDY,                       IntegerColumn(r.EXECUNO),         IntegerColumn(r.TR_OPTION),
          r.STATUS,                        IntegerColumn(r.ERRCODE),         r.USERID,
          IntegerColumn(r.CABINDEX),       r.PHASEID,                        TwoDecimalsColumn(r.CAB911TEMP),
          FreeRealColumn(r.MAXFACT),       FreeRealColumn(r.SCALEFACT),      TwoDecimalsColumn(r.TIME),
          FreeRealColumn(r.AMPACITY),      FreeRealColumn(r.TEMPERATURE),    FreeRealColumn(r.RATIOMAX911TEMP),
          IntegerColumn(r.SEGMENTNO911ERR), IntegerColumn(r.CIRCUITNO_ICCT), IntegerColumn(r.ITERNO_SOLSEQNO)};
}

// Grows the row to 22 columns before marking, so that each listed column exists, and only then
// cuts it to the option's length. Columns added by the growth are empty strings and stay so unless
// the option's list names them.
std::vector<std::string> SizedForOption(std::vector<std::string> columns, const TraceFlags& flags, int option) {
  columns.resize(kFullColumns);
  MarkUnusedColumns(flags, option, columns);
  columns.resize(static_cast<size_t>(ColumnCount(option)));
  return columns;
}

// The buffer bounds the result: a longer print is cut to 63 characters.
std::string Printed(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

std::string IntegerColumn(int value) { return std::to_string(value); }

std::string FreeRealColumn(double value) {
  const double magnitude = std::fabs(value);
  // Zero, infinities and NaN fail this test along with very small and very large values, so the
  // logarithm below only sees a finite, positive magnitude.
  if (std::isfinite(value) && magnitude >= 0.1 && magnitude < 1.0e7) {
    // Digits before the decimal point, and what is left of seven goes after it: 123.456 has 3, so
    // the format becomes "%.4f" and the text "123.4560". For 0.5 the logarithm's floor is -1,
    // which gives 0 digits and "0.5000000".
    const int integerDigits = static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    char format[16];
    std::snprintf(format, sizeof format, "%%.%df", std::max(0, 7 - integerDigits));
    return Printed(format, value);
  }
  return Printed("%.7E", value);
}

std::string TwoDecimalsColumn(double value) { return Printed("%.2f", value); }

std::vector<std::string> HeaderColumns() { return std::vector<std::string>(std::begin(kHeaderNames), std::end(kHeaderNames)); }

std::vector<std::string> ColumnNumberColumns() {
  std::vector<std::string> columns;
  for (int i = 0; i < kFullColumns; ++i) {
    char number[8];
    std::snprintf(number, sizeof number, "[%02d", i + 1);
    // "[", two digits and "]" take four characters, so the blanks make the number as wide as its
    // name: "CASEID" gives "[01  ]" and "TIME" gives "[15]". The blanks sit inside the brackets,
    // where the stripping of the row does not reach them.
    const int blanks = static_cast<int>(std::string(kHeaderNames[i]).size()) - 4;
    columns.push_back(number + std::string(static_cast<size_t>(std::max(0, blanks)), ' ') + "]");
  }
  return columns;
}

std::vector<std::string> CaseResultColumns(const TraceFlags& flags, const NetworkStudyCase& record, const std::string& loadId) {
  std::vector<std::string> columns = ResultColumns(record);
  // Becomes column 22, so it survives the cut only in the full row of option 1.
  columns.push_back(record.ERRMSGSOLSTATUS);
  // Exposure-tracking rows carry the load's text ID in place of the case number, and the marker in
  // LOADTYPEID and USERID.
  if (record.LOADTYPEID == kExposureTrackingLoadType) {
    columns[0] = loadId;
    columns[1] = EmptyMarker(flags);
    columns[8] = EmptyMarker(flags);
  }
  return SizedForOption(std::move(columns), flags, record.TR_OPTION);
}

std::vector<std::string> CableResultColumns(const TraceFlags& flags, const NetworkStudyCase& record, const std::string& loadId) {
  if (record.LOADTYPEID == kExposureTrackingLoadType) {
    std::vector<std::string> columns = {loadId,         record.CONTINGID, record.IDSTUDY,
                                        IntegerColumn(record.EXECUNO), IntegerColumn(record.CABINDEX), record.PHASEID,
                                        FreeRealColumn(record.AMPACITY), record.ROW_TEXT};
    // For options other than 1 these eight columns are the whole row. Option 1 widens them to 22,
    // where the markers land by position in columns 14, 15 and 18.
    if (record.TR_OPTION != 1) return columns;
    return SizedForOption(std::move(columns), flags, record.TR_OPTION);
  }
  std::vector<std::string> columns = ResultColumns(record);
  // Takes the place of TEMPERATURE, column 17. The markers are set afterwards, so under options 3
  // and 5, whose lists name column 17, the marker replaces this text.
  columns[16] = record.ROW_TEXT;
  return SizedForOption(std::move(columns), flags, record.TR_OPTION);
}

std::vector<std::string> ExposureReportColumns(const NetworkStudyCase& record) {
  std::vector<std::string> columns = ResultColumns(record);
  // Keeps the columns up to CAB911TEMP; the message that the writer adds goes on the next line,
  // not in a column.
  columns.resize(12);
  return columns;
}

std::vector<std::string> PexalExposureColumns(const NetworkStudyCase& record, const std::string& loadId) {
  return {loadId, record.CONTINGID, record.IDSTUDY, IntegerColumn(record.EXECUNO), IntegerColumn(record.CABINDEX),
          record.PHASEID};
}

std::vector<std::string> FailureColumns(const NetworkStudyCase& record) {
  std::vector<std::string> columns = ResultColumns(record);
  // Keeps CASEID to USERID. The second resize then fills columns 10 to 21 with empty strings,
  // without the empty marker, so that the message lands in column 22 before the row is cut to the
  // option's length.
  columns.resize(9);
  columns.resize(kFullColumns - 1);
  columns.push_back(FailureMessage(record.ERRCODE));
  columns.resize(static_cast<size_t>(ColumnCount(record.TR_OPTION)));
  return columns;
}

std::string FailureMessage(int code) {
  switch (std::abs(code)) {
    case 30009: return "Failure in Transient Analysis";
    case 30019: return "Failure in Transient Initialization";
    case 30021: return "Failure in Lumera File Open";
    case 30022: return "Failure in Lumera File Close";
    case 30023: return "Failure in Lumera File Init";
    case 30024: return "Failure in Lumera File Read";
    case 30025: return "Failure in Lumera File Write";
    case 30026: return "Failure in Lumera File Report";
    case 30027: return "Failure in Lumera File WriteCSV";
    case 25004: return "Invalid Solution - Max Iteration Exceeded";
    case 20004: return "Missing File - DFLT1MT.DAT";
    case 30900: return "Error - Unknown File Unit";
    default: return "";
  }
}

void WRITE_NETWORK_HEADERS(const TraceFlags& flags) {
  // The header names all 22 columns whatever the option, and each row written here is followed by
  // its own empty line.
  WRITE_NETWORK_ROW(flags, unit::kCaseReport, HeaderColumns());
  if (flags[trace::kColumnNumbers]) WRITE_NETWORK_ROW(flags, unit::kCaseReport, ColumnNumberColumns());
}

void WRITE_CASE_RESULT_ROW(const TraceFlags& flags, const NetworkStudyCase& record, const std::string& loadId) {
  WRITE_NETWORK_ROW(flags, unit::kCaseReport, CaseResultColumns(flags, record, loadId));
}

void WRITE_CABLE_RESULT_ROWS(const TraceFlags& flags, const NetworkStudyCase& record, const std::string& loadId) {
  WRITE_NETWORK_ROW(flags, unit::kCableReport, CableResultColumns(flags, record, loadId));
}

void WRITE_EXPOSURE_REPORT_ROW(const TraceFlags& flags, const NetworkStudyCase& record, const std::string& message) {
  WRITE_NETWORK_MESSAGE_ROW(flags, unit::kEmergencyExposure, ExposureReportColumns(record), message);
}

// The historical-load simulation reads each exposure as one line of ten
// fields: the row's six, then the message's maximum, peak current and the
// two durations; so the message follows the row on its line.
void WRITE_PEXAL_EXPOSURE_ROW(const TraceFlags& flags, const NetworkStudyCase& record, const std::string& loadId,
                              const std::string& message) {
  std::vector<std::string> columns = PexalExposureColumns(record, loadId);
  // One leading comma is skipped, as the join supplies the comma between the row and the message;
  // otherwise an empty field would come first.
  size_t start = message.starts_with(',') ? 1 : 0;
  // Splits the message so that each field is stripped and aligned as a column of its own:
  // ",75,300,2,4" adds four. With no comma left, min turns npos into the message's size and start
  // passes the end, which stops the loop. The test is <=, so a trailing comma still yields a last
  // empty field, and an empty message adds one empty column.
  while (start <= message.size()) {
    const size_t comma = std::min(message.find(',', start), message.size());
    columns.push_back(message.substr(start, comma - start));
    start = comma + 1;
  }
  WRITE_NETWORK_ROW(flags, unit::kPexalExposure, columns);
}

void WRITE_FAILURE_ROW(const TraceFlags& flags, const NetworkStudyCase& record) {
  WRITE_NETWORK_ROW(flags, unit::kCaseReport, FailureColumns(record));
}

}  // namespace engines::lornw
