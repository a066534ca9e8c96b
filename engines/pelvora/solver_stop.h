#pragma once
// The two ways a run ends early. A solver stop is one of the run's own ends
// (a count beyond its limit, a conductance matrix that is not positive
// definite): its message is already in RUN.TXT or on standard output, and
// the program exits with 1, since the run wrote no temperatures (its caller
// judges the run by TEMPS, but a status of 0 would tell anyone else that it
// solved). A model the solver cannot use safely (an index outside its
// storage, a mesh in pieces, a file far larger than any model) ends it with
// a message on standard error and status 2.

#include <stdexcept>
#include <string>

namespace engines::pelvora {

inline constexpr int kSolverStopExitStatus = 1;
inline constexpr int kUnusableModelExitStatus = 2;

struct SolverStop {};

class UnusableModel : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engines::pelvora
