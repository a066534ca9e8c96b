// The storing side of the shape manager: the checks before a save, writing
// a new or an existing shape, Save as, Delete and the question asked before
// unsaved changes are left.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/message_service.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/number_format.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/core/write_stamp.h"
#include "velcor/loads/shape_manager.h"
#include "velcor/loads/shape_manager_neighbours.h"
#include "velcor/tables/day_portion_table.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/shape_table.h"
#include "velcor/tables/table_kind.h"

namespace velcor::loads {
namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;


int Info(int number) { return platform::ui::ShowNumberedMessage(MessageKind::Information, MessageButtons::Ok, number); }

// Blanks at the ends and case are ignored, so a key padded to the table's width such as "2
// " matches the trimmed "2".
bool SameText(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

}  // namespace

// The Tag property of the title list holds the index of the entry on show, which need not be the
// current index. With Tag at -1 there is no such entry and the title field stands in.
QString TShapeManager::PreviousTitle() const {
  const int shown = CB_ListOfAllShapes->property("Tag").toInt();
  return shown >= 0 ? CB_ListOfAllShapes->itemText(shown) : Edit_TitleOfShape->text();
}

// Besides checking, this moves the shape table: for an existing shape it is left on the row of the
// previous title, and SaveShape edits that row without locating it again.
bool TShapeManager::ValidateShape() {
  ShapeManagerNeighbours& neighbours = ShapeNeighbours();
  // 1-2. A title of the list is refused for a new shape and for a renamed one.
  const QString previous = PreviousTitle();
  const QString title = Edit_TitleOfShape->text();
  // MatchFixedString ignores case, so "PUMP" counts as listed when the list holds "Pump".
  const bool listed = CB_ListOfAllShapes->findText(title, Qt::MatchFixedString) >= 0;
  if (listed && (title != previous || NewShapeMode)) {
    Info(6002);
    Edit_TitleOfShape->setFocus();
    Edit_TitleOfShape->selectAll();
    return false;
  }
  // 3.
  if (!NewShapeMode) {
    // The row still carries the old title until the save, so a renamed shape can only be found by
    // its previous one.
    neighbours.LocateShapeByTitle(previous);
    const QString key = neighbours.ShapeTable().GetKeyShape().trimmed();
    tables::TDBBaseTableDayWin& days = neighbours.DayTable();
    if (neighbours.LocateDayPortionsOfShape(core::LeftJustify(key.toUpper(), kShapeKeyWidth))) {
      // Portions of the load the load table stands on raise no question. At the end of that table
      // the key is empty, so a portion of any named load asks.
      const QString currentLoad = neighbours.LoadTable().Eof() ? QString() : neighbours.LoadTable().GetKeyLoad();
      for (; !days.Eof() && SameText(days.GetKeyShape(), key); days.MoveBy(1)) {
        if (SameText(days.GetKeyLoad(), currentLoad)) continue;
        if (platform::ui::ShowNumberedMessage(MessageKind::Confirmation, MessageButtons::YesNo, 6010) !=
            platform::ui::IdYes)
          return false;
        // One Yes covers the remaining portions; any other answer has already ended the save with
        // nothing written.
        break;
      }
    }
  }
  // 4.
  if (core::FormatNumber(TotalDuration(), 1).toDouble() > 24.0) {
    Info(6011);
    return false;
  }
  return true;
}

// The stored value is the current as a share of the peak: 50 with a peak of 200 gives 0.25. A zero
// current in a step that has a duration becomes 0.01, not divided by the peak. The peak must not
// be 0; SaveShape puts 1 in its place.
double TShapeManager::CurrentToStored(const QString& duration, const QString& current, double peak) {
  const double value = current.toDouble();
  if (value == 0.0) return duration.toDouble() > 0.0 ? 0.01 : 0.0;
  return value / peak;
}

// The xBase counterpart of CurrentToStored keeps the entered text and does not scale it: "5"
// becomes "5.0", "5.25" stays, and "0" with a duration becomes "0.01".
QString TShapeManager::CurrentToStoredText(const QString& duration, const QString& current) {
  if (current.toDouble() == 0.0 && duration.toDouble() > 0.0) return QStringLiteral("0.01");
  return current.contains(QLatin1Char('.')) ? current : current + QStringLiteral(".0");
}

// Returns the lowest free number from 2 upwards as unpadded text, so gaps are filled: with keys 2,
// 3 and 5 in use the result is 4. The search moves the shape table, and deleted rows are hidden
// again at the end.
QString TShapeManager::NewShapeKey() {
  ShapeManagerNeighbours& neighbours = ShapeNeighbours();
  // Keys of rows marked deleted count as used.
  neighbours.SetHideDeleted(false);
  int number = 2;
  while (neighbours.LocateShape(core::LeftJustify(QString::number(number), kShapeKeyWidth))) ++number;
  neighbours.SetHideDeleted(true);
  return QString::number(number);
}

// Writes the fields to a new row or to the row on show and then brings lists, tree and buttons
// into line. The checks come first, so a refused shape leaves the table unwritten. False means a
// failed check or a failed Post.
bool TShapeManager::SaveShape() {
  ShapeManagerNeighbours& neighbours = ShapeNeighbours();
  tables::TDBBaseTableShapeWin& shapes = neighbours.ShapeTable();
  const bool xbase = neighbours.EngineKind() == tables::XBaseKind;
  const bool historical = ShapeHistoricalMode == 1;
  // 1. The field being edited is checked and taken over.
  Edit_TitleOfShape->setFocus();
  if (!SaveShapeData(nullptr)) return false;
  // 2.
  if (!ValidateShape()) return false;
  const QString title = Edit_TitleOfShape->text();
  QString key;
  if (NewShapeMode) {
    // 3.
    if (xbase && neighbours.CheckTableChangedByOthers(shapes, false)) neighbours.ReopenShapeTable();
    // Chosen only after a table changed by others has been reopened, so that the search for a free
    // number runs on the reopened table.
    key = NewShapeKey();
    shapes.Append();
    shapes.SetKeyShape(key);
    neighbours.AddShapeNode(title);
    shapes.SetShapeType(historical ? 2 : 1);
    shapes.SetHistoricalDataFlag(0);
  } else {
    // 4. ValidateShape left the table on the shape shown.
    neighbours.MarkLoadTreeOutOfDate();
    key = shapes.GetKeyShape().trimmed();
    // The type comes from the row and not from ShapeHistoricalMode, so saving keeps a type 2 shape
    // as type 2; any other value is written as 1.
    const int shapeType = shapes.GetShapeType();
    shapes.Edit();
    shapes.SetShapeType(shapeType == 2 ? 2 : 1);
    shapes.SetHistoricalDataFlag(shapeType == 2 ? 1 : 0);
    shapes.SetKeyShape(key);
  }
  // 5-6.
  shapes.SetTitle(title);
  if (xbase) {
    for (int n = 0; n < kSteps; ++n) {
      shapes.SetTAsString(n, t[n]->text());
      shapes.SetIAsString(n, CurrentToStoredText(t[n]->text(), i[n]->text()));
    }
  } else {
    // A divisor of 1 leaves the currents of a shape that is not historical unscaled.
    double peak = 1.0;
    if (historical) {
      peak = PeakCurrent();
      // A shape of no current at all keeps its values as they are.
      if (peak <= 0.0) peak = 1.0;
      // The divisor is stored with the row, since only with it can the shares be turned back into
      // currents: 0.25 times 200 is 50.
      shapes.SetPeakAmps(peak);
    }
    for (int n = 0; n < kSteps; ++n) {
      shapes.SetT(n, t[n]->text().toDouble());
      shapes.SetI(n, CurrentToStored(t[n]->text(), i[n]->text(), peak));
    }
  }
  // 7. The stored day is filled up to 24 hours; the fields stay as they are.
  const double total = TotalDuration();
  if (total < 24.0) {
    for (int n = 0; n < kSteps; ++n) {
      // The first step without a duration takes the missing hours, over what the loops above
      // wrote. Durations of 8 and 10 total 18, so the third step is stored with 6 hours and 0.01.
      // If each step has a duration, nothing is added.
      if (t[n]->text().toDouble() != 0.0) continue;
      shapes.SetT(n, 24.0 - total);
      shapes.SetI(n, 0.01);
      break;
    }
  }
  // 8-9.
  const QString user = neighbours.CurrentUserId();
  const QString now = core::WriteTimeText();
  if (xbase && neighbours.SharedDatabaseMode()) {
    shapes.SetLockedBy(user);
    shapes.SetLockTStamp(now);
  }
  // Taken from the label, so the stored factor has the precision shown on screen.
  shapes.SetLoadFact(LoadFactorLabel2->text().toDouble());
  shapes.SetUserId(user);
  shapes.SetAlteredOn(now);
  if (!shapes.Post()) return false;
  // 10.
  int recordNumber = shapes.RecNo();
  // Reopening can lose the position, so the record number is read before it and set again after
  // it.
  if (xbase) {
    shapes.MarkModified();
    neighbours.ReopenShapeTable();
    shapes.SetRecNo(recordNumber);
  }
  if (NewShapeMode) {
    // 11.
    CB_ListOfAllShapes->addItem(title);
    // The three lists run in parallel: one index gives a shape's title, record number and key.
    // DeleteButtonClick depends on this.
    ShapesRecnoCB->addItem(QString::number(recordNumber));
    ShapesIdCB->addItem(key);
    const int index = CB_ListOfAllShapes->count() - 1;
    CB_ListOfAllShapes->setCurrentIndex(index);
    // Tag must follow the current index, or PreviousTitle would name another shape at the next
    // save.
    CB_ListOfAllShapes->setProperty("Tag", index);
    QString holder;
    neighbours.LockShape(key, recordNumber, holder);
    CB_ListOfAllShapes->update();
    SetAccessMode(false, user);
    // From here on the shape counts as existing, so the next save edits this row instead of
    // appending another.
    NewShapeMode = false;
    UpdateButtons(false);
  } else {
    // 12.
    neighbours.MarkExecutionsUsingShapeModified(key);
    const int shown = CB_ListOfAllShapes->property("Tag").toInt();
    if (shown >= 0 && !SameText(CB_ListOfAllShapes->itemText(shown), title)) {
      // The tree node is found by its old title, so it is renamed before the list entry is
      // overwritten.
      neighbours.RenameShapeNode(CB_ListOfAllShapes->itemText(shown), title);
      CB_ListOfAllShapes->setItemText(shown, title);
    }
    Redraw(-1);
    DrawValueAxis(1.0);
    UpdateButtons(false);
  }
  return true;
}

void TShapeManager::SaveAsButtonClick() {
  if (!CanWriteShapes()) {
    core::ShowAccessDeniedMessage(QLatin1String(kShapeRightsName), QStringLiteral("shapes"), 1261);
    return;
  }
  Edit_TitleOfShape->setFocus();
  // New-shape mode makes SaveShape append a row instead of editing the one on show. It also makes
  // ValidateShape refuse a title already in the list, so the copy needs a title of its own.
  NewShapeMode = true;
  Edit_TitleOfShape->setModified(true);
  if (SaveShape() && ShapeNeighbours().LoadManagerEditsLoad())
    ShapeNeighbours().AddShapeToLoadManager(Edit_TitleOfShape->text());
}

void TShapeManager::DeleteButtonClick() {
  ShapeManagerNeighbours& neighbours = ShapeNeighbours();
  tables::TDBBaseTableShapeWin& shapes = neighbours.ShapeTable();
  // 1.
  if (NewShapeMode) {
    // A new shape has no row yet, so closing the window is all that deleting it takes.
    reject();
    return;
  }
  // 2.
  if ((neighbours.EngineKind() == kOracleEngineKind && ViewMode) ||
      (neighbours.SharedDatabaseMode() && neighbours.AccessRightOfDatabase(QLatin1String(kShapeRightsName)) != 1)) {
    core::ShowAccessDeniedMessage(QLatin1String(kShapeRightsName), QStringLiteral("shapes"), 1262);
    return;
  }
  if (CB_ListOfAllShapes->currentIndex() < 0) return;
  // 3. A shape another user deleted meanwhile is not deleted again.
  const QString upperTitle = CB_ListOfAllShapes->currentText().toUpper();
  if (ReloadIfChangedByOthers()) {
    const int previousRecord = shapes.RecNo();
    // Deleted rows are made visible for this check, so that a row only marked as deleted can be
    // found and recognised by IsDeleted.
    neighbours.SetHideDeleted(false);
    const bool gone = !neighbours.LocateShapeByTitle(upperTitle) || shapes.IsDeleted();
    neighbours.SetHideDeleted(true);
    shapes.SetRecNo(previousRecord);
    if (gone || CB_ListOfAllShapes->currentIndex() < 0) return;
  }
  // Read only now, because the reload above may have changed the list and its selection.
  const int index = CB_ListOfAllShapes->currentIndex();
  const QString title = CB_ListOfAllShapes->itemText(index);
  const QString key = ShapesIdCB->itemText(index);
  const int recordNumber = ShapesRecnoCB->itemText(index).toInt();
  // 4.
  QString holder;
  // A lock held by the current user, such as the one this window takes after saving a new shape,
  // does not prevent the deletion.
  if (neighbours.FindShapeLockOwner(key, recordNumber, holder) && holder != neighbours.CurrentUserId()) {
    Info(1269);
    return;
  }
  // 5.
  if (neighbours.LocateDayPortionsOfShape(core::LeftJustify(key.toUpper(), kShapeKeyWidth))) {
    // Unlike in ValidateShape, a portion of the current load counts here too: a shape in use is
    // not deleted.
    Info(6012);
    return;
  }
  // 6.
  if (platform::ui::ShowMessageText(MessageKind::Confirmation, MessageButtons::YesNo,
                                    platform::ui::StringTable::Text(6022) + title.trimmed() + QStringLiteral(" ?")) !=
      platform::ui::IdYes)
    return;
  // The row deleted is the listed one, wherever the table stood.
  if (!neighbours.LocateShapeByTitle(title)) return;
  shapes.Delete();
  if (neighbours.EngineKind() == tables::XBaseKind) {
    shapes.MarkModified();
    neighbours.ReopenShapeTable();
  } else {
    shapes.SetKeyShape(key);
    shapes.Post();
  }
  // The same index leaves all three lists, which keeps them parallel.
  for (QComboBox* list : {CB_ListOfAllShapes, ShapesRecnoCB, ShapesIdCB}) list->removeItem(index);
  if (neighbours.LoadManagerEditsLoad()) neighbours.RemoveShapeFromLoadManager(title);
  neighbours.DeleteShapeNode(title);
  // The deleted shape's edits go with it.
  SaveButton->setEnabled(false);
  // The old index would now point to the next shape or past the end.
  CB_ListOfAllShapes->setProperty("Tag", -1);
  if (CB_ListOfAllShapes->count() == 0) {
    ClearFields();
    return;
  }
  neighbours.LocateShapeByTitle(CB_ListOfAllShapes->itemText(0));
  SelectAndLoad(0);
}

// IdCancel covers several cases: nothing to save, view mode, a cancelled question, and a Yes whose
// save failed. IdYes is therefore returned only after SaveShape succeeded, and IdNo when the user
// gives up the changes.
int TShapeManager::AskSaveModification() {
  if (!SaveButton->isEnabled() || ViewMode) return platform::ui::IdCancel;
  int answer = platform::ui::ShowMessageText(MessageKind::Information, MessageButtons::YesNoCancel,
                                             QStringLiteral("Save Modification ?"));
  if (answer == platform::ui::IdYes && !SaveShape()) answer = platform::ui::IdCancel;
  return answer;
}

}  // namespace velcor::loads
