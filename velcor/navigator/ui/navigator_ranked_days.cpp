// Opening executions in historical-load mode: a what-if execution needs the
// initial-run currents of its day, a connected execution is opened for the
// chosen day, and one opened for a ranked day is only viewed.

#include "platform/ui/message_service.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/navigator_neighbours.h"
#include "velcor/navigator/ui/ranked_day_requests.h"

namespace velcor::navigator {

// Decides whether an execution may be opened for a chosen day and how. The checks share one
// RankedDayRequests service, which supplies the report tag, the day and the request for that day's
// initial-run data. Without that data a what-if execution is refused, while a connected one goes
// on after a warning; a report tag of 1 skips the request in both cases. Once the window is open,
// a tag other than 0 puts it in view mode.
core::WiredService<RankedDayRequests>& RankedDayRequestsService() {
  static core::WiredService<RankedDayRequests> service("ranked day requests");
  return service;
}

// Only the study id, the execution number and the day are filled in; the names in angle brackets
// go out literally. For study S1 and execution 2 the line starts "<load id>|S1|2|<cabindex
// no>|0|".
QString RankedDayPlaceholderLine(const QString& idStudy, int execuNo, const QString& day) {
  return QStringLiteral("<load id>|") + idStudy + u'|' + QString::number(execuNo) +
         QStringLiteral("|<cabindex no>|0|<cable id>|<phase id>|<ixFeederId>|<inst. phase id>"
                        "|<type temp>|<ixResultsCoverFromDate>|<ixResultsCoverToDate>"
                        "|<cable temp>|<nb hours exceeded>|") +
         day + QStringLiteral("|<peak temp>|<peak amps>|<peak temp date>|<peakAmpsDate>");
}

bool TNavigatorForm::IsWhatIfOffered(int image) const {
  return NavigatorNeighboursService()->IsPexalSystemSelected() && image == kPexalClosedImage;
}

// True means the opening must stop, and the user has then already been told why. False also covers
// the cases where no day data is needed at all.
bool TNavigatorForm::WhatIfDayRefused(const TStudyExecRec& record, bool whatIf) {
  if (!whatIf || !NavigatorNeighboursService()->IsPexalSystemSelected()) return false;
  RankedDayRequests& requests = *RankedDayRequestsService();
  if (requests.RankingReportTag() == 1) return false;
  const QString day = requests.ChosenPeriodDay(false);
  if (requests.RequestInitialRunData(day, record.IdStudy, record.ExecuNo)) return false;
  platform::ui::ShowMessageText(
      platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok,
      QStringLiteral("ERROR! No ampacities found on specified date ") + day +
          QStringLiteral(" because no calculation has been done yet for that day. Select the \"Pexal System\" page "
                         "tab from the Navigator and make all calculations first..."));
  return true;
}

// Returns nothing because the opening goes on either way: a failed request costs the user only the
// warning.
void TNavigatorForm::RequestConnectedExecutionDay(const TStudyExecRec& record) {
  RankedDayRequests& requests = *RankedDayRequestsService();
  if (requests.RankingReportTag() == 1) return;
  const QString day = requests.ChosenPeriodDay(true);
  if (requests.RequestInitialRunData(day, record.IdStudy, record.ExecuNo)) return;
  platform::ui::ShowMessageText(
      platform::ui::MessageKind::Warning, platform::ui::MessageButtons::Ok,
      QStringLiteral("WARNING! No ampacities found on specified date ") + day +
          QStringLiteral(" because no calculation has been done yet for that day. Original data of that installation "
                         "will be used..."));
}

void TNavigatorForm::ViewRankedDayExecution(QTreeWidgetItem* node, execwindow::TExecutionForm& window) {
  // The node must already carry the open image, so this has to run after the opening has changed
  // it.
  if (ImageIndex(node) != kPexalOpenImage || !NavigatorNeighboursService()->IsPexalSystemSelected()) return;
  // Wider than the test for 1 in the request methods: with a tag of 2 the data is still requested,
  // and the window is view-only as well.
  if (RankedDayRequestsService()->RankingReportTag() != 0) window.SetViewMode(true, QString());
}

}  // namespace velcor::navigator
