#pragma once
// How the steady-state engine reports: every warning and error is a code in
// SSTATE.WRN; in a network study each code also gives a status record of the
// case, and every case ends with a final status record.

#include <string>

#include "engines/common/record_format.h"
#include "engines/common/warning_code.h"

namespace engines::kestw {

struct SteadyStateRun;

using common::WRITE_WARNING_CODE;

inline constexpr const char* kStatusEmpty = "EMPTY";
inline constexpr const char* kStatusSolved = "SOLVED";
inline constexpr const char* kStatusSolvedWithWarnings = "SOLVED(W)";
inline constexpr const char* kStatusError = "ERROR";
inline constexpr const char* kStatusConverged = "CONVERGED";

struct StatusRecordsState {
  // The status of the current case (network studies), reset at the start of every case.
  std::string STATUS_TEXT = kStatusEmpty;  // 10 characters
  int STATUS_CODE = 0;
  int SOLVED_MARKER = 0;    // 1 once the case's iteration has ended
  int ITERATION_COUNT = 0;
  // Values of the case that the ampacity detail record carries; set by the
  // installation input and the backfill factor of the case.
  int FIRST_CABLE_TAG = 0;       // network field of the first installed cable
  double BACKFILL_FACTOR = 0.0;  // Gb of the case, 0 without backfill
  // The code of a failed case whose unread deck records could not be read past;
  // every later case of the network study fails with it (0: the deck is in step).
  int DECK_OUT_OF_STEP_CODE = 0;
};

inline constexpr int kIterationLimitReached = 26031;

// The status text that a code stands for in a network study ("SOLVED(W)", "ERROR",
// "CONVERGED"); empty for the driver's codes, which have none.
std::string StatusTextOf(int code);
// True for the codes that end the run (or, in a network study, the case).
bool IsErrorCode(int code);

void ResetCaseStatus(SteadyStateRun& run);

// IC19, IC18, contingency, section and execution, each followed by a comma: the
// head of every record a network study receives.
common::FormattedRecord NetworkRecordHead(SteadyStateRun& run);

// Writes the status record of the current case to the status file of the
// network-study mode (and the detail record where it belongs); nothing outside one.
void WRITE_STATUS_RECORD(SteadyStateRun& run, const std::string& statusText, int code);

// A warning: its code, and its status record in a network study; the run goes on.
void ReportWarningCode(SteadyStateRun& run, int code);
// An error: its code; outside a network study the process ends with the code as
// its exit status; in a network study the "ERROR" status record is written and 1
// is returned, so that the callers abandon the case.
int ReportErrorCode(SteadyStateRun& run, int code);
// As ReportErrorCode, for the element errors whose message shows two numbers:
// outside a network study those follow the code as one free-form record.
int ReportErrorCodeWithPair(SteadyStateRun& run, int code, int first, int second);

// Data the formulas cannot rate (a cable above the surface, two cables at one
// place, a diameter of 0): the message, naming the cable, type or field, goes to
// the console, then the code ends the run as an error does (in a network study
// only the case, and 1 is returned).
inline constexpr int kDataCannotBeRated = 21002;
// A deck file that cannot be read: a record missing or unreadable, a record or
// a file far longer than any deck (the console names the file).
inline constexpr int kDeckCannotBeRead = 21009;
int RefuseData(SteadyStateRun& run, const std::string& message);
// A value as a refusal message shows it: the shortest text that reads back equal.
std::string RefusedValueText(double value);
// A deck value against its range: 0 inside it, else RefuseData with
// "<field> <value> IS NOT BETWEEN <low> AND <high>" (field names the file and value).
int RefuseOutsideRange(SteadyStateRun& run, const std::string& field, double value, double low, double high);

// A network-study case after one that left the deck out of step: a console line,
// then the "ERROR" status with DECK_OUT_OF_STEP_CODE.
void RefuseCaseAfterLostDeckPosition(SteadyStateRun& run);

// Final status of a case in a network study, after its iteration.
void WriteFinalCaseStatus(SteadyStateRun& run, bool reachedIterationLimit);

}  // namespace engines::kestw
