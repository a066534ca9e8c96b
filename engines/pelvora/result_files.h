#pragma once
// The solved node temperatures: the final table in RUN.TXT, rova.grd for
// plotting, and TEMPS, which the finite-element library reads back.

#include <string>

#include "engines/pelvora/fe_solver_run.h"

namespace engines::pelvora {

void WRITE_FINAL_TEMPERATURES(const FeModel& model, const std::vector<double>& temperatures);
// Rewrites rova.grd from its beginning and cuts it after its last line.
void WritePlotFile(const FeModel& model, const std::vector<double>& temperatures);
// Four temperatures to a line, each as 2 blanks and F8.2, from TEMPS's beginning.
void WriteTemps(int NN, const std::vector<double>& temperatures);
// A real of a free-format line: 15 columns, seven significant digits.
std::string FreeFormatReal(double value);

}  // namespace engines::pelvora
