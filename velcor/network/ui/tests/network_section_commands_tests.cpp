// The execution window's arguments of a network section by the kind on view.
#include <gtest/gtest.h>

#include <memory>

#include "testing/temp_folder.h"
#include "velcor/core/editions.h"
#include "velcor/core/program_folder.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/network/dynamic_rating_report_event.h"
#include "velcor/network/dynamic_rating_settings.h"
#include "velcor/network/network_page_state.h"
#include "velcor/network/section_records.h"
#include "velcor/network/ui/network_section_commands.h"

namespace velcor::network {
namespace {

// The kind alone decides here: the other fields of the section are the same in each case. Kind 1
// gets no marker and mode 0, the others the marker and mode 3. The run code is 0 for kinds 1 and
// 2, 99 for 4, and the kind itself for 5 and 16.
TEST(SectionWindowArguments, KindsGiveTheirMarkerModeRunCodeAndInput) {
  TNetworkPageState state;
  state.TransientData.SetOption1ComponentType(1);
  state.TransientData.SetOption1TimeRequired(2.5);
  QString option1, option6;
  // The expected inputs come from the same state that the arguments are made from. What is checked
  // is which option's text is taken and what is put behind it: ",0" for kind 5 and ",0,1.0,00h00"
  // for kind 16.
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
    // The id, not the section's number, which is 1.
    EXPECT_EQ(arguments.SectionId, 103);
    EXPECT_EQ(arguments.ContingencyId, 3);
    EXPECT_EQ(arguments.StudyTitle, "North");
  }
}


// In the dynamic-rating editions the loaded event's settings make the
// option-6 input, the caption is the title alone, and the reports take the
// same event.
class DynamicRatingOpening : public ::testing::Test {
 protected:
  void SetUp() override {
    // Kept so that TearDown can put back the folder that was set before.
    programFolder = core::ProgramFolder();
    core::SetProgramFolder(QString::fromStdString(folder.Path().string()));
    core::SetNetworkEdition(true);
    folder.Write("TAVORO.OK", "");
    // The two groups of settings differ in each value (component 2 against 3, 0 to 24 by 0.5
    // against 48 to 72 by 1.0), so input taken from the wrong group shows at once.
    state.PrototypeData = std::make_unique<TTavoroPrototypeData>(state.NetworkDefaults());
    TTavoroPrototypeData& s = *state.PrototypeData;
    s.SetTavoroComponentType(2);
    s.SetTavoroRangeTimeFrom(0.0);
    s.SetTavoroRangeTimeTo(24.0);
    s.SetTavoroResolutionHours(0.5);
    s.SetExtendedComponentType(3);
    s.SetExtendedRangeTimeFrom(48.0);
    s.SetExtendedRangeTimeTo(72.0);
    s.SetExtendedResolutionHours(1.0);
    // Time index, event time and factor exist once and go into the input of both groups.
    s.SetEventTimeIndex(7);
    s.SetEventTime(QStringLiteral("07h00"));
    s.SetPnfFactor(1.25);
    state.ParentEventId = 5;
  }
  // Edition and program folder outlive the fixture, so both are reset for the tests that follow.
  void TearDown() override {
    core::SetNetworkEdition(false);
    core::SetProgramFolder(programFolder);
  }
  // Uses the state as it stands at the call, so a test can change the method or the edition
  // between two calls.
  execwindow::TExecutionFormArguments Arguments(int kind) {
    TSectionToOpen open;
    open.Section = &section;
    open.Kind = kind;
    open.NetworkId = QStringLiteral("N02");
    open.ExecuNo = 1;
    return SectionWindowArguments(open, state, nullptr);
  }

  velcor::testing::TempFolder folder;
  QString programFolder;
  TNetworkPageState state;
  TParvoSectionInfo section{QStringLiteral("N02"), 1, 103, QStringLiteral("Sec C")};
};

TEST_F(DynamicRatingOpening, TheEventSettingsMakeTheOptionSixInput) {
  // The order is component type, from, to, resolution, time index, factor, event time; the last
  // three are the same in both texts.
  const QString finalRun = QStringLiteral("2,0.0,24.0,0.5,7,1.25,07h00");
  const QString extendedRun = QStringLiteral("3,48.0,72.0,1.0,7,1.25,07h00");
  const struct {
    int kind;
    int method;
    QString input;
  } cases[] = {{15, 999, finalRun}, {15, 1002, finalRun}, {16, 999, extendedRun}, {15, 1003, extendedRun}};
  for (const auto& c : cases) {
    state.TavoroSimulationMethod = c.method;
    const execwindow::TExecutionFormArguments arguments = Arguments(c.kind);
    EXPECT_EQ(arguments.AnalysisParameters, c.input) << c.kind << ' ' << c.method;
    EXPECT_EQ(arguments.NetworkAnalysisKind, c.kind);
  }
  // The design run keeps the stored mode and gets no contingency marker.
  const execwindow::TExecutionFormArguments design = Arguments(1);
  EXPECT_EQ(design.ModeOverride, 0);
  EXPECT_TRUE(design.ContingencyList.isEmpty());
}

TEST_F(DynamicRatingOpening, ReportsTakeTheLoadedEventOnlyInTheseEditions) {
  state.TavoroSimulationMethod = 1003;
  std::optional<TDynamicRatingReportEvent> event = LoadedReportEvent(state);
  // Asserted, because the event is dereferenced below.
  ASSERT_TRUE(event);
  EXPECT_EQ(event->Method, 1003);
  EXPECT_FALSE(event->Prototype);
  EXPECT_EQ(event->ParentEventId, 5);
  EXPECT_EQ(event->ExtendedRangeTimeFrom, 48.0);
  EXPECT_EQ(event->ExtendedRangeTimeTo, 72.0);

  // The second marker is added beside the first and takes effect at the next call: the event now
  // counts as a prototype one.
  folder.Write("TAVORO_PROTOTYPE.OK", "");
  event = LoadedReportEvent(state);
  ASSERT_TRUE(event);
  EXPECT_TRUE(event->Prototype);

  core::SetNetworkEdition(false);
  // The state still holds its settings, but outside these editions they give no event.
  EXPECT_FALSE(LoadedReportEvent(state));
  // The input is back to the ordinary option-6 ending, 12 characters long, in place of the event's
  // "7,1.25,07h00".
  EXPECT_EQ(Arguments(15).AnalysisParameters.right(12), QStringLiteral(",0,1.0,00h00"));
}

}  // namespace
}  // namespace velcor::network
