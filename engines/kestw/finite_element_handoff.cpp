/*
 * Gets soil resistivities for buried cables from an external library that is run at most once per
 * run and leaves its results in a file. START_FINITE_ELEMENT_VALUES has to come before
 * NEXT_FINITE_ELEMENT_RESISTIVITY, because it opens and rewinds the channel that each later call
 * reads one step further. The execution number kept after the library run is what
 * CHECK_FINITE_ELEMENT_EXECUTION compares with the current case.
 */
#include "engines/kestw/finite_element_handoff.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engines/common/channel.h"
#include "engines/common/list_read.h"
#include "engines/common/run_end.h"
#include "engines/kestw/engine_stop.h"
#include "engines/kestw/file_set.h"
#include "engines/kestw/status_records.h"
#include "engines/kestw/steady_state_run.h"
#include "platform/os/paths.h"
#include "platform/os/shared_library.h"

namespace engines::kestw {

namespace {

constexpr double kTwoPiOfEquivalentResistivity = 2.0 * 3.1416;

using LibraryRun = int (*)();

LibraryRun LibraryEntry(SteadyStateRun& run) {
  const std::string path = platform::os::FolderPart(platform::os::ExecutablePath()) + kFiniteElementLibrary;
  std::string error;
  void* entry = platform::os::LoadLibraryEntry(path, kFiniteElementEntry, error);
  // A null entry must not get past this line, since RunLibrary calls the result without testing
  // it.
  if (entry == nullptr) StopWithMessage(run, "FINITE-ELEMENT LIBRARY NOT AVAILABLE: " + error);
  return reinterpret_cast<LibraryRun>(entry);
}

// The library may change the process's folder; the engine's files stay where they
// are, and Q7_OUT.DAT is read from the folder the library wrote it in.
void RunLibrary(SteadyStateRun& run) {
  LibraryRun entry = LibraryEntry(run);
  const std::filesystem::path engineFolder = std::filesystem::current_path();
  const int stage = entry();
  std::error_code ignored;
  // Read before the engine's folder is restored, or the library's folder would be lost. On failure
  // this overload returns an empty path instead of throwing, and the bare file name is used below.
  const std::filesystem::path libraryFolder = std::filesystem::current_path(ignored);
  std::filesystem::current_path(engineFolder);
  if (stage != 0) {
    WRITE_WARNING_CODE(stage);
    common::EndProcess(stage);
  }
  run.FE_LIBRARY_CALLED = true;
  run.FE_EXECUTION = run.CASE_ID;
  run.FE_OUTPUT_PATH = libraryFolder == engineFolder || libraryFolder.empty()
                           ? std::string(kFiniteElementResults)
                           : (libraryFolder / kFiniteElementResults).string();
}

}  // namespace

bool UsesFiniteElementModel(const SteadyStateRun& run) { return run.CaseGeneralData.MULTIBANK == 1; }

int CHECK_FINITE_ELEMENT_EXECUTION(SteadyStateRun& run) {
  if (!UsesFiniteElementModel(run) || !run.FE_LIBRARY_CALLED || run.FE_EXECUTION == run.CASE_ID) return 0;
  return RefuseData(run, "FINITE-ELEMENT RESULTS OF EXECUTION " + std::to_string(run.FE_EXECUTION) +
                             " CANNOT SERVE EXECUTION " + std::to_string(run.CASE_ID) + " OF THE SAME RUN");
}

void START_FINITE_ELEMENT_VALUES(SteadyStateRun& run) {
  if (!run.FE_LIBRARY_CALLED) RunLibrary(run);
  if (!common::IsChannelOpen(unit::kFiniteElementResults))
    common::OpenChannel(unit::kFiniteElementResults, run.FE_OUTPUT_PATH, common::OpenStatus::Created);
  common::RewindChannel(unit::kFiniteElementResults);
}

double NEXT_FINITE_ELEMENT_RESISTIVITY(SteadyStateRun& run, int cable, double depth, double diameter) {
  int number = 0;
  double t4 = 0;
  // The number is read and dropped, so calls must follow the order of the file's lines.
  common::ReadList(unit::kFiniteElementResults, number, t4);
  // With depth 1, diameter 0.1 and T4 0.5871: 0.5871 x 6.2832 / ln 40 = 1.0. Depth and diameter
  // share one unit, and depth must exceed a quarter of the diameter for a positive logarithm.
  const double resistivity = t4 * kTwoPiOfEquivalentResistivity / std::log(4.0 * depth / diameter);
  run.FE_RESISTIVITY[static_cast<size_t>(cable)] = resistivity;
  return resistivity;
}

}  // namespace engines::kestw
