// A stand-in of the finite-element library for the engine's tests, with its
// entry: in the current folder it notes each call in Q7CALLS.TXT and takes from
// Q7STANDIN.TXT the stage to return (first line) and, for stage 0, the lines of
// Q7_OUT.DAT (the rest).

#include <fstream>
#include <sstream>
#include <string>

extern "C" __attribute__((visibility("default"))) int Q7ROVA_Run(void) {
  std::ofstream("Q7CALLS.TXT", std::ios::app) << "called\n";
  std::ifstream choice("Q7STANDIN.TXT", std::ios::binary);
  int stage = 2;
  std::string line;
  if (!std::getline(choice, line)) return stage;
  stage = std::stoi(line);
  if (stage != 0) return stage;
  std::ostringstream rest;
  rest << choice.rdbuf();
  std::ofstream("Q7_OUT.DAT", std::ios::binary) << rest.str();
  return 0;
}
