// The append of study executions: under which study id and number each
// source execution lands, and the rows that belong to it, following the
// cables, loads, duct banks and heat sources as the library append left them.
#include <QtCore/QVariant>
#include <algorithm>

#include "platform/ui/message_service.h"
#include "velcor/navigator/ui/append_rows.h"
#include "velcor/navigator/ui/merge_form.h"
#include "velcor/navigator/ui/study_command_neighbours.h"
#include "velcor/tables/alsss_table.h"
#include "velcor/tables/cables_installation_table.h"
#include "velcor/tables/calctype_table.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table_cables.h"
#include "velcor/tables/db_base_table_study.h"
#include "velcor/tables/execution_selects.h"
#include "velcor/tables/multiple_layer_table.h"
#include "velcor/tables/study_tables_transaction.h"
#include "velcor/tables/table_kind.h"
#include "velcor/tables/transien_table.h"
#include "velcor/tables/xbase_literal.h"

namespace velcor::navigator {

namespace append_studies_detail {

using namespace append_rows;

void SayText(const QString& text) {
  platform::ui::ShowMessageText(platform::ui::MessageKind::Plain, platform::ui::MessageButtons::Ok, text);
}

// The study row's columns that an appended execution does not take over.
const QStringList kStudyColumnsNotCopied = {
    QStringLiteral("ENERGRATE"),           QStringLiteral("OFFSETX2"),    QStringLiteral("OFFSETY2"),
    QStringLiteral("PEXAL_TIMELINE_DATE"), QStringLiteral("POWERFACTOR"), QStringLiteral("LAGGING_LEADING_FLAG")};

// The id read from the table is trimmed but `id` is compared as given, so callers pass a trimmed
// id. The append loops need this check because a locate, or a scan to the end of a table, can
// stand on a row of another execution.
bool OfExecution(const tables::TDBBaseTable& table, const QString& id, int execuNo) {
  return table.GetColumnValue(QStringLiteral("IDSTUDY")).toString().trimmed() == id &&
         table.GetColumnValue(QStringLiteral("EXECUNO")).toInt() == execuNo;
}

// A new target row of an execution table: the source row's columns under
// the target study and number, untagged. The caller completes and posts it.
void StartExecutionRow(const tables::TDBBaseTable& source, tables::TDBBaseTable& target, const QString& targetId,
                       int targetNo) {
  // The new row comes first and the copy second, and the key is set last: the copy brings the
  // source's IDSTUDY and EXECUNO along, and set any earlier the target key would be overwritten by
  // them.
  target.Append();
  CopyColumnsExcept(source, target);
  target.SetColumnValue(QStringLiteral("IDSTUDY"), targetId);
  target.SetColumnValue(QStringLiteral("EXECUNO"), targetNo);
  // CABLES_INST keeps no tag.
  if (target.Catalogue()->Find(QStringLiteral("TAG"))) target.SetColumnValue(QStringLiteral("TAG"), false);
}

}  // namespace append_studies_detail

using namespace append_studies_detail;

// Walks the source study table once, a row being one execution, and hands each to
// AppendStudyExecution. That method reads the source's current row, so nothing it calls may move
// the cursor of Study2. The lists cleared here hold the numbers and titles of one target study at
// a time.
void TMergeForm::AppendStudies() {
  tables::TDBBaseTableStudy& source = *Engine().Study2;
  StartKind(QStringLiteral("Append studies..."), source.RecCount());
  StudyTitleMatches = {};
  CurrentExecutionNumbers.clear();
  CurrentExecutionTitles.clear();
  // A single blank can't equal a trimmed study id, so the first execution that goes to an existing
  // study makes GatherTargetExecutions run.
  LastStudyId = QStringLiteral(" ");
  // The source rows come by study id and execution number (the xBase
  // source has its execution order active).
  if (source.GetKind() != tables::XBaseKind) source.SelectAllById();
  // The gauge counts source rows read, so it also moves on for executions that are skipped,
  // refused or failed.
  int done = 0;
  for (source.First(); !source.Eof(); source.MoveBy(1)) {
    QString targetId;
    AppendStudyExecution(targetId);
    Gauge->setValue(++done);
  }
}

// Fills two lists that run side by side, numbers and titles, from the target's own rows.
// `targetId` has to be trimmed, since it is compared with a trimmed column; a study that is not
// found leaves both lists empty.
void TMergeForm::GatherTargetExecutions(const QString& targetId) {
  tables::TDBBaseEngine& engine = Engine();
  tables::TDBBaseTableStudy& target = *engine.Study;
  CurrentExecutionNumbers.clear();
  CurrentExecutionTitles.clear();
  bool found = false;
  if (engine.GetKind() == tables::XBaseKind) {
    // The first execution of the study in the execution order; the others follow it.
    target.SetOrder(Target().GetStudyExecutionOrder());
    found = target.LocateWithQuery(QStringLiteral("IDSTUDY=") + tables::XBaseTextLiteral(PaddedStudyId(targetId)));
  } else {
    found = Target().LocateStudy(PaddedStudyId(targetId));
  }
  // Stops at the first row of another study, which is right only while the rows of a study stand
  // together; the order or selection set above sees to that.
  for (; found && !target.Eof() && target.GetIdStudy().trimmed() == targetId; target.MoveBy(1)) {
    CurrentExecutionNumbers << target.GetExecuNo();
    CurrentExecutionTitles << target.GetStoredExecuTitle().trimmed();
  }
}

// The id of a target study titled `title`, for source study `sourceId`;
// empty when none is.
static QString TargetStudyWithTitle(tables::TDBBaseEngine& engine, TMergeForm::KeyMapLists& matches,
                                    const QString& sourceId, const QString& title) {
  // A title match is kept per source study, so its later executions get the same target id without
  // another scan. Misses are not kept here: the caller then records the study in StudyIdChanges
  // and does not come back for it.
  const int matched = matches.sourceKeys.indexOf(sourceId);
  if (matched >= 0) return matches.targetKeys[matched];
  tables::TDBBaseTableStudy& target = *engine.Study;
  const bool xbase = engine.GetKind() == tables::XBaseKind;
  if (xbase)
    target.SetOrder(Target().GetStudyKeyOrder());
  else
    target.SelectAllById();
  QString found;
  for (target.First(); !target.Eof(); target.MoveBy(1))
    if (target.GetStudyTitle().trimmed() == title) {
      // The first target study with the title wins. Titles are compared trimmed and with regard to
      // case.
      found = target.GetIdStudy().trimmed();
      matches.sourceKeys << sourceId;
      matches.targetKeys << found;
      break;
    }
  // The scan needed the study key order; GatherTargetExecutions and the rest of the append work in
  // the execution order, so it is put back whether or not a study was found.
  if (xbase) target.SetOrder(Target().GetStudyExecutionOrder());
  return found;
}

// Settles the target study first, then the execution number, then writes the rows. A study takes
// one of five ways: already decided, new to the target, same id and title, same title under
// another id, or an id clash that the user resolves. `targetIdOut` is set only when the execution
// was appended.
void TMergeForm::AppendStudyExecution(QString& targetIdOut) {
  tables::TDBBaseEngine& engine = Engine();
  tables::TDBBaseTableStudy& source = *engine.Study2;
  tables::TDBBaseTableStudy& target = *engine.Study;
  const QString sourceId = source.GetIdStudy().trimmed();
  const int sourceNo = source.GetExecuNo();
  const QString sourceTitle = source.GetStudyTitle().trimmed();
  const QString executionTitle = source.GetStoredExecuTitle().trimmed();
  QString targetId = sourceId;
  bool sameStudy = false;
  const int changed = StudyIdChanges.sourceKeys.indexOf(sourceId);
  // A decision made for a study's first execution holds for its later ones, so the user is asked
  // once per study. These executions keep their source numbers, as `sameStudy` stays false.
  if (changed >= 0) {
    targetId = StudyIdChanges.targetKeys[changed];
    // A blank target id marks a study the user declined; its remaining executions are passed over
    // without another message.
    if (targetId.trimmed().isEmpty()) return;
  } else if (!Target().LocateStudy(PaddedStudyId(sourceId))) {
    // A study new to the target keeps its id and its execution numbers.
    StudyIdChanges.sourceKeys << sourceId;
    // The id is recorded as mapped to itself. For a new study with executions 1 and 2, the second
    // would otherwise find the row just appended for the first, count as part of an existing study
    // and be renumbered or dropped by title.
    StudyIdChanges.targetKeys << sourceId;
  } else if (target.GetStudyTitle().trimmed() == sourceTitle) {
    // LocateStudy has left the target on the study's row, which is why its title can be read in
    // this condition. The executions join those already there.
    sameStudy = true;
  } else if (const QString byTitle = TargetStudyWithTitle(engine, StudyTitleMatches, sourceId, sourceTitle);
             !byTitle.isEmpty()) {
    targetId = byTitle;
    sameStudy = true;
  } else {
    SayText(QStringLiteral("Study ID ") + sourceId +
            QStringLiteral(" with a different STUDY TITLE already exists in the current cables database!"));
    // The dialog starts from the source execution's values, but only the study id is taken from
    // its answers; the other columns still come from the source row.
    TNewStudyExecAnswers answers;
    answers.StudyTitle = sourceTitle;
    answers.ExecutionNumber = sourceNo;
    answers.ExecutionTitle = source.GetStoredExecuTitle();
    answers.ExecutionDate = source.GetExecDate();
    answers.Comments = source.GetComments();
    // The source key is added before the question, and both outcomes add exactly one target key,
    // so the two lists stay in step.
    StudyIdChanges.sourceKeys << sourceId;
    if (!StudyCommandNeighboursService()->AskNewStudyExec(NewStudyExecMode::StudyIdOnly, answers)) {
      StudyIdChanges.targetKeys << QStringLiteral(" ");
      SayText(QStringLiteral("Study ") + sourceTitle + QStringLiteral(" not append!"));
      return;
    }
    targetId = answers.StudyId.trimmed();
    StudyIdChanges.targetKeys << targetId;
  }

  int newNo = sourceNo;
  if (sameStudy) {
    // The lists are read again only when the target study changes. In between they are kept
    // current by hand below, which spares a search of the target for each execution.
    if (targetId != LastStudyId) GatherTargetExecutions(targetId);
    LastStudyId = targetId;
    // The target study has this execution already.
    if (CurrentExecutionTitles.contains(executionTitle)) return;
    // One above the highest number in use, not one above the count: with 1, 2 and 5 in the target
    // the new execution gets 6, and with none it gets 0 + 1 = 1.
    newNo = (CurrentExecutionNumbers.isEmpty()
                 ? 0
                 : *std::max_element(CurrentExecutionNumbers.begin(), CurrentExecutionNumbers.end())) +
            1;
    // The execution is entered before its rows are written, so the next one of this study gets the
    // following number, and a second source execution with the same title is skipped.
    CurrentExecutionNumbers << newNo;
    CurrentExecutionTitles << executionTitle;
  }

  // On the SQL backend an execution and its rows arrive together or not at all.
  try {
    tables::StudyTablesTransaction transaction(engine);
    AppendStudyRow(targetId, newNo);
    // The cables go before the calculation and spacing rows, because the result tells those two
    // whether any cable id of this execution has to be replaced.
    const bool changedCables = AppendStudyCables(sourceId, sourceNo, newNo, targetId);
    AppendCalcType(sourceId, sourceNo, newNo, targetId, changedCables);
    AppendTransient(sourceId, sourceNo, newNo, targetId);
    AppendSpacing(sourceId, sourceNo, newNo, targetId, changedCables);
    if (engine.GetKind() != tables::XBaseKind) AppendMultipleLayers(sourceId, sourceNo, newNo, targetId);
    transaction.Commit();
  } catch (const std::exception& error) {
    SayText(QStringLiteral("Study ") + sourceTitle + QStringLiteral(" execution ") + QString::number(sourceNo) +
            QStringLiteral(" not append! ") + QString::fromStdString(error.what()));
    // The target study's executions are read again for the next one.
    LastStudyId = QStringLiteral(" ");
    // The lists already hold the number and title of the execution that failed. Blanking
    // LastStudyId drops them before the next one, which could otherwise skip a number or be taken
    // for a duplicate.
    return;
  }
  ++AppendedExecutions;
  targetIdOut = targetId;
}

// Writes the execution's own row from the current source row. The key and both tags are set after
// the copy, which would otherwise bring over the source's values.
void TMergeForm::AppendStudyRow(const QString& targetId, int targetNo) {
  tables::TDBBaseTableStudy& source = *Engine().Study2;
  tables::TDBBaseTableStudy& target = *Engine().Study;
  target.Append();
  CopyColumnsExcept(source, target, kStudyColumnsNotCopied);
  target.SetIdStudy(targetId);
  target.SetExecuNo(targetNo);
  target.SetTag(false);
  target.SetTag2(false);
  // The duct bank and heat source as they stand in the target.
  const QString ductbankId = source.GetDuctbankId().trimmed();
  // A duct bank without an entry in the map keeps the id and name that were copied from the
  // source; a mapped one gets both replaced, so that id and name go on naming the same bank.
  const int ductbank = ductbankId.isEmpty() ? -1 : DuctbankMap.sourceIds.indexOf(ductbankId);
  if (ductbank >= 0) {
    target.SetDuctbankId(DuctbankMap.targetIds[ductbank]);
    target.SetDuctName(DuctbankMap.targetNames[ductbank]);
  }
  const QString heatSource = source.GetHeatSrcId().trimmed();
  if (!heatSource.isEmpty())
    target.SetHeatSrcId(Mapped(HeatSourceKeyMap.sourceKeys, HeatSourceKeyMap.targetKeys, heatSource));
  PostOrRefuse(target);
}

// Gives an empty string for a cable that kept its id, which callers read as "leave the copied id".
QString TMergeForm::NewCableId(const QString& sourceId) const {
  const int at = CableIdChanges.sourceIds.indexOf(sourceId.trimmed());
  return at >= 0 ? CableIdChanges.newIds[at] : QString();
}

// Returns true when at least one cable of the execution got a new id. An execution without cables
// returns false, and its other rows are still appended.
bool TMergeForm::AppendStudyCables(const QString& sourceId, int sourceNo, int targetNo, const QString& targetId) {
  tables::TDBBaseTableCables& source = *Engine().StudCab2;
  tables::TDBBaseTableCables& target = *Engine().StudCab;
  if (!source.LocateExecution(PaddedStudyId(sourceId), sourceNo)) return false;
  bool changed = false;
  // Runs to the end of the source and skips foreign rows instead of stopping at the first one, so
  // the rows of an execution need not be adjacent.
  for (; !source.Eof(); source.MoveBy(1)) {
    if (!OfExecution(source, sourceId, sourceNo)) continue;
    StartExecutionRow(source, target, targetId, targetNo);
    // Looks up the position itself, not through NewCableId, because the title and comments are
    // taken from the same place in the lists.
    const int at = CableIdChanges.sourceIds.indexOf(source.GetIdCab().trimmed());
    if (at >= 0) {
      target.SetIdCab(CableIdChanges.newIds[at]);
      // A cable can have a new id and no new title. Then the title and comments copied from the
      // source stay, and only the id changes.
      if (!CableIdChanges.newTitles[at].trimmed().isEmpty()) {
        target.SetCabTitle(CableIdChanges.newTitles[at]);
        target.SetComments(CableIdChanges.newComments[at]);
      }
      changed = true;
    }
    PostOrRefuse(target);
  }
  return changed;
}

// The backends differ in where the cables of a calculation are kept: xBase has them in numbered
// positions of the one row, while on the SQL side each has a row of its own, written by
// AppendCablesInstallation.
void TMergeForm::AppendCalcType(const QString& sourceId, int sourceNo, int targetNo, const QString& targetId,
                                bool changedCables) {
  tables::TDBBaseTableCalctype& source = *Engine().Calctype2;
  tables::TDBBaseTableCalctype& target = *Engine().Calctype;
  const bool xbase = Engine().GetKind() == tables::XBaseKind;
  // An xBase execution without a calculation row gets none; on Access the
  // row holds only the key, which every execution has.
  if (xbase && !(source.Locate(PaddedStudyId(sourceId), sourceNo) && OfExecution(source, sourceId, sourceNo))) return;
  if (!xbase) {
    target.Append();
    target.SetIdStudy(targetId);
    target.SetExecuNo(targetNo);
    target.SetTag(false);
    PostOrRefuse(target);
    AppendCablesInstallation(sourceId, sourceNo, targetNo, targetId, changedCables);
    return;
  }
  // Every cable position as the source holds it: a position left out would
  // read back blank where the source held a number.
  StartExecutionRow(source, target, targetId, targetNo);
  // Positions count from 1 and are filled without gaps, so the first blank one ends the loop. With
  // C1, C2 and a blank, and C2 renamed to C9, only position 2 is rewritten. Without changed cables
  // the loop does not run and the copied ids stand.
  for (int n = 1; changedCables && n <= tables::kCalctypeCableSlots; ++n) {
    const QString id = source.GetIdCab(n).trimmed();
    if (id.isEmpty()) break;
    const QString newId = NewCableId(id);
    if (!newId.isEmpty()) target.SetIdCab(n, newId);
  }
  PostOrRefuse(target);
}

void TMergeForm::AppendCablesInstallation(const QString& sourceId, int sourceNo, int targetNo,
                                          const QString& targetId, bool changedCables) {
  tables::TDBBaseTableCablesInstallation& source = *Engine().CablesInstallation2;
  tables::TDBBaseTableCablesInstallation& target = *Engine().CablesInstallation;
  if (!source.SelectExecution(PaddedStudyId(sourceId), sourceNo)) return;
  for (; !source.Eof(); source.MoveBy(1)) {
    if (!OfExecution(source, sourceId, sourceNo)) continue;
    StartExecutionRow(source, target, targetId, targetNo);
    // The flag from AppendStudyCables spares the lookup when no cable of this execution was
    // renamed.
    const QString newId = changedCables ? NewCableId(source.GetIdCab()) : QString();
    if (!newId.isEmpty()) target.SetIdCab(newId);
    PostOrRefuse(target);
  }
}

void TMergeForm::AppendTransient(const QString& sourceId, int sourceNo, int targetNo, const QString& targetId) {
  tables::TDBBaseTableTransien& source = *Engine().Transien2;
  tables::TDBBaseTableTransien& target = *Engine().Transien;
  // An execution without a transient row gets none. The second test makes sure that the row found
  // really belongs to this execution.
  if (!source.Locate(PaddedStudyId(sourceId), sourceNo) || !OfExecution(source, sourceId, sourceNo)) return;
  StartExecutionRow(source, target, targetId, targetNo);
  // The loads as the library append left them.
  for (int n = 1; n <= tables::kTransienLoadSlots; ++n) {
    const QString key = source.GetIdLoad(n).trimmed();
    // Load positions are filled from 1 on, so a blank one means that no more follow.
    if (key.isEmpty()) break;
    target.SetIdLoad(n, Mapped(LoadKeyMap.sourceKeys, LoadKeyMap.targetKeys, key));
  }
  PostOrRefuse(target);
}

void TMergeForm::AppendSpacing(const QString& sourceId, int sourceNo, int targetNo, const QString& targetId,
                               bool changedCables) {
  tables::TDBBaseTableAlsss& source = *Engine().Alsss2;
  tables::TDBBaseTableAlsss& target = *Engine().Alsss;
  // xBase: the whole table, which has no order here; SQL: the execution's rows.
  if (Engine().GetKind() != tables::XBaseKind)
    tables::SelectExecutionRows(source, QStringLiteral("ALSSS"), PaddedStudyId(sourceId), sourceNo);
  // On xBase each execution reads the table from the top, and the test below is what picks out its
  // rows; on SQL the selection has already narrowed them.
  for (source.First(); !source.Eof(); source.MoveBy(1)) {
    if (!OfExecution(source, sourceId, sourceNo)) continue;
    StartExecutionRow(source, target, targetId, targetNo);
    const QString newId = changedCables ? NewCableId(source.GetIdCab()) : QString();
    if (!newId.isEmpty()) target.SetIdCab(newId);
    PostOrRefuse(target);
  }
}

// Called for the SQL backend only. Nothing but the study id, execution number and tag differs from
// the source row, so no map is consulted here.
void TMergeForm::AppendMultipleLayers(const QString& sourceId, int sourceNo, int targetNo, const QString& targetId) {
  tables::TDBBaseTableMultipleLayerInstallation& source = *Engine().MultipleLayerInstallation2;
  tables::TDBBaseTableMultipleLayerInstallation& target = *Engine().MultipleLayerInstallation;
  if (!source.SelectExecution(sourceId, sourceNo)) return;
  for (; !source.Eof(); source.MoveBy(1)) {
    if (!OfExecution(source, sourceId, sourceNo)) continue;
    StartExecutionRow(source, target, targetId, targetNo);
    PostOrRefuse(target);
  }
}

}  // namespace velcor::navigator
