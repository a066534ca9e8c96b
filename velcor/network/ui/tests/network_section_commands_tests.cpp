// The execution window's arguments of a network section by the kind on view.
#include <gtest/gtest.h>

#include "velcor/execwindow/execution_form.h"
#include "velcor/network/network_page_state.h"
#include "velcor/network/section_records.h"
#include "velcor/network/ui/network_section_commands.h"

namespace velcor::network {
namespace {

TEST(SectionWindowArguments, KindsGiveTheirMarkerModeRunCodeAndInput) {
  TNetworkPageState state;
  state.TransientData.SetOption1ComponentType(1);
  state.TransientData.SetOption1TimeRequired(2.5);
  QString option1, option6;
  state.TransientData.GetOption1InputParam(option1);
  state.TransientData.GetOption6InputParam(option6);
  TParvoSectionInfo section(QStringLiteral("N02"), 1, 103, QStringLiteral("Sec C"));

  struct Case {
    int kind;
    bool marker;
    int mode;
    int runCode;
    QString input;
  };
  for (const Case& c : {Case{1, false, 0, 0, {}}, Case{2, true, 3, 0, {}}, Case{4, true, 3, 99, {}},
                        Case{5, true, 3, 5, option1 + ",0"}, Case{16, true, 3, 16, option6 + ",0,1.0,00h00"}}) {
    TSectionToOpen open;
    open.Section = &section;
    open.Kind = c.kind;
    open.Solved = true;
    open.ContingencyId = 3;
    open.ExecuNo = 1;
    open.NetworkId = QStringLiteral("N02");
    open.NetworkName = QStringLiteral("North");
    const execwindow::TExecutionFormArguments arguments = SectionWindowArguments(open, state, nullptr);
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(arguments.ContingencyList, c.marker ? QStringList{"CONTINGENCY"} : QStringList{});
    EXPECT_EQ(arguments.ModeOverride, c.mode);
    EXPECT_EQ(arguments.NetworkAnalysisKind, c.runCode);
    EXPECT_EQ(arguments.AnalysisParameters, c.input);
    EXPECT_EQ(arguments.SectionId, 103);
    EXPECT_EQ(arguments.ContingencyId, 3);
    EXPECT_EQ(arguments.StudyTitle, "North");
  }
}

}  // namespace
}  // namespace velcor::network
