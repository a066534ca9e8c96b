#pragma once
// What the navigator asks of the historical-load simulation when it opens an
// execution for a day: the ranking report's Tag, the day chosen on the
// historical-load page, and the day's initial-run currents, which the
// ranking report keeps for the execution window to read.

#include <QtCore/QString>

#include "velcor/core/wired_service.h"

namespace velcor::navigator {

class RankedDayRequests {
 public:
  virtual ~RankedDayRequests() = default;
  virtual int RankingReportTag() = 0;
  // The chosen day's text, or the chosen week's; for the last week its end
  // (`lastWeekFromItsStart`: six days before it), in the short date format.
  virtual QString ChosenPeriodDay(bool lastWeekFromItsStart) = 0;
  // The ranking report holds the execution's initial-run line of the day
  // (Tag 2); false, with the Tag at 0, when the day has none.
  virtual bool RequestInitialRunData(const QString& day, const QString& idStudy, int execuNo) = 0;
};

core::WiredService<RankedDayRequests>& RankedDayRequestsService();

// The ranking report's line of an execution's day, with placeholders where
// the navigator knows no value.
QString RankedDayPlaceholderLine(const QString& idStudy, int execuNo, const QString& day);

}  // namespace velcor::navigator
