#pragma once
// What every transient option shares: the load factors of the case's third
// record and how they mark each load entry, which cables are evaluated, and
// where an option's lines go (console, report, result table).

#include <string>
#include <vector>

#include "engines/lornw/report_records.h"
#include "engines/lornw/transient_run.h"
#include "engines/lornw/xml_report.h"

namespace engines::lornw {

// The largest scaling factor the windows give a load (up to 99.99); 0 is no load, and a
// cable under rating needs one above 0 (the server writes scales below 0.01 for lightly
// loaded sections).
inline constexpr double kLargestScaleFactor = 99.99;
inline constexpr double kSmallestScaleFactor = 1e-6;
// The scales of the tables of options 4 and 5 (0 to 5, a resolution of 0.01 to 5).
inline constexpr double kLargestTableScale = 5.0;
inline constexpr double kFinestTableScaleStep = 0.01;
// A temperature the windows give a cable, degC.
inline constexpr double kHighestCableTemperature = 999.0;

// Reads per load entry its scale factor and rating flag (option 6 with a
// change: then every entry's new scale factor) and prepares the entries: the
// factor as read is kept, a zero factor makes the identifier "ZERO", a fixed
// load (a factor without the rating flag) is marked 999. Then passes over the
// identifier lines, so that the next segment or case starts at its record 1.
void READ_LOAD_FACTORS(TransientRun& run, bool withNewScales);

// A cable that an option evaluates: a working factor or a rating flag.
bool IsEvaluated(const TransientRun& run, int cable);
// A cable whose non-zero load is fixed (marked 999).
bool IsFixedLoad(const TransientRun& run, int cable);
double WorkingScale(const TransientRun& run, int cable);

// Lines on the console of an interactive run.
void ToConsole(const TransientRun& run, const ReportLines& lines);
// Lines of "TRANS.TAB", written below a network study.
void ToReport(const TransientRun& run, const ReportLines& lines);
// Both: what the user is shown of an option.
void Show(const TransientRun& run, const ReportLines& lines);
// A record of "TRANS.DAT": batch runs below a network study only.
void ToResults(const TransientRun& run, const std::string& record);

// The start of an option: its title on the console and in "TRANS.TAB", its
// header in "TRANS.DAT", and whether the core writes every time point to
// "PRTF.DAT" (the options that read a history back).
void StartOption(TransientRun& run, int option, const ReportLines& consoleTitle, const ReportLines& reportTitle,
                 bool historyToFile);

// n values of one list read of "D10P.TXT".
std::vector<double> ReadOptionParameters(int n);

// Ends the run (code 20110, naming the value) when a time of the option record
// lies outside 0 to 9999 hours, or an interval above 9999 hours (the range the
// transient data dialog gives), before any history is worked out.
void RequireOptionTime(TransientRun& run, const char* name, double hours);
void RequireOptionInterval(TransientRun& run, const char* name, double hours);
// The same for the scales of a table (first, last, step) and for the cables'
// temperatures of record 2 (0 to 999 degC).
void RequireTableScales(TransientRun& run, double first, double last, double step);
void RequireCableTemperatures(TransientRun& run, const char* name, const std::vector<double>& temperatures);

// The name of the case's component ("CONDUCTOR" ...).
const char* ComponentName(const TransientRun& run);

// Every cable's parameters for the report generator: the core's data and the
// base-data record's current and temperatures.
std::vector<XmlCableParameters> XmlCableParametersOf(const TransientRun& run);

// The interactive end of an option: its closing lines and a one-character read.
void EndInteractiveOption(const TransientRun& run, const ReportLines& lines);

}  // namespace engines::lornw
