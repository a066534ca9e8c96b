#pragma once
// Equation positions of the nodes, the column heights of the matrix profile
// and its diagonal addresses; the numbering saved to and read from STRUCT.

#include "engines/pelvora/fe_solver_run.h"

namespace engines::pelvora {

// Lists each node's neighbours (in order of first appearance over the
// elements in file order) in the connection array. An array too small for
// the mesh writes the size message to RUN.TXT and stops the run.
void BUILD_CONNECTION_ARRAY(const FeModel& model, FeNumbering& numbering);
// Reverse breadth-first numbering from the highest node number.
void REORDER_NODES(const FeModel& model, FeNumbering& numbering);
// Position = user node number.
void KEEP_USER_NODE_ORDER(const FeModel& model, FeNumbering& numbering);
// Numbering option 0 or 2; any other option cannot number the mesh.
void NumberNodes(int numberingOption, const FeModel& model, FeNumbering& numbering);
// The numbering table in RUN.TXT.
void WRITE_REORDERING_TABLE(const FeModel& model, const FeNumbering& numbering);
void SET_DIAGONAL_ADDRESSES(int NN, FeNumbering& numbering);

// STRUCT record 1 (position-to-user map) and record 2 (MAXA), from its beginning.
void SaveNumbering(int NN, const FeNumbering& numbering);
// Reads both records and sets the user-to-position map; a numbering that
// does not fit the mesh is refused.
void ReadSavedNumbering(int NN, FeNumbering& numbering);

}  // namespace engines::pelvora
