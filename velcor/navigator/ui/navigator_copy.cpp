// Copying and moving executions between studies (drag and drop, Cut, Copy
// and Paste), and the wiring of the study page's command controls.

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <memory>

#include "platform/ui/cursors.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/navigator_neighbours.h"
#include "velcor/navigator/ui/navigator_nodes.h"
#include "velcor/navigator/ui/study_command_neighbours.h"

namespace velcor::navigator {

void TNavigatorForm::ConnectStudyCommands() {
  connect(NewStudyButton, &QPushButton::clicked, this, [this] { NewStudyButtonClick(); });
  connect(EditStudyButton, &QPushButton::clicked, this, [this] { EditStudyButtonClick(); });
  connect(DeleteStudyButton, &QPushButton::clicked, this, [this] { DeleteStudyButtonClick(); });
  connect(StudyTreeView, &QTreeWidget::itemDoubleClicked, this, [this] { StudyTreeViewDblClick(); });
  connect(StudyViewCut, &QAction::triggered, this, [this] { StudyViewCutClick(); });
  connect(StudyViewCopy, &QAction::triggered, this, [this] { StudyViewCopyClick(); });
  connect(StudyViewPaste, &QAction::triggered, this, [this] { StudyViewPasteClick(); });
  connect(StudyPrintBranch, &QAction::triggered, this, [this] { StudyPrintBranchClick(); });
  connect(StudyPrintOnlyExpandedBranch, &QAction::triggered, this, [this] { StudyPrintOnlyExpandedBranchClick(); });
  connect(StudyPrintAll, &QAction::triggered, this, [this] { StudyPrintAllClick(); });
  // The keys of Cut, Copy and Paste work in the tree without the menu; the
  // items follow the selection.
  for (QAction* action : {StudyViewCut, StudyViewCopy, StudyViewPaste}) {
    action->setShortcutContext(Qt::WidgetShortcut);
    StudyTreeView->addAction(action);
  }
  connect(StudyTreeView, &QTreeWidget::currentItemChanged, this, [this] { PopupMenuStudyPopup(); });
  // Drags start from the study tree (and the library trees, for the trash)
  // and end on a study node or on the trash image.
  StudyTreeView->setDragEnabled(true);
  StudyTreeView->setAcceptDrops(true);
  StudyTreeView->viewport()->setAcceptDrops(true);
  StudyTreeView->setDragDropMode(QAbstractItemView::DragDrop);
  StudyTreeView->setDefaultDropAction(Qt::CopyAction);
  TrashImage->setAcceptDrops(true);
  TrashImage->installEventFilter(this);
}

bool TNavigatorForm::StudyCommandEvent(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop && type != QEvent::KeyPress)
    return false;
  // Events can come before the study page is built.
  const bool onTree = StudyTreeView && watched == StudyTreeView->viewport();
  const bool onTrash = watched == TrashImage;
  switch (type) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      if (!onTree && !onTrash) return false;
      auto* drag = static_cast<QDragMoveEvent*>(event);
      const bool accept =
          onTrash ? qobject_cast<QTreeWidget*>(drag->source()) != nullptr
                  : StudyTreeViewDragOver(drag->source(), StudyTreeView->itemAt(drag->position().toPoint()));
      // A drag never moves nodes itself: the copy or deletion does what is needed.
      drag->setDropAction(Qt::CopyAction);
      if (accept || event->type() == QEvent::DragEnter)
        drag->accept();
      else
        drag->ignore();
      return true;
    }
    case QEvent::Drop: {
      if (!onTree && !onTrash) return false;
      auto* drop = static_cast<QDropEvent*>(event);
      drop->setDropAction(Qt::CopyAction);
      drop->accept();
      if (onTrash)
        TrashImageDragDrop();
      else
        StudyTreeViewDragDrop(drop->source(), StudyTreeView->itemAt(drop->position().toPoint()));
      return true;
    }
    case QEvent::KeyPress:
      if (watched == StudyTreeView) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
          StudyTreeViewKeyPress();
          return true;
        }
      }
      return false;
    default: return false;
  }
}

void TNavigatorForm::ForgetNode(QTreeWidgetItem* node) {
  for (QTreeWidgetItem** kept : {&CutNode, &CopiedNode}) {
    for (QTreeWidgetItem* n = *kept; n; n = n->parent())
      if (n == node) {
        *kept = nullptr;
        break;
      }
  }
}

bool TNavigatorForm::MayCopyExecutions(bool move) const {
  // A drop or a paste creates executions (and a move deletes them) as the
  // buttons do, so it needs the same right.
  NavigatorNeighbours& neighbours = *NavigatorNeighboursService();
  if (!neighbours.SharedDatabaseMode() || neighbours.AccessRightOfDatabase(QStringLiteral("STUDYHED")) == 1)
    return true;
  ShowAccessDeniedMessage(QStringLiteral("executions"), move ? 1262 : 1261);
  return false;
}

bool TNavigatorForm::StudyTreeViewDragOver(QObject* source, QTreeWidgetItem* under) const {
  return source == StudyTreeView && under && Level(under) == 0 && under != StudyTreeView->currentItem();
}

void TNavigatorForm::StudyTreeViewDragDrop(QObject* source, QTreeWidgetItem* under) {
  if (!StudyTreeViewDragOver(source, under) || !MayCopyExecutions(false)) return;
  if (CutNode) SetStateIndex(CutNode, kNoStateImage);
  CutNode = CopiedNode = nullptr;
  CopyExecutions(StudyTreeView->currentItem(), under, false);
}

void TNavigatorForm::StudyViewCutClick() {
  QTreeWidgetItem* node = StudyTreeView->currentItem();
  if (!node || Level(node) > 1) return;
  if (CutNode) SetStateIndex(CutNode, kNoStateImage);
  CutNode = node;
  SetStateIndex(node, kCutImage);
  CopiedNode = nullptr;
}

void TNavigatorForm::StudyViewCopyClick() {
  QTreeWidgetItem* node = StudyTreeView->currentItem();
  if (!node || Level(node) > 1) return;
  if (CutNode) SetStateIndex(CutNode, kNoStateImage);
  CutNode = nullptr;
  CopiedNode = node;
}

void TNavigatorForm::StudyViewPasteClick() {
  QTreeWidgetItem* node = StudyTreeView->currentItem();
  QTreeWidgetItem* source = CutNode ? CutNode : CopiedNode;
  if (!node || !source) return;
  QTreeWidgetItem* target = node;
  while (target->parent()) target = target->parent();
  const bool move = CutNode != nullptr;
  // Nothing goes into itself or, cut, back into its own study.
  if (target == source || (move && source->parent() == target)) return;
  if (!MayCopyExecutions(move)) return;
  if (move) {
    SetStateIndex(CutNode, kNoStateImage);
    CutNode = nullptr;
  }
  CopyExecutions(source, target, move);
}

void TNavigatorForm::CopyExecutions(QTreeWidgetItem* source, QTreeWidgetItem* target, bool move) {
  if (!source || !target) return;
  platform::ui::HourglassCursor busy;
  StudyCommandNeighbours& commands = *StudyCommandNeighboursService();
  if (Level(source) == 2) source = source->parent();
  const QString targetId = StudyIdOfNodeText(target->text(0));
  const QString targetTitle = StudyTitleOfNodeText(target->text(0));
  QList<QTreeWidgetItem*> executions;
  if (Level(source) == 0)
    for (int e = 0; e < source->childCount(); ++e) executions << source->child(e);
  else
    executions << source;
  for (QTreeWidgetItem* execution : executions) {
    const TStudyExecRec record = StudyExecRec(execution);
    const int number = NextFreeExecutionNumber(target) + 1;
    QString title = execution->text(0);
    if (Level(source) == 1 && execution->parent() == target) title = QStringLiteral("Copy of ") + title;
    execwindow::TExecutionFormArguments arguments = StoredExecutionArguments(execution, targetTitle);
    arguments.NewExecutionNumber = number;
    arguments.IsCopy = true;
    std::unique_ptr<execwindow::TExecutionForm> window(commands.CreateExecutionWindow(arguments, true));
    window->setWindowTitle(title);
    window->OpenExecution();
    window->CopyToStudy(targetId, number);
    window.reset();
    QTreeWidgetItem* copy = AddExecutionNode(target, title);
    AttachStudyExecRec(copy, targetId, record.Comments, QString(), record.ExecDate, number);
  }
  if (move) {
    StudyTreeView->setCurrentItem(source);
    DeleteStudyOrExecution(false);
    StudyTreeView->setCurrentItem(target);
  }
  target->setExpanded(true);
}

}  // namespace velcor::navigator
