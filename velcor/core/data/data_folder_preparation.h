#pragma once
// Data-folder preparation: before any window reads a table, the data folder
// gets tables of the current structure (through the structure-update
// library), every index the windows open, the load and library tables a new
// folder lacks, and the installation-wide tables are pointed at the program
// folder. Run at start and whenever another data folder is chosen.

#include <QtCore/QString>

#include "velcor/core/data/structure_update_library.h"
#include "velcor/core/data/velcor_data_services.h"

namespace velcor::core {

class TDataFolderPreparation : public DataFolderPreparation {
 public:
  explicit TDataFolderPreparation(StructureUpdateLibrary& update) : update_(update) {}

  // False when the structure update failed, another standalone copy holds
  // the folder, or a library table the folder lacks cannot be copied.
  bool PrepareDatabaseFolder(TVelcorData& data, bool atStart) override;
  bool UpgradeXBaseStructure(TVelcorData& data, bool atStart) override;

  // "2 <program folder>update.dat <data folder> 4.2 0 1 0", blanks as "|".
  static QString UpdateArgumentLine(const QString& programFolder, const QString& dataFolder);

 private:
  StructureUpdateLibrary& update_;
};

void AttachCalcTypeTable(TVelcorData& data);
void AttachTransientTable(TVelcorData& data);
// Each builds its indexes of the data folder as the preparation does.
void RebuildStudyCableIndexes(TVelcorData& data);
void RebuildLoadIndexes(TVelcorData& data);
void RebuildHeatSourceIndexes(TVelcorData& data);
// Empty load, day-portion and shape tables of the source's structure where
// the target folder lacks them; sets ConvertOldLoadsPending.
void CreateMissingLoadTables(TVelcorData& data, const QString& sourceFolder, const QString& targetFolder);

}  // namespace velcor::core
