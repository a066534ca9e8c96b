#pragma once
// The 13 trace flags of "LumeraTraceFlags.cfg", numbered 1 to 13 as the file
// lists them; all false unless the file sets flag 1.

#include <array>

namespace engines::lornw {

struct TraceFlags {
  static constexpr int kCount = 13;
  std::array<bool, kCount + 1> flag{};  // flag[0] unused

  bool operator[](int number) const { return flag[static_cast<size_t>(number)]; }
  void Set(int number, bool value) { flag[static_cast<size_t>(number)] = value; }
  void Clear() { flag.fill(false); }
};

namespace trace {
inline constexpr int kEnabled = 1;
inline constexpr int kEchoRowWrites = 2;
inline constexpr int kEchoOpens = 3;
inline constexpr int kEchoCloses = 4;
inline constexpr int kNetworkHeaders = 6;
inline constexpr int kAlignedRows = 7;
inline constexpr int kBlanksAroundCommas = 8;
inline constexpr int kColumnNumbers = 9;
inline constexpr int kEmptyMarkers = 10;
inline constexpr int kEchoProgress = 12;
inline constexpr int kInteractive = 13;
}  // namespace trace

}  // namespace engines::lornw
