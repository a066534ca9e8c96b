// The copy of one library item into the target: new, clashing with another
// item under its key, or the same item; the day portions of a load or heat
// source with their shapes; and the tag set only so that an execution's item
// would be copied, cleared again.
#include <algorithm>
#include <functional>
#include <vector>

#include "platform/ui/message_service.h"
#include "velcor/core/ductbank_record.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/records/cable_record.h"
#include "velcor/core/variant_values.h"
#include "velcor/navigator/ui/copy_tagged_form.h"
#include "velcor/navigator/ui/copy_tagged_rows.h"
#include "velcor/navigator/ui/navigator_neighbours.h"
#include "velcor/tables/day_portion_table.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table_cables.h"
#include "velcor/tables/ductbank_table.h"
#include "velcor/tables/heat_source_table.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/shape_table.h"

namespace velcor::navigator {


namespace copy_tagged_items_detail {

constexpr int kMostDayPortions = 7;
constexpr int kShapeHours = 24;

// What differs between the library kinds.
struct KindTables {
  tables::TDBBaseTable* source;
  tables::TDBBaseTable* target;
  QString keyColumn;
  QString titleColumn;
  QStringList* copiedKeys;
  QStringList* tempTagged;
  QStringList regularIndexes;
};

struct DayPortion {
  QString keyShape;
  double sf;
  int orderNo;
  bool tag;
};

// The day portions of `key`, in their order.
std::vector<DayPortion> PortionsOf(tables::TDBBaseTableDayWin& days, const QString& key) {
  std::vector<DayPortion> portions;
  for (copy_tagged_detail::ShowAllRows(days); !days.Eof(); days.MoveBy(1))
    if (copy_tagged_detail::SameKey(days.GetKeyLoad(), key))
      portions.push_back({days.GetKeyShape().trimmed(), days.GetSf(), days.GetOrderNo().trimmed().toInt(), days.GetTag()});
  std::stable_sort(portions.begin(), portions.end(),
                   [](const DayPortion& a, const DayPortion& b) { return a.orderNo < b.orderNo; });
  return portions;
}

// The 24 hours of the shape row in hand.
QList<double> HoursOf(const tables::TDBBaseTableShapeWin& shapes) {
  QList<double> hours;
  for (int n = 0; n < kShapeHours; ++n) hours << shapes.GetT(n) << shapes.GetI(n);
  return hours;
}

// Asks for a new key or name until the answer is empty or free in the
// target; the prompt gains a blank on every repeat but the first's.
QString AskFreeName(const QString& caption, const QString& title, bool growing,
                    const std::function<bool(const QString&)>& taken) {
  QString prompt = title.trimmed() + QStringLiteral("  ");
  for (;;) {
    QString answer;
    platform::ui::ShowInputBox(caption, prompt, answer);
    answer = answer.trimmed();
    if (answer.isEmpty() || !taken(answer)) return answer;
    if (growing) prompt = title.trimmed() + QStringLiteral("   ");
  }
}

}  // namespace copy_tagged_items_detail


void TCopyTagfrm::CopyCable(QString& key) { CopyItem(ItemKind::Cable, true, key); }
void TCopyTagfrm::CopyDuctbank(QString& key) { CopyItem(ItemKind::Ductbank, true, key); }
void TCopyTagfrm::CopyLoad(QString& key) { CopyItem(ItemKind::Load, true, key); }
void TCopyTagfrm::CopyHeatSource(QString& key) { CopyItem(ItemKind::HeatSource, true, key); }
void TCopyTagfrm::CopyShape(bool ask, QString& key) { CopyItem(ItemKind::Shape, ask, key); }

bool TCopyTagfrm::AskOverwrite(ItemKind kind, const QString& title) {
  if (CopyAnswer == platform::ui::IdAll) return true;
  using platform::ui::MessageButtons;
  using platform::ui::MessageKind;
  const QString shown = title.trimmed();
  if (kind == ItemKind::HeatSource) {
    CopyAnswer = platform::ui::ShowMessageText(
        MessageKind::Confirmation, MessageButtons::YesNoCancelAll,
        QStringLiteral("Heat source '") + shown + QStringLiteral("' and already exist. Overwrite it?"));
  } else {
    const int number = kind == ItemKind::Cable ? 1339 : kind == ItemKind::Ductbank ? 1366 : kind == ItemKind::Load ? 1340 : 1341;
    CopyAnswer = platform::ui::ShowNumberedMessage(MessageKind::Confirmation, MessageButtons::YesNoCancelAll, number, shown);
  }
  return CopyAnswer == platform::ui::IdYes || CopyAnswer == platform::ui::IdAll;
}

bool TCopyTagfrm::SameCurveInBoth(const QString& sourceKey, const QString& targetKey) {
  tables::TDBBaseEngine& engine = Engine();
  const std::vector<copy_tagged_items_detail::DayPortion> theirs = copy_tagged_items_detail::PortionsOf(*engine.DayWin, sourceKey);
  const std::vector<copy_tagged_items_detail::DayPortion> ours = copy_tagged_items_detail::PortionsOf(*engine.DayWin2, targetKey);
  if (theirs.size() != ours.size()) return false;
  for (std::size_t n = 0; n < theirs.size(); ++n) {
    // A factor scales the computed current as much as the shape does.
    if (theirs[n].sf != ours[n].sf) return false;
    if (!copy_tagged_detail::FindRow(*engine.ShapeWin, QStringLiteral("KEYSHAPE"), theirs[n].keyShape)) return false;
    if (!copy_tagged_detail::FindRow(*engine.ShapeWin2, QStringLiteral("KEYSHAPE"), ours[n].keyShape)) return false;
    if (copy_tagged_items_detail::HoursOf(*engine.ShapeWin) != copy_tagged_items_detail::HoursOf(*engine.ShapeWin2)) return false;
  }
  return true;
}

void TCopyTagfrm::CopyItem(ItemKind kind, bool ask, QString& key) {
  tables::TDBBaseEngine& engine = Engine();
  copy_tagged_items_detail::KindTables k{};
  switch (kind) {
    case ItemKind::Cable:
      k = {engine.Cables, engine.Cables2, QStringLiteral("IDCAB"), QStringLiteral("CABTITLE"), &CopiedCableIds,
           &TempTaggedCables, {"CABLE.NTX", "CABLETIT.NTX"}};
      TemporaryIndex(*k.target, "TEMPC.NTX", "IDCAB");
      break;
    case ItemKind::Ductbank:
      k = {engine.Ductbank, engine.Ductbank2, QStringLiteral("DUCTBANKID"), QStringLiteral("DUCTBANK"),
           &CopiedDuctbankIds, &TempTaggedDuctbanks, {"DUCTLIB.NTX", "DUBANKID.NTX"}};
      TemporaryIndex(*k.target, "TEMPDB.NTX", "DUCTBANKID");
      if (IsXBase()) {
        k.target->CreateIndex(QStringLiteral("TEMPDB2.NTX"), QStringLiteral("DUCTBANK"), QString(), false, 0);
        k.target->SetOrder(1);
      }
      break;
    case ItemKind::Load:
      k = {engine.LoadWin, engine.LoadWin2, QStringLiteral("KEYLOAD"), QStringLiteral("TITLE"), &CopiedLoadKeys,
           &TempTaggedLoads, {"LOADKEY.NTX", "LOADTIT.NTX"}};
      TemporaryIndex(*engine.DayWin2, "TEMPD.NTX", "KEYLOAD");
      TemporaryIndex(*engine.ShapeWin2, "TEMPS.NTX", "KEYSHAPE");
      TemporaryIndex(*k.target, "TEMPL.NTX", "KEYLOAD");
      break;
    case ItemKind::HeatSource:
      k = {engine.HeatSource, engine.HeatSource2, QStringLiteral("HEATSRC_ID"), QStringLiteral("TITLE"),
           &CopiedHeatSourceIds, &TempTaggedHeatSources, {"HSRCTIT.NTX", "HSRCKEY.NTX"}};
      TemporaryIndex(*engine.DayWin2, "TEMPD.NTX", "KEYLOAD");
      TemporaryIndex(*engine.ShapeWin2, "TEMPS.NTX", "KEYSHAPE");
      TemporaryIndex(*k.target, "TEMPH.NTX", "HEATSRC_ID");
      break;
    case ItemKind::Shape:
      k = {engine.ShapeWin, engine.ShapeWin2, QStringLiteral("KEYSHAPE"), QStringLiteral("TITLE"), &CopiedShapeKeys,
           nullptr, {"SHAPEKEY.NTX", "SHAPETIT.NTX"}};
      TemporaryIndex(*k.target, "TEMPS.NTX", "KEYSHAPE");
      break;
  }
  tables::TDBBaseTable& source = *k.source;
  tables::TDBBaseTable& target = *k.target;
  const QString sourceKey = source.GetColumnValue(k.keyColumn).toString().trimmed();
  const QString title = source.GetColumnValue(k.titleColumn).toString();
  const auto finish = [&](const QString& targetKey) {
    key = targetKey;
    ClearTemporaryTag(kind);
    DeleteTargetFiles(k.regularIndexes);
  };

  QString newKey = sourceKey, newName;
  bool overwrite = false;
  if (!copy_tagged_detail::FindRow(target, k.keyColumn, sourceKey)) {
    *k.copiedKeys << sourceKey;
  } else if (target.GetColumnValue(k.titleColumn).toString() != title) {
    // Another item holds the key in the target.
    if (kind == ItemKind::Cable) {
      newKey = copy_tagged_items_detail::AskFreeName(QStringLiteral("Enter new cable ID for"), title, true, [&](const QString& id) {
        return copy_tagged_detail::FindRow(target, QStringLiteral("IDCAB"), core::LeftJustify(id, 10));
      });
      if (newKey.isEmpty()) return;
      CopiedCableIds << newKey;
    } else if (kind == ItemKind::Ductbank) {
      newName = copy_tagged_items_detail::AskFreeName(QStringLiteral("Enter new ductbank name for"), title, false, [&](const QString& name) {
        return copy_tagged_detail::FindRow(target, QStringLiteral("DUCTBANK"), core::LeftJustify(name, 20));
      });
      if (newName.isEmpty()) return;
      // The lowest id no row uses, rows marked deleted included.
      if (IsXBase()) target.GetXBaseTable()->SetHideDeleted(false);
      int id = 1;
      while (copy_tagged_detail::FindRow(target, QStringLiteral("DUCTBANKID"), QString::number(id))) ++id;
      if (IsXBase()) target.GetXBaseTable()->SetHideDeleted(true);
      newKey = QString::number(id);
      CopiedDuctbankIds << newKey;
    } else {
      newKey = NextFreeKey(kind);
      *k.copiedKeys << newKey;
    }
  } else {
    // The same item stands in the target.
    if (k.copiedKeys->contains(sourceKey)) return finish(sourceKey);
    *k.copiedKeys << sourceKey;
    bool equal = false;
    if (kind == ItemKind::Cable) {
      QVariantList theirs(kCableRecordSize), ours(kCableRecordSize);
      core::CopyCableToVariant(*engine.Cables, theirs);
      core::CopyCableToVariant(*engine.Cables2, ours);
      equal = core::VariantArraysEqual(theirs, ours);
    } else if (kind == ItemKind::Ductbank) {
      QVariantList theirs(core::kDuctbankRecordItems), ours(core::kDuctbankRecordItems);
      core::CopyDuctbankToVariant(*engine.Ductbank, theirs);
      core::CopyDuctbankToVariant(*engine.Ductbank2, ours);
      equal = core::VariantArraysEqualExceptLastTwo(theirs, ours);
    } else if (kind != ItemKind::Shape) {
      equal = SameCurveInBoth(sourceKey, sourceKey);
      copy_tagged_detail::FindRow(target, k.keyColumn, sourceKey);
    }
    if (equal) return finish(sourceKey);
    if ((kind != ItemKind::Shape || ask) && !AskOverwrite(kind, title)) return finish(sourceKey);
    overwrite = true;
  }

  if (overwrite) {
    target.Edit();
  } else {
    target.Append();
    target.SetColumnValue(QStringLiteral("TAG"), true);
  }
  copy_tagged_detail::CopyColumnsExcept(source, target, {QStringLiteral("TAG")});
  target.SetColumnValue(k.keyColumn, newKey);
  if (!newName.isEmpty()) target.SetColumnValue(QStringLiteral("DUCTBANK"), newName);
  target.Post();
  if (!overwrite && newKey == sourceKey) {
    if (kind == ItemKind::Load) TargetMaxLoadKey = MaxKey(kind);
    if (kind == ItemKind::HeatSource) TargetMaxHeatSourceKey = MaxKey(kind);
    if (kind == ItemKind::Shape) TargetMaxShapeKey = MaxKey(kind);
  }
  if (kind == ItemKind::Load || kind == ItemKind::HeatSource) CopyDayPortions(sourceKey, newKey, overwrite);
  finish(newKey);
}

void TCopyTagfrm::CopyDayPortions(const QString& sourceKey, const QString& targetKey, bool overwrite) {
  tables::TDBBaseEngine& engine = Engine();
  tables::TDBBaseTableDayWin& days = *engine.DayWin2;
  if (overwrite) {
    if (IsXBase()) {
      TemporaryIndex(days, "TEMPD.NTX", "KEYLOAD");
      copy_tagged_detail::RemoveRowsKeepingDeleted(days, [&] { return copy_tagged_detail::SameKey(days.GetKeyLoad(), targetKey); });
      days.CloseIndexes();
    } else {
      copy_tagged_detail::DeleteSqlRows(days, {QStringLiteral("KEYLOAD")}, {targetKey});
    }
  }
  int n = 0;
  for (const copy_tagged_items_detail::DayPortion& portion : copy_tagged_items_detail::PortionsOf(*engine.DayWin, sourceKey)) {
    if (n >= copy_tagged_items_detail::kMostDayPortions) break;
    if (!portion.tag) continue;
    // A portion whose shape the data folder lacks would name nothing.
    if (!copy_tagged_detail::FindRow(*engine.ShapeWin, QStringLiteral("KEYSHAPE"), portion.keyShape)) continue;
    QString shapeKey = portion.keyShape;
    CopyShape(false, shapeKey);
    days.Append();
    days.SetKeyLoad(targetKey);
    days.SetOrderNo(QString::number(n));
    days.SetSf(portion.sf);
    days.SetKeyShape(shapeKey);
    days.SetTag(false);
    days.Post();
    ++n;
  }
  DeleteTargetFiles({QStringLiteral("DAYSHAPE.NTX"), QStringLiteral("DAYLOAD.NTX"), QStringLiteral("DAYBOTH.NTX")});
}

void TCopyTagfrm::ClearTemporaryTag(ItemKind kind) {
  tables::TDBBaseEngine& engine = Engine();
  tables::TDBBaseTable* source = nullptr;
  QStringList* tagged = nullptr;
  QString keyColumn;
  switch (kind) {
    case ItemKind::Cable: source = engine.Cables, tagged = &TempTaggedCables, keyColumn = QStringLiteral("IDCAB"); break;
    case ItemKind::Ductbank:
      source = engine.Ductbank, tagged = &TempTaggedDuctbanks, keyColumn = QStringLiteral("DUCTBANKID");
      break;
    case ItemKind::Load: source = engine.LoadWin, tagged = &TempTaggedLoads, keyColumn = QStringLiteral("KEYLOAD"); break;
    case ItemKind::HeatSource:
      source = engine.HeatSource, tagged = &TempTaggedHeatSources, keyColumn = QStringLiteral("HEATSRC_ID");
      break;
    case ItemKind::Shape: return;
  }
  if (IsXBase()) {
    if (!tagged->contains(QString::number(source->RecNo()))) return;
    source->Edit();
  } else {
    const QString key = source->GetColumnValue(keyColumn).toString();
    source->EditPartial();
    source->SetColumnValue(keyColumn, key);
  }
  source->SetColumnValue(QStringLiteral("TAG"), false);
  source->Post();
}

}  // namespace velcor::navigator
