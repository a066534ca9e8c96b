#include "engines/kestw/metallic_element_table.h"

#include <algorithm>
#include <cmath>

#include "engines/kestw/status_records.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

namespace {

// Elements built for a layer count: none, one around the cable, or one per core.
int GroupSize(int count) { return count <= 0 ? 0 : count == 1 ? 1 : 3; }
int ConductorGroupSize(int coreCount) { return coreCount == 1 ? 1 : 3; }

class ElementTableBuilder {
 public:
  explicit ElementTableBuilder(SteadyStateRun& run) : run_(run) {
    run_.METALLIC_ELEMENTS.assign(1, MetallicElement{});
  }

  // The group of a cable: one element at its centre, or three at its cores.
  ElementGroup AddCableGroup(ElementKind kind, int cable, int size) {
    if (size == 0) return {};
    const MetallicLayerData& layers = run_.METALLIC_LAYER_DATA[run_.CABLE_TYPE[cable]];
    const double x = run_.XL[cable], y = run_.YL[cable];
    const int first = Built() + 1;
    if (size == 1) {
      Add(kind, cable, run_.CCT_NO[cable], x, y);
    } else {
      // The cores lie the core spacing apart, on a circle of radius spacing / sqrt 3.
      const double r = layers.coreSpacing / std::sqrt(3.0);
      Add(kind, cable, run_.CCT_NO[cable], x, y + r);
      Add(kind, cable, run_.CCT_NO[cable], x - r * kRootThreeHalf, y - r / 2);
      Add(kind, cable, run_.CCT_NO[cable], x + r * kRootThreeHalf, y - r / 2);
    }
    return {first, size};
  }

  void AddPipe(int circuit, int cable, double x, double y) { Add(kPipeElement, cable, circuit, x, y); }

  int Built() const { return static_cast<int>(run_.METALLIC_ELEMENTS.size()) - 1; }
  bool Overflowed() const { return overflowed_; }

 private:
  void Add(ElementKind kind, int cable, int circuit, double x, double y) {
    if (Built() >= kNetworkCapacity) {
      overflowed_ = true;
      return;
    }
    MetallicElement e;
    e.kind = kind;
    e.cable = cable;
    e.circuit = circuit;
    e.x = x;
    e.y = y;
    run_.METALLIC_ELEMENTS.push_back(e);
  }

  SteadyStateRun& run_;
  bool overflowed_ = false;
};

int RequiredElementCount(const SteadyStateRun& run) {
  int count = 0;
  for (int k = 1; k <= NetworkCableCount(run); ++k) {
    const MetallicLayerData& m = run.METALLIC_LAYER_DATA[run.CABLE_TYPE[k]];
    count += m.coreCount + m.neutralCount + (m.armour ? 1 : 0) + std::max(m.tapeCount, 0) + m.sheathCount;
  }
  for (int c = 1; c <= NetworkCircuitCount(run); ++c) count += std::max(NetworkPipeCount(run, c), 0);
  return count;
}

// The next installed cable of the circuit after cable `after`, 0 when none is left.
int NextCableOfCircuit(const SteadyStateRun& run, int circuit, int after) {
  for (int k = after + 1; k <= NetworkCableCount(run); ++k)
    if (run.CCT_NO[k] == circuit) return k;
  return 0;
}

// The cable groups in table order, each with the elements a type builds of it.
struct CableGroupKind {
  ElementKind kind;
  ElementGroup CableElements::*group;
  int (*size)(const MetallicLayerData&);
};
constexpr CableGroupKind kCableGroupKinds[] = {
    {kConductorElement, &CableElements::conductors, [](const MetallicLayerData& m) { return ConductorGroupSize(m.coreCount); }},
    {kNeutralElement, &CableElements::neutrals, [](const MetallicLayerData& m) { return GroupSize(m.neutralCount); }},
    {kSheathElement, &CableElements::sheaths, [](const MetallicLayerData& m) { return GroupSize(m.sheathCount); }},
    {kTapeElement, &CableElements::tapes, [](const MetallicLayerData& m) { return GroupSize(m.tapeCount); }},
    {kArmourElement, &CableElements::armour, [](const MetallicLayerData& m) { return m.armour ? 1 : 0; }},
};

void BuildCableGroups(SteadyStateRun& run, ElementTableBuilder& table) {
  for (const CableGroupKind& g : kCableGroupKinds)
    for (int k = 1; k <= NetworkCableCount(run); ++k)
      run.CABLE_ELEMENTS[k].*g.group = table.AddCableGroup(g.kind, k, g.size(run.METALLIC_LAYER_DATA[run.CABLE_TYPE[k]]));
}

void BuildPipes(SteadyStateRun& run, ElementTableBuilder& table) {
  for (int c = 1; c <= NetworkCircuitCount(run); ++c) {
    const int pipes = NetworkPipeCount(run, c);
    if (pipes != 1 && pipes != 3) continue;
    const int first = table.Built() + 1;
    if (pipes == 1) {
      table.AddPipe(c, NextCableOfCircuit(run, c, 0), run.PIPE_CENTRE[c].x, run.PIPE_CENTRE[c].y);
    } else {
      // One pipe at each of the circuit's first three cables; fewer cables build fewer pipes.
      for (int k = NextCableOfCircuit(run, c, 0), placed = 0; k != 0 && placed < 3; k = NextCableOfCircuit(run, c, k), ++placed)
        table.AddPipe(c, k, run.XL[k], run.YL[k]);
    }
    run.CIRCUIT_PIPE_ELEMENTS[c] = {first, table.Built() + 1 - first};
  }
}

}  // namespace

const ElementGroup* GroupOfKind(const CableElements& groups, ElementKind kind) {
  for (const CableGroupKind& g : kCableGroupKinds)
    if (g.kind == kind) return &(groups.*g.group);
  return nullptr;
}

std::string ElementKindText(ElementKind kind) {
  switch (kind) {
    case kConductorElement: return "cond    ";
    case kNeutralElement: return "cneut   ";
    case kSheathElement: return "cyl     ";
    case kTapeElement: return "tape    ";
    case kArmourElement: return "arm     ";
    case kPipeElement: return "pipe    ";
  }
  return "        ";
}

int NetworkCableCount(const SteadyStateRun& run) { return std::clamp(run.CaseGeneralData.NCAB, 0, kMaxCables); }
int NetworkCircuitCount(const SteadyStateRun& run) { return std::clamp(run.NCIRC, 0, kMaxCircuits); }

int NetworkPipeCount(const SteadyStateRun& run, int circuit) {
  // A circuit number that no cable of this case uses keeps no pipe of an earlier case.
  return run.CIRCUIT_CABLE_COUNT[circuit] > 0 ? run.PIPE_COUNT[circuit] : 0;
}

int NetworkDimension(const SteadyStateRun& run) { return 2 * (run.ELEMENT_COUNT + 4 * NetworkCircuitCount(run)); }

int CHECK_METALLIC_ELEMENTS(SteadyStateRun& run) {
  for (int k = 1; k <= NetworkCableCount(run); ++k) run.CABLE_ELEMENTS[k] = CableElements{};
  for (int c = 1; c <= NetworkCircuitCount(run); ++c) run.CIRCUIT_PIPE_ELEMENTS[c] = ElementGroup{};
  run.ELEMENT_COUNT = RequiredElementCount(run);
  ElementTableBuilder table(run);
  // A table or system beyond the capacity is refused before anything is built.
  const bool fits = run.ELEMENT_COUNT <= kNetworkCapacity && NetworkDimension(run) <= kNetworkCapacity;
  if (fits) {
    BuildCableGroups(run, table);
    BuildPipes(run, table);
  }
  if (!fits || table.Overflowed() || table.Built() != run.ELEMENT_COUNT) return ReportErrorCode(run, kElementCountDoesNotTally);
  return 0;
}

}  // namespace engines::kestw
