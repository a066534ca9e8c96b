/*
 * Describes the six dialog pages as one constant table and names the grid columns that hold
 * factors and desired temperatures. The checks and the store at OK walk a page's edits by index
 * alongside the dialog's edit widgets, so the order of edits in the table is part of the contract.
 * Column numbers, in the table and in the two functions, count from 0 into the page's column
 * titles.
 */
#include "velcor/loads/transient_data_pages.h"

#include "velcor/core/record_layout.h"

namespace velcor::loads {

// `option` must be 1 to 6, as it is used as an index without a test; CheckTransientData and
// StoreTransientData turn away 0 before they get here. The table is built on the first call and
// lives until the program ends, so callers may keep the reference.
const TransientPageLayout& PageLayout(int option) {
  using namespace transient;
  // Shared by options 1 and 5. Moving a title means changing the emergency column 4 in the table,
  // the desired-temperature column 3 below and the column numbers used in CheckGrid and
  // StoreTransientData.
  static const QStringList kParticipating = {"Cct #", "Participating", "Scaling factors", "Desired Temp.",
                                             "Emerg. Temp."};
  static const QStringList kFactors = {"Circuit #", "Scaling factors"};
  // The position in this list is the option number less one. Values are matched to the struct
  // members by position: name, caption, item, decimals, minimum, maximum, hours. An edit captioned
  // "to:" must directly follow its "... from:" edit, because FieldName completes its name from the
  // entry before it. Edits with 0 decimals are read as integers and stored as 0. The minimum of
  // 0.1 for option 6's resolution also keeps CheckGrid from dividing by zero.
  static const QList<TransientPageLayout> kPages = {
      {"SolveForAmpacity", "ScaleSolveCompoRadioGroup", "ScaleSolveDataStringGrid",
       {{"ScaleSolveTempEdit", "Desired Common Temp. (deg. C):", option1::Temp, 0, 0, 999, false},
        {"ScaleSolveTimeReqEdit", "Time Required (Hrs):", option1::TimeReq, 3, 0, 9999, true}},
       kParticipating, 1, 4,
       "Emergency rating: the load (scaling factor and current) with which each participating circuit brings the "
       "component to its desired temperature at the time required, starting from the steady state (preload) and "
       "following its load curve."},
      {"SolveForTemp", "TempSolveCompoRadioGroup", "TempSolveDataStringGrid",
       {{"TempSolveTimeReqEdit", "Desired Time (Hrs):", option2::TimeReq, 3, 0, 9999, true}},
       kFactors, 1, -1,
       "The component's temperature at the desired time, each circuit carrying its load curve times its scaling "
       "factor, starting from the steady state (preload)."},
      {"SolveForTime", "TimeSolveCompoRadioGroup", "TimeSolveDataStringGrid",
       {{"TimeSolveTempEdit", "Desired Common Temp. (deg. C):", option3::Temp, 0, 0, 999, false},
        {"TimeSolveRangeFromEdit", "Range of search time from:", option3::Srch1, 3, 0, 9999, false},
        {"TimeSolveRangeToEdit", "to:", option3::Srch2, 3, 0, 9999, false},
        {"TimeSolveResolutionEdit", "Resolution (Hrs):", option3::RangT1, 3, 0.1, 9999, true}},
       {"Circuit #", "Scaling factors", "Desired Temp.", "Emergency Temp."}, 1, 3,
       "The time at which the component reaches its desired temperature, each circuit carrying its load curve times "
       "its scaling factor, starting from the steady state (preload)."},
      {"AmpacityFunctionOfTemp", "TempScaleCompoRadioGroup", "TempScaleDataStringGrid",
       {{"TempScaleTimeEdit", "Time to Calculate (Hrs):", option4::TimeReq, 3, 0, 9999, true},
        {"TempScaleScale1Edit", "Range of Scale Factors from:", option4::Scale1, 2, 0, 5, false},
        {"TempScaleScale2Edit", "to:", option4::Scale2, 2, 0, 5, false},
        {"TempScaleResc1Edit", "Resolution of Scale Factors:", option4::ResSc1, 2, 0.01, 5, false}},
       {"Circuit #", "Participating Circuit", "Fixed Scaling Factor"}, 2, -1,
       "Emergency ratings against temperature: the component's temperature at the time to calculate for each "
       "scaling factor of the range, starting from the steady state (preload)."},
      {"AmpacityFunctionOfTime", "TimeScaleCompoRadioGroup", "TimeScaleDataStringGrid",
       {{"TimeScaleTempEdit", "Common Desired Temp. (deg. C):", option5::Temp, 0, 0, 999, false},
        {"TimeScaleScale1Edit", "Range of Scale Factors from:", option5::Scale1, 2, 0, 5, false},
        {"TimeScaleScale2Edit", "to:", option5::Scale2, 2, 0, 5, false},
        {"TimeScaleResc1Edit", "Resolution of Scale Factors:", option5::ResSc1, 2, 0.01, 5, false},
        {"TimeScaleRangt1Edit", "Range of time (Hrs) from:", option5::RangT1, 3, 0, 9999, false},
        {"TimeScaleRangt2Edit", "to:", option5::RangT2, 3, 0, 9999, false},
        {"TimeScaleSrch1Edit", "Resolution (Hrs)              :", option5::Srch1, 3, 0.1, 9999, true}},
       kParticipating, 2, 4,
       "Emergency ratings against time: the time at which the component reaches the desired temperature for each "
       "scaling factor of the range, starting from the steady state (preload)."},
      {"TempFunctionOfTime", "TempTimeCompoRadioGroup", "TempTimeDataStringGrid",
       {{"TempTimeRangt1Edit", "Range of time (Hrs) from:", RangeT1, 3, 0, 9999, true},
        {"TempTimeRangt2Edit", "to:", RangeT2, 3, 0, 9999, true},
        {"TempTimeRest1Edit", "Resolution (Hrs)              :", RestT1, 3, 0.1, 9999, true}},
       kFactors, 1, -1,
       "The component's temperature over the range of time, each circuit carrying its load curve times its scaling "
       "factor, starting from the steady state (preload)."},
  };
  return kPages.at(option - 1);
}

int ScalingFactorColumn(int option) {
  switch (option) {
    case 1: return 2;
    case 2:
    case 3:
    case 6: return 1;
    // Options 4 and 5 do have factors, in column 2, but these are fixed factors kept in the
    // option's own list, so the checks and the store name that column directly.
    default: return -1;
  }
}

int DesiredTemperatureColumn(int option) {
  switch (option) {
    case 1: return 3;
    // One column further left than in options 1 and 5, since this grid has no column for
    // participation.
    case 3: return 2;
    case 5: return 3;
    default: return -1;
  }
}

}  // namespace velcor::loads
