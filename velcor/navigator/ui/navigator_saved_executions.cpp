// The study tree after an execution window saved: the node of a new study's
// first execution or of a copy is made, a stored execution's node renamed,
// and the saved execution's record attached afresh.

#include "velcor/execwindow/execution_form.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/navigator_neighbours.h"
#include "velcor/navigator/ui/program_navigator.h"

namespace velcor::navigator {

void TNavigatorForm::UpdateTreeAfterSave(execwindow::TExecutionForm& window,
                                         const execwindow::ExecutionTreeUpdates::SavedExecution& saved) {
  const bool shared = NavigatorNeighboursService()->SharedDatabaseMode();
  const QString title = window.GetExecutionTitle();
  const auto showOpen = [&](QTreeWidgetItem* node) {
    SetImageIndex(node, kExecutionOpenImage);
    if (shared) SetStateIndex(node, kLockedImage);
  };
  QTreeWidgetItem* node = window.TreeNode;
  QString keptText;
  if (saved.wasNew) {
    const QString studyTitle = window.toolTip();
    QTreeWidgetItem* study = InsertStudyNode(FindStudyInsertPosition(studyTitle),
                                             QStringLiteral("(") + window.StudyId + QStringLiteral(") ") + studyTitle);
    node = AddExecutionNode(study, title);
    window.TreeNode = node;
    AttachStudyExecRec(node, window.StudyId, window.Comments, QString(), window.ExecutionDate, window.ExecutionNumber);
    study->setExpanded(true);
    showOpen(node);
  } else if (saved.wasCopy) {
    QTreeWidgetItem* study = node ? node->parent() : nullptr;
    if (!study) return;  // a window the tree never showed
    node = AddExecutionNode(study, title);
    window.TreeNode = node;
    // Recorded before the click, so that the tag reaches the new row.
    AttachStudyExecRec(node, window.StudyId, window.Comments, QString(), window.ExecutionDate, window.ExecutionNumber);
    if (saved.creationMode) {
      StudyTreeView->setCurrentItem(node);
      TreeViewForTagClick(StudyTreeView);
    } else {
      showOpen(node);
    }
  } else if (saved.treeUpdatesAllowed && node) {
    node->setText(0, title);
    keptText = GetPexalTimelineDate(node);
  }
  // The window now holds the execution of the new node: its closing marks that one closed.
  if (saved.wasNew || saved.wasCopy) WatchExecutionWindow(window);
  if (!saved.treeUpdatesAllowed || !node) return;
  if (!saved.wasNew && !saved.wasCopy)
    AttachStudyExecRec(node, window.StudyId, window.Comments, keptText, window.ExecutionDate, window.ExecutionNumber);
  if (ViewCableCB->isChecked()) {
    QStringList ids;
    window.GetCableIds(ids);
    ShowExecutionCables(node, window.StudyId, ids, window.ExecutionNumber);
    node->setExpanded(true);
  }
  StudyTreeView->setCurrentItem(node);
}

void TNavigatorForm::ShowSaveAsStarted(execwindow::TExecutionForm& window, const QString& newStudyTitle) {
  QTreeWidgetItem* node = window.TreeNode;
  if (!node) return;
  SetImageIndex(node, kExecutionClosedImage);
  if (newStudyTitle.trimmed() != window.toolTip().trimmed() && !window.IsNew && node->parent())
    node->parent()->setText(0, QStringLiteral("(") + window.StudyId + QStringLiteral(") ") + newStudyTitle);
}

void TNavigatorForm::SwitchTagModeOn() {
  TagCheckMode->setChecked(true);
  TagCheckModeClick();
}

void NavigatorExecutionTree::ExecutionSaved(execwindow::TExecutionForm& window, const SavedExecution& saved) {
  navigator_.UpdateTreeAfterSave(window, saved);
}

void NavigatorExecutionTree::SaveAsStarted(execwindow::TExecutionForm& window, const QString& newStudyTitle) {
  navigator_.ShowSaveAsStarted(window, newStudyTitle);
}

void NavigatorExecutionTree::SwitchTagModeOn() { navigator_.SwitchTagModeOn(); }

}  // namespace velcor::navigator
