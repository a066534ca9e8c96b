// The append of another database into the current one: the command on the
// Utilities page and the merge of the library kinds, row by row.
#include <QtCore/QDir>
#include <QtWidgets/QApplication>
#include <algorithm>
#include <stdexcept>

#include "platform/os/registry.h"
#include "platform/ui/cursors.h"
#include "platform/ui/message_service.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/folders.h"
#include "velcor/core/records/cable_record.h"
#include "velcor/core/variant_values.h"
#include "velcor/navigator/ui/merge_form.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/navigator_library_windows.h"
#include "velcor/navigator/ui/navigator_neighbours.h"
#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/day_portion_table.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table_cables.h"
#include "velcor/tables/db_base_table_study.h"
#include "velcor/tables/heat_source_table.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/record_location.h"
#include "velcor/tables/shape_table.h"
#include "velcor/tables/table_kind.h"

namespace velcor::navigator {

namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

constexpr char kAppendPathKey[] = "Software\\Quom\\Velcor\\Append database path";
constexpr int kKeyWidth = 10;
constexpr int kTitleWidth = 60;
constexpr int kShapeSteps = 24;

void Say(const QString& text) { platform::ui::ShowMessageText(MessageKind::Plain, MessageButtons::Ok, text); }

tables::TRecordLocation& Target() { return NavigatorNeighboursService()->Location(); }

QString Padded(const QString& key) { return core::LeftJustify(key.trimmed().toUpper(), kKeyWidth); }
QString PaddedTitle(const QString& title) { return core::LeftJustify(title.toUpper(), kTitleWidth); }

// Every column both tables store, from the source's current row into the
// target's new one.
void CopyCommonColumns(const tables::TDBBaseTable& source, tables::TDBBaseTable& target) {
  for (const tables::Column& column : target.Catalogue()->Columns())
    if (target.Stores(column.name) && source.Stores(column.name))
      target.SetColumnValue(column.name, source.GetColumnValue(column.name));
}

// On the SQL backends a table shows the rows of its last select.
void SelectEveryRow(tables::TDBBaseTable& table) {
  if (table.GetKind() == tables::XBaseKind) return;
  if (auto* loads = dynamic_cast<tables::TDBBaseTableLoadWin*>(&table)) loads->SelectAll();
  if (auto* days = dynamic_cast<tables::TDBBaseTableDayWin*>(&table)) days->SelectAll();
  if (auto* shapes = dynamic_cast<tables::TDBBaseTableShapeWin*>(&table)) shapes->SelectAll();
  if (auto* sources = dynamic_cast<tables::TDBBaseTableHeatSource*>(&table)) sources->SelectAll();
  if (auto* cables = dynamic_cast<tables::TDBBaseTableCables*>(&table)) cables->SelectAll();
}

bool WholeNumber(const QString& text, long long& value) {
  bool whole = false;
  value = text.trimmed().toLongLong(&whole);
  return whole && !text.trimmed().isEmpty();
}

// One day portion: its scale factor, order and the curve of its shape.
struct DayPortion {
  QString keyShape;
  double sf = 0.0;
  QString orderNo;
};

QString Curve(const tables::TDBBaseTableShapeWin& shapes) {
  QStringList steps;
  for (int n = 0; n < kShapeSteps; ++n)
    steps << QString::number(shapes.GetT(n), 'g', 12) << QString::number(shapes.GetI(n), 'g', 12);
  return steps.join(u' ');
}

bool HasSharedRights() {
  NavigatorNeighbours& neighbours = *NavigatorNeighboursService();
  if (!neighbours.SharedDatabaseMode()) return true;
  for (const char* name : {"STUDYHED", "CABLES", "DUCTBANK", "HEATLIB", "LOADWIN", "SHAPEWIN"})
    if (neighbours.AccessRightOfDatabase(QLatin1String(name)) != 1) return false;
  return true;
}

}  // namespace

void TNavigatorForm::CreateAppendControls() {
  CreateTargetFolderGroup({&UtilitiesAppendGroupBox, &AppendEdit, &AppendBrowseButton, &AppendApplyButton},
                          QStringLiteral("Append this database to the current directory"), QStringLiteral("Append"),
                          276, kAppendPathKey);
  connect(AppendApplyButton, &QPushButton::clicked, this, [this] { MergeButtonClick(); });
  connect(AppendBrowseButton, &QPushButton::clicked, this, [this] { AppendBrowseButtonClick(); });
}

void TNavigatorForm::MergeButtonClick() {
  const QString folder = AppendEdit->text();
  if (!CheckNotWorkingDirectory(folder)) return;
  if (!QDir(folder).exists()) {
    platform::ui::ShowNumberedMessage(MessageKind::Information, MessageButtons::Ok, 1332, folder);
    return;
  }
  // A source of the other backend kind is no database this one can read.
  const bool xbase = NavigatorNeighboursService()->Engine()->GetKind() == tables::XBaseKind;
  const bool sameKind = xbase ? core::FolderHasXBaseDatabase(core::AddTrailingBackslash(folder))
                              : core::FileExists(core::AddTrailingBackslash(folder) + QStringLiteral("VelcorData.mdb"));
  if (!HasDatabaseFiles(folder) || !sameKind) {
    Say(QStringLiteral("No Velcor databases found! Select another directory please..."));
    return;
  }
  // Every shared table is written: each right is needed in full.
  if (!HasSharedRights()) {
    ShowAccessDeniedMessage(QStringLiteral("items"), 1261);
    return;
  }
  {
    TMergeForm dialog(folder, this);
    dialog.exec();
  }
  platform::os::Registry registry;
  registry.CreateKey(kAppendPathKey);
  registry.WriteString(kAppendPathKey, "", folder.toStdString());
}

tables::TDBBaseEngine& TMergeForm::Engine() const { return *NavigatorNeighboursService()->Engine(); }

void TMergeForm::ReadHighestKeys() {
  tables::TDBBaseEngine& engine = Engine();
  HighestShapeKey.clear();
  long long highest = 0, value = 0;
  bool first = true;
  SelectEveryRow(*engine.ShapeWin);
  for (engine.ShapeWin->First(); !engine.ShapeWin->Eof(); engine.ShapeWin->MoveBy(1)) {
    const QString key = engine.ShapeWin->GetKeyShape().trimmed();
    if (first || (WholeNumber(key, value) && value > highest)) {
      HighestShapeKey = key;
      highest = WholeNumber(key, value) ? value : 0;
      first = false;
    }
  }
  highest = 1;
  SelectEveryRow(*engine.LoadWin);
  for (engine.LoadWin->First(); !engine.LoadWin->Eof(); engine.LoadWin->MoveBy(1))
    if (WholeNumber(engine.LoadWin->GetKeyLoad(), value) && value > highest) highest = value;
  HighestLoadKey = QString::number(highest);
  highest = 1;
  SelectEveryRow(*engine.HeatSource);
  for (engine.HeatSource->First(); !engine.HeatSource->Eof(); engine.HeatSource->MoveBy(1)) {
    const QString key = engine.HeatSource->GetHeatSrcId().trimmed();
    if (key.startsWith(u'H') && WholeNumber(key.mid(1), value) && value > highest) highest = value;
  }
  HighestHeatSourceKey = QStringLiteral("H") + QString::number(highest);
}

void TMergeForm::OpenSourceTables() {
  tables::TDBBaseEngine& engine = Engine();
  std::vector<std::pair<tables::TDBBaseTable*, tables::TDBBaseTable*>> pairs;
  if (CablesCheck->isChecked()) pairs.emplace_back(engine.Cables2, engine.Cables);
  if (HeatSourcesCheck->isChecked()) pairs.emplace_back(engine.HeatSource2, engine.HeatSource);
  if (LoadsCheck->isChecked()) pairs.emplace_back(engine.LoadWin2, engine.LoadWin);
  if (LoadsCheck->isChecked() || HeatSourcesCheck->isChecked()) pairs.emplace_back(engine.DayWin2, engine.DayWin);
  if (LoadsCheck->isChecked() || HeatSourcesCheck->isChecked() || ShapesCheck->isChecked())
    pairs.emplace_back(engine.ShapeWin2, engine.ShapeWin);
  const bool xbase = engine.GetKind() == tables::XBaseKind;
  if (!xbase) engine.Study2->SetDataPath(SourceFolder);
  for (auto [source, target] : pairs) {
    if (xbase) {
      auto component = std::make_unique<tables::ApolloTable>();
      const tables::ApolloTable* current = target->GetXBaseApolloTableConnect();
      component->DatabaseName = core::AddTrailingBackslash(SourceFolder);
      component->TableName = current ? current->TableName : target->GetTableName();
      component->TableType = current ? current->TableType : QStringLiteral("NTX");
      source->SetXBaseApolloTableConnect(component.get());
      SourceTables.push_back({source, std::move(component)});
    } else {
      SourceTables.push_back({source, nullptr});
    }
    source->Open();
    SelectEveryRow(*source);
  }
}

void TMergeForm::CloseSourceTables() {
  for (SourceBinding& binding : SourceTables) {
    binding.table->Close();
    if (binding.component) binding.table->SetXBaseApolloTableConnect(nullptr);
  }
  SourceTables.clear();
}

void TMergeForm::OkButtonClick() {
  const bool xbase = Engine().GetKind() == tables::XBaseKind;
  // A source without load tables of its own gets the missing ones empty;
  // one that is there keeps its rows.
  if (xbase) {
    tables::TDBBaseEngine& engine = Engine();
    for (tables::TDBBaseTable* table : {static_cast<tables::TDBBaseTable*>(engine.LoadWin),
                                        static_cast<tables::TDBBaseTable*>(engine.DayWin),
                                        static_cast<tables::TDBBaseTable*>(engine.ShapeWin)}) {
      const QString file = core::AddTrailingBackslash(SourceFolder) + table->GetTableName();
      if (!core::FileExists(file)) table->CopyStructure(file);
    }
  }
  AppendedExecutions = AppendedCables = AppendedDuctbanks = AppendedHeatSources = AppendedLoads = AppendedShapes = 0;
  {
    platform::ui::HourglassCursor hourglass;
    try {
      OpenSourceTables();
      if (CablesCheck->isChecked()) AppendCables();
      if (HeatSourcesCheck->isChecked()) AppendHeatSources();
      if (LoadsCheck->isChecked()) AppendLoads();
      if (ShapesCheck->isChecked()) AppendShapes();
    } catch (...) {
      CloseSourceTables();
      throw;
    }
    CloseSourceTables();
    for (tables::TDBBaseTable* table : {static_cast<tables::TDBBaseTable*>(Engine().Cables),
                                        static_cast<tables::TDBBaseTable*>(Engine().HeatSource),
                                        static_cast<tables::TDBBaseTable*>(Engine().LoadWin),
                                        static_cast<tables::TDBBaseTable*>(Engine().ShapeWin)})
      table->MarkModified();
    if (auto* navigator = qobject_cast<TNavigatorForm*>(parentWidget())) navigator->ClearTreeBuiltFlags();
  }
  if (AppendedExecutions + AppendedCables + AppendedDuctbanks + AppendedHeatSources + AppendedLoads + AppendedShapes <
      1)
    platform::ui::ShowNumberedMessage(MessageKind::Information, MessageButtons::Ok, 1258);
  else
    platform::ui::ShowNumberedMessage(MessageKind::Information, MessageButtons::Ok, 1257, AppendedExecutions,
                                      AppendedCables, AppendedDuctbanks, AppendedHeatSources, AppendedLoads,
                                      AppendedShapes);
  accept();
}

// --- Cables.

void TMergeForm::AppendCables() {
  tables::TDBBaseTableCables& source = *Engine().Cables2;
  StartKind(QStringLiteral("Append cables..."), source.RecCount());
  // The cable locate seeks in the active order.
  if (Engine().GetKind() == tables::XBaseKind) Engine().Cables->SetOrder(Target().GetCableKeyOrder());
  int done = 0;
  for (source.First(); !source.Eof(); source.MoveBy(1)) {
    AppendCable();
    Gauge->setValue(++done);
  }
}

void TMergeForm::AppendCable() {
  tables::TDBBaseTableCables& source = *Engine().Cables2;
  tables::TDBBaseTableCables& target = *Engine().Cables;
  const QString sourceId = source.GetIdCab().trimmed();
  QString newId = sourceId, newTitle = QStringLiteral(" "), newComments;
  if (Target().LocateCable(Padded(sourceId))) {
    QVariantList sourceRow(kCableRecordSize), targetRow(kCableRecordSize);
    core::CopyCableToVariant(source, sourceRow);
    core::CopyCableToVariant(target, targetRow);
    if (core::VariantArraysEqual(sourceRow, targetRow)) return;
    Say(QStringLiteral("Cable ID ") + sourceId + QStringLiteral(" already exists in the current cables database!"));
    const bool titleEditable = source.GetCabTitle().trimmed() == target.GetCabTitle().trimmed();
    const QString caption = titleEditable ? QStringLiteral("Enter a new cable ID and change the title please...")
                                          : QStringLiteral("Enter a new cable ID please...");
    QString title, comments;
    if (!NavigatorLibraryWindowsService()->AskAppendedCableId(caption, titleEditable, source.GetCabTitle().trimmed(),
                                                              source.GetComments(), newId, title, comments)) {
      Say(QStringLiteral("Cable ") + source.GetCabTitle().trimmed() + QStringLiteral(" not append!"));
      return;
    }
    newId = newId.trimmed();
    if (titleEditable) {
      newTitle = title;
      newComments = comments;
    }
    CableIdChanges.sourceIds << sourceId;
    CableIdChanges.newIds << newId;
    CableIdChanges.newTitles << newTitle;
    CableIdChanges.newComments << newComments;
  }
  target.Append();
  CopyCommonColumns(source, target);
  target.SetIdCab(newId);
  target.SetTag(false);
  if (newId != sourceId && !newTitle.trimmed().isEmpty()) {
    target.SetCabTitle(newTitle);
    target.SetComments(newComments);
  }
  target.Post();
  ++AppendedCables;
}

// --- Shapes.

void TMergeForm::AppendShapes() {
  tables::TDBBaseTableShapeWin& source = *Engine().ShapeWin2;
  StartKind(QStringLiteral("Append shapes..."), source.RecCount());
  int done = 0;
  for (source.First(); !source.Eof(); source.MoveBy(1)) {
    AppendShape();
    Gauge->setValue(++done);
  }
}

QString TMergeForm::AppendShape() {
  tables::TDBBaseTableShapeWin& source = *Engine().ShapeWin2;
  tables::TDBBaseTableShapeWin& target = *Engine().ShapeWin;
  const QString sourceKey = source.GetKeyShape().trimmed();
  if (Target().LocateShapeByTitle(PaddedTitle(source.GetTitle())) && Curve(source) == Curve(target))
    return target.GetKeyShape().trimmed();
  const int mapped = ShapeKeyMap.sourceKeys.indexOf(sourceKey);
  if (mapped >= 0) return ShapeKeyMap.targetKeys[mapped];
  QString newKey = sourceKey;
  if (Target().LocateShape(Padded(sourceKey))) {
    long long n = 0;
    WholeNumber(HighestShapeKey, n);
    ++n;
    while (Target().LocateShape(Padded(QString::number(n)))) ++n;
    newKey = QString::number(n);
    HighestShapeKey = newKey;
  }
  ShapeKeyMap.sourceKeys << sourceKey;
  ShapeKeyMap.targetKeys << newKey;
  target.Append();
  CopyCommonColumns(source, target);
  target.SetKeyShape(newKey);
  target.Post();
  ++AppendedShapes;
  return newKey;
}

// --- Loads and heat sources: their day portions name shapes.

// The day portions of `key` in the current source day-portion table, or in
// the target's when `target`, in their order.
static std::vector<DayPortion> DayPortionsOf(tables::TDBBaseTableDayWin& days, const QString& key, bool target) {
  std::vector<DayPortion> portions;
  if (target) {
    if (!Target().LocateDayPortionsOfLoad(Padded(key))) return portions;
    for (; !days.Eof() && days.GetKeyLoad().trimmed() == key; days.MoveBy(1))
      portions.push_back({days.GetKeyShape().trimmed(), days.GetSf(), days.GetOrderNo().trimmed()});
  } else {
    for (days.First(); !days.Eof(); days.MoveBy(1))
      if (days.GetKeyLoad().trimmed() == key)
        portions.push_back({days.GetKeyShape().trimmed(), days.GetSf(), days.GetOrderNo().trimmed()});
  }
  std::stable_sort(portions.begin(), portions.end(), [](const DayPortion& a, const DayPortion& b) {
    return a.orderNo.toInt() < b.orderNo.toInt();
  });
  return portions;
}

// Positions the source shape table on `key`; false when the source lacks it.
static bool FindSourceShape(tables::TDBBaseTableShapeWin& shapes, const QString& key) {
  for (shapes.First(); !shapes.Eof(); shapes.MoveBy(1))
    if (shapes.GetKeyShape().trimmed() == key) return true;
  return false;
}

bool TMergeForm::SameLoadInBothDatabases(const QString& sourceKey, const QString& targetKey) {
  tables::TDBBaseEngine& engine = Engine();
  const std::vector<DayPortion> theirs = DayPortionsOf(*engine.DayWin2, sourceKey, false);
  const std::vector<DayPortion> ours = DayPortionsOf(*engine.DayWin, targetKey, true);
  if (theirs.size() != ours.size()) return false;
  for (size_t n = 0; n < theirs.size(); ++n) {
    if (theirs[n].sf != ours[n].sf || theirs[n].orderNo != ours[n].orderNo) return false;
    if (!FindSourceShape(*engine.ShapeWin2, theirs[n].keyShape)) return false;
    if (!Target().LocateShape(Padded(ours[n].keyShape))) return false;
    if (Curve(*engine.ShapeWin2) != Curve(*engine.ShapeWin)) return false;
  }
  return true;
}

void TMergeForm::AppendDayPortions(const QString& sourceKey, const QString& newKey) {
  tables::TDBBaseEngine& engine = Engine();
  for (const DayPortion& portion : DayPortionsOf(*engine.DayWin2, sourceKey, false)) {
    // A portion whose shape the source lacks would name nothing.
    if (!FindSourceShape(*engine.ShapeWin2, portion.keyShape)) continue;
    const int mapped = ShapeKeyMap.sourceKeys.indexOf(portion.keyShape);
    const QString shapeKey = mapped >= 0 ? ShapeKeyMap.targetKeys[mapped] : AppendShape();
    engine.DayWin->Append();
    engine.DayWin->SetKeyLoad(newKey);
    engine.DayWin->SetSf(portion.sf);
    engine.DayWin->SetOrderNo(portion.orderNo);
    engine.DayWin->SetTag(false);
    engine.DayWin->SetKeyShape(shapeKey);
    engine.DayWin->Post();
  }
}

void TMergeForm::AppendLoads() {
  tables::TDBBaseTableLoadWin& source = *Engine().LoadWin2;
  SourceLoadKeys.clear();
  for (source.First(); !source.Eof(); source.MoveBy(1)) SourceLoadKeys << source.GetKeyLoad().trimmed();
  StartKind(QStringLiteral("Append loads..."), source.RecCount());
  int done = 0;
  for (source.First(); !source.Eof(); source.MoveBy(1)) {
    AppendLoad();
    Gauge->setValue(++done);
  }
}

void TMergeForm::AppendLoad() {
  tables::TDBBaseTableLoadWin& source = *Engine().LoadWin2;
  tables::TDBBaseTableLoadWin& target = *Engine().LoadWin;
  const QString sourceKey = source.GetKeyLoad().trimmed();
  if (Target().LocateLoadByTitle(PaddedTitle(source.GetTitle()))) {
    const QString found = target.GetKeyLoad().trimmed();
    if (SameLoadInBothDatabases(sourceKey, found)) {
      LoadKeyMap.sourceKeys << sourceKey;
      LoadKeyMap.targetKeys << found;
      return;
    }
  }
  QString newKey = sourceKey;
  if (Target().LocateLoad(Padded(sourceKey))) {
    long long n = HighestLoadKey.toLongLong() + 1;
    while (SourceLoadKeys.contains(QString::number(n))) ++n;
    newKey = QString::number(n);
    HighestLoadKey = newKey;
    LoadKeyMap.sourceKeys << sourceKey;
    LoadKeyMap.targetKeys << newKey;
  }
  target.Append();
  CopyCommonColumns(source, target);
  target.SetKeyLoad(newKey);
  target.SetTag(false);
  target.Post();
  AppendDayPortions(sourceKey, newKey);
  ++AppendedLoads;
}

void TMergeForm::AppendHeatSources() {
  tables::TDBBaseTableHeatSource& source = *Engine().HeatSource2;
  SourceHeatSourceKeys.clear();
  for (source.First(); !source.Eof(); source.MoveBy(1)) SourceHeatSourceKeys << source.GetHeatSrcId().trimmed();
  StartKind(QStringLiteral("Append heat sources..."), source.RecCount());
  int done = 0;
  for (source.First(); !source.Eof(); source.MoveBy(1)) {
    AppendHeatSource();
    Gauge->setValue(++done);
  }
}

void TMergeForm::AppendHeatSource() {
  tables::TDBBaseTableHeatSource& source = *Engine().HeatSource2;
  tables::TDBBaseTableHeatSource& target = *Engine().HeatSource;
  const QString sourceKey = source.GetHeatSrcId().trimmed();
  if (Target().LocateHeatSourceByTitle(PaddedTitle(source.GetTitle())) &&
      SameLoadInBothDatabases(sourceKey, target.GetHeatSrcId().trimmed()))
    return;
  QString newKey = sourceKey;
  if (Target().LocateHeatSource(Padded(sourceKey))) {
    long long n = HighestHeatSourceKey.mid(1).toLongLong() + 1;
    while (SourceHeatSourceKeys.contains(QStringLiteral("H") + QString::number(n))) ++n;
    newKey = QStringLiteral("H") + QString::number(n);
    HighestHeatSourceKey = newKey;
  }
  target.Append();
  CopyCommonColumns(source, target);
  target.SetHeatSrcId(newKey);
  target.SetTag(false);
  target.Post();
  AppendDayPortions(sourceKey, newKey);
  ++AppendedHeatSources;
}

}  // namespace velcor::navigator
