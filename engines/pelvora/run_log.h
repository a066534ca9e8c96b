#pragma once
// RUN.TXT: the banner and the step lines of a run.

#include <string>
#include <string_view>

namespace engines::pelvora {

inline constexpr int kFiniteElementBanner = 2;
inline constexpr int kIsothermBanner = 3;

// Writes one record to RUN.TXT.
void WriteRunLog(std::string_view text);
// The 16-line box of kind 2 (finite element analysis) or 3 (isothermal contours).
void WRITE_FE_BANNER(int kind);
// Five blanks and the step's text, then an empty line.
void WriteStepLine(std::string_view text);

}  // namespace engines::pelvora
