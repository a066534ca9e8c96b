#pragma once
// Changes of the cable table's rows that the installation data window makes:
// new circuit numbers, phases and feeder ids of the selected cables with the
// reference marks kept consistent, and the exchange of two neighbouring
// circuits.

#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <optional>

namespace velcor::dialogs {

struct CircuitChange {
  std::optional<int> circuit = std::nullopt;
  std::optional<QString> phase = std::nullopt;
  std::optional<QString> feederId = std::nullopt;
};

// Applies `change` to every selected cable of the first `count` rows; after
// a circuit change only one circuit keeps the reference mark 1, and a cable
// moved into the reference circuit joins it.
void ApplyCircuitChange(QVariantList& cableTable, int count, const CircuitChange& change);

// Circuits `lower` and `lower` + 1 exchange their numbers and their rows
// (the cables of the higher circuit first, each in its previous order).
// False, and the table untouched, when either circuit has no cable or the
// two do not lie together, lower first, in one run of rows.
bool SwapAdjacentCircuits(QVariantList& cableTable, int count, int lower);

}  // namespace velcor::dialogs
