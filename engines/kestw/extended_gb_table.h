#pragma once
// The extended geometric factors of a rectangular backfill: Gb by the ratio p of
// height to width (rows) and the ratio q of the centre's depth to the height
// (columns). How the rows were filled is told in extended_gb_table.cpp.

#include <array>

namespace engines::kestw {

inline constexpr int kGbRows = 28;
inline constexpr int kGbColumns = 20;

extern const std::array<double, kGbRows> GB_TABLE_P;
extern const std::array<double, kGbColumns> GB_TABLE_Q;
extern const std::array<std::array<double, kGbColumns>, kGbRows> GB_TABLE;

}  // namespace engines::kestw
