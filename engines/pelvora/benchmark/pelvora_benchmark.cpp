// Times the solver's steps on a generated GRID: a soil rectangle 10 m wide and
// 5 m deep, three cables in trefoil at 1 m, the surface convecting to 20 °C
// and the bottom held at 20 °C. Prints the times, the profile size and, when
// built with CHOLMOD, the times of a sparse Cholesky of the same matrix.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engines/common/channel.h"
#include "engines/pelvora/conductance_matrix.h"
#include "engines/pelvora/fe_flags.h"
#include "engines/pelvora/model_input.h"
#include "engines/pelvora/node_numbering.h"
#include "engines/pelvora/profile_solution.h"
#include "engines/pelvora/result_files.h"
#include "engines/pelvora/solver_sequence.h"

#ifdef PELVORA_BENCHMARK_CHOLMOD
#include <cholmod.h>
#endif

using namespace engines::pelvora;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

void WriteGrid(const std::string& path, int nx, int ny) {
  const double width = 10.0, depth = 5.0, cableRadius = 0.05;
  const double cables[3][2] = {{5.0, -1.0}, {5.1, -1.0}, {5.05, -0.9134}};
  auto nodeX = [&](int i) { return width * i / nx; };
  auto nodeY = [&](int j) { return -depth + depth * j / ny; };
  auto node = [&](int i, int j) { return j * (nx + 1) + i + 1; };
  std::vector<std::string> elements, boundaries, heats;
  char line[160];
  int element = 0;
  const double cellArea = (width / nx) * (depth / ny) / 2.0;
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i)
      for (int half = 0; half < 2; ++half) {
        const int a = node(i, j), b = half == 0 ? node(i + 1, j) : node(i + 1, j + 1),
                  c = half == 0 ? node(i + 1, j + 1) : node(i, j + 1);
        const double cx = (nodeX(i) + nodeX(i + 1) + (half == 0 ? nodeX(i + 1) : nodeX(i))) / 3.0;
        const double cy = (nodeY(j) + (half == 0 ? nodeY(j) : nodeY(j + 1)) + nodeY(j + 1)) / 3.0;
        double k = 1.0;
        ++element;
        for (const auto& cable : cables)
          if (std::hypot(cx - cable[0], cy - cable[1]) < cableRadius) {
            k = 0.3;
            // 30 W/m per cable, spread by area over its disc.
            std::snprintf(line, sizeof line, "3 %d %.4f", element, 30.0 * cellArea / (M_PI * cableRadius * cableRadius));
            heats.push_back(line);
          }
        std::snprintf(line, sizeof line, "1 %d %d %d %d %.4f", element, a, b, c, k);
        elements.push_back(line);
        if (half == 0 && j == 0) {
          std::snprintf(line, sizeof line, "2 %d 1 20.0000 20.0000 0.0000 1", element);
          boundaries.push_back(line);
        }
        if (half == 1 && j == ny - 1) {
          std::snprintf(line, sizeof line, "2 %d 2 0.0000 10.0000 20.0000 3", element);
          boundaries.push_back(line);
        }
      }
  std::ofstream out(path, std::ios::binary);
  const int edges = nx * (ny + 1) + (nx + 1) * ny + nx * ny;
  out << (nx + 1) * (ny + 1) << ", " << elements.size() << ", " << edges << ", " << boundaries.size() << ", "
      << heats.size() << ", 0\r\n";
  for (int j = 0; j <= ny; ++j)
    for (int i = 0; i <= nx; ++i) {
      std::snprintf(line, sizeof line, "0 %d %.6f %.6f\r\n", node(i, j), nodeX(i), nodeY(j));
      out << line;
    }
  for (const auto* records : {&elements, &boundaries, &heats})
    for (const std::string& record : *records) out << record << "\r\n";
  out << "9\r\n";
}

#ifdef PELVORA_BENCHMARK_CHOLMOD
// The assembled matrix (upper triangle, nonzeros of the profile) solved by CHOLMOD.
void CholmodYardstick(const FeSolverRun& run, const std::vector<double>& rightHandSide,
                      const std::vector<double>& profileSolution) {
  const int NN = run.model.NN;
  const auto& MAXA = run.numbering.MAXA;
  const auto& a = run.system.profile;
  cholmod_common common;
  cholmod_start(&common);
  size_t nonzeros = 0;
  for (size_t address = 1; address < a.size(); ++address) nonzeros += a[address] != 0.0;
  cholmod_sparse* A = cholmod_allocate_sparse(Slot(NN), Slot(NN), nonzeros, 1, 1, 1, CHOLMOD_REAL, &common);
  auto* columnStart = static_cast<int*>(A->p);
  auto* rows = static_cast<int*>(A->i);
  auto* values = static_cast<double*>(A->x);
  int at = 0;
  for (int j = 1; j <= NN; ++j) {
    columnStart[j - 1] = at;
    for (int address = MAXA[Slot(j) + 1] - 1; address >= MAXA[Slot(j)]; --address) {  // rows ascending
      if (a[Slot(address)] == 0.0) continue;
      rows[at] = j - (address - MAXA[Slot(j)]) - 1;
      values[at++] = a[Slot(address)];
    }
  }
  columnStart[NN] = at;
  cholmod_dense* b = cholmod_zeros(Slot(NN), 1, CHOLMOD_REAL, &common);
  for (int n = 1; n <= NN; ++n) static_cast<double*>(b->x)[n - 1] = rightHandSide[Slot(n)];

  std::printf("CHOLMOD yardstick: %zu nonzeros in the upper triangle\n", nonzeros);
  for (int supernodal : {CHOLMOD_SUPERNODAL, CHOLMOD_SIMPLICIAL}) {
    common.supernodal = supernodal;
    auto start = Clock::now();
    cholmod_factor* L = cholmod_analyze(A, &common);
    const double analyse = Seconds(start);
    start = Clock::now();
    cholmod_factorize(A, L, &common);
    const double factorise = Seconds(start);
    start = Clock::now();
    cholmod_dense* x = cholmod_solve(CHOLMOD_A, L, b, &common);
    const double solve = Seconds(start);
    double largest = 0.0;
    for (int n = 1; n <= NN; ++n)
      largest = std::max(largest, std::fabs(static_cast<double*>(x->x)[n - 1] - profileSolution[Slot(n)]));
    std::printf("  %s: factor %.0f nonzeros\n", supernodal == CHOLMOD_SUPERNODAL ? "supernodal" : "simplicial",
                common.lnz);
    std::printf("    analyse (ordering) %8.3f s\n    factorise          %8.3f s\n    solve              %8.3f s\n",
                analyse, factorise, solve);
    std::printf("    largest difference from the profile solution: %.3g K\n", largest);
    cholmod_free_dense(&x, &common);
    cholmod_free_factor(&L, &common);
  }
  cholmod_free_dense(&b, &common);
  cholmod_free_sparse(&A, &common);
  cholmod_finish(&common);
}
#endif

}  // namespace

int main(int argc, char** argv) {
  const int nx = argc > 1 ? std::atoi(argv[1]) : 447;
  const int ny = argc > 2 ? std::atoi(argv[2]) : 223;
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp ? tmp : "/tmp") + "/pelvora-benchmark-XXXXXX";
  std::vector<char> folder(pattern.begin(), pattern.end());
  folder.push_back('\0');
  if (!mkdtemp(folder.data())) return 1;
  std::filesystem::current_path(folder.data());
  {
    std::ofstream flags("FLAGS", std::ios::binary);
    flags << "0 0 0 0\r\n0\r\n";
  }
  auto start = Clock::now();
  WriteGrid("GRID", nx, ny);
  std::printf("GRID of %d x %d cells written in %.3f s\n", nx, ny, Seconds(start));

  auto run = std::make_unique<FeSolverRun>();
  FeModel& model = run->model;
  FeNumbering& numbering = run->numbering;
  FeSystem& system = run->system;
  OpenSolverFiles();

  start = Clock::now();
  READ_FE_FLAGS(run->options);
  READ_FE_GRID_HEADER(model);
  READ_FE_GRID(model);
  CheckModelIndices(model);
  const double reading = Seconds(start);

  start = Clock::now();
  BUILD_CONNECTION_ARRAY(model, numbering);
  REORDER_NODES(model, numbering);
  SET_DIAGONAL_ADDRESSES(model.NN, numbering);
  const double numberingTime = Seconds(start);

  start = Clock::now();
  FORM_CONDUCTANCE_MATRIX(model, numbering, system);
  const double conductances = Seconds(start);
  start = Clock::now();
  INSERT_HEAT_SOURCES(model, numbering, system);
  system.temperatures = system.rightHandSide;
  INSERT_BOUNDARY_CONDITIONS(model, numbering, system);
  const double boundaries = Seconds(start);

#ifdef PELVORA_BENCHMARK_CHOLMOD
  const std::vector<double> assembled = system.profile;
  const std::vector<double> loads = system.temperatures;
#endif
  start = Clock::now();
  FACTORIZE_CONDUCTANCE_MATRIX(system.temperatures, numbering.MAXA, model.NN, kFactorise, system.profile);
  const double factorisation = Seconds(start);
  start = Clock::now();
  FACTORIZE_CONDUCTANCE_MATRIX(system.temperatures, numbering.MAXA, model.NN, kSolve, system.profile);
  const double solution = Seconds(start);
  const std::vector<double> byPosition = system.temperatures;

  start = Clock::now();
  RESTORE_USER_ORDER(system.temperatures, system.rightHandSide, model.NN, numbering.positionOfUser);
  COPY_TEMPERATURES(system.rightHandSide, system.temperatures, model.NN);
  WritePlotFile(model, system.temperatures);
  WriteTemps(model.NN, system.temperatures);
  const double writing = Seconds(start);

  double hottest = -1e30;
  for (int n = 1; n <= model.NN; ++n) hottest = std::max(hottest, system.temperatures[Slot(n)]);
  const long long profileSize = numbering.MAXA[Slot(model.NN) + 1] - 1;
  std::printf("%d nodes, %d elements, %d boundary and %d heat-source records\n", model.NN, model.NL, model.LR,
              model.LH);
  std::printf("profile: %lld entries (%.1f MB of doubles), largest column band width %d\n", profileSize,
              static_cast<double>(profileSize) * 8.0 / 1e6, numbering.bandWidth);
  std::printf("  reading            %8.3f s\n  numbering          %8.3f s\n  assembly           %8.3f s"
              " (conductances %.3f s, heat sources and boundaries %.3f s)\n"
              "  factorisation      %8.3f s\n  solution           %8.3f s\n  result files       %8.3f s\n",
              reading, numberingTime, conductances + boundaries, conductances, boundaries, factorisation, solution,
              writing);
  std::printf("hottest node %.2f degC\n", hottest);

#ifdef PELVORA_BENCHMARK_CHOLMOD
  system.profile = assembled;
  CholmodYardstick(*run, loads, byPosition);
#else
  (void)byPosition;
  std::printf("(built without CHOLMOD: install libsuitesparse-dev for the yardstick)\n");
#endif
  engines::common::CloseAllChannels();
  std::filesystem::current_path("/");
  std::filesystem::remove_all(folder.data());
  return 0;
}
