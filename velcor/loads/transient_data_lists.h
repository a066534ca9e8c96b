#pragma once
// The per-circuit lists of the six transient option arrays (GeneralData
// items 70 to 75) kept in step with the installation: each option's circuit
// list is rebuilt from the circuit count, the factor lists of options 2, 3
// and 6 follow the load assignments, and the lists of options 1, 3, 4 and 5
// gain an entry for every circuit added since they were written.

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariantList>

namespace velcor::execution {
class TExecutionRecord;
}

namespace velcor::loads {

inline constexpr int kTransientOptionCount = 6;

// What the lists take from the installation, the lists' circuit k (the
// section's k-th circuit number, `CircuitNumbersOf`) at index k - 1.
struct TransientCircuits {
  QList<double> loadFactors;  // 1.0 where the circuit's first cable has none
  QList<int> emergencyTemperatures;
  int Count() const { return static_cast<int>(loadFactors.size()); }
};

// The circuits of a record; `secondFactor` takes item 3 of the load
// assignments in place of the scaling factor (dynamic-rating runs).
TransientCircuits CircuitsOf(const execution::TExecutionRecord& record, bool secondFactor);

// "1^2^...^n"; empty for no circuit.
QString CircuitListText(int count);
// The list with `entry` added at its end.
QString AppendListEntry(const QString& list, const QString& entry);
// A scaling factor as a list entry: four decimals, trailing zeros dropped ("1.0", "1.25").
QString FactorEntry(double factor);

// The range of a scaling factor the transient data dialog accepts.
inline constexpr double kSmallestScalingFactor = 0.01;
inline constexpr double kLargestScalingFactor = 99.99;
// The factor proposed for a circuit whose load assignment gives `loadFactor`:
// within that range, so that the dialog accepts what it proposes (a section
// of a contingency carries 1 A on a 220 A base, 0.0045).
double ProposedFactor(double loadFactor);
// The proposal of a load factor as a list entry.
QString ProposedFactorEntry(double loadFactor);

// Brings option `option`'s array up to the installation (the array is the
// option's sub-array of GeneralData, numbered from item 0).
void BringListsUpToInstallation(QVariantList& data, int option, const TransientCircuits& circuits);

// Every cable of the table (up to the first of circuit 0, at most 45) whose
// load scaling factor is not above 0 gets 1.0; the table is written back into
// `generalData` only when a factor changed, and the answer says so.
bool RaiseNonPositiveLoadFactors(QVariantList& generalData);

// "Solve for Ampacity Given Time and Temperature" ... for options 1 to 6.
QString TransientOptionCaption(int option);

}  // namespace velcor::loads
