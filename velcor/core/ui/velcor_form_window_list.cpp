// The main window's list of open execution windows, the current one, and the
// study combo box and label kept in step with them.
#include <QMdiSubWindow>
#include <QPointer>

#include "platform/ui/string_table.h"
#include "velcor/core/ui/velcor_form.h"

namespace velcor::core {
namespace {

bool IsListed(const QWidget* window) {
  return std::any_of(OpenExecutionWindows.begin(), OpenExecutionWindows.end(),
                     [window](const TOpenExecutionWindow& open) { return open.Window == window; });
}

// The study a window shows is its hint.
QString StudyTitleOf(const QWidget* window) { return window->toolTip(); }

}  // namespace

void TVelcorForm::RegisterExecutionWindow(QWidget* window) {
  if (window && !IsListed(window)) OpenExecutionWindows.append({window->windowTitle(), window});
}

void TVelcorForm::UnregisterExecutionWindow(QWidget* window) {
  OpenExecutionWindows.removeIf([window](const TOpenExecutionWindow& open) { return open.Window == window; });
}

void TVelcorForm::SetCurrentExecutionWindow(QWidget* window) {
  if (MDIClient->subWindowList().size() > 1 && CurrentExecutionWindow && CurrentExecutionWindow != window &&
      IsListed(CurrentExecutionWindow))
    services_.WindowCommands->HideSideWindows(CurrentExecutionWindow);
  CurrentExecutionWindow = window;
}

QWidget* TVelcorForm::GetActiveExecutionWindow() const {
  // The current window is not forgotten when it closes: with no child
  // window open there is none.
  return MDIClient->subWindowList().isEmpty() ? nullptr : CurrentExecutionWindow;
}

QList<QWidget*> TVelcorForm::ChildExecutionWindows() const {
  QList<QWidget*> windows;
  for (QMdiSubWindow* sub : MDIClient->subWindowList())
    if (IsListed(sub->widget())) windows.append(sub->widget());
  return windows;
}

void TVelcorForm::ForEachExecutionWindow(const std::function<void(QWidget*)>& work) {
  // The execution windows' operations read the current window.
  const QPointer<QWidget> previous = CurrentExecutionWindow;
  QList<QPointer<QWidget>> windows;
  for (const TOpenExecutionWindow& open : OpenExecutionWindows)
    if (open.Window) windows.append(open.Window);
  try {
    for (const QPointer<QWidget>& window : windows) {
      if (!window) continue;
      CurrentExecutionWindow = window;
      work(window);
    }
  } catch (...) {
    CurrentExecutionWindow = previous;
    throw;
  }
  CurrentExecutionWindow = previous;
}

QWidget* TVelcorForm::FindExecutionWindow(const QString& studyKey, const QString& executionTitle) {
  ExecutionWindowCommands& commands = *services_.WindowCommands;
  for (const TOpenExecutionWindow& open : OpenExecutionWindows) {
    if (!open.Window) continue;
    if (!studyKey.isEmpty() && commands.StudyKey(open.Window) != studyKey) continue;
    if (commands.ExecutionTitle(open.Window) == executionTitle) return open.Window;
  }
  return nullptr;
}

void TVelcorForm::CloseAllExecutionWindows() {
  const QList<QMdiSubWindow*> children = MDIClient->subWindowList();
  for (auto child = children.crbegin(); child != children.crend(); ++child) {
    QMdiSubWindow* sub = *child;
    QWidget* window = sub->widget();
    if (!IsListed(window)) continue;  // not an execution window: neither asked nor freed
    ExecutionWindowCommands& commands = *services_.WindowCommands;
    if (commands.IsModified(window)) {
      if (sub->isMinimized()) sub->showNormal();
      if (!commands.AskToSave(window)) continue;
    }
    UnregisterExecutionWindow(window);
    delete sub;
  }
  FormActivate();
  if (MDIClient->subWindowList().isEmpty()) {
    ShowNavigator();
    services_.Navigator->ReleaseCompareResults();
  }
}

void TVelcorForm::SyncInstallationDataSide() {
  if (OpenExecutionWindows.size() < 2 || !CurrentExecutionWindow) return;
  ExecutionWindowCommands& commands = *services_.WindowCommands;
  const bool left = commands.IsInstallationDataOnLeft(CurrentExecutionWindow);
  for (QWidget* window : ChildExecutionWindows()) commands.SetInstallationDataOnLeft(window, left);
}

void TVelcorForm::ShowExecutionNumbers(bool show) {
  ExecutionWindowCommands& commands = *services_.WindowCommands;
  const QString mark = QStringLiteral("Exec.");
  for (QWidget* window : ChildExecutionWindows()) {
    QString caption = window->windowTitle();
    if (show && !caption.contains(mark)) {
      caption = QStringLiteral("Exec. ") + QString::number(commands.ExecutionNumber(window)) + QStringLiteral(" - ") +
                caption;
    } else if (!show && caption.contains(mark)) {
      // Up to the first "-" and the blank after it.
      caption.remove(0, caption.indexOf(u'-') + 2);
    }
    window->setWindowTitle(caption);
    commands.SetViewExecutionNumber(window, show);
  }
}

void TVelcorForm::ClearAllExecutionResults() {
  ExecutionWindowCommands& commands = *services_.WindowCommands;
  ForEachExecutionWindow([&commands](QWidget* window) { commands.ClearResults(window); });
}

void TVelcorForm::ClearResultsOnHistoricalPeriodChange() {
  if (IsPexalSystemSelected() && services_.Navigator->HistoricalPeriodChanged()) ClearAllExecutionResults();
}

bool TVelcorForm::RefreshHistoricalResults() {
  ClearResultsOnHistoricalPeriodChange();
  return false;
}

void TVelcorForm::RefreshAllExecutionsAfterUnitChange() {
  ExecutionWindowCommands& commands = *services_.WindowCommands;
  ForEachExecutionWindow([&commands](QWidget* window) {
    commands.RedisplayInUnits(window);
    commands.ClearResults(window);
  });
}

void TVelcorForm::RefreshErrorReports() {
  ExecutionWindowCommands& commands = *services_.WindowCommands;
  commands.ClearErrorReport();
  ForEachExecutionWindow([&commands](QWidget* window) { commands.AddErrorReport(window); });
}

void TVelcorForm::ShowErrorReport(bool allWindows) {
  services_.WindowCommands->ShowErrorReport();
  if (allWindows) {
    for (QWidget* window : ChildExecutionWindows()) window->repaint();
  } else if (QWidget* active = GetActiveExecutionWindow()) {
    active->repaint();
  }
}

bool TVelcorForm::SeveralExecutionsNotSolvable() {
  if (OpenExecutionWindows.size() == 1) return false;
  int unsolvable = 0;
  for (const TOpenExecutionWindow& open : OpenExecutionWindows)
    if (open.Window && !services_.WindowCommands->IsSolvable(open.Window)) ++unsolvable;
  return unsolvable > 1;
}

int TVelcorForm::CountSolvableExecutions() {
  int solvable = 0;
  for (const TOpenExecutionWindow& open : OpenExecutionWindows)
    if (open.Window && services_.WindowCommands->IsSolvable(open.Window)) ++solvable;
  return solvable;
}

void TVelcorForm::ClearStudyList() {
  StudyComboBox->setProperty("Tag", 1);
  StudyComboBox->clear();
  StudyComboBox->addItem(platform::ui::StringTable::Text(1184));
  StudyComboBox->setCurrentIndex(0);
  StudyComboBox->setProperty("Tag", 0);
  StudyLabel->clear();
}

void TVelcorForm::StudyComboBoxChange() {
  if (StudyComboBox->count() == 0 || StudyComboBox->itemText(0) == platform::ui::StringTable::Text(1184)) return;
  StudyComboBox->setProperty("Tag", 1);
  const QString title = StudyComboBox->currentText();
  StudyLabel->setText(title);
  QMdiSubWindow* first = nullptr;
  int count = 0;
  for (QMdiSubWindow* sub : MDIClient->subWindowList()) {
    if (StudyTitleOf(sub->widget()) == title) {
      sub->showNormal();
      if (!first) first = sub;
      ++count;
    } else {
      sub->showMinimized();
    }
  }
  if (first) {
    MDIClient->setActiveSubWindow(first);
    if (count == 1) first->showMaximized();
  }
  StudyComboBox->setProperty("Tag", 0);
}

void TVelcorForm::MinimizeOtherStudies(const QString& studyTitle) {
  for (QMdiSubWindow* sub : MDIClient->subWindowList()) {
    if (StudyTitleOf(sub->widget()) == studyTitle) sub->showNormal();
    else sub->showMinimized();
  }
}

void TVelcorForm::ExecutionWindowClosed(bool otherWindowsRemain, const QString& studyTitle) {
  if (!otherWindowsRemain) {
    ClearStudyList();
    if (ReportViewer && ReportViewer->property("Tag").toInt() == 1) {
      ReportViewer->show();
      return;
    }
    ShowNavigator();
    return;
  }
  QMdiSubWindow* active = MDIClient->activeSubWindow();
  QWidget* closing = active ? active->widget() : CurrentExecutionWindow;
  PendingStudySelection = true;
  for (QWidget* window : ChildExecutionWindows())
    if (window != closing && StudyTitleOf(window) == studyTitle) PendingStudySelection = false;
  if (PendingStudySelection) {
    StudyComboBox->setProperty("Tag", 1);
    const int index = StudyComboBox->findText(studyTitle);
    if (index >= 0) StudyComboBox->removeItem(index);
    StudyComboBox->setProperty("Tag", 0);
    // The closing window matches no study any more.
    if (closing) {
      closing->setToolTip(StudyComboBox->itemText(0));
      services_.WindowCommands->SetExecutionNumber(closing, -1);
    }
  }
  services_.Navigator->UpdateStudyButtons();
}

void TVelcorForm::RenameOpenStudy(const QString& studyKey, const QString& newTitle) {
  for (QWidget* window : ChildExecutionWindows())
    if (services_.WindowCommands->StudyKey(window) == studyKey) window->setToolTip(newTitle);
  StudyComboBox->setProperty("Tag", 1);
  if (StudyComboBox->currentIndex() >= 0) StudyComboBox->setItemText(StudyComboBox->currentIndex(), newTitle);
  StudyComboBox->setProperty("Tag", 0);
  StudyLabel->setText(newTitle);
}

void TVelcorForm::ClearPreviousStudyTitle(const QString& studyKey) {
  for (QWidget* window : ChildExecutionWindows())
    if (services_.WindowCommands->StudyKey(window) == studyKey) services_.WindowCommands->ClearPreviousStudyTitle(window);
}

}  // namespace velcor::core
