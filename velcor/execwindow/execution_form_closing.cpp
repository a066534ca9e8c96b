// Closing an execution window: the question whether to save its changes,
// the refusal that keeps it open, and the quality-assurance files it
// leaves behind, the companions it frees and the main window's study
// controls it gives back when it goes.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QTreeWidgetItem>

#include "platform/os/paths.h"
#include "platform/ui/message_service.h"
#include "velcor/core/editions.h"
#include "velcor/core/words.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/execution_window_companions.h"

namespace velcor::execwindow {
namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

// A file of the data folder, found in any letter case.
QString StoredFile(const QString& path) { return QString::fromStdString(platform::os::NativePath(path.toStdString())); }

}  // namespace

int TExecutionForm::AskToSaveChanges() {
  if (!HasChangesToSave()) return platform::ui::IdNo;
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()); frame && frame->isMinimized()) frame->showNormal();
  const int answer = platform::ui::ShowNumberedMessage(MessageKind::Confirmation, MessageButtons::YesNoCancel, 1157, Tag,
                                                       GetExecutionTitle());
  if (answer == platform::ui::IdYes) return SaveExecutionWithOptions() ? platform::ui::IdYes : platform::ui::IdCancel;
  if (answer != platform::ui::IdNo) return platform::ui::IdCancel;
  // The study title changed but was not saved: it goes back.
  if (!PreviousStudyTitle.isEmpty()) {
    const QString previous = PreviousStudyTitle;
    ExecutionWindowNeighboursService()->RenameOpenStudy(StudyId, previous);
    setToolTip(previous);
    if (!IsNew && TreeNode && TreeNode->parent())
      TreeNode->parent()->setText(0, QStringLiteral("(") + StudyId + QStringLiteral(") ") + previous);
    for (TExecutionForm* form : OpenExecutionForms())
      if (form->StudyId == StudyId) form->PreviousStudyTitle.clear();
    PreviousStudyTitle.clear();
  }
  return platform::ui::IdNo;
}

bool TExecutionForm::FormClose() {
  if (AskToSaveChanges() == platform::ui::IdCancel) return false;
  core::UnlockRecord(LockFile);
  return true;
}

void TExecutionForm::FormDestroy() {
  const bool wired = ExecutionWindowCompanionsService().IsWired();
  if (wired) ExecutionWindowCompanionsService()->SetToolbarShown(false);
  RemoveQaRunFiles();
  if (wired) {
    ExecutionWindowCompanions& companions = *ExecutionWindowCompanionsService();
    if (companions.IsCompanionShown(*this, CompanionWindow::TransientResults))
      companions.HideCompanion(*this, CompanionWindow::TransientResults);
  }
  // The companion windows this window owns go while it is whole: they still
  // speak to it as they close.
  for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (child->isWindow() && child->windowType() != Qt::Popup) delete child;
  EnableMainWindowStudyControls(true);
  ClearExecutionArrays();
  if (Tag == -1 && core::VelcorForm) core::VelcorForm->StudyComboBox->setFocus();
  EndRankingReportHandOver();
}

void TExecutionForm::RemoveQaRunFiles() {
  if (!ExecutionWindowNeighboursService().IsWired()) return;
  const QString dataFolder = QString::fromStdString(
      platform::os::AddTrailingSeparator(ExecutionWindowNeighboursService()->DataFolder().toStdString()));
  if (!QFileInfo::exists(StoredFile(dataFolder + QStringLiteral("compare.ok")))) return;
  const int number = SectionId != 0 ? SectionId : ExecutionNumber;
  const QString base = dataFolder +
                       GetQaResultPrefix(QStringLiteral("s") + core::RemovePunctuation(StudyId) + QStringLiteral("_e") +
                                         QString::number(number) + QStringLiteral("_")) +
                       QString::number(core::GetVersionNumber());
  QFile::remove(StoredFile(base + QStringLiteral(".tmp")));
  // A result that was there when the execution opened is kept.
  if (SectionId != 0 || (Modified && !HasQaResult)) QFile::remove(StoredFile(base + QStringLiteral(".out")));
}

}  // namespace velcor::execwindow
