#include "velcor/core/data/new_install_conversion.h"

#include <QFile>
#include <memory>
#include <stdexcept>
#include <vector>

#include "velcor/core/current_engine.h"
#include "velcor/core/data/access_engine_binding.h"
#include "velcor/core/data/database_repairs.h"
#include "velcor/core/data/xbase_to_access_conversion.h"
#include "velcor/core/folders.h"
#include "velcor/tables/apollo_table.h"
#include "velcor/tables/dao_data.h"
#include "velcor/tables/dao_engine.h"
#include "velcor/tables/db_base_table.h"
#include "velcor/tables/xbase_engine.h"

namespace velcor::core {
namespace {

using tables::TDBBaseEngine;
using tables::TDBBaseTable;

TDBBaseTable& Object(const TDBBaseEngine& engine, const void* field) {
  TDBBaseTable* object = engine.TableObject(field);
  if (!object) throw std::logic_error("The conversion of a new program folder misses a table object");
  return *object;
}

// The components of the xBase tables the conversion reads, made before the
// engine whose objects refer to them (so they outlive it), and opened through
// its objects (the program's main window keeps them open).
class XBaseComponents {
 public:
  explicit XBaseComponents(const QString& folder) : folder_(folder) {}
  ~XBaseComponents() {
    for (const auto& component : components_)
      if (component->Active()) component->Close();
  }
  XBaseComponents(const XBaseComponents&) = delete;
  XBaseComponents& operator=(const XBaseComponents&) = delete;

  void OpenThrough(TDBBaseEngine& engine) {
    const std::pair<const void*, const char*> files[] = {
        {engine.Study, "STUDYHED.DBF"}, {engine.Calctype, "CALCTYPE.DBF"}, {engine.StudCab, "STUDCAB.DBF"},
        {engine.Alsss, "ALSSS.DBF"},    {engine.Transien, "TRANSIEN.DBF"}, {engine.Cables, "CABLES.DBF"},
        {engine.LoadWin, "LOADWIN.DBF"}, {engine.DayWin, "daywin.dbf"},    {engine.ShapeWin, "SHAPEWIN.DBF"},
        {engine.Ductbank, "ductlib.dbf"}, {engine.HeatSource, "HEATLIB.DBF"}, {engine.Settings, "SETTINGS.DBF"},
        {engine.CableFilter, "cabfltr.dbf"}};
    for (const auto& [field, file] : files) {
      auto component = std::make_unique<tables::ApolloTable>();
      component->DatabaseName = folder_;
      component->TableName = QString::fromLatin1(file);
      component->TableType = QStringLiteral("NTX");
      TDBBaseTable& table = Object(engine, field);
      table.SetKind(tables::XBaseKind);
      table.SetXBaseApolloTableConnect(component.get());
      table.SetExclusive(true);
      components_.push_back(std::move(component));
      table.Open();
    }
  }

 private:
  QString folder_;
  std::vector<std::unique_ptr<tables::ApolloTable>> components_;
};

// The Access tables the program opens on an Access folder, open while it lives.
class AccessTablesOpen {
 public:
  explicit AccessTablesOpen(const TDBBaseEngine& e) {
    for (const void* field :
         {static_cast<const void*>(e.Study), static_cast<const void*>(e.StudCab), static_cast<const void*>(e.Calctype),
          static_cast<const void*>(e.Transien), static_cast<const void*>(e.Alsss), static_cast<const void*>(e.Cables),
          static_cast<const void*>(e.LoadWin), static_cast<const void*>(e.DayWin), static_cast<const void*>(e.ShapeWin),
          static_cast<const void*>(e.Ductbank), static_cast<const void*>(e.HeatSource),
          static_cast<const void*>(e.CablesInstallation), static_cast<const void*>(e.MultipleLayerInstallation),
          static_cast<const void*>(e.Settings), static_cast<const void*>(e.CableFilter)}) {
      TDBBaseTable& table = Object(e, field);
      table.Open();
      open_.push_back(&table);
    }
  }
  ~AccessTablesOpen() {
    for (TDBBaseTable* table : open_)
      if (table->Active()) table->Close();
  }
  AccessTablesOpen(const AccessTablesOpen&) = delete;
  AccessTablesOpen& operator=(const AccessTablesOpen&) = delete;

 private:
  std::vector<TDBBaseTable*> open_;
};

}  // namespace

void ConvertNewInstallFolder(const QString& folderText) {
  const QString folder = AddTrailingBackslash(folderText);
  if (!FileExists(folder + QStringLiteral("VelcorData.mdb")) || !FileExists(folder + QStringLiteral("SystemData.mdb")))
    throw std::runtime_error("The program folder has no VelcorData.mdb and SystemData.mdb to convert into");

  XBaseComponents components(folder);
  tables::TXBaseEngine xbase;
  components.OpenThrough(xbase);
  tables::TDAOData ado;
  tables::TDAOEngine access(ado);
  AttachAccessComponents(access, ado);
  ado.SetFolders(folder, folder);
  Object(access, access.Study).SetDataPath(folder);
  Object(access, access.Settings).SetDataPath(folder);
  WriteCleanStudyCablesMarker(folder);
  {
    const AccessTablesOpen open(access);
    // The copy reads through the current engine's kind, as in the program.
    SetCurrentEngineKind(EngineKind::XBase);
    TXBaseToAccessCopy copy(xbase, access, folder);
    copy.CopyAll();
    SetCurrentEngineKind(EngineKind::Access);
  }
  QFile marker(folder + QStringLiteral("ConversionMDB.Done"));
  if (!marker.open(QIODevice::WriteOnly))
    throw std::runtime_error("ConversionMDB.Done cannot be written into the program folder");
}

}  // namespace velcor::core
