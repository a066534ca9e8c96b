#pragma once
// A case of the metallic-parts network set up in the run state as the
// installation and construction readers leave it: cables placed in circuits,
// each cable type's metallic layers, and the network constants of the case.

#include <algorithm>
#include <cmath>
#include <string>

#include "engines/kestw/metallic_layer_data.h"
#include "engines/kestw/network_shared_values.h"
#include "engines/kestw/run_control.h"
#include "engines/kestw/tests/engine_test_folder.h"

class NetworkCaseTest : public EngineFolderTest {
 protected:
  void SetUp() override {
    EngineFolderTest::SetUp();
    OpenWarningFile();
    OpenRecreated(53, "SST_TEMP.DAT");
    run.SYSTEM_FREQUENCY = 60.0;
    run.NCIRC = 0;
    engines::kestw::SET_NETWORK_CONSTANTS(run);
    engines::kestw::SetCaseNetworkConstants(run);
  }
  // Adds the next cable; returns its number.
  int AddCable(int type, int circuit, double x, double y, const std::string& phase = "A  ") {
    const int k = ++run.CaseGeneralData.NCAB;
    run.CABLE_TYPE[k] = type;
    run.CCT_NO[k] = circuit;
    run.XL[k] = x;
    run.YL[k] = y;
    run.PHASE_ID[k] = phase;
    run.NCIRC = std::max(run.NCIRC, circuit);
    ++run.CIRCUIT_CABLE_COUNT[circuit];
    ++run.CIRCUIT_METALLIC_DATA[circuit].cableCount;
    return k;
  }
  // Three single-core cables of phases A, B, C, `spacing` apart at depth y.
  void AddFlatCircuit(int type, int circuit, double x, double y, double spacing) {
    AddCable(type, circuit, x, y, "A  ");
    AddCable(type, circuit, x + spacing, y, "B  ");
    AddCable(type, circuit, x + 2 * spacing, y, "C  ");
  }
  engines::kestw::MetallicLayerData& Layers(int type) { return run.METALLIC_LAYER_DATA[type]; }
  // A single-core type: conductor of radius 0.01 m, with a lead sheath when asked.
  engines::kestw::MetallicLayerData& SingleCore(int type, bool sheath) {
    engines::kestw::MetallicLayerData& m = Layers(type);
    m.coreCount = 1;
    m.conductorRadius = 0.01;
    m.mue = m.mut = 1.0;
    if (sheath) {
      m.sheathCount = 1;
      m.sheathOuterDiameter = 0.05;
      m.sheathThickness = 0.002;
      m.sheathMeanRadius = 0.024;
    }
    return m;
  }
  // Steel armour of 50 wires of 5 mm on 0.1 m, laid at 1 m, with the default
  // magnetic constants (400, 10, 45 degrees).
  engines::kestw::MetallicLayerData& SteelWireArmour(int type) {
    engines::kestw::MetallicLayerData& m = Layers(type);
    m.armour = true;
    m.armourLayerDiameter = 0.1;
    m.armourWireDiameter = 0.005;
    m.armourWireCount = 50;
    m.armourLayLength = 1.0;
    m.mue = 400;
    m.mut = 10;
    m.mueComplex = 400.0 * engines::kestw::Complex(std::cos(0.7854), -std::sin(0.7854));
    m.mutComplex = 10.0 * engines::kestw::Complex(std::cos(0.7854), -std::sin(0.7854));
    return m;
  }
  // One steel pipe around circuit 1, or one per phase.
  void SteelPipe(int count) {
    run.PIPE_COUNT[1] = count;
    run.PIPE_CENTRE[1] = {0.1, 1.0};
    engines::kestw::PipeMetallicData& pipe = run.CIRCUIT_METALLIC_DATA[1].pipe;
    pipe.outerDiameter = 0.3;
    pipe.innerDiameter = 0.28;
    pipe.resistivity = 1.38e-7;
    pipe.alpha = 0.0045;
    pipe.mu = 300;
    pipe.muComplex = 300.0 * engines::kestw::Complex(std::cos(engines::kestw::kNetworkPi / 4),
                                              -std::sin(engines::kestw::kNetworkPi / 4));
  }
  void InNetworkStudy() { run.CONTROL_FLAGS[engines::kestw::kIcNetworkStudy] = 1; }
};
