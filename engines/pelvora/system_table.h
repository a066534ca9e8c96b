#pragma once
// The print of the linear system in RUN.TXT at the stages IRSL asks for.

#include <vector>

#include "engines/pelvora/fe_solver_run.h"

namespace engines::pelvora {

inline constexpr int kAfterAssembly = 1;
inline constexpr int kAfterHeatSources = 2;
inline constexpr int kBeforeSolution = 16;
inline constexpr int kAfterFactorisation = 17;
inline constexpr int kAfterSolution = 15;

// Writes nothing when IRSL is 0.
void WRITE_SYSTEM_TABLE(int IRSL, int NN, const std::vector<double>& vector, const FeNumbering& numbering, int kind,
                        const std::vector<double>& profile);

}  // namespace engines::pelvora
