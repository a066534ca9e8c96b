#pragma once
// What optimiser mode tells of each configuration beside its currents: one
// line per configuration in AMPSTAT.TXT, in the order of AMPRES.TXT, holding
// one of these codes (I5). The optimiser lists only the configurations rated
// within their limits; a warning of the case (SSTATE.WRN) is no outcome.

namespace engines::kestw {

inline constexpr const char* kOptimiserStatusFile = "AMPSTAT.TXT";

enum class ConfigurationOutcome : int {
  // Converged, no rated cable above its limit.
  kRated = 0,
  // Converged, but a rated cable ends above its limit: it had no room for any
  // current, and its token current is no rating.
  kCableAboveItsLimit = 1,
  // The iteration reached its limit: the currents are those of its last pass.
  kNotConverged = 2,
};

}  // namespace engines::kestw
