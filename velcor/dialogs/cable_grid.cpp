/*
 * Builds a grid of columns and rows from the cable positions in an execution window, gives the
 * cables their ducts in it and picks a library duct bank that can hold it. ComputeCableGrid turns
 * the positions into coordinate texts, and AssignCablesToGrid finds the cables again by those
 * texts, so the cable table must not move in between. FindLibraryDuctbank needs just the counts
 * and the size.
 */
#include "velcor/dialogs/cable_grid.h"

#include <cmath>

#include "velcor/core/number_format.h"
#include "velcor/core/record_layout.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execwindow/execution_form.h"

namespace velcor::dialogs {

namespace {

// Held in single precision, as the cable's extent is compared.
struct Band {
  float low;
  float high;
};

QString CoordinateText(double value) { return core::FormatNumber(value, 3); }

// True when the cable at `value` with radius `r` joins a band already listed.
bool JoinsBand(const QList<Band>& bands, double value, float r) {
  // Either edge inside a band is enough, limits included: with a band from 0.95 to 1.05, a cable
  // at 1.08 with radius 0.05 has its low edge at 1.03 and joins.
  const float low = static_cast<float>(value) - r;
  const float high = static_cast<float>(value) + r;
  for (const Band& band : bands) {
    if ((band.low <= low && low <= band.high) || (band.low <= high && high <= band.high)) return true;
  }
  return false;
}

// The band keeps the extent of the cable that started it; cables that join later do not widen it.
void AddBand(QList<Band>& bands, double value, float r) {
  bands.append({static_cast<float>(value) - r, static_cast<float>(value) + r});
}

}  // namespace

CableGrid ComputeCableGrid(const execwindow::TExecutionForm& window) {
  CableGrid grid;
  QList<Band> columnBands;
  QList<Band> rowBands;
  const QVariantList table = execution::CableTableOf(window.GeneralData);
  for (const QVariant& item : window.SortCablesByPosition().Offsets) {
    const int offset = item.toInt();
    const double x = Read(table, cable::At(offset, cable::XL));
    const double y = Read(table, cable::At(offset, cable::YL));
    const float r = static_cast<float>(window.CableBundleDiameter(table, offset) / 2);
    const QString tx = CoordinateText(x);
    const QString ty = CoordinateText(y);
    if (!grid.columns.contains(tx) && !JoinsBand(columnBands, x, r)) {
      AddBand(columnBands, x, r);
      // Columns are inserted by value, 0.750 between 0.500 and 1.000, while rows are appended and
      // so take their order from the sorted offsets.
      int before = 0;
      while (before < grid.columns.size() && grid.columns.at(before).toDouble() <= x) ++before;
      grid.columns.insert(before, tx);
    }
    if (!grid.rows.contains(ty) && !JoinsBand(rowBands, y, r)) {
      AddBand(rowBands, y, r);
      grid.rows.append(ty);
    }
  }
  return grid;
}

void AssignCablesToGrid(execwindow::TExecutionForm& window, const CableGrid& grid) {
  const int columns = static_cast<int>(grid.columns.size());
  // The ducts must exist before the loops, which write into DuctPositions by duct number.
  window.InitDuctPositions(columns * static_cast<int>(grid.rows.size()));
  QVariantList table = execution::CableTableOf(window.GeneralData);
  const int count = window.CableCount();
  for (int row = 0; row < grid.rows.size(); ++row) {
    for (int column = 0; column < columns; ++column) {
      // Ducts count from 0 along each row: with 3 columns, row 1 and column 2 give duct 5.
      const int duct = row * columns + column;
      for (int i = 0; i < count; ++i) {
        const int offset = i * kCableFieldCount;
        if (CoordinateText(Read(table, cable::At(offset, cable::XL))) != grid.columns.at(column) ||
            CoordinateText(Read(table, cable::At(offset, cable::YL))) != grid.rows.at(row))
          continue;
        Write(table, cable::At(offset, cable::DuctNo), duct);
        // The entry is a copy, so it has to be stored back after the change.
        QVariantList entry = window.DuctPositions.at(duct).toList();
        Write(entry, duct::State, duct::Holding);
        window.DuctPositions[duct] = entry;
        break;
      }
    }
  }
  window.GeneralData[general::CableTable] = table;
}

int FindLibraryDuctbank(const QList<tables::DuctbankTitleRow>& library, int columns, int rows, bool matchSize,
                        double width, double height) {
  constexpr double kSizeTolerance = 0.005;
  // An installation that had no duct bank (cables buried, in a backfill, in
  // air) has no size to keep: any size fits, or no library duct bank ever would.
  const bool sized = width > 0 && height > 0;
  const auto sameSize = [&](const tables::DuctbankTitleRow& row) {
    return !sized || (std::abs(row.width - width) < kSizeTolerance && std::abs(row.height - height) < kSizeTolerance);
  };
  for (int i = 0; i < library.size(); ++i) {
    const tables::DuctbankTitleRow& row = library.at(i);
    if (row.columns == columns && row.rows == rows && (!matchSize || sameSize(row))) return i;
  }
  // The fallback requires the size even without `matchSize`, and the first match in library order
  // wins, not the closest.
  for (int i = 0; i < library.size(); ++i) {
    const tables::DuctbankTitleRow& row = library.at(i);
    if (sameSize(row) && row.columns >= columns && row.rows >= rows) return i;
  }
  return -1;
}

}  // namespace velcor::dialogs
