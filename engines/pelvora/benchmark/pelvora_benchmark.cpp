// Times the solver's steps on a generated GRID: a soil rectangle 10 m wide and
// 5 m deep, three cables in trefoil at 1 m, the surface convecting to 20 °C
// and the bottom held at 20 °C. Prints the times of the steps, the time and
// largest resident size of the whole program (--program=PATH), the profile's own
// solution for comparison (--profile), and SuperLU's time on the same system
// (scipy, by /usr/bin/python3) with the ratio.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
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
#include "engines/pelvora/sparse_ldl_factor.h"


using namespace engines::pelvora;

namespace {

using Clock = std::chrono::steady_clock;

// Elapsed wall time, not processor time; the steady clock is not disturbed when the system time is
// adjusted.
double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// Cuts each of the nx by ny cells into two triangles along the diagonal from lower left to upper
// right. The element, boundary and heat records are collected first because the header line,
// written before them, needs their counts. Both nx and ny must be positive, as they are divisors.
void WriteGrid(const std::string& path, int nx, int ny) {
  const double width = 10.0, depth = 5.0, cableRadius = 0.05;
  // Centres with y negative below the surface. They lie about 0.1 m apart, twice the radius, so
  // the three discs touch.
  const double cables[3][2] = {{5.0, -1.0}, {5.1, -1.0}, {5.05, -0.9134}};
  auto nodeX = [&](int i) { return width * i / nx; };
  auto nodeY = [&](int j) { return -depth + depth * j / ny; };
  // Numbers nodes from 1, row by row from the bottom: with nx = 447 a row has 448 nodes, so the
  // second row starts at 449.
  auto node = [&](int i, int j) { return j * (nx + 1) + i + 1; };
  std::vector<std::string> elements, boundaries, heats;
  char line[160];
  int element = 0;
  // Area of one triangle, half a cell. On the default grid it is about 0.000251 m2, so a cable
  // element gets 30 * 0.000251 / 0.00785, about 0.96 W/m.
  const double cellArea = (width / nx) * (depth / ny) / 2.0;
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i)
      for (int half = 0; half < 2; ++half) {
        // Both halves list their corners counterclockwise, which gives their areas the same sign.
        const int a = node(i, j), b = half == 0 ? node(i + 1, j) : node(i + 1, j + 1),
                  c = half == 0 ? node(i + 1, j + 1) : node(i, j + 1);
        // The centroid decides whether the whole triangle counts as cable or soil, so a disc is
        // approximated by complete elements and its total heat comes only close to 30 W/m. The
        // corner that differs between the halves is picked by the conditional.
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
        // In the bottom row the first half has its side a-b on the lower edge; in the top row the
        // second half has its side b-c on the surface. Each edge thus gives nx records, and the
        // left and right sides get none.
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
  // Horizontal, vertical and diagonal edges in turn: a grid of 2 by 1 cells has 4 + 3 + 2 = 9.
  const int edges = nx * (ny + 1) + (nx + 1) * ny + nx * ny;
  out << (nx + 1) * (ny + 1) << ", " << elements.size() << ", " << edges << ", " << boundaries.size() << ", "
      << heats.size() << ", 0\r\n";
  for (int j = 0; j <= ny; ++j)
    for (int i = 0; i <= nx; ++i) {
      std::snprintf(line, sizeof line, "0 %d %.6f %.6f\r\n", node(i, j), nodeX(i), nodeY(j));
      out << line;
    }
  // The lists follow the nodes in the order of their leading record type, 1, 2, 3, and the line
  // with 9 ends the file.
  for (const auto* records : {&elements, &boundaries, &heats})
    for (const std::string& record : *records) out << record << "\r\n";
  out << "9\r\n";
}

struct Options {
  int nx = 447, ny = 223;
  bool profile = false;
  std::string program;
};

// SYSTEM.bin for the SuperLU reference: n, nonzeros, then the upper triangle
// in compressed columns counted from 0 (starts, rows, values) and the
// right-hand side, all native.
void WriteSystem(const SparseConductances& matrix, const std::vector<double>& rightHandSide) {
  std::ofstream out("SYSTEM.bin", std::ios::binary);
  // Writes raw memory, so the reader must use the same integer and floating-point sizes and byte
  // order.
  auto put = [&](const auto* data, size_t count) {
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(count * sizeof *data));
  };
  const int header[2] = {matrix.Size(), static_cast<int>(matrix.Rows().size())};
  put(header, 2);
  put(matrix.ColumnStart().data(), matrix.ColumnStart().size());
  put(matrix.Rows().data(), matrix.Rows().size());
  put(matrix.Values().data(), matrix.Values().size());
  // Skips slot 0: the solver's vectors count from 1, while the file counts from 0.
  put(rightHandSide.data() + 1, Slot(matrix.Size()));
}

// Runs the reference and returns its time, its solution (by position, from slot 1) in `solution`; < 0 without scipy.
double SuperLuSeconds(const std::string& folder, int NN, std::vector<double>& solution) {
  const std::string command = "/usr/bin/python3 " PELVORA_BENCHMARK_SOURCE_DIR "/superlu_reference.py " + folder;
  // Puts out the buffered text first, so that it comes before anything the child process prints.
  std::fflush(stdout);
  if (std::system(command.c_str()) != 0) return -1.0;
  std::ifstream in("SUPERLU.bin", std::ios::binary);
  double seconds = -1.0;
  solution.assign(Slot(NN) + 1, 0.0);
  in.read(reinterpret_cast<char*>(&seconds), sizeof seconds);
  // The file holds the time as one double, then NN doubles, read in behind the unused slot 0. A
  // missing or short file leaves the stream failed, and the return below then gives -1 instead of
  // a partial solution.
  in.read(reinterpret_cast<char*>(solution.data() + 1), static_cast<std::streamsize>(Slot(NN) * sizeof(double)));
  return in ? seconds : -1.0;
}

// Both vectors must be in the same node order and hold at least NN + 1 entries; slot 0 is ignored.
double LargestDifference(const std::vector<double>& a, const std::vector<double>& b, int NN) {
  double largest = 0.0;
  for (int n = 1; n <= NN; ++n) largest = std::max(largest, std::fabs(a[Slot(n)] - b[Slot(n)]));
  return largest;
}

// The whole program on the GRID in the current folder: wall time and its largest resident size.
void TimeTheProgram(const std::string& program) {
  std::fflush(stdout);
  const auto start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    // The program's standard output is discarded so that it does not mix with the benchmark's. The
    // child inherits the current folder and so finds GRID and FLAGS there.
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, 1);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    // Reached only when the program could not be started. _exit skips the exit handlers and
    // buffers copied from the parent; 127 is the shell's code for a command not found.
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  // Collects the usage of this one child, so the figure does not include the benchmark's own
  // memory.
  wait4(child, &status, 0, &usage);
  const double seconds = Seconds(start);
  // Linux gives ru_maxrss in kilobytes, hence the division by 1024. A status of -1 means the
  // program was ended by a signal.
  std::printf("the program %s: %.3f s, status %d, largest resident size %.0f MB\n", program.c_str(), seconds,
              WIFEXITED(status) ? WEXITSTATUS(status) : -1, static_cast<double>(usage.ru_maxrss) / 1024.0);
}


}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::vector<int> sizes;
  // The program path is made absolute here because the current folder changes before the program
  // is started.
  for (int a = 1; a < argc; ++a) {
    const std::string argument = argv[a];
    if (argument == "--profile")
      options.profile = true;
    else if (argument.rfind("--program=", 0) == 0)
      options.program = std::filesystem::absolute(argument.substr(10)).string();
    else
      sizes.push_back(std::atoi(argument.c_str()));
  }
  // A single size changes nx alone; ny keeps its default.
  if (sizes.size() > 0) options.nx = sizes[0];
  if (sizes.size() > 1) options.ny = sizes[1];
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp ? tmp : "/tmp") + "/pelvora-benchmark-XXXXXX";
  std::vector<char> folder(pattern.begin(), pattern.end());
  // mkdtemp needs a writable, null-terminated buffer, since it replaces the X characters with the
  // name it created.
  folder.push_back('\0');
  if (!mkdtemp(folder.data())) return 1;
  // GRID, FLAGS, SYSTEM.bin and SUPERLU.bin are all opened by bare names, so this must come before
  // the first of them is written.
  std::filesystem::current_path(folder.data());
  {
    std::ofstream flags("FLAGS", std::ios::binary);
    flags << "0 0 0 0\r\n0\r\n";
  }
  auto start = Clock::now();
  WriteGrid("GRID", options.nx, options.ny);
  std::printf("GRID of %d x %d cells written in %.3f s\n", options.nx, options.ny, Seconds(start));
  // Runs before OpenSolverFiles below, so the program and the in-process solver do not have the
  // same files open together.
  if (!options.program.empty()) TimeTheProgram(options.program);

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
  // From here system.temperatures serves as the load vector: it starts with the heat sources, and
  // the solution later replaces it in place. The copy must therefore follow INSERT_HEAT_SOURCES.
  system.temperatures = system.rightHandSide;
  INSERT_BOUNDARY_CONDITIONS(model, numbering, system);
  const double boundaries = Seconds(start);
  // Kept because Solve overwrites its argument; the profile solution and SuperLU start from these
  // same loads.
  const std::vector<double> loads = system.temperatures;

  start = Clock::now();
  SparseLdlFactor factor;
  if (!factor.Factorise(system.matrix)) std::printf("the matrix is not positive definite\n");
  const double factorisation = Seconds(start);
  start = Clock::now();
  factor.Solve(system.temperatures);
  const double solution = Seconds(start);
  // Saved before the return to the user's node order, because the other two solutions are compared
  // by position.
  const std::vector<double> byPosition = system.temperatures;

  start = Clock::now();
  RESTORE_USER_ORDER(system.temperatures, system.rightHandSide, model.NN, numbering.positionOfUser);
  COPY_TEMPERATURES(system.rightHandSide, system.temperatures, model.NN);
  WritePlotFile(model, system.temperatures);
  WriteTemps(model.NN, system.temperatures);
  const double writing = Seconds(start);

  double hottest = -1e30;
  for (int n = 1; n <= model.NN; ++n) hottest = std::max(hottest, system.temperatures[Slot(n)]);
  // MAXA holds addresses counted from 1, with one past the end in slot NN + 1: starts of 1, 2 and
  // 4 for two columns mean 4 - 1 = 3 entries.
  const long long profileSize = numbering.MAXA[Slot(model.NN) + 1] - 1;
  std::printf("%d nodes, %d elements, %d boundary and %d heat-source records\n", model.NN, model.NL, model.LR,
              model.LH);
  std::printf("matrix: %zu entries in the upper triangle; factor: %lld entries; the numbering's profile would hold "
              "%lld (band width %d)\n",
              system.matrix.Rows().size(), factor.FactorEntries(), profileSize, numbering.bandWidth);
  std::printf("  reading            %8.3f s\n  numbering          %8.3f s\n  assembly           %8.3f s"
              " (conductances %.3f s, heat sources and boundaries %.3f s)\n"
              "  factorisation      %8.3f s (ordering included)\n  solution           %8.3f s\n"
              "  result files       %8.3f s\n",
              reading, numberingTime, conductances + boundaries, conductances, boundaries, factorisation, solution,
              writing);
  std::printf("hottest node %.2f degC\n", hottest);

  if (options.profile) {
    std::vector<double> profile = system.matrix.Profile(numbering.MAXA);
    std::vector<double> profileSolution = loads;
    // Expanding the matrix into the profile is left out of the time. The solving call needs the
    // factor that the first call leaves in the same array, so the two cannot be swapped.
    start = Clock::now();
    FACTORIZE_CONDUCTANCE_MATRIX(profileSolution, numbering.MAXA, model.NN, kFactorise, profile);
    FACTORIZE_CONDUCTANCE_MATRIX(profileSolution, numbering.MAXA, model.NN, kSolve, profile);
    std::printf("profile factorisation and solution %.3f s; largest difference %.3g K\n", Seconds(start),
                LargestDifference(profileSolution, byPosition, model.NN));
  }

  WriteSystem(system.matrix, loads);
  std::vector<double> reference;
  const double superLu = SuperLuSeconds(folder.data(), model.NN, reference);
  // A ratio above 1 means this solver is the slower one: 0.6 s against SuperLU's 0.4 s gives 1.5.
  // Both of its steps are counted, factorisation and solution.
  if (superLu > 0.0)
    std::printf("SuperLU %.3f s against factorisation and solution %.3f s: ratio %.2f; largest difference %.3g K\n",
                superLu, factorisation + solution, (factorisation + solution) / superLu,
                LargestDifference(reference, byPosition, model.NN));
  else
    std::printf("(no SuperLU reference: install python3-scipy)\n");

  // Files are closed and the folder is left before it is deleted, so the process does not remain
  // in a removed directory.
  engines::common::CloseAllChannels();
  std::filesystem::current_path("/");
  std::filesystem::remove_all(folder.data());
  return 0;
}
