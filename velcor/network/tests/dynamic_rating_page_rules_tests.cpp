// The Network page's dynamic-rating rules: grid heading, ranking items and
// the analysis chosen on the grid.
#include <gtest/gtest.h>

#include <optional>

#include "velcor/core/editions.h"
#include "velcor/core/program_folder.h"
#include "velcor/network/dynamic_rating_page_rules.h"
#include "velcor/network/network_page_state.h"
#include "testing/temp_folder.h"

namespace velcor::network {
namespace {

TEST(DynamicRatingPage, TheGridHeadingFollowsKindModeAndMethodInTheseEditionsOnly) {
  const struct {
    int kind, mode, method;
    const char* heading;
  } cases[] = {
      {1, 1, 1001, "  Reverse Amp. run"},  {15, 1, 1001, "  Tavoro final run"}, {16, 0, 1001, "  Thermal hist. run"},
      {16, 0, 1002, "  Thermal hist. run"}, {16, 0, 1000, "  Extended-time run"}, {16, 0, 999, "  Extended-time run"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DynamicRatingGridHeading(c.kind, c.mode, c.method), c.heading) << c.kind << "/" << c.method;

  velcor::testing::TempFolder program;
  core::SetProgramFolder(QString::fromStdString(program.Path().string()));
  core::SetNetworkEdition(true);
  TNetworkPageState state;
  state.AnalysisReportViewOption = 1;
  const QString network = state.StatusGridHeadings().value(0);
  program.Write("TAVORO_PROTOTYPE.OK", "");
  const QString prototype = state.StatusGridHeadings().value(0);
  core::SetNetworkEdition(false);
  core::SetProgramFolder({});
  EXPECT_EQ(network, "Steady-State(design)");
  EXPECT_EQ(prototype, "  Reverse Amp. run");
}

TEST(DynamicRatingPage, MethodNamesCoverTheSixApproachesOnly) {
  EXPECT_EQ(SimulationMethodText(999), "Rigorous approach - First event");
  EXPECT_EQ(SimulationMethodText(1003), "Continuous approach - First event");
  EXPECT_EQ(SimulationMethodText(1004), "Continuous approach - Cascade event");
  EXPECT_EQ(SimulationMethodText(998), "");
  EXPECT_EQ(SimulationMethodText(1005), "");
}

TEST(DynamicRatingPage, RankingItemsFollowTheKindTheLoadedEventAndItsPostMortemFlag) {
  const struct {
    int kind;
    bool eventEdition;
    int postMortem;
    bool loaded;
    bool sections, exposure, serverVisible, serverEnabled;
  } cases[] = {
      {15, false, 0, true, true, true, false, false},   // prototype: no post-mortem rule, no server report
      {15, true, 1, true, true, true, true, true},      // a post-mortem event ranks its sections
      {15, true, 0, true, false, true, true, true},     // a live event does not
      {15, true, 1, false, false, true, true, false},   // no event loaded
      {15, false, 1, false, false, true, false, false},
      {16, true, 1, true, false, false, false, false},  // only the final run ranks
      {2, true, 1, true, false, false, false, false},
      {1, true, 1, true, false, false, false, false},
  };
  for (const auto& c : cases) {
    const TDynamicRatingRankingItems items = DynamicRatingRankingItems(c.kind, c.eventEdition, c.postMortem, c.loaded);
    const std::string at = std::to_string(c.kind) + (c.eventEdition ? " event" : " prototype") +
                           " pm " + std::to_string(c.postMortem) + (c.loaded ? " loaded" : " none");
    EXPECT_EQ(items.SectionsRanking, c.sections) << at;
    EXPECT_EQ(items.ExposureRanking, c.exposure) << at;
    EXPECT_EQ(items.ServerReportVisible, c.serverVisible) << at;
    EXPECT_EQ(items.ServerReportEnabled, c.serverEnabled) << at;
  }
}

TEST(DynamicRatingPage, TheGridsChoiceSetsTheModeTheViewOptionAndAChosenMethod) {
  const struct {
    int kind;
    std::optional<int> method;
    int mode, caseId, simulationMethod;
  } cases[] = {
      {16, std::nullopt, 0, 7, 1001},  // the event's case and method kept
      {15, std::nullopt, 1, 7, 1001},
      {1, std::nullopt, 1, 7, 1001},   // reverse ampacity keeps the mode
      {16, 1002, 0, 1002, 1002},       // another method is solved under its own case
      {15, 1001, 1, 7, 1001},          // the loaded event's own method keeps its case
  };
  for (const auto& c : cases) {
    TNetworkPageState state;
    state.CaseId() = 7;
    state.TavoroSimulationMethod = 1001;
    state.ModeOfAnalysis = 1;
    state.SteadyStateViewOption = 2;
    state.TransientViewOption = 15;
    ApplyDynamicRatingAnalysis(state, c.kind, c.method);
    EXPECT_EQ(state.AnalysisReportViewOption, c.kind);
    EXPECT_EQ(state.ModeOfAnalysis, c.mode) << c.kind;
    EXPECT_EQ(state.GetCaseId(), c.caseId) << c.kind;
    EXPECT_EQ(state.TavoroSimulationMethod, c.simulationMethod) << c.kind;
    EXPECT_EQ(c.kind == 1 ? state.SteadyStateViewOption : state.TransientViewOption, c.kind);
  }
  // Without a case (the prototype before any choice) the page's own method becomes the case.
  TNetworkPageState fresh;
  fresh.TavoroSimulationMethod = 999;
  EXPECT_TRUE(ChooseSimulationMethod(fresh, 999));
  EXPECT_EQ(fresh.GetCaseId(), 999);
  EXPECT_FALSE(ChooseSimulationMethod(fresh, 999));
  // The solve dialog: an event not solved yet takes the method under its own number.
  TNetworkPageState unsolved;
  unsolved.CaseId() = 41;
  unsolved.TavoroSimulationMethod = 999;
  EXPECT_FALSE(ChooseSimulationMethod(unsolved, 1003, true));
  EXPECT_EQ(unsolved.GetCaseId(), 41);
  EXPECT_EQ(unsolved.TavoroSimulationMethod, 1003);
}

// The dynamic-rating solve refuses an unassigned network for every kind of the page and names
// "Assign load curves to network mode": the control is reachable from each of them.
TEST(DynamicRatingPage, TheLoadCurveAssignmentIsReachableWhereverItsRefusalNamesIt) {
  const struct {
    int kind, mode;
    bool dynamicRating, allowed;
  } cases[] = {
      {1, 1, true, true},    // the reverse ampacity run keeps the final run's mode
      {15, 1, true, true}, {16, 0, true, true}, {15, 1, false, true}, {5, 1, false, true},
      {3, 0, false, false}, {1, 1, false, false}, {2, 1, true, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LoadCurveAssignmentAllowed(c.kind, c.mode, c.dynamicRating), c.allowed)
        << c.kind << ' ' << c.mode << ' ' << c.dynamicRating;
}

}  // namespace
}  // namespace velcor::network
