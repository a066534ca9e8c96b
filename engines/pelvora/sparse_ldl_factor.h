#pragma once
// The LDL' factors of the conductance matrix in an approximate minimum degree
// order. The profile's work grows with the square of the column heights,
// which grow with the width of the mesh; these grow with the fill alone.

#include <vector>

#include "engines/pelvora/sparse_conductances.h"

namespace engines::pelvora {

class SparseLdlFactor {
 public:
  // False when a pivot is 0, negative or not a number: the matrix is not
  // positive definite and the factors are of no use.
  bool Factorise(const SparseConductances& matrix);
  // Overwrites the vector (by position, from slot 1) with the solution.
  void Solve(std::vector<double>& vector) const;
  long long FactorEntries() const { return static_cast<long long>(values_.size()); }

 private:
  int size_ = 0;
  std::vector<int> positionAt_;  // the order: position (from 0) of each step
  std::vector<int> columnStart_, rows_;  // the unit lower factor L by columns
  std::vector<double> values_, pivots_;
};

}  // namespace engines::pelvora
