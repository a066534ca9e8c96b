#pragma once
// The whole transient run: run files, input checks, engine defaults, the
// cases and the end of the run.

#include <string>

#include "engines/lornw/transient_run.h"

namespace engines::lornw {

inline constexpr int kStartCode = 123;
inline constexpr const char* kStartText = "Testing...";

void RUN_TRANSIENT_ENGINE(TransientRun& run, int startCode, const std::string& startText);

// The status field at the start: the start text, the start code plus 100 in
// five digits, a NUL and blanks, cut to the field length.
std::string StartStatusField(int startCode, const std::string& startText);
// "Lorn - End", a NUL and blanks.
std::string EndStatusField();

}  // namespace engines::lornw
