/*
 * Holds the arithmetic of cable placement apart from the dialog: grid and trefoil positions,
 * in-air spacings, the fit of a bundle in a duct, and how much a placement changed. The functions
 * keep no state; they work on their arguments and hand results back by return value or reference.
 * Cable rows are addressed by their offset in the flat table, not by row number.
 */
#include "velcor/dialogs/cable_placement_rules.h"

#include <cmath>

#include "velcor/core/record_layout.h"
#include "velcor/core/variant_items.h"

namespace velcor::dialogs {

// Rounds the quotient up: 7 / 3 + 0.4999 = 2.83 gives 3, while 6 / 3 + 0.4999 = 2.4999 stays 2.
int GridCountFor(int count, int other) {
  if (other <= 0) return 0;
  return static_cast<int>(std::lround(static_cast<double>(count) / other + 0.4999));
}

// Walks the grid one place per offset. A row skipped for a Y of zero or less still uses up its
// place.
void PlaceOnGrid(QVariantList& table, const QList<int>& offsets, const GridPlacement& grid) {
  double p = grid.left;
  double q = grid.top;
  int i = 1;
  QString previous = QStringLiteral(" ");
  for (const int offset : offsets) {
    // With the Y edit disabled (selection by X) only X is written, whatever the grid Y.
    if (q > 0 || !grid.writeY) {
      const double x = p * grid.toMetres;
      const double y = q * grid.toMetres;
      const QString circuit = QString::number(core::ItemAsInteger(table.value(offset + cable::Circuit)));
      const int before = offset - kCableFieldCount;
      // The row after phase A of the same circuit swaps places with it. For A, B, C at 0, 0.2 and
      // 0.4, B takes 0, A moves to 0.2 and C gets 0.4.
      if (previous == circuit + QStringLiteral("A") && before >= 0) {
        if (grid.writeX) {
          table[offset + cable::XL] = table.value(before + cable::XL);
          table[before + cable::XL] = x;
        }
        if (grid.writeY) {
          table[offset + cable::YL] = table.value(before + cable::YL);
          table[before + cable::YL] = y;
        }
      } else {
        if (grid.writeX) table[offset + cable::XL] = x;
        if (grid.writeY) table[offset + cable::YL] = y;
      }
      previous = circuit + core::ItemAsText(table.value(offset + cable::PhaseId));
    }
    // The longer direction is filled first: 3 rows by 2 columns goes down each column, 2 by 3 goes
    // along each row.
    if (grid.columns < grid.rows) {
      if (i == grid.rows) {
        q = grid.top;
        p += grid.horizontal;
        i = 0;
      } else {
        q += grid.vertical;
      }
    } else if (i == grid.columns) {
      p = grid.left;
      q += grid.vertical;
      i = 0;
    } else {
      p += grid.horizontal;
    }
    ++i;
  }
}

double TrefoilDuctSize(double outsideDiameter, double distance, bool& distanceCleared) {
  distanceCleared = false;
  if (distance == outsideDiameter || std::fabs(outsideDiameter - distance) < 0.0001) {
    distance = 0;
    distanceCleared = true;
  }
  return distance > 0 ? distance : outsideDiameter;
}

// Puts the phases on the corners of a triangle around the centre. For size 0.2, A and B lie 0.1 to
// either side at Y + 0.0577, and C in the middle at Y - 0.1166, which includes 1 % extra
// clearance.
void TrefoilDuctPosition(const QString& phase, double centreX, double centreY, double size, double& x, double& y) {
  const double k = 1.0 / std::sqrt(3.0);
  if (phase == QLatin1String("A") || phase == QLatin1String("B")) {
    x = phase == QLatin1String("A") ? centreX - size / 2 : centreX + size / 2;
    y = centreY + size / 2 * k;
    return;
  }
  x = centreX;
  y = centreY - size * k - size * k * 0.01;
}

namespace {
bool Between(int code, int low, int high) { return code >= low && code <= high; }
}  // namespace

double InAirSpacing(int code, double d, bool touching, const QString& layout) {
  // Must come first, as codes 48 to 52 also fall in the doubled range below.
  if (Between(code, 48, 52) && layout == QLatin1String("3")) return 2.5 * d;
  const bool doubled = (code == 1 && !touching) || code == 3 || code == 10 || code == 6 || code == 8 ||
                       Between(code, 41, 52) || code >= 81;
  return doubled ? 2 * d : d;
}

void InAirSpacingEdits(int code, int& horizontal, int& vertical) {
  if (Between(code, 1, 4) || code == 10 || code == 41 || code == 42 || code == 49 || code == 50 ||
      Between(code, 81, 86)) {
    horizontal = 1;
    vertical = 0;
  } else if (Between(code, 5, 8) || code == 43 || code == 44 || code == 48) {
    horizontal = 0;
    vertical = 1;
  } else if (Between(code, 45, 47) || code == 51 || code == 52) {
    horizontal = 1;
    vertical = 1;
  } else {
    horizontal = -1;
    vertical = -1;
  }
}

// Returns the X of the first column so that the row is centred: 3 columns 0.1 apart around 0 start
// at -0.1. False means no proposal, and x is left unset.
bool InAirTopLeftX(int code, double centre, double spacing, int columns, double& x) {
  if (code == 1 || code == 3 || code == 10 || Between(code, 81, 86)) {
    if (columns % 2 == 0) return false;
    x = centre - spacing * (columns / 2.0 - 0.5);
    return true;
  }
  if (code == 4 || code == 47 || code == 50 || code == 52) {
    x = centre - spacing;
    return true;
  }
  return false;
}

double DuctBundleDiameter(double d, int cablesPerDuct) {
  switch (cablesPerDuct) {
    case 2: return d * 2;
    case 4: return d * std::sqrt(8.0);
    case 6: return d * 3;
    default: return d;
  }
}

bool BundleFitsDuct(double fill, double din, double bundle) {
  // Diameters within a nanometre are equal, so 0.9 x 0.1 m equals a 0.09 m bundle.
  constexpr double kSame = 1e-9;
  const double room = fill * din - bundle;
  // A fill of exactly 1 lets a bundle as wide as the duct pass; with a smaller fill some room must
  // remain.
  return fill == 1.0 ? room > -kSame : room > kSame;
}

// Compares the given rows before and after. A move of 1 mm or more or a new load factor is Full at
// once; other differences are Light with a server backend and Full without.
PlacementChange ComparePlacement(const QVariantList& before, const QVariantList& after, const QList<int>& offsets,
                                 bool serverBackend) {
  PlacementChange change = PlacementChange::None;
  const auto text = [](const QVariantList& t, int o, int f) { return core::ItemAsText(t.value(o + f)); };
  const auto real = [](const QVariantList& t, int o, int f) { return core::ItemAsFloat(t.value(o + f)); };
  const auto single = [](double v) { return static_cast<float>(v); };
  for (const int o : offsets) {
    const bool moved = std::fabs(real(before, o, cable::XL) - real(after, o, cable::XL)) >= 0.001 ||
                       std::fabs(real(before, o, cable::YL) - real(after, o, cable::YL)) >= 0.001;
    const bool loadFactor = single(real(before, o, cable::LoadFactor)) != single(real(after, o, cable::LoadFactor));
    const bool other = text(before, o, cable::IdCab) != text(after, o, cable::IdCab) ||
                       text(before, o, cable::FeederId) != text(after, o, cable::FeederId) ||
                       text(before, o, cable::Layout) != text(after, o, cable::Layout) ||
                       single(real(before, o, cable::AmpTemp)) != single(real(after, o, cable::AmpTemp));
    if (moved || loadFactor || (other && !serverBackend)) return PlacementChange::Full;
    if (other) change = PlacementChange::Light;
  }
  return change;
}

}  // namespace velcor::dialogs
