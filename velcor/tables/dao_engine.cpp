#include "velcor/tables/dao_engine.h"

#include "velcor/tables/dao_table_cables.h"

namespace velcor::tables {

// Settings on the system database; the primary and second objects of the
// main tables, CABLES_INST and MULTIPLELAYER; the cable filter on the system
// database; the import, default and details tables as xBase objects.
// Undelete, OldLoads and the server-only fields stay empty. Each table adds
// its objects here in that order as its classes are built.
TDAOEngine::TDAOEngine(TDAOData& data) : TDBBaseEngine(AccessKind), data_(&data) {
  CreatePair<TDBDAOTableStudCab>(StudCab, StudCab2);
  CreatePair<TDBDAOTableCables>(Cables, Cables2);
}

}  // namespace velcor::tables
