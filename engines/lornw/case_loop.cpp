/*
 * Drives a transient run: for a case it reads titles and base data, then loops over the
 * contingencies, where the head is read, starting load scales are found, a progress line is
 * written and the chosen option runs. Both loops share the one TransientRun. The input is read in
 * sequence, so the order of the calls must stay.
 */
#include "engines/lornw/case_loop.h"

#include "engines/common/channel.h"
#include "engines/common/run_messages.h"
#include "engines/common/work_path.h"
#include "engines/lornw/case_setup.h"
#include "engines/lornw/file_set.h"
#include "engines/lornw/report_records.h"
#include "engines/lornw/transient_options.h"

namespace engines::lornw {

namespace {

void WriteProgress(const TransientRun& run) {
  const std::string line = ProgressLine(run);
  common::WriteMessageFile(unit::kMessages, common::BUILD_WORK_PATH(kMessageFile), line);
  common::CloseChannel(unit::kMessages);
  if (run.TRACE_FLAGS[trace::kEchoProgress]) common::WriteConsoleLine(line);
}

void RunContingencies(TransientRun& run) {
  TransientCaseState& c = run.CASE;
  for (c.CONTINGENCY_INDEX = 0;; ++c.CONTINGENCY_INDEX) {
    // The first contingency uses the titles that RUN_TRANSIENT_CASES has read; reading them again
    // here would take the next pair.
    if (c.CONTINGENCY_INDEX > 0 && (run.OPTION == 1 || run.OPTION == 6)) READ_CASE_TITLES(run);
    run.CASE_NUMBER = run.EXECUTION_NUMBER;
    READ_CONTINGENCY_HEAD(run);
    if (!run.BATCH) common::WriteConsoleLine("                   PLEASE WAIT!");
    FIND_INITIAL_LOAD_SCALES(run);
    c.CORE_OPTION = run.OPTION;
    WriteProgress(run);
    if (run.NETWORK_LEVEL < 3) {
      WRITE_LINES(unit::kReport,
                  SimulationParametersBlock(run.RESISTANCE_TEMPERATURE_STEP, run.TOLERANCE, run.MAX_ITERATIONS));
      WRITE_LINES(unit::kReport, TitleBlock(run.STUDY_TITLE, run.SECTION_TITLE));
    }
    RUN_TRANSIENT_OPTION(run, OptionToRun(run.OPTION));
    // The test follows the run, so a count of 0 still gives one pass, and a count of 3 returns
    // after index 2.
    if (c.CONTINGENCY_COUNT == 0 || c.CONTINGENCY_INDEX + 1 >= c.CONTINGENCY_COUNT) return;
    common::RewindChannel(unit::kLoadCurves);
  }
}

}  // namespace

void RUN_TRANSIENT_CASES(TransientRun& run) {
  for (run.CASE_INDEX = 1; run.CASE_INDEX <= run.CASE_COUNT; ++run.CASE_INDEX) {
    if (!run.BATCH) common::WriteClearScreenLine();
    READ_CASE_TITLES(run);
    // The input of a refused case has been passed over by then.
    if (!READ_TRANSIENT_CASE(run)) continue;
    RunContingencies(run);
  }
}

}  // namespace engines::lornw
