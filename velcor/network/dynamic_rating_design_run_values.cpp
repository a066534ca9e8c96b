#include "velcor/network/dynamic_rating_design_run_values.h"

#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <algorithm>
#include <map>

#include "velcor/core/delimited_lists.h"
#include "velcor/core/number_format.h"
#include "velcor/network/contingency_table.h"
#include "velcor/network/dynamic_rating_temperature_tables.h"
#include "velcor/network/option_six_report_tables.h"
#include "velcor/network/section_records.h"
#include "velcor/network/solver_input_tables.h"
#include "velcor/tables/db_base_engine.h"

namespace velcor::network {
namespace {

constexpr int kEventHourElement = 4;

// The event hour of an event's option-6 run counted from 1; 0 without its row.
int EventHourNumber(tables::TDBBaseEngine& engine, const TParvoSectionInfo& section, int eventId) {
  TDBBaseTableTrInputParam& parameters = *engine.TrInputParam;
  if (!parameters.SelectInputParam(eventId, 1, kBaseCaseTag, section.GetIdStudy(), section.GetExecuNo(), 6)) return 0;
  QVariantList items;
  core::SplitQuotedToVariantArray(parameters.GetInputParam(), u',', 0, items);
  const int hour = items.size() > kEventHourElement ? items.at(kEventHourElement).toString().trimmed().toInt() : 0;
  return hour + 1;
}

// One value per cable-table row in CABINDEX order: the rows are kept per cable under the
// number of its row (CABINDEX) and its phase, and a row designed for one temperature takes
// the hottest of its cables' (a trefoil's three).
class RowTemperatures {
 public:
  void Add(int cableIndex, double temperature) {
    const auto [row, added] = hottest_.try_emplace(cableIndex, temperature);
    if (!added) row->second = std::max(row->second, temperature);
  }
  QStringList Texts(int decimals) const {
    QStringList texts;
    for (const auto& row : hottest_) texts << core::FormatNumber(row.second, decimals);
    return texts;
  }

 private:
  std::map<int, double> hottest_;
};

}  // namespace

QStringList DynamicRatingDesignRunValues(tables::TDBBaseEngine& engine, const TParvoSectionInfo& section, int caseId,
                                         int method, int parentEventId, int decimals) {
  RowTemperatures values;
  const QString idStudy = section.GetIdStudy();
  const int execuNo = section.GetExecuNo();
  if (method == 999) {
    TDBBaseTableTrReportOpt6Max& maxima = *engine.TrReportOpt6Max;
    if (maxima.SelectExecutionRows(caseId, 0, idStudy, execuNo, kBaseCaseTag))
      for (; !maxima.Eof(); maxima.MoveBy(1)) values.Add(maxima.GetCabIndex(), maxima.GetMaxTemp());
    return values.Texts(decimals);
  }

  int hour = EventHourNumber(engine, section, caseId);
  TDBBaseTableTavoroHourlyTemperatures* rows = nullptr;
  if (method == 1000 || method == 1002) {
    // The parent's day starts at its own event hour; a later hour wraps to the next day.
    const int parentHour = EventHourNumber(engine, section, parentEventId);
    if (parentHour > hour) hour += 24;
    hour = hour - parentHour + 1;
    if (engine.ParvoTavoro24Hrs && engine.ParvoTavoro24Hrs->SelectEventExecution(parentEventId, idStudy, execuNo))
      rows = engine.ParvoTavoro24Hrs;
  } else if (method == 1001) {
    if (engine.ParvoTavoroThermalHistory && engine.ParvoTavoroThermalHistory->SelectExecutionHistory(idStudy, execuNo))
      rows = engine.ParvoTavoroThermalHistory;
  }
  // An hour outside the day names no column (no event row, or a parent without one).
  if (!rows || hour < 1 || hour > kTavoroHours) return {};
  for (; !rows->Eof(); rows->MoveBy(1)) values.Add(rows->GetCabIndex(), rows->GetT(hour));
  return values.Texts(decimals);
}

}  // namespace velcor::network
