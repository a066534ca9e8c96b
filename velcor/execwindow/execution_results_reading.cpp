// The end of an engine run: the console files say whether it ran, the status
// files what came of it; the printable reports, each cable's results and the
// report-generator data are then read into the window. Every status is
// logged in colour.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <algorithm>
#include <exception>
#include <optional>

#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/ui/message_service.h"
#include "velcor/core/editions.h"
#include "velcor/core/folders.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/quality_extracts.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/short_date_format.h"
#include "velcor/core/text_files.h"
#include "velcor/core/words.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execution/deck_folder.h"
#include "velcor/execution/engine_console_output.h"
#include "velcor/execwindow/cable_results.h"
#include "velcor/execwindow/engine_status.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/execution_window_neighbours.h"
#include "velcor/execwindow/historical_period_texts.h"
#include "velcor/execwindow/result_views.h"

namespace velcor::execwindow {

core::WiredService<TransientResultsWindow>& TransientResultsWindowService() {
  static core::WiredService<TransientResultsWindow> service("transient results window");
  return service;
}

namespace {

using platform::ui::StringTable;
using Colour = TExecutionForm::LogColour;

constexpr int kAlarm = TExecutionForm::LogBold | TExecutionForm::LogItalic;
constexpr int kWarning = TExecutionForm::LogItalic;
constexpr int kNotConverged = TExecutionForm::LogBold;
constexpr int kLastParameterSet = 4;
// Where the historical-load period sentence goes in each report.
constexpr int kSteadyStatePeriodLine = 6;
constexpr int kTransientPeriodLine = 11;
constexpr char kArrow[] = "    -->";
constexpr char kIterationExceeded[] = "Solution invalid max. iteration exceeded";
constexpr char kFiniteElementLog[] = "q7rova.err";  // the finite-element library's log
// The deck of a local execution, kept beside its quality-assurance result.
constexpr const char* kQualityDeckFiles[] = {"dflt1mt.dat", "settings.asc", "d1pc.txt", "d2pc.txt",
                                             "d2pcref.txt", "d3pc.txt",     "d4pc.txt", "d5pc.txt",
                                             "d8p.txt",     "d9p.txt",      "d10p.txt", "engparam.txt"};

// The lines of a text file, opened with the retrying open (which shows its
// error); false when it cannot be opened.
bool ReadTextLines(const QString& path, QStringList& lines) {
  QFile file;
  if (!core::WaitOpenTextFile(file, path, true)) return false;
  lines = core::ReadReportLines(file);
  return true;
}

QString TrimmedRight(const QString& text) {
  qsizetype end = text.size();
  while (end > 0 && text.at(end - 1).isSpace()) --end;
  return text.left(end);
}

QString FileDateText(const QString& path) {
  const QDateTime stamp =
      QFileInfo(QString::fromStdString(platform::os::NativePath(path.toStdString()))).lastModified();
  return core::DateToStr(stamp.date()) + QLatin1Char(' ') + stamp.time().toString(QStringLiteral("hh:mm:ss"));
}

bool IsNonEmptyFile(const QString& path) {
  return QFileInfo(QString::fromStdString(platform::os::NativePath(path.toStdString()))).size() > 0;
}

// A line of a status file, empty past its end; its number, 0 for a line that holds none.
QString LineAt(const QStringList& lines, int index) { return lines.value(index); }
int LineNumber(const QStringList& lines, int index) { return LineAt(lines, index).trimmed().toInt(); }

// "Trans.wrn": warning pairs (code, deck record), then the status, "0" or a
// fatal code (some with a line after it). The status's line; -1 without one.
int TransientStatusLine(const QStringList& lines) {
  for (int i = 0; i < static_cast<int>(lines.size()); ++i)
    if (lines.at(i).indexOf(',') < 1) return i;
  return -1;
}

}  // namespace

QString TExecutionForm::WorkFolder() const {
  if (!OwnRunFolder.isEmpty()) return OwnRunFolder;
  return execution::DeckFolder(ExecutionWindowNeighboursService()->CurrentUserId());
}

void TExecutionForm::SetShowResults(bool show) {
  const bool changed = ShowResults != show;
  ShowResults = show;
  if (ResultDisplay) ResultDisplay->SetShowResults(show);
  // Results forgotten, the installation data window takes the edit layout at
  // once: its results columns never stand over data that no longer produced
  // them. (Results read are shown there once the run's figures are stored,
  // ReadCableResults.)
  if (changed && !show) ExecutionWindowCompanionsService()->RefreshInstallationData(*this, InstallationDataRefresh::Results);
}

void TExecutionForm::SetHottestTemperature(float value) {
  HottestTemperature = value;
  if (ResultDisplay) ResultDisplay->SetHottestTemperature(value);
}

void TExecutionForm::LogCalculationProblem() {
  AddColouredLogLine(QString(), Colour::Black, LogPlain);
  AddColouredLogLine(StringTable::Text(1251), Colour::Red, kAlarm);
  AddColouredLogLine(StringTable::Text(1252), Colour::Red, kAlarm);
  AddColouredLogLine(QString(), Colour::Black, LogPlain);
  AddColouredLogLine(StringTable::Text(1253), Colour::Red, kAlarm);
}

void TExecutionForm::LogReportFileMissing(int ident) {
  for (const int number : {0, ident, 0, 1330, 1331, 0, 1253})
    AddColouredLogLine(number ? StringTable::Text(number) : QString(), Colour::Red, kAlarm);
}

void TExecutionForm::PaginateSteadyStateReport() { execwindow::PaginateSteadyStateReport(MemoSState); }

void TExecutionForm::ReadCableResults(bool& notConverged) {
  QVariantList cables = execution::CableTableOf(GeneralData);
  const CableResultsOutcome outcome = execwindow::ReadCableResults(
      WorkFolder(), cables, {PositionOffsetList, PositionXList, PositionYList}, Read(GeneralData, general::ModeCalc));
  GeneralData[general::CableTable] = cables;
  SetHottestTemperature(outcome.hottestTemperature);
  if (outcome.notConverged) notConverged = true;
  // The run's figures stored, the installation data window shows them.
  if (ShowResults) ExecutionWindowCompanionsService()->RefreshInstallationData(*this, InstallationDataRefresh::Results);
}

namespace {

// The sentence naming the historical-load period the results follow, and an
// empty line after it; nothing outside a historical-load period.
void InsertHistoricalPeriod(const TExecutionForm& form, QStringList& report, int line, const QString& indent) {
  const QString period = GetHistoricalPeriodText(form);
  if (period.isEmpty()) return;
  const int at = std::min<int>(line, static_cast<int>(report.size()));
  report.insert(at, indent + HistoricalPeriodSentence(period));
  report.insert(at + 1, QString());
}

// The reader's steps over the files of one run; each step answers whether
// the reader goes on.
class CalculationResultsReader {
 public:
  explicit CalculationResultsReader(TExecutionForm& form) : form_(form), folder_(form.WorkFolder()) {}

  void Run() {
    form_.TransientResults = {0};
    RestoreStudyCableTable();
    if (!PassesConsoleTest(folder_ + execution::kSteadyStateConsoleFile, true)) return;
    if (!ReadTransientStatus()) return;
    if (!ReadSteadyStateStatus()) return;
    if (status_ == SteadyStateStatus::FiniteElementFailure) return LogFiniteElementFailure();
    if (HasSteadyStateReport(status_) && !LoadSteadyStateReport()) return;
    if (form_.SB_Kest->isEnabled() && transientStatus_ == QLatin1String("0") && form_.RunTransientOption != 0 &&
        !LoadTransientReport())
      return;
    if (code_ != 0 && !ShowStatus()) return;
    ShowTransientStatus();
    form_.ReadCableResults(notConverged_);
    // A cable without room lies above its limit: that, not the iteration, is why.
    if (withoutRoom_)
      LogCableWithoutRoom();
    else if (notConverged_)
      LogNotConverged(QStringLiteral("        analysis. Last iteration results are displayed."));
    if (form_.ReadingQaFile) return;
    PrepareReportGeneratorData();
    const QString dataFolder = core::AddTrailingBackslash(ExecutionWindowNeighboursService()->DataFolder());
    if (core::FileExists(dataFolder + "compare.ok"))
      RunQualityExtracts(dataFolder);
    else
      HandLabelOrderToPainter();
  }

 private:
  void Log(const QString& text, Colour colour, int style) { form_.AddColouredLogLine(text, colour, style); }
  void Blank() { Log(QString(), Colour::Black, TExecutionForm::LogPlain); }

  // After a multiple-ductbank run the study-cable table comes back from its copy.
  void RestoreStudyCableTable() {
    if (!form_.MultipleDuctbanksSpeedButton->isChecked()) return;
    const QString program = core::ProgramFolder();
    if (!core::FileExists(program + "STUDCAB.DBF"))
      platform::os::CopyFile((program + "STUDCAB.TMPCAP").toStdString(), (program + "STUDCAB.DBF").toStdString(),
                             false);
  }

  bool PassesConsoleTest(const QString& path, bool steadyState) {
    QFile probe;
    if (!core::WaitOpenTextFile(probe, path, true)) return false;
    probe.close();
    const execution::ConsoleOutputCheck check = execution::CheckConsoleOutput(path);
    if (check.succeeded) return true;
    for (const QString& line : check.reportedLines) Log(line, Colour::Red, kAlarm);
    Blank();
    if (!steadyState) return false;
    if (!check.reportedLines.isEmpty() && check.reportedLines.last().contains(QLatin1String("cannot be run in DOS mode"))) {
      Log(QStringLiteral("Try to solve again please. An alternative path will be used to start the calculation."),
          Colour::Red, kAlarm);
      QFile marker(QString::fromStdString(platform::os::NativePath((core::ProgramFolder() + "USE_CMD.OK").toStdString())));
      marker.open(QIODevice::WriteOnly);
    } else {
      Log(StringTable::Text(1249), Colour::Red, kAlarm);
    }
    return false;
  }

  // "Trans.wrn": warning pairs (code, deck record) up to a line "0"; the last line read is the status.
  bool ReadTransientStatus() {
    if (form_.RunTransientOption == 0) return true;
    if (!PassesConsoleTest(folder_ + execution::kTransientConsoleFile, false)) {
      LogTransientFailureCode();
      return false;
    }
    QStringList lines;
    if (!ReadTextLines(folder_ + "Trans.wrn", lines)) return false;
    const int status = TransientStatusLine(lines);
    warningPairs_ << lines.mid(0, status < 0 ? lines.size() : status);
    transientStatus_ = LineAt(lines, status).trimmed();
    // A fatal code may name what failed on the line after it (20110, 20112).
    transientDetail_ = LineAt(lines, status + 1).trimmed();
    if (transientStatus_.isEmpty()) {
      form_.LogCalculationProblem();
      return false;
    }
    return true;
  }

  // A transient run whose console says it failed: the console's last lines
  // end with its progress line, so its code says it failed.
  void LogTransientFailureCode() {
    QStringList lines;
    if (!ReadTextLines(folder_ + "Trans.wrn", lines)) return;
    const int status = TransientStatusLine(lines);
    const int code = LineNumber(lines, status);
    if (code == 0) return;
    // A code whose text takes a number has it on the next line (20008: the file unit).
    const QString text = StringTable::Text(code).contains(QLatin1String("%d"))
                             ? StringTable::Format(code, LineNumber(lines, status + 1))
                             : StringTable::Text(code);
    Log(QLatin1String(kArrow) + text, Colour::Red, kAlarm);
    Blank();
  }

  bool ReadSteadyStateStatus() {
    if (!ReadTextLines(folder_ + "SState.wrn", statusLines_)) return false;
    if (LineAt(statusLines_, 0).isEmpty()) {
      form_.LogCalculationProblem();
      return false;
    }
    code_ = LineNumber(statusLines_, 0);
    status_ = ClassifySteadyStateStatus(code_);
    withoutRoom_ = CableWithoutRoomOf(statusLines_);
    return true;
  }

  void LogFiniteElementFailure() {
    form_.MemoSState.clear();
    Blank();
    Log(QStringLiteral(" ") + StringTable::Format(1423, LineAt(statusLines_, 0)), Colour::Red, kAlarm);
    Blank();
    // The finite-element library leaves its log in the folder the engine ran in.
    Log(QStringLiteral(" ") + StringTable::Format(1424, folder_ + kFiniteElementLog), Colour::Red, kAlarm);
    Blank();
  }

  bool LoadSteadyStateReport() {
    const QString report = folder_ + "SSTATE.tab";
    if (!core::FileExists(report)) {
      form_.LogReportFileMissing(1328);
      return false;
    }
    QStringList lines;
    if (!ReadTextLines(report, lines)) return false;
    form_.MemoSState.clear();
    for (qsizetype i = 1; i < lines.size(); ++i) form_.MemoSState << TrimmedRight(lines.at(i));
    form_.PaginateSteadyStateReport();
    form_.MemoSStateHint = FileDateText(report);
    form_.MemoSState.insert(0, QStringLiteral("     Report created on ") + form_.MemoSStateHint);
    form_.MemoSState.insert(1, QString());
    InsertHistoricalPeriod(form_, form_.MemoSState, kSteadyStatePeriodLine, QStringLiteral("     "));

    Log(StringTable::Text(1178), Colour::Black, TExecutionForm::LogPlain);
    form_.SB_Kest->setEnabled(true);
    form_.SetShowResults(true);
    if (form_.RunTransientOption == 0) form_.ResultSpeedButton->setEnabled(false);
    const bool buried = form_.DirectlyBuriedSpeedButton->isChecked() || form_.BuriedDuctsSpeedButton->isChecked() ||
                        form_.BuriedPipesSpeedButton->isChecked();
    if (form_.CabInAirSpeedButton->isChecked())
      Log(StringTable::Text(1242), Colour::Red, kAlarm);
    else if (Read(form_.GeneralData, general::MigFlag).toUpper() == QLatin1String("Y") && buried)
      Log(StringTable::Text(1243), Colour::Red, kAlarm);
    if (status_ == SteadyStateStatus::NotConverged && !withoutRoom_) notConverged_ = true;
    return true;
  }

  bool LoadTransientReport() {
    form_.MemoTrans.clear();
    const QString report = folder_ + "TRANS.tab";
    if (!core::FileExists(report)) {
      form_.LogReportFileMissing(1329);
      return true;
    }
    QStringList lines;
    if (!ReadTextLines(report, lines)) return false;
    bool iterationExceeded = false;
    for (const QString& line : lines) {
      form_.MemoTrans << TrimmedRight(line);
      if (line.contains(QLatin1String(kIterationExceeded))) iterationExceeded = true;
    }
    const int option = form_.RunTransientOption;
    form_.MemoTransHint = FileDateText(report);
    form_.MemoTrans.insert(0, QLatin1String(option <= 3 ? "Report created on " : "     Report created on ") +
                                  form_.MemoTransHint);
    form_.MemoTrans.insert(1, QString());
    InsertHistoricalPeriod(form_, form_.MemoTrans, kTransientPeriodLine, QStringLiteral(" "));

    // A non-converged option-1 run is solved again with the next parameter set.
    if (form_.ParameterSetIndex != -1 && form_.ParameterSetIndex < kLastParameterSet && option == 1 &&
        iterationExceeded) {
      form_.SB_Kest->setEnabled(false);
      form_.SB_Lorn->setEnabled(false);
      form_.SetShowResults(false);
      ++form_.ParameterSetIndex;
      form_.BatchMode = form_.QaBatch ? false : form_.BatchModeCopy;
      if (form_.BatchMode)
        form_.DrawingArea->Invalidate();
      else
        form_.RetryRequested = true;
      return false;
    }
    form_.BatchModeCopy = false;
    if (option <= 3) {
      form_.SB_Lorn->setEnabled(true);
    } else {
      TransientResultsWindow& window = *TransientResultsWindowService();
      form_.TransientResults = window.LoadTransientResults(form_, option);
      // A run without curves keeps the header alone; the Transient Report command refuses it.
      const QVariantList& results = form_.TransientResults;
      if (results.size() < 2 || Read(Read(results, transientresults::First), transientresults::Check) != -1) {
        if (option == 6) window.PrepareOptionSixView(form_);
        form_.SB_Lorn->setEnabled(true);
      } else {
        form_.LogCalculationProblem();
      }
    }
    if (!form_.SB_Lorn->isEnabled()) return true;
    for (const QString& pair : warningPairs_) {
      const int code = pair.section(',', 0, 0).trimmed().toInt();
      Log(QLatin1String(kArrow) + StringTable::Format(code, CableOfDeckRecord(pair.section(',', 1, 1).trimmed().toInt())),
          Colour::Red, kAlarm);
    }
    if (!warningPairs_.isEmpty()) Blank();
    Log(StringTable::Text(1232), Colour::Black, TExecutionForm::LogPlain);
    Blank();
    Blank();
    form_.ResultSpeedButton->setEnabled(false);
    return true;
  }

  // The cable of a 1-based deck record: id, phase and circuit. A record the
  // window's lists do not hold names no cable.
  QString CableOfDeckRecord(int record) const {
    if (record < 1 || record > form_.PositionOffsetList.size()) return QString();
    const QVariantList cables = execution::CableTableOf(form_.GeneralData);
    const int offset = form_.PositionOffsetList.at(record - 1).toInt();
    return Read(cables, cable::At(offset, cable::IdCab)) + " phase " + Read(cables, cable::At(offset, cable::PhaseId)) +
           " on circuit " + QString::number(Read(cables, cable::At(offset, cable::Circuit)));
  }

  bool ShowStatus() {
    switch (status_) {
      case SteadyStateStatus::SolvedWithWarning:
        Log(QLatin1String(kArrow) + StringTable::Text(code_), Colour::Red, kWarning);
        form_.SB_Kest->setEnabled(true);
        form_.SetShowResults(true);
        return true;
      case SteadyStateStatus::ElementError: {
        QStringList lines;
        if (!ReadTextLines(folder_ + "SState.wrn", lines)) return false;
        Log(StringTable::Format(code_, LineNumber(lines, 1), LineNumber(lines, 2)), Colour::Red, kAlarm);
        Blank();
        Blank();
        return false;
      }
      default:
        break;
    }
    if (notConverged_ || withoutRoom_) {
      if (IsNonEmptyFile(folder_ + "Report1.dat")) {
        form_.SB_Kest->setEnabled(true);
        return true;
      }
      if (withoutRoom_)
        LogCableWithoutRoom();
      else
        LogNotConverged(QStringLiteral("        analysis."));
      return false;
    }
    Log(StringTable::Text(code_), Colour::Red, kAlarm);
    Blank();
    Blank();
    return false;
  }

  void LogNotConverged(const QString& secondLine) {
    Log(QStringLiteral("    --> WARNING! Solution did not converge for STEADY STATE"), Colour::Red, kNotConverged);
    Log(secondLine, Colour::Red, kNotConverged);
    if (Read(form_.GeneralData, general::ModeCalc) == 2) {
      Blank();
      Log(QStringLiteral("        (Change the reference circuit and try again please...)"), Colour::Red,
          kNotConverged);
    }
  }

  void LogCableWithoutRoom() {
    QString cable = CableOfDeckRecord(withoutRoom_->record);
    if (cable.isEmpty()) cable = QString::number(withoutRoom_->record);
    for (const QString& line : CableWithoutRoomTexts(cable, withoutRoom_->cause)) Log(line, Colour::Red, kNotConverged);
  }

  void ShowTransientStatus() {
    if (transientStatus_ == QLatin1String("0") || form_.RunTransientOption == 0) return;
    const int code = transientStatus_.toInt();
    Log(QLatin1String(kArrow) + StringTable::Text(code), Colour::Red, kAlarm);
    // The file and value a fatal code names (" D10P.TXT: START TIME ... OUT OF RANGE ...").
    if (code >= 20100 && code < 25000 && !transientDetail_.isEmpty())
      Log(QStringLiteral("       ") + transientDetail_, Colour::Red, kAlarm);
    if (code == 25000 || code == 25001) form_.ResultSpeedButton->setEnabled(false);
    if (code == 20007 || code == 20008) {
      QStringList lines;
      if (ReadTextLines(folder_ + "SState.wrn", lines)) {
        const int lineCode = LineNumber(lines, 0);
        const QString text = code == 20007 ? StringTable::Format(lineCode, LineNumber(lines, 1), LineNumber(lines, 2))
                                           : StringTable::Format(lineCode, LineNumber(lines, 1));
        Log(QLatin1String(kArrow) + text, Colour::Red, kAlarm);
        Blank();
        Blank();
      }
    }
    Blank();
    Blank();
  }

  void PrepareReportGeneratorData() {
    if (form_.DuctbankOptimizerSpeedButton->property("Tag").toInt() != 0) return;
    const bool transientReport = form_.SB_Lorn->isEnabled();
    const bool prepare = transientReport ? Read(form_.GeneralData, general::Transient).toUpper() == QLatin1String("Y") &&
                                               Read(form_.GeneralData, general::TransientOption) == 1
                                         : form_.SB_Kest->isEnabled();
    if (!prepare) return;
    form_.ExcelReportButton->setEnabled(true);
    form_.BuildXmlSummaryReport();
    form_.LoadXmlKestFile();
    if (transientReport) form_.LoadXmlLornFile();
  }

  // The quality-assurance extracts of this run, combined into one result
  // file of the data folder; a stored reference result is kept.
  void RunQualityExtracts(const QString& dataFolder) {
    const bool transientReport = form_.SB_Lorn->isEnabled();
    const int option = form_.RunTransientOption;
    core::ExtractSteadyStateResultTable(folder_ + "sstate.tab", folder_ + "sstatepr.dat");
    if (transientReport && option == 1) {
      core::WriteNumberFile(folder_ + "engparam.txt", form_.ParameterSetIndex);
      core::ExtractTransientResultTable(folder_ + "trans.tab", folder_ + "transpr.dat", 1);
    } else if (transientReport && option == 6) {
      core::ExtractTransientResultTable(folder_ + "topt6.txt", folder_ + "transpr.dat", 6);
    }

    const int number = form_.IsCopy ? form_.NewExecutionNumber : form_.ExecutionNumber;
    const QString base = form_.GetQaResultPrefix(QStringLiteral("s%1_e%2_").arg(core::RemovePunctuation(form_.StudyId)).arg(number));
    const QString name = base + QString::number(core::GetVersionNumber());
    form_.QaResultBase = dataFolder + base;
    QString deckFolder;
    if (!form_.IsCopy) {
      platform::os::DeleteFile((form_.QaResultBase + ".out").toStdString());
      if (core::FileExists(core::ProgramFolder() + "lumeraqa.ok")) {
        deckFolder = core::AddTrailingBackslash(dataFolder + base.left(base.size() - 1));
        QDir().mkpath(QString::fromStdString(platform::os::NativePath(deckFolder.toStdString())));
      }
    }
    QString resultFile = dataFolder + name + ".out";
    if (core::FileExists(resultFile)) resultFile = dataFolder + name + ".tmp";
    for (const char* deckFile : kQualityDeckFiles) {
      if (deckFolder.isEmpty()) break;
      const QString source = core::ProgramFolder() + deckFile;
      if (core::FileExists(source))
        platform::os::CopyFile(source.toStdString(), (deckFolder + deckFile).toStdString(), false);
    }
    const core::ReportBatchResult batch =
        core::RunReportBatch(resultFile, folder_, form_.SB_Kest->isEnabled(), transientReport, option);
    if (batch == core::ReportBatchResult::NothingToRun) return;
    if (batch == core::ReportBatchResult::Done && core::HoldsQaSections(resultFile)) return;
    // What a failed batch left is no result of this run: no comparison may take it for one.
    platform::os::DeleteFile(platform::os::NativePath(resultFile.toStdString()));
    Log(QStringLiteral("    --> WARNING! No quality-assurance result file written: %1").arg(ReportBatchFailure(batch)),
        Colour::Red, kAlarm);
  }

  static QString ReportBatchFailure(core::ReportBatchResult batch) {
    switch (batch) {
      case core::ReportBatchResult::NotStarted:
        return QStringLiteral("the report batch could not be started.");
      case core::ReportBatchResult::TimedOut:
        return QStringLiteral("the report batch did not end in time and was stopped.");
      case core::ReportBatchResult::NoOutput:
        return QStringLiteral("the report batch ended without writing it.");
      default:
        return QStringLiteral("the report batch wrote no results into it.");
    }
  }

  // The label order of the drawing: cables by depth, then x; one row per depth.
  void HandLabelOrderToPainter() {
    if (!form_.ResultDisplay) return;
    const CablePositionOrder order = form_.SortCablesByPosition();
    form_.ResultDisplay->SetLabelOrder(order.Offsets, order.DepthCount);
  }

  TExecutionForm& form_;
  const QString folder_;
  QStringList statusLines_;
  QStringList warningPairs_;
  QString transientStatus_ = QStringLiteral("0");
  QString transientDetail_;
  int code_ = 0;
  SteadyStateStatus status_ = SteadyStateStatus::Error;
  bool notConverged_ = false;
  std::optional<CableWithoutRoom> withoutRoom_;
};

}  // namespace

void TExecutionForm::ReadCalculationResults(int) {
  if (ReportBatch) return;
  try {
    CalculationResultsReader(*this).Run();
  } catch (const std::exception& error) {
    // A report that cannot be read or written ends the reading; what was read stays.
    AddColouredLogLine(QString::fromUtf8(error.what()), LogColour::Red, LogBold | LogItalic);
    platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok,
                                  QString::fromUtf8(error.what()));
  }
}

}  // namespace velcor::execwindow
