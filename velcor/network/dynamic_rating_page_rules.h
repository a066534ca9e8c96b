#pragma once
// What the Network page shows and allows in the dynamic-rating editions:
// the method names, the status grid's first heading, the ranking items of
// the section list's popup and the analysis kind chosen on the grid.

#include <QString>
#include <optional>

namespace velcor::network {

class TNetworkPageState;

// "Rigorous approach - First event" ... for the methods 999 to 1004; empty
// for any other value.
QString SimulationMethodText(int method);

// The grid's first heading for the dynamic-rating kind (1 reverse ampacity,
// 15 final, 16 extended time or thermal history) and the event's method.
QString DynamicRatingGridHeading(int kind, int modeOfAnalysis, int method);

// The ranking items of the section list's popup while it has lines; the
// contingency rankings and "Report contingencies with sections left to be
// solved..." stay off in these editions.
struct TDynamicRatingRankingItems {
  bool SectionsRanking = false;      // both "Sections ranking report" items
  bool ExposureRanking = false;      // both "Emergency Exposure" items
  bool ServerReportVisible = false;  // "... created by Tavoro Server Report..."
  bool ServerReportEnabled = false;
};
// `eventEdition`: the event-driven edition, not the prototype; `postMortem`
// the loaded event's flag; `eventLoaded`: an event id other than 0.
TDynamicRatingRankingItems DynamicRatingRankingItems(int kind, bool eventEdition, int postMortem, bool eventLoaded);

// Whether "Assign load curves to network mode" can be reached: with load
// curves for kinds 3, 5 and 15; in the dynamic-rating editions for every kind
// of their page (1, 15, 16), whose solve refuses a network left unassigned and
// names that control whatever kind is shown (the reverse ampacity keeps the mode).
bool LoadCurveAssignmentAllowed(int kind, int modeOfAnalysis, bool dynamicRatingEdition);

// A simulation method chosen on the grid dialog or the solve dialog. A method
// other than the page's is shown and solved under its own case, numbered by
// the method, so that the case shown before keeps its stored results; only an
// event not solved yet (`unsolvedEvent`, the solve dialog's) takes the method
// under its own number. The page's own method keeps its case (a loaded event
// stays loaded); without a case the method becomes the case. True when the
// case changed.
bool ChooseSimulationMethod(TNetworkPageState& state, int method, bool unsolvedEvent = false);

// The grid dialog's dynamic-rating kind (1, 15 or 16) into the page state:
// 16 views step curves, 15 load curves; a method chosen on the dialog (the
// prototype edition's) is taken by `ChooseSimulationMethod`.
void ApplyDynamicRatingAnalysis(TNetworkPageState& state, int kind, std::optional<int> chosenMethod);

}  // namespace velcor::network
