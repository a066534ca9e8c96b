// Deleting studies and executions from the study page: the Delete button,
// the trash image, and the removal of an execution's rows from every
// execution table.

#include <algorithm>
#include <exception>
#include <vector>

#include "platform/ui/message_service.h"
#include "velcor/core/current_engine.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/navigator_neighbours.h"
#include "velcor/navigator/ui/navigator_nodes.h"
#include "velcor/navigator/ui/study_command_neighbours.h"
#include "velcor/tables/alsss_table.h"
#include "velcor/tables/cables_installation_table.h"
#include "velcor/tables/calctype_table.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table_cables.h"
#include "velcor/tables/db_base_table_study.h"
#include "velcor/tables/execution_selects.h"
#include "velcor/tables/record_location.h"
#include "velcor/tables/study_tables_transaction.h"

namespace velcor::navigator {
namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

// A lock held on the execution's study row by a running program; `holder`
// names its user.
bool IsExecutionLocked(const TStudyExecRec& record, QString& holder) {
  NavigatorNeighbours& neighbours = *NavigatorNeighboursService();
  if (!neighbours.Location().LocateStudyExecution(record.IdStudy, record.ExecuNo)) return false;
  return neighbours.FindRecordLockOwner(QStringLiteral("STUDYHED"), record.IdStudy + QString::number(record.ExecuNo),
                                        neighbours.Engine()->Study->RecNo(), holder);
}

// A study deletion that kept executions because other programs lock them
// says so, naming each with its holder: nothing else tells why they stay.
void ShowLockedExecutionsKept(const QStringList& kept) {
  platform::ui::MessageBoxRequest request;
  request.kind = MessageKind::Error;
  request.buttons = MessageButtons::Ok;
  request.number = 1276;
  request.text = platform::ui::StringTable::Format(1276) + QStringLiteral("\n\n") + kept.join(QLatin1Char('\n'));
  platform::ui::ShowMessageBox(request);
}

}  // namespace

namespace navigator_delete_detail {

// The tables that hold rows of an execution; an engine without one of them
// (xBase keeps no cable positions or layers of its own) has the field empty.
std::vector<const void*> ExecutionTables(const tables::TDBBaseEngine& engine) {
  return {engine.Study,     engine.StudCab,           engine.Alsss,
          engine.Calctype,  engine.CablesInstallation, engine.Transien,
          engine.MultipleLayerInstallation};
}

}  // namespace navigator_delete_detail

void TNavigatorForm::DeleteStudyButtonClick() {
  if (Tag(DeleteStudyButton) == kViewOnlyTag) {
    ShowAccessDeniedMessage(QStringLiteral("executions"), 1262);
    return;
  }
  DeleteStudyOrExecution(true);
}

void TNavigatorForm::DeleteStudyOrExecution(bool confirm) {
  QTreeWidgetItem* node = StudyTreeView->currentItem();
  if (!node) return;
  NavigatorNeighbours& neighbours = *NavigatorNeighboursService();
  StudyCommandNeighbours& commands = *StudyCommandNeighboursService();
  const auto tablesChanged = [&] {
    neighbours.Engine()->Study->MarkModified();
    commands.ReopenStudyTables();
  };
  switch (Level(node)) {
    case 0: {
      const int question = node->childCount() == 1 ? 1168 : 1171;
      QList<QTreeWidgetItem*> executions;
      for (int e = 0; e < node->childCount(); ++e) executions << node->child(e);
      bool asked = false, declined = false, deleted = false;
      QStringList lockedKept;
      for (QTreeWidgetItem* execution : executions) {
        const TStudyExecRec record = StudyExecRec(execution);
        if (!IsClosedExecutionImage(ImageIndex(execution))) continue;
        QString holder;
        if (IsExecutionLocked(record, holder)) {
          lockedKept << execution->text(0) + QStringLiteral(" (locked by ") + holder + QLatin1Char(')');
          continue;
        }
        if (!asked) {
          asked = true;
          if (confirm && platform::ui::ShowNumberedMessage(MessageKind::Confirmation, MessageButtons::YesNo,
                                                           question) != platform::ui::IdYes) {
            declined = true;
            break;
          }
        }
        if (!DeleteExecution(record.IdStudy, record.ExecuNo)) continue;
        DeleteCableNodes(execution);
        ForgetNode(execution);
        delete execution;
        ++DeletedItemsCount;
        deleted = true;
      }
      if (deleted) tablesChanged();
      if (!declined && !lockedKept.isEmpty()) ShowLockedExecutionsKept(lockedKept);
      if (node->childCount() == 0) {
        ForgetNode(node);
        delete node;
      }
      break;
    }
    case 1: {
      if (!IsClosedExecutionImage(ImageIndex(node)) || StateIndex(node) == kLockedImage) {
        platform::ui::ShowNumberedMessage(MessageKind::Information, MessageButtons::Ok, 1032);
        break;
      }
      QTreeWidgetItem* study = node->parent();
      const bool only = study->childCount() == 1;
      if (only && !tagMode_) {
        platform::ui::ShowNumberedMessage(MessageKind::Warning, MessageButtons::Ok, 1172);
        break;
      }
      if (confirm && platform::ui::ShowNumberedMessage(MessageKind::Confirmation, MessageButtons::YesNo, 1170) !=
                         platform::ui::IdYes)
        break;
      const TStudyExecRec record = StudyExecRec(node);
      if (!DeleteExecution(record.IdStudy, record.ExecuNo)) break;
      DeleteCableNodes(node);
      tablesChanged();
      ForgetNode(node);
      delete node;
      ++DeletedItemsCount;
      if (only) {
        const int position = StudyTreeView->indexOfTopLevelItem(study);
        ForgetNode(study);
        delete study;
        const int count = StudyTreeView->topLevelItemCount();
        if (count > 0) StudyTreeView->setCurrentItem(StudyTreeView->topLevelItem(std::min(position, count - 1)));
      } else if (StudyTreeView->currentItem() == study) {
        StudyTreeView->setCurrentItem(study->child(study->childCount() - 1));
      }
      break;
    }
    default:
      platform::ui::ShowNumberedMessage(MessageKind::Information, MessageButtons::Ok, 1173);
  }
  UpdateStudyButtons();
  StudyTreeView->setFocus();
}

bool TNavigatorForm::DeleteExecution(const QString& idStudy, int execuNo) {
  NavigatorNeighbours& neighbours = *NavigatorNeighboursService();
  tables::TDBBaseEngine& engine = *neighbours.Engine();
  tables::TRecordLocation& location = neighbours.Location();
  // On the SQL backends the rows of all tables go together or not at all.
  tables::StudyTablesTransaction transaction(engine);
  try {
    if (location.LocateStudyExecution(idStudy, execuNo)) {
      tables::TDBBaseTableStudy& study = *engine.Study;
      QString holder;
      if (neighbours.FindRecordLockOwner(QStringLiteral("STUDYHED"), idStudy + QString::number(execuNo), study.RecNo(),
                                         holder)) {
        platform::ui::ShowNumberedMessage(MessageKind::Error, MessageButtons::Ok, 1276);
        return false;
      }
      if (IsXBaseEngine()) {
        // The recycle bin keeps the row untagged.
        study.Edit();
        study.SetTag(false);
        study.Post();
      }
    }
    // Every row of the execution in every table that holds one, whatever
    // else names it: a row left behind still names its cables, loads and
    // duct banks.
    for (const void* field : navigator_delete_detail::ExecutionTables(engine))
      if (tables::TDBBaseTable* table = engine.TableObject(field)) tables::DeleteExecutionRows(*table, idStudy, execuNo);
    transaction.Commit();
  } catch (const std::exception& error) {
    // Nothing of the execution was removed on the SQL backends.
    platform::ui::ShowMessageText(MessageKind::Error, MessageButtons::Ok,
                                  QStringLiteral("The execution could not be deleted:\n") +
                                      QString::fromLocal8Bit(error.what()));
    return false;
  }
  return true;
}

void TNavigatorForm::DeleteCableNodes(QTreeWidgetItem* execution) { qDeleteAll(execution->takeChildren()); }

void TNavigatorForm::TrashImageDragDrop() {
  const int page = PageControl1->currentIndex();
  if (page == kStudyPage) {
    DeleteStudyOrExecution(true);
  } else if (page > kStudyPage && page <= kShapePage && Libraries[page].deleteButton) {
    Libraries[page].deleteButton->click();
  }
}

}  // namespace velcor::navigator
