#include "velcor/network/section_report_text.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QVariantList>
#include <algorithm>

#include "velcor/core/delimited_lists.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/number_format.h"
#include "velcor/core/server_time.h"
#include "velcor/core/short_date_format.h"
#include "velcor/core/text_files.h"
#include "velcor/network/engine_parameters_table.h"
#include "velcor/network/option_six_report_tables.h"
#include "velcor/network/section_records.h"
#include "velcor/network/section_status.h"
#include "velcor/network/section_tables.h"
#include "velcor/network/solver_input_tables.h"
#include "velcor/network/transient_option1_table.h"
#include "velcor/tables/db_base_engine.h"

namespace velcor::network {
namespace {

// Elements of an input-parameter text: the component, then option 6's time
// range and resolution, or option 1's desired time.
enum InputItem { kComponentItem, kTimeFromItem, kTimeToItem, kResolutionItem };
constexpr int kDesiredTimeItem = kTimeFromItem;

const QString kExposurePlaceholder = QStringLiteral("<Total Exposure Time>");
constexpr int kMarkColumn = 7;  // the last blank before a row's counter

QString Blanks(int count) { return QString(count, u' '); }
QString N(double value, int decimals) { return core::FormatNumber(value, decimals); }
QString L(const QString& text, int width) { return core::LeftJustify(text, width); }
QString R(const QString& text, int width) { return core::RightJustify(text, width); }

QString ComponentName(const QString& code) {
  if (code == QLatin1String("1")) return QStringLiteral("Conductor");
  if (code == QLatin1String("2")) return QStringLiteral("Sheath");
  if (code == QLatin1String("3")) return QStringLiteral("Armour");
  return QStringLiteral("Exterior");
}

QString LoadTypeLine(int modeOfAnalysis) {
  return modeOfAnalysis == 1 ? QStringLiteral("       Load type used: LOAD CURVES")
                             : QStringLiteral("       Load type used: STEP CURVES");
}

void AddTitleBlock(QStringList& lines) {
  const QString title = QStringLiteral("TRANSIENT REPORT");
  lines << Blanks(38) + title << Blanks(38) + QString(title.size(), u'=') << QString() << QString();
}

void AddHeadLines(tables::TDBBaseEngine& engine, const TSectionReportRequest& request, QStringList& lines) {
  const QDateTime created = core::ServerTimeToDateTime(request.Record.GetReportState(request.Kind));
  lines << QStringLiteral("    Report created on ") + core::DateToStr(created.date()) + u' ' +
               created.time().toString(QStringLiteral("hh:mm:ss"));
  lines << QStringLiteral("    Report file name: ") + request.FileName << QString() << QString();
  QString networks;
  if (engine.SectionLocation)
    engine.SectionLocation->GetExecutionFeeders(request.Section.GetIdStudy(), request.Section.GetExecuNo(), networks);
  lines << QStringLiteral("    ") + networks;
  lines << QStringLiteral("    ") + request.Section.GetTitle() + QStringLiteral(" - ") + request.ContingencyTag;
  lines << QString() << QString();
}

// The split input parameters of an option; empty when the row is missing.
QVariantList InputParameters(tables::TDBBaseEngine& engine, const TSectionReportRequest& request, int option,
                             int* engineParamIndex = nullptr) {
  QVariantList items;
  TDBBaseTableTrInputParam& parameters = *engine.TrInputParam;
  if (!parameters.SelectInputParam(request.CaseId, request.ModeOfAnalysis, request.ContingencyTag,
                                   request.Section.GetIdStudy(), request.Section.GetExecuNo(), option))
    return items;
  core::SplitQuotedToVariantArray(parameters.GetInputParam(), u',', 0, items);
  while (items.size() <= kResolutionItem) items << QString();
  if (engineParamIndex) *engineParamIndex = parameters.GetEngineParamIndex();
  return items;
}

QStringList OptionSixLines(tables::TDBBaseEngine& engine, const TSectionReportRequest& request) {
  QStringList lines;
  AddTitleBlock(lines);
  lines << QStringLiteral("    OPTION-6  TEMPERATURE AS A FUNCTION OF TIME") << QString();
  AddHeadLines(engine, request, lines);

  const QVariantList items = InputParameters(engine, request, 6);
  if (!items.isEmpty()) {
    lines << QStringLiteral("    Transient input data:") << QString();
    lines << QStringLiteral("       Component type: ") + ComponentName(items.at(kComponentItem).toString()) << QString();
    lines << QStringLiteral("       Range of time (Hrs) from: ") + items.at(kTimeFromItem).toString();
    lines << QStringLiteral("       Range of time (Hrs) to  : ") + items.at(kTimeToItem).toString();
    lines << QStringLiteral("       Resolution (Hrs): ") + items.at(kResolutionItem).toString();
    lines << QString() << LoadTypeLine(request.ModeOfAnalysis) << QString() << QString() << QString();
  }

  lines << QStringLiteral(
               "      CABLE            MAXIMUM     TIME OF     EMERGENCY    %OVER EMERGENCY   TOTAL EXPOSURE TIME")
        << QStringLiteral(
               "        NO    PHASE  TEMPERATURE  OCCURENCE   TEMPERATURE     TEMPERATURE     OVER EMERGENCY TEMP.")
        << QStringLiteral(
               "      -----   -----  -----------  ---------   -----------   ---------------   --------------------")
        << QString();

  const int firstRow = static_cast<int>(lines.size());
  const QString idStudy = request.Section.GetIdStudy();
  const int execuNo = request.Section.GetExecuNo();
  TDBBaseTableTrReportOpt6Max& max = *engine.TrReportOpt6Max;
  double highest = -9999.0;
  QStringList percentages;  // of each table row, as written
  if (max.SelectExecutionRows(request.CaseId, request.ModeOfAnalysis, idStudy, execuNo, request.ContingencyTag)) {
    for (int n = 1; !max.Eof(); max.MoveBy(1), ++n) {
      const double percentage = max.GetPctOverMaxETemp();
      highest = std::max(highest, percentage);
      percentages << N(percentage, 1).trimmed();
      lines << Blanks(8) + L(QString::number(n), 2) + Blanks(6) + L(max.GetPhaseId(), 3) + Blanks(5) +
                   L(N(max.GetMaxTemp(), 1), 6) + Blanks(7) + L(N(max.GetMaxTime(), 1), 5) + Blanks(7) +
                   L(N(max.GetMaxETemp(), 1), 6) + Blanks(8) + R(N(percentage, 1), 6) + Blanks(15) +
                   kExposurePlaceholder;
    }
  }
  // Equal maxima at one decimal are all marked.
  const QString highestText = N(highest, 1).trimmed();
  for (int i = 0; i < percentages.size(); ++i)
    if (percentages.at(i) == highestText) lines[firstRow + i][kMarkColumn] = u'*';
  lines << QString();

  TDBBaseTableEmergencyTotalTimeReportForOpt6& totals = *engine.EmergencyTotalTimeReportForOpt6;
  if (totals.SelectExecutionRows(request.CaseId, request.ModeOfAnalysis, idStudy, execuNo, request.ContingencyTag)) {
    for (; !totals.Eof(); totals.MoveBy(1)) {
      const int row = firstRow + totals.GetCabIndex() - 1;
      if (totals.GetCabIndex() < 1 || row >= firstRow + percentages.size()) continue;
      const qsizetype at = lines.at(row).indexOf(kExposurePlaceholder);
      if (at >= 0) lines[row] = lines.at(row).left(at) + N(totals.GetExposureTime(), 1);
    }
  }
  for (int row = firstRow; row < lines.size() && !lines.at(row).isEmpty(); ++row)
    lines[row].replace(kExposurePlaceholder, QStringLiteral("0.0"));
  return lines;
}

QStringList OptionOneHeader() {
  return {QStringLiteral("                              EMERGENCY    ATTAINED                     CABLE"),
          QStringLiteral("      CIRCUIT  CABLE         TEMPERATURE  TEMPERATURE   MAX. SCALING   CURRENT"),
          QStringLiteral("        NO       NO   PHASE     (deg.)      (deg.)         FACTOR       (amps)"),
          QStringLiteral("      -------  -----  -----  -----------  -----------   -----------    -------"),
          QString()};
}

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
  const int runs = rows.SelectSegments(request.CaseId, request.ModeOfAnalysis, idStudy, execuNo, request.ContingencyTag);
  QStringList kept;
  for (int run = 1; run <= runs; ++run) {
    if (!rows.SelectSegmentRows(request.CaseId, request.ModeOfAnalysis, idStudy, execuNo, request.ContingencyTag, run) ||
        rows.Eof())
      continue;
    lines << QStringLiteral("   Emergency Rating Run for CIRCUIT NO: ") + QString::number(rows.GetSegmentNo())
          << QString();
    lines << OptionOneHeader();
    for (int n = 1; !rows.Eof(); rows.MoveBy(1), ++n) {
      if (rows.GetCircuitNo() != run) continue;
      QString line = Blanks(6) + QStringLiteral("->") + L(QString::number(rows.GetCircuitNo()), 2) + Blanks(7) +
                     L(QString::number(n), 2) + Blanks(4) + L(rows.GetPhaseId(), 3) + Blanks(5) +
                     L(N(rows.GetMaxETemp(), 1), 6) + Blanks(8);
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

  lines << QStringLiteral("   Emergency Ratings Summary Report:") << QString() << QString();
  lines << OptionOneHeader() << kept << QString() << QString();
  return lines;
}

}  // namespace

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
  if (lines.isEmpty()) return false;
  QFile file(request.FileName);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw core::FileIoError(("cannot create " + request.FileName).toStdString());
  QString written;
  for (const QString& line : lines) core::WriteReportLine(file, line, written);
  return true;
}

}  // namespace velcor::network
