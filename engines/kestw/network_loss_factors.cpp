/*
 * Turns the solved currents of the metallic network into loss factors for each cable: lambda1 for
 * neutrals, sheaths and tapes, lambda2 for armour and pipes, with conductor loss as the divisor.
 * One CableNetworkLosses object walks a cable from the conductors outward, adding each layer's
 * current to a running sum S_, so its methods must be called in the order NETWORK_LOSS_FACTORS
 * uses. Currents also go into phase sums per circuit, from which the pipe losses are worked out
 * once the cables have been visited. Standing voltages of bonded parts are stored on the way.
 */
#include "engines/kestw/network_loss_factors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engines/kestw/armour_loss_factor.h"
#include "engines/kestw/circuit_letters.h"
#include "engines/kestw/design_kinds.h"
#include "engines/kestw/element_impedances.h"
#include "engines/kestw/metallic_network_solution.h"
#include "engines/kestw/network_equations.h"
#include "engines/kestw/sheath_filaments.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

namespace {

// Its own name: the unity build may join files that keep a Slot of their own.
size_t Index(int index) { return static_cast<size_t>(index); }

using PhaseSums = std::array<Complex, 3>;

// The evaluation of one cable; the solution's values are read through it.
class CableNetworkLosses {
 public:
  CableNetworkLosses(SteadyStateRun& run, int cable)
      : run_(run),
        cable_(cable),
        type_(run.CABLE_TYPE[cable]),
        groups_(run.CABLE_ELEMENTS[cable]),
        flags_(FlagsOfType(run, type_)),
        layers_(run.METALLIC_LAYER_DATA[type_]) {}

  // The conductor losses, one per core (the same for all three of a single
  // core), and the conductor currents added to the circuit's phase sums.
  void Conductors(PhaseSums& sums) {
    const int e = groups_.conductors.first;
    if (groups_.conductors.count == 1) {
      S_ = X(e);
      P_.fill(Loss(e));
      const int phase = NetworkPhaseOf(run_, cable_);
      // A cable without a recognised phase goes to the third slot, the same fallback as in the
      // pipe lookup at the end; the two must agree.
      sums[Index(phase < 0 ? 2 : phase)] += X(e);
      totalP_ = P_[0];
      return;
    }
    for (int k = 0; k < 3; ++k) {
      S_ += X(e + k);
      P_[Index(k)] = Loss(e + k);
      totalP_ += P_[Index(k)];
    }
  }

  // Each core's loss serves as a divisor later, so one core without loss rules out the whole
  // cable.
  bool CarriesLoss() const { return totalP_ > 0 && P_[0] > 0 && P_[1] > 0 && P_[2] > 0; }

  double Neutrals() {
    // A single neutral around three cores takes the losses of all three.
    return LayerOfParts(groups_.neutrals, groups_.conductors.count == 3 ? totalP_ : P_[0]);
  }

  double Sheaths() {
    const ElementGroup& g = groups_.sheaths;
    if (g.count == 0) return 0;
    const double radial = RadialEddy(g.first);
    if (g.count != 1) {
      const double lambda = LargestOfThree(g.first, [this, radial](int e, int k) {
        const double P = P_[Index(k)];
        return run_.ELEMENT_LOSS[Index(e)] / P + Proximity(e, kSectionP) / P + radial;
      });
      // Each call overwrites the cable's single standing voltage, so the third sheath's outlasts
      // the other two.
      if (flags_[kFlagBonding] == 11)
        for (int e = g.first; e < g.first + 3; ++e) TakeVoltage(e);
      return lambda;
    }
    const int e = g.first;
    S_ += X(e);
    TakeVoltage(e);
    const double P = P_[0];
    const CircuitMetallicData& circuit = run_.CIRCUIT_METALLIC_DATA[run_.CCT_NO[cable_]];
    const double own = run_.ELEMENT_LOSS[Index(e)] / P;
    if (!circuit.transposed && !circuit.crossBonded) return own + Proximity(e, kSectionP) / P + radial;
    std::array<double, 3> circulating{own, own, own};
    if (!circuit.transposed) {
      // An untransposed circuit reaching this point is cross-bonded: its sheath run passes through
      // the neighbouring sheaths' positions, so their circulating losses stand for the other two
      // sections.
      const int s = run_.ELEMENT_SHEATH_NUMBER[Index(e)];
      circulating[kSectionQ] = SheathLoss(PrecedingSheath(run_, s)) / P;
      circulating[kSectionR] = SheathLoss(FollowingSheath(run_, s)) / P;
    }
    double largest = 0;
    // The worst section rules: circulating factors 0.02, 0.05 and 0.03 with proximity 0.01 and
    // radial 0.001 in each give 0.061.
    for (int x : {kSectionP, kSectionQ, kSectionR})
      largest = std::max(largest, circulating[Index(x)] + Proximity(e, static_cast<FilamentSection>(x)) / P + radial);
    return largest;
  }

  double Tapes() { return LayerOfParts(groups_.tapes, P_[0]); }

  double Armour(PhaseSums& sums) {
    const ElementGroup& g = groups_.armour;
    if (g.count == 0) return 0;
    const int e = g.first;
    S_ += X(e);
    const int circuit = run_.CCT_NO[cable_];
    if (run_.CIRCUIT_PIPE_ELEMENTS[circuit].count == 3)
      if (const int phase = NetworkPhaseOf(run_, cable_); phase >= 0) sums[Index(phase)] += S_;
    double lambda = Loss(e) / P_[0];
    const ArmourElementGeometry a = ArmourElementGeometryOf(layers_);
    if (layers_.mue > 1.0) {
      // S_ now holds the currents of the conductors, neutrals, sheaths, tapes and the armour
      // itself, so Armour must come after the other layers. The squared net current drives the
      // magnetic loss: where the currents cancel, as in a balanced cable with no net return, the
      // term is 0.
      const double hysteresis = std::norm(S_) * (run_.J_OMEGA_MU0_2PI * layers_.mutComplex).real() * a.area * a.layCosine /
                                (a.meanRadius * a.layLength);
      lambda += hysteresis / P_[0];
      const int kind = flags_[kFlagArmour];
      if (flags_[kFlagCoreArrangement] == 2 && (kind == 3 || kind == -2)) {
        const double tape = TAPE_ARMOUR_LOSS(run_, 1, type_, a.area, 2 * a.meanRadius, run_.TYPE_SPACING[type_],
                                             run_.ELEMENT_RESISTANCE[Index(groups_.conductors.first + 2)],
                                             run_.SYSTEM_FREQUENCY, layers_.mue);
        // A nonzero tape armour result replaces both the resistive and the magnetic part; 0 keeps
        // them.
        if (tape != 0) lambda = tape;
      }
    }
    TakeVoltage(e);
    return lambda;
  }

  double FirstCoreLoss() const { return P_[0]; }

 private:
  Complex X(int k) const { return run_.NETWORK_SOLUTION(k); }
  double Loss(int k) const { return std::norm(X(k)) * run_.ELEMENT_RESISTANCE[Index(k)]; }
  double SheathLoss(int s) const { return run_.ELEMENT_LOSS[Index(run_.SHEATH_RINGS[Index(s)].element)]; }

  // R_f times the squared filament currents of the sheath of element e in a section.
  double Proximity(int e, FilamentSection section) const {
    const SheathRing& ring = run_.SHEATH_RINGS[Index(run_.ELEMENT_SHEATH_NUMBER[Index(e)])];
    double sum = 0;
    for (const Complex& I : ring.sections[Index(section)]) sum += std::norm(I);
    return ring.filamentResistance * sum;
  }

  double RadialEddy(int e) const {
    const int conductor = groups_.conductors.first;
    const double Rs = run_.ELEMENT_RESISTANCE[Index(e)];
    // Rs times the sheath area gives back the resistivity at the temperature Rs was taken at.
    return RadialEddyFactor(Rs, Rs * layers_.sheathArea, layers_.sheathThickness, kNetworkTwoPi * run_.SYSTEM_FREQUENCY,
                            X(e), X(conductor), run_.ELEMENT_RESISTANCE[Index(conductor)]);
  }

  // One part referred to the given loss, or three each to its own core's; the
  // voltage of the last part.
  double LayerOfParts(const ElementGroup& g, double reference) {
    if (g.count == 0) return 0;
    double lambda = 0;
    if (g.count == 1) {
      S_ += X(g.first);
      lambda = Loss(g.first) / reference;
    } else {
      lambda = LargestOfThree(g.first, [this](int e, int k) { return Loss(e) / P_[Index(k)]; });
    }
    TakeVoltage(g.first + g.count - 1);
    return lambda;
  }

  // Three parts from element first, each added to S; the largest factor.
  template <typename Factor>
  double LargestOfThree(int first, Factor factor) {
    double largest = 0;
    for (int k = 0; k < 3; ++k) {
      S_ += X(first + k);
      // The first factor is taken as it is, not compared with 0, so a negative result is not
      // raised.
      largest = k == 0 ? factor(first, k) : std::max(largest, factor(first + k, k));
    }
    return largest;
  }

  // The voltage of a single-point bonded part: its equation's voltage.
  void TakeVoltage(int e) {
    const int bonding = flags_[kFlagBonding];
    if ((bonding != 3 && bonding != 4 && bonding != 11) || flags_[kFlagCoreArrangement] == 2) return;
    StandingVoltage& v = run_.STANDING_VOLTAGE[cable_];
    // Cleared first, so a part without an equation leaves the default and not a value from an
    // earlier layer or solution. The equation number is also the index of its voltage in the
    // solution vector.
    v = {};
    if (const int q = run_.METALLIC_ELEMENTS[Index(e)].equation; q != 0) COMPLEX_TO_POLAR(X(q), v.magnitude, v.angle);
  }

  SteadyStateRun& run_;
  int cable_, type_;
  const CableElements& groups_;
  const DesignFlags& flags_;
  const MetallicLayerData& layers_;
  Complex S_{};
  // Loss of each core; a single core fills all three, so the per-core divisions work for both.
  std::array<double, 3> P_{};
  double totalP_ = 0;
};

struct PipeLoss {
  double L = 0, H = 0;
};

// Per circuit: one pipe, or a pipe per phase a, b, c.
std::vector<std::array<PipeLoss, 3>> PipeLosses(const SteadyStateRun& run, const std::vector<PhaseSums>& sums) {
  std::vector<std::array<PipeLoss, 3>> losses(Index(NetworkCircuitCount(run)) + 1);
  for (int m = 1; m <= NetworkCircuitCount(run); ++m) {
    const ElementGroup& pipes = run.CIRCUIT_PIPE_ELEMENTS[m];
    if (pipes.count == 0) continue;
    const auto loss = [&run](int e) { return std::norm(run.NETWORK_SOLUTION(e)) * run.ELEMENT_RESISTANCE[Index(e)]; };
    if (pipes.count == 1) {
      // A single pipe fills all three phase slots and carries no H term.
      losses[Index(m)].fill({loss(pipes.first), 0.0});
      continue;
    }
    const PipeMetallicData& pipe = run.CIRCUIT_METALLIC_DATA[m].pipe;
    const PipeElementGeometry g = PipeElementGeometryOf(pipe);
    const double term = (run.J_OMEGA_MU0_2PI * pipe.muComplex).real() * g.thickness / g.meanRadius;
    for (int q = 0; q < std::min(pipes.count, 3); ++q) {
      const Complex I = run.NETWORK_SOLUTION(pipes.first + q);
      const Complex S = sums[Index(m)][Index(q)];
      // The bracket is the mean of |S + x I|^2 for x from 0 to 1, as the enclosed current grows
      // through the wall from S to S + I. S = 3 and I = -3 give 9 - 9 + 3 = 3.
      losses[Index(m)][Index(q)] = {loss(pipes.first + q), term * (std::norm(S) + (S * std::conj(I)).real() + std::norm(I) / 3)};
    }
  }
  return losses;
}

}  // namespace

double RadialEddyFactor(double Rs, double rho, double t, double omega, Complex Is, Complex Ic, double Rc) {
  const double Ic2 = std::norm(Ic);
  if (Ic2 == 0 || Rc == 0 || rho == 0) return 0;
  const double r = std::abs(Is) / std::abs(Ic);
  const double d = (Is * std::conj(Ic)).real() / Ic2;
  // A 2 mm sheath of 2.14e-7 ohm.m at 50 Hz gives bt = 0.086 and bt^4 = 5.4e-5. With no sheath
  // current the bracket is 1/12; with a full return current, Is = -Ic, it falls to 1/45.
  const double bt = std::sqrt(omega * kMu0 / rho) * t;
  return (Rs / Rc) * std::pow(bt, 4) * ((1 + d) / 12 + r * r / 45);
}

void NETWORK_LOSS_FACTORS(SteadyStateRun& run, PerCable<double>& lambda1, PerCable<double>& lambda2) {
  const int cables = NetworkCableCount(run);
  std::vector<PhaseSums> sums(Index(NetworkCircuitCount(run)) + 1);
  std::vector<double> firstCoreLoss(Index(cables) + 1, 0.0);
  for (int c = 1; c <= cables; ++c) {
    // Zeroed before the test below, so a skipped cable does not keep factors from an earlier call.
    lambda1[c] = lambda2[c] = 0;
    CableNetworkLosses cable(run, c);
    PhaseSums& circuitSums = sums[Index(run.CCT_NO[c])];
    cable.Conductors(circuitSums);
    // A cable without conductor loss has nothing its other losses could be referred to.
    if (!cable.CarriesLoss()) continue;
    const double neutrals = cable.Neutrals();
    const double sheaths = cable.Sheaths();
    const double tapes = cable.Tapes();
    lambda1[c] = sheaths + neutrals + tapes;
    lambda2[c] = cable.Armour(circuitSums);
    firstCoreLoss[Index(c)] = cable.FirstCoreLoss();
  }
  // Needs the finished phase sums, so it waits until every cable has been through the loop above.
  const auto pipes = PipeLosses(run, sums);
  for (int c = 1; c <= cables; ++c) {
    const int m = run.CCT_NO[c];
    const int count = run.CIRCUIT_PIPE_ELEMENTS[m].count;
    if (count == 0 || firstCoreLoss[Index(c)] == 0) continue;
    const int phase = NetworkPhaseOf(run, c);
    const PipeLoss& pipe = pipes[Index(m)][Index(count == 1 ? 0 : (phase < 0 ? 2 : phase))];
    lambda2[c] += (pipe.L + pipe.H) / firstCoreLoss[Index(c)];
  }
}

}  // namespace engines::kestw
