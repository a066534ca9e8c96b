#pragma once
// The warning file of an engine run (channel 21): one code per record.

namespace engines::common {

inline constexpr int kWarningUnit = 21;

// Writes the code right-aligned in five columns ("    0", "26000").
void WRITE_WARNING_CODE(int code);

}  // namespace engines::common
