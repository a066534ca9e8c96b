/*
 * Builds the sparsity pattern of the conductance matrix from the triangles' corner pairs and looks
 * entries up in it by equation position. Reset must run first, on a numbering that already has its
 * diagonal addresses: it fixes the pattern and zeroes the values, and later additions can only go
 * to entries that exist. Within a column the rows ascend and the diagonal comes last, which both
 * the binary search and the diagonal access rest on. The index by rows holds places in the value
 * array, not copies, so a change made through a column is seen through the row too.
 */
#include "engines/pelvora/sparse_conductances.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engines/pelvora/fe_solver_run.h"
#include "engines/pelvora/solver_stop.h"

namespace engines::pelvora {

void SparseConductances::Reset(const FeModel& model, const FeNumbering& numbering) {
  const int NN = model.NN;
  size_ = NN;
  // The pairs (row i < column j) in the order the assembly adds them, so that
  // a pair outside the profile is reported as it is met.
  auto forEachPair = [&](auto&& use) {
    for (int e = 1; e <= model.NL; ++e) {
      const auto& corner = model.corners[Slot(e)];
      int P[3];
      for (int a = 0; a < 3; ++a) P[a] = numbering.positionOfUser[Slot(corner[Slot(a)])];
      for (auto [a, z] : {std::pair{1, 0}, std::pair{2, 0}, std::pair{2, 1}}) {
        const int i = std::min(P[a], P[z]);
        const int j = std::max(P[a], P[z]);
        // A corner named twice in an element gives equal positions and is no pair; diagonals are
        // added separately, one per column.
        if (i != j) use(i, j);
      }
    }
  };
  std::vector<int> pairStart(Slot(NN) + 2, 0);
  forEachPair([&](int i, int j) {
    if (numbering.MAXA[Slot(j)] + j - i >= numbering.MAXA[Slot(j) + 1])
      throw UnusableModel("STRUCT: the saved numbering leaves out a connection of GRID (positions " +
                          std::to_string(i) + " and " + std::to_string(j) + ")");
    // Counting one slot ahead makes the running sum leave column j's pairs at pairStart[j] to
    // pairStart[j + 1] - 1.
    ++pairStart[Slot(j) + 1];
  });
  for (int j = 1; j <= NN + 1; ++j) pairStart[Slot(j)] += pairStart[Slot(j) - 1];
  std::vector<int> pairRows(Slot(pairStart[Slot(NN) + 1]));
  {
    std::vector<int> fill(pairStart.begin(), pairStart.end());
    forEachPair([&](int i, int j) { pairRows[Slot(fill[Slot(j)]++)] = i; });
  }

  columnStart_.assign(Slot(NN) + 1, 0);
  rows_.clear();
  rows_.reserve(pairRows.size() / 2 + Slot(NN));
  for (int j = 1; j <= NN; ++j) {
    const auto begin = pairRows.begin() + pairStart[Slot(j)];
    auto end = pairRows.begin() + pairStart[Slot(j) + 1];
    std::sort(begin, end);
    // An edge shared by two triangles was met twice, and both must add into one entry.
    end = std::unique(begin, end);
    for (auto row = begin; row != end; ++row) rows_.push_back(*row - 1);
    rows_.push_back(j - 1);
    // One triangle at positions 1 to 3 gives starts 0, 1, 3, 6, so its diagonals lie at 0, 2 and
    // 5.
    columnStart_[Slot(j)] = static_cast<int>(rows_.size());
  }
  values_.assign(rows_.size(), 0.0);

  // Both loops stop one short of a column's end to pass over the diagonal. The same triangle gives
  // row starts 0, 2, 3, 3 and rowEntries_ 1, 3, 4.
  rowStart_.assign(Slot(NN) + 1, 0);
  for (int j = 1; j <= NN; ++j)
    for (int at = columnStart_[Slot(j) - 1]; at < columnStart_[Slot(j)] - 1; ++at)
      ++rowStart_[Slot(rows_[Slot(at)]) + 1];
  for (int p = 1; p <= NN; ++p) rowStart_[Slot(p)] += rowStart_[Slot(p) - 1];
  rowColumns_.assign(Slot(rowStart_[Slot(NN)]), 0);
  rowEntries_.assign(rowColumns_.size(), 0);
  std::vector<int> fill(rowStart_.begin(), rowStart_.end() - 1);
  for (int j = 1; j <= NN; ++j)
    for (int at = columnStart_[Slot(j) - 1]; at < columnStart_[Slot(j)] - 1; ++at) {
      const int slot = fill[Slot(rows_[Slot(at)])]++;
      rowColumns_[Slot(slot)] = j - 1;
      rowEntries_[Slot(slot)] = at;
    }
}

int SparseConductances::Find(int i, int j) const {
  if (i > j) std::swap(i, j);
  const auto begin = rows_.begin() + columnStart_[Slot(j) - 1];
  const auto end = rows_.begin() + columnStart_[Slot(j)];
  const auto at = std::lower_bound(begin, end, i - 1);
  return at != end && *at == i - 1 ? static_cast<int>(at - rows_.begin()) : -1;
}

double& SparseConductances::Entry(int i, int j) {
  const int at = Find(i, j);
  if (at < 0)
    throw UnusableModel("no element joins equation positions " + std::to_string(i) + " and " + std::to_string(j));
  return values_[Slot(at)];
}

double SparseConductances::At(int i, int j) const {
  const int at = Find(i, j);
  return at < 0 ? 0.0 : values_[Slot(at)];
}

std::vector<double> SparseConductances::Profile(const std::vector<int>& MAXA) const {
  // Addresses count from 1, so slot 0 is spare. With MAXA 1, 2, 4, 7, row 1 of column 3 goes to 4
  // + 3 - 1 = 6.
  std::vector<double> profile(Slot(MAXA[Slot(size_) + 1]), 0.0);
  for (int j = 1; j <= size_; ++j)
    for (int at = columnStart_[Slot(j) - 1]; at < columnStart_[Slot(j)]; ++at)
      profile[Slot(MAXA[Slot(j)] + j - (rows_[Slot(at)] + 1))] = values_[Slot(at)];
  return profile;
}

}  // namespace engines::pelvora
