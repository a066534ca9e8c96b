#include "engines/kestw/phase_sequence_choice.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engines/common/channel.h"
#include "engines/common/run_messages.h"
#include "engines/kestw/ampacity_iteration.h"
#include "engines/kestw/cable_flags.h"
#include "engines/kestw/circuit_letters.h"
#include "engines/kestw/status_records.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

namespace {

// A circuit in the other sequence: the place rule's outer cables swap their
// losses, and the network takes its cables A, C, B by place.
void Reverse(SteadyStateRun& run, int circuit) {
  run.SEQUENCE_REVERSED[static_cast<size_t>(circuit)] = true;
  for (int cable = 1; cable <= run.CaseGeneralData.NCAB; ++cable) {
    if (!run.SEQUENCE_BY_PLACE[static_cast<size_t>(cable)] || run.CCT_NO[static_cast<size_t>(cable)] != circuit) continue;
    int& phase = run.PHASE_NUMBER[static_cast<size_t>(cable)];
    if (phase == 1 || phase == 3) phase = 4 - phase;
  }
}

// Whether `other` is the safer solution for the cables without a sequence.
bool Safer(const SteadyStateRun& other, const SteadyStateRun& first, const std::vector<int>& cables, int mode) {
  double otherLoad = 0, firstLoad = 0;
  for (int cable : cables) {
    const CableWork& a = other.CABLE_WORK[static_cast<size_t>(cable)];
    const CableWork& b = first.CABLE_WORK[static_cast<size_t>(cable)];
    if (mode == kCurrentMode) {
      otherLoad = std::max(otherLoad, a.conductorTemperature);
      firstLoad = std::max(firstLoad, b.conductorTemperature);
    } else {
      otherLoad -= a.I;
      firstLoad -= b.I;
    }
  }
  return otherLoad > firstLoad;
}

std::vector<int> CircuitsOf(const SteadyStateRun& run, const std::vector<int>& cables) {
  std::vector<int> circuits;
  for (int cable : cables) circuits.push_back(run.CCT_NO[static_cast<size_t>(cable)]);
  std::sort(circuits.begin(), circuits.end());
  circuits.erase(std::unique(circuits.begin(), circuits.end()), circuits.end());
  return circuits;
}

int MostCircuitsWithoutSequence(const SteadyStateRun& run) {
  return run.CONTROL_FLAGS[kIcMetallicNetwork] == 1 ? kMostCircuitsWithoutSequenceOnTheNetwork
                                                     : kMostCircuitsWithoutSequenceInClosedForm;
}

// Beyond the circuits whose every arrangement is solved the figure is the safest
// arrangement found, which may lie above the lowest: the console and the report say
// which circuits want their phases named.
void NoteArrangementsSearched(SteadyStateRun& run, const std::vector<int>& circuits) {
  std::string listed;
  for (int circuit : circuits) listed += (listed.empty() ? "" : ", ") + std::to_string(circuit);
  const std::string note = std::to_string(circuits.size()) + " CIRCUITS WITHOUT A PHASE SEQUENCE (" + listed +
                           "): RATED AT THE SAFEST ARRANGEMENT FOUND; NAME THE PHASES A, B, C OF ALL BUT " +
                           std::to_string(MostCircuitsWithoutSequence(run)) + " OF THEM FOR THE LOWEST";
  common::WriteConsoleLine(note);
  if (!InNetworkStudy(run)) {
    common::WriteRecord(run.REPORT_UNIT, "");
    common::WriteRecord(run.REPORT_UNIT, "  " + note);
  }
}

}  // namespace

std::vector<int> CablesWithoutSequence(const SteadyStateRun& run) {
  std::vector<int> cables;
  if (run.CONTROL_FLAGS[kIcMetallicNetwork] == 1) {
    for (int circuit = 1; circuit <= run.NCIRC; ++circuit) {
      const std::vector<int> own = CablesOfCircuit(run, circuit);
      if (SequenceByPlace(run, own)) cables.insert(cables.end(), own.begin(), own.end());
    }
    return cables;
  }
  for (int cable = 1; cable <= run.CaseGeneralData.NCAB; ++cable)
    if (run.SEQUENCE_BY_PLACE[static_cast<size_t>(cable)]) cables.push_back(cable);
  return cables;
}

int SolveInTheSaferSequence(SteadyStateRun& run, int mode) {
  const std::vector<int> cables = CablesWithoutSequence(run);
  if (cables.empty()) return AMPACITY_ITERATION(run, mode);
  const std::vector<int> circuits = CircuitsOf(run, cables);
  const size_t n = circuits.size();
  using Arrangement = std::vector<bool>;  // per circuit: in the other sequence
  // Each arrangement is tried on a copy of the case as it stands, writing
  // nothing; the safest (the first on a tie) is then solved on the case itself,
  // so the report, notes and warnings are those of the arrangement kept.
  const auto unsolved = std::make_unique<SteadyStateRun>(run);
  const auto arranged = [&](const Arrangement& arrangement) {
    auto trial = std::make_unique<SteadyStateRun>(*unsolved);
    for (size_t i = 0; i < n; ++i)
      if (arrangement[i]) Reverse(*trial, circuits[i]);
    return trial;
  };
  std::unique_ptr<SteadyStateRun> safest;
  Arrangement kept;
  bool failed = false;
  // True when the arrangement is safer than every one tried before it.
  const auto tried = [&](const Arrangement& arrangement) {
    if (failed) return false;
    auto trial = arranged(arrangement);
    trial->TRIAL_SOLVE = true;
    if (AMPACITY_ITERATION(*trial, mode) != 0) {
      failed = true;
      return false;
    }
    if (safest && !Safer(*trial, *safest, cables, mode)) return false;
    safest = std::move(trial);
    kept = arrangement;
    return true;
  };
  const bool everyArrangement = n <= static_cast<size_t>(MostCircuitsWithoutSequence(run));
  if (everyArrangement) {
    for (unsigned bits = 0; bits < (1u << n); ++bits) {
      Arrangement arrangement(n);
      for (size_t i = 0; i < n; ++i) arrangement[i] = (bits & (1u << i)) != 0;
      tried(arrangement);
    }
  } else {
    // From the safer of "all in one sequence" and "all in the other", one circuit's
    // sequence changed at a time while that finds a safer one: at most n passes of n.
    tried(Arrangement(n, false));
    tried(Arrangement(n, true));
    for (size_t pass = 0; pass < n && !failed; ++pass) {
      const Arrangement from = kept;
      bool safer = false;
      for (size_t i = 0; i < n; ++i) {
        Arrangement changed = from;
        changed[i] = !changed[i];
        safer = tried(changed) || safer;
      }
      if (!safer) break;
    }
  }
  if (failed) return 1;
  safest.reset();
  run = std::move(*arranged(kept));
  const int ended = AMPACITY_ITERATION(run, mode);
  if (ended == 0 && !everyArrangement) NoteArrangementsSearched(run, circuits);
  return ended;
}

}  // namespace engines::kestw
