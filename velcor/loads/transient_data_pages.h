#pragma once
// The layout of the transient data dialog's six data pages: each edit with
// the option-array item it shows, its format and its range at OK, and each
// grid with its column titles and the columns that cannot be selected.

#include <QList>
#include <QStringList>

namespace velcor::loads {

struct TransientEditLayout {
  const char* name;
  const char* caption;
  int item;
  int decimals;  // 0: a whole number ("%3d"), else "%9.3f" or "%5.2f"
  double minimum;
  double maximum;
  bool hours;  // the range message names the units "Hrs"
};

struct TransientPageLayout {
  const char* pageName;
  const char* componentName;
  const char* gridName;
  QList<TransientEditLayout> edits;
  QStringList columnTitles;
  int fixedColumns;     // column 0, and column 1 in options 4 and 5
  int emergencyColumn;  // shown, never selected; -1 when the grid has none
  const char* purpose;  // what the option computes, shown at the top of its page
};

// Options 1 to 6.
const TransientPageLayout& PageLayout(int option);

// The desired-temperature column of the options with a common temperature
// (1, 3 and 5); -1 for the others.
int DesiredTemperatureColumn(int option);

// The scaling-factor column of the options whose factors come from the load
// assignments (1, 2, 3 and 6); -1 for the others.
int ScalingFactorColumn(int option);

}  // namespace velcor::loads
