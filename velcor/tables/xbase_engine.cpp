#include "velcor/tables/xbase_engine.h"

#include "velcor/tables/xbase_table_study.h"
#include "velcor/tables/xbase_table_cables.h"
#include "velcor/tables/alsss_table.h"
#include "velcor/tables/calctype_table.h"
#include "velcor/tables/ductbank_table.h"
#include "velcor/tables/day_portion_table.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/shape_table.h"
#include "velcor/tables/transien_table.h"
#include "velcor/tables/heat_source_table.h"
#include "velcor/tables/program_folder_tables.h"
#include "velcor/tables/settings_table.h"
#include "velcor/tables/undelete_table.h"

namespace velcor::tables {

TDBBaseEngine::~TDBBaseEngine() = default;

TDBBaseTable* TDBBaseEngine::TableObject(const void* field) const {
  if (!field) return nullptr;
  // Every table class derives from TDBBaseTable alone, so a field and the
  // object it owns share one address.
  for (const auto& owned : owned_)
    if (static_cast<const void*>(owned.get()) == field) return owned.get();
  return nullptr;
}

// Settings, then the primary and second objects of the main tables, then the
// single tables (Undelete, OldLoads, the import and default tables, the cable
// filter). CablesInstallation, MultipleLayerInstallation and the server-only
// fields stay empty: xBase keeps cable positions in CALCTYPE. Each table adds
// its objects here in that order as its classes are built.
TXBaseEngine::TXBaseEngine() : TDBBaseEngine(XBaseKind) {
  CreateXBase<TDBXBaseTableSettings>(Settings);
  CreatePair<TDBXBaseTableStudy>(Study, Study2);
  CreatePair<TDBXBaseTableStudCab>(StudCab, StudCab2);
  CreatePair<TDBXBaseTableCalctype>(Calctype, Calctype2);
  CreatePair<TDBXBaseTableTransien>(Transien, Transien2);
  CreatePair<TDBXBaseTableAlsss>(Alsss, Alsss2);
  CreatePair<TDBXBaseTableCables>(Cables, Cables2);
  CreatePair<TDBXBaseTableLoadWin>(LoadWin, LoadWin2);
  CreatePair<TDBXBaseTableDayWin>(DayWin, DayWin2);
  CreatePair<TDBXBaseTableShapeWin>(ShapeWin, ShapeWin2);
  CreatePair<TDBXBaseTableDuctbank>(Ductbank, Ductbank2);
  CreatePair<TDBXBaseTableHeatSource>(HeatSource, HeatSource2);
  CreateXBase<TDBXBaseTableUndelete>(Undelete);
  CreateXBase<TDBXBaseTableOldLoads>(OldLoads);
  CreateProgramFolderTables(*this);
  CreateXBase<TDBXBaseTableCableFilter>(CableFilter);
}

}  // namespace velcor::tables
