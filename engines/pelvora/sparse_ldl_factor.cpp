/*
 * Factorises the conductance matrix as L D L' with the AMD and LDL libraries and solves with the
 * factors it keeps. Factorise drops stored zeros, lets AMD choose an elimination order, permutes
 * the upper triangle into that order, sizes the factor symbolically and then fills it. Solve
 * carries a vector into the same order, runs the three triangular and diagonal solves and carries
 * the result back, so it needs a Factorise that returned true. Positions count from 0 here, while
 * the caller's vectors start at slot 1.
 */
#include "engines/pelvora/sparse_ldl_factor.h"

#include <amd.h>
extern "C" {
#include <ldl.h>
}

#include <algorithm>
#include <cstddef>
#include <limits>
#include <new>
#include <stdexcept>

namespace engines::pelvora {

namespace {

std::size_t At(int index) { return static_cast<std::size_t>(index); }

// A symmetric matrix's upper triangle in compressed columns, counted from 0.
struct UpperColumns {
  std::vector<int> start, rows;
  std::vector<double> values;
};

// The entries that are not 0: the rows and columns of fixed temperatures are
// cleared, and keeping them would join their nodes to the order for nothing.
UpperColumns WithoutZeros(const SparseConductances& matrix) {
  const int n = matrix.Size();
  const auto& start = matrix.ColumnStart();
  UpperColumns kept;
  kept.start.assign(At(n) + 1, 0);
  kept.rows.reserve(matrix.Rows().size());
  kept.values.reserve(matrix.Rows().size());
  for (int j = 0; j < n; ++j) {
    for (int at = start[At(j)]; at < start[At(j) + 1]; ++at) {
      const int row = matrix.Rows()[At(at)];
      const double value = matrix.Values()[At(at)];
      // The diagonal stays even when it is 0, so that the pivot check meets it as a value of the
      // matrix.
      if (value == 0.0 && row != j) continue;
      kept.rows.push_back(row);
      kept.values.push_back(value);
    }
    kept.start[At(j) + 1] = static_cast<int>(kept.rows.size());
  }
  return kept;
}

// The upper triangle of the matrix with rows and columns taken in the order
// stepOf (position -> step).
UpperColumns Permuted(const UpperColumns& a, const std::vector<int>& stepOf) {
  const int n = static_cast<int>(stepOf.size());
  UpperColumns c;
  c.start.assign(At(n) + 1, 0);
  for (int j = 0; j < n; ++j)
    for (int at = a.start[At(j)]; at < a.start[At(j) + 1]; ++at) {
      // LDL reads only the upper triangle, so an entry belongs to the later of its two steps. If
      // row 0 and column 2 become steps 1 and 0, the entry moves to row 0 of column 1.
      const int column = std::max(stepOf[At(j)], stepOf[At(a.rows[At(at)])]);
      ++c.start[At(column) + 1];
    }
  for (int j = 0; j < n; ++j) c.start[At(j) + 1] += c.start[At(j)];
  c.rows.resize(a.rows.size());
  c.values.resize(a.rows.size());
  std::vector<int> fill(c.start.begin(), c.start.end() - 1);
  for (int j = 0; j < n; ++j)
    for (int at = a.start[At(j)]; at < a.start[At(j) + 1]; ++at) {
      const int p = stepOf[At(j)];
      const int q = stepOf[At(a.rows[At(at)])];
      const int slot = fill[At(std::max(p, q))]++;
      // Rows arrive here in no particular order, which LDL accepts.
      c.rows[At(slot)] = std::min(p, q);
      c.values[At(slot)] = a.values[At(at)];
    }
  return c;
}

}  // namespace

bool SparseLdlFactor::Factorise(const SparseConductances& matrix) {
  const int n = matrix.Size();
  size_ = n;
  if (n == 0) return true;
  UpperColumns kept = WithoutZeros(matrix);

  positionAt_.assign(At(n), 0);
  double control[AMD_CONTROL];
  double info[AMD_INFO];
  amd_defaults(control);
  // AMD works on the pattern of the matrix plus its transpose, so the upper triangle is enough;
  // the values play no part in the order.
  const int status = amd_order(n, kept.start.data(), kept.rows.data(), positionAt_.data(), control, info);
  if (status == AMD_OUT_OF_MEMORY) throw std::bad_alloc();
  if (status != AMD_OK && status != AMD_OK_BUT_JUMBLED) throw std::logic_error("the matrix handed to AMD is malformed");
  std::vector<int> stepOf(At(n));
  // AMD returns the position taken at each step; permuting needs the inverse, the step of each
  // position.
  for (int step = 0; step < n; ++step) stepOf[At(positionAt_[At(step)])] = step;
  UpperColumns c = Permuted(kept, stepOf);
  // The unpermuted copy is given up before the factor's arrays are allocated.
  kept = UpperColumns();

  columnStart_.assign(At(n) + 1, 0);
  std::vector<int> parent(At(n)), entriesOf(At(n)), flag(At(n)), pattern(At(n));
  ldl_symbolic(n, c.start.data(), c.rows.data(), columnStart_.data(), parent.data(), entriesOf.data(), flag.data(),
               nullptr, nullptr);
  // The column starts are ints: a factor beyond their range is one the machine could not hold anyway.
  long long factorEntries = 0;
  // The sum is taken in 64 bits and checked before columnStart_ is used as a size, since the int
  // starts may have wrapped.
  for (int count : entriesOf) factorEntries += count;
  if (factorEntries > std::numeric_limits<int>::max()) throw std::bad_alloc();
  rows_.assign(At(columnStart_[At(n)]), 0);
  values_.assign(rows_.size(), 0.0);
  pivots_.assign(At(n), 0.0);
  std::vector<double> work(At(n), 0.0);
  const int done = ldl_numeric(n, c.start.data(), c.rows.data(), c.values.data(), columnStart_.data(), parent.data(),
                               entriesOf.data(), rows_.data(), values_.data(), pivots_.data(), work.data(),
                               pattern.data(), flag.data(), nullptr, nullptr);
  // ldl_numeric stops early only at a pivot of exactly 0. Negative pivots pass through it, hence
  // the loop; the negated comparison also catches a pivot that is not a number.
  if (done != n) return false;
  for (double pivot : pivots_)
    if (!(pivot > 0.0)) return false;
  return true;
}

void SparseLdlFactor::Solve(std::vector<double>& vector) const {
  const int n = size_;
  std::vector<double> x(At(n));
  // Slot 0 of the caller's vector is neither read nor written.
  for (int step = 0; step < n; ++step) x[At(step)] = vector[At(positionAt_[At(step)]) + 1];
  // The solves only read the factors.
  auto* start = const_cast<int*>(columnStart_.data());
  auto* rows = const_cast<int*>(rows_.data());
  auto* values = const_cast<double*>(values_.data());
  ldl_lsolve(n, x.data(), start, rows, values);
  ldl_dsolve(n, x.data(), const_cast<double*>(pivots_.data()));
  ldl_ltsolve(n, x.data(), start, rows, values);
  for (int step = 0; step < n; ++step) vector[At(positionAt_[At(step)]) + 1] = x[At(step)];
}

}  // namespace engines::pelvora
