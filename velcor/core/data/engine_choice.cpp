// The four engines, the choice of the current one and the binding of the
// backend components to its table objects.
#include "platform/sql/access_data_connections.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/data/access_engine_binding.h"
#include "velcor/core/editions.h"
#include "velcor/core/folders.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/run_flags.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/tables/dao_engine.h"
#include "velcor/tables/db_base_table.h"
#include "velcor/tables/xbase_engine.h"

namespace velcor::core {
namespace {

// Attaches a component to the object a field holds, when the engine has one.
void AttachXBase(tables::TDBBaseEngine& engine, const void* field, tables::ApolloTable& component) {
  // An engine without an object for the field is passed over, so the binding lists below can name
  // tables that an engine may lack.
  if (tables::TDBBaseTable* table = engine.TableObject(field)) table->SetXBaseApolloTableConnect(&component);
}

// Tables that stay DBF files whatever the backend: their objects turn xBase.
void AttachAlwaysXBase(tables::TDBBaseEngine& engine, const void* field, tables::ApolloTable& component) {
  if (tables::TDBBaseTable* table = engine.TableObject(field)) {
    // The kind is set on this one object, so the table turns xBase even inside an engine of
    // another kind.
    table->SetKind(tables::XBaseKind);
    table->SetXBaseApolloTableConnect(&component);
  }
}

void AttachAccess(tables::TDBBaseEngine& engine, const void* field, platform::sql::AccessTable& component) {
  if (tables::TDBBaseTable* table = engine.TableObject(field)) table->SetADOTableConnect(&component);
}

}  // namespace

// The Access engine's objects on the data module's components; also the
// headless conversion of a new program folder, which has no data object.
void AttachAccessComponents(tables::TDBBaseEngine& engine, tables::TDAOData& ado) {
  AttachAccess(engine, engine.Study, ado.ADOStudyTable);
  AttachAccess(engine, engine.StudCab, ado.ADOStudCabTable);
  AttachAccess(engine, engine.Alsss, ado.ADOAlsssTable);
  AttachAccess(engine, engine.Calctype, ado.ADOCalctypeTable);
  AttachAccess(engine, engine.CablesInstallation, ado.ADOCablesInstTable);
  AttachAccess(engine, engine.MultipleLayerInstallation, ado.ADOMultiLayerInstallationTable);
  AttachAccess(engine, engine.Transien, ado.ADOTransientTable);
  AttachAccess(engine, engine.Cables, ado.ADOCableTable);
  AttachAccess(engine, engine.LoadWin, ado.ADOLoadWinTable);
  AttachAccess(engine, engine.DayWin, ado.ADODayWinTable);
  AttachAccess(engine, engine.ShapeWin, ado.ADOShapeWinTable);
  AttachAccess(engine, engine.Ductbank, ado.ADODuctbankTable);
  AttachAccess(engine, engine.HeatSource, ado.ADOHeatSourceTable);
  // The second objects, on the second connection, for the append and the copy.
  AttachAccess(engine, engine.Study2, ado.ADOStudyTable2);
  AttachAccess(engine, engine.StudCab2, ado.ADOStudCabTable2);
  AttachAccess(engine, engine.Alsss2, ado.ADOAlsssTable2);
  AttachAccess(engine, engine.Calctype2, ado.ADOCalctypeTable2);
  AttachAccess(engine, engine.CablesInstallation2, ado.ADOCablesInstTable2);
  AttachAccess(engine, engine.MultipleLayerInstallation2, ado.ADOMultiLayerInstallationTable2);
  AttachAccess(engine, engine.Transien2, ado.ADOTransientTable2);
  AttachAccess(engine, engine.Cables2, ado.ADOCableTable2);
  AttachAccess(engine, engine.LoadWin2, ado.ADOLoadWinTable2);
  AttachAccess(engine, engine.DayWin2, ado.ADODayWinTable2);
  AttachAccess(engine, engine.ShapeWin2, ado.ADOShapeWinTable2);
  AttachAccess(engine, engine.Ductbank2, ado.ADODuctbankTable2);
  AttachAccess(engine, engine.HeatSource2, ado.ADOHeatSourceTable2);
  // Settings and CableFilter get one object only, while each table above has a pair.
  AttachAccess(engine, engine.Settings, ado.ADOSettingsTable);
  AttachAccess(engine, engine.CableFilter, ado.ADOCableFilterTable);
}

// All four engines are built whatever the edition, so choosing one later is only a pointer change.
// This has to run before ChooseCurrentEngine, which dereferences the engine it picks. The data
// module handed to the Access engine is the one whose components BindEngineTables attaches to it.
void TVelcorData::CreateEngines() {
  DAOEngine = std::make_unique<tables::TDAOEngine>(daoData_);
  XBaseEngine = std::make_unique<tables::TXBaseEngine>();
  OracleEngine = services_.ServerEngines->CreateOracleEngine();
  PexalEngine = services_.ServerEngines->CreatePexalEngine();
}

// Picks the engine by edition first and by the files in the data folder second, binds its tables,
// then sets what depends on the choice: the Access paths and the comparison versions. The folder
// is read at the time of the call, so a new DataFolder affects the choice only after another call.
void TVelcorData::ChooseCurrentEngine() {
  const QString dataFolder = AddTrailingBackslash(DataFolder);
  if (IsNetworkEdition()) {
    // For a network edition the files of the data folder play no part: an Access database lying
    // there does not change the choice.
    CurrentEngine = OracleEngine.get();
    if (IsTavoroPrototypeEdition())
      SetApplicationTitle(QStringLiteral("Tavoro prototype for Windows"));
    else if (IsTavoroEdition())
      SetApplicationTitle(QStringLiteral("Tavoro for Windows"));
    else
      SetApplicationTitle(QStringLiteral("Lumera for Windows"));
  } else if (FileExists(dataFolder + QStringLiteral("VelcorData.MDB")) &&
             (FileExists(dataFolder + QStringLiteral("ConversionMDB.Done")) ||
              FileExists(dataFolder + QStringLiteral("studyhed.dbf.v3")))) {
    // The database file alone is not enough; one of the two other files must be there too. A
    // folder with only VelcorData.MDB stays on xBase.
    CurrentEngine = DAOEngine.get();
  } else {
    CurrentEngine = XBaseEngine.get();
  }
  // Set in every case, beside the current engine and not as one of the choices above.
  CurrentPexalEngine = PexalEngine.get();
  BindEngineTables(*CurrentEngine);

  if (CurrentEngine == DAOEngine.get()) {
    // The connections first, so that they point at the right files even
    // before the study and settings objects exist to re-point them.
    daoData_.SetFolders(dataFolder, ProgramFolder());
    // The study object is pointed at the data folder and the settings object at the program
    // folder, so the two must not be given one common path.
    if (tables::TDBBaseTable* study = CurrentEngine->TableObject(CurrentEngine->Study)) study->SetDataPath(dataFolder);
    if (tables::TDBBaseTable* settings = CurrentEngine->TableObject(CurrentEngine->Settings))
      settings->SetDataPath(ProgramFolder());
  }

  // Tests the engine and not the edition; the two agree, since the Oracle engine is picked above
  // for network editions only.
  if (CurrentEngine != OracleEngine.get())
    ComparisonVersions = {"4.23", "4.22", "4.20", "3.09", "3.00", "2.80", "2.71", "2.70"};
  else if (IsTavoroEdition())
    ComparisonVersions = {"2.0"};
  else
    ComparisonVersions = {"2.25", "2.24", "2.23", "2.22", "2.21", "2.20", "2.19"};
}

// The published kind comes from CurrentEngine and not from the parameter, so CurrentEngine has to
// be set before the call. While it is null the shared kind stays as it was. The cast relies on
// EngineKind and GetKind using the same numbers.
void TVelcorData::BindEngineTables(tables::TDBBaseEngine& engine) {
  // Whoever switches the current engine binds it next: the shared routines
  // learn the backend here.
  if (CurrentEngine) SetCurrentEngineKind(static_cast<EngineKind>(CurrentEngine->GetKind()));
  // Engines are told apart by address. The Oracle and Pexal engines match neither branch and get
  // only the DBF tables attached further down.
  if (&engine == DAOEngine.get()) {
    AttachAccessComponents(engine, daoData_);
  } else if (&engine == XBaseEngine.get()) {
    AttachXBase(engine, engine.Settings, ApolloSettings);
    AttachXBase(engine, engine.Study, ApolloStudy);
    AttachXBase(engine, engine.StudCab, ApolloStudCab);
    AttachXBase(engine, engine.Alsss, ApolloAlsss);
    AttachXBase(engine, engine.Calctype, ApolloCalcType);
    AttachXBase(engine, engine.Transien, ApolloTransient);
    AttachXBase(engine, engine.Cables, ApolloCable);
    AttachXBase(engine, engine.LoadWin, ApolloLoad);
    AttachXBase(engine, engine.DayWin, ApolloDay);
    AttachXBase(engine, engine.ShapeWin, ApolloShape);
    AttachXBase(engine, engine.Ductbank, ApolloDuctbank);
    AttachXBase(engine, engine.HeatSource, ApolloHeatSource);
    // The deletion log that TableBeforeDelete fills is connected to this same component.
    AttachXBase(engine, engine.Undelete, ApolloUndelete);
    AttachXBase(engine, engine.OldLoads, ApolloOldLoads);
  }

  AttachAlwaysXBase(engine, engine.ImportReport, ApolloImpReport);
  AttachAlwaysXBase(engine, engine.ImportLoad, ApolloImpLoad);
  AttachAlwaysXBase(engine, engine.CableDetails, ApolloCableDetails);
  AttachAlwaysXBase(engine, engine.ExtrudedDef, ApolloConcXlpe);
  AttachAlwaysXBase(engine, engine.LpofDef, ApolloLpof);
  AttachAlwaysXBase(engine, engine.PipeDef, ApolloPipe);
  AttachAlwaysXBase(engine, engine.DefaultCableDim, ApolloDefault);
  // With Access the filter object was attached to its ADO component above; turning it xBase here
  // would undo that.
  if (&engine != DAOEngine.get()) AttachAlwaysXBase(engine, engine.CableFilter, ApolloCableFilter);
}

}  // namespace velcor::core
