/*
 * Chooses between the sparse and the profile factorisation once, in Factorise, and sends each
 * later Solve the same way.
 */
#include "engines/pelvora/system_solution.h"

#include "engines/pelvora/profile_solution.h"

namespace engines::pelvora {

void ConductanceFactor::Factorise(FeSystem& system, const FeNumbering& numbering, int NN, bool profileFactorsShown) {
  inProfile_ = profileFactorsShown || !sparse_.Factorise(system.matrix);
  if (!inProfile_) return;
  // The sparse attempt only read system.matrix, so the profile starts from the assembled values;
  // the unusable sparse factors are dropped first.
  sparse_ = SparseLdlFactor();
  system.profile = system.matrix.Profile(numbering.MAXA);
  std::vector<double> unused;
  FACTORIZE_CONDUCTANCE_MATRIX(unused, numbering.MAXA, NN, kFactorise, system.profile);
}

void ConductanceFactor::Solve(std::vector<double>& vector, FeSystem& system, const FeNumbering& numbering,
                              int NN) const {
  if (inProfile_)
    FACTORIZE_CONDUCTANCE_MATRIX(vector, numbering.MAXA, NN, kSolve, system.profile);
  else
    sparse_.Solve(vector);
}

}  // namespace engines::pelvora
