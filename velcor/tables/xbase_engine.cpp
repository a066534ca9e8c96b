#include "velcor/tables/xbase_engine.h"

#include "velcor/tables/xbase_table_cables.h"

namespace velcor::tables {

TDBBaseEngine::~TDBBaseEngine() = default;

// Settings, then the primary and second objects of the main tables, then the
// single tables (Undelete, OldLoads, the import and default tables, the cable
// filter). CablesInstallation, MultipleLayerInstallation and the server-only
// fields stay empty: xBase keeps cable positions in CALCTYPE. Each table adds
// its objects here in that order as its classes are built.
TXBaseEngine::TXBaseEngine() : TDBBaseEngine(XBaseKind) {
  CreatePair<TDBXBaseTableStudCab>(StudCab, StudCab2);
  CreatePair<TDBXBaseTableCables>(Cables, Cables2);
}

}  // namespace velcor::tables
