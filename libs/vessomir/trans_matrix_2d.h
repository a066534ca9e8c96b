#pragma once
// The homogeneous 3 x 3 transform of the plane, acting on column vectors
// (x, y, 1): (0,2) and (1,2) hold the translation, the upper-left block the
// rotation and scaling.

#include "libs/vessomir/small_matrix.h"

namespace vessomir {

enum TMConstructType { TM_SCALE = 0, TM_TRANSLATE = 1 };

class TransMatrix2D : public SmallSquareMatrix<double, 3> {
 public:
  TransMatrix2D();
  TransMatrix2D(const TransMatrix2D&) = default;
  TransMatrix2D(const SmallSquareMatrix<double, 3>& m);
  TransMatrix2D(const SmallMatrix<double, 3, 3>& m);
  TransMatrix2D& operator=(const TransMatrix2D&) = default;
  ~TransMatrix2D() override = default;

  // A rotation by `a` radians.
  explicit TransMatrix2D(double a);
  // A scaling or a translation by (a, b); the identity for any other kind.
  TransMatrix2D(double a, double b, TMConstructType t);
  TransMatrix2D(const SmallVector<double, 2>& v, TMConstructType t);
  TransMatrix2D(const SmallVector<int, 2>& v, TMConstructType t);

  // Each adds its transform after those already held.
  TransMatrix2D& rotate(double a);
  TransMatrix2D& translate(double dx, double dy);
  TransMatrix2D& translate(const SmallVector<double, 2>& d);
  TransMatrix2D& translate(const SmallVector<int, 2>& d);
  TransMatrix2D& scale(double sx, double sy);
  // this = m x this.
  TransMatrix2D& apply(const TransMatrix2D& m);

  TransMatrix2D operator*(const TransMatrix2D& m) const;
  HomoVector<2> operator*(const HomoVector<2>& v) const;
};

}  // namespace vessomir
