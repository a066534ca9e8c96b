// The study page's commands that create and open: a new study (empty, or a
// copy of the selected one as a template), a new execution from a stored
// one, and the opening of executions in execution windows.

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/cursors.h"
#include "platform/ui/message_service.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/short_date_format.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/navigator_neighbours.h"
#include "velcor/navigator/ui/navigator_nodes.h"
#include "velcor/navigator/ui/study_command_neighbours.h"
#include "velcor/tables/alsss_table.h"
#include "velcor/tables/apollo_table.h"
#include "velcor/tables/calctype_table.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table_cables.h"
#include "velcor/tables/db_base_table_study.h"
#include "velcor/tables/record_location.h"
#include "velcor/tables/transien_table.h"

namespace velcor::navigator {
namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

// Creates studies and executions and opens stored ones in execution windows. A new study is either
// empty, which opens one window, or a template copy: raw record copies on xBase, otherwise a
// temporary window per execution that writes itself under the new id. Opening goes from the
// selected node through OpenSelectedExecutions to OpenExecutionWindow, which reads
// NewExecutionFlag to choose between the stored execution and a new one made from it. Node images
// record which executions are open, and WatchExecutionWindow sets them back when a window is
// destroyed.
QString Today() { return core::ExecutionDateText(QDate::currentDate()); }

// Climbs from an execution or cable row to its study. Null gives null, which NewStudy relies on
// when nothing is selected.
QTreeWidgetItem* StudyNodeOf(QTreeWidgetItem* node) {
  while (node && node->parent()) node = node->parent();
  return node;
}

// The record numbers of the rows of one execution (or, with execuNo 0, of
// one study) in table order.
std::vector<int> RowsOf(tables::TDBBaseTable& table, const QString& idStudy, int execuNo) {
  // Record numbers are collected instead of acting on each row during the scan, so callers can
  // append to the same table afterwards. The scan itself leaves the table at its end, and callers
  // must set a record before reading.
  std::vector<int> rows;
  for (table.First(); !table.Eof(); table.MoveBy(1)) {
    if (table.GetFieldAsString(QStringLiteral("IDSTUDY")).trimmed() != idStudy.trimmed()) continue;
    if (execuNo != 0 && table.GetFieldAsInteger(QStringLiteral("EXECUNO")) != execuNo) continue;
    rows.push_back(table.RecNo());
  }
  return rows;
}

// Where a field lies in a record buffer (the deleted mark first).
std::pair<std::size_t, std::size_t> FieldBytes(const tables::TDBBaseTable& table, const char* name) {
  // Starts at 1 because byte 0 holds the deleted mark. With fields of 10 and 5 bytes, the first
  // lies at 1 and the second at 11.
  std::size_t offset = 1;
  for (const platform::xbase::FieldDef& field : table.GetXBaseTable()->Fields()) {
    if (field.name == name) return {offset, static_cast<std::size_t>(field.length)};
    offset += static_cast<std::size_t>(field.length);
  }
  throw std::logic_error(std::string("no field ") + name + " in " + table.GetTableName().toStdString());
}

void PutText(std::string& record, std::pair<std::size_t, std::size_t> field, const QString& text) {
  // Latin-1 gives one byte per character, so cutting the text to the field length also bounds the
  // bytes. The blanks fill up the rest: "AB" in a field of 6 becomes "AB" and four blanks. The
  // record keeps its length, which the offsets of the later fields depend on.
  const QByteArray bytes = text.left(static_cast<int>(field.second)).toLatin1();
  record.replace(field.first, field.second, std::string(bytes.constData(), bytes.size()) +
                                                std::string(field.second - bytes.size(), ' '));
}

// The first byte of a raw xBase record: "*" for a deleted row.
constexpr std::size_t kDeletionFlagByte = 0;

// Copies record `row` as a new record of the same table under `newId`;
// `edit` changes the copy's bytes further.
void CopyRawRecord(tables::TDBBaseTable& table, int row, const QString& newId,
                   const std::function<void(std::string&)>& edit = {}) {
  table.SetRecNo(row);
  std::string record;
  table.GetCurrentRecord(record);
  // The source bytes must be read before this call, which makes the new blank row current.
  // PutRecord then overwrites that row, so the template's own record is not changed.
  table.AppendBlank();
  table.Post();
  PutText(record, FieldBytes(table, "IDSTUDY"), newId);
  // The copy starts as a live row whatever mark the source bytes carried.
  record[kDeletionFlagByte] = ' ';
  if (edit) edit(record);
  table.PutRecord(record);
  table.Commit();
}

// Shows the rows marked deleted of an xBase table while it lives.
class ShowingDeletedRows {
 public:
  explicit ShowingDeletedRows(tables::ApolloTable* table) : table_(table) {
    if (!table_) return;
    // The earlier setting is remembered, not assumed, so the destructor puts back whatever the
    // table had before. A null table makes the whole object do nothing.
    hidden_ = table_->HideDeleted();
    table_->SetHideDeleted(false);
  }
  ~ShowingDeletedRows() {
    if (table_) table_->SetHideDeleted(hidden_);
  }
  // A copy would run the destructor a second time and could restore the setting while the first
  // object still needs deleted rows shown.
  ShowingDeletedRows(const ShowingDeletedRows&) = delete;
  ShowingDeletedRows& operator=(const ShowingDeletedRows&) = delete;

 private:
  tables::ApolloTable* table_;
  bool hidden_ = false;
};

}  // namespace

// Fills the arguments for opening an execution as it is stored, so both execution numbers are the
// same. A caller that makes a copy sets IsCopy and, where the number changes, NewExecutionNumber
// afterwards.
execwindow::TExecutionFormArguments StoredExecutionArguments(QTreeWidgetItem* node, const QString& studyTitle) {
  const TStudyExecRec record = TNavigatorForm::StudyExecRec(node);
  execwindow::TExecutionFormArguments arguments;
  arguments.TreeNode = node;
  arguments.StudyTitle = studyTitle;
  arguments.StudyId = record.IdStudy;
  arguments.ExecutionDate = record.ExecDate;
  arguments.Comments = record.Comments;
  arguments.ExecutionNumber = record.ExecuNo;
  arguments.NewExecutionNumber = record.ExecuNo;
  return arguments;
}

void TNavigatorForm::ShowStudyInMainWindow(const QString& studyTitle) {
  StudyCommandNeighbours& commands = *StudyCommandNeighboursService();
  if (QComboBox* studies = commands.StudyComboBox()) {
    // When the first entry is the text of string 1184, the list is emptied before the title is
    // looked up. The search then finds nothing, and the title is added as entry 0 and selected.
    if (studies->count() > 0 && studies->itemText(0) == platform::ui::StringTable::Text(1184)) studies->clear();
    int index = studies->findText(studyTitle);
    if (index < 0) {
      studies->addItem(studyTitle);
      index = studies->count() - 1;
    }
    studies->setCurrentIndex(index);
  }
  if (QLabel* label = commands.StudyLabel()) label->setText(studyTitle);
}

// The level of the selected node decides what is created: an execution (level 1) leads to a new
// execution, a study (level 0) or an empty tree to a new study. A cable row at level 2 does
// nothing.
void TNavigatorForm::NewStudyButtonClick() {
  QTreeWidgetItem* node = StudyTreeView->currentItem();
  const bool empty = StudyTreeView->topLevelItemCount() == 0;
  if (Tag(NewStudyButton) == kViewOnlyTag) {
    ShowAccessDeniedMessage(node && Level(node) > 0 ? QStringLiteral("executions") : QStringLiteral("studies"), 1261);
    return;
  }
  if (!empty && node && Level(node) == 1) {
    NewExecutionFlag = true;
    OpenSelectedExecutions();
  } else if (empty || (node && Level(node) == 0)) {
    NewExecutionFlag = false;
    // The navigator is hidden only when NewStudy has opened a window. Cancelling and copying a
    // template both return false and leave it in view.
    if (NewStudy()) StudyCommandNeighboursService()->HideNavigator();
  }
}

bool TNavigatorForm::NewStudy() {
  StudyCommandNeighbours& commands = *StudyCommandNeighboursService();
  QTreeWidgetItem* templateStudy = StudyNodeOf(StudyTreeView->currentItem());
  bool asTemplate = false;
  if (StudyTreeView->topLevelItemCount() > 0) {
    const int answer =
        platform::ui::ShowNumberedMessage(MessageKind::Confirmation, MessageButtons::YesNoCancel, 1356);
    if (answer == platform::ui::IdCancel) return false;
    // Yes counts as a template only if a study is selected; otherwise the command goes on with an
    // empty study, just as it does for No. An empty tree skips the question.
    asTemplate = answer == platform::ui::IdYes && templateStudy;
  }
  TNewStudyExecAnswers answers;
  answers.ExecutionDate = Today();
  if (asTemplate) answers.StudyTitle = StudyTitleOfNodeText(templateStudy->text(0));
  if (!commands.AskNewStudyExec(asTemplate ? NewStudyExecMode::TemplateStudy : NewStudyExecMode::NewStudy, answers))
    return false;
  if (asTemplate) {
    if (core::CurrentEngineKind() == core::EngineKind::XBase)
      CopyStudyRecords(templateStudy->text(0), answers.StudyId, answers.StudyTitle);
    else
      CopyStudyThroughWindows(templateStudy->text(0), answers.StudyId, answers.StudyTitle);
    return false;
  }
  commands.AskSolutionOptions();
  // The flag is true only while the window is being created and is cleared straight after, so
  // later windows are not taken for new studies.
  NewStudyFlag = true;
  execwindow::TExecutionFormArguments arguments;
  arguments.StudyId = answers.StudyId;
  arguments.StudyTitle = answers.StudyTitle;
  arguments.ExecutionDate = answers.ExecutionDate;
  arguments.Comments = answers.Comments;
  arguments.ExecutionNumber = 1;
  arguments.NewExecutionNumber = 1;
  arguments.IsNew = NewStudyFlag;
  execwindow::TExecutionForm* window = commands.CreateExecutionWindow(arguments, false);
  NewStudyFlag = false;
  window->setWindowTitle(answers.ExecutionTitle);
  WatchExecutionWindow(*window);
  ShowStudyInMainWindow(answers.StudyTitle);
  commands.RegisterExecutionWindow(*window);
  commands.ShowExecutionWindow(*window, true);
  return true;
}

void TNavigatorForm::CopyStudyRecords(const QString& templateText, const QString& newId, const QString& newTitle) {
  platform::ui::HourglassCursor busy;
  NavigatorNeighbours& neighbours = *NavigatorNeighboursService();
  tables::TDBBaseEngine& engine = *neighbours.Engine();
  tables::TRecordLocation& location = neighbours.Location();
  const QString templateId = StudyIdOfNodeText(templateText);
  QTreeWidgetItem* newStudy = AddStudyNode(nullptr, QStringLiteral("(") + newId + QStringLiteral(") ") + newTitle);
  tables::TDBBaseTableStudy& study = *engine.Study;
  // The template's rows in execution-number order, read before any copy is appended.
  std::vector<std::pair<int, int>> templateRows;
  for (const int row : RowsOf(study, templateId, 0)) {
    study.SetRecNo(row);
    templateRows.emplace_back(study.GetExecuNo(), row);
  }
  // Pairs sort by execution number first, so table rows holding executions 3, 1, 2 are copied and
  // listed as 1, 2, 3.
  std::sort(templateRows.begin(), templateRows.end());
  {
    for (const auto& [execuNo, row] : templateRows) {
      for (tables::TDBBaseTable* table : {static_cast<tables::TDBBaseTable*>(engine.StudCab),
                                          static_cast<tables::TDBBaseTable*>(engine.Calctype),
                                          static_cast<tables::TDBBaseTable*>(engine.Transien),
                                          static_cast<tables::TDBBaseTable*>(engine.Alsss)}) {
        // Null tables and tables without an xBase file behind them are passed over, since the copy
        // works on raw record bytes.
        if (!table || !table->GetXBaseTable()) continue;
        for (const int dependent : RowsOf(*table, templateId, execuNo)) CopyRawRecord(*table, dependent, newId);
      }
      const auto title = FieldBytes(study, "STUDYTITLE");
      // The study row follows its dependent rows and is the only one that also gets the new title.
      // Offset and length are looked up once per execution, before the copy's bytes are edited.
      CopyRawRecord(study, row, newId, [&](std::string& record) { PutText(record, title, newTitle); });
      // The raw copy brings the template's tag along, so it is cleared on the copy. This and the
      // reads below rely on the appended row still being the current one.
      if (study.GetTag()) {
        study.Edit();
        study.SetTag(false);
        study.Post();
      }
      QTreeWidgetItem* execution = AddExecutionNode(newStudy, study.GetExecuTitle());
      AttachStudyExecRec(execution, newId, study.GetComments(), QString(), study.GetExecDate(), execuNo);
      // This lookup uses the new id, so it can succeed only because the calculation row was copied
      // earlier in the same pass.
      if (ViewCableCB->isChecked() && location.LocateCalcType(newId, execuNo))
        ListExecutionCables(execution, newId, execuNo);
    }
  }
  newStudy->setExpanded(true);
  StudyTreeView->setCurrentItem(newStudy);
  StudyCommandNeighboursService()->ReopenStudyTables();
}

void TNavigatorForm::CopyStudyThroughWindows(const QString& templateText, const QString& newId,
                                             const QString& newTitle) {
  platform::ui::HourglassCursor busy;
  StudyCommandNeighbours& commands = *StudyCommandNeighboursService();
  // The template is searched for before the new study's node is added, so the new node cannot be
  // the match.
  const auto found = StudyTreeView->findItems(templateText, Qt::MatchExactly);
  QTreeWidgetItem* newStudy = AddStudyNode(nullptr, QStringLiteral("(") + newId + QStringLiteral(") ") + newTitle);
  if (!found.isEmpty()) {
    QTreeWidgetItem* templateStudy = found.first();
    for (int e = 0; e < templateStudy->childCount(); ++e) {
      QTreeWidgetItem* source = templateStudy->child(e);
      const TStudyExecRec record = StudyExecRec(source);
      execwindow::TExecutionFormArguments arguments = StoredExecutionArguments(source, newTitle);
      arguments.IsCopy = true;
      // The unique_ptr destroys each window at the end of its pass, so only one is alive at a
      // time. These windows are neither watched nor registered, and the template's nodes keep
      // their images.
      std::unique_ptr<execwindow::TExecutionForm> window(commands.CreateExecutionWindow(arguments, true));
      window->setWindowTitle(source->text(0));
      window->OpenExecution();
      // The execution is loaded first and then written under the new id. It keeps its number,
      // because StoredExecutionArguments made the old and new numbers equal.
      window->WriteToStudy(newId);
      QTreeWidgetItem* copy = AddExecutionNode(newStudy, source->text(0));
      AttachStudyExecRec(copy, newId, record.Comments, QString(), record.ExecDate, record.ExecuNo);
    }
  }
  newStudy->setExpanded(true);
  StudyTreeView->setCurrentItem(newStudy);
}

void TNavigatorForm::EditStudyButtonClick() {
  // Cleared so that OpenExecutionWindow opens the stored execution, even if an earlier New command
  // left the flag set.
  NewExecutionFlag = false;
  OpenSelectedExecutions();
}

void TNavigatorForm::StudyTreeViewDblClick() {
  QTreeWidgetItem* node = StudyTreeView->currentItem();
  if (!EditStudyButton->isEnabled() || StudyTreeView->topLevelItemCount() == 0 || !node) return;
  // With cables listed, an execution has rows of its own below it and only a cable row opens a
  // window; without them the execution row does. Double-clicking a study opens nothing here.
  if ((Level(node) == 1 && !ViewCableCB->isChecked()) || Level(node) == 2) EditStudyButtonClick();
}

void TNavigatorForm::OpenSelectedExecutions() {
  QTreeWidgetItem* node = StudyTreeView->currentItem();
  if (!node) return;
  StudyCommandNeighbours& commands = *StudyCommandNeighboursService();
  QTreeWidgetItem* study = StudyNodeOf(node);
  commands.MinimizeOtherStudyWindows(StudyTitleOfNodeText(study->text(0)));
  switch (Level(node)) {
    case 0: {
      QList<QTreeWidgetItem*> executions;
      // The children are gathered before the first window opens, so the count passed along is
      // fixed and the loop does not depend on positions in the tree.
      for (int e = 0; e < node->childCount(); ++e) executions << node->child(e);
      for (QTreeWidgetItem* execution : executions) OpenExecutionWindow(execution, executions.size(), false, false);
      AfterExecutionOpened();
      break;
    }
    case 1: OpenExecutionWindow(node, 1, true, false); break;
    // A cable row has no window of its own, so its parent execution is opened and the last
    // argument records that a cable was chosen.
    default: OpenExecutionWindow(node->parent(), 1, true, true);
  }
}

// Gives false when nothing was opened because the execution is already open, the node has no
// closed-execution image or the user cancelled. True means the request was dealt with, which
// includes a what-if day that was refused without a window.
bool TNavigatorForm::OpenExecutionWindow(QTreeWidgetItem* node, int windowCount, bool showOpenMessage,
                                         bool selectCable) {
  // 1.
  const int image = ImageIndex(node);
  if (image == kExecutionOpenImage || image == kPexalOpenImage) {
    if (showOpenMessage)
      platform::ui::ShowNumberedMessage(MessageKind::Information, MessageButtons::Ok, 1031, node->text(0));
    return false;
  }
  if (!IsClosedExecutionImage(image)) return false;
  StudyCommandNeighbours& commands = *StudyCommandNeighboursService();
  const TStudyExecRec record = StudyExecRec(node);
  const QString studyTitle = StudyTitleOfNodeText(node->parent()->text(0));
  execwindow::TExecutionFormArguments arguments = StoredExecutionArguments(node, studyTitle);
  QString captionText;
  int number = record.ExecuNo;
  // Kept in a local because the member is cleared before the dialog, so that a cancelled dialog
  // cannot turn the next opening into a new execution. The later steps still need the answer.
  const bool newExecution = NewExecutionFlag;
  bool whatIf = false;
  if (NewExecutionFlag) {
    // 2. A new execution made from this one.
    NewExecutionFlag = false;
    TNewStudyExecAnswers answers;
    answers.WhatIfOffered = IsWhatIfOffered(image);
    answers.StudyId = record.IdStudy;
    answers.StudyTitle = studyTitle;
    // NextFreeExecutionNumber gives the last number in use, hence the 1 added here: with 4 as the
    // last one taken, the dialog proposes 5.
    answers.ExecutionNumber = NextFreeExecutionNumber(node->parent()) + 1;
    answers.ExecutionDate = Today();
    answers.ExecutionTitle = node->text(0);
    answers.Comments = record.Comments;
    const bool offered = answers.WhatIfOffered;
    if (!commands.AskNewStudyExec(NewStudyExecMode::NewExecution, answers)) return false;
    // The what-if answer counts only if the choice was offered, whatever value the dialog leaves
    // in the field.
    whatIf = offered && answers.WhatIf;
    if (WhatIfDayRefused(record, whatIf)) return true;
    arguments.IsCopy = true;
    arguments.NewExecutionNumber = answers.ExecutionNumber;
    arguments.ExecutionDate = answers.ExecutionDate;
    arguments.Comments = answers.Comments;
    captionText = answers.ExecutionTitle;
    number = answers.ExecutionNumber;
  } else {
    // 3. The stored execution itself.
    SetImageIndex(node, image == kPexalClosedImage ? kPexalOpenImage : kExecutionOpenImage);
    if (image == kPexalClosedImage && NavigatorNeighboursService()->IsPexalSystemSelected())
      RequestConnectedExecutionDay(record);
    captionText = node->text(0);
  }
  execwindow::TExecutionForm* window = commands.CreateExecutionWindow(arguments, false);
  if (NavigatorNeighboursService()->IsPexalSystemSelected()) {
    if (newExecution) window->SetWhatIfMode(whatIf);
    if (!newExecution) ViewRankedDayExecution(node, *window);
  }
  LastOpenedWindow = window;
  WatchExecutionWindow(*window);
  // 4.
  if (!PlaceWindowForConnection(*window, windowCount)) commands.ShowExecutionWindow(*window, windowCount == 1);
  // 5.
  const QString current = window->windowTitle();
  // The title the window already has goes last. With number 3, caption "Summer" and a title of " -
  // Day", the result is "Exec. 3 - Summer - Day", or "Summer - Day" with the box unchecked.
  window->setWindowTitle(ViewExecutionNumberCB->isChecked()
                             ? QStringLiteral("Exec. ") + QString::number(number) + QStringLiteral(" - ") +
                                   captionText + current
                             : captionText + current);
  // 6.
  ShowStudyInMainWindow(studyTitle);
  commands.RegisterExecutionWindow(*window);
  // 7.
  if (SolveWindowForConnection(*window)) return true;
  if (NavigatorNeighboursService()->SharedDatabaseMode()) StudyTreeViewChange();
  UpdateStudyButtons();
  AfterExecutionOpened();
  if (selectCable) PassThrough = false;
  return true;
}

void TNavigatorForm::WatchExecutionWindow(execwindow::TExecutionForm& window) {
  // The node of a closed window shows it closed again; a window that saved
  // an execution the tree does not show yet brings the tree up to date.
  const QString idStudy = window.StudyId;
  // A copy is saved under its new number, so that is the node to look for: a window that copies
  // execution 2 to 5 watches 5. Id and number are captured by value because the window's own
  // fields are gone when destroyed is emitted.
  const int number = window.IsCopy ? window.NewExecutionNumber : window.ExecutionNumber;
  const QObject* key = &window;
  // A second call for the same window replaces its watch, so closing is not handled twice. For an
  // unwatched window, take gives an empty connection and nothing is disconnected.
  disconnect(WindowWatches.take(key));
  WindowWatches.insert(key, connect(&window, &QObject::destroyed, this, [this, idStudy, number, key] {
    WindowWatches.remove(key);
    CompareResultsExecutionClosed(key);
    // The node is looked up at closing time, because a pointer kept since opening could belong to
    // a tree that has been rebuilt.
    QTreeWidgetItem* node = FindExecutionNode(idStudy, number);
    if (node && ImageIndex(node) == kExecutionOpenImage) SetImageIndex(node, kExecutionClosedImage);
    if (node && ImageIndex(node) == kPexalOpenImage) SetImageIndex(node, kPexalClosedImage);
    if (!node) {
      // A missing node means the tree is out of date. It is rebuilt at once only if the study page
      // is in front and the study table is active; otherwise the cleared flag leaves that to a
      // later build.
      TreeBuilt[kStudyTree] = false;
      // Windows closed with the program go after its tables: the tree is then left to rebuild later.
      const tables::TDBBaseEngine* engine = NavigatorNeighboursService()->Engine();
      if (PageControl1->currentIndex() == kStudyPage && engine && engine->Study && engine->Study->Active())
        GeneralRefreshTreeView();
    }
    UpdateStudyButtons();
  }));
}

void TNavigatorForm::AfterExecutionOpened() {
  if (HideOnEditCB->isChecked()) {
    StudyCommandNeighboursService()->HideNavigator();
  } else {
    UpdateStudyButtons();
    StudyTreeView->setFocus();
  }
}

int TNavigatorForm::NewExecutionNumberOfStudy(const QString& idStudy) {
  for (int i = 0; i < StudyTreeView->topLevelItemCount(); ++i) {
    QTreeWidgetItem* study = StudyTreeView->topLevelItem(i);
    // A study in the tree gets the number after its last one. Without a node, the table is
    // searched from 1 for the first gap, so stored executions 1, 2 and 4 give 3.
    if (StudyIdOfNodeText(study->text(0)).trimmed() == idStudy.trimmed()) return NextFreeExecutionNumber(study) + 1;
  }
  NavigatorNeighbours& neighbours = *NavigatorNeighboursService();
  int n = 1;
  while (neighbours.Location().LocateStudyExecution(idStudy, n)) ++n;
  return n;
}

// Returns the last number in use, not the free one, so both callers add 1. A null study gives 0.
int TNavigatorForm::NextFreeExecutionNumber(QTreeWidgetItem* study) {
  NavigatorNeighbours& neighbours = *NavigatorNeighboursService();
  if (!study) return 0;
  const QString idStudy = study->childCount() > 0 ? StudyExecRec(study->child(study->childCount() - 1)).IdStudy
                                                  : StudyIdOfNodeText(study->text(0));
  // Counting starts after the last child's number: if that is 4, n starts at 5. If row 5 exists
  // but is marked deleted, the loop moves to 6 and the method returns 5. A study without
  // executions starts at 1.
  int n = study->childCount() > 0 ? StudyExecRec(study->child(study->childCount() - 1)).ExecuNo + 1 : 1;
  // Rows marked deleted but not yet packed away keep their numbers.
  tables::ApolloTable* xbase = neighbours.Engine() ? neighbours.Engine()->Study->GetXBaseTable() : nullptr;
  // Must be in place before the search loop and last until the return; with deleted rows hidden,
  // their numbers would look free and be given out again.
  ShowingDeletedRows showing(xbase);
  while (neighbours.Location().LocateStudyExecution(idStudy, n)) ++n;
  return n - 1;
}

}  // namespace velcor::navigator
