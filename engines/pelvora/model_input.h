#pragma once
// GRID: the header that sizes the run's storage, and the node, element,
// boundary, heat-source and isotherm-level records.

#include "engines/pelvora/fe_solver_run.h"

namespace engines::pelvora {

// Reads the header, sets the room of every array and all counts to 0.
// Returns the sixth header value (the isotherm level count as written).
int READ_FE_GRID_HEADER(FeModel& model);
// Reads the records up to the end record. A count beyond its room writes the
// limit message on standard output and stops the run (exit status 0).
void READ_FE_GRID(FeModel& model);
// Refuses corner numbers outside the nodes read and record elements outside
// the elements read: the assembly would index past its storage.
void CheckModelIndices(const FeModel& model);
// Refuses (UnusableModel) a boundary temperature below absolute zero or above
// 10 000 degC: a held temperature of a type-1 record or the ambient of a
// convection record. The solution would take it as it stands and give nodes
// colder than anything can be, or tens of thousands of degrees.
void CheckBoundaryTemperatures(const FeModel& model);

}  // namespace engines::pelvora
