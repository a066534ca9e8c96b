// Times kestw on multi-case decks of 3, 12 and 45 buried cables (mode 1, flat
// circuits 0.2 m apart in rows 0.3 m apart). Not a test: run it by hand on a
// quiet machine; it prints cases per second and the time per case.
#include <chrono>
#include <cstdio>

#include "engines/kestw/tests/rating_decks.h"
#include "testing/program_run.h"

namespace {

kestw_test::RatingCase CaseOf(int cables) {
  kestw_test::RatingCase c;
  c.printLevel = 5;
  for (int i = 0; i < cables; ++i) {
    const int circuit = i / 3 + 1;
    const int row = (circuit - 1) / 5;
    const double x = ((circuit - 1) % 5) * 0.8 + (i % 3) * 0.2;
    c.cables.push_back({circuit, static_cast<char>('A' + i % 3), x, 1.0 + 0.3 * row});
  }
  return c;
}

}  // namespace

int main() {
  constexpr int kCases = 40;
  std::printf("cables  cases  seconds  cases/s  ms/case\n");
  for (int cables : {3, 12, 45}) {
    velcor::testing::ProgramRequest request;
    request.program = "kestw";
    request.inputFiles = kestw_test::RatingDeck(std::vector<kestw_test::RatingCase>(kCases, CaseOf(cables)));
    request.timeout = std::chrono::minutes(5);
    const auto start = std::chrono::steady_clock::now();
    const auto run = velcor::testing::RunProgram(request);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (run.exitStatus != 0) {
      std::printf("kestw failed with %d\n%s\n", run.exitStatus, run.standardError.c_str());
      return 1;
    }
    std::printf("%6d  %5d  %7.3f  %7.1f  %7.2f\n", cables, kCases, seconds, kCases / seconds, 1000 * seconds / kCases);
  }
  return 0;
}
