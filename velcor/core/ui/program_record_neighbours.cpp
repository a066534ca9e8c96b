#include "velcor/core/ui/program_record_neighbours.h"

#include "velcor/core/run_flags.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/tables/db_base_engine.h"

namespace velcor::core {

bool ProgramRecordNeighbours::LocateCable(const QString& paddedId) { return mainWindow_.LocateCable(paddedId); }

bool ProgramRecordNeighbours::LocateDuctbank(const QString& paddedId) { return mainWindow_.LocateDuctbank(paddedId); }

void ProgramRecordNeighbours::SetHideDeleted(bool hide) { data_.SetHideDeleted(hide); }

velcor::tables::TDBBaseTableCables* ProgramRecordNeighbours::CableLibrary() {
  return data_.CurrentEngine ? data_.CurrentEngine->Cables : nullptr;
}

QString ProgramRecordNeighbours::CurrentUserId() { return data_.CurrentUserId(); }

bool ProgramRecordNeighbours::SharedDatabaseMode() { return core::SharedDatabaseMode; }

}  // namespace velcor::core
