// A load or heat-source curve drawn as a staircase over a transient graph's
// time axis, one portion a day.
#include <algorithm>
#include <cmath>

#include "platform/ui/paint_surface.h"
#include "velcor/core/rounding.h"
#include "velcor/loads/load_bitmap.h"

namespace velcor::loads {

namespace {

constexpr double kHoursPerDay = 24.0;

// The % operator keeps the sign of a negative step, hence the second addition: 3 + 6 - 24 = -15
// becomes 9.
int Wrapped(int step) { return ((step % kSteps) + kSteps) % kSteps; }

// The step a network-edition load starts its day at: the event hour, else the peak.
int NetworkStartStep(const CurvePortion& portion, int eventHour) {
  // The peak is the first step whose value is exactly 1.0. Without such a step, or with an event
  // hour above 23, the day starts at step 0.
  for (int k = 0; k < kSteps; ++k)
    if (eventHour >= 0 ? k == eventHour : portion.I.at(k) == 1.0) return k;
  return 0;
}

}  // namespace

double LargestScalingFactor(const std::vector<CurvePortion>& portions) {
  if (portions.empty()) return 1.0;
  // Starts from the first factor and not from 1.0, so a curve whose factors all lie below 1 is
  // still scaled to its own largest.
  double largest = portions.front().scalingFactor;
  for (const CurvePortion& portion : portions) largest = std::max(largest, portion.scalingFactor);
  return largest;
}

double DrawCurveOnGraph(platform::ui::PaintSurface& canvas, int left, const CurveOnGraph& curve, int bottom, int right,
                        int top) {
  const double largest = LargestScalingFactor(curve.portions);
  const double span = curve.xmax - curve.xmin;
  // Both span and largest are divisors below, so such a curve is not drawn and the pen stays as it
  // was.
  if (curve.portions.empty() || span <= 0 || largest == 0) return largest;
  const int count = int(curve.portions.size());
  // Counts every day the axis touches: from hour 30 to hour 50 it is 2 + 1 - 1 = 2 days.
  const int days = int(std::trunc(curve.xmax / kHoursPerDay)) + 1 - int(std::trunc(curve.xmin / kHoursPerDay));
  const double cycle = kHoursPerDay * count;
  const double startHour = curve.xmin - kHoursPerDay * std::trunc(curve.xmin / kHoursPerDay);
  // The portions repeat as a cycle. With 3 portions and xmin = 100 the cycle is 72 hours, 28 hours
  // remain, and the graph starts in portion 1 at hour 4 of its day.
  int portion = int(std::trunc((curve.xmin - cycle * std::trunc(curve.xmin / cycle)) / kHoursPerDay)) % count;
  const bool network = curve.networkEdition && curve.load;

  const auto levelOf = [&](double value, double factor) {
    return bottom - core::RoundHalfEven(value * (bottom - top) * factor / largest);
  };
  canvas.Pen().style = platform::ui::PenStyle::Solid;
  canvas.Pen().width = 2;
  canvas.Pen().color = curve.load ? QColor(Qt::black) : QColor(Qt::red);
  int x = left;
  float hours = 0;
  bool lastLevelSet = false;
  int lastLevel = 0;
  for (int day = 0; day < days; ++day) {
    const CurvePortion& current = curve.portions.at(std::size_t(portion));
    const double factor = current.scalingFactor;
    double elapsed = 0;
    double reached = 0;  // the running sum of durations up to the axis start
    int k = 0;
    if (network) {
      k = NetworkStartStep(current, curve.eventHour);
      if (curve.xmin > 0 && k < int(std::trunc(startHour))) k = Wrapped(k + int(std::trunc(startHour)) - kSteps);
    } else if (day == 0 && curve.xmin > 0) {
      // Finds the step that covers the axis start. With durations 4, 8 and 12 and a start at hour
      // 6, k is 1 and reached is 12, so the first line lasts 12 - 6 = 6 hours.
      for (int j = 0; j < kSteps; ++j) {
        if (reached + current.T.at(j) > startHour) {
          k = j;
          elapsed = reached;
          reached += current.T.at(j);
          break;
        }
        reached += current.T.at(j);
        // A zero here also turns off partialFirst, so the day begins with the whole of step 0.
        if (j == kSteps - 1) reached = 0;  // no step reaches the start
      }
    }
    bool pendingSet = day > 0;
    int pending = levelOf(current.I.at(k), factor);
    bool partialFirst = !network && day == 0 && startHour > 0 && reached > 0;
    bool wide = false;
    while (elapsed < kHoursPerDay) {
      double q = current.T.at(k);
      if (partialFirst) {
        q = reached - startHour;
        partialFirst = false;
      }
      if (q == 0) break;
      hours += float(q);
      wide = q > span;
      if (q > kHoursPerDay) {
        q = kHoursPerDay;
        hours = float(kHoursPerDay);
      }
      if (pendingSet && lastLevelSet && x < right && pending != lastLevel) {
        canvas.MoveTo(x, pending);
        canvas.LineTo(x, lastLevel);
      }
      // Taken from the hours summed so far, so the rounding of single steps does not add up. With
      // left = 50, right = 530 and a span of 48, 6 hours end at 110.
      int end = left + core::RoundHalfEven(hours * (right - left) / span);
      if (wide || (x < right && right < end)) end = right;
      elapsed += q;
      const int level = levelOf(current.I.at(k), factor);
      if (end <= right) {
        canvas.MoveTo(x, level);
        canvas.LineTo(end, level);
        // Later steps start beyond the edge and draw nothing.
        if (end == right) end = right + 1;
      }
      lastLevel = level;
      lastLevelSet = true;
      x = end;
      if (++k == kSteps) {
        // A network-edition load starts in the middle of its day and wraps round to step 0 until
        // 24 hours are drawn; the others end with their last step.
        k = 0;
        if (!network) break;
      }
      // The riser to this level waits for the next pass, when the step is known to have a
      // duration.
      pending = levelOf(current.I.at(k), factor);
      pendingSet = true;
    }
    if (!wide) portion = (portion + 1) % count;
  }
  canvas.Pen().width = 1;
  return largest;
}

}  // namespace velcor::loads
