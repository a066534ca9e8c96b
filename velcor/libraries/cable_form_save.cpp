// Saving a cable design: into the library (an existing row rewritten, a new
// one appended), into the execution in execution mode, Save As, the
// question before a modified cable is left, and the list refill after other
// users changed the library.
#include "platform/ui/message_service.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/list_item_text.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/records/cable_record.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/libraries/cable_form.h"
#include "velcor/libraries/cable_form_neighbours.h"
#include "velcor/libraries/new_cable_form.h"
#include "velcor/tables/db_base_table_cables.h"
#include "velcor/tables/table_kind.h"

namespace velcor::libraries {
namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

// "Cable \"(id) title\" not found in the database. ..."
void WarnCableDeleted(const QString& entryText) {
  platform::ui::ShowMessageText(MessageKind::Warning, MessageButtons::Ok,
                                QStringLiteral("Cable \"") + entryText + platform::ui::StringTable::Text(1270));
}

}  // namespace

// True means the design has a master and the caller must not save it. An empty master id returns
// before any lookup, so the library stays on the row the caller located. Otherwise LocateCable
// moves it to the master's row, which is harmless only because the callers then stop.
bool TCableForm::WarnIfCloneCable(const QString& masterId) {
  if (masterId.trimmed().isEmpty()) return false;
  if (CableNeighbours().LocateCable(core::LeftJustify(masterId.trimmed(), core::KeyWidth))) {
    tables::TDBBaseTableCables& table = CableNeighbours().CableLibrary();
    platform::ui::ShowNumberedMessage(
        MessageKind::Warning, MessageButtons::Ok, 1361,
        QLatin1Char('(') + table.GetIdCab().trimmed() + QStringLiteral(") ") + table.GetCabTitle().trimmed());
  }
  // A clone whose master is gone is still a clone.
  return true;
}

void TCableForm::SaveCableSpeedButtonClick() {
  if (ViewOnly) return;
  if (ExecutionMode) {
    SaveToExecution();
    return;
  }
  SaveToLibrary();
}

bool TCableForm::CheckNewIdStillFree() {
  // Another user may have stored the id since the new cable dialog checked it.
  const QString id = Read(Painter.CableRecord, design::IdCab);
  // Deleted rows are made visible for this one lookup, so an id still held by a deleted row counts
  // as taken. Hiding is switched on again before the message appears, whatever the result.
  CableNeighbours().SetHideDeleted(false);
  const bool taken = CableNeighbours().LocateCable(core::LeftJustify(id.toUpper(), core::KeyWidth));
  CableNeighbours().SetHideDeleted(true);
  if (taken)
    platform::ui::ShowNumberedMessage(MessageKind::Error, MessageButtons::Ok, 1218, id.trimmed());
  return !taken;
}

// Edit mode rewrites the row found under the design's id, otherwise a row is appended. Either way
// the checks that can refuse come before Edit or Append, so a false return leaves no row half
// written. On success the painter's record becomes the loaded one and the save button is disabled.
bool TCableForm::SaveToLibrary() {
  tables::TDBBaseTableCables& table = CableNeighbours().CableLibrary();
  const bool xBase = table.GetKind() == tables::XBaseKind;
  QString rememberedId;
  bool appended = false;
  if (EditCableMode) {
    if (!CableNeighbours().LocateCable(core::LeftJustify(Read(Painter.CableRecord, design::IdCab), core::KeyWidth))) {
      // Deleted by another user since it was loaded: nothing is written, the
      // design stays in the window for Save As.
      WarnCableDeleted(SelectedEntryText());
      return false;
    }
    if (WarnIfCloneCable(table.GetMstrIdCab())) return false;
    table.Edit();
    // Taken from the row before it is overwritten, to find the same cable among the study cables
    // below.
    rememberedId = table.GetIdCab().trimmed();
  } else {
    // If others changed the xBase table, it is closed and opened again before the id check, so the
    // check runs on the reopened table.
    if (xBase && CableNeighbours().CheckTableChangedByOthers(table, false)) {
      table.CloseIndexes();
      table.Close();
      CableNeighbours().OpenDatabases();
    }
    if (!CheckNewIdStillFree()) return false;
    table.Append();
    appended = true;
    CableAdded = true;
    // From here the design counts as an existing one, so the next save takes the edit branch and
    // does not append a second row.
    EditCableMode = true;
    TemplateMode = false;
  }
  // Must come before the copy, which takes the diameters from the painter's record.
  Painter.ComputeLayerDiameters(true);
  core::CopyVariantToCable(table, Painter.CableRecord);
  table.Post();
  // On xBase the number is read again after Commit. It is needed below to return to the row after
  // reopening and to fill the new cable's list entry.
  int recordNumber = table.RecNo();
  if (xBase) {
    table.Commit();
    recordNumber = table.RecNo();
    if (OversheathPanelShown) {
      tables::TDBBaseTableCables& studyCables = CableNeighbours().StudyCables();
      // Each study row with the remembered id gets the same record, not just the first match, so
      // the walk goes on to the end.
      for (studyCables.First(); !studyCables.Eof(); studyCables.MoveBy(1)) {
        if (studyCables.GetIdCab().trimmed() != rememberedId) continue;
        studyCables.Edit();
        core::CopyVariantToCable(studyCables, Painter.CableRecord);
        studyCables.Post();
      }
      studyCables.CloseIndexes();
      studyCables.Close();
    }
    table.CloseIndexes();
    table.Close();
    table.MarkModified();
    CableNeighbours().OpenDatabases();
    // Reopening loses the position, so the table is put back on the row just saved.
    table.SetRecNo(recordNumber);
  }
  if (appended) {
    // The new cable's entry takes its record number and the window its lock.
    const int entry = CablesRecnoCB->findText(QStringLiteral("-1"));
    if (entry >= 0)
      CablesRecnoCB->setItemText(entry, QString::number(recordNumber));
    else
      CablesRecnoCB->addItem(QString::number(recordNumber));
    QString holder;
    core::LockRecord(CableLock, QStringLiteral("CABLES"),
                     core::LeftJustify(Read(Painter.CableRecord, design::IdCab), core::KeyWidth), holder, recordNumber);
    CablesCB->update();
    SetAccessMode(false, CableNeighbours().CurrentUserId());
  }
  SaveCableSpeedButton->setEnabled(false);
  const QString id = Read(Painter.CableRecord, design::IdCab).trimmed();
  CableNeighbours().RenameCableNode(id, QLatin1Char('(') + id + QStringLiteral(") ") + FormHint);
  // The loaded record is the reference for later comparisons, so it has to follow the save or the
  // design would still differ from it.
  CableRecord = Painter.CableRecord;
  return true;
}

// Replaces the design in the execution window's memory and marks that window modified; the library
// is not touched. A clone, or an id the execution does not hold, ends it early with the save
// button left as it was.
void TCableForm::SaveToExecution() {
  if (WarnIfCloneCable(Read(Painter.CableRecord, design::MstrIdCab))) return;
  const int designIndex = ExecutionWindow->FindCableDesign(Read(Painter.CableRecord, design::IdCab));
  if (designIndex < 0) return;
  Painter.ComputeLayerDiameters(true);
  ExecutionWindow->CableDesigns[designIndex] = Painter.CableRecord;
  ChangedForExecution = false;
  SaveCableSpeedButton->setEnabled(false);
  ExecutionWindow->SetModified();
  CableRecord = Painter.CableRecord;
}

// Gives the design a new id, title and comments and sends it through the append branch of
// SaveToLibrary. Not offered in execution mode or for a cable that has not been saved yet.
void TCableForm::SaveAs1Click() {
  if (ViewOnly || !EditCableMode || ExecutionMode) return;
  TNewCableForm dialog(this);
  dialog.SetComments(Read(Painter.CableRecord, design::Comments));
  if (dialog.exec() != QDialog::Accepted) return;
  Write(Painter.CableRecord, design::IdCab, dialog.GetCableId());
  Write(Painter.CableRecord, design::CabTitle, dialog.GetCableTitle().trimmed());
  Write(Painter.CableRecord, design::Comments, dialog.GetComments());
  // Without a master id the copy is an independent cable, which WarnIfCloneCable will let through
  // on later saves.
  Write(Painter.CableRecord, design::MstrIdCab, QString());
  FormHint = dialog.GetCableTitle().trimmed();
  // This is what makes SaveToLibrary append a row instead of looking for one under the new id. It
  // is set back if the save is refused.
  EditCableMode = false;
  if (!SaveToLibrary()) {
    EditCableMode = true;
    return;
  }
  CableNeighbours().CheckTableChangedByOthers(CableNeighbours().CableLibrary(), true);
  FillCableList(CurrentViewKind());
  CablesCBTag = -1;
  const int entry = FindEntryById(Read(Painter.CableRecord, design::IdCab).trimmed());
  // The refilled list may leave the new cable out because of the view or the filter; the first
  // entry is selected then.
  SelectEntry(entry < 0 ? 0 : entry);
  CablesCBChange();
}

// The three lists are parallel: one index means the same cable in each, so an entry must leave all
// of them together. Signals of CablesCB are blocked so that its change handler does not run while
// the lists differ in length.
void TCableForm::RemoveEntry(int index) {
  const QSignalBlocker blocker(CablesCB);
  CablesCB->removeItem(index);
  CabIndexCB->removeItem(index);
  CablesRecnoCB->removeItem(index);
}

// Yes runs the normal save, No gives up the edits, and any other answer changes nothing. The
// answer is returned so that the caller can decide whether to go on.
int TCableForm::AskSaveChanges(int entryIndex) {
  CableNeighbours().ClearMessagePanel();
  const QString title = core::StripItemNumber(CablesCB->itemText(entryIndex));
  const int answer = platform::ui::ShowNumberedMessage(MessageKind::Confirmation, MessageButtons::YesNoCancel,
                                                       ExecutionMode ? 1215 : 1214, title);
  if (answer == platform::ui::IdYes) {
    SaveCableSpeedButtonClick();
  } else if (answer == platform::ui::IdNo) {
    SaveCableSpeedButton->setEnabled(false);
    const int newEntry = CablesRecnoCB->findText(QStringLiteral("-1"));
    // Only a new library cable that was never saved loses its entry on No; an existing cable stays
    // listed.
    if (!ExecutionMode && !EditCableMode && newEntry >= 0) {
      const bool wasSelected = newEntry == CablesCB->currentIndex();
      RemoveEntry(newEntry);
      if (wasSelected && CablesCB->count() > 0) {
        // The entry after the removed one moves into its index. If the last was removed, the new
        // last is taken: removing entry 4 of 5 leaves 4 entries, and min(4, 3) selects 3.
        const int next = std::min(newEntry, CablesCB->count() - 1);
        SelectEntry(next);
        if (CableNeighbours().LocateCable(core::LeftJustify(CabIndexCB->itemText(next), core::KeyWidth)))
          core::CopyCableToVariant(CableNeighbours().CableLibrary(), CableRecord);
        Painter.SetCableRecord(CableRecord);
        CablesCBTag = next;
      } else if (CablesCBTag > newEntry) {
        // Entries behind the removed one move up by one: with entry 1 removed, a tag of 3 becomes
        // 2 and still means the same cable.
        --CablesCBTag;
      }
      EditCableMode = true;
      TemplateMode = false;
    }
  }
  return answer;
}

// Returns true only if the list was refilled, which takes library mode and a change made by
// others.
bool TCableForm::RefreshCableList() {
  if (ExecutionMode) return false;
  if (!CableNeighbours().CheckTableChangedByOthers(CableNeighbours().CableLibrary(), true)) return false;
  const bool wasEmpty = CablesCB->count() == 0;
  // Id and text are read before the refill replaces the entries. The id finds the cable again, the
  // text names it in the warning if it is gone.
  const QString id = CabIndexCB->currentText();
  const QString text = CablesCB->currentText();
  FillCableList(IsNewWithoutTemplate() ? ViewAllKinds : CurrentViewKind());
  if (CablesCB->count() == 0) return true;
  SyncHiddenLists();
  // An empty list had no selection to restore, so the first entry is taken without a warning.
  int entry = wasEmpty ? 0 : FindEntryById(id);
  if (entry < 0) {
    WarnCableDeleted(text);
    entry = 0;
  }
  SelectEntry(entry);
  ReloadSelected();
  CablesCB->update();
  return true;
}

}  // namespace velcor::libraries
