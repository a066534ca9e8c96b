#pragma once
// The network-study files of a transient run: the trace-flags file, the four
// comma-separated reports and "TOPT6.TXT", opened and closed by their unit
// number, and the two row forms (plain and aligned) every report row takes.

#include <string>
#include <vector>

#include "engines/lornw/trace_flags.h"

namespace engines::lornw {

// 0 when the file of the unit was opened (or the unit has no file), else non-zero.
int OPEN_NETWORK_FILE(const TraceFlags& flags, int unit);
// Closes and keeps the file of the unit; nothing for any other unit.
void CLOSE_NETWORK_FILE(const TraceFlags& flags, int unit);

// Reads the flags from "LumeraTraceFlags.cfg"; all false when it is missing or
// its flag 1 is false.
TraceFlags READ_TRACE_FLAGS();

// The row as it is written: the columns stripped of blanks, joined in the plain
// or the aligned form that the flags select.
std::string NetworkRowLine(const TraceFlags& flags, const std::vector<std::string>& columns);
// The row, then an empty line.
void WRITE_NETWORK_ROW(const TraceFlags& flags, int unit, const std::vector<std::string>& columns);
// The row, then the message (trailing blanks removed) in place of the empty line.
void WRITE_NETWORK_MESSAGE_ROW(const TraceFlags& flags, int unit, const std::vector<std::string>& columns,
                               const std::string& message);

}  // namespace engines::lornw
