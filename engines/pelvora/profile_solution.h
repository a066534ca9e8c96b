#pragma once
// The active-column LDLT factorisation of the profile, in place, and the
// solution with its factors; the temperatures back in user node order.

#include <vector>

namespace engines::pelvora {

inline constexpr int kFactorise = 1;
inline constexpr int kSolve = 2;

// Mode 1 factorises the profile (a pivot of 0 or less, or one that is not a
// number, writes the pivot message to RUN.TXT and stops the run); mode 2 and
// above solve, overwriting the vector with the solution.
void FACTORIZE_CONDUCTANCE_MATRIX(std::vector<double>& vector, const std::vector<int>& MAXA, int NN, int mode,
                                  std::vector<double>& profile);
// target(k) = byPosition(position of k) for each user node k.
void RESTORE_USER_ORDER(const std::vector<double>& byPosition, std::vector<double>& target, int NN,
                        const std::vector<int>& positionOfUser);
void COPY_TEMPERATURES(const std::vector<double>& source, std::vector<double>& target, int NN);

}  // namespace engines::pelvora
