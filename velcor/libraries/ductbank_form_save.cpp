// Saving a duct bank: an existing row rewritten, a new one appended with the
// next free id, Save As, the question before a modified duct bank is left,
// and the list refill after other users changed the library.
#include <algorithm>

#include "platform/ui/message_service.h"
#include "velcor/core/ductbank_record.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/list_item_text.h"
#include "velcor/core/record_layout.h"
#include "velcor/libraries/ductbank_form.h"
#include "velcor/libraries/ductbank_form_neighbours.h"
#include "velcor/libraries/new_ductbank_form.h"
#include "velcor/tables/ductbank_table.h"
#include "velcor/tables/table_kind.h"

namespace velcor::libraries {
namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;


// "Ductbank \"(id) name\" not found in the database. ..."
void WarnDuctbankDeleted(const QString& entryText) {
  platform::ui::ShowMessageText(MessageKind::Warning, MessageButtons::Ok,
                                QStringLiteral("Ductbank \"") + entryText + platform::ui::StringTable::Text(1270));
}

// Deleted rows shown for the life of a lookup: they still hold their names and ids.
class DeletedRowsShown {
 public:
  DeletedRowsShown() { DuctbankNeighbours().SetHideDeleted(false); }
  ~DeletedRowsShown() { DuctbankNeighbours().SetHideDeleted(true); }
  DeletedRowsShown(const DeletedRowsShown&) = delete;
  DeletedRowsShown& operator=(const DeletedRowsShown&) = delete;
};

}  // namespace

bool TDuctbankForm::IsNameTakenByOther(const QString& name, const QString& ownId) {
  DuctbankFormNeighbours& neighbours = DuctbankNeighbours();
  DeletedRowsShown shown;
  if (!neighbours.LocateDuctbankByTitle(core::LeftJustify(name.toUpper(), kDuctbankNameWidth))) return false;
  return ownId.trimmed().isEmpty() || neighbours.DuctbankLibrary().GetDuctbankId().trimmed() != ownId.trimmed();
}

bool TDuctbankForm::SaveDuctbankSpeedButtonClick() {
  if (ViewOnly) return false;
  DuctbankFormNeighbours& neighbours = DuctbankNeighbours();
  tables::TDBBaseTableDuctbank& table = neighbours.DuctbankLibrary();
  QVariantList& record = Painter.WorkingCopy();
  const QString name = Read(record, ductbank::Ductbank).trimmed();
  const auto refuseName = [&name] {
    platform::ui::ShowNumberedMessage(MessageKind::Error, MessageButtons::Ok, 1367, name);
    return false;
  };
  const bool xBase = table.GetKind() == tables::XBaseKind;
  if (EditDuctbankMode) {
    // The designer may have renamed it; the name stays unique.
    if (IsNameTakenByOther(name, Read(record, ductbank::DuctbankId))) return refuseName();
    if (!neighbours.LocateDuctbank(core::LeftJustify(Read(record, ductbank::DuctbankId), core::KeyWidth))) {
      // Deleted by another user since it was shown: nothing is written.
      const int entry = DuctbanksCB->currentIndex();
      WarnDuctbankDeleted(entry >= 0 ? DuctbanksCB->itemText(entry) : WorkingEntryText());
      return false;
    }
    table.Edit();
  } else {
    if (xBase && neighbours.CheckTableChangedByOthers(table, false)) {
      table.CloseIndexes();
      table.Close();
      neighbours.OpenDatabases();
    }
    // Another user may have stored the name or taken the id since they were chosen.
    if (IsNameTakenByOther(name, QString())) return refuseName();
    const QString id = core::NextFreeDuctbankId().trimmed();
    {
      DeletedRowsShown shown;
      if (neighbours.LocateDuctbank(core::LeftJustify(id, core::KeyWidth))) return false;
    }
    Write(record, ductbank::DuctbankId, id);
    table.Append();
    JustAppended = true;
    EditDuctbankMode = true;
    TemplateMode = false;
  }
  core::CopyVariantToDuctbank(table, record);
  if (!table.Post()) {
    platform::ui::ShowMessageText(MessageKind::Error, MessageButtons::Ok,
                                  QStringLiteral("The ductbank could not be saved: ") + table.GetLastError());
    if (JustAppended) {
      JustAppended = false;
      EditDuctbankMode = false;
    }
    return false;
  }
  int recordNumber = table.RecNo();
  if (xBase) {
    // The index files follow every write, so none is rebuilt; the change
    // notice tells the other users.
    table.Commit();
    recordNumber = table.RecNo();
    table.CloseIndexes();
    table.Close();
    table.MarkModified();
    neighbours.OpenDatabases();
    table.SetRecNo(recordNumber);
  }
  if (JustAppended) {
    const int entry = DuctbanksRecnoCB->findText(QStringLiteral("-1"));
    QString holder;
    core::LockRecord(DuctbankLock, kDuctbankRight, core::LeftJustify(Read(record, ductbank::DuctbankId), core::KeyWidth), holder,
                     recordNumber);
    SetAccessMode(false, neighbours.CurrentUserId());
    if (entry >= 0) {
      const QSignalBlocker blocker(DuctbanksCB);
      DuctbanksRecnoCB->setItemText(entry, QString::number(recordNumber));
      DuctbanksCB->setItemText(entry, WorkingEntryText());
      DctIndexCB->setItemText(entry, name);
    }
  }
  EditDuctbankMode = true;
  JustAppended = false;
  TemplateMode = false;
  SaveDuctbankSpeedButton->setEnabled(false);
  DuctbankRecord = record;
  return true;
}

void TDuctbankForm::SaveAs1Click() {
  if (ViewOnly || !EditDuctbankMode) return;
  TNewDuctbankForm dialog(this);
  if (dialog.exec() != QDialog::Accepted) return;
  QVariantList& record = Painter.WorkingCopy();
  const QVariantList before = record;
  Write(record, ductbank::Ductbank, dialog.GetDuctbankName().trimmed());
  EditDuctbankMode = false;
  TemplateMode = false;
  if (!SaveDuctbankSpeedButtonClick()) {
    // Nothing was stored: the window goes on showing the duct bank it had.
    record = before;
    EditDuctbankMode = true;
    return;
  }
  DuctbankNeighbours().CheckTableChangedByOthers(DuctbankNeighbours().DuctbankLibrary(), true);
  const QString saved = WorkingEntryText();
  FillDuctbankList();
  ShownEntry = -1;
  const int entry = DuctbanksCB->findText(saved, Qt::MatchExactly);
  SelectEntry(entry < 0 ? 0 : entry);
  DuctbanksCBChange();
}

int TDuctbankForm::AskSaveChanges(int entryIndex) {
  DuctbankNeighbours().ClearMessagePanel();
  const QString text = entryIndex >= 0 ? DuctbanksCB->itemText(entryIndex) : WorkingEntryText();
  int answer = platform::ui::ShowMessageText(MessageKind::Confirmation, MessageButtons::YesNoCancel,
                                             QStringLiteral("Saving changes for ductbank '%1'.").arg(text));
  if (answer == platform::ui::IdYes) {
    // A refused save keeps the changes in the window.
    if (!SaveDuctbankSpeedButtonClick()) answer = platform::ui::IdCancel;
  } else if (answer == platform::ui::IdNo) {
    SaveDuctbankSpeedButton->setEnabled(false);
    const int newEntry = DuctbanksRecnoCB->findText(QStringLiteral("-1"));
    if (!EditDuctbankMode && newEntry >= 0) {
      const bool wasSelected = newEntry == DuctbanksCB->currentIndex();
      RemoveEntry(newEntry);
      EditDuctbankMode = true;
      TemplateMode = false;
      if (ShownEntry > newEntry) --ShownEntry;
      if (wasSelected && DuctbanksCB->count() > 0) {
        const int next = std::min(newEntry, DuctbanksCB->count() - 1);
        SelectEntry(next);
        LoadEntry(next);
        Painter.SetDuctbank(DuctbankRecord);
        ShownEntry = next;
      } else if (ShownEntry == newEntry) {
        ShownEntry = -1;
      }
    }
  }
  return answer;
}

bool TDuctbankForm::RefreshDuctbankList() {
  DuctbankFormNeighbours& neighbours = DuctbankNeighbours();
  if (!neighbours.CheckTableChangedByOthers(neighbours.DuctbankLibrary(), true)) return false;
  const QString text = DuctbanksCB->currentText();
  FillDuctbankList();
  if (DuctbanksCB->count() == 0) return true;
  int entry = text.isEmpty() ? 0 : DuctbanksCB->findText(text, Qt::MatchExactly);
  if (entry < 0) {
    WarnDuctbankDeleted(text);
    entry = 0;
  }
  SelectEntry(entry);
  ShownEntry = -1;
  DuctbanksCBChange();
  DuctbanksCB->update();
  return true;
}

void TDuctbankForm::RefreshDuctbankComboBoxClick() {
  if (!EditDuctbankMode) return;
  if (RefreshDuctbankList()) return;
  const int index = DuctbanksCB->currentIndex();
  ShownEntry = -1;
  SelectEntry(-1);
  SelectEntry(index);
  DuctbanksCBChange();
  DuctbanksCB->update();
}

}  // namespace velcor::libraries
