#include "libs/vessomir/trans_matrix_2d.h"

#include <cmath>

namespace vessomir {

TransMatrix2D::TransMatrix2D() { setIdentity(); }

TransMatrix2D::TransMatrix2D(const SmallSquareMatrix<double, 3>& m) : SmallSquareMatrix<double, 3>(m) {}

TransMatrix2D::TransMatrix2D(const SmallMatrix<double, 3, 3>& m) : SmallSquareMatrix<double, 3>(m) {}

TransMatrix2D::TransMatrix2D(double a) {
  setIdentity();
  (*this)(0, 0) = std::cos(a);
  (*this)(0, 1) = -std::sin(a);
  (*this)(1, 0) = std::sin(a);
  (*this)(1, 1) = std::cos(a);
}

TransMatrix2D::TransMatrix2D(double a, double b, TMConstructType t) {
  setIdentity();
  if (t == TM_SCALE) {
    (*this)(0, 0) = a;
    (*this)(1, 1) = b;
  } else if (t == TM_TRANSLATE) {
    (*this)(0, 2) = a;
    (*this)(1, 2) = b;
  }
}

TransMatrix2D::TransMatrix2D(const SmallVector<double, 2>& v, TMConstructType t) : TransMatrix2D(v[0], v[1], t) {}

TransMatrix2D::TransMatrix2D(const SmallVector<int, 2>& v, TMConstructType t) : TransMatrix2D(v[0], v[1], t) {}

TransMatrix2D& TransMatrix2D::rotate(double a) { return apply(TransMatrix2D(a)); }

TransMatrix2D& TransMatrix2D::translate(double dx, double dy) { return apply(TransMatrix2D(dx, dy, TM_TRANSLATE)); }

TransMatrix2D& TransMatrix2D::translate(const SmallVector<double, 2>& d) { return apply(TransMatrix2D(d, TM_TRANSLATE)); }

TransMatrix2D& TransMatrix2D::translate(const SmallVector<int, 2>& d) { return apply(TransMatrix2D(d, TM_TRANSLATE)); }

TransMatrix2D& TransMatrix2D::scale(double sx, double sy) { return apply(TransMatrix2D(sx, sy, TM_SCALE)); }

TransMatrix2D& TransMatrix2D::apply(const TransMatrix2D& m) {
  *this = m * *this;
  return *this;
}

TransMatrix2D TransMatrix2D::operator*(const TransMatrix2D& m) const {
  return TransMatrix2D(SmallMatrix<double, 3, 3>::operator*(m));
}

HomoVector<2> TransMatrix2D::operator*(const HomoVector<2>& v) const {
  return HomoVector<2>(SmallMatrix<double, 3, 3>::operator*(v));
}

}  // namespace vessomir
