/*
 * Builds and tears down the object through which the program reaches its database. The constructor
 * publishes the object in VelcorData and runs VelcorDataCreate, whose steps set up the table
 * components, pick the folder and engine, log on and prepare the folder. Teardown clears the
 * borrowed engine pointers, destroys the engines and then closes the components; the destructor
 * and a failed creation share it. Folder preparation, images and the user id come through the
 * wired services.
 */
#include "velcor/core/data/velcor_data.h"

#include "velcor/core/range_checks.h"
#include "velcor/tables/dao_engine.h"
#include "velcor/tables/db_base_table.h"
#include "velcor/tables/undelete_table.h"
#include "velcor/tables/xbase_engine.h"

namespace velcor::core {

TVelcorData* VelcorData = nullptr;

TVelcorData::TVelcorData(tables::TDAOData& daoData, TVelcorDataServices& services)
    : daoData_(daoData), services_(services) {
  // The global reference holds the object while it is being created, so the
  // modules its creation calls already reach it.
  VelcorData = this;
  // C++ runs no destructor for an object whose constructor throws, so the catch block has to do
  // that work itself.
  try {
    VelcorDataCreate();
  } catch (...) {
    // A creation that throws leaves no reference to the half-made object,
    // and frees what it made in the destructor's order.
    FreeEnginesAndComponents();
    throw;
  }
}

TVelcorData::~TVelcorData() { FreeEnginesAndComponents(); }

void TVelcorData::FreeEnginesAndComponents() {
  // An instance that the global reference does not name leaves it alone.
  if (VelcorData == this) VelcorData = nullptr;
  // The engines' objects refer to the components: they go first.
  CurrentEngine = nullptr;
  CurrentPexalEngine = nullptr;
  undeleteLog_.reset();
  PexalEngine.reset();
  OracleEngine.reset();
  XBaseEngine.reset();
  DAOEngine.reset();
  for (tables::ApolloTable* component : ApolloTables())
    if (component->Active()) component->Close();
}

// Failure has two forms here: an exception ends the creation and the object with it, while a false
// from the folder preparation just sets StartFailed and leaves a complete object for the caller to
// ask. The components get their file names and handlers before any engine is created.
void TVelcorData::VelcorDataCreate() {
  StartFailed = false;
  SetUpComponents();
  ChooseDataFolder();
  CreateEngines();
  ChooseCurrentEngine();
  LogOn();
  EndQuietRangeChecks();
  services_.Images->FillImagesAndCursors();
  if (!PrepareDatabaseFolder(true)) StartFailed = true;
}

std::vector<tables::ApolloTable*> TVelcorData::ApolloTables() {
  return {&ApolloCable,     &ApolloStudy,     &ApolloCalcType,     &ApolloDuctbank, &ApolloTransient, &ApolloStudCab,
          &ApolloAlsss,     &ApolloLoad,      &ApolloDay,          &ApolloImpReport, &ApolloHeatSource, &ApolloSettings,
          &ApolloShape,     &ApolloImpLoad,   &ApolloOldLoads,     &ApolloUndelete, &ApolloCableDetails, &ApolloConcXlpe,
          &ApolloLpof,      &ApolloPipe,      &ApolloDefault,      &ApolloCableFilter};
}

void TVelcorData::SetUpComponents() {
  const struct {
    tables::ApolloTable* component;
    const char* file;
    int tag;
  } components[] = {
      {&ApolloCable, "CABLES.DBF", 2},       {&ApolloStudy, "STUDYHED.DBF", 0},    {&ApolloCalcType, "CALCTYPE.DBF", 0},
      {&ApolloDuctbank, "ductlib.dbf", 5},   {&ApolloTransient, "TRANSIEN.DBF", 0}, {&ApolloStudCab, "STUDCAB.DBF", 0},
      {&ApolloAlsss, "ALSSS.DBF", 0},        {&ApolloLoad, "LOADWIN.DBF", 3},       {&ApolloDay, "daywin.dbf", 0},
      {&ApolloImpReport, "INPRAP.DBF", 0},   {&ApolloHeatSource, "HEATLIB.DBF", 6}, {&ApolloSettings, "SETTINGS.DBF", 0},
      {&ApolloShape, "SHAPEWIN.DBF", 4},     {&ApolloImpLoad, "Inpload.dbf", 0},    {&ApolloOldLoads, "LOADS.DBF", 0},
      {&ApolloUndelete, "UNDELETE.DBF", 0},  {&ApolloCableDetails, "DETAILS.DBF", 0}, {&ApolloConcXlpe, "CNXLDEF.DBF", 0},
      {&ApolloLpof, "LPOFDEF.DBF", 0},       {&ApolloPipe, "PIPEDEF.DBF", 0},       {&ApolloDefault, "DEFTAB.DBF", 0},
      {&ApolloCableFilter, "cabfltr.dbf", 0},
  };
  // Tags 2 to 6 tell cables, loads, shapes, duct banks and heat sources apart; the other tables,
  // studies included, share 0, so a tag of 0 identifies no table.
  for (const auto& entry : components) {
    entry.component->TableName = QString::fromLatin1(entry.file);
    entry.component->TableType = QStringLiteral("NTX");
    entry.component->Tag = entry.tag;
  }

  // The stored handlers keep a raw pointer to this object, which works because the components are
  // its own members and copying is deleted.
  const auto handler = [this](void (TVelcorData::*member)(tables::ApolloTable&)) {
    return [this, member](tables::ApolloTable& table) { (this->*member)(table); };
  };
  // These methods are named BeforeOpen but hang on AfterOpen, and that event decides when they
  // run.
  ApolloStudy.AfterOpen = handler(&TVelcorData::TableStudysBeforeOpen);
  ApolloCable.AfterOpen = handler(&TVelcorData::TableCableBeforeOpen);
  ApolloShape.AfterOpen = handler(&TVelcorData::TableShapesBeforeOpen);
  ApolloDuctbank.AfterOpen = handler(&TVelcorData::TableDuctbanksBeforeOpen);
  ApolloHeatSource.AfterOpen = handler(&TVelcorData::TableHeatSourcezBeforeOpen);
  ApolloLoad.AfterOpen = handler(&TVelcorData::TableLoadzBeforeOpen);
  // The six tables with an opening handler also share one deletion handler, which learns from its
  // argument which table is meant.
  for (tables::ApolloTable* deletable : {&ApolloCable, &ApolloStudy, &ApolloDuctbank, &ApolloLoad, &ApolloHeatSource, &ApolloShape})
    deletable->BeforeDelete = handler(&TVelcorData::TableBeforeDelete);
}

bool TVelcorData::PrepareDatabaseFolder(bool atStart) {
  return services_.Preparation->PrepareDatabaseFolder(*this, atStart);
}

bool TVelcorData::UpgradeXBaseStructure(bool atStart) {
  return services_.Preparation->UpgradeXBaseStructure(*this, atStart);
}

QString TVelcorData::CurrentUserId() const { return services_.Logon->GetCurrentUserId(); }

void TVelcorData::SetHideDeleted(bool hide) {
  for (tables::ApolloTable* component : ApolloTables()) component->SetHideDeleted(hide);
}

}  // namespace velcor::core
