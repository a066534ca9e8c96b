#pragma once
// The rows of the network-study reports: the column header of
// "TrnsReport.csv", its case and failure rows, the rows of "TrnsReport2.csv"
// and of the two exposure reports, built from a network-study case record.

#include <string>
#include <vector>

#include "engines/lornw/network_study_case.h"
#include "engines/lornw/trace_flags.h"

namespace engines::lornw {

// Column texts before the row strips them.
std::string IntegerColumn(int value);
// Seven significant digits: fixed from 0.1 up to 10 000 000, else (and for 0) "d.dddddddE+ee".
std::string FreeRealColumn(double value);
std::string TwoDecimalsColumn(double value);

// The columns of each row, as WRITE_NETWORK_ROW takes them.
std::vector<std::string> HeaderColumns();
std::vector<std::string> ColumnNumberColumns();
std::vector<std::string> CaseResultColumns(const TraceFlags& flags, const NetworkStudyCase& record, const std::string& loadId);
std::vector<std::string> CableResultColumns(const TraceFlags& flags, const NetworkStudyCase& record, const std::string& loadId);
std::vector<std::string> ExposureReportColumns(const NetworkStudyCase& record);
std::vector<std::string> PexalExposureColumns(const NetworkStudyCase& record, const std::string& loadId);
std::vector<std::string> FailureColumns(const NetworkStudyCase& record);
// The failure message of a code (its sign ignored); empty for an unknown code.
std::string FailureMessage(int code);

void WRITE_NETWORK_HEADERS(const TraceFlags& flags);
void WRITE_CASE_RESULT_ROW(const TraceFlags& flags, const NetworkStudyCase& record, const std::string& loadId);
void WRITE_CABLE_RESULT_ROWS(const TraceFlags& flags, const NetworkStudyCase& record, const std::string& loadId);
void WRITE_EXPOSURE_REPORT_ROW(const TraceFlags& flags, const NetworkStudyCase& record, const std::string& message);
void WRITE_PEXAL_EXPOSURE_ROW(const TraceFlags& flags, const NetworkStudyCase& record, const std::string& loadId,
                              const std::string& message);
void WRITE_FAILURE_ROW(const TraceFlags& flags, const NetworkStudyCase& record);

}  // namespace engines::lornw
