#pragma once
// RESTNCE.DAT, the resistance table kestw hands to lornw: the most temperature
// rows one case may have per cable. lornw holds no more; kestw writes no more.

namespace engines::common {

inline constexpr int kMostResistanceTableRows = 500;

}  // namespace engines::common
