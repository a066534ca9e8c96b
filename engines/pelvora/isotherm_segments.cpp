/*
 * Cuts each triangle with each isotherm level and writes the straight pieces to CONTOUR.
 * FIT_ISOTHERMS reads the print levels, writes the tables they ask for, and passes on to
 * WRITE_ISOTHERM_SEGMENTS, which gathers one Triangle at a time. SegmentsOfElement then decides by
 * exact comparison which corners or edges the level meets, and EndOnEdge computes the points on
 * crossed edges. Temperatures are looked up by user node number, so they must already be in that
 * order rather than by equation position.
 */
#include "engines/pelvora/isotherm_segments.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "engines/common/channel.h"
#include "engines/common/list_read.h"
#include "engines/common/record_format.h"
#include "engines/pelvora/result_files.h"
#include "engines/pelvora/run_log.h"

namespace engines::pelvora {

namespace {

// Edge codes of a triangle's edges: from corner 1 to 2, from 2 to 3, from 1 to 3.
enum EdgeCode { kEdge12 = 1, kEdge23 = 2, kEdge13 = 3 };

// The corner slots (0-based) at the ends of an edge, first corner first.
std::pair<int, int> EdgeCorners(int code) {
  switch (code) {
    case kEdge12: return {0, 1};
    case kEdge13: return {0, 2};
    default: return {1, 2};
  }
}

struct Point {
  double x, y;
};

// One element's corners with their positions and temperatures.
struct Triangle {
  std::array<double, 3> x, y, t;
  Point Corner(int slot) const { return {x[Slot(slot)], y[Slot(slot)]}; }
};

// One writer has to serve the whole pass over levels and elements. Its flag makes only the first
// segment rewind the channel; a new writer for each level would rewind again and start over the
// earlier lines.
class ContourWriter {
 public:
  void Segment(double level, Point from, Point to) {
    if (!started_) common::RewindChannel(kContourUnit);
    started_ = true;
    common::WriteRecord(kContourUnit, " " + FreeFormatReal(level) + FreeFormatReal(from.x) + FreeFormatReal(from.y) +
                                          FreeFormatReal(to.x) + FreeFormatReal(to.y));
  }

 private:
  bool started_ = false;
};

// Where the level meets an edge. Away from an upright edge the position is
// interpolated in x from the edge's corner with the smaller x and y follows
// the edge; on an upright edge y is interpolated from corner 1 (or 3).
Point EndOnEdge(const Triangle& tri, int code, double c) {
  const auto [a, b] = EdgeCorners(code);
  const double xa = tri.x[Slot(a)], ya = tri.y[Slot(a)];
  const double xb = tri.x[Slot(b)], yb = tri.y[Slot(b)];
  // Equal x values would make both divisions below fail, so an upright edge is interpolated in y.
  // From y 0 at 10 degrees to y 4 at 30 degrees, level 15 gives 0 + 5 * (-4) / (-20) = 1. The two
  // ends must differ in temperature, which holds because callers pass only edges with the level
  // strictly between their ends.
  if (xa == xb) {
    const int from = code == kEdge23 ? 2 : 0;
    const int to = code == kEdge23 ? 1 : b;
    const double yFrom = tri.y[Slot(from)], tFrom = tri.t[Slot(from)];
    return {xa, yFrom + (c - tFrom) * (yFrom - tri.y[Slot(to)]) / (tFrom - tri.t[Slot(to)])};
  }
  // Starting from the smaller x gives the same x whichever end of the edge is named first. With a
  // at (4, 8) and 30 degrees, b at (0, 0) and 10 degrees, level 15 starts from b: x = 0 + 5 * 4 /
  // 20 = 1, then y = 8 + (-3) * 8 / 4 = 2.
  const int M = xa < xb ? a : b;
  const int O = M == a ? b : a;
  const double x = tri.x[Slot(M)] + (c - tri.t[Slot(M)]) * (tri.x[Slot(O)] - tri.x[Slot(M)]) /
                                        (tri.t[Slot(O)] - tri.t[Slot(M)]);
  return {x, ya + (x - xa) * (ya - yb) / (xa - xb)};
}

bool BothAboveOrBothBelow(double u, double v, double c) { return (u > c && v > c) || (u < c && v < c); }

bool Crossed(const Triangle& tri, int code, double c) {
  const auto [a, b] = EdgeCorners(code);
  const double ta = tri.t[Slot(a)], tb = tri.t[Slot(b)];
  // Both comparisons are strict: an end exactly on the level is no crossing, and SegmentsOfElement
  // deals with such corners before it asks.
  return (ta < c && tb > c) || (ta > c && tb < c);
}

void WRITE_CROSSING_SEGMENT(ContourWriter& contour, const Triangle& tri, double c, Point first, int secondEdge) {
  contour.Segment(c, first, EndOnEdge(tri, secondEdge, c));
}

void SegmentsOfElement(ContourWriter& contour, const Triangle& tri, double c) {
  const double t1 = tri.t[0], t2 = tri.t[1], t3 = tri.t[2];
  const double tmin = std::min({t1, t2, t3}), tmax = std::max({t1, t2, t3});
  // A triangle of one temperature gives nothing, even at that level, so in the edge rules below
  // the third corner is known to differ.
  if (c > tmax || c < tmin || (t1 == t2 && t2 == t3)) return;
  // A level along an edge writes the edge itself. Two triangles that share it each write it,
  // unless one of them is flat.
  if (c == t1 && c == t2) return contour.Segment(c, tri.Corner(0), tri.Corner(1));
  if (c == t1 && c == t3) return contour.Segment(c, tri.Corner(0), tri.Corner(2));
  if (c == t2 && c == t3) return contour.Segment(c, tri.Corner(1), tri.Corner(2));
  // Here the level only touches one corner. Corner 1 gives no line, while corner 2 or 3 gives a
  // segment of zero length, so the number of lines depends on the corner order.
  if (c == t1 && BothAboveOrBothBelow(t2, t3, c)) return;
  if (c == t2 && BothAboveOrBothBelow(t1, t3, c)) return contour.Segment(c, tri.Corner(1), tri.Corner(1));
  if (c == t3 && BothAboveOrBothBelow(t1, t2, c)) return contour.Segment(c, tri.Corner(2), tri.Corner(2));
  // The other two corners now lie on opposite sides of the level, so the edge facing this corner
  // is crossed. Temperatures 20, 10, 30 at level 20 give a line from corner 1 to edge 2-3.
  if (c == t1) return WRITE_CROSSING_SEGMENT(contour, tri, c, tri.Corner(0), kEdge23);
  if (c == t2) return WRITE_CROSSING_SEGMENT(contour, tri, c, tri.Corner(1), kEdge13);
  if (c == t3) return WRITE_CROSSING_SEGMENT(contour, tri, c, tri.Corner(2), kEdge12);
  // No corner is on the level here, so one corner stands alone on its side and exactly two edges
  // are crossed. Temperatures 10, 20, 30 cross edges 1-2 and 1-3 at level 15, but 1-3 and 2-3 at
  // level 25.
  int crossed[2] = {};
  int found = 0;
  for (int code : {kEdge12, kEdge13, kEdge23})
    if (found < 2 && Crossed(tri, code, c)) crossed[found++] = code;
  if (found < 2) return;  // only a level that is not a number gets here
  contour.Segment(c, EndOnEdge(tri, crossed[0], c), EndOnEdge(tri, crossed[1], c));
}

void WriteGeneralInput(const FeModel& model, int inputPrint, int outputPrint) {
  const std::string indent(10, ' ');
  for (const std::string& line :
       {std::string("1"), std::string(), indent + "GENERAL INPUT DATA FOR TEMPERATURE CONTOURS", std::string(),
        indent + std::string(43, '-'), std::string(),
        indent + "NUMBER OF CONTOURS,NC =" + common::FormatInteger(model.NC, 3),
        indent + "INDEX FOR PRINTING INPUT DATA,IDTA =" + common::FormatInteger(inputPrint, 3),
        indent + "INDEX FOR PRINTING OUTPUT RESULTS,IRSL =" + common::FormatInteger(outputPrint, 3), std::string()})
    WriteRunLog(line);
}

void WriteTableHead(const char* title, int rule) {
  const std::string indent(10, ' ');
  for (const std::string& line : {std::string("1"), std::string(), std::string(), indent + title,
                                  indent + std::string(static_cast<size_t>(rule), '-'), std::string(), std::string()})
    WriteRunLog(line);
}

void WriteNodeTable(const FeModel& model, const std::vector<double>& temperatures) {
  WriteTableHead("INPUT NODE DATA", 15);
  for (int n = 1; n <= model.NN; ++n) {
    WriteRunLog("");
    WriteRunLog(common::FormattedRecord()
                    .X(10).Text("I=").I(n, 4).X(2)
                    .Text("X(I)=").F(model.x[Slot(n)], 8, 3).X(3)
                    .Text("Y(I)=").F(model.y[Slot(n)], 8, 3).X(3)
                    .Text("T(I)=").F(temperatures[Slot(n)], 8, 3)
                    .Str());
  }
  // A bare label closes the table after the last row.
  WriteRunLog(std::string(10, ' ') + "I=");
}

void WriteElementTable(const FeModel& model) {
  WriteTableHead("INPUT ELEMENT DATA", 18);
  for (int e = 1; e <= model.NL; ++e) {
    const auto& corner = model.corners[Slot(e)];
    WriteRunLog("");
    WriteRunLog(common::FormattedRecord()
                    .X(10).Text("I=").I(e, 3).X(3)
                    .Text("MM(1-3,I)=").X(3).I(corner[0], 3).X(3).I(corner[1], 3).X(3).I(corner[2], 3).X(3)
                    .Text("AL(I)=").F(model.area[Slot(e)], 11, 6)
                    .Str());
  }
  WriteRunLog(std::string(10, ' ') + "I=");
}

}  // namespace

void FIT_ISOTHERMS(const FeModel& model, const std::vector<double>& temperatures) {
  WRITE_FE_BANNER(kIsothermBanner);
  int inputPrint = 0, outputPrint = 0;
  common::ReadList(kFlagsUnit, inputPrint, outputPrint);
  // The levels build up: 1 prints the general data, 2 adds the nodes and 3 the elements. A
  // negative value prints the general data only.
  if (inputPrint != 0) WriteGeneralInput(model, inputPrint, outputPrint);
  if (inputPrint > 1) WriteNodeTable(model, temperatures);
  if (inputPrint > 2) WriteElementTable(model);
  // A negative count passes this test too, but the loop over levels then has no turn and CONTOUR
  // stays untouched.
  if (model.NC != 0) WRITE_ISOTHERM_SEGMENTS(model, temperatures);
}

void WRITE_ISOTHERM_SEGMENTS(const FeModel& model, const std::vector<double>& temperatures) {
  ContourWriter contour;
  for (int level = 1; level <= model.NC; ++level) {
    const double c = model.isothermLevels[Slot(level)];
    for (int e = 1; e <= model.NL; ++e) {
      Triangle tri;
      for (int k = 0; k < 3; ++k) {
        const int node = model.corners[Slot(e)][Slot(k)];
        tri.x[Slot(k)] = model.x[Slot(node)];
        tri.y[Slot(k)] = model.y[Slot(node)];
        tri.t[Slot(k)] = temperatures[Slot(node)];
      }
      SegmentsOfElement(contour, tri, c);
    }
  }
}

}  // namespace engines::pelvora
