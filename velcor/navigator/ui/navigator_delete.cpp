// Deleting studies and executions from the study page: the Delete button,
// the trash image, and the removal of an execution's rows from every
// execution table.

#include <algorithm>
#include <exception>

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
#include "velcor/tables/record_location.h"
#include "velcor/tables/study_tables_transaction.h"
#include "velcor/tables/transien_table.h"

namespace velcor::navigator {
namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

// A lock held on the execution's study row by a running program.
bool IsExecutionLocked(const TStudyExecRec& record) {
  NavigatorNeighbours& neighbours = *NavigatorNeighboursService();
  if (!neighbours.Location().LocateStudyExecution(record.IdStudy, record.ExecuNo)) return false;
  QString holder;
  return neighbours.FindRecordLockOwner(QStringLiteral("STUDYHED"), record.IdStudy + QString::number(record.ExecuNo),
                                        neighbours.Engine()->Study->RecNo(), holder);
}

// The DELETE of one execution's rows of an SQL table, by its key columns.
template <class Table>
void DeleteExecutionRows(Table& table, const QString& idStudy, int execuNo) {
  table.Delete();
  table.SetIdStudy(idStudy);
  table.SetExecuNo(execuNo);
  table.Post();
}

template <class Table>
void DeleteCableRow(Table& table, const QString& idStudy, int execuNo, const QString& idCab) {
  table.Delete();
  table.SetIdStudy(idStudy);
  table.SetExecuNo(execuNo);
  table.SetIdCab(idCab);
  table.Post();
}

}  // namespace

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
      bool asked = false, deleted = false;
      for (QTreeWidgetItem* execution : executions) {
        const TStudyExecRec record = StudyExecRec(execution);
        if (!IsClosedExecutionImage(ImageIndex(execution)) || IsExecutionLocked(record)) continue;
        if (!asked) {
          asked = true;
          if (confirm && platform::ui::ShowNumberedMessage(MessageKind::Confirmation, MessageButtons::YesNo,
                                                           question) != platform::ui::IdYes)
            break;
        }
        if (!DeleteExecution(record.IdStudy, record.ExecuNo)) continue;
        DeleteCableNodes(execution);
        ForgetNode(execution);
        delete execution;
        ++DeletedItemsCount;
        deleted = true;
      }
      if (deleted) tablesChanged();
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
  const bool xbase = IsXBaseEngine();
  // On the SQL backends the rows of all tables go together or not at all.
  tables::StudyTablesTransaction transaction(engine);
  try {
    // 1.
    if (location.LocateStudyExecution(idStudy, execuNo)) {
      tables::TDBBaseTableStudy& study = *engine.Study;
      QString holder;
      if (neighbours.FindRecordLockOwner(QStringLiteral("STUDYHED"), idStudy + QString::number(execuNo), study.RecNo(),
                                         holder)) {
        platform::ui::ShowNumberedMessage(MessageKind::Error, MessageButtons::Ok, 1276);
        return false;
      }
      if (xbase) {
        study.Edit();
        study.SetTag(false);
        study.Post();
        study.Delete();
      } else {
        DeleteExecutionRows(study, idStudy, execuNo);
      }
    }
    // 2. The study copies and spacings of the execution's cables, then its cable rows.
    if (location.LocateCalcType(idStudy, execuNo)) {
      if (xbase) {
        tables::TDBBaseTableCalctype& calc = *engine.Calctype;
        const int calcRow = calc.RecNo();
        QStringList cables;
        for (int position = 1; position <= 45; ++position) {
          const QString id = calc.GetIdCab(position).trimmed();
          if (id.isEmpty()) break;
          cables << id;
        }
        for (const QString& id : cables) {
          if (location.LocateStudyCable(idStudy, execuNo, id)) engine.StudCab->Delete();
          if (location.LocateSpacing(idStudy, execuNo, id)) engine.Alsss->Delete();
        }
        calc.SetRecNo(calcRow);
        calc.Delete();
      } else {
        tables::TDBBaseTableCablesInstallation& rows = *engine.CablesInstallation;
        QStringList cables;
        for (rows.First(); !rows.Eof(); rows.MoveBy(1)) cables << rows.GetIdCab().trimmed();
        for (const QString& id : cables) {
          DeleteCableRow(*engine.StudCab, idStudy, execuNo, id);
          DeleteCableRow(*engine.Alsss, idStudy, execuNo, id);
        }
        DeleteExecutionRows(*engine.Calctype, idStudy, execuNo);
        DeleteExecutionRows(rows, idStudy, execuNo);
      }
    }
    // 3.
    if (location.LocateTransient(idStudy, execuNo)) {
      if (xbase)
        engine.Transien->Delete();
      else
        DeleteExecutionRows(*engine.Transien, idStudy, execuNo);
    }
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
