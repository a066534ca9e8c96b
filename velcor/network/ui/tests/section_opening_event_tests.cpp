// A section of a loaded dynamic-rating event opened over the seeded server
// database: the design run starts from the event's temperatures, a solved
// final run from its stored input followed by the event time.
#include <gtest/gtest.h>

#include <QtCore/QStringList>

#include "testing/temp_folder.h"
#include "velcor/core/editions.h"
#include "velcor/core/program_folder.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/network/contingency_table.h"
#include "velcor/network/network_page_state.h"
#include "velcor/network/section_records.h"
#include "velcor/network/tests/result_tables_fixture.h"
#include "velcor/network/ui/network_section_commands.h"

namespace velcor::network {
namespace {

// Checks the arguments that SectionWindowArguments builds for one section, using real rows in the
// test database. The fixture fills the page state and points the global program folder at a
// temporary one; Arguments turns a run kind into a request and passes it on with that state and
// the engine. Rows must be seeded before Arguments is called, since the expected answers come from
// them.
class EventSectionOpening : public ResultTables {
 protected:
  void SetUp() override {
    ResultTables::SetUp();
    // Without a database engine no global setting is touched. TearDown makes the same check, so it
    // does not put back a program folder that was not saved.
    if (!engine) return;
    programFolder = core::ProgramFolder();
    core::SetProgramFolder(QString::fromStdString(folder.Path().string()));
    core::SetNetworkEdition(true);
    folder.Write("TAVORO.OK", "");
    state.CaseId() = 7;
    state.ModeOfAnalysis = 1;
    state.TavoroSimulationMethod = 999;
  }
  void TearDown() override {
    if (engine) {
      core::SetNetworkEdition(false);
      core::SetProgramFolder(programFolder);
    }
    ResultTables::TearDown();
  }
  execwindow::TExecutionFormArguments Arguments(int kind, bool* found = nullptr) {
    TSectionToOpen open;
    open.Section = &section;
    open.Kind = kind;
    open.Solved = true;
    open.ContingencyTag = kBaseCaseTag;
    open.NetworkId = QStringLiteral("N02");
    open.ExecuNo = 1;
    return SectionWindowArguments(open, state, engine.get(), found);
  }

  velcor::testing::TempFolder folder;
  QString programFolder;
  TNetworkPageState state;
  TParvoSectionInfo section{QStringLiteral("N02"), 1, 103, QStringLiteral("Sec C")};
};

TEST_F(EventSectionOpening, DesignRunTakesTheEventTemperaturesAndASolvedRunItsEventTime) {
  Seed({"INSERT INTO TR_INPUT_PARAM VALUES (7, 1, '[BASE-CASE]', 'N02', 1, 6, '1,0,24,1,7,1.0', 0)",
        "INSERT INTO TR_RPT_MAXTIMETEMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, CABINDEX, PHASEID, "
        "MAXTIME, MAXTEMP, MAXETEMP, PCTOVER_MAXETEMP, SECONDARY) VALUES "
        "(7, 0, '[BASE-CASE]', 'N02', 1, 2, 'B', 10, 85.456, 90, 1, 0), "
        "(7, 0, '[BASE-CASE]', 'N02', 1, 1, 'A', 10, 101.064, 90, 1, 0)"});
  const execwindow::TExecutionFormArguments design = Arguments(1);
  // Cable 1 is inserted last yet listed first, and values are rounded to two decimals: 101.064
  // gives 101.06 and 85.456 gives 85.46.
  EXPECT_EQ(design.ContingencyList, (QStringList{"101.06", "85.46"}));
  // This 0 is not copied from the page state, which holds mode 1.
  EXPECT_EQ(design.ModeOverride, 0);

  bool found = false;
  EXPECT_EQ(Arguments(15, &found).AnalysisParameters, "1,0,24,1,7,1.0,07h00");
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace velcor::network
