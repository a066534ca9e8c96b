/*
 * Sizes and centres a backfill box from the spread of the cable positions and writes it into the
 * general data. The box is first rounded to whole sides, then lowered in steps while its top lies
 * too shallow, with the centre held fixed.
 */
#include "velcor/execution/backfill_box_fit.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/message_service.h"
#include "velcor/execution/deck_values.h"
#include "velcor/core/record_layout.h"

namespace velcor::execution {
namespace {

constexpr int kCableFields = 27;
constexpr int kMostCables = 45;
constexpr double kShallowestBoxTop = 0.2;
constexpr double kHeightStep = 0.1;

// Round(spread + 0.5), halves to the even number; 1.0 when there is no spread.
double FittedSide(double smallest, double largest) {
  // Without this case a spread of 0 would round 0.5 to the even 0 and leave a box with no side.
  if (smallest == largest) return 1.0;
  return std::nearbyint(largest - smallest + 0.5);
}

}  // namespace

bool FitBoxAroundCables(QVariantList& generalData) {
  using namespace general;
  const QVariantList cables = deck::ListItem(generalData, CableTable);
  double smallestX = 999, largestX = -999, smallestY = 999, largestY = -999;
  for (int row = 0; row < kMostCables; ++row) {
    const int offset = row * kCableFields;
    // A row whose first field is 0 ends the table.
    if (deck::Integer(deck::Item(cables, offset)) == 0) break;
    const double x = deck::Number(deck::Item(cables, cable::At(offset, cable::XL)));
    const double y = deck::Number(deck::Item(cables, cable::At(offset, cable::YL)));
    smallestX = std::min(smallestX, x);
    largestX = std::max(largestX, x);
    smallestY = std::min(smallestY, y);
    largestY = std::max(largestY, y);
  }
  const double centreDepth = smallestY + (largestY - smallestY) / 2;
  double height = FittedSide(smallestY, largestY);
  // The step count keeps the heights free of summed rounding errors.
  int steps = 0;
  // Each step lifts the top by half of 0.1: centre 0.58 and height 1 give tops 0.08, 0.13, 0.18
  // and 0.23, so three steps and height 0.7.
  auto top = [&] { return centreDepth - (height - steps * kHeightStep) / 2; };
  while (top() <= kShallowestBoxTop && height - (steps + 1) * kHeightStep >= kSmallestFittedBoxHeight - 1e-9) ++steps;
  // Must be read before the height is lowered, since top() subtracts the steps itself and would
  // count them twice.
  const bool fitted = top() > kShallowestBoxTop;
  height -= steps * kHeightStep;

  generalData[BankHeight] = height;
  generalData[BankWidth] = FittedSide(smallestX, largestX);
  generalData[BankX] = smallestX + (largestX - smallestX) / 2;
  generalData[BankDepth] = centreDepth;
  if (!fitted)
    platform::ui::ShowMessageText(
        platform::ui::MessageKind::Warning, platform::ui::MessageButtons::Ok,
        QStringLiteral("The ducts lie too close to the surface for a backfill box around them: its height stops at "
                       "%1 m and its top lies less than 0.2 m deep. Please check the positions of the buried ducts.")
            .arg(kSmallestFittedBoxHeight));
  return fitted;
}

}  // namespace velcor::execution
