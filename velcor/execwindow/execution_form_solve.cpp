// The Solver button: refusals, the data check, the work folder, the load
// curves and the deck, then the engine run through the engine-run window.
#include "velcor/execwindow/execution_form_solve.h"

#include <optional>
#include <stdexcept>

#include <QApplication>
#include <QLabel>

#include "platform/ui/cursors.h"
#include "platform/ui/message_service.h"
#include "velcor/core/editions.h"
#include "velcor/core/record_layout.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execution/deck_execution_window.h"
#include "velcor/execution/deck_folder.h"
#include "velcor/execution/simulation.h"
#include "velcor/execution/ui/calculation_form.h"
#include "velcor/execution/ui/error_report_form.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/core/program_folder.h"
#include "velcor/execution/historical_run_folder.h"
#include "velcor/execwindow/connected_mode_deck.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/historical_connect_command.h"
#include "velcor/execwindow/work_folder.h"

namespace velcor::execwindow {

core::WiredService<SolveNeighbours>& SolveNeighboursService() {
  static core::WiredService<SolveNeighbours> service("solve neighbours");
  return service;
}

namespace {

using platform::ui::StringTable;

constexpr int kMaxLoadCurveIntervals = 2000;
// Cables-in-air configurations that hold one cable only.
bool IsSingleCableInAirConfiguration(int configuration) {
  return configuration == 1 || configuration == 3 || configuration == 10;
}

// On the server database the engine-run window names the network and the
// section for the run; its own label texts come back after it.
class NetworkRunLabels {
 public:
  explicit NetworkRunLabels(execution::TCalculationForm& form)
      : form_(form), studyText_(form.Label1->text()), executionText_(form.Label2->text()) {
    form_.Label1->setText(QStringLiteral("Network:"));
    form_.Label2->setText(QStringLiteral("Section:"));
  }
  ~NetworkRunLabels() {
    form_.Label1->setText(studyText_);
    form_.Label2->setText(executionText_);
  }
  NetworkRunLabels(const NetworkRunLabels&) = delete;
  NetworkRunLabels& operator=(const NetworkRunLabels&) = delete;

 private:
  execution::TCalculationForm& form_;
  QString studyText_;
  QString executionText_;
};

}  // namespace

QStringList TExecutionForm::CalculationLogTexts() const {
  QStringList texts;
  for (const CalculationLogLine& line : CalculationLog) texts.append(line.text);
  return texts;
}

bool TExecutionForm::CheckOversheathDesigns() {
  if (execution::StartsWithPlaceholder(CableDesigns)) return false;
  for (const QVariant& entry : CableDesigns) {
    const QVariantList design = entry.toList();
    if (design.size() <= design::OverSheath || Read(design, design::OverSheath) == 0) continue;
    platform::ui::ShowMessageText(
        platform::ui::MessageKind::Warning, platform::ui::MessageButtons::Ok,
        QStringLiteral("Invalid data detected! Cable \"(") + Read(design, design::IdCab) +
            QStringLiteral(")\" contains OVERSHEATH material which is not supported anymore... Can you modify it or "
                           "save the execution by using the UPDATE FROM LIBRARY option please?"));
    Modified = true;
    return true;
  }
  return false;
}

int TExecutionForm::CorrectCablesTouching(const QString& layoutLetter, const QString& cableId, int storedValue) {
  const QString letter = layoutLetter.toLower();
  int value = 1;
  bool compared = true;
  if (letter == QLatin1String("p") || letter == QLatin1String("c")) {
    value = 3;
    compared = false;
  } else if (letter == QLatin1String("3")) {
    value = 2;
    compared = false;
  } else if (letter == QLatin1String("t")) {
    value = 3;
  }
  if (compared && value != storedValue) {
    PendingWarnings.append(StringTable::Format(1358, cableId));
    Modified = true;
  }
  return value;
}

void TExecutionForm::LoadExecutionLoadCurves() { WithLoadCurves([](ExecutionLoadCurves& curves) { curves.LoadExecutionLoadCurves(); }); }

void TExecutionForm::AddLoadCurve(const QString& loadId) {
  WithLoadCurves([&loadId](ExecutionLoadCurves& curves) { curves.AddLoadCurve(loadId); });
}

void TExecutionForm::WithLoadCurves(const std::function<void(ExecutionLoadCurves&)>& work) {
  SolveNeighbours& neighbours = *SolveNeighboursService();
  LoadCurveContext context;
  context.eventHour = EventHour;
  context.rotateLoadShapes =
      RotatesNetworkLoadShapes(ExecutionWindowNeighboursService()->DataFolder(), neighbours.IsServerDatabase());
  ExecutionLoadCurves curves(*this, neighbours.Library(), context);
  work(curves);
}

void TExecutionForm::SwitchToTemperatureMode() {
  QVariantList cables = execution::CableTableOf(GeneralData);
  for (const int offset : execution::CableOffsets(cables)) cables[offset + cable::AmpTemp] = 200.0;
  GeneralData[general::CableTable] = cables;
  GeneralData[general::ModeCalc] = kTemperatureMode;
  Equallyloaded->setChecked(false);
  Unequallyloaded->setChecked(false);
  if (Painter) Painter->SetUnequallyLoaded(false);
  Temperature->setChecked(true);
}

void TExecutionForm::ResultSpeedButtonClick(QObject* sender) {
  if (CheckOversheathDesigns()) return;
  do {
    RetryRequested = false;
    platform::ui::SetScreenCursor(platform::ui::CursorHourGlass);
    if (execution::ErrorReportForm) {
      execution::ErrorReportForm->DisableAllExecutions();
      execution::ErrorReportForm->Memo->clear();
    }
    const bool prepared = RunSolve(true);
    platform::ui::SetScreenCursor(platform::ui::CursorDefault);
    if (!prepared) return;
  } while (RetryRequested);
  UpdateAllExecutionsButton();
  if (sender && core::VelcorForm) core::VelcorForm->ShowErrorReport(false);
}

bool TExecutionForm::RunSolve(bool interactive) {
  try {
    SolveExecution(interactive);
    return true;
  } catch (const std::exception& error) {
    platform::ui::SetScreenCursor(platform::ui::CursorDefault);
    AddColouredLogLine(QString::fromUtf8(error.what()), LogColour::Red, LogBold | LogItalic);
    platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok,
                                  QString::fromUtf8(error.what()));
    return false;
  }
}

QString BatchRunCaptionSuffix(int batchItem) {
  switch (batchItem) {
    case 1:
      return core::IsDynamicRatingEdition()
                 ? QStringLiteral(" for \"Reverse ampacity\" option...")
                 : QStringLiteral(" for \"Design run\" option...");
    case 2:
      return QStringLiteral(" for \"Temperature run\" option...");
    case 3:
      return QStringLiteral(" for \"Steady-State Initiation run\" option (Load Curve)...");
    case 4:
      return QStringLiteral(" for \"Steady-State Initiation run\" option (Step Curve)...");
    case 5:
      return QStringLiteral(" for Transient opt.1 (Load curve)...");
    case 6:
      return QStringLiteral(" for Transient opt.1 (Step curve)...");
    case 15:
      return QStringLiteral(" for Transient opt.6 (Load curve)...");
    case 16:
      return QStringLiteral(" for Transient opt.6 (Step curve)...");
    default:
      return {};
  }
}

bool TExecutionForm::IsConnectedToHistoricalLoad() const { return HistoricalConnectCommand::IsConnecting(); }

void TExecutionForm::SolveExecution(bool interactive) {
  CalculationLog.clear();
  const int underlined = LogUnderline;
  if (SolveNeighboursService()->IsServerDatabase()) {
    AddColouredLogLine(QStringLiteral("Network '%1'").arg(toolTip()), LogColour::Blue, underlined);
    AddColouredLogLine(QStringLiteral("Section '%1'").arg(GetExecutionTitle()), LogColour::Green, LogPlain);
  } else {
    AddColouredLogLine(StringTable::Format(1176, toolTip()), LogColour::Blue, underlined);
    AddColouredLogLine(StringTable::Format(1180, GetExecutionTitle()), LogColour::Green, LogPlain);
  }

  const int alarm = LogBold | LogItalic;
  if (CabInAirSpeedButton->isChecked() && IsSingleCableInAirConfiguration(GetInAirConfiguration()) &&
      CableCount() > 1) {
    for (const int number : {1438, 0, 1434, 1435, 0, 1436, 1437})
      AddColouredLogLine(number ? StringTable::Text(number) : QString(), LogColour::Red, alarm);
    BatchMode = false;
    return;
  }
  int code = 0;
  if (!CheckExecutionData(code, interactive)) {
    AddColouredLogLine(StringTable::Text(1179), LogColour::Red, alarm);
    BatchMode = false;
    return;
  }
  AddColouredLogLine(StringTable::Text(1177), LogColour::Black, LogPlain);

  const bool connected = IsConnectedToHistoricalLoad();
  if (ExecutionWindowNeighboursService()->IsPexalSystemSelected() && TransientSpeedButton->isEnabled() &&
      !connected) {
    const int rankingMode = SolveNeighboursService()->RankingReportMode();
    if (rankingMode > 0) SolveNeighboursService()->ExtractHistoricalLoadPeriod(*this, rankingMode);
  }
  LoadExecutionLoadCurves();
  if (execution::IsCommonInstallation())
    CopyEnginesToWorkDir(PrepareWorkFolder(ExecutionWindowNeighboursService()->CurrentUserId()));

  execution::TCalculationForm& calculation = SolveNeighboursService()->CalculationForm();
  calculation.setWindowTitle(calculation.toolTip());
  calculation.StudyLabel->setText(toolTip());
  calculation.ExecutionLabel->setText(GetExecutionTitle());
  if (MultipleDuctbanksSpeedButton->isChecked()) WriteFiniteElementStudyCables();

  // Connected to the historical-load system: a temperature run, whose deck that system runs later.
  const QVariant rememberedFlag = GeneralData.value(general::AutoRefCircuitFlag);
  if (connected) {
    GeneralData[general::AutoRefCircuitFlag] = 1;
    if (Read(GeneralData, general::ModeCalc) != kTemperatureMode) SwitchToTemperatureMode();
  }
  execution::TSimulation simulation;
  simulation.SetParameterSetIndex(ParameterSetIndex);
  simulation.WriteInputDeck(*this, Read(GeneralData, general::Print), ContingencyList);
  if (connected) {
    const QString program = core::ProgramFolder();
    WriteConnectedModeDeck(program, execution::HistoricalRunFolder(program, StudyId, ExecutionNumber),
                           execution::DeckProgramStateService()->SettingsCableResistanceMethod());
    HistoricalConnectCommand::SetTag(0);
    GeneralData[general::AutoRefCircuitFlag] = rememberedFlag;
    return;
  }

  SB_Kest->setEnabled(false);
  SB_Lorn->setEnabled(false);
  SetShowResults(false);
  RunTransientOption = Read(GeneralData, general::TransientOption);
  calculation.SelectTransientEngine();
  if (RunTransientOption != 0 && IsTransientSupported() && TransientAnalysis->isChecked()) {
    if (simulation.GetLoadIntervalCount() > kMaxLoadCurveIntervals) {
      AddColouredLogLine(QString(), LogColour::Black, LogPlain);
      AddColouredLogLine(StringTable::Text(1306), LogColour::Red, alarm);
      AddColouredLogLine(QString(), LogColour::Black, LogPlain);
      AddColouredLogLine(StringTable::Text(1307), LogColour::Red, alarm);
      return;
    }
  } else {
    RunTransientOption = 0;
    calculation.SelectSteadyStateEngine();
  }
  calculation.SetExecutionForm(this);
  calculation.SetDeckStatus(simulation.GetDeckStatus());

  if (!BatchMode || ReportBatch || QaBatch) {
    std::optional<NetworkRunLabels> networkLabels;
    if (SolveNeighboursService()->IsServerDatabase()) networkLabels.emplace(calculation);
    if (ReportBatch || QaBatch)
      calculation.setWindowTitle((QaBatch ? QStringLiteral("Velcor calculation ") : QStringLiteral("Preparing report ")) +
                                 BatchRunCaptionSuffix(BatchItem));
    // A batch run is asked for from a window kept on top (the navigator, the
    // report viewer): the engine-run window belongs to it for the run, so it
    // shows above it.
    QWidget* const owner = calculation.parentWidget();
    QWidget* caller = nullptr;
    if (ReportBatch || QaBatch)
      caller = parentWidget() && parentWidget()->isVisible() ? parentWidget()->window() : QApplication::activeWindow();
    if (caller == &calculation || caller == owner) caller = nullptr;
    if (caller) calculation.setParent(caller, calculation.windowFlags());
    calculation.exec();
    if (caller) calculation.setParent(owner, calculation.windowFlags());
    if (!ReportBatch) DrawingArea->Invalidate();
  } else {
    calculation.SetHiddenRun(true);
    calculation.StartEngineRun();
  }
}

}  // namespace velcor::execwindow
