// The main window's tables: opening every table of the current engine,
// closing and reopening them for the other windows, packing, and the reset
// and close that end the program.
#include <utility>

#include "platform/sql/sql_error.h"
#include "platform/xbase/xbase_error.h"
#include "platform/ui/cursors.h"
#include "platform/ui/message_service.h"
#include "velcor/core/folders.h"
#include "velcor/core/run_flags.h"
#include "velcor/core/units.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/tables/apollo_table.h"
#include "velcor/tables/db_base_engine.h"

namespace velcor::core {
namespace {

using tables::ApolloTable;
using tables::TDBBaseEngine;
using tables::TDBBaseTable;

// Null both while VelcorData is missing and while it has no current engine, so one test of this
// pointer covers both before an engine field is read.
TDBBaseEngine* Engine() { return VelcorData ? VelcorData->CurrentEngine : nullptr; }

// Answers 0 when there is no engine, so callers can compare kinds without a null test of their
// own.
int OpenEngineKind() { return Engine() ? Engine()->GetKind() : 0; }

// The object a field holds, when it has its component: objects of tables
// whose classes are not built yet, or that this engine does not fill, are
// left alone.
TDBBaseTable* BoundObject(const void* field) {
  // The pointer held in the engine's field serves as the key: TableObject finds the table object
  // that belongs to it. Without an engine the answer is null, and the open and close helpers below
  // then do nothing.
  TDBBaseTable* table = Engine() ? Engine()->TableObject(field) : nullptr;
  if (!table) return nullptr;
  // Each of these two kinds keeps its component in a member of its own, so the test depends on the
  // kind. Any other kind is passed on without a component test.
  switch (table->GetKind()) {
    case tables::XBaseKind: return table->XBaseTable ? table : nullptr;
    case tables::AccessKind: return table->ADOTable ? table : nullptr;
    default: return table;
  }
}

void OpenObject(const void* field) {
  if (TDBBaseTable* table = BoundObject(field)) table->Open();
}

// A table the engine holds but this start never opened (the program-folder
// tables in an Access folder) stays as it is.
void CloseObject(const void* field) {
  // The Active test lets callers list tables freely, closed ones included. Indexes are closed
  // before the table they belong to.
  TDBBaseTable* table = BoundObject(field);
  if (table && table->Active()) {
    table->CloseIndexes();
    table->Close();
  }
}

void OpenObjects(std::initializer_list<const void*> fields) {
  for (const void* field : fields) OpenObject(field);
}

void CloseObjects(std::initializer_list<const void*> fields) {
  for (const void* field : fields) CloseObject(field);
}

// xBase closes the component, which every local table has; the other
// engines close their objects.
void CloseTable(const void* field, ApolloTable& component) {
  // Under xBase the field is not looked at, and under the other engines the component is not
  // touched. Callers pass both, and they must have a non-null engine to read the field from.
  if (OpenEngineKind() == tables::XBaseKind) component.Close();
  else CloseObject(field);
}

// Closes the tables in the order given.
void CloseTables(std::initializer_list<std::pair<const void*, ApolloTable*>> tables) {
  for (const auto& [field, component] : tables) CloseTable(field, *component);
}

// Index files lie in the folder of their table, so a change of DatabaseName moves the place where
// indexes are looked for and built.
QString IndexPath(const ApolloTable& component, const char* file) {
  return AddTrailingBackslash(component.DatabaseName) + QString::fromLatin1(file);
}

// Expects a closed table and leaves it closed again. The exclusive opening serves the build only;
// OpenXBaseComponent sets Exclusive anew before the opening that lasts.
void BuildIndexIfMissing(ApolloTable& component, const TVelcorForm::XBaseIndexFile& index) {
  const QString path = IndexPath(component, index.file);
  if (FileExists(path)) return;
  component.Exclusive = true;
  component.OpenTable();
  component.CreateIndex(path.toStdString(), index.expression, {}, false, index.unique);
  component.CloseIndexes();
  component.Close();
}

}  // namespace

// Answers true only when this call opened the table. An active table is passed over with its
// indexes and order numbers untouched, which is why a table must be closed first if it is to be
// read afresh. The steps are: build missing index files, open the table in the sharing mode, then
// attach the indexes in list order.
bool TVelcorForm::OpenXBaseComponent(ApolloTable& component, std::initializer_list<XBaseIndexFile> indexes) {
  // The folder preparation creates the tables; until it has, a missing one
  // stays closed and its orders answer 0.
  if (component.Active() || !FileExists(component.FilePath())) return false;
  // All missing files are built before the lasting opening, because each build opens and closes
  // the table itself.
  for (const XBaseIndexFile& index : indexes) BuildIndexIfMissing(component, index);
  component.Exclusive = !SharedDatabaseMode;
  component.OpenTable();
  for (const XBaseIndexFile& index : indexes) {
    const std::string path = IndexPath(component, index.file).toStdString();
    int order = 0;
    try {
      order = component.OpenIndex(path);
    } catch (const platform::xbase::IndexError&) {
      // Left behind its table by a program that died half-way or wrote
      // without it: built anew, so no search answers from stale keys.
      order = component.CreateIndex(path, index.expression, {}, false, index.unique);
    }
    // The order pointer is null for an index whose number nobody keeps, such as CALCTYPE.NTX.
    if (index.order) *index.order = order;
  }
  return true;
}

// Entry point for the first opening and for every reopening in this file. Under xBase a repeated
// call opens just the tables that are closed at that moment, since active ones are passed over.
// Under Oracle it goes through the logon again.
void TVelcorForm::OpenDatabases() {
  platform::ui::HourglassCursor hourglass;
  // Cleared before the engine is chosen, so it is true afterwards only when OpenOracleTables ran
  // to its end.
  OracleConnected = false;
  switch (OpenEngineKind()) {
    case tables::OracleKind: OpenOracleTables(); break;
    case tables::AccessKind: OpenAccessTables(); break;
    case tables::XBaseKind: OpenXBaseTables(); break;
    default: break;
  }
}

// Logs on first, then takes over the units, opens the tables under their server names and loads
// the network lists. A refused logon leaves StartFailed true and opens nothing. An SqlError after
// the logon is shown to the user and leaves StartFailed false.
void TVelcorForm::OpenOracleTables() {
  TDBBaseEngine* engine = Engine();
  TOracleLogonSettings logon = ReadOracleLogonSettings();
  ServerSessionService& session = *services_.ServerSession;
  const bool connected = session.OracleLogOn(logon);
  VelcorData->StartFailed = true;
  if (!connected) return;
  VelcorData->StartFailed = false;
  session.SetCurrentUserId(logon.UserName);
  // The user name and database come back at the next logon; the password
  // is typed again and never stored.
  WriteOracleLogonSettings(logon);
  try {
    const QString units = session.ServerSettingsUnits();
    // An empty answer means the unit system is unknown and keeps the present one. "M" selects
    // metric, and any other text selects the other system.
    if (!units.isEmpty()) SetMetricUnits(units == QLatin1String("M"));
    const std::pair<const void*, const char*> serverTables[] = {
        {engine->Study, "STUDYHED"},    {engine->StudCab, "STUDCAB"},   {engine->Calctype, "CALCTYPE"},
        {engine->Transien, "TRANSIEN"}, {engine->Alsss, "ALSSS"},       {engine->Cables, "CABLES"},
        {engine->LoadWin, "LOADWIN"},   {engine->DayWin, "DAYWIN"},     {engine->ShapeWin, "SHAPEWIN"},
        {engine->Ductbank, "DUCTLIB"},  {engine->CablesInstallation, "CABLES_INST"},
        {engine->HeatSource, "HEATSRCLIB"},
    };
    // The server name must be set before Open. Fields without a usable object are skipped, so one
    // missing table does not stop the rest.
    for (const auto& [field, name] : serverTables) {
      if (TDBBaseTable* table = BoundObject(field)) {
        table->SetTableName(QString::fromLatin1(name));
        table->Open();
      }
    }
    session.OpenServerOnlyTables();
    session.LoadNetworkLists();
    session.SetUserLoggedOn();
    // Set last: an SqlError in any step above jumps past it and leaves the value false.
    OracleConnected = true;
  } catch (const platform::sql::SqlError& error) {
    // The window goes on with what was opened.
    platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok, error.Message());
  }
}

void TVelcorForm::OpenAccessTables() {
  TDBBaseEngine* engine = Engine();
  VelcorData->StartFailed = false;
  // Settings has to be open before its UNITS field is read below.
  OpenObjects({engine->Study, engine->StudCab, engine->Calctype, engine->Transien, engine->Alsss, engine->Cables,
               engine->LoadWin, engine->DayWin, engine->ShapeWin, engine->Ductbank, engine->HeatSource,
               engine->CablesInstallation, engine->MultipleLayerInstallation, engine->Settings});
  if (TDBBaseTable* settings = BoundObject(engine->Settings))
    SetMetricUnits(settings->GetFieldAsString(QStringLiteral("UNITS")) == QLatin1String("M"));
  // Opened after the units are settled, and apart from the list above. The cleaning of study
  // cables comes last, when the tables it may need are open.
  OpenObject(engine->CableFilter);
  services_.Maintenance->CleanStudyCables();
}

// Opens each table with its index files and collects the order numbers in NtxOrders, which
// searches use to pick an index. The maintenance at the end needs the tables open, so it must stay
// the last step.
void TVelcorForm::OpenXBaseTables() {
  TVelcorData& data = *VelcorData;
  tables::TNtxOrders& o = NtxOrders;
  // The move to the first row happens only when the table was opened just now; a repeated call
  // leaves the current row alone.
  if (OpenXBaseComponent(data.ApolloSettings, {})) data.ApolloSettings.First();
  OpenXBaseComponent(data.ApolloUndelete, {});
  // STR pads a number on the left, so within one study execution 9 sorts before execution 10,
  // which plain text would put the other way round. UPPER in the title key makes the order ignore
  // case. A search has to build its key in the same way as the expression.
  OpenXBaseComponent(data.ApolloStudy, {{"STDTITLE.NTX", "UPPER(STUDYTITLE)+IDSTUDY+STR(EXECUNO)", false, &o.StudyTitle},
                                        {"STDEXEC.NTX", "IDSTUDY+STR(EXECUNO)", false, &o.StudyExecution},
                                        {"STDHDU.NTX", "IDSTUDY", true, &o.StudyKey},
                                        {"STDDUCT.NTX", "UPPER(DUCTBANKID)", false, &o.StudyDuctbank}});
  OpenXBaseComponent(data.ApolloCalcType, {{"CALCTYPE.NTX", "IDSTUDY+STR(EXECUNO)", false, nullptr}});
  OpenStudyCableTable();
  OpenXBaseComponent(data.ApolloTransient, {{"TRANSIEN.NTX", "IDSTUDY+STR(EXECUNO)", false, nullptr}});
  OpenXBaseComponent(data.ApolloAlsss, {{"ALSSS.NTX", "IDSTUDY+STR(EXECUNO)+IDCAB", false, nullptr}});
  OpenXBaseComponent(data.ApolloCable, {{"CABLETIT.NTX", "CABTITLE", false, &o.CableTitle},
                                        {"CABLE.NTX", "IDCAB", true, &o.CableKey}});
  // The keys are in upper case and unique, so "Sand" and "SAND" count as the same title. An xBase
  // unique index holds one row for each key.
  OpenXBaseComponent(data.ApolloHeatSource, {{"HSRCTIT.NTX", "upper(TITLE)", true, &o.HeatSourceTitle},
                                             {"HSRCKEY.NTX", "upper(HEATSRC_ID)", true, &o.HeatSourceKey}});
  OpenXBaseComponent(data.ApolloLoad, {{"LOADTIT.NTX", "upper(TITLE)", true, &o.LoadTitle},
                                       {"LOADKEY.NTX", "upper(KEYLOAD)", true, &o.LoadKey}});
  // None of these is unique: one load can have rows for several shapes and one shape can serve
  // several loads. DAYBOTH joins the two keys, to find the row of a given pair.
  OpenXBaseComponent(data.ApolloDay, {{"DAYSHAPE.NTX", "upper(KEYSHAPE)", false, &o.DayShape},
                                      {"DAYLOAD.NTX", "upper(KEYLOAD)", false, &o.DayLoad},
                                      {"DAYBOTH.NTX", "upper(KEYLOAD+KEYSHAPE)", false, &o.DayBoth}});
  OpenXBaseComponent(data.ApolloShape, {{"SHAPETIT.NTX", "upper(TITLE)", true, &o.ShapeTitle},
                                        {"SHAPEKEY.NTX", "upper(KEYSHAPE)", true, &o.ShapeKey}});
  OpenDuctbankTable();
  MaintainOpenedXBaseFolder();
}

void TVelcorForm::MaintainOpenedXBaseFolder() {
  // Once per folder opened, not at every reopening of the tables (after a
  // save, a refresh of another user's changes): the offer that came back at
  // each of them was taken for a message box and accepted with Enter. The
  // guard stays in memory: a marker file under the converted folder's name
  // would make another program starting meanwhile open the folder as an
  // Access database.
  const QString folder = AddTrailingBackslash(VelcorData->DataFolder);
  if (FileExists(folder + QStringLiteral("ConversionMDB.Done")) ||
      maintainedFolders_.contains(folder, Qt::CaseInsensitive))
    return;
  // Recorded before the maintenance runs, not after. The form's CheckOversheathCables can call
  // OpenDatabases, which comes back to this method; without the entry the maintenance would start
  // again inside itself.
  maintainedFolders_ << folder;
  services_.Maintenance->LinkStudyDuctbanksToLibrary();
  services_.Maintenance->CheckOversheathCables();
  // While the oversheath panel is showing, the offer waits: the panel's Close button makes it
  // instead.
  if (!OversheathToJacketPanel->isVisible()) services_.Maintenance->OfferAccessConversion();
}

// Takes two passes: the first opens the table without indexes and fills empty keys, the second
// opens it for use through OpenXBaseComponent. Does nothing when the table is already active or
// its file is missing.
void TVelcorForm::OpenDuctbankTable() {
  ApolloTable& ductbank = VelcorData->ApolloDuctbank;
  if (ductbank.Active() || !FileExists(ductbank.FilePath())) return;
  // Rows without a key take their record number as key.
  ductbank.Exclusive = !SharedDatabaseMode;
  ductbank.OpenTable();
  if (OpenEngineKind() == tables::XBaseKind) {
    // The walk runs before any index is attached, so writing a key cannot move the row within the
    // order being walked. A blank key in record 7 becomes "7". Left blank, several rows would
    // share one key in the unique DUBANKID index.
    for (ductbank.First(); !ductbank.Eof(); ductbank.Skip(1)) {
      if (!QString::fromStdString(ductbank.GetFieldAsString("DUCTBANKID")).trimmed().isEmpty()) continue;
      ductbank.Edit();
      ductbank.SetFieldAsString("DUCTBANKID", std::to_string(ductbank.RecNo()));
      ductbank.Post();
    }
  }
  // Needed before the next call: OpenXBaseComponent returns at once on an active table, and the
  // indexes would stay unattached.
  ductbank.Close();
  OpenXBaseComponent(ductbank, {{"DUBANKID.NTX", "DUCTBANKID", true, &NtxOrders.DuctbankKey},
                                {"DUCTLIB.NTX", "DUCTBANK", false, &NtxOrders.DuctbankTitle}});
}

// Also opens this table by itself, as the counterpart of CloseStudyCableTable. Without an engine
// it does nothing.
void TVelcorForm::OpenStudyCableTable() {
  if (OpenEngineKind() == tables::XBaseKind)
    OpenXBaseComponent(VelcorData->ApolloStudCab,
                       {{"STUDCAB2.NTX", "IDCAB", false, &NtxOrders.StudyCableKey},
                        {"STUDCAB.NTX", "IDSTUDY+STR(EXECUNO)+IDCAB", false, &NtxOrders.StudyCable}});
  else if (Engine())
    OpenObject(Engine()->StudCab);
}

void TVelcorForm::CloseStudyCableTable() {
  if (Engine()) CloseTable(Engine()->StudCab, VelcorData->ApolloStudCab);
}

void TVelcorForm::CloseAllTables() {
  TDBBaseEngine* engine = Engine();
  if (!engine) return;
  platform::ui::HourglassCursor hourglass;
  TVelcorData& data = *VelcorData;
  // These tables have both an engine field and a local component, so CloseTable can choose by
  // engine. The tables that only one engine has follow in the switch.
  CloseTables({{engine->Calctype, &data.ApolloCalcType},
               {engine->Cables, &data.ApolloCable},
               {engine->Study, &data.ApolloStudy},
               {engine->Transien, &data.ApolloTransient},
               {engine->StudCab, &data.ApolloStudCab},
               {engine->Alsss, &data.ApolloAlsss},
               {engine->HeatSource, &data.ApolloHeatSource},
               {engine->LoadWin, &data.ApolloLoad},
               {engine->DayWin, &data.ApolloDay},
               {engine->ShapeWin, &data.ApolloShape},
               {engine->Ductbank, &data.ApolloDuctbank},
               {engine->Settings, &data.ApolloSettings}});
  switch (engine->GetKind()) {
    case tables::AccessKind:
      CloseObjects({engine->CablesInstallation, engine->ImportReport, engine->ImportLoad, engine->ExtrudedDef,
                    engine->PipeDef, engine->LpofDef, engine->DefaultCableDim, engine->CableDetails,
                    engine->CableFilter, engine->MultipleLayerInstallation});
      break;
    case tables::OracleKind:
      CloseObject(engine->CablesInstallation);
      services_.ServerSession->CloseServerOnlyTables();
      break;
    default: data.ApolloUndelete.Close(); break;
  }
}

// Closes the study tables and opens them again, so that they are read afresh. Oracle is left out,
// because OpenDatabases would ask for the logon again.
void TVelcorForm::ReopenStudyTables() {
  TDBBaseEngine* engine = Engine();
  if (!engine || engine->GetKind() == tables::OracleKind) return;
  TVelcorData& data = *VelcorData;
  CloseTables({{engine->Study, &data.ApolloStudy},
               {engine->Calctype, &data.ApolloCalcType},
               {engine->StudCab, &data.ApolloStudCab},
               {engine->Transien, &data.ApolloTransient},
               {engine->Alsss, &data.ApolloAlsss}});
  // The calculation and transient tables follow the data folder.
  data.ApolloCalcType.DatabaseName = data.DataFolder;
  data.ApolloTransient.DatabaseName = data.DataFolder;
  // Comes after the folders are set, since index paths are built from DatabaseName. Tables not
  // closed above stay as they are under xBase.
  OpenDatabases();
}

// The engine test comes first because the field is read from it. Under xBase the other active
// tables keep their rows and orders during the reopening.
void TVelcorForm::ReopenShapeTable() {
  if (!Engine()) return;
  CloseTable(Engine()->ShapeWin, VelcorData->ApolloShape);
  OpenDatabases();
}

// Pack removes the rows marked as deleted and so renumbers those that remain; record numbers kept
// from before no longer fit. Tables that are not open are skipped.
void TVelcorForm::PackXBaseTables() {
  if (OpenEngineKind() != tables::XBaseKind) return;
  platform::ui::HourglassCursor hourglass;
  TVelcorData& data = *VelcorData;
  for (ApolloTable* table : {&data.ApolloStudy, &data.ApolloCalcType, &data.ApolloStudCab, &data.ApolloTransient,
                             &data.ApolloAlsss, &data.ApolloCable, &data.ApolloLoad, &data.ApolloDay, &data.ApolloShape})
    if (table->Active()) table->Pack();
  // Zap empties the whole table, where Pack drops only the rows marked as deleted.
  if (data.ApolloUndelete.Active()) data.ApolloUndelete.Zap();
}

// Clears the TAG column of the tables that carry one, then closes the tables. Does nothing under
// Oracle or without an engine.
void TVelcorForm::ResetTagsAndCloseTables() {
  TDBBaseEngine* engine = Engine();
  if (!engine || engine->GetKind() == tables::OracleKind) return;
  const std::initializer_list<const void*> tagged = {engine->Study,   engine->Cables, engine->Ductbank, engine->HeatSource,
                                                      engine->LoadWin, engine->DayWin, engine->ShapeWin};
  // Must run before the closing below, because a table that is no longer active is skipped and
  // would keep its tags.
  for (const void* field : tagged) {
    TDBBaseTable* table = BoundObject(field);
    if (table && table->Active()) table->ResetFlagColumn(QStringLiteral("TAG"));
  }
  TVelcorData& data = *VelcorData;
  CloseTables({{engine->Study, &data.ApolloStudy},
               {engine->Cables, &data.ApolloCable}});
  if (engine->GetKind() == tables::AccessKind) {
    CloseObject(engine->CablesInstallation);
    CloseObject(engine->MultipleLayerInstallation);
  } else {
    CloseTable(engine->Calctype, data.ApolloCalcType);
  }
  CloseTables({{engine->StudCab, &data.ApolloStudCab},
               {engine->Transien, &data.ApolloTransient},
               {engine->HeatSource, &data.ApolloHeatSource},
               {engine->LoadWin, &data.ApolloLoad},
               {engine->DayWin, &data.ApolloDay},
               {engine->ShapeWin, &data.ApolloShape},
               {engine->Ductbank, &data.ApolloDuctbank},
               {engine->Settings, &data.ApolloSettings},
               {engine->CableDetails, &data.ApolloCableDetails},
               {engine->CableFilter, &data.ApolloCableFilter}});
}

}  // namespace velcor::core
