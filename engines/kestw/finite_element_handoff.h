#pragma once
// Installations with several duct banks, backfills or soil layers (MULTIBANK = 1):
// the finite-element library computes each buried cable's external thermal
// resistance into Q7_OUT.DAT, and the iteration turns it into an equivalent
// uniform soil resistivity at the cable's depth.

#include <string>

#include "engines/kestw/installation.h"

namespace engines::kestw {

struct SteadyStateRun;

// Part of the run state (SteadyStateRun).
struct FiniteElementState {
  bool FE_LIBRARY_CALLED = false;  // once per run, at the first case that needs it
  int FE_EXECUTION = 0;            // execution number (CASE_ID) the library computed
  std::string FE_OUTPUT_PATH;      // Q7_OUT.DAT in the folder the library left it in
  PerCable<double> FE_RESISTIVITY{};  // K.m/W, equivalent soil resistivity per cable
};

inline constexpr const char* kFiniteElementLibrary = "libq7rova.so";
inline constexpr const char* kFiniteElementEntry = "Q7ROVA_Run";
inline constexpr const char* kFiniteElementResults = "Q7_OUT.DAT";

bool UsesFiniteElementModel(const SteadyStateRun& run);

// A case of another execution than the one the library computed cannot take its
// file: the case is refused (21002; 1 in a network study). 0 otherwise.
int CHECK_FINITE_ELEMENT_EXECUTION(SteadyStateRun& run);

// Iteration step 4: runs the library when it has not run yet (a failed stage is
// written to SSTATE.WRN and ends the process with that stage as its exit status),
// then reads Q7_OUT.DAT from its start.
void START_FINITE_ELEMENT_VALUES(SteadyStateRun& run);

// The next line of Q7_OUT.DAT for a buried cable: T4fe x 2 x 3.1416 / ln(4 depth /
// diameter), kept for the cable and returned.
double NEXT_FINITE_ELEMENT_RESISTIVITY(SteadyStateRun& run, int cable, double depth, double diameter);

}  // namespace engines::kestw
