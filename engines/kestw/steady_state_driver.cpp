#include "engines/kestw/steady_state_driver.h"

#include "engines/common/channel.h"
#include "engines/common/field_read.h"
#include "engines/common/list_read.h"
#include "engines/common/record_format.h"
#include "engines/common/run_messages.h"
#include "engines/common/warning_code.h"
#include "engines/common/work_path.h"
#include "engines/kestw/cable_flags.h"
#include "engines/kestw/case_solver.h"
#include "engines/kestw/file_set.h"
#include "engines/kestw/run_control.h"
#include "engines/kestw/settings_input.h"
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

void ReadCaseTitles() {
  common::FieldReader titles = common::ReadFieldRecord(unit::kTitles);
  titles.I(CASE_ID, 7);
  titles.A(CASE_TITLE, kTitleLength);
  common::FieldReader tags = common::ReadFieldRecord(unit::kTitles);
  tags.A(CASE_TAG20, 20);
  tags.A(CASE_TAG10, 10);
  tags.A(CASE_TAG30, 30);
}

void WriteCaseHeader() {
  common::WriteRecord(REPORT_UNIT, "1");
  common::WriteRecord(REPORT_UNIT, "");
  common::WriteRecord(REPORT_UNIT, FormattedRecord().X(5).A(RUN_TITLE, kTitleLength).Str());
  common::WriteRecord(REPORT_UNIT, FormattedRecord().X(5).A(CASE_TITLE, kTitleLength).Str());
}

}  // namespace

std::string CaseProgressLine() {
  return FormattedRecord()
      .A(RUN_TITLE, kProgressFieldLength)
      .X(1)
      .A(CASE_TAG30, kProgressFieldLength)
      .X(1)
      .A(CASE_TITLE, kProgressFieldLength)
      .Text("| EXEC:")
      .I(CASE_ID, 5, 5)
      .Text(" IDX:")
      .I(CASE_INDEX, 5, 5)
      .Str();
}

namespace {

void RunCases() {
  common::ReadList(unit::kGeneralData, CASE_COUNT, MULTI_DECK_FLAG);
  common::WriteRecord(unit::kTransientBase, common::FreeFormRecord().Add(CASE_COUNT).Str());
  if (MULTI_DECK_FLAG == 0) common::WriteRecord(unit::kSummaryPrint, common::FormatInteger(CASE_COUNT, 5));

  // The run title serves the cases only: a run without cases needs no D8P.TXT.
  if (CASE_COUNT > 0) common::ReadFieldRecord(unit::kTitles).A(RUN_TITLE, kTitleLength);
  for (CASE_INDEX = 1; CASE_INDEX <= CASE_COUNT; ++CASE_INDEX) {
    ReadCaseTitles();
    if (MULTI_DECK_FLAG == 0) {
      WriteCaseHeader();
      common::WriteRecord(unit::kSummaryPrint, common::FormatText(RUN_TITLE, kTitleLength));
      common::WriteRecord(unit::kSummaryPrint, common::FormatText(CASE_TITLE, kTitleLength));
    }
    WriteMessage(CaseProgressLine());
    SOLVE_STEADY_STATE_CASE(RUN_TITLE, CASE_TITLE, SYSTEM_FREQUENCY, CASE_INDEX, MULTI_DECK_FLAG);
    for (int scratch = unit::kInstallationCopy; scratch <= unit::kMaterialsCopy; ++scratch)
      common::RewindChannel(scratch);
  }
}

bool TransientRunFollows() { return CONTROL_FLAGS[14] >= 1 && CONTROL_FLAGS[14] <= 6; }

}  // namespace

void RUN_STEADY_STATE_ENGINE() {
  common::WriteProcessIdFile(unit::kProcessId, kProcessIdFile);
  MULTI_USER = common::EngineFileExists("MULTIUSER.OK");
  RecreateWarningFile();

  common::RunDateTime begin = platform::os::LocalNow();
  WriteMessage(common::BeginLine(begin));
  common::WriteStartBanner(begin);
  double startSeconds = platform::os::SecondsSinceMidnight();

  READ_UNITS_AND_FREQUENCY();
  OpenRunFiles();
  RunCases();

  if (!TransientRunFollows()) {
    // The transient engine finds an empty hand-over file in the current folder.
    common::CloseChannel(unit::kTransientBase, common::CloseStatus::Delete);
    common::OpenChannel(unit::kTransientBase, kTransientBaseFile, common::OpenStatus::Replaced);
    common::CloseChannel(unit::kTransientBase);
  }
  RemoveScratchFiles();

  common::RunDateTime end = platform::os::LocalNow();
  double elapsed = common::ElapsedSeconds(startSeconds, platform::os::SecondsSinceMidnight());
  if (NetworkStudyMode() != 0) common::WriteConsoleEndLines(end, elapsed);
  WriteMessage(common::EndLine(end));
  common::CloseChannel(unit::kWarnings);
}

}  // namespace engines::kestw
