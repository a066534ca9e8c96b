#pragma once
// The two ways a run ends early. A solver stop is one of the run's own ends
// (its message is already in RUN.TXT or on standard output) and the program
// still exits with 0, since its caller judges the run by TEMPS alone. A model
// the solver cannot use safely (an index outside its storage, a mesh in
// pieces) ends it with a message on standard error and a failure status.

#include <stdexcept>
#include <string>

namespace engines::pelvora {

inline constexpr int kUnusableModelExitStatus = 2;

struct SolverStop {};

class UnusableModel : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engines::pelvora
