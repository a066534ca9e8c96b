/*
 * Builds the transient reports as lists of text lines read from the engine's result tables, and
 * writes them to the report file. SectionReportTextLines picks the option-1 or the option-6 layout
 * from the kind. Both start with a title and the head lines, show the input block only when the
 * input row is found, and end with the result tables. The tables are cursors owned by the engine:
 * a select sets the rows, then the loop reads and steps with MoveBy(1) until Eof, so a value must
 * be read before its table is stepped or selected again.
 */
#include "velcor/network/section_report_text.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QVariantList>
#include <algorithm>

#include "velcor/core/dates_and_names.h"
#include "velcor/core/delimited_lists.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/number_format.h"
#include "velcor/core/server_time.h"
#include "velcor/core/short_date_format.h"
#include "velcor/core/text_files.h"
#include "velcor/network/contingency_table.h"
#include "velcor/network/dynamic_rating_temperature_tables.h"
#include "velcor/network/engine_parameters_table.h"
#include "velcor/network/option_six_report_tables.h"
#include "velcor/network/section_records.h"
#include "velcor/network/section_status.h"
#include "velcor/network/section_tables.h"
#include "velcor/network/solver_input_tables.h"
#include "velcor/network/thermal_history_days.h"
#include "velcor/network/transient_option1_table.h"
#include "velcor/tables/db_base_engine.h"

namespace velcor::network {
namespace {

// Elements of an input-parameter text: the component, then option 6's time
// range, resolution, event hour and PNF factor, or option 1's desired time.
enum InputItem { kComponentItem, kTimeFromItem, kTimeToItem, kResolutionItem, kEventHourItem, kPnfItem };
constexpr int kDesiredTimeItem = kTimeFromItem;

// Holds the place of the exposure time at the end of an option-6 row until the totals are read. It
// must stay the last thing in the row, because filling it in cuts the line off where it begins.
const QString kExposurePlaceholder = QStringLiteral("<Total Exposure Time>");
constexpr int kMarkColumn = 7;  // the last blank before a row's counter

QString Blanks(int count) { return QString(count, u' '); }
QString N(double value, int decimals) { return core::FormatNumber(value, decimals); }
QString L(const QString& text, int width) { return core::LeftJustify(text, width); }
QString R(const QString& text, int width) { return core::RightJustify(text, width); }

// The code is compared as exact text, so whatever is not "1", "2" or "3" reads as Exterior,
// including the empty element that InputParameters adds to a short row.
QString ComponentName(const QString& code) {
  if (code == QLatin1String("1")) return QStringLiteral("Conductor");
  if (code == QLatin1String("2")) return QStringLiteral("Sheath");
  if (code == QLatin1String("3")) return QStringLiteral("Armour");
  return QStringLiteral("Exterior");
}

// Only mode 1 means load curves; any other value reads as step curves.
QString LoadTypeLine(int modeOfAnalysis) {
  return modeOfAnalysis == 1 ? QStringLiteral("       Load type used: LOAD CURVES")
                             : QStringLiteral("       Load type used: STEP CURVES");
}

void AddTitleBlock(QStringList& lines, const QString& title = QStringLiteral("TRANSIENT REPORT"), int indent = 38) {
  lines << Blanks(indent) + title << Blanks(indent) + QString(title.size(), u'=') << QString() << QString();
}

// With `titleAlone` the section title is written without the contingency tag, as the option-6
// reports with an event do.
void AddHeadLines(tables::TDBBaseEngine& engine, const TSectionReportRequest& request, QStringList& lines,
                  bool titleAlone = false) {
  // The creation time is the record's report state for this kind, read as a server time, and not
  // the clock at the moment of writing.
  const QDateTime created = core::ServerTimeToDateTime(request.Record.GetReportState(request.Kind));
  lines << QStringLiteral("    Report created on ") + core::DateToStr(created.date()) + u' ' +
               created.time().toString(QStringLiteral("hh:mm:ss"));
  lines << QStringLiteral("    Report file name: ") + request.FileName << QString() << QString();
  QString networks;
  if (engine.SectionLocation)
    engine.SectionLocation->GetExecutionFeeders(request.Section.GetIdStudy(), request.Section.GetExecuNo(), networks);
  // Written even when the engine has no section location table, then as blanks only, so the number
  // of head lines stays the same.
  lines << QStringLiteral("    ") + networks;
  lines << QStringLiteral("    ") + request.Section.GetTitle() +
               (titleAlone ? QString() : QStringLiteral(" - ") + request.ContingencyTag);
  lines << QString() << QString();
}

// The split input parameters of an option's row; empty when the row is missing.
QVariantList InputParameters(tables::TDBBaseEngine& engine, int caseId, int loadTypeId, const QString& contingId,
                             const TParvoSectionInfo& section, int option, int* engineParamIndex = nullptr) {
  QVariantList items;
  // The engine must have this table, as it is used without a null check. Each call selects in it
  // anew and moves its cursor, while the returned list holds its own values and outlives the next
  // select.
  TDBBaseTableTrInputParam& parameters = *engine.TrInputParam;
  if (!parameters.SelectInputParam(caseId, loadTypeId, contingId, section.GetIdStudy(), section.GetExecuNo(), option))
    return items;
  // Short rows are padded to six elements, so callers may use at() with any InputItem: a row of
  // two values gets four empty strings. An empty list therefore means that the row is missing, not
  // that its text was blank.
  core::SplitQuotedToVariantArray(parameters.GetInputParam(), u',', 0, items);
  while (items.size() <= kPnfItem) items << QString();
  // Written only when the row was found; otherwise the caller's start value remains.
  if (engineParamIndex) *engineParamIndex = parameters.GetEngineParamIndex();
  return items;
}

// The request's mode of analysis serves as the load type of the input row. Callers that need
// another load type or another event use the longer form.
QVariantList InputParameters(tables::TDBBaseEngine& engine, const TSectionReportRequest& request, int option,
                             int* engineParamIndex = nullptr) {
  return InputParameters(engine, request.CaseId, request.ModeOfAnalysis, request.ContingencyTag, request.Section,
                         option, engineParamIndex);
}

// "December 2026  at 14h00 PM": the hour as stored, its half of the day from
// its value.
QString EventOccurrence(QDate today, const QString& hour) {
  if (!today.isValid()) today = QDate::currentDate();
  // Hours up to 11 give AM and from 12 on PM. Text that is not a whole number converts to 0 and so
  // gives AM, but is still printed as stored.
  return core::MonthName(today.month()) + u' ' + QString::number(today.year()) + u' ' + QStringLiteral(" at ") +
         hour + QStringLiteral("h00") + (hour.trimmed().toInt() <= 11 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}

QString ReportThermalHistoryText(tables::TDBBaseEngine& engine, const TSectionReportRequest& request,
                                 const TDynamicRatingReportEvent& event, const QVariantList& items) {
  // Outside the prototype the range comes from the event settings, and the input row plays no
  // part.
  if (!event.Prototype) return ThermalHistoryText(event.Method, event.ExtendedRangeTimeFrom, event.ExtendedRangeTimeTo);
  // The prototype's extended-time range is its input row: the report's own
  // in the extended-time report, the run's before the final one.
  const QVariantList extended = request.Kind == 16 ? items
                                                   : InputParameters(engine, request.CaseId, 0, request.ContingencyTag,
                                                                     request.Section, 6);
  // Only the final report can get here with an empty list, since its row is selected separately
  // with load type 0. For kind 16 the list is `items`, which the caller has already found not to
  // be empty.
  if (extended.isEmpty()) return StoredEventThermalHistoryText(engine.ParvoTavoroEvent, request.CaseId, event.Method);
  return ThermalHistoryText(event.Method, extended.at(kTimeFromItem).toString().toDouble(),
                            extended.at(kTimeToItem).toString().toDouble());
}

// Expects the padded, non-empty list of InputParameters, because the event hour is taken with
// at(). The method texts, and for a cascade the first event's line, appear only in the final
// report (kind 15).
void AddEventBlock(tables::TDBBaseEngine& engine, const TSectionReportRequest& request,
                   const TDynamicRatingReportEvent& event, const QVariantList& items, QStringList& lines) {
  const QString hour = items.at(kEventHourItem).toString();
  lines << QStringLiteral("    Event Id: Simulated");
  lines << QStringLiteral("    Event occurence: ") + EventOccurrence(event.Today, hour);
  if (request.Kind == 15) {
    if (event.Method == 1000 || event.Method == 1002) {
      // The parent's row stays apart: the input block below shows this event's own values.
      const QVariantList parent =
          InputParameters(engine, event.ParentEventId, 1, kBaseCaseTag, request.Section, 6);
      // Without a parent row the first event shows this event's own hour. Both occurrence lines
      // take month and year from the same `Today`; only the hour can differ.
      lines << QStringLiteral("    1st Event occurence: ") +
                   EventOccurrence(event.Today, parent.isEmpty() ? hour : parent.at(kEventHourItem).toString());
    }
    QString first, cascade;
    core::GetTransientMethodTexts(event.Method, first, cascade);
    lines << QString() << QStringLiteral("    First incoming event: ") + first
          << QStringLiteral("    Cascade event       : ") + cascade;
  }
  lines << QString() << QString();
}

// Ends with an empty line that parts the rule from the first row, so the rows are appended
// directly after it.
QStringList AsymptoticHeader() {
  return {QStringLiteral("      CABLE          ASYMPTOTIC "), QStringLiteral("        NO    PHASE  TEMPERATURE"),
          QStringLiteral("      -----   -----  -----------"), QString()};
}

// Counting from 0, the number stands at column 8, the phase at 16 and the temperature at 24, which
// puts them under the rules at 6 to 10, 14 to 18 and 21 to 31. A changed width here needs the same
// change in AsymptoticHeader.
QString AsymptoticRow(int n, const QString& phase, double temperature) {
  return Blanks(8) + L(QString::number(n), 2) + Blanks(6) + L(phase, 3) + Blanks(5) + L(N(temperature, 2), 6);
}

// The continuous approach's starting temperatures, when the event has them.
void AddStartingTemperatures(tables::TDBBaseEngine& engine, const TSectionReportRequest& request,
                             QStringList& lines) {
  TDBBaseTableParvoTavoro24Hrs* starts = engine.ParvoTavoro24Hrs;
  // The select must run before Eof is asked, and the heading is written only once a first row is
  // known, so an event without starting temperatures adds no empty table.
  if (!starts ||
      !starts->SelectEventExecution(request.CaseId, request.Section.GetIdStudy(), request.Section.GetExecuNo()) ||
      starts->Eof())
    return;
  lines << AsymptoticHeader() << QString();
  for (int n = 1; !starts->Eof(); starts->MoveBy(1), ++n)
    lines << AsymptoticRow(n, starts->GetPhaseId(), starts->GetTStart());
  lines << QString() << QString();
}

QString HourValues(const TDBBaseTableParvoTavoroThermalHistory& history, int fromHour, int toHour) {
  QString text;
  for (int hour = fromHour; hour <= toHour; ++hour) {
    // At most six characters of a value are kept, so a text like 1234.56 becomes 1234.5.
    text += N(history.GetT(hour), 2).left(6).trimmed();
    // The comma is left out only after the last hour of the day. The line for hours 1 to 12
    // therefore ends with a comma and the line below carries the list on.
    if (hour < kTavoroHours) text += u',';
  }
  return text;
}

void AddHistoryRows(tables::TDBBaseEngine& engine, const TSectionReportRequest& request, QStringList& lines) {
  TDBBaseTableParvoTavoroThermalHistory* history = engine.ParvoTavoroThermalHistory;
  if (!history || !history->SelectExecutionHistory(request.Section.GetIdStudy(), request.Section.GetExecuNo()))
    return;
  for (int n = 1; !history->Eof(); history->MoveBy(1), ++n) {
    lines << Blanks(8) + L(QString::number(n), 2) + Blanks(6) + L(history->GetPhaseId(), 3) + Blanks(2) +
                 HourValues(*history, 1, 12);
    // The 21 blanks equal what precedes the values in the line above (8 + 2 + 6 + 3 + 2), so both
    // halves of the day start in the same column.
    lines << Blanks(21) + HourValues(*history, 13, kTavoroHours) << QString();
  }
}

// Final, extended-time and history off-line reports.
enum DynamicRatingTitle { kFinalTitle, kExtendedTimeTitle, kHistoryTitle };
// Indexed by DynamicRatingTitle, so the order of the texts must follow that enum.
const char* const kDynamicRatingTitles[] = {"TAVORO FINAL SIMULATION REPORT", "EXTENDED-TIME SIMULATION REPORT",
                                           "HISTORY OFF-LINE SIMULATION REPORT"};

// Writes one of three tables. The history table comes from its own result table and returns early.
// The asymptotic and the maximum tables both read TrReportOpt6Max, but only the maximum table goes
// on to the marks and the exposure times.
QStringList OptionSixLines(tables::TDBBaseEngine& engine, const TSectionReportRequest& request) {
  const TDynamicRatingReportEvent* event = request.DynamicRating ? &*request.DynamicRating : nullptr;
  const int method = event ? event->Method : 0;
  // Both flags are for kind 16 with an event: methods 999 and 1000 give the asymptotic table, 1001
  // to 1003 the history. The final report and reports without an event leave both false and get
  // the maximum table.
  const bool history = event && request.Kind == 16 && method >= 1001;
  const bool asymptotic = event && request.Kind == 16 && method < 1001;

  QStringList lines;
  if (!event)
    AddTitleBlock(lines);
  else if (request.Kind == 15)
    AddTitleBlock(lines, QString::fromLatin1(kDynamicRatingTitles[kFinalTitle]), 30);
  else
    AddTitleBlock(lines, QString::fromLatin1(kDynamicRatingTitles[history ? kHistoryTitle : kExtendedTimeTitle]), history ? 29 : 30);
  lines << QStringLiteral("    OPTION-6  TEMPERATURE AS A FUNCTION OF TIME") << QString();
  AddHeadLines(engine, request, lines, event != nullptr);

  // Read before the event block and the thermal history text, which may select other rows of the
  // same input table. The list keeps this event's values through that.
  const QVariantList items = InputParameters(engine, request, 6);
  if (!items.isEmpty()) {
    // Method 1001 shows the event block only in its final report.
    if (event && (method != 1001 || request.Kind == 15)) AddEventBlock(engine, request, *event, items, lines);
    lines << QStringLiteral("    Transient input data:") << QString();
    lines << QStringLiteral("       Component type: ") + ComponentName(items.at(kComponentItem).toString()) << QString();
    if (event)
      lines << QStringLiteral("       Accumulate thermal history: ") +
                   ReportThermalHistoryText(engine, request, *event, items);
    // The prototype's extended-time report leaves these two lines out; its range has already gone
    // into the thermal history text above.
    if (!(event && event->Prototype && request.Kind == 16)) {
      lines << QStringLiteral("       Range of time (Hrs) from: ") + items.at(kTimeFromItem).toString();
      lines << QStringLiteral("       Range of time (Hrs) to  : ") + items.at(kTimeToItem).toString();
    }
    lines << QStringLiteral("       Resolution (Hrs): ") + items.at(kResolutionItem).toString();
    if (!event) {
      lines << QString() << LoadTypeLine(request.ModeOfAnalysis) << QString() << QString() << QString();
    } else {
      lines << QStringLiteral("       PNF factor      : ") + items.at(kPnfItem).toString();
      lines << QString() << QString();
      // The starting temperatures belong to method 1003 outside the prototype, and are looked up
      // by the request's case id as the event.
      if (method == 1003 && !event->Prototype) AddStartingTemperatures(engine, request, lines);
      if (request.Kind == 15)
        lines << QStringLiteral("    Results shown for 24 hours following the event:")
              << QStringLiteral("    ") + QString(47, u'=') << QString();
    }
  }

  if (history) {
    lines << QStringLiteral("      CABLE") << QStringLiteral("        NO    PHASE  Temp for 24 hrs")
          << QStringLiteral("      -----   -----  ---------------") << QString();
    AddHistoryRows(engine, request, lines);
    lines << QString();
    return lines;
  }
  if (asymptotic) {
    lines << AsymptoticHeader();
  } else {
    lines << QStringLiteral(
                 "      CABLE            MAXIMUM     TIME OF     EMERGENCY    %OVER EMERGENCY   TOTAL EXPOSURE TIME")
          << QStringLiteral(
                 "        NO    PHASE  TEMPERATURE  OCCURENCE   TEMPERATURE     TEMPERATURE     OVER EMERGENCY TEMP.")
          << QStringLiteral(
                 "      -----   -----  -----------  ---------   -----------   ---------------   --------------------")
          << QString();
  }

  // Taken once the heading is complete: entry i of `percentages` and `cables` belongs to
  // lines[firstRow + i]. Lines inserted above the table after this point would shift the marks and
  // exposure times to wrong rows.
  const int firstRow = static_cast<int>(lines.size());
  const QString idStudy = request.Section.GetIdStudy();
  const int execuNo = request.Section.GetExecuNo();
  TDBBaseTableTrReportOpt6Max& max = *engine.TrReportOpt6Max;
  double highest = -9999.0;
  QStringList percentages;  // of each table row, as written
  QStringList cables;       // the cable of each table row: its CABINDEX and phase
  // The bar keeps index and phase apart, so that index 1 with phase "2A" does not make the same
  // key as index 12 with phase "A". The phase is trimmed because the two tables compared may pad
  // it differently.
  const auto cableOf = [](const TDBBaseTableCableResultKey& row) {
    return QString::number(row.GetCabIndex()) + u'|' + row.GetPhaseId().trimmed();
  };
  if (max.SelectExecutionRows(request.CaseId, request.ModeOfAnalysis, idStudy, execuNo, request.ContingencyTag)) {
    for (int n = 1; !max.Eof(); max.MoveBy(1), ++n) {
      if (asymptotic) {
        // These rows enter neither `percentages` nor `cables`; the function returns before those
        // lists are used.
        lines << AsymptoticRow(n, max.GetPhaseId(), max.GetMaxTemp());
        continue;
      }
      const double percentage = max.GetPctOverMaxETemp();
      highest = std::max(highest, percentage);
      percentages << N(percentage, 1).trimmed();
      cables << cableOf(max);
      // The fields start at columns 8, 16, 24, 37, 49, 63 and 84, counted from 0, to sit under the
      // heading's rules. The percentage is justified to the right, the other numbers to the left.
      lines << Blanks(8) + L(QString::number(n), 2) + Blanks(6) + L(max.GetPhaseId(), 3) + Blanks(5) +
                   L(N(max.GetMaxTemp(), 1), 6) + Blanks(7) + L(N(max.GetMaxTime(), 1), 5) + Blanks(7) +
                   L(N(max.GetMaxETemp(), 1), 6) + Blanks(8) + R(N(percentage, 1), 6) + Blanks(15) +
                   kExposurePlaceholder;
    }
  }
  // This empty line closes the table and is also what stops the last loop below, so it must follow
  // the rows directly.
  lines << QString();
  if (asymptotic) return lines;

  // Equal maxima at one decimal are all marked.
  const QString highestText = N(highest, 1).trimmed();
  // The comparison uses the written text: with 12.34 as the highest, a row at 12.32 also reads
  // 12.3 and is marked too. The star replaces a blank in column 7, just before the counter in
  // column 8, so nothing shifts. Without rows the loop does not run and the start value of
  // `highest` is not used.
  for (int i = 0; i < percentages.size(); ++i)
    if (percentages.at(i) == highestText) lines[firstRow + i][kMarkColumn] = u'*';

  TDBBaseTableEmergencyTotalTimeReportForOpt6& totals = *engine.EmergencyTotalTimeReportForOpt6;
  if (totals.SelectExecutionRows(request.CaseId, request.ModeOfAnalysis, idStudy, execuNo, request.ContingencyTag)) {
    // Each exposure on its own cable's row: a trefoil row's three cables share their CABINDEX.
    for (; !totals.Eof(); totals.MoveBy(1)) {
      const qsizetype index = cables.indexOf(cableOf(totals));
      // A total whose cable has no row in the table above is passed over.
      if (index < 0) continue;
      const qsizetype row = firstRow + index;
      const qsizetype at = lines.at(row).indexOf(kExposurePlaceholder);
      // Cuts the row at the placeholder and appends the time. A second total for the same cable
      // finds no placeholder any more and changes nothing, so the first one stands.
      if (at >= 0) lines[row] = lines.at(row).left(at) + N(totals.GetExposureTime(), 1);
    }
  }
  // Rows that received no total still hold the placeholder and get 0.0.
  for (int row = firstRow; row < lines.size() && !lines.at(row).isEmpty(); ++row)
    lines[row].replace(kExposurePlaceholder, QStringLiteral("0.0"));
  return lines;
}

// Used above each run's rows and again above the summary, so both tables have the same columns.
// The empty last line parts the rule from the rows.
QStringList OptionOneHeader() {
  return {QStringLiteral("                              EMERGENCY    ATTAINED                     CABLE"),
          QStringLiteral("      CIRCUIT  CABLE         TEMPERATURE  TEMPERATURE   MAX. SCALING   CURRENT"),
          QStringLiteral("        NO       NO   PHASE     (deg.)      (deg.)         FACTOR       (amps)"),
          QStringLiteral("      -------  -----  -----  -----------  -----------   -----------    -------"),
          QString()};
}

// Writes a table for each run and collects its rows in `kept`, from which the closing summary is
// made without reading the result table again.
QStringList OptionOneLines(tables::TDBBaseEngine& engine, const TSectionReportRequest& request) {
  QStringList lines;
  AddTitleBlock(lines);
  lines << QStringLiteral("    OPTION-1  COMPUTATION OF AMPACITY GIVEN TIME AND TEMP") << QString();
  AddHeadLines(engine, request, lines);

  int engineParamIndex = 0;
  const QVariantList items = InputParameters(engine, request, 1, &engineParamIndex);
  if (!items.isEmpty()) {
    lines << QStringLiteral("    Transient input data:") << QString();
    lines << QStringLiteral("       Component type: ") + ComponentName(items.at(kComponentItem).toString());
    lines << QStringLiteral("       Desired time  : ") + items.at(kDesiredTimeItem).toString() << QString();
    lines << LoadTypeLine(request.ModeOfAnalysis) << QString() << QString();
    TDBBaseTableParvoEngineParameters& parameterSets = *engine.ParvoEngineParameters;
    // When the index names no parameter set, the three simulation lines are left out and the rest
    // of the block stays.
    if (parameterSets.FindParameterSet(engineParamIndex)) {
      lines << QStringLiteral("       Simulation parameters:   Temperature step (deg. C)=") +
                   QString::number(parameterSets.GetTempSteps());
      lines << QStringLiteral("                                Convergence tolerance (deg. C)=") +
                   N(parameterSets.GetTolerance(), 2);
      lines << QStringLiteral("                                Maximum number of iterations=") +
                   QString::number(parameterSets.GetNbIter());
      lines << QString() << QString();
    }
    lines << QString();
  }

  const QString idStudy = request.Section.GetIdStudy();
  const int execuNo = request.Section.GetExecuNo();
  TDBBaseTableTrReportOpt1& rows = *engine.TrReportOpt1;
  // The count gives the run numbers 1 to `runs`; a run without rows is passed over without a
  // heading.
  const int runs = rows.SelectSegments(request.CaseId, request.ModeOfAnalysis, idStudy, execuNo, request.ContingencyTag);
  QStringList kept;
  for (int run = 1; run <= runs; ++run) {
    if (!rows.SelectSegmentRows(request.CaseId, request.ModeOfAnalysis, idStudy, execuNo, request.ContingencyTag, run) ||
        rows.Eof())
      continue;
    // The segment number is that of the first selected row, so it must be read before the loop
    // steps on. TransientOptionOneSummary finds the start of the run tables by the words
    // "Emergency Rating Run"; keep them when changing this line.
    lines << QStringLiteral("   Emergency Rating Run for CIRCUIT NO: ") + QString::number(rows.GetSegmentNo())
          << QString();
    lines << OptionOneHeader();
    for (; !rows.Eof(); rows.MoveBy(1)) {
      // Run n contributes only the rows of circuit n. From run 2, for example, rows of circuits 1
      // and 3 go neither into its table nor into the summary.
      if (rows.GetCircuitNo() != run) continue;
      // The cable as the section and its steady-state reports number it.
      QString line = Blanks(6) + QStringLiteral("->") + L(QString::number(rows.GetCircuitNo()), 2) + Blanks(7) +
                     L(QString::number(rows.GetCabIndex()), 2) + Blanks(4) + L(rows.GetPhaseId(), 3) + Blanks(5) +
                     L(N(rows.GetMaxETemp(), 1), 6) + Blanks(8);
      // A row with an error message shows it in place of the attained temperature, the scaling
      // factor and the current.
      const QString message = rows.GetErrMsg().trimmed();
      if (!message.isEmpty())
        line += message;
      else
        line += L(N(rows.GetAttainedTemp(), 1), 5) + Blanks(10) + L(N(rows.GetMaxFact(), 2), 6) + Blanks(5) +
                R(N(rows.GetAmpacity(), 1), 6);
      lines << line;
      kept << line;
    }
    lines << QString() << QString() << QString();
  }

  // TransientOptionOneSummary looks for this exact text to find the summary, so both places must
  // change together. It is written even when no run gave a row.
  lines << QStringLiteral("   Emergency Ratings Summary Report:") << QString() << QString();
  lines << OptionOneHeader() << kept << QString() << QString();
  return lines;
}

}  // namespace

// Kinds 5, 6, 15 and 16 at least get their title block, so an empty list can only mean a kind
// without a transient report.
QStringList SectionReportTextLines(tables::TDBBaseEngine& engine, const TSectionReportRequest& request) {
  switch (request.Kind) {
    case 5:
    case 6: return OptionOneLines(engine, request);
    case 15:
    case 16: return OptionSixLines(engine, request);
    default: return {};
  }
}

bool WriteSectionReportText(tables::TDBBaseEngine& engine, const TSectionReportRequest& request) {
  const QStringList lines = SectionReportTextLines(engine, request);
  // Returns before the folder or the file is touched, so a file already there under that name is
  // kept.
  if (lines.isEmpty()) return false;
  // The report folders exist only once reports were prepared: a section viewed first makes its own.
  QDir().mkpath(QFileInfo(request.FileName).absolutePath());
  QFile file(request.FileName);
  // Truncate empties an existing file on opening, so the new report replaces the old one and is
  // not appended to it.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw core::FileIoError(("cannot create " + request.FileName).toStdString());
  QString written;
  for (const QString& line : lines) core::WriteReportLine(file, line, written);
  return true;
}

}  // namespace velcor::network
