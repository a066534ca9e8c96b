// Times whole kestw runs on decks of a 132 kV trefoil: 1000 cases of one
// circuit, one case, and one case of 15 circuits (45 cables) with the closed-form
// loss factors and with the metallic network solved, full reports, and
// the start of /bin/true in the same kind of folder. Not a test: run it by hand
// (engines/kestw/benchmark/run) on a normal disk, not tmpfs.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engines/kestw/tests/rating_decks.h"
#include "testing/temp_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

kestw_test::RatingCase TrefoilCase(int circuits) {
  kestw_test::RatingCase c;
  c.printLevel = 6;
  c.controlItems = {{1, 99}};
  c.leadSheath = true;
  c.voltage = "132000.0";
  const double d = 0.049;  // touching cables
  for (int k = 0; k < circuits; ++k) {
    const double x = (k % 5) * 0.4, y = 1.2 + (k / 5) * 0.4;
    c.cables.push_back({k + 1, 'A', x - d / 2, y});
    c.cables.push_back({k + 1, 'B', x + d / 2, y});
    c.cables.push_back({k + 1, 'C', x, y - 0.866 * d});
  }
  return c;
}

// Seconds of one run of program in folder.
double RunOnce(const std::string& program, const fs::path& folder) {
  const auto start = std::chrono::steady_clock::now();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) != 0) {
    std::fprintf(stderr, "cannot start %s\n", program.c_str());
    std::exit(1);
  }
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed in %s\n", program.c_str(), folder.c_str());
    std::exit(1);
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Deck {
  velcor::testing::TempFolder folder{"kestw-benchmark"};
  explicit Deck(const std::vector<kestw_test::RatingCase>& cases) {
    for (const auto& [name, text] : kestw_test::RatingDeck(cases)) folder.Write(name, text);
  }
};

}  // namespace

int main(int argc, char** argv) {
  const std::string kestw = fs::absolute(argc > 1 ? argv[1] : VELCOR_PROGRAM_DIR "/kestw").string();
  const int runs = argc > 2 ? std::atoi(argv[2]) : 10;
  constexpr int kCases = 1000;
  Deck many(std::vector<kestw_test::RatingCase>(kCases, TrefoilCase(1)));
  Deck single({TrefoilCase(1)});
  Deck large({TrefoilCase(15)});
  kestw_test::RatingCase networkCase = TrefoilCase(15);
  networkCase.controlItems[13] = 1;
  Deck network({networkCase});
  Deck empty({});

  // The single case and /bin/true take turns, so that a machine that slows
  // down or speeds up weighs on both alike; /bin/true runs twice in a row, as
  // the clean-up after an engine run can slow the next start. The larger decks
  // follow, each on its own, as their written megabytes slow what runs next.
  double trueStart = 1e30, singleRun = 1e30, largeRun = 1e30, networkRun = 1e30, manyRun = 1e30;
  for (int round = 0; round < runs; ++round) {
    for (int again = 0; again < 2; ++again) trueStart = std::min(trueStart, RunOnce("/bin/true", empty.folder.Path()));
    singleRun = std::min(singleRun, RunOnce(kestw, single.folder.Path()));
  }
  for (int round = 0; round < runs; ++round) largeRun = std::min(largeRun, RunOnce(kestw, large.folder.Path()));
  for (int round = 0; round < runs; ++round) networkRun = std::min(networkRun, RunOnce(kestw, network.folder.Path()));
  for (int round = 0; round < runs; ++round) manyRun = std::min(manyRun, RunOnce(kestw, many.folder.Path()));
  std::printf("fastest of %d runs of %s\n", runs, kestw.c_str());
  std::printf("/bin/true start                  %8.2f ms\n", 1e3 * trueStart);
  std::printf("one case (3 cables)              %8.2f ms  (%.2f x /bin/true)\n", 1e3 * singleRun,
              singleRun / trueStart);
  std::printf("one case of 45 cables            %8.2f ms\n", 1e3 * largeRun);
  std::printf("one case of 45 cables, network  %8.2f ms\n", 1e3 * networkRun);
  std::printf("%d cases of 3 cables           %8.2f ms  (%.1f us per case)\n", kCases, 1e3 * manyRun,
              1e6 * (manyRun - singleRun) / (kCases - 1));
  return 0;
}
