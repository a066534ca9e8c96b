#pragma once
// The GeneralData items read alike from an execution's study-header row by
// the local loader and by the opening of a network section.

#include <QtCore/QVariantList>

namespace velcor::execution {

class ExecutionRow;

// The soil (items 11 and 12), the duct bank's size, soil, code and duct
// soil (25, 26, 29 to 31), its id, depth reference and name (44, 45, 32).
void ReadGroundAndDuctbank(const ExecutionRow& study, QVariantList& generalData);
// Items 33 to 42 from a study or duct-bank library row; a second offset of 0
// is the first one.
void CopyDuctGeometry(const ExecutionRow& row, QVariantList& generalData);
// Items 78 to 86: a tolerance, step or iteration count of 0 takes its
// default, and every print choice but 7 is 6.
void ReadSolverSettings(const ExecutionRow& study, QVariantList& generalData);
// The cables-in-air arrangement, wind and length (item 20's first three),
// shading and sun, moisture migration (63 to 68) and item 19.
void ReadSurroundings(const ExecutionRow& study, QVariantList& generalData);
// The external heat source: its kind (47 to 50), place and size, transient
// flag, library id and scale, and item 46.
void ReadHeatSource(const ExecutionRow& study, QVariantList& generalData);

}  // namespace velcor::execution
