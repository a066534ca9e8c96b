#include "engines/kestw/file_set.h"

#include <string>

#include "engines/common/channel.h"
#include "engines/common/work_path.h"
#include "engines/kestw/engine_stop.h"
#include "engines/kestw/run_control.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

namespace {

using common::BUILD_WORK_PATH;
using common::OpenStatus;

struct RunFileEntry {
  const char* name;
  int unit;
  OpenStatus status;
};

constexpr RunFileEntry kDeckAndPrintFiles[] = {
    {"D1PC.TXT", unit::kControlFlags, OpenStatus::Created},
    {"D2PC.TXT", unit::kInstallation, OpenStatus::Created},
    {"D3PC.TXT", unit::kConstruction, OpenStatus::Created},
    {"D4PC.TXT", unit::kGeneralData, OpenStatus::Created},
    {"D5PC.TXT", unit::kMaterials, OpenStatus::Created},
    {"D8P.TXT", unit::kTitles, OpenStatus::Created},
    {"D7PC", unit::kSummaryPrint, OpenStatus::Created},
    {kTransientBaseFile, unit::kTransientBase, OpenStatus::Created},
    {"D9PC", unit::kDiagnosticPrint, OpenStatus::Created},
    {"D10P.TXT", unit::kTransientOptions, OpenStatus::Created},
    {"REPORT1.DAT", unit::kReportList1, OpenStatus::Recreated},
    {"REPORT2.DAT", unit::kReportList1 + 1, OpenStatus::Recreated},
    {"REPORT3.DAT", unit::kReportList1 + 2, OpenStatus::Recreated},
};

// MULTIREF.TXT is made anew below.
constexpr const char* kStaleFiles[] = {"D2TEMP", "D3TEMP", "D4TEMP", "D5TEMP"};

constexpr RunFileEntry kResultAndScratchFiles[] = {
    {"SRA_TEMP.DAT", unit::kNetworkTemperatureResults, OpenStatus::Recreated},
    {"SST_TEMP.DAT", unit::kNetworkTemperatureStatus, OpenStatus::Recreated},
    {"SR_AMP.DAT", unit::kNetworkAmpacityDetails, OpenStatus::Recreated},
    {"SRA_AMP.DAT", unit::kNetworkAmpacityResults, OpenStatus::Recreated},
    {"SST_AMP.DAT", unit::kNetworkAmpacityStatus, OpenStatus::Recreated},
    {"MULTIREF.TXT", unit::kReferenceNotes, OpenStatus::Recreated},
    {"XMLREPORT_KEST.TXT", unit::kXmlReport, OpenStatus::Recreated},
    {"D2TEMP", unit::kInstallationCopy, OpenStatus::InMemory},
    {"D3TEMP", unit::kConstructionCopy, OpenStatus::InMemory},
    {"D4TEMP", unit::kGeneralDataCopy, OpenStatus::InMemory},
    {"D5TEMP", unit::kMaterialsCopy, OpenStatus::InMemory},
    {"RESTNCE.DAT", unit::kResistanceTable, OpenStatus::Replaced},
};

// What the run reads of the files it is given.
constexpr const char* kReadDecks[] = {kSettingsFile, "D1PC.TXT", "D2PC.TXT", "D3PC.TXT",
                                      "D4PC.TXT",    "D5PC.TXT", "D8P.TXT",  "D10P.TXT"};

void OpenRunFileTable(const RunFileEntry* files, size_t count) {
  for (size_t i = 0; i < count; ++i) common::OpenChannel(files[i].unit, BUILD_WORK_PATH(files[i].name), files[i].status);
}

}  // namespace

void RefuseOversizedDecks(SteadyStateRun& run) {
  for (const char* name : kReadDecks) {
    const long long bytes = common::EngineFileSize(BUILD_WORK_PATH(name));
    if (bytes > common::kLargestInputFileBytes)
      StopWithMessage(run,
                      std::string("  ERROR! ") + name + " HOLDS " + std::to_string(bytes) + " BYTES, FAR MORE THAN ANY DECK (" +
                          std::to_string(common::kLargestInputFileBytes) + ")",
                      kDeckCannotBeRead);
  }
}

void OpenRunFiles(SteadyStateRun& run) {
  // An existing results file is written over from its start.
  run.REPORT_UNIT = 0;
  common::OpenChannel(unit::kReport, BUILD_WORK_PATH(kReportFile), OpenStatus::Created);
  run.REPORT_UNIT = unit::kReport;

  OpenRunFileTable(kDeckAndPrintFiles, std::size(kDeckAndPrintFiles));
  for (const char* name : kStaleFiles) common::DeleteEngineFile(BUILD_WORK_PATH(name));
  OpenRunFileTable(kResultAndScratchFiles, std::size(kResultAndScratchFiles));
}

void RemoveScratchFiles() {
  for (int scratch = unit::kInstallationCopy; scratch <= unit::kMaterialsCopy; ++scratch)
    common::CloseChannel(scratch, common::CloseStatus::Delete);
}

}  // namespace engines::kestw
