#pragma once
// A vector and an axis-parallel rectangle in world units (y up).

#include "libs/vessomir/small_matrix.h"

namespace vessomir {

template <typename T>
class VectorXY : public SmallVector<T, 2> {
 public:
  VectorXY() = default;
  VectorXY(T x, T y) {
    (*this)[0] = x;
    (*this)[1] = y;
  }
  VectorXY(const SmallVector<T, 2>& v) : SmallVector<T, 2>(v) {}
  ~VectorXY() override = default;

  T x() const { return (*this)[0]; }
  T y() const { return (*this)[1]; }
  void setX(T x) { (*this)[0] = x; }
  void setY(T y) { (*this)[1] = y; }

  VectorXY operator+(const VectorXY& v) const { return VectorXY(x() + v.x(), y() + v.y()); }
  VectorXY operator-(const VectorXY& v) const { return VectorXY(x() - v.x(), y() - v.y()); }
  VectorXY operator/(T d) const { return VectorXY(x() / d, y() / d); }
  VectorXY operator/(int d) const { return *this / static_cast<T>(d); }
  VectorXY& operator/=(int d) { return *this = *this / d; }
  bool operator==(const VectorXY& v) const { return x() == v.x() && y() == v.y(); }

  // The projection of p on the line of this vector.
  virtual VectorXY project(VectorXY p) const {
    if (x() == 0) return VectorXY(0, p.y());
    if (y() == 0) return VectorXY(p.x(), 0);
    const T t = (x() * p.x() + y() * p.y()) / (x() * x() + y() * y());
    return VectorXY(x() * t, y() * t);
  }
  // The x of the point of this vector's line at height t, and the y at x = t.
  virtual T xForY(T t) const { return x() * t / y(); }
  virtual T yForX(T t) const { return y() * t / x(); }
};

// (x1, y1) the lower-left and (x2, y2) the upper-right corner once normalised;
// nothing normalises it on its own.
template <typename T>
struct RectXY {
  T x1 = 0, y1 = 0, x2 = 0, y2 = 0;

  RectXY() = default;
  RectXY(T left, T bottom, T right, T top) : x1(left), y1(bottom), x2(right), y2(top) {}
  RectXY(const VectorXY<T>& a, const VectorXY<T>& b) : x1(a.x()), y1(a.y()), x2(b.x()), y2(b.y()) {}

  VectorXY<T> lowerLeft() const { return VectorXY<T>(x1, y1); }
  VectorXY<T> upperRight() const { return VectorXY<T>(x2, y2); }
  VectorXY<T> upperLeft() const { return VectorXY<T>(x1, y2); }
  VectorXY<T> lowerRight() const { return VectorXY<T>(x2, y1); }
  void setLowerLeft(const VectorXY<T>& v) {
    x1 = v.x();
    y1 = v.y();
  }
  void setUpperRight(const VectorXY<T>& v) {
    x2 = v.x();
    y2 = v.y();
  }

  T width() const { return x2 - x1; }
  T height() const { return y2 - y1; }
  void inflate(T dx, T dy) {
    x1 -= dx;
    x2 += dx;
    y1 -= dy;
    y2 += dy;
  }
  bool contains(const VectorXY<T>& p) const { return x1 <= p.x() && p.x() <= x2 && y1 <= p.y() && p.y() <= y2; }
  int isEmpty() const { return x2 <= x1 || y2 <= y1 ? 1 : 0; }
  bool operator==(const RectXY& r) const { return x1 == r.x1 && y1 == r.y1 && x2 == r.x2 && y2 == r.y2; }
};

}  // namespace vessomir
