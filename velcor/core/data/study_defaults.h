#pragma once
// The defaults of a new network section's execution, for one case and
// installation type, exchanged with the windows as one 43-item array: items
// 0-31 the general data of STUDYHED_DEFAULT, 32-42 the cable-specific data
// of SPECDATA_DEFAULT. Items 28 and 40 are stored nowhere.

#include <QtCore/QVariantList>
#include <optional>

namespace velcor::tables {
class TDBBaseTableStudyHedDefault;
class TDBBaseTableSpecDataDefault;
}  // namespace velcor::tables

namespace velcor::core {

inline constexpr int kStudyDefaultsItems = 43;

// The ambient temperature and native soil resistivity of a loaded
// dynamic-rating event.
struct TEventConditions {
  double Ambient = 0.0;
  double NativeSoil = 0.0;
};

// Fills items 0-42 (the array grows to 43 items when shorter): a table's row
// when it has one for the case and type, else the built-in defaults; a
// loaded event's conditions replace items 1 and 2.
void LoadStudyDefaults(tables::TDBBaseTableStudyHedDefault& general, tables::TDBBaseTableSpecDataDefault& specific,
                       int caseId, int installationType, QVariantList& record,
                       const std::optional<TEventConditions>& event = std::nullopt);
// Stores the array in the two rows, appending a row a table lacks: true
// when both were written.
bool SaveStudyDefaults(tables::TDBBaseTableStudyHedDefault& general, tables::TDBBaseTableSpecDataDefault& specific,
                       int caseId, int installationType, const QVariantList& record);

}  // namespace velcor::core
