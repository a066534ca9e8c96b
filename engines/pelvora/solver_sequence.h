#pragma once
// One run of the solver on the files of the current folder.

#include "engines/pelvora/fe_solver_run.h"

namespace engines::pelvora {

// Opens FLAGS, GRID, STRUCT, CONTOUR, TEMPS, NODTEM and RUN.TXT (each kept
// as it is, or created empty), runs the whole sequence and closes the files.
// Returns the exit status: 0 after a whole run and after the run's own
// stops; a model the solver cannot use gives a message on standard error and
// a failure status.
int FE_SOLVER_MAIN(FeSolverRun& run);
// Opens the seven files of a run on their channels, in that order.
void OpenSolverFiles();
// The steps from the banner to the result files.
void SOLVE_FINITE_ELEMENT_MODEL(FeSolverRun& run);

}  // namespace engines::pelvora
