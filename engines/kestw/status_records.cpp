#include "engines/kestw/status_records.h"

#include <charconv>
#include <cstdio>

#include "engines/common/channel.h"
#include "engines/common/run_end.h"
#include "engines/common/record_format.h"
#include "engines/kestw/cable_flags.h"
#include "engines/kestw/file_set.h"
#include "engines/kestw/run_control.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {


namespace {

using common::FormattedRecord;

constexpr int kStatusTextWidth = 10;

bool IsElementIdentificationError(int code) { return code >= 26007 && code <= 26012; }
// Reported as "ERROR", yet only that short-circuit rating is skipped.
bool IsShortCircuitElementMissing(int code) { return code >= 41000 && code <= 41004; }

// Status text, code and study: the end of every status record.
std::string StatusRecordTail(SteadyStateRun& run, FormattedRecord head, const std::string& statusText, int code) {
  return std::string(head.A(statusText, kStatusTextWidth).Text(",").I(code, 7).Text(",").A(run.CASE_TAG20, 20).Str());
}

void WriteNetworkStatus(SteadyStateRun& run, int code) {
  run.STATUS_TEXT = StatusTextOf(code);
  run.STATUS_CODE = code;
  WRITE_STATUS_RECORD(run, run.STATUS_TEXT, run.STATUS_CODE);
}

}  // namespace

common::FormattedRecord NetworkRecordHead(SteadyStateRun& run) {
  FormattedRecord record;
  record.I(run.CONTROL_FLAGS[kIcNetworkId19], 7).Text(",").I(run.CONTROL_FLAGS[kIcNetworkId18], 7).Text(",");
  record.A(run.CASE_TAG30, 30).Text(",").A(run.CASE_TAG10, 10).Text(",").I(run.CASE_ID, 7).Text(",");
  return record;
}

std::string StatusTextOf(int code) {
  if (code == 26000) return kStatusConverged;
  if (code >= 26028 && code <= 26030) return "";
  if (IsErrorCode(code) || IsShortCircuitElementMissing(code)) return kStatusError;
  return kStatusSolvedWithWarnings;
}

bool IsErrorCode(int code) {
  return (code >= 21000 && code <= kDeckCannotBeRead) || code == 26006 || IsElementIdentificationError(code) ||
         code == 26024 || code == 26025 || code == 26026 || code == 26027;
}

void ResetCaseStatus(SteadyStateRun& run) {
  run.STATUS_TEXT = kStatusEmpty;
  run.STATUS_CODE = 0;
  run.SOLVED_MARKER = 0;
  run.ITERATION_COUNT = 0;
}

void WRITE_STATUS_RECORD(SteadyStateRun& run, const std::string& statusText, int code) {
  switch (NetworkStudyMode(run)) {
    case 1:
      common::WriteRecord(unit::kNetworkTemperatureStatus, StatusRecordTail(run, NetworkRecordHead(run), statusText, code));
      break;
    case 2:
      common::WriteRecord(unit::kNetworkAmpacityStatus,
                          StatusRecordTail(run, NetworkRecordHead(run).I(run.FIRST_CABLE_TAG, 7).Text(","), statusText, code));
      if (statusText.rfind(kStatusError, 0) == 0 || run.SOLVED_MARKER == 1)
        common::WriteRecord(unit::kNetworkAmpacityDetails, NetworkRecordHead(run)
                                                               .I(run.FIRST_CABLE_TAG, 7)
                                                               .Text(",")
                                                               .F(run.SYSTEM_FREQUENCY, 5, 1)
                                                               .Text(",")
                                                               .I(run.CONTROL_FLAGS[kIcResistanceOption], 3)
                                                               .Text(",")
                                                               .I(run.ITERATION_COUNT, 3)
                                                               .Text(",")
                                                               .E(run.BACKFILL_FACTOR, 10, 4)
                                                               .Str());
      break;
    default:
      break;
  }
}

void ReportWarningCode(SteadyStateRun& run, int code) {
  if (run.TRIAL_SOLVE) return;
  WRITE_WARNING_CODE(code);
  if (InNetworkStudy(run)) WriteNetworkStatus(run, code);
}

int ReportErrorCode(SteadyStateRun& run, int code) { return ReportErrorCodeWithPair(run, code, 0, 0); }

int RefuseData(SteadyStateRun& run, const std::string& message) {
  std::fputs(("  ERROR! " + message + "\n").c_str(), stdout);
  std::fflush(stdout);
  return ReportErrorCode(run, kDataCannotBeRated);
}

std::string RefusedValueText(double value) {
  char buffer[32];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

int RefuseOutsideRange(SteadyStateRun& run, const std::string& field, double value, double low, double high) {
  if (value >= low && value <= high) return 0;
  return RefuseData(run, field + " " + RefusedValueText(value) + " IS NOT BETWEEN " + RefusedValueText(low) + " AND " +
                             RefusedValueText(high));
}

int ReportErrorCodeWithPair(SteadyStateRun& run, int code, int first, int second) {
  WRITE_WARNING_CODE(code);
  if (InNetworkStudy(run)) {
    WriteNetworkStatus(run, code);
    return 1;
  }
  if (IsElementIdentificationError(code))
    common::WriteRecord(common::kWarningUnit, common::FreeFormRecord().Add(first).Add(second).Str());
  common::EndProcess(code);
}

void RefuseCaseAfterLostDeckPosition(SteadyStateRun& run) {
  std::fputs(("  ERROR! CASE " + std::to_string(run.CASE_ID) +
              " NOT RATED: AN EARLIER CASE FAILED WHERE ITS DECK RECORDS COULD NOT BE READ PAST\n").c_str(),
             stdout);
  std::fflush(stdout);
  ReportErrorCode(run, run.DECK_OUT_OF_STEP_CODE);
}

void WriteFinalCaseStatus(SteadyStateRun& run, bool reachedIterationLimit) {
  run.SOLVED_MARKER = 1;
  if (run.STATUS_TEXT == kStatusEmpty) {
    run.STATUS_TEXT = reachedIterationLimit ? kStatusSolvedWithWarnings : kStatusSolved;
    run.STATUS_CODE = reachedIterationLimit ? kIterationLimitReached : 0;
  }
  WRITE_STATUS_RECORD(run, run.STATUS_TEXT, run.STATUS_CODE);
}

}  // namespace engines::kestw
