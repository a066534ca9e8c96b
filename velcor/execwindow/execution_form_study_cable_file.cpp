// The study-cable table that the finite-element library reads from the
// program folder before a multiple-ductbank run. It holds this execution's
// designs only: it starts each time from the shipped empty template, so it
// never grows with earlier runs, and the template itself is only read.

#include <filesystem>

#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/xbase/table.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/folders.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/records/cable_record.h"
#include "velcor/core/variant_items.h"
#include "velcor/execution/deck_file.h"
#include "velcor/execution/deck_folder.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/tables/apollo_table.h"
#include "velcor/tables/cable_catalogues.h"
#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/xbase_table_cables.h"

namespace velcor::execwindow {
namespace {

const QString kFiniteElementStudyCables = QStringLiteral("STUDCAB.DBF");
const QString kEmptyStudyCableTemplate = QStringLiteral("STUDCAB.TMPCAP");

std::string StudyCablePath(const QString& path) { return platform::os::NativePath(path.toStdString()); }

bool IsSameFolderOnDisk(const QString& first, const QString& second) {
  std::error_code error;
  return std::filesystem::equivalent(StudyCablePath(first), StudyCablePath(second), error);
}

// An empty STUDCAB.DBF in the program folder: a copy of the template, or,
// without one, a table of the same columns.
void StartFromEmptyTable(const QString& program) {
  const std::string table = StudyCablePath(program + kFiniteElementStudyCables);
  if (core::FileExists(program + kEmptyStudyCableTemplate)) {
    if (!platform::os::CopyFile(StudyCablePath(program + kEmptyStudyCableTemplate), table, false))
      throw execution::DeckFileError(program + kFiniteElementStudyCables);
    return;
  }
  platform::xbase::Table::Create(table, tables::DbfFields(tables::StudCabCatalogue()));
}

}  // namespace

void TExecutionForm::WriteFiniteElementStudyCables() {
  const QString program = core::ProgramFolder();
  // There the table is the data folder's own store of study cables: it keeps
  // its rows, and the library reads the execution as last saved.
  if (core::CurrentEngineKind() == core::EngineKind::XBase &&
      IsSameFolderOnDisk(program, ExecutionWindowNeighboursService()->DataFolder()))
    return;

  StartFromEmptyTable(program);
  tables::ApolloTable file;
  file.DatabaseName = program;
  file.TableName = kFiniteElementStudyCables;
  tables::TDBXBaseTableStudCab table;
  table.SetXBaseApolloTableConnect(&file);
  table.SetExclusive(true);
  table.Open();
  QStringList ids;
  GetCableIds(ids);
  for (const QVariant& entry : SpecificData) {
    const QVariantList specificData = entry.toList();
    const QString id = core::ItemAsText(specificData.value(specific::IdCab));
    const int designIndex = FindCableDesign(id);
    if (!ids.contains(id, Qt::CaseInsensitive) || designIndex < 0) continue;
    table.Append();
    table.SetColumnValue(QStringLiteral("TAG"), false);
    PutStudyCableColumns(table, specificData, id);
    QVariantList design = StoredStudyDesign(CableDesigns.value(designIndex).toList(), specificData);
    core::CopyVariantToCable(table, design);
    table.Post();
  }
  table.Close();

  if (execution::IsCommonInstallation()) {
    const QString work = execution::DeckFolder(ExecutionWindowNeighboursService()->CurrentUserId());
    if (!platform::os::CopyFile(StudyCablePath(program + kFiniteElementStudyCables),
                                StudyCablePath(work + kFiniteElementStudyCables), false))
      throw execution::DeckFileError(work + kFiniteElementStudyCables);
  }
}

}  // namespace velcor::execwindow
