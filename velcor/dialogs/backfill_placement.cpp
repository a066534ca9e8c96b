/*
 * Judges the four typed sides of a backfill against the drawing's frame and works out the codes
 * stored for its fill and its borders. Both checks give up at the first unreadable text, then run
 * through their range rules, where a later failure replaces an earlier message, and they report
 * reached borders only when no rule failed. Apart from the two constant name lists nothing is kept
 * between calls.
 */
#include "velcor/dialogs/backfill_placement.h"

#include "velcor/core/units.h"

namespace velcor::dialogs {

// The position in this list is the stored colour code, so reordering or inserting entries would
// change the fill of layers already saved.
const QStringList& BackfillColourNames() {
  static const QStringList names = {"<none>", "Black", "Aqua",   "Blue",  "Red",    "Fuchsia",
                                    "Purple", "Green", "Lime",   "Maroon", "Navy",  "Teal",
                                    "Yellow", "Olive", "Silver", "Gray",  "Light gray", "White"};
  return names;
}

const QStringList& BackfillTextureNames() {
  static const QStringList names = {
      "Asphalt (Type 1)", "Asphalt (Type 2)", "Asphalt (Type 3)", "Cement (Type 1)", "Cement (Type 2)",
      "Grass (Type 1)",   "Grass (Type 2)",   "Gravel (Type 1)",  "Gravel (Type 2)", "Gravel (Type 3)",
      "Soil (type 1)",    "Soil (type 2)",    "Soil (type 3)",    "Soil (type 4)",   "Sand (type 1)",
      "Sand (type 2)",    "Green stone",      "Stone (type 1)",   "Stone (type 2)"};
  return names;
}

// Textures start at -1 because texture 0 would otherwise share code 0 with the first colour:
// texture 3 gives -4, while colour 3 stays 3.
int BackfillFillCode(bool texture, int index) { return texture ? -index - 1 : index; }

namespace {
constexpr int kInvalidValue = 1030;
constexpr int kNegativeValue = 1411;
constexpr int kRightNotAfterLeft = 1413;
constexpr int kBottomNotBelowTop = 1415;

bool AnyEmpty(const std::array<QString, 4>& texts) {
  for (const QString& text : texts)
    if (text.trimmed().isEmpty()) return true;
  return false;
}
}  // namespace

BackfillCoordinateCheck CheckScreenCoordinates(const std::array<QString, 4>& texts, const BackfillDrawingFrame& frame) {
  BackfillCoordinateCheck check;
  if (AnyEmpty(texts)) {
    check.message = kInvalidValue;
    return check;
  }
  std::array<int, 4> v{};
  for (int i = 0; i < 4; ++i) {
    bool number = false;
    v[i] = texts[i].trimmed().toInt(&number);
    if (!number) {
      check.message = kInvalidValue;
      return check;
    }
  }
  for (const int value : v)
    if (value < 0) check.message = kNegativeValue;
  if (v[SideTop] < frame.top) check.message = kInvalidValue;
  if (v[SideRight] > frame.width) check.message = kInvalidValue;
  // A bottom below the frame is no failure: 650 in a frame ending at 600 sets only this mark and
  // leaves the message alone.
  if (v[SideBottom] > frame.bottom) check.deeper = true;
  // With left 50, top 40, right 20 and bottom 10 both order rules fail, and the vertical one,
  // coming last, leaves 1415.
  if (v[SideLeft] >= v[SideRight]) check.message = kRightNotAfterLeft;
  if (v[SideTop] >= v[SideBottom]) check.message = kBottomNotBelowTop;
  if (check.message == 0) {
    check.atBorder[SideLeft] = v[SideLeft] == frame.left;
    check.atBorder[SideRight] = v[SideRight] == frame.width;
    check.atBorder[SideTop] = v[SideTop] == frame.top;
    check.atBorder[SideBottom] = v[SideBottom] == frame.bottom;
  }
  return check;
}

BackfillCoordinateCheck CheckRealCoordinates(const std::array<QString, 4>& texts, bool topBox, bool bottomBox,
                                             const BackfillDrawingFrame& frame) {
  BackfillCoordinateCheck check;
  std::array<double, 4> v{};
  for (int i = 0; i < 4; ++i) {
    bool number = false;
    v[i] = texts[i].trimmed().toDouble(&number);
    if (!core::IsValueGiven(texts[i].trimmed()) || !number) {
      check.message = kInvalidValue;
      return check;
    }
  }
  // Only the depths are refused when negative; left and right may lie on either side of the
  // world's zero.
  if (v[SideTop] < 0 || v[SideBottom] < 0) check.message = kNegativeValue;
  if (!topBox && v[SideTop] < frame.worldTop.toDouble()) check.message = kInvalidValue;
  if (!bottomBox && v[SideBottom] > frame.worldBottom.toDouble()) check.deeper = true;
  if (v[SideLeft] >= v[SideRight]) check.message = kRightNotAfterLeft;
  if (v[SideTop] >= v[SideBottom]) check.message = kBottomNotBelowTop;
  if (check.message == 0) {
    // Borders are matched as texts, not numbers: against a border text of 2.500 a typed 2.5 does
    // not count as reaching it.
    check.atBorder[SideLeft] = texts[SideLeft].trimmed() == frame.worldLeft;
    check.atBorder[SideRight] = texts[SideRight].trimmed() == frame.worldRight;
    check.atBorder[SideTop] = texts[SideTop].trimmed() == frame.worldTop;
    check.atBorder[SideBottom] = texts[SideBottom].trimmed() == frame.worldBottom;
  }
  return check;
}

void MoveBackfillBorderCodes(int& horizontal, int& vertical, const std::array<double, 4>& typed,
                             const std::array<double, 4>& area, const std::array<double, 4>& borders) {
  // Each code is a pair of marks: 1 the left (top) border, 2 the right (bottom) one.
  constexpr int kFirst = 1;
  constexpr int kSecond = 2;
  // The left (top) side must be handled before the right (bottom) one, whose step looks for the
  // first mark. From code 0 with both sides moved out, the left gives 1 and the right then makes
  // it 3.
  if (typed[SideLeft] != area[SideLeft]) {
    if (typed[SideLeft] > borders[SideLeft])
      horizontal &= ~kFirst;
    else
      horizontal = kFirst;
  }
  if (typed[SideRight] != area[SideRight]) {
    // Moving inward removes just this side's mark: code 3 with the right side typed as 400 before
    // a border at 800 becomes 1. A side left at the area's own value keeps its mark.
    if (typed[SideRight] < borders[SideRight])
      horizontal &= ~kSecond;
    else
      horizontal = horizontal == kFirst ? kFirst | kSecond : kSecond;
  }
  if (typed[SideTop] != area[SideTop]) {
    if (typed[SideTop] > borders[SideTop])
      vertical &= ~kFirst;
    else
      vertical = kFirst;
  }
  if (typed[SideBottom] != area[SideBottom]) {
    if (typed[SideBottom] < borders[SideBottom])
      vertical &= ~kSecond;
    else
      vertical = vertical == kFirst ? kFirst | kSecond : kSecond;
  }
}

}  // namespace velcor::dialogs
