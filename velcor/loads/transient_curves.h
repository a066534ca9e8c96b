#pragma once
// The transient engine's data file "Trans.dat" read into a curve set: element
// 0 the header xmin, xmax, ymin, ymax; element n curve n, its colour followed
// by its points, each a pair {x, y}. Curve n belongs to the n-th cable of the
// file, so a cable without rows keeps its place with the point (0, 0).

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

namespace velcor::loads {

inline constexpr char kTransientDataFile[] = "Trans.dat";
// Places in a curve set, in a curve and in a point.
inline constexpr int kCurveSetHeader = 0;
inline constexpr int kHeaderXMin = 0;
inline constexpr int kHeaderXMax = 1;
inline constexpr int kHeaderYMin = 2;
inline constexpr int kHeaderYMax = 3;
inline constexpr int kCurveColour = 0;
inline constexpr int kPointX = 0;
inline constexpr int kPointY = 1;

// The points of one curve of a set.
QList<QPointF> CurvePoints(const QVariantList& curve);

// The data file of a run folder whatever its letter case; empty when there is none.
QString FindTransientDataFile(const QString& folder);

// The curve set of transient option 4, 5 or 6 from the file's lines (one
// comma-separated record per line). Lines without curves give the header alone.
QVariantList CurvesFromTransientData(const QStringList& lines, int option);

// The curve set of the run folder's data file. An unreadable file shows
// "append from file failed" and gives the header alone.
QVariantList ReadTransientCurves(const QString& folder, int option);

// The colour of curve n (a Windows colour value), repeating every 17 curves.
int CurveColour(int n);

// Writes the header of `curves`: the range of every point, y and x widened to
// whole numbers around it. A set without points keeps the header 0, 0, 0, 0.
void ComputeCurveBounds(QVariantList& curves);

// A scale of `ticks` equal steps that reaches from `low` or below to `high` or
// above, each step 1, 2, 2.5, 3, 4, 5, 6 or 8 times a power of ten and the
// start a whole number of steps, so that every tick reads a round value. An
// empty or reversed range is given back as it stands.
struct ScaleRange {
  double low = 0, high = 0;
};
ScaleRange RoundScale(double low, double high, int ticks);

// The number of curves of a set.
inline int CurveCount(const QVariantList& curves) { return curves.isEmpty() ? 0 : int(curves.size()) - 1; }

}  // namespace velcor::loads
