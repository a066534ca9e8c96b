/*
 * Answers the page's questions about texts, menu items and allowed controls from plain values, and
 * applies a chosen method or analysis kind to the page state. ApplyDynamicRatingAnalysis lets
 * ChooseSimulationMethod settle the method and case first, then sets the mode and view options.
 */
#include "velcor/network/dynamic_rating_page_rules.h"

#include <QStringList>

#include "velcor/core/editions.h"
#include "velcor/network/network_page_state.h"

namespace velcor::network {


QString SimulationMethodText(int method) {
  static const QStringList kTexts = {"Rigorous approach - First event",        "Rigorous approach - Cascade event",
                                     "Thermal history approach - First event", "Thermal history approach - Cascade event",
                                     "Continuous approach - First event",      "Continuous approach - Cascade event"};
  // value() gives an empty string outside the list: 999 reads entry 0, 1004 entry 5, and 998 asks
  // for -1.
  return kTexts.value(method - 999);
}

// The order of the tests decides: kind 1 wins over the mode, and the mode over the method. In mode
// 0, method 1000 is still an extended-time run.
QString DynamicRatingGridHeading(int kind, int modeOfAnalysis, int method) {
  if (kind == 1) return QStringLiteral("  Reverse Amp. run");
  if (modeOfAnalysis == 1) return QStringLiteral("  Tavoro final run");
  if (method > 1000) return QStringLiteral("  Thermal hist. run");
  return QStringLiteral("  Extended-time run");
}

TDynamicRatingRankingItems DynamicRatingRankingItems(int kind, bool eventEdition, int postMortem, bool eventLoaded) {
  TDynamicRatingRankingItems items;
  if (kind != 2 && kind != 15 && kind != 16) return items;
  // The post-mortem flag counts in the event edition only; the prototype needs just a loaded
  // event.
  items.SectionsRanking = kind == 15 && eventLoaded && !(eventEdition && postMortem == 0);
  items.ExposureRanking = kind == 15;
  items.ServerReportVisible = eventEdition && kind == 15;
  items.ServerReportEnabled = items.ServerReportVisible && eventLoaded;
  return items;
}

bool LoadCurveAssignmentAllowed(int kind, int modeOfAnalysis, bool dynamicRatingEdition) {
  if (modeOfAnalysis == 1 && (kind == 3 || kind == 5 || kind == 15)) return true;
  return dynamicRatingEdition && (kind == 1 || kind == 15 || kind == 16);
}

bool ChooseSimulationMethod(TNetworkPageState& state, int method, bool unsolvedEvent) {
  // Case 0 goes on even with an unchanged method, so that the method becomes the case.
  if (method == state.TavoroSimulationMethod && state.GetCaseId() != 0) return false;
  state.TavoroSimulationMethod = method;
  if (unsolvedEvent && state.GetCaseId() != 0) return false;
  // With case 57 and method 999, choosing 1001 gives case 1001 and true; choosing 999 again gives
  // case 999, not 57.
  const bool caseChanged = state.GetCaseId() != method;
  state.CaseId() = method;
  return caseChanged;
}

void ApplyDynamicRatingAnalysis(TNetworkPageState& state, int kind, std::optional<int> chosenMethod) {
  if (chosenMethod) ChooseSimulationMethod(state, *chosenMethod);
  state.AnalysisReportViewOption = kind;
  if (kind == 16) state.ModeOfAnalysis = 0;
  if (kind == 15) state.ModeOfAnalysis = 1;
  if (kind >= 1 && kind <= 4)
    state.SteadyStateViewOption = kind;
  else
    state.TransientViewOption = kind;
}

}  // namespace velcor::network
