// The append of another database into the current one: the command on the
// Utilities page and the merge of the library kinds, row by row.
#include <QtCore/QDir>
#include <QtWidgets/QApplication>
#include <algorithm>
#include <stdexcept>

#include "platform/os/registry.h"
#include "platform/sql/access_connection.h"
#include "platform/ui/cursors.h"
#include "platform/ui/message_service.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/folders.h"
#include "velcor/core/data/library_comparisons.h"
#include "velcor/core/ductbank_record.h"
#include "velcor/core/records/cable_record.h"
#include "velcor/core/variant_values.h"
#include "velcor/navigator/ui/append_rows.h"
#include "velcor/navigator/ui/data_folder_neighbours.h"
#include "velcor/navigator/ui/merge_form.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/navigator_library_windows.h"
#include "velcor/navigator/ui/navigator_neighbours.h"
#include "velcor/navigator/ui/old_load_conversion.h"
#include "velcor/navigator/ui/study_command_neighbours.h"
#include "velcor/navigator/ui/unfinished_copy.h"
#include "velcor/tables/alsss_table.h"
#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/day_portion_table.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table_cables.h"
#include "velcor/tables/db_base_table_study.h"
#include "velcor/tables/calctype_table.h"
#include "velcor/tables/ductbank_table.h"
#include "velcor/tables/heat_source_table.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/undelete_table.h"
#include "velcor/tables/record_location.h"
#include "velcor/tables/shape_table.h"
#include "velcor/tables/table_kind.h"
#include "velcor/tables/transien_table.h"

namespace velcor::navigator {

namespace append_library_detail {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;
using namespace append_rows;

// Checks a chosen folder, then copies its database's rows into the open one. MergeButtonClick runs
// the dialog; OkButtonClick opens the source through the engine's second table objects, whose
// names end in 2, and appends kind by kind. Each row is compared with the target first: an
// identical one is skipped, and one whose key is taken gets another. Key changes go into lists on
// the form, which is why studies come last, after the libraries they name. CloseSourceTables ends
// both the normal and the failing path.
constexpr char kAppendPathKey[] = "Software\\Quom\\Velcor\\Append database path";

void Say(const QString& text) { platform::ui::ShowMessageText(MessageKind::Plain, MessageButtons::Ok, text); }

// On the SQL backends a table shows the rows of its last select.
void SelectEveryRow(tables::TDBBaseTable& table) {
  if (table.GetKind() == tables::XBaseKind) return;
  // These kinds have a select of their own; a table of another kind falls through to the plain
  // select built from its catalogue name.
  if (auto* study = dynamic_cast<tables::TDBBaseTableStudy*>(&table)) {
    study->SelectAllById();
  } else if (auto* loads = dynamic_cast<tables::TDBBaseTableLoadWin*>(&table)) {
    loads->SelectAll();
  } else if (auto* days = dynamic_cast<tables::TDBBaseTableDayWin*>(&table)) {
    days->SelectAll();
  } else if (auto* shapes = dynamic_cast<tables::TDBBaseTableShapeWin*>(&table)) {
    shapes->SelectAll();
  } else if (auto* sources = dynamic_cast<tables::TDBBaseTableHeatSource*>(&table)) {
    sources->SelectAll();
  } else {
    table.SetSQL(QStringLiteral("Select * from ") + table.Catalogue()->TableName());
    table.ExecSQL();
  }
}

// Reads a key as a number after trimming: " 12 " gives 12, while "A7" or a blank returns false and
// leaves value at 0. Callers that compare value test the result first.
bool WholeNumber(const QString& text, long long& value) {
  bool whole = false;
  value = text.trimmed().toLongLong(&whole);
  return whole && !text.trimmed().isEmpty();
}

// One day portion of a source load: its shape, scale factor and order.
struct DayPortion {
  QString keyShape;
  double sf = 0.0;
  QString orderNo;
};

bool HasSharedRights() {
  NavigatorNeighbours& neighbours = *NavigatorNeighboursService();
  // Outside shared database mode there are no rights to ask for; within it, one table of the six
  // without right 1 refuses the whole append, whichever kinds the user would tick.
  if (!neighbours.SharedDatabaseMode()) return true;
  for (const char* name : {"STUDYHED", "CABLES", "DUCTBANK", "HEATLIB", "LOADWIN", "SHAPEWIN"})
    if (neighbours.AccessRightOfDatabase(QLatin1String(name)) != 1) return false;
  return true;
}

}  // namespace append_library_detail

using namespace append_library_detail;

void TNavigatorForm::CreateAppendControls() {
  CreateTargetFolderGroup({&UtilitiesAppendGroupBox, &AppendEdit, &AppendBrowseButton, &AppendApplyButton},
                          QStringLiteral("Append this database to the current directory"), QStringLiteral("Append"),
                          276, kAppendPathKey);
  connect(AppendApplyButton, &QPushButton::clicked, this, [this] { MergeButtonClick(); });
  connect(AppendBrowseButton, &QPushButton::clicked, this, [this] { AppendBrowseButtonClick(); });
}

void TNavigatorForm::MergeButtonClick() {
  const QString folder = AppendEdit->text();
  // The checks run before the dialog exists, so a refused folder opens no source table and does
  // not replace the remembered path.
  if (!CheckNotWorkingDirectory(folder)) return;
  if (!QDir(folder).exists()) {
    platform::ui::ShowNumberedMessage(MessageKind::Information, MessageButtons::Ok, 1332, folder);
    return;
  }
  // A backup or copy that did not finish holds no database to take rows from.
  if (SayWhenUnfinished(folder)) return;
  // A source of the other backend kind is no database this one can read.
  const bool xbase = NavigatorNeighboursService()->Engine()->GetKind() == tables::XBaseKind;
  // An xBase program looks for xBase tables in the folder, an Access one for the single database
  // file.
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
  // The folder is remembered whatever the dialog returned, a cancel included.
  platform::os::Registry registry;
  registry.CreateKey(kAppendPathKey);
  registry.WriteString(kAppendPathKey, "", folder.toStdString());
}

tables::TDBBaseEngine& TMergeForm::Engine() const { return *NavigatorNeighboursService()->Engine(); }

// Finds where new keys start for shapes, loads and heat sources by walking the whole target table
// of each. It runs when the dialog is shown; during the run the append methods move these values
// on as they hand out keys.
void TMergeForm::ReadHighestKeys() {
  tables::TDBBaseEngine& engine = Engine();
  HighestShapeKey.clear();
  long long highest = 0, value = 0;
  bool first = true;
  SelectEveryRow(*engine.ShapeWin);
  for (engine.ShapeWin->First(); !engine.ShapeWin->Eof(); engine.ShapeWin->MoveBy(1)) {
    const QString key = engine.ShapeWin->GetKeyShape().trimmed();
    // The first row is taken whatever its key, then only larger numbers replace it. Keys "A1",
    // "5", "3" give "A1" with highest 0, then "5", and "3" changes nothing. An empty table leaves
    // the key empty, and AppendShape then counts from 1.
    if (first || (WholeNumber(key, value) && value > highest)) {
      HighestShapeKey = key;
      highest = WholeNumber(key, value) ? value : 0;
      first = false;
    }
  }
  // Loads and heat sources start at 1 even when the table is empty, so the first key handed out is
  // 2 or H2. Text that is no number is passed over.
  highest = 1;
  SelectEveryRow(*engine.LoadWin);
  for (engine.LoadWin->First(); !engine.LoadWin->Eof(); engine.LoadWin->MoveBy(1))
    if (WholeNumber(engine.LoadWin->GetKeyLoad(), value) && value > highest) highest = value;
  HighestLoadKey = QString::number(highest);
  highest = 1;
  SelectEveryRow(*engine.HeatSource);
  for (engine.HeatSource->First(); !engine.HeatSource->Eof(); engine.HeatSource->MoveBy(1)) {
    const QString key = engine.HeatSource->GetHeatSrcId().trimmed();
    // Only keys of the form H and a number count: "H12" gives 12, while "12" or "HX" is ignored.
    if (key.startsWith(u'H') && WholeNumber(key.mid(1), value) && value > highest) highest = value;
  }
  HighestHeatSourceKey = QStringLiteral("H") + QString::number(highest);
}


void TMergeForm::OpenSourceTables() {
  tables::TDBBaseEngine& engine = Engine();
  const bool studies = StudiesCheck->isChecked();
  const bool loads = LoadsCheck->isChecked(), heatSources = HeatSourcesCheck->isChecked();
  const bool xbase = engine.GetKind() == tables::XBaseKind;
  // Source and target objects are paired here, since a source table takes its name, and on xBase
  // its type, from its target. Only the tables the ticked kinds need are opened.
  std::vector<std::pair<tables::TDBBaseTable*, tables::TDBBaseTable*>> pairs;
  if (CablesCheck->isChecked()) pairs.emplace_back(engine.Cables2, engine.Cables);
  if (DuctbanksCheck->isChecked()) pairs.emplace_back(engine.Ductbank2, engine.Ductbank);
  if (heatSources) pairs.emplace_back(engine.HeatSource2, engine.HeatSource);
  if (loads) pairs.emplace_back(engine.LoadWin2, engine.LoadWin);
  // Loads and heat sources both keep their day portions in DayWin, and those portions name shapes.
  // Either kind therefore needs both tables, even with the Shapes box unticked.
  if (loads || heatSources) pairs.emplace_back(engine.DayWin2, engine.DayWin);
  if (loads || heatSources || ShapesCheck->isChecked()) pairs.emplace_back(engine.ShapeWin2, engine.ShapeWin);
  if (studies) {
    pairs.emplace_back(engine.Study2, engine.Study);
    pairs.emplace_back(engine.StudCab2, engine.StudCab);
    pairs.emplace_back(engine.Calctype2, engine.Calctype);
    pairs.emplace_back(engine.Transien2, engine.Transien);
    pairs.emplace_back(engine.Alsss2, engine.Alsss);
    if (!xbase) {
      pairs.emplace_back(engine.TableObject(engine.CablesInstallation2), engine.TableObject(engine.CablesInstallation));
      pairs.emplace_back(engine.TableObject(engine.MultipleLayerInstallation2),
                         engine.TableObject(engine.MultipleLayerInstallation));
    }
  }
  // Access: the second connection serves the source database for the run.
  if (!xbase) engine.Study2->SetDataPath(SourceFolder);
  for (auto [source, target] : pairs) OpenSourceTable(*source, *target);
  // The indexes are built on the tables just opened, so this cannot come before the loop.
  if (xbase) PrepareSourceIndexes();
}

void TMergeForm::OpenSourceTable(tables::TDBBaseTable& source, tables::TDBBaseTable& target) {
  if (Engine().GetKind() == tables::XBaseKind) {
    auto component = std::make_unique<tables::ApolloTable>();
    // The target's own component supplies the file name and index type; without one, the table's
    // name and NTX are used.
    const tables::ApolloTable* current = target.GetXBaseApolloTableConnect();
    component->DatabaseName = core::AddTrailingBackslash(SourceFolder);
    component->TableName = current ? current->TableName : target.GetTableName();
    component->TableType = current ? current->TableType : QStringLiteral("NTX");
    // Rows deleted in the source wait there for an undelete: they are not its data.
    component->SetHideDeleted(true);
    // The table gets a bare pointer, while SourceTables owns the component. It has to live there
    // until CloseSourceTables has unbound it.
    source.SetXBaseApolloTableConnect(component.get());
    SourceTables.push_back({&source, std::move(component)});
  } else {
    // No component means there is nothing to unbind at the end, only a table to close.
    SourceTables.push_back({&source, nullptr});
  }
  // The table is listed before it is opened, so if Open throws, CloseSourceTables still reaches it
  // and takes the component off.
  source.Open();
  SelectEveryRow(source);
}

void TMergeForm::PrepareSourceLoadTables() {
  tables::TDBBaseEngine& engine = Engine();
  const QString folder = core::AddTrailingBackslash(SourceFolder);
  bool created = false;
  // Only the missing tables: one that is there keeps its rows.
  for (tables::TDBBaseTable* table : {static_cast<tables::TDBBaseTable*>(engine.LoadWin),
                                      static_cast<tables::TDBBaseTable*>(engine.DayWin),
                                      static_cast<tables::TDBBaseTable*>(engine.ShapeWin)}) {
    const QString file = folder + table->GetTableName();
    if (core::FileExists(file)) continue;
    table->CopyStructure(file);
    created = true;
  }
  // With all three tables present the source has its loads in the current form already. Converting
  // the old ones again would add them a second time.
  if (!created) return;
  tables::TDBBaseTable* bin = engine.TableObject(engine.Undelete);
  if (bin && !core::FileExists(folder + bin->GetTableName())) bin->CopyStructure(folder + bin->GetTableName());
  tables::TDBBaseTableOldLoads* old = engine.OldLoads;
  if (!old || !core::FileExists(folder + old->GetTableName())) return;
  // The source's old loads become its own loads, so they are read and
  // compared like any other; the data folder's tables are left alone.
  const bool wasOpen = old->Active();
  // The old-loads object belongs to the running program and is only borrowed: its folder is noted,
  // pointed at the source for the conversion and put back on both paths below.
  const QString dataFolder = old->GetDatabaseName();
  try {
    old->Close();
    old->SetDatabaseName(folder);
    old->Open();
    OpenSourceTable(*engine.LoadWin2, *engine.LoadWin);
    OpenSourceTable(*engine.DayWin2, *engine.DayWin);
    OpenSourceTable(*engine.ShapeWin2, *engine.ShapeWin);
    ConvertOldLoads({*old, *engine.LoadWin2, *engine.DayWin2, *engine.ShapeWin2, 0});
  } catch (...) {
    // The tables opened for the conversion are closed before the exception goes on, since
    // OkButtonClick calls this method outside its own try block.
    CloseSourceTables();
    old->Close();
    old->SetDatabaseName(dataFolder);
    throw;
  }
  // OpenSourceTables binds the same three objects again with new components, so these must be
  // released first.
  CloseSourceTables();
  old->Close();
  old->SetDatabaseName(dataFolder);
  if (wasOpen) old->Open();
}

void TMergeForm::PrepareSourceIndex(tables::TDBBaseTable& table, const char* file, const char* expression, int option,
                                    bool always) {
  const QString name = QString::fromLatin1(file);
  // An index file already there is reused unless `always` asks for a new one. Building it needs
  // the table for itself, hence the close, exclusive open, build, and reopening as shared.
  if (always || !core::FileExists(core::AddTrailingBackslash(SourceFolder) + name)) {
    table.Close();
    table.SetExclusive(true);
    table.Open();
    table.CreateIndex(name, QString::fromLatin1(expression), QString(), false, option);
    table.CloseIndexes();
    table.Close();
    table.SetExclusive(false);
    table.Open();
  }
  // The order is set on both paths. After a rebuild the table was closed and reopened, so the
  // index has to be opened again before it can lead the reading.
  table.SetOrder(table.OpenIndex(name));
}

// The orders the source's locates and the study loop read in: the load and
// shape keys, and the study, calculation, transient and study-cable rows by
// execution.
void TMergeForm::PrepareSourceIndexes() {
  tables::TDBBaseEngine& engine = Engine();
  // The conditions match those in OpenSourceTables; an index asked for on a table that was not
  // opened there would have no source component behind it.
  const bool loads = LoadsCheck->isChecked() || HeatSourcesCheck->isChecked();
  if (loads) PrepareSourceIndex(*engine.DayWin2, "DAYLOAD.NTX", "upper(KEYLOAD)", 0, false);
  if (loads || ShapesCheck->isChecked()) PrepareSourceIndex(*engine.ShapeWin2, "SHAPEKEY.NTX", "upper(KEYSHAPE)", 1, false);
  if (!StudiesCheck->isChecked()) return;
  // STR sets the number right-aligned in blanks, so within one study execution 2 sorts ahead of
  // 10, which plain digits would turn round.
  const char* byExecution = "IDSTUDY+STR(EXECUNO)";
  PrepareSourceIndex(*engine.Study2, "STDEXEC.NTX", byExecution, 0, false);
  PrepareSourceIndex(*engine.Calctype2, "CALCTYPE.NTX", byExecution, 0, false);
  PrepareSourceIndex(*engine.Transien2, "TRANSIEN.NTX", byExecution, 0, false);
  // This index alone is built anew on each run, even when the file is there.
  PrepareSourceIndex(*engine.StudCab2, "STUDCAB3.NTX", byExecution, 0, true);
}

bool TMergeForm::UpgradeSource() {
  // The update works on the data folder: the source is it for the moment.
  NavigatorNeighbours& program = *NavigatorNeighboursService();
  const QString saved = program.DataFolder();
  program.SetDataFolder(SourceFolder);
  const bool upgraded = DataFolderNeighboursService()->UpgradeXBaseStructure();
  // The program's own folder is back before the result is looked at, so a failed update restores
  // it as well.
  program.SetDataFolder(saved);
  return upgraded;
}

void TMergeForm::CloseSourceTables() {
  for (SourceBinding& binding : SourceTables) {
    binding.table->Close();
    // The table still points at the component, which clear() below destroys, so it is unbound
    // first.
    if (binding.component) binding.table->SetXBaseApolloTableConnect(nullptr);
  }
  SourceTables.clear();
  // The second connection lets the source database go.
  tables::TDBBaseTable* study = Engine().Study2;
  if (study && study->GetKind() == tables::AccessKind && study->ADODataSet) study->ADODataSet->Close();
}

void TMergeForm::OkButtonClick() {
  tables::TDBBaseEngine& engine = Engine();
  const bool xbase = engine.GetKind() == tables::XBaseKind;
  // On xBase, a source folder without this file is brought up to date first, before a source table
  // is opened.
  if (xbase && !core::FileExists(core::AddTrailingBackslash(SourceFolder) + QStringLiteral("VelcorData.MDB")) &&
      !UpgradeSource())
    return;  // the update said why; the dialog stays open
  // This step opens and closes the source load tables itself, so it has to be finished before
  // OpenSourceTables binds them for the run.
  if (xbase) PrepareSourceLoadTables();
  // A form can be run more than once, for instance after an update that was cancelled, so the
  // counts start again at 0.
  AppendedExecutions = AppendedCables = AppendedDuctbanks = AppendedHeatSources = AppendedLoads = AppendedShapes = 0;
  {
    // The inner block ends the hourglass before the summary message appears.
    platform::ui::HourglassCursor hourglass;
    try {
      OpenSourceTables();
      if (CablesCheck->isChecked()) AppendCables();
      if (DuctbanksCheck->isChecked()) AppendDuctbanks();
      // Heat sources and loads bring along the shapes their day portions name. Those are counted
      // as shapes and entered in ShapeKeyMap, so the shapes step further down finds them and does
      // not add them twice.
      if (HeatSourcesCheck->isChecked()) AppendHeatSources();
      if (LoadsCheck->isChecked()) AppendLoads();
      if (ShapesCheck->isChecked()) {
        // The day portions located single shapes in this table. On the SQL backends that can leave
        // a narrower select behind, and the walk would then miss rows.
        SelectEveryRow(*engine.ShapeWin2);
        AppendShapes();
      }
      if (StudiesCheck->isChecked()) AppendStudies();
    } catch (...) {
      // Rows posted before the failure are not taken back here; only the source is released, and
      // the exception goes on.
      CloseSourceTables();
      throw;
    }
    CloseSourceTables();
    // All six tables are marked, whichever kinds were ticked, and the databases are reopened
    // afterwards so the program reads the appended rows.
    for (tables::TDBBaseTable* table :
         {static_cast<tables::TDBBaseTable*>(engine.Cables), static_cast<tables::TDBBaseTable*>(engine.Ductbank),
          static_cast<tables::TDBBaseTable*>(engine.HeatSource), static_cast<tables::TDBBaseTable*>(engine.LoadWin),
          static_cast<tables::TDBBaseTable*>(engine.ShapeWin), static_cast<tables::TDBBaseTable*>(engine.Study)})
      table->MarkModified();
    NavigatorNeighboursService()->ReopenDatabases();
    if (StudiesCheck->isChecked()) StudyCommandNeighboursService()->ReopenStudyTables();
    // Another owner, or none, gives a null pointer here and the tree flags are left as they are.
    if (auto* navigator = qobject_cast<TNavigatorForm*>(parentWidget())) navigator->ClearTreeBuiltFlags();
  }
  if (AppendedExecutions + AppendedCables + AppendedDuctbanks + AppendedHeatSources + AppendedLoads + AppendedShapes <
      1)
    platform::ui::ShowNumberedMessage(MessageKind::Information, MessageButtons::Ok, 1258);
  else
    platform::ui::ShowNumberedMessage(MessageKind::Information, MessageButtons::Ok, 1257, AppendedExecutions,
                                      AppendedCables, AppendedDuctbanks, AppendedHeatSources, AppendedLoads,
                                      AppendedShapes);
  // The dialog also closes when nothing was new; the sum above only chooses the message.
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
    // The gauge counts rows read, so rows skipped or refused move it too.
    Gauge->setValue(++done);
  }
}

// Appends the source's current row. A free id is kept, an identical cable is skipped, and a
// different cable under the same id is put to the user, who gives a new id or refuses it.
void TMergeForm::AppendCable() {
  tables::TDBBaseTableCables& source = *Engine().Cables2;
  tables::TDBBaseTableCables& target = *Engine().Cables;
  const QString sourceId = source.GetIdCab().trimmed();
  // A title of one blank stands for "keep the source's title"; it is replaced only when the user
  // was allowed to edit it.
  QString newId = sourceId, newTitle = QStringLiteral(" "), newComments;
  if (Target().LocateCable(Padded(sourceId))) {
    QVariantList sourceRow(kCableRecordSize), targetRow(kCableRecordSize);
    // LocateCable has left the target on the row it found, so both copies describe the same id.
    core::CopyCableToVariant(source, sourceRow);
    core::CopyCableToVariant(target, targetRow);
    if (core::VariantArraysEqual(sourceRow, targetRow)) return;
    Say(QStringLiteral("Cable ID ") + sourceId + QStringLiteral(" already exists in the current cables database!"));
    // With equal titles the new cable needs another title as well as another id; with different
    // titles the id is enough.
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
    // The four lists run in step: one index describes one renamed cable. They are filled only
    // after the user has agreed, so a refused cable leaves no entry.
    CableIdChanges.sourceIds << sourceId;
    CableIdChanges.newIds << newId;
    CableIdChanges.newTitles << newTitle;
    CableIdChanges.newComments << newComments;
  }
  target.Append();
  CopyColumnsExcept(source, target);
  // The column copy brings the source's id and tag along, so both are set after it.
  target.SetIdCab(newId);
  target.SetTag(false);
  // The entered title and comments are used only with a changed id. An unchanged id keeps the
  // copied ones, as does a title left blank.
  if (newId != sourceId && !newTitle.trimmed().isEmpty()) {
    target.SetCabTitle(newTitle);
    target.SetComments(newComments);
  }
  target.Post();
  ++AppendedCables;
}

// --- Duct banks.

void TMergeForm::AppendDuctbanks() {
  tables::TDBBaseTableDuctbank& source = *Engine().Ductbank2;
  StartKind(QStringLiteral("Append ductbanks..."), source.RecCount());
  int done = 0;
  for (source.First(); !source.Eof(); source.MoveBy(1)) {
    AppendDuctbank();
    Gauge->setValue(++done);
  }
}

void TMergeForm::AppendDuctbank() {
  tables::TDBBaseTableDuctbank& source = *Engine().Ductbank2;
  tables::TDBBaseTableDuctbank& target = *Engine().Ductbank;
  const QString sourceId = source.GetDuctbankId().trimmed();
  const QString sourceName = source.GetDuctbank().trimmed();
  QString newId = sourceId, name = sourceName;
  if (Target().LocateDuctbank(Padded(sourceId))) {
    QVariantList sourceRow(kDuctbankRecordSize), targetRow(kDuctbankRecordSize);
    core::CopyDuctbankToVariant(source, sourceRow);
    core::CopyDuctbankToVariant(target, targetRow);
    // The last two record fields are left out of the comparison, so a duct bank that differs only
    // there counts as already present.
    if (core::VariantArraysEqualExceptLastTwo(sourceRow, targetRow)) return;
    Say(QStringLiteral("Ductbank ") + sourceName +
        QStringLiteral(" already exists in the current ductbanks database!"));
    auto* navigator = qobject_cast<TNavigatorForm*>(parentWidget());
    // Asks until the name is free in the target. The name is looked up in capitals and padded, so
    // "North" is searched as "NORTH". An empty answer, or no navigator window to ask through,
    // drops the duct bank.
    do {
      name = navigator && navigator->AskText ? navigator->AskText(QStringLiteral("Enter a new unique ductbank name please  "),
                                                                QStringLiteral("Ductbank name:"))
                                             : QString();
      name = name.trimmed();
      if (name.isEmpty()) {
        Say(QStringLiteral("Ductbank ") + sourceName + QStringLiteral(" not append!"));
        return;
      }
    } while (Target().LocateDuctbankByTitle(core::LeftJustify(name.toUpper(), kDuctbankNameWidth)));
    // The id is chosen by the program, unlike a cable's, which the user enters.
    newId = core::NextFreeDuctbankId().trimmed();
    // Study rows that name this duct bank follow it.
    DuctbankMap.sourceIds << sourceId;
    DuctbankMap.targetIds << newId;
    DuctbankMap.targetNames << name;
  }
  target.Append();
  CopyColumnsExcept(source, target);
  target.SetDuctbankId(newId);
  target.SetDuctbank(name);
  target.SetTag(false);
  target.Post();
  ++AppendedDuctbanks;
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

// Makes sure the source's current shape exists in the target and returns its key there.
// AppendShapes ignores the result; AppendDayPortions writes it into the portion.
QString TMergeForm::AppendShape() {
  tables::TDBBaseEngine& engine = Engine();
  tables::TDBBaseTableShapeWin& source = *engine.ShapeWin2;
  tables::TDBBaseTableShapeWin& target = *engine.ShapeWin;
  const QString sourceKey = source.GetKeyShape().trimmed();
  if (Target().LocateShapeByTitle(PaddedTitle(source.GetTitle())) && core::IsSameShapeInBothDatabases(engine))
    return target.GetKeyShape().trimmed();
  // A shape appended earlier in this run, perhaps for a load, is answered from the map and not
  // added again.
  const int mapped = ShapeKeyMap.sourceKeys.indexOf(sourceKey);
  if (mapped >= 0) return ShapeKeyMap.targetKeys[mapped];
  QString newKey = sourceKey;
  if (Target().LocateShape(Padded(sourceKey))) {
    // Counts on from the highest key: with "41" highest and "12" taken, 42 is tried, then 43 if 42
    // is in use. A highest key that is no number leaves n at 0, so the search starts at 1.
    long long n = 0;
    WholeNumber(HighestShapeKey, n);
    ++n;
    while (Target().LocateShape(Padded(QString::number(n)))) ++n;
    newKey = QString::number(n);
    HighestShapeKey = newKey;
  }
  // The pair is noted even when the key did not change, since the lookup above depends on it.
  ShapeKeyMap.sourceKeys << sourceKey;
  ShapeKeyMap.targetKeys << newKey;
  target.Append();
  CopyColumnsExcept(source, target);
  target.SetKeyShape(newKey);
  target.Post();
  ++AppendedShapes;
  return newKey;
}

// --- Loads and heat sources: their day portions name shapes.

void TMergeForm::AppendDayPortions(const QString& sourceKey, const QString& newKey) {
  tables::TDBBaseEngine& engine = Engine();
  tables::TDBBaseTableDayWin& days = *engine.DayWin2;
  // The portions are gathered first, because they are sorted before writing and the shape work
  // below moves other tables.
  std::vector<DayPortion> portions;
  if (days.SelectLoad(Padded(sourceKey)))
    for (; !days.Eof() && days.GetKeyLoad().trimmed().toUpper() == sourceKey.toUpper(); days.MoveBy(1))
      portions.push_back({days.GetKeyShape().trimmed(), days.GetSf(), days.GetOrderNo().trimmed()});
  // Order numbers are text, so they are compared as numbers: "2" comes before "10". Text that is
  // no number counts as 0 and goes first; equal ones keep their reading order.
  std::stable_sort(portions.begin(), portions.end(), [](const DayPortion& a, const DayPortion& b) {
    return a.orderNo.toInt() < b.orderNo.toInt();
  });
  for (const DayPortion& portion : portions) {
    // A portion whose shape the source lacks would name nothing.
    if (!engine.ShapeWin2->Locate(Padded(portion.keyShape)) ||
        engine.ShapeWin2->GetKeyShape().trimmed().toUpper() != portion.keyShape.toUpper())
      continue;
    const int mapped = ShapeKeyMap.sourceKeys.indexOf(portion.keyShape);
    // AppendShape works on the current row of ShapeWin2, which is the one just located for this
    // portion.
    const QString shapeKey = mapped >= 0 ? ShapeKeyMap.targetKeys[mapped] : AppendShape();
    engine.DayWin->Append();
    // The portion is read under the source key but written under the new one, so it stays with its
    // load or heat source when that was renumbered.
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
  // All source keys are collected before the first load is appended, so a new number cannot take
  // one that a later source row still needs.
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
  tables::TDBBaseEngine& engine = Engine();
  tables::TDBBaseTableLoadWin& source = *engine.LoadWin2;
  tables::TDBBaseTableLoadWin& target = *engine.LoadWin;
  const QString sourceKey = source.GetKeyLoad().trimmed();
  if (Target().LocateLoadByTitle(PaddedTitle(source.GetTitle()))) {
    const QString found = target.GetKeyLoad().trimmed();
    // A matching title alone is not enough: when the contents differ, the load is appended as a
    // new one. An identical load is noted under the target's key and adds no row.
    if (core::IsSameLoadInBothDatabases(engine, Target())) {
      LoadKeyMap.sourceKeys << sourceKey;
      LoadKeyMap.targetKeys << found;
      return;
    }
  }
  QString newKey = sourceKey;
  if (Target().LocateLoad(Padded(sourceKey))) {
    // If the target's highest key is 20 and the source holds 3, which is taken, and 21, then 3
    // becomes 22 and 21 stays free for its own row. A load that keeps its key gets no map entry.
    long long n = HighestLoadKey.toLongLong() + 1;
    while (SourceLoadKeys.contains(QString::number(n))) ++n;
    newKey = QString::number(n);
    HighestLoadKey = newKey;
    LoadKeyMap.sourceKeys << sourceKey;
    LoadKeyMap.targetKeys << newKey;
  }
  target.Append();
  CopyColumnsExcept(source, target);
  target.SetKeyLoad(newKey);
  target.SetTag(false);
  target.Post();
  AppendDayPortions(sourceKey, newKey);
  ++AppendedLoads;
}

void TMergeForm::AppendHeatSources() {
  tables::TDBBaseTableHeatSource& source = *Engine().HeatSource2;
  // As with loads, the first walk only gathers keys and the second one appends.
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
  tables::TDBBaseEngine& engine = Engine();
  tables::TDBBaseTableHeatSource& source = *engine.HeatSource2;
  tables::TDBBaseTableHeatSource& target = *engine.HeatSource;
  const QString sourceKey = source.GetHeatSrcId().trimmed();
  // The title lookup puts the target on the row that the comparison and the key below read, so it
  // has to come first.
  if (Target().LocateHeatSourceByTitle(PaddedTitle(source.GetTitle())) &&
      core::IsSameHeatSourceLoadInBothDatabases(engine, Target())) {
    // Study rows that name it follow the target's key.
    HeatSourceKeyMap.sourceKeys << sourceKey;
    HeatSourceKeyMap.targetKeys << target.GetHeatSrcId().trimmed();
    return;
  }
  QString newKey = sourceKey;
  if (Target().LocateHeatSource(Padded(sourceKey))) {
    // The leading H is cut off for counting and put back: "H7" gives 8 and so "H8", or "H9" when
    // the source itself has an "H8".
    long long n = HighestHeatSourceKey.mid(1).toLongLong() + 1;
    while (SourceHeatSourceKeys.contains(QStringLiteral("H") + QString::number(n))) ++n;
    newKey = QStringLiteral("H") + QString::number(n);
    HighestHeatSourceKey = newKey;
    HeatSourceKeyMap.sourceKeys << sourceKey;
    HeatSourceKeyMap.targetKeys << newKey;
  }
  target.Append();
  CopyColumnsExcept(source, target);
  target.SetHeatSrcId(newKey);
  target.SetTag(false);
  target.Post();
  // Heat sources share the day portion table with loads, so the same method copies theirs, under
  // the H key.
  AppendDayPortions(sourceKey, newKey);
  ++AppendedHeatSources;
}

}  // namespace velcor::navigator
