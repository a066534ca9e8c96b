#pragma once
// The linear system of steady heat conduction per metre of length: the
// conductances of the linear triangles, the heat sources and the boundary
// conditions, by equation position in the sparse matrix of the run.

#include "engines/pelvora/fe_solver_run.h"

namespace engines::pelvora {

// Lays out the matrix of the elements' node pairs, adds every element's
// conductances, stores the element areas and clears the right-hand side.
void FORM_CONDUCTANCE_MATRIX(FeModel& model, const FeNumbering& numbering, FeSystem& system);
// One third of each record's heat to each corner of its element.
void INSERT_HEAT_SOURCES(const FeModel& model, const FeNumbering& numbering, FeSystem& system);
// Each boundary record in file order, on the matrix and the temperature vector.
void INSERT_BOUNDARY_CONDITIONS(const FeModel& model, const FeNumbering& numbering, FeSystem& system);

}  // namespace engines::pelvora
