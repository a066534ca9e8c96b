// The modified state of the execution window and the results of its last
// run: a change of data marks the execution modified and forgets the
// results, so that none is shown for data that did not produce it.
#include <QApplication>
#include <QTimer>
#include <functional>

#include "platform/ui/message_service.h"
#include "velcor/execwindow/execution_form.h"

namespace velcor::execwindow {
namespace {

constexpr int kDialogRecheckMs = 100;

// `show` once the command that led to it has ended: no box opens halfway
// through a drag or over the dialogs a command is still showing (general data,
// then its set-up; the load chooser). Dropped with `window`.
void ShowWhenNoDialogIsOpen(QWidget& window, std::function<void()> show, int delayMs = 0) {
  QTimer::singleShot(delayMs, &window, [&window, show] {
    if (QApplication::activeModalWidget()) {
      ShowWhenNoDialogIsOpen(window, show, kDialogRecheckMs);
      return;
    }
    show();
  });
}

}  // namespace

void TExecutionForm::SetModified() {
  Modified = true;
  EnableResetAfterChange();
  ClearResults();
}

void TExecutionForm::SetModifiedKeepingResults() {
  Modified = true;
  EnableResetAfterChange();
}

void TExecutionForm::EnableResetAfterChange() {
  ResetButton->setEnabled(true);
  if (ViewMode)
    TellChangeNotStored();
  else
    StatusSpeedButton->setEnabled(true);
}

void TExecutionForm::TellChangeNotStored() {
  if (ChangeNotStoredTold || BatchMode) return;
  ChangeNotStoredTold = true;
  ShowWhenNoDialogIsOpen(*this, [this] {
    platform::ui::ShowMessageText(
        platform::ui::MessageKind::Information, platform::ui::MessageButtons::Ok,
        QStringLiteral("Execution no. %1 - %2 is open in view mode: the changes made in this window are shown and "
                       "solved here, but they are not saved.")
            .arg(Tag)
            .arg(GetExecutionTitle()));
  });
}

void TExecutionForm::ClearResults() {
  if (ParameterSetIndex != -1) ParameterSetIndex = 0;
  ExecutionWindowCompanions& companions = *ExecutionWindowCompanionsService();
  if (companions.IsCompanionShown(*this, CompanionWindow::TransientResults))
    companions.HideCompanion(*this, CompanionWindow::TransientResults);
  SB_Kest->setEnabled(false);
  SetShowResults(false);
  SB_Lorn->setEnabled(false);
  ExcelReportButton->setEnabled(false);
  ResultSpeedButton->setEnabled(true);
  ViewLabelGridItem->setChecked(false);
  if (Painter) Painter->SetShowLabelGrid(false);
  RunResults.clear();
}

}  // namespace velcor::execwindow
