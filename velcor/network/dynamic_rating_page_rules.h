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

// The grid dialog's dynamic-rating kind (1, 15 or 16) into the page state:
// 16 views step curves, 15 load curves; a method chosen on the dialog (the
// prototype edition's) becomes the case and the simulation method.
void ApplyDynamicRatingAnalysis(TNetworkPageState& state, int kind, std::optional<int> chosenMethod);

}  // namespace velcor::network
