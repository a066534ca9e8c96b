#include "engines/kestw/status_records.h"

#include <cstdlib>

#include "engines/common/channel.h"
#include "engines/common/record_format.h"
#include "engines/kestw/cable_flags.h"
#include "engines/kestw/file_set.h"
#include "engines/kestw/run_control.h"

namespace engines::kestw {

std::string STATUS_TEXT = kStatusEmpty;
int STATUS_CODE = 0;
int SOLVED_MARKER = 0;
int ITERATION_COUNT = 0;
int FIRST_CABLE_TAG = 0;
double BACKFILL_FACTOR = 0.0;

namespace {

using common::FormattedRecord;

constexpr int kStatusTextWidth = 10;

bool IsElementIdentificationError(int code) { return code >= 26007 && code <= 26012; }
// Reported as "ERROR", yet only that short-circuit rating is skipped.
bool IsShortCircuitElementMissing(int code) { return code >= 41000 && code <= 41004; }

// IC19, IC18, contingency, section and execution: the head of every status record.
FormattedRecord StatusRecordHead() {
  FormattedRecord record;
  record.I(CONTROL_FLAGS[19], 7).Text(",").I(CONTROL_FLAGS[18], 7).Text(",");
  record.A(CASE_TAG30, 30).Text(",").A(CASE_TAG10, 10).Text(",").I(CASE_ID, 7).Text(",");
  return record;
}

// Status text, code and study: the end of every status record.
std::string StatusRecordTail(FormattedRecord head, const std::string& statusText, int code) {
  return head.A(statusText, kStatusTextWidth).Text(",").I(code, 7).Text(",").A(CASE_TAG20, 20).Str();
}

void WriteNetworkStatus(int code) {
  STATUS_TEXT = StatusTextOf(code);
  STATUS_CODE = code;
  WRITE_STATUS_RECORD(STATUS_TEXT, STATUS_CODE);
}

}  // namespace

std::string StatusTextOf(int code) {
  if (code == 26000) return kStatusConverged;
  if (code >= 26028 && code <= 26030) return "";
  if (IsErrorCode(code) || IsShortCircuitElementMissing(code)) return kStatusError;
  return kStatusSolvedWithWarnings;
}

bool IsErrorCode(int code) {
  return (code >= 21000 && code <= 21008) || code == 26006 || IsElementIdentificationError(code) ||
         code == 26024 || code == 26025 || code == 26026 || code == 26027;
}

void ResetCaseStatus() {
  STATUS_TEXT = kStatusEmpty;
  STATUS_CODE = 0;
  SOLVED_MARKER = 0;
  ITERATION_COUNT = 0;
}

void WRITE_STATUS_RECORD(const std::string& statusText, int code) {
  switch (NetworkStudyMode()) {
    case 1:
      common::WriteRecord(unit::kNetworkTemperatureStatus, StatusRecordTail(StatusRecordHead(), statusText, code));
      break;
    case 2:
      common::WriteRecord(unit::kNetworkAmpacityStatus,
                          StatusRecordTail(StatusRecordHead().I(FIRST_CABLE_TAG, 7).Text(","), statusText, code));
      if (statusText.rfind(kStatusError, 0) == 0 || SOLVED_MARKER == 1)
        common::WriteRecord(unit::kNetworkAmpacityDetails, StatusRecordHead()
                                                               .I(FIRST_CABLE_TAG, 7)
                                                               .Text(",")
                                                               .F(SYSTEM_FREQUENCY, 5, 1)
                                                               .Text(",")
                                                               .I(CONTROL_FLAGS[4], 3)
                                                               .Text(",")
                                                               .I(ITERATION_COUNT, 3)
                                                               .Text(",")
                                                               .E(BACKFILL_FACTOR, 10, 4)
                                                               .Str());
      break;
    default:
      break;
  }
}

void ReportWarningCode(int code) {
  WRITE_WARNING_CODE(code);
  if (InNetworkStudy()) WriteNetworkStatus(code);
}

int ReportErrorCode(int code) { return ReportErrorCodeWithPair(code, 0, 0); }

int ReportErrorCodeWithPair(int code, int first, int second) {
  WRITE_WARNING_CODE(code);
  if (InNetworkStudy()) {
    WriteNetworkStatus(code);
    return 1;
  }
  if (IsElementIdentificationError(code))
    common::WriteRecord(common::kWarningUnit, common::FreeFormRecord().Add(first).Add(second).Str());
  std::exit(code);
}

void WriteFinalCaseStatus(bool reachedIterationLimit) {
  SOLVED_MARKER = 1;
  if (STATUS_TEXT == kStatusEmpty) {
    STATUS_TEXT = reachedIterationLimit ? kStatusSolvedWithWarnings : kStatusSolved;
    STATUS_CODE = reachedIterationLimit ? kIterationLimitReached : 0;
  }
  WRITE_STATUS_RECORD(STATUS_TEXT, STATUS_CODE);
}

}  // namespace engines::kestw
