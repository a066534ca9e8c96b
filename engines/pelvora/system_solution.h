#pragma once
// The factorisation a run solves with. The sparse LDL' serves normally. The
// profile's own (FACTORIZE_CONDUCTANCE_MATRIX) serves where the system tables
// show its factors, and where the sparse one meets a pivot that is not
// positive: the pivot message then names the equation and the value as the
// profile finds them.

#include <vector>

#include "engines/pelvora/fe_solver_run.h"
#include "engines/pelvora/sparse_ldl_factor.h"

namespace engines::pelvora {

class ConductanceFactor {
 public:
  // Factorises system.matrix. In the profile, its factors are left in
  // system.profile, and a pivot that is not positive stops the run there.
  void Factorise(FeSystem& system, const FeNumbering& numbering, int NN, bool profileFactorsShown);
  // Overwrites the vector (by position, from slot 1) with the solution.
  void Solve(std::vector<double>& vector, FeSystem& system, const FeNumbering& numbering, int NN) const;

 private:
  bool inProfile_ = false;
  SparseLdlFactor sparse_;
};

}  // namespace engines::pelvora
