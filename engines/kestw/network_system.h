#pragma once
// The complex linear system of the metallic-parts network: a square matrix
// stored column by column and vectors, both indexed from 1 as the network's
// element and equation numbers are.

#include <cstddef>
#include <vector>

#include "engines/kestw/network_shared_values.h"

namespace engines::kestw {

// The network's limit: no more elements than this, and no system dimension
// beyond the right-hand side it can hold.
inline constexpr int kNetworkCapacity = 2000;

class ComplexVector {
 public:
  ComplexVector() = default;
  explicit ComplexVector(int size) : values_(static_cast<std::size_t>(size)) {}
  int Size() const { return static_cast<int>(values_.size()); }
  Complex& operator()(int i) { return values_[static_cast<std::size_t>(i - 1)]; }
  const Complex& operator()(int i) const { return values_[static_cast<std::size_t>(i - 1)]; }

 private:
  std::vector<Complex> values_;
};

// Column-major, leading dimension = its size: (row, column) from (1, 1).
class ComplexMatrix {
 public:
  ComplexMatrix() = default;
  explicit ComplexMatrix(int size)
      : size_(size), cells_(static_cast<std::size_t>(size) * static_cast<std::size_t>(size)) {}
  int Size() const { return size_; }
  Complex& operator()(int row, int column) { return cells_[Index(row, column)]; }
  const Complex& operator()(int row, int column) const { return cells_[Index(row, column)]; }

 private:
  std::size_t Index(int row, int column) const {
    return static_cast<std::size_t>(column - 1) * static_cast<std::size_t>(size_) + static_cast<std::size_t>(row - 1);
  }
  int size_ = 0;
  std::vector<Complex> cells_;
};

}  // namespace engines::kestw
