// Checking and storing the edited curve: its LOADWIN or HEATLIB row and its
// DAYWIN portions, so that a failure part way leaves the stored curve as it
// was (one transaction on Access and on the server; on xBase the new
// portions are written before the old ones are marked deleted).

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <optional>
#include <stdexcept>

#include "platform/sql/access_connection.h"
#include "platform/sql/access_table.h"
#include "platform/sql/oracle_query.h"
#include "platform/ui/message_service.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/short_date_format.h"
#include "velcor/core/write_stamp.h"
#include "velcor/loads/load_manager.h"
#include "velcor/loads/load_manager_neighbours.h"
#include "velcor/tables/day_portion_table.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/heat_source_table.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/oracle_row_copy.h"
#include "velcor/tables/oracle_sessions.h"
#include "velcor/tables/record_location.h"
#include "velcor/tables/shape_table.h"
#include "velcor/tables/table_kind.h"

namespace velcor::loads {
namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

// Key given to portion rows just before they are deleted, in place of the key of their curve.
constexpr char kDeletedPortionKey[] = "DELETE";

// The curve table of either kind, by what the save needs of it.
class CurveRow {
 public:
  // Exactly one of the two pointers is set, according to the kind of curve, and the members choose
  // by load_. Load() is therefore null for a heat source and Heat() for a load, so callers test
  // LoadMode before using either.
  CurveRow(tables::TDBBaseEngine& engine, bool loads) : load_(loads ? engine.LoadWin : nullptr),
                                                        heat_(loads ? nullptr : engine.HeatSource) {}
  tables::TDBWriterStampedTable& Table() {
    return load_ ? static_cast<tables::TDBWriterStampedTable&>(*load_) : *heat_;
  }
  QString Key() const { return (load_ ? load_->GetKeyLoad() : heat_->GetHeatSrcId()).trimmed(); }
  void SetKey(const QString& key) { load_ ? load_->SetKeyLoad(key) : heat_->SetHeatSrcId(key); }
  void SetTitle(const QString& title) { load_ ? load_->SetTitle(title) : heat_->SetTitle(title); }
  tables::TDBBaseTableLoadWin* Load() { return load_; }
  tables::TDBBaseTableHeatSource* Heat() { return heat_; }

 private:
  tables::TDBBaseTableLoadWin* load_;
  tables::TDBBaseTableHeatSource* heat_;
};

// Turns a failed Post into an exception, so that SaveCurve reaches its catch block instead of
// going on with half a curve.
void PostRow(tables::TDBBaseTable& table) {
  if (!table.Post()) throw std::runtime_error("The " + table.GetTableName().toStdString() + " row was not stored");
}

// Marks the rows of these record numbers deleted, re-keyed first so that a
// deleted row made visible again never counts as a portion of the curve.
void MarkPortionsDeleted(tables::TDBBaseTableDayWin& days, const std::vector<int>& recordNumbers) {
  // Works by record number, so it does not depend on the key it overwrites. An empty list does
  // nothing, which lets SaveCurve call it for a new curve too.
  for (const int recordNumber : recordNumbers) {
    days.SetRecNo(recordNumber);
    days.Edit();
    days.SetKeyLoad(QLatin1String(kDeletedPortionKey));
    days.Post();
    days.Delete();
  }
}

// One transaction over the curve tables: the Access connection's, or the
// server session's with the table objects' commits held.
class CurveTransaction {
 public:
  // Begins a transaction on Access only if none is running. Inside an outer one connection_ stays
  // null, so Commit and the destructor leave the outcome to its owner. On xBase neither member is
  // set and the object does nothing.
  explicit CurveTransaction(tables::TDBBaseTable& table) {
    if (table.GetKind() == tables::AccessKind && table.ADOTable && !table.ADOTable->Connection().InTransaction()) {
      connection_ = &table.ADOTable->Connection();
      connection_->BeginTransaction();
    } else if (table.GetKind() == tables::OracleKind && table.OracleDataSet) {
      server_.emplace(tables::SessionToCommit(table.OracleDataSet->Session()));
    }
  }
  // Leaving without Commit rolls back a transaction begun here. After a commit the connection is
  // no longer in a transaction, so nothing happens.
  ~CurveTransaction() {
    if (connection_ && connection_->InTransaction()) connection_->RollbackTransaction();
  }
  CurveTransaction(const CurveTransaction&) = delete;
  CurveTransaction& operator=(const CurveTransaction&) = delete;
  void Commit() {
    if (connection_) connection_->CommitTransaction();
    if (server_) server_->Commit();
  }

 private:
  platform::sql::AccessConnection* connection_ = nullptr;
  std::optional<tables::ServerCommitHold> server_;
};

}  // namespace

// Checks what can be told from the controls, before any table is touched; the first failure shows
// its message and ends the save.
bool TLoadManager::ValidateCurve() {
  // 1.
  if (LB_ListOfAllShapeInLoad->count() == 0) {
    platform::ui::ShowNumberedMessage(MessageKind::Error, MessageButtons::Ok, 1380);
    return false;
  }
  // 2. A title listed under another curve, or listed at all for a new one.
  const QString title = Edit_TitleOfLoad->text();
  // MatchFixedString ignores case, so "Winter" and "WINTER" count as the same title. A stored
  // curve may match its own entry; a new one may match none.
  const int listed = CB_ListOfAllLoads->findText(title, Qt::MatchFixedString);
  if (listed >= 0 && (listed != CB_ListOfAllLoads->currentIndex() || NewMode)) {
    platform::ui::ShowNumberedMessage(MessageKind::Information, MessageButtons::Ok, 6002);
    Edit_TitleOfLoad->setFocus();
    Edit_TitleOfLoad->selectAll();
    return false;
  }
  // 3.
  if (LB_ListOfShapeForLoad->count() == 0) {
    platform::ui::ShowNumberedMessage(MessageKind::Error, MessageButtons::Ok, LoadMode ? 1359 : 1378);
    LB_ListOfAllShapeInLoad->setFocus();
    return false;
  }
  return true;
}

bool TLoadManager::SaveButtonClick() {
  if (!ValidateCurve()) return false;
  // The limit is applied on saving, not while editing, so a longer list can be built and scrolled
  // but not stored.
  if (LB_ListOfShapeForLoad->count() > kMaxPortions) {
    platform::ui::ShowMessageText(MessageKind::Error, MessageButtons::Ok, QStringLiteral("Maximum 7 shapes. Unable to save"));
    return false;
  }
  return SaveCurve();
}

// Returns the lowest unused number from 2 upwards: with 2, 3 and 5 taken it gives 4. The lookup
// uses the key padded to its full width, while the result is unpadded. Hiding of deleted rows is
// switched back on before returning.
QString TLoadManager::NextFreeLoadKey() {
  LoadManagerNeighbours& neighbours = LoadNeighbours();
  // Keys of rows marked deleted count as used.
  neighbours.SetHideDeleted(false);
  int number = 2;
  while (neighbours.Location().LocateLoad(core::LeftJustify(QString::number(number), kCurveKeyWidth))) ++number;
  neighbours.SetHideDeleted(true);
  return QString::number(number);
}

QString TLoadManager::NextFreeHeatSourceKey() {
  LoadManagerNeighbours& neighbours = LoadNeighbours();
  neighbours.SetHideDeleted(false);
  int number = 2;
  // The letter takes one place, so the number is padded to one less and the whole key keeps its
  // width. The first candidate is H2.
  auto key = [](int n) { return QStringLiteral("H") + core::LeftJustify(QString::number(n), kCurveKeyWidth - 1); };
  while (neighbours.Location().LocateHeatSource(key(number))) ++number;
  neighbours.SetHideDeleted(true);
  return key(number).trimmed();
}

// Writes the curve and its portions, or throws with the stored curve kept. Access and the server
// rely on the transaction; xBase has none, so new portions are written first, old ones are deleted
// last, and the catch block removes what was added. The dialog's controls and NewMode change only
// after the commit.
bool TLoadManager::SaveCurve() {
  LoadManagerNeighbours& neighbours = LoadNeighbours();
  tables::TDBBaseEngine& engine = neighbours.Engine();
  tables::TRecordLocation& location = neighbours.Location();
  const bool xbase = engine.GetKind() == tables::XBaseKind;
  CurveRow curve(engine, LoadMode);
  tables::TDBWriterStampedTable& curves = curve.Table();
  tables::TDBBaseTableDayWin& days = *engine.DayWin;
  tables::TDBBaseTableShapeWin& shapes = *engine.ShapeWin;
  const QString title = Edit_TitleOfLoad->text();
  // The tooltip of the title field holds the title as last stored, so comparing with it reveals a
  // renaming.
  const bool titleModified = title != Edit_TitleOfLoad->toolTip();
  const QString user = neighbours.CurrentUserId();
  const bool newCurve = NewMode;
  // 1.
  if (xbase) curves.SetOrder(0);
  // Done before a key is chosen, so that curves added by others are seen when looking for a free
  // one.
  if (newCurve && xbase && neighbours.CheckTableChangedByOthers(curves, false)) neighbours.ReopenTables();

  // Declared outside the try block, so it outlives the catch block and rolls back when the
  // exception leaves the function.
  CurveTransaction transaction(curves);
  QString key;
  std::vector<int> oldPortions;
  std::vector<int> newPortions;
  bool curveAppended = false;
  int curveRecord = 0;
  try {
    if (newCurve) {
      // 2.
      key = LoadMode ? NextFreeLoadKey() : NextFreeHeatSourceKey();
      if (xbase) curves.SetOrder(0);
      curves.Append();
      curve.SetTitle(title);
      curve.SetKey(key);
      // Import data belongs to loads only; for a heat source Load() would be null.
      if (LoadMode && !ImportFileName.isEmpty()) {
        curve.Load()->SetFname(ImportFileName);
        curve.Load()->SetStartDate(ImportStartDate);
        curve.Load()->SetBaseAmps(NormalisingCurrent);
      }
      if (!LoadMode) curve.Heat()->SetHeorte(ShapeTypeCB->currentIndex());
      if (xbase && neighbours.SharedDatabaseMode()) {
        curves.SetLockedBy(user);
        curves.SetLockTStamp(core::DateToStr(QDate::currentDate()));
      }
      curves.SetUserId(user);
      curves.SetAlteredOn(core::WriteTimeText());
      PostRow(curves);
      curveAppended = true;
      // Record numbers are used on xBase only; the other kinds carry 0.
      curveRecord = xbase ? curves.RecNo() : 0;
    } else {
      // 3.
      const QString chosen = CB_ListOfAllLoads->currentText();
      const QString padded = core::LeftJustify(chosen, kCurveTitleWidth);
      if (!(LoadMode ? location.LocateLoadByTitle(padded) : location.LocateHeatSourceByTitle(padded)))
        throw std::runtime_error("The curve \"" + chosen.toStdString() + "\" is no longer stored");
      // The stored key is kept, so a renamed curve stays linked to its portions.
      key = curve.Key();
      curveRecord = xbase ? curves.RecNo() : 0;
      if (xbase) {
        // The old portions go only once the new ones are written.
        if (location.LocateDayPortionsOfLoad(core::LeftJustify(key.toUpper(), kCurveKeyWidth)))
          for (; !days.Eof() && days.GetKeyLoad().trimmed().compare(key, Qt::CaseInsensitive) == 0; days.MoveBy(1))
            oldPortions.push_back(days.RecNo());
      } else {
        // Here the old portions can go at once, because a rollback would bring them back.
        days.RemoveLoadPortions(key);
      }
    }
    // 4.
    for (int k = 0; k < LB_ListOfShapeForLoad->count(); ++k) {
      const QString shapeTitle = ShapeTitleOfPortion(LB_ListOfShapeForLoad->item(k)->text());
      // A missing shape ends the whole save. Leaving out its portion would store a different curve
      // from the one on the screen.
      if (!location.LocateShapeByTitle(shapeTitle))
        throw std::runtime_error("The shape \"" + shapeTitle.trimmed().toStdString() +
                                 "\" is no longer in the shape library");
      const QString shapeKey = shapes.GetKeyShape().trimmed();
      days.Append();
      days.SetKeyLoad(key);
      days.SetKeyShape(shapeKey);
      days.SetSf(ScalingFactors.value(k).toDouble());
      // The order is stored as text counting from 0, so seven portions get "0" to "6".
      days.SetOrderNo(QString::number(k));
      PostRow(days);
      // Noted only after a successful post, so the catch block deletes just the rows that were
      // really written.
      if (xbase) newPortions.push_back(days.RecNo());
    }
    if (!newCurve) {
      // The row changes once its new portions are written.
      if (xbase) curves.SetRecNo(curveRecord);
      curves.Edit();
      curve.SetKey(key);
      curve.SetTitle(title);
      if (!LoadMode) curve.Heat()->SetHeorte(ShapeTypeCB->currentIndex());
      if (neighbours.SharedDatabaseMode()) {
        curves.SetLockedBy(user);
        curves.SetLockTStamp(core::WriteTimeText());
      }
      PostRow(curves);
    }
    // Must follow the last write that can throw. Until here both sets of portions exist on xBase,
    // and a failure removes only the new one.
    if (xbase) MarkPortionsDeleted(days, oldPortions);
    transaction.Commit();
  } catch (...) {
    if (xbase) {
      // Only what this save wrote goes; the stored portions stay.
      MarkPortionsDeleted(days, newPortions);
      if (curveAppended) {
        curves.SetRecNo(curveRecord);
        curves.Delete();
      }
    }
    // Passed on to the caller after the xBase cleanup. NewMode and the import data are untouched,
    // so the same curve can be saved again.
    throw;
  }
  // 5.
  if (xbase) {
    curves.MarkModified();
    days.MarkModified();
    neighbours.ReopenTables();
    // Reopening loses the position in the table, so the saved curve is made current again by its
    // record number.
    curves.SetRecNo(curveRecord);
  }
  // 6.
  UpdateNavigatorTree(key, newCurve);
  // 7.
  if (newCurve) {
    // The three combo boxes run in parallel: one index gives a curve's title, record number and
    // key, so an entry must be added to all of them.
    CB_ListOfAllLoads->addItem(title);
    LoadsRecnoCB->addItem(QString::number(curveRecord));
    LoadsIdCB->addItem(key);
    CB_ListOfAllLoads->setCurrentIndex(CB_ListOfAllLoads->count() - 1);
    QString holder;
    neighbours.LockCurve(CurveTableName(), key, curveRecord, holder);
    CB_ListOfAllLoads->update();
    SetAccessMode(false, user);
    // The next save now takes the branch for a stored curve. The import data is cleared with it,
    // or the next new load would be stored with this one's file and date.
    NewMode = false;
    ImportFileName.clear();
    ImportStartDate.clear();
  } else if (titleModified) {
    // The next save finds the row by this text, so it has to follow the stored title.
    CB_ListOfAllLoads->setItemText(CB_ListOfAllLoads->currentIndex(), title);
  }
  // 8.
  Edit_TitleOfLoad->setToolTip(title);
  // 9.
  DrawCurve();
  SetModified(false);
  return true;
}

// Has to run before SaveCurve sets the tooltip to the new title, since the old title is read from
// there. Portion texts are passed in list order, along with the largest factor.
void TLoadManager::UpdateNavigatorTree(const QString& key, bool newCurve) {
  CurveNodeUpdate update;
  update.newCurve = newCurve;
  update.key = key;
  update.oldTitle = Edit_TitleOfLoad->toolTip();
  update.title = Edit_TitleOfLoad->text();
  for (int k = 0; k < LB_ListOfShapeForLoad->count(); ++k) update.portions << LB_ListOfShapeForLoad->item(k)->text();
  update.largestFactor = GetLargestScalingFactor();
  LoadNeighbours().UpdateCurveTree(update);
}

}  // namespace velcor::loads
