#include "engines/pelvora/solver_sequence.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <string_view>

#include "engines/common/channel.h"
#include "engines/common/unwritable_figures.h"
#include "engines/pelvora/conductance_matrix.h"
#include "engines/pelvora/fe_flags.h"
#include "engines/pelvora/isotherm_segments.h"
#include "engines/pelvora/model_echo.h"
#include "engines/pelvora/model_input.h"
#include "engines/pelvora/node_numbering.h"
#include "engines/pelvora/point_temperatures.h"
#include "engines/pelvora/profile_solution.h"
#include "engines/pelvora/result_files.h"
#include "engines/pelvora/run_log.h"
#include "engines/pelvora/solver_stop.h"
#include "engines/pelvora/system_solution.h"
#include "engines/pelvora/system_table.h"

namespace engines::pelvora {

namespace {

constexpr int kReadSavedNumbering = 1;
constexpr int kSaveNumbering = 2;

void NumberTheNodes(FeSolverRun& run) {
  FeModel& model = run.model;
  FeNumbering& numbering = run.numbering;
  if (run.options.structureMode == kReadSavedNumbering) {
    ReadSavedNumbering(model.NN, numbering);
    return;
  }
  WriteStepLine("PROCESS CONNECTION ARRAY");
  BUILD_CONNECTION_ARRAY(model, numbering);
  WriteStepLine("THIS IS NODE REORDERING");
  NumberNodes(run.options.numberingOption, model, numbering);
  WriteStepLine("WRITE REORDERED ARRAYS");
  if (run.options.IRSL > 2) WRITE_REORDERING_TABLE(model, numbering);
  WriteStepLine("RECORD RESTRUCTURED ARRAYS");
  SET_DIAGONAL_ADDRESSES(model.NN, numbering);
  if (run.options.structureMode == kSaveNumbering) SaveNumbering(model.NN, numbering);
}

// The solver's messages on standard error are sentences in lower case.
std::string LowerCase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

// Before the factorisation the tables show the matrix, after it the profile's factors.
void PrintSystem(const FeSolverRun& run, const std::vector<double>& vector, int kind) {
  const bool factorised = kind == kAfterFactorisation || kind == kAfterSolution;
  WRITE_SYSTEM_TABLE(run.options.IRSL, run.model.NN, vector, run.numbering, kind,
                     factorised ? run.system.profile : run.system.matrix.Profile(run.numbering.MAXA));
}

}  // namespace

void SOLVE_FINITE_ELEMENT_MODEL(FeSolverRun& run) {
  FeRunOptions& options = run.options;
  FeModel& model = run.model;
  FeNumbering& numbering = run.numbering;
  FeSystem& system = run.system;

  WRITE_FE_BANNER(kFiniteElementBanner);
  READ_FE_FLAGS(options);
  READ_FE_GRID_HEADER(model);

  WriteStepLine("READ NODE AND ELEMENT DATA");
  READ_FE_GRID(model);
  CheckModelIndices(model);
  CheckBoundaryTemperatures(model);

  WriteStepLine("WRITE NODE AND ELEMENT DATA");
  ECHO_FE_INPUT(options, model);

  NumberTheNodes(run);

  WriteStepLine("FORM CONDUCTANCE MATRIX");
  FORM_CONDUCTANCE_MATRIX(model, numbering, system);
  if (options.IRSL > 4) PrintSystem(run, system.rightHandSide, kAfterAssembly);

  WriteStepLine("INSERT HEAT SOURCES");
  if (model.LH > 0) {
    INSERT_HEAT_SOURCES(model, numbering, system);
    if (options.IRSL > 4) PrintSystem(run, system.rightHandSide, kAfterHeatSources);
  }
  system.temperatures = system.rightHandSide;

  WriteStepLine("INSERT BOUNDARY CONDITIONS");
  if (model.LR > 0) INSERT_BOUNDARY_CONDITIONS(model, numbering, system);
  if (options.IRSL > 1) PrintSystem(run, system.temperatures, kBeforeSolution);

  WriteStepLine("FACTORIZE CONDUCTANCE MATRIX");
  ConductanceFactor factor;
  factor.Factorise(system, numbering, model.NN, options.IRSL > 4);
  if (options.IRSL > 4) PrintSystem(run, system.temperatures, kAfterFactorisation);

  WriteStepLine("SOLVE FACTORIZED EQUATIONS");
  factor.Solve(system.temperatures, system, numbering, model.NN);
  if (options.IRSL > 4) PrintSystem(run, system.temperatures, kAfterSolution);

  RESTORE_USER_ORDER(system.temperatures, system.rightHandSide, model.NN, numbering.positionOfUser);
  COPY_TEMPERATURES(system.rightHandSide, system.temperatures, model.NN);

  WriteStepLine("WRITE FINAL RESULTS");
  const common::UnwritableFigureWatch unwritable;
  if (options.IRSL != 0) WRITE_FINAL_TEMPERATURES(model, system.temperatures);
  WritePlotFile(model, system.temperatures);
  WriteTemps(model.NN, system.temperatures);

  WritePointTemperatures(options, model, system.temperatures);
  if (unwritable.Seen()) {
    // The library cannot read asterisks back: TEMPS is left empty, as by any failed run.
    common::EmptyChannel(kTempsUnit);
    throw UnusableModel(LowerCase(common::kUnwritableFiguresText));
  }
  if (model.NC != 0) FIT_ISOTHERMS(model, system.temperatures);
}

void OpenSolverFiles() {
  for (const char* input : {"FLAGS", "GRID", "STRUCT"}) {
    const long long bytes = common::EngineFileSize(input);
    if (bytes > common::kLargestInputFileBytes)
      throw UnusableModel(std::string(input) + " holds " + std::to_string(bytes) + " bytes, far more than any model");
  }
  for (auto [unit, name] : {std::pair{kFlagsUnit, "FLAGS"}, std::pair{kGridUnit, "GRID"},
                            std::pair{kStructUnit, "STRUCT"}, std::pair{kContourUnit, "CONTOUR"},
                            std::pair{kTempsUnit, "TEMPS"}, std::pair{kNodtemUnit, "NODTEM"},
                            std::pair{kRunLogUnit, "RUN.TXT"}})
    common::OpenChannel(unit, name, common::OpenStatus::Created);
}

int FE_SOLVER_MAIN(FeSolverRun& run) {
  int status = 0;
  try {
    OpenSolverFiles();
    SOLVE_FINITE_ELEMENT_MODEL(run);
  } catch (const SolverStop&) {
    status = kSolverStopExitStatus;
  } catch (const std::bad_alloc&) {
    std::fflush(stdout);
    std::fprintf(stderr, "pelvora: not enough memory for the model\n");
    status = kUnusableModelExitStatus;
  } catch (const std::exception& error) {
    std::fflush(stdout);
    std::fprintf(stderr, "pelvora: %s\n", error.what());
    status = kUnusableModelExitStatus;
  }
  std::fflush(stdout);
  common::CloseAllChannels();
  return status;
}

}  // namespace engines::pelvora
