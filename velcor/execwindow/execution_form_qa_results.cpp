// Quality-assurance results of the window: a run compared with a reference
// combined file, and the results stored in a combined file shown on opening.
#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>

#include "platform/os/paths.h"
#include "platform/ui/message_service.h"
#include "velcor/core/delimited_lists.h"
#include "velcor/core/folders.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/short_date_format.h"
#include "velcor/core/text_files.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/core/units.h"
#include "velcor/execution/deck_execution_window.h"
#include "velcor/execution/engine_console_output.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/qa_result_files.h"

namespace velcor::execwindow {
namespace {

// Fields of the stored run's files: d2pcref.txt offset, x, y; d1pc.txt's
// resistance method; settings.asc's units and frequency.
constexpr int kRefPositionOffset = 0;
constexpr int kRefPositionX = 1;
constexpr int kRefPositionY = 2;
constexpr int kDeckResistanceMethod = 3;
constexpr int kStoredUnits = 0;
constexpr int kStoredFrequency = 3;

// The lines of a run file of the work folder; none when it is missing or not named.
QStringList RunFileLines(const QString& path) {
  if (path.isEmpty()) return {};
  QFile file(NativeFileName(path));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return core::ReadReportLines(file);
}

QStringList FirstLineFields(const QString& path) {
  QStringList fields;
  const QStringList lines = RunFileLines(path);
  if (!lines.isEmpty()) core::SplitQuotedToStringList(lines.first(), QLatin1Char(','), fields);
  return fields;
}

void ShowError(const std::exception& error) {
  platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok,
                                QString::fromUtf8(error.what()));
}

}  // namespace

int TExecutionForm::CompareQaResults(const QString& folder, const QString& currentFile, bool append,
                                     const QString& reportFile, const QString& referenceFile) {
  const ComparedExecution execution{toolTip(), StudyId, GetExecutionTitle(), ExecutionNumber,
                                    Read(GeneralData, general::TransientOption)};
  const int found = QaComparison.CompareQaResults(execution, folder, currentFile, append, reportFile, referenceFile);
  SteadyStateDifferenceCount = QaComparison.SteadyStateDifferences;
  TransientDifferenceCount = QaComparison.TransientDifferences;
  return found;
}

int TExecutionForm::WriteDifferenceReport(const QString& report, const QString& currentFile,
                                          const QString& earlierFile, bool append) {
  try {
    return CompareQaResults(WorkFolder(), currentFile, append, report, earlierFile);
  } catch (const core::FileIoError& error) {
    ShowError(error);
    // The report as far as it got is still shown: it tells where the comparison stopped.
    SteadyStateDifferenceCount = QaComparison.SteadyStateDifferences;
    TransientDifferenceCount = QaComparison.TransientDifferences;
    return std::max(1, SteadyStateDifferenceCount + TransientDifferenceCount);
  }
}

void TExecutionForm::LoadRunContext(const QStringList& storedFiles) {
  // A file the combined file did not hold may be another run's: it is not read.
  const QString folder = WorkFolder();
  const auto stored = [&](const char* name) {
    return storedFiles.contains(QLatin1String(name), Qt::CaseInsensitive) ? folder + name : QString();
  };
  PositionOffsetList.clear();
  PositionXList.clear();
  PositionYList.clear();
  for (const QString& line : RunFileLines(stored("d2pcref.txt"))) {
    QStringList fields;
    core::SplitQuotedToStringList(line, QLatin1Char(','), fields);
    PositionOffsetList << fields.value(kRefPositionOffset);
    PositionXList << fields.value(kRefPositionX);
    PositionYList << fields.value(kRefPositionY);
  }
  const int method =
      FirstLineFields(stored("d1pc.txt")).value(kDeckResistanceMethod).trimmed() == QLatin1String("2") ? 1 : 2;

  const QStringList settings = FirstLineFields(stored("settings.asc"));
  if (settings.isEmpty() || !core::VelcorForm) return;
  const QString units = settings.value(kStoredUnits).trimmed();
  const bool metric = core::IsMetricUnits();
  if ((units == QLatin1String("I") && metric) || (units == QLatin1String("M") && !metric))
    core::VelcorForm->UnitPanelClick();
  const int frequency = settings.value(kStoredFrequency).trimmed().toInt();
  if (core::VelcorForm->GetFrequency() != frequency ||
      execution::DeckProgramStateService()->SettingsCableResistanceMethod() != method) {
    core::VelcorForm->SaveFrequencySettings(frequency, method);
    core::VelcorForm->ShowFrequency();
  }
}

void TExecutionForm::LoadQaResultFile(const QString& fileName) {
  ReadingQaFile = true;
  RunTransientOption = 0;
  const int option = Read(GeneralData, general::TransientOption);
  if (option != 0 && IsTransientSupported() && TransientAnalysis->isChecked()) RunTransientOption = option;
  QStringList storedFiles;
  try {
    storedFiles = ExtractQaResultFile(fileName, QString(), WorkFolder());
    LoadRunContext(storedFiles);
  } catch (const core::FileIoError& error) {
    ReadingQaFile = false;
    ShowError(error);
    return;
  }
  // Without the run's console output the reports of the work folder are another run's.
  if (storedFiles.contains(QLatin1String(execution::kSteadyStateConsoleFile), Qt::CaseInsensitive))
    ReadCalculationResults(0);
  ReadingQaFile = false;
  const QDateTime stored = QFileInfo(NativeFileName(fileName)).lastModified();
  MemoSStateHint = core::DateToStr(stored.date()) + QLatin1Char(' ') + stored.time().toString(QStringLiteral("hh:mm:ss"));
  MemoTransHint = MemoSStateHint;
}

}  // namespace velcor::execwindow
