/*
 * Keeps elements in plain member arrays whose sizes are template arguments, so mismatched
 * dimensions fail to compile and no memory is allocated. Constructors set every element to T(),
 * and products go into a fresh object, so an operand may also be the target of the assignment.
 */
#pragma once
// Fixed-size vectors and matrices, copied by value, never shared.

namespace vessomir {

template <typename T, int N>
class SmallVector {
 public:
  SmallVector() {
    for (int i = 0; i < N; ++i) elements_[i] = T();
  }
  SmallVector(const SmallVector&) = default;
  SmallVector& operator=(const SmallVector&) = default;
  virtual ~SmallVector() = default;

  // 0 <= i < N is the caller's duty.
  T& operator[](int i) { return elements_[i]; }
  const T& operator[](int i) const { return elements_[i]; }

 private:
  T elements_[N];
};

// Homogeneous coordinates of an N-dimensional point: (x, y, w) for N = 2.
template <int N>
class HomoVector : public SmallVector<double, N + 1> {
 public:
  // Every coordinate starts at zero, w included, so the caller has to set w for a finite point.
  HomoVector() = default;
  // Left implicit so that a 3 x 3 matrix times a HomoVector<2>, which yields a plain SmallVector
  // of 3, converts back to a HomoVector<2>.
  HomoVector(const SmallVector<double, N + 1>& v) : SmallVector<double, N + 1>(v) {}
};

// R x C elements, row-major.
template <typename T, int R, int C>
class SmallMatrix {
 public:
  SmallMatrix() {
    for (int i = 0; i < R; ++i)
      for (int j = 0; j < C; ++j) elements_[i][j] = T();
  }
  SmallMatrix(const SmallMatrix&) = default;
  SmallMatrix& operator=(const SmallMatrix&) = default;
  virtual ~SmallMatrix() = default;

  T& operator()(int i, int j) { return elements_[i][j]; }
  const T& operator()(int i, int j) const { return elements_[i][j]; }

  // The right side must be square, which keeps the shape: 2 x 3 times 3 x 3 gives 2 x 3.
  SmallMatrix operator*(const SmallMatrix<T, C, C>& m) const {
    SmallMatrix product;
    for (int i = 0; i < R; ++i)
      for (int j = 0; j < C; ++j) {
        T sum = T();
        for (int k = 0; k < C; ++k) sum += elements_[i][k] * m(k, j);
        product(i, j) = sum;
      }
    return product;
  }

  // The product with a column vector.
  SmallVector<T, R> operator*(const SmallVector<T, C>& v) const {
    SmallVector<T, R> product;
    for (int i = 0; i < R; ++i) {
      T sum = T();
      for (int j = 0; j < C; ++j) sum += elements_[i][j] * v[j];
      product[i] = sum;
    }
    return product;
  }

 private:
  T elements_[R][C];
};

template <typename T, int N>
class SmallSquareMatrix : public SmallMatrix<T, N, N> {
 public:
  SmallSquareMatrix() = default;
  // The product operator returns the base type; this conversion lets it be stored in a square
  // matrix again.
  SmallSquareMatrix(const SmallMatrix<T, N, N>& m) : SmallMatrix<T, N, N>(m) {}

  // Needed after construction when an identity is wanted, since a new matrix is all zeros.
  void setIdentity() {
    for (int i = 0; i < N; ++i)
      for (int j = 0; j < N; ++j) (*this)(i, j) = i == j ? T(1) : T();
  }
};

}  // namespace vessomir
