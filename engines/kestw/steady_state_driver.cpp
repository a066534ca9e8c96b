#include "engines/kestw/steady_state_driver.h"

#include <memory>
#include <system_error>

#include "engines/common/channel.h"
#include "engines/common/field_read.h"
#include "engines/common/list_read.h"
#include "engines/common/record_format.h"
#include "engines/common/run_end.h"
#include "engines/common/run_messages.h"
#include "engines/common/run_time_error.h"
#include "engines/common/unwritable_figures.h"
#include "engines/common/warning_code.h"
#include "engines/common/work_path.h"
#include "engines/kestw/cable_flags.h"
#include "engines/kestw/case_solver.h"
#include "engines/kestw/file_set.h"
#include "engines/kestw/run_control.h"
#include "engines/kestw/settings_input.h"
#include "engines/kestw/status_records.h"
#include "engines/kestw/steady_state_run.h"
#include "platform/os/clock.h"

namespace engines::kestw {

namespace {

using common::BUILD_WORK_PATH;
using common::FormattedRecord;

constexpr int kTitleLength = 60;
constexpr int kProgressFieldLength = 18;

void RecreateWarningFile() {
  std::string path = BUILD_WORK_PATH(kWarningFile);
  common::OpenChannel(unit::kWarnings, path, common::OpenStatus::Recreated);
  common::WRITE_WARNING_CODE(0);
  // The first code written later replaces the "    0".
  common::RewindChannel(unit::kWarnings);
}

void WriteMessage(const std::string& text) {
  common::WriteMessageFile(unit::kMessages, BUILD_WORK_PATH(kMessageFile), text);
}


void WriteCaseHeader(SteadyStateRun& run) {
  common::WriteRecord(run.REPORT_UNIT, "1");
  common::WriteRecord(run.REPORT_UNIT, "");
  common::WriteRecord(run.REPORT_UNIT, FormattedRecord().X(5).A(run.RUN_TITLE, kTitleLength).Str());
  common::WriteRecord(run.REPORT_UNIT, FormattedRecord().X(5).A(run.CASE_TITLE, kTitleLength).Str());
}

}  // namespace

void READ_CASE_TITLES(SteadyStateRun& run) {
  common::FieldReader titles = common::ReadFieldRecord(unit::kTitles);
  titles.I(run.CASE_ID, 7);
  titles.A(run.CASE_TITLE, kTitleLength);
  common::FieldReader tags = common::ReadFieldRecord(unit::kTitles);
  tags.A(run.CASE_TAG20, 20);
  tags.A(run.CASE_TAG10, 10);
  tags.A(run.CASE_TAG30, 30);
}

std::string CaseProgressLine(SteadyStateRun& run) {
  return std::string(FormattedRecord()
      .A(run.RUN_TITLE, kProgressFieldLength)
      .X(1)
      .A(run.CASE_TAG30, kProgressFieldLength)
      .X(1)
      .A(run.CASE_TITLE, kProgressFieldLength)
      .Text("| EXEC:")
      .I(run.CASE_ID, 5, 5)
      .Text(" IDX:")
      .I(run.CASE_INDEX, 5, 5)
      .Str());
}

namespace {

void RunCases(SteadyStateRun& run) {
  common::ReadList(unit::kGeneralData, run.CASE_COUNT, run.MULTI_DECK_FLAG);
  common::WriteRecord(unit::kTransientBase, common::FreeFormRecord().Add(run.CASE_COUNT).Str());
  if (run.MULTI_DECK_FLAG == 0) common::WriteRecord(unit::kSummaryPrint, common::FormatInteger(run.CASE_COUNT, 5));

  // The run title serves the cases only: a run without cases needs no D8P.TXT.
  if (run.CASE_COUNT > 0) common::ReadFieldRecord(unit::kTitles).A(run.RUN_TITLE, kTitleLength);
  for (run.CASE_INDEX = 1; run.CASE_INDEX <= run.CASE_COUNT; ++run.CASE_INDEX) {
    READ_CASE_TITLES(run);
    if (run.MULTI_DECK_FLAG == 0) {
      WriteCaseHeader(run);
      common::WriteRecord(unit::kSummaryPrint, common::FormatText(run.RUN_TITLE, kTitleLength));
      common::WriteRecord(unit::kSummaryPrint, common::FormatText(run.CASE_TITLE, kTitleLength));
    }
    WriteMessage(CaseProgressLine(run));
    SOLVE_STEADY_STATE_CASE(run, run.RUN_TITLE, run.CASE_TITLE, run.SYSTEM_FREQUENCY, run.CASE_INDEX, run.MULTI_DECK_FLAG);
    for (int scratch = unit::kInstallationCopy; scratch <= unit::kMaterialsCopy; ++scratch)
      common::RewindChannel(scratch);
  }
}

bool TransientRunFollows(SteadyStateRun& run) { return run.CONTROL_FLAGS[kIcTransientOption] >= 1 && run.CONTROL_FLAGS[kIcTransientOption] <= 6; }

}  // namespace

void RUN_STEADY_STATE_ENGINE(SteadyStateRun& run) {
  // A failed run leaves no XML report that reads as one.
  const common::FailedEndCleanup partialReportGoes([] { common::EmptyChannel(unit::kXmlReport); });
  common::WriteProcessIdFile(unit::kProcessId, kProcessIdFile);
  MULTI_USER = common::EngineFileExists("MULTIUSER.OK");
  RecreateWarningFile();
  // A deck that cannot be read ends the run with its code, not with the "0" above.
  const common::StopReport unreadableDeck([&run](int) {
    ReportErrorCode(run, kDeckCannotBeRead);
    return kDeckCannotBeRead;
  });
  RefuseOversizedDecks(run);

  common::RunDateTime begin = platform::os::LocalNow();
  WriteMessage(common::BeginLine(begin));
  common::WriteStartBanner(begin);
  double startSeconds = platform::os::SecondsSinceMidnight();

  READ_UNITS_AND_FREQUENCY(run);
  OpenRunFiles(run);
  const common::UnwritableFigureWatch unwritable;
  RunCases(run);
  if (unwritable.Seen()) RefuseData(run, std::string(common::kUnwritableFiguresText));

  if (!TransientRunFollows(run)) {
    // The transient engine finds an empty hand-over file in the current folder;
    // the run's own goes unless it is that one, which is then emptied.
    const bool inCurrentFolder = common::BUILD_WORK_PATH(kTransientBaseFile) == kTransientBaseFile;
    common::CloseChannel(unit::kTransientBase, inCurrentFolder ? common::CloseStatus::Keep : common::CloseStatus::Delete);
    common::OpenChannel(unit::kTransientBase, kTransientBaseFile, common::OpenStatus::Replaced);
    common::CloseChannel(unit::kTransientBase);
  }
  RemoveScratchFiles();

  common::RunDateTime end = platform::os::LocalNow();
  double elapsed = common::ElapsedSeconds(startSeconds, platform::os::SecondsSinceMidnight());
  if (NetworkStudyMode(run) != 0) common::WriteConsoleEndLines(end, elapsed);
  WriteMessage(common::EndLine(end));
  common::CloseChannel(unit::kWarnings);
}

namespace {

// Puts the process back in its folder however the run ends: a run that ended
// with its code (a refused deck) left the process in the run's folder, and
// once its owner removed that folder the next run could not read the current
// folder and ended the engine process before it was solved.
class CurrentFolderKept {
 public:
  CurrentFolderKept() : previous_(std::filesystem::current_path()) {}
  ~CurrentFolderKept() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
  }
  CurrentFolderKept(const CurrentFolderKept&) = delete;
  CurrentFolderKept& operator=(const CurrentFolderKept&) = delete;

 private:
  std::filesystem::path previous_;
};

}  // namespace

void RunSteadyStateEngineIn(const std::filesystem::path& folder) {
  const CurrentFolderKept kept;
  common::CloseAllChannels();
  std::filesystem::current_path(folder);
  auto run = std::make_unique<SteadyStateRun>();
  RUN_STEADY_STATE_ENGINE(*run);
  common::CloseAllChannels();
}

}  // namespace engines::kestw
