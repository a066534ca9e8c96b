#pragma once
// What the Load and Heat source pages write into an execution's GeneralData
// when they serve it as curve choosers: the cables' load assignments and the
// heat source's curve (items 59 to 61).

#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <optional>

namespace velcor::navigator {

// The load key the selected cables share, or empty. With exactly one cable
// selected, that of the cable at the list index.
QString SelectedCablesLoadKey(const QVariantList& generalData, int selectedCount, int listIndex);

struct LoadChoice {
  QString key;                   // the chosen load
  bool keepLoads = false;        // "<No load change>" chosen
  std::optional<double> factor;  // entered through "&Data..."
  bool dataButtonShown = false;  // a factor of 0 then becomes 1.0
  int factorPosition = 2;        // 3 for the dynamic-rating method 1003
};
// Writes the choice into the selected cables; true when a cable changed.
bool ApplyLoadChoice(QVariantList& generalData, const LoadChoice& choice);

// The text "&Data..." opens with: the factor already chosen, the heat
// source's, the one selected cable's, or the factor the selected cables
// share ("1.0" when none).
QString ScalingFactorStartText(const QVariantList& generalData, std::optional<double> chosen, bool heatSource,
                               int selectedCount, int listIndex);

// Whether a heat-source curve of kind `heorte` (0 temperature, 1 heat,
// 2 per unit) suits the way the execution gives its heat source.
bool HeatSourceKindFits(const QVariantList& generalData, int heorte);
// Makes the heat source follow the curve; true when the execution changed.
bool ApplyHeatSourceChoice(QVariantList& generalData, const QString& key, std::optional<double> factor);

}  // namespace velcor::navigator
