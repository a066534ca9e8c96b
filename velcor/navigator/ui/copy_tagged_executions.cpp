// The copy of one study execution into the target: under which study id and
// number it lands, its duct bank and heat source, its row and the rows keyed
// by it, with the library items they name copied first so that the rows
// carry the items' keys in the target.
#include <algorithm>

#include "platform/ui/message_service.h"
#include "velcor/navigator/ui/copy_tagged_form.h"
#include "velcor/navigator/ui/copy_tagged_rows.h"
#include "velcor/tables/alsss_table.h"
#include "velcor/tables/cables_installation_table.h"
#include "velcor/tables/calctype_table.h"
#include "velcor/tables/day_portion_table.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table_cables.h"
#include "velcor/tables/db_base_table_study.h"
#include "velcor/tables/ductbank_table.h"
#include "velcor/tables/heat_source_table.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/multiple_layer_table.h"
#include "velcor/tables/transien_table.h"

namespace velcor::navigator {


namespace copy_tagged_executions_detail {

// Load keys on a transient row are numbered from 1 up to this.
constexpr int kTransientLoads = 45;
// The INSTTYPE value for which the duct banks are looked up in the multiple layer table instead of
// being read from the study's DUCTBANKID.
constexpr int kSeveralDuctbanks = 7;

const QString kIdStudy = QStringLiteral("IDSTUDY");
const QString kExecuNo = QStringLiteral("EXECUNO");
const QString kTag = QStringLiteral("TAG");

bool IsExecutionRow(const tables::TDBBaseTable& table, const QString& s, int x) {
  return copy_tagged_detail::SameKey(table.GetColumnValue(kIdStudy).toString(), s) && table.GetColumnValue(kExecuNo).toInt() == x;
}

// Leaves the table on the row it found, which callers then read or edit; after a miss the table
// stands at its end.
bool FindExecutionRow(tables::TDBBaseTable& table, const QString& s, int x) {
  for (copy_tagged_detail::ShowAllRows(table); !table.Eof(); table.MoveBy(1))
    if (IsExecutionRow(table, s, x)) return true;
  return false;
}

// The keys of a row written for the execution: the source's for an
// overwrite, the target id and new number otherwise.
void SetExecutionKeys(tables::TDBBaseTable& target, const QString& s, int e, bool overwrite, int n,
                      const QString& targetId) {
  // For example, when source execution 2 of study A replaces target execution 5, its rows get A
  // and 5. When it is added under the new id B as number 2, they get B and 2.
  target.SetColumnValue(kIdStudy, overwrite ? s : targetId);
  target.SetColumnValue(kExecuNo, overwrite ? e : n);
}

}  // namespace copy_tagged_executions_detail


namespace copy_tagged_executions_detail {

// Tags the current library row so that its copy goes through: xBase rows
// are remembered by record number and untagged after their copy.
void TagForCopy(tables::TDBBaseTable& table, bool xbase, const QString& keyColumn, QStringList& remembered) {
  const QString key = table.GetColumnValue(keyColumn).toString();
  if (xbase) {
    remembered << QString::number(table.RecNo());
    table.Edit();
  } else {
    // The partial edit is given the key together with the tag. Nothing is remembered here, as
    // record numbers are noted for xBase rows only.
    table.EditPartial();
    table.SetColumnValue(keyColumn, key);
  }
  table.SetColumnValue(kTag, true);
  table.Post();
}

}  // namespace copy_tagged_executions_detail

// Settles the target id and number first, then copies the duct banks and the heat source, then
// writes the execution row and the rows that depend on it. That order lets the execution row name
// the library items by their ids in the target. `id` is set at the very end, so each early return
// leaves it as the caller passed it.
void TCopyTagfrm::CopyStudyExecution(QString& id) {
  tables::TDBBaseEngine& engine = Engine();
  tables::TDBBaseTableStudy& study = *engine.Study;
  tables::TDBBaseTableStudy& target = *engine.Study2;
  TemporaryIndex(target, "TEMPSt.NTX", "IDSTUDY");
  const QString s = study.GetIdStudy().trimmed();
  const int x = study.GetExecuNo();
  // The user gave this study up when asked for a new id, so its other executions are passed over
  // without asking again.
  if (SkippedStudyIds.contains(s)) return;

  QString targetId = s;
  // By default the execution keeps its id and number. `e` is the target number to replace and
  // counts only when `overwrite` is set.
  int n = x, e = 0;
  bool overwrite = false;
  bool otherStudy = false;
  const int replaced = ReplacedStudyIds.indexOf(s);
  if (replaced >= 0) {
    // Another execution of this study has already been given a new id. This one joins it there
    // under its own number, and the user is not asked twice.
    targetId = ReplacementStudyIds[replaced];
  } else if (copy_tagged_detail::FindRow(target, copy_tagged_executions_detail::kIdStudy, s)) {
    // FindRow leaves the target on the row with the same id. A different study title there means
    // the id belongs to another study, so a new id is needed.
    if (target.GetStudyTitle() != study.GetStudyTitle()) {
      otherStudy = true;
    } else {
      int highest = 0;
      bool same = false;
      // One pass finds both the highest number in use and the first execution with the same title.
      // It goes on after a title match, and `highest` is used only when no title matches.
      for (copy_tagged_detail::ShowAllRows(target); !target.Eof(); target.MoveBy(1)) {
        if (!copy_tagged_detail::SameKey(target.GetIdStudy(), s)) continue;
        highest = std::max(highest, target.GetExecuNo());
        if (!same && target.GetExecuTitle() == study.GetExecuTitle()) {
          same = true;
          e = target.GetExecuNo();
        }
      }
      if (same) {
        // "All" stays in CopyAnswer, so later duplicates are replaced without a question; after
        // any other answer the next duplicate asks again.
        if (CopyAnswer != platform::ui::IdAll)
          CopyAnswer = platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Confirmation,
                                                         platform::ui::MessageButtons::YesNoCancelAll, 1338,
                                                         study.GetExecuTitle().trimmed(), study.GetStudyTitle().trimmed());
        // Neither No nor Cancel writes anything. The answer remains in CopyAnswer after the
        // return.
        if (CopyAnswer != platform::ui::IdYes && CopyAnswer != platform::ui::IdAll) return;
        overwrite = true;
      } else {
        // Adds the execution behind those present: if the target holds A 1 and A 4 under other
        // execution titles, the new one becomes A 5.
        n = highest + 1;
      }
    }
  }
  if (otherStudy) {
    QString prompt = study.GetStudyTitle().trimmed() + QStringLiteral("  ");
    QString answer;
    // Asks until the id is free in the target or the answer is empty.
    for (;;) {
      answer.clear();
      platform::ui::ShowInputBox(QStringLiteral("Enter new study ID for"), prompt, answer);
      answer = answer.trimmed();
      if (answer.isEmpty() || !copy_tagged_detail::FindRow(target, copy_tagged_executions_detail::kIdStudy, answer)) break;
      prompt = study.GetStudyTitle().trimmed() + QStringLiteral("   ");
    }
    if (answer.isEmpty()) {
      // An empty answer gives up the whole study, not just this execution.
      SkippedStudyIds << s;
      return;
    }
    // The two lists are read by the same index, so they must grow together.
    ReplacedStudyIds << s;
    ReplacementStudyIds << answer;
    targetId = answer;
    n = x;
  }

  // The duct banks.
  QString d = study.GetColumnValue(QStringLiteral("DUCTBANKID")).toString().trimmed();
  tables::TDBBaseTable& ductbanks = *engine.Ductbank;
  if (study.GetColumnValue(QStringLiteral("INSTTYPE")).toInt() == copy_tagged_executions_detail::kSeveralDuctbanks) {
    // The ids are gathered first and copied afterwards, because finding and copying a duct bank
    // moves the table this loop walks through.
    QStringList used;
    if (engine.MultipleLayerInstallation)
      for (copy_tagged_detail::ShowAllRows(ductbanks); !ductbanks.Eof(); ductbanks.MoveBy(1)) {
        const QString candidate = ductbanks.GetColumnValue(QStringLiteral("DUCTBANKID")).toString().trimmed();
        if (engine.MultipleLayerInstallation->SelectExecutionDuctbank(s, x, candidate)) used << candidate;
      }
    for (const QString& ductbank : used) {
      QString ignored = ductbank;
      if (copy_tagged_detail::FindRow(ductbanks, QStringLiteral("DUCTBANKID"), ductbank)) CopyDuctbank(ignored);
    }
  } else if (!d.isEmpty() && copy_tagged_detail::FindRow(ductbanks, QStringLiteral("DUCTBANKID"), d) &&
             !ductbanks.GetColumnValue(copy_tagged_executions_detail::kTag).toBool()) {
    copy_tagged_executions_detail::TagForCopy(ductbanks, IsXBase(), QStringLiteral("DUCTBANKID"), TempTaggedDuctbanks);
    // Found again after the tag is posted, so that the copy starts on this row wherever the post
    // left the table.
    copy_tagged_detail::FindRow(ductbanks, QStringLiteral("DUCTBANKID"), d);
    CopyDuctbank(d);
  }

  // The heat source.
  QString h = study.GetHeatSrcId().trimmed();
  tables::TDBBaseTable& sources = *engine.HeatSource;
  if (!h.isEmpty() && copy_tagged_detail::FindRow(sources, QStringLiteral("HEATSRC_ID"), h)) {
    // The tag is set only when missing, but the copy below runs in both cases, so `h` goes through
    // CopyHeatSource either way.
    if (!sources.GetColumnValue(copy_tagged_executions_detail::kTag).toBool()) {
      copy_tagged_executions_detail::TagForCopy(sources, IsXBase(), QStringLiteral("HEATSRC_ID"), TempTaggedHeatSources);
      copy_tagged_detail::FindRow(sources, QStringLiteral("HEATSRC_ID"), h);
    }
    CopyHeatSource(h);
  }

  // The execution row.
  if (overwrite) {
    // The search for the highest number moved the target to its end, so the row to replace has to
    // be found again before the edit.
    copy_tagged_executions_detail::FindExecutionRow(target, s, e);
    target.Edit();
  } else {
    target.Append();
    target.SetTag(true);
  }
  target.SetTag2(false);
  // The columns listed here are not carried over; on an overwrite the target row keeps its own
  // values in them, apart from TAG2, which was just cleared.
  copy_tagged_detail::CopyColumnsExcept(study, target,
                    {copy_tagged_executions_detail::kTag, QStringLiteral("TAG2"), QStringLiteral("ENERGRATE"), QStringLiteral("OFFSETX2"),
                     QStringLiteral("OFFSETY2"), QStringLiteral("UPDUCTFLAG"), QStringLiteral("USE_PRIM_LOSFACT"),
                     QStringLiteral("USE_PRIMLOAD"), QStringLiteral("PRIMARYONLY"),
                     QStringLiteral("PEXAL_TIMELINE_DATE"), QStringLiteral("POWERFACTOR"),
                     QStringLiteral("LAGGING_LEADING_FLAG"), QStringLiteral("OPTMZ_FLAG"), QStringLiteral("GENER_FLAG"),
                     QStringLiteral("USERID"), QStringLiteral("ALTERED_ON")});
  // These must follow the column copy, which brings in the source's duct bank, heat source, study
  // id and number and would overwrite them.
  target.SetColumnValue(QStringLiteral("DUCTBANKID"), d);
  target.SetHeatSrcId(h);
  copy_tagged_executions_detail::SetExecutionKeys(target, s, e, overwrite, n, targetId);
  target.Post();

  // The calls below share one set of keys: `s` and `x` pick the source rows, `s` and `e` the
  // target rows to replace, `targetId` and `n` name new ones. Passing different values to one of
  // them would part its rows from the execution row.
  CopyExecutionSpacing(s, x, e, overwrite, n, targetId);
  CopyExecutionCalcType(s, x, e, overwrite, n, targetId);
  if (!IsXBase()) CopyExecutionCableInstallation(s, x, e, overwrite, n, targetId);
  CopyExecutionTransient(s, x, e, overwrite, n, targetId);
  CopyExecutionStudyCables(s, x, e, overwrite, n, targetId);
  if (!IsXBase()) CopyExecutionMultipleLayers(s, x, e, overwrite, n, targetId);
  DeleteTargetFiles({QStringLiteral("STDTITLE.NTX"), QStringLiteral("STDEXEC.NTX"), QStringLiteral("STDHDU.NTX")});
  id = targetId;
}

// Removes the target rows of one execution: by testing row after row for xBase, by a delete on
// both key columns otherwise.
void TCopyTagfrm::RemoveExecutionRows(tables::TDBBaseTable& target, const QString& s, int e) {
  if (IsXBase()) {
    copy_tagged_detail::RemoveRowsKeepingDeleted(target, [&] { return copy_tagged_executions_detail::IsExecutionRow(target, s, e); });
    return;
  }
  copy_tagged_detail::DeleteSqlRows(target, {copy_tagged_executions_detail::kIdStudy, copy_tagged_executions_detail::kExecuNo},
                                    {s, e});
}

// Returns the id that the copied row should name. If copying C1 changes the id to C7, the row
// names C7; a cable not found in the library keeps its own id, trimmed.
QString TCopyTagfrm::CopyUsedCable(const QString& idCab, bool tagForCopy) {
  tables::TDBBaseTable& cables = *Engine().Cables;
  // A cable that gets no new id keeps its own in the rows that name it.
  QString id = idCab.trimmed();
  if (!copy_tagged_detail::FindRow(cables, QStringLiteral("IDCAB"), id)) return id;
  if (tagForCopy && !cables.GetColumnValue(copy_tagged_executions_detail::kTag).toBool()) {
    copy_tagged_executions_detail::TagForCopy(cables, IsXBase(), QStringLiteral("IDCAB"), TempTaggedCables);
    // Tagging posts the row, so the cable is located afresh for CopyCable.
    copy_tagged_detail::FindRow(cables, QStringLiteral("IDCAB"), id);
  }
  CopyCable(id);
  return id;
}

void TCopyTagfrm::CopyExecutionSpacing(const QString& s, int x, int e, bool overwrite, int n,
                                       const QString& targetId) {
  // Spacing rows ask for no tagging of their cables and leave out no extra columns.
  CopyExecutionCableRows(*Engine().Alsss, *Engine().Alsss2, s, x, e, overwrite, n, targetId, false, {});
}

// The spacing and study-cable rows of an execution: one row per cable, each naming
// the cable under its id in the target.
void TCopyTagfrm::CopyExecutionCableRows(tables::TDBBaseTable& source, tables::TDBBaseTable& target, const QString& s,
                                         int x, int e, bool overwrite, int n, const QString& targetId,
                                         bool studyCables, const QStringList& notCopied) {
  // The old rows are removed rather than edited because the two executions may have different
  // numbers of cables, and a surplus row would otherwise stay behind.
  if (overwrite) RemoveExecutionRows(target, s, e);
  QStringList excluded{copy_tagged_executions_detail::kTag, copy_tagged_executions_detail::kIdStudy,
                       copy_tagged_executions_detail::kExecuNo, QStringLiteral("IDCAB")};
  excluded += notCopied;
  for (copy_tagged_detail::ShowAllRows(source); !source.Eof(); source.MoveBy(1)) {
    if (!copy_tagged_executions_detail::IsExecutionRow(source, s, x)) continue;
    // Copying the cable may move the source table. Without going back to this record, the columns
    // would come from another row and the loop would go on from the wrong place.
    const int row = source.RecNo();
    const QString cable = CopyUsedCable(source.GetColumnValue(QStringLiteral("IDCAB")).toString(), studyCables);
    if (source.RecNo() != row) source.SetRecNo(row);
    target.Append();
    copy_tagged_detail::CopyColumnsExcept(source, target, excluded);
    if (studyCables) target.SetColumnValue(copy_tagged_executions_detail::kTag, false);
    target.SetColumnValue(QStringLiteral("IDCAB"), cable);
    copy_tagged_executions_detail::SetExecutionKeys(target, s, e, overwrite, n, targetId);
    target.Post();
  }
}

void TCopyTagfrm::CopyExecutionCalcType(const QString& s, int x, int e, bool overwrite, int n,
                                        const QString& targetId) {
  tables::TDBBaseTable& source = *Engine().Calctype;
  tables::TDBBaseTable& target = *Engine().Calctype2;
  // An execution without a calculation type row has nothing to copy.
  if (!copy_tagged_executions_detail::FindExecutionRow(source, s, x)) return;
  // An execution has a single row here, so it is edited in place. If the target has none, a row is
  // appended even for an overwrite, under the keys of the replaced execution.
  if (overwrite && copy_tagged_executions_detail::FindExecutionRow(target, s, e)) {
    target.Edit();
  } else {
    target.Append();
    target.SetColumnValue(copy_tagged_executions_detail::kTag, false);
  }
  copy_tagged_detail::CopyColumnsExcept(source, target, {copy_tagged_executions_detail::kTag, copy_tagged_executions_detail::kIdStudy, copy_tagged_executions_detail::kExecuNo});
  copy_tagged_executions_detail::SetExecutionKeys(target, s, e, overwrite, n, targetId);
  target.Post();
}

void TCopyTagfrm::CopyExecutionCableInstallation(const QString& s, int x, int e, bool overwrite, int n,
                                                 const QString& targetId) {
  tables::TDBBaseTableCablesInstallation& source = *Engine().CablesInstallation;
  tables::TDBBaseTable& target = *Engine().CablesInstallation2;
  // Returns before the removal below, so the target is touched only when there are rows to bring
  // in.
  if (!source.SelectExecution(s, x) || source.Eof()) return;
  if (overwrite) RemoveExecutionRows(target, s, e);
  source.SelectExecution(s, x);
  for (source.First(); !source.Eof(); source.MoveBy(1)) {
    target.Append();
    copy_tagged_detail::CopyColumnsExcept(source, target,
                      {copy_tagged_executions_detail::kIdStudy, copy_tagged_executions_detail::kExecuNo, QStringLiteral("NETWORKID"), QStringLiteral("STATUSFLAG"),
                       QStringLiteral("LEGFROM"), QStringLiteral("LEGTO"), QStringLiteral("NBCABLES_PER_DUCT")});
    copy_tagged_executions_detail::SetExecutionKeys(target, s, e, overwrite, n, targetId);
    target.Post();
  }
}

void TCopyTagfrm::CopyExecutionTransient(const QString& s, int x, int e, bool overwrite, int n,
                                         const QString& targetId) {
  tables::TDBBaseEngine& engine = Engine();
  tables::TDBBaseTableTransien& source = *engine.Transien;
  tables::TDBBaseTableTransien& target = *engine.Transien2;
  tables::TDBBaseTable& loads = *engine.LoadWin;
  tables::TDBBaseTableDayWin& days = *engine.DayWin;
  if (!copy_tagged_executions_detail::FindExecutionRow(source, s, x)) return;
  QStringList sourceKeys, targetKeys;
  for (int i = 1; i <= copy_tagged_executions_detail::kTransientLoads; ++i) {
    const QString load = source.GetIdLoad(i).trimmed();
    // Loads are read up to the first empty one: keys L1, L2, empty, L3 give a list of two.
    if (load.isEmpty()) break;
    sourceKeys << load;
  }
  for (const QString& load : sourceKeys) {
    // A load missing from the library keeps its own key, so the target list has the same length
    // and order as the source list.
    QString key = load;
    if (copy_tagged_detail::FindRow(loads, QStringLiteral("KEYLOAD"), load)) {
      if (!loads.GetColumnValue(copy_tagged_executions_detail::kTag).toBool()) copy_tagged_executions_detail::TagForCopy(loads, IsXBase(), QStringLiteral("KEYLOAD"), TempTaggedLoads);
      // Every day portion of the load goes along.
      if (IsXBase()) {
        for (copy_tagged_detail::ShowAllRows(days); !days.Eof(); days.MoveBy(1)) {
          if (!copy_tagged_detail::SameKey(days.GetKeyLoad(), load)) continue;
          days.Edit();
          days.SetTag(true);
          days.Post();
        }
      } else {
        // Outside xBase one partial edit, given only the load key and the tag, takes the place of
        // the row-by-row loop above.
        days.EditPartial();
        days.SetKeyLoad(load);
        days.SetTag(true);
        days.Post();
      }
      // The load is found again so that CopyLoad starts on its row; `key` then holds the key to
      // use in the target.
      copy_tagged_detail::FindRow(loads, QStringLiteral("KEYLOAD"), load);
      CopyLoad(key);
    }
    targetKeys << key;
  }
  // Back to the transient row before its columns are copied, in case copying the loads moved the
  // table.
  copy_tagged_executions_detail::FindExecutionRow(source, s, x);
  if (overwrite && copy_tagged_executions_detail::FindExecutionRow(target, s, e)) {
    target.Edit();
  } else {
    target.Append();
    target.SetColumnValue(copy_tagged_executions_detail::kTag, false);
  }
  copy_tagged_detail::CopyColumnsExcept(source, target, {copy_tagged_executions_detail::kTag, copy_tagged_executions_detail::kIdStudy, copy_tagged_executions_detail::kExecuNo});
  copy_tagged_executions_detail::SetExecutionKeys(target, s, e, overwrite, n, targetId);
  // Must come after the column copy, which put the source's load keys into the row. List index 0
  // goes to load 1, so the keys L1 and L9 land in loads 1 and 2.
  for (int i = 0; i < targetKeys.size(); ++i) target.SetIdLoad(i + 1, targetKeys[i]);
  target.Post();
}

void TCopyTagfrm::CopyExecutionStudyCables(const QString& s, int x, int e, bool overwrite, int n,
                                           const QString& targetId) {
  // Study cables go through the same copy as spacing rows, but untagged cables are tagged first
  // and the columns named here are left out.
  CopyExecutionCableRows(*Engine().StudCab, *Engine().StudCab2, s, x, e, overwrite, n, targetId, true,
                         {QStringLiteral("LAYLENG1"), QStringLiteral("USERID"), QStringLiteral("ALTERED_ON"),
                          QStringLiteral("MSTR_IDCAB"), QStringLiteral("LOCKEDBY"), QStringLiteral("LOCKTSTAMP"),
                          QStringLiteral("NbrOfWiresComposingStrandedConductor"), QStringLiteral("WireGauge")});
}

void TCopyTagfrm::CopyExecutionMultipleLayers(const QString& s, int x, int e, bool overwrite, int n,
                                              const QString& targetId) {
  tables::TDBBaseTableMultipleLayerInstallation* source = Engine().MultipleLayerInstallation;
  tables::TDBBaseTable* target = Engine().MultipleLayerInstallation2;
  // Either table may be absent, and then there is nothing to copy. This test also comes before the
  // removal, so an execution without layers deletes nothing.
  if (!source || !target || !source->SelectExecution(s, x) || source->Eof()) return;
  if (overwrite) RemoveExecutionRows(*target, s, e);
  // Selected anew after the removal, so that the loop runs over this execution's rows from the
  // first one.
  source->SelectExecution(s, x);
  for (source->First(); !source->Eof(); source->MoveBy(1)) {
    target->Append();
    copy_tagged_detail::CopyColumnsExcept(*source, *target, {copy_tagged_executions_detail::kTag, copy_tagged_executions_detail::kIdStudy, copy_tagged_executions_detail::kExecuNo});
    target->SetColumnValue(copy_tagged_executions_detail::kTag, false);
    copy_tagged_executions_detail::SetExecutionKeys(*target, s, e, overwrite, n, targetId);
    target->Post();
  }
}

}  // namespace velcor::navigator
