// "&Compare tagged": every tagged closed execution is opened, solved when the
// current version's result file is missing, and compared with the result file
// of the chosen earlier version; a status report tells what happened to each
// and ends with the quality-assurance summary. Executions that compare equal
// (or cannot be compared) are closed again; those with differences, and those
// whose calculation failed, stay open and the differences go to the viewer.

#include <QFile>
#include <QPushButton>

#include "platform/ui/message_service.h"
#include "velcor/core/editions.h"
#include "velcor/core/folders.h"
#include "velcor/core/text_files.h"
#include "velcor/execution/ui/compare_form.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/qa_result_files.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/navigator_neighbours.h"
#include "velcor/navigator/ui/study_command_neighbours.h"
#include "velcor/navigator/ui/view_diff_form.h"

namespace velcor::navigator {
namespace compare_tagged_detail {

// CompareTagStudyButtonClick lists the tagged executions, opens them one by one and hands each
// window to CompareTaggedExecution, which solves if needed, compares, writes its part of the
// status report and raises one of four counters. The returned flag decides whether the window is
// freed. Differences collect in LastCompareViewer, which outlives the run so that the results can
// be shown again until they are released. WriteQaReport turns the counters into the closing
// summary.
QString VersionNumberText() { return QString::number(core::GetVersionNumber()); }

// WriteReportLine wants a place for the written text, which is not needed here and is dropped.
// Calling this without a text gives an empty line.
void Line(QFile& report, const QString& text = QString()) {
  QString written;
  core::WriteReportLine(report, text, written);
}

QString Blanks(int count) { return QString(count, QLatin1Char(' ')); }

QString DataFolderLine() {
  return QStringLiteral("Working directory: ") + core::AddTrailingBackslash(NavigatorNeighboursService()->DataFolder());
}

}  // namespace compare_tagged_detail

namespace ctd = compare_tagged_detail;

void TNavigatorForm::ConnectCompareCommands() {
  connect(CompareTagStudyButton, &QPushButton::clicked, this, [this] { CompareTagStudyButtonClick(); });
  connect(ViewLastCompareResultsButton, &QPushButton::clicked, this, [this] { ViewLastCompareResultsButtonClick(); });
}

// Platform mode names two fixed result folders, one for PC and one for UNIX, while the normal mode
// names the data folder. Both the execution blocks and the summary print these lines.
void TNavigatorForm::WorkingDirectoryLines(QFile& report, bool platformMode) const {
  if (platformMode) {
    ctd::Line(report, QStringLiteral("Working directory: ") + QaPcResultsFolder);
    ctd::Line(report, QStringLiteral("Working directory: ") + QaUnixResultsFolder);
  } else {
    ctd::Line(report, compare_tagged_detail::DataFolderLine());
  }
  ctd::Line(report);
  ctd::Line(report);
}

// A FileIoError raised in the loop or the summary ends the whole run with a message and without
// the viewer; windows opened up to then and not yet freed stay open.
void TNavigatorForm::CompareTagStudyButtonClick() {
  // 1. The previous results are gone from here on, also when the dialog is cancelled.
  LastCompareViewer = std::make_unique<TViewDiffForm>();
  QStringList studyTitles;
  // 2.
  execution::TCompareForm compare;
  compare.SetMultiExecutionMode();
  if (compare.exec() != QDialog::Accepted) return;
  const QString chosen = compare.VersionListCB->currentText();
  const QString diffReport = compare.DiffReportFileNameEdit->text().trimmed();
  const QString statusName = compare.StatusReportFileNameEdit->text().trimmed();
  // 3.
  QFile::remove(execwindow::NativeFileName(diffReport));

  // 4. The tagged executions in tree order, found again by study and number
  // since closing a window may change the tree.
  QList<std::pair<QString, int>> tagged;
  for (int s = 0; s < StudyTreeView->topLevelItemCount(); ++s) {
    QTreeWidgetItem* study = StudyTreeView->topLevelItem(s);
    for (int e = 0; e < study->childCount(); ++e) {
      QTreeWidgetItem* execution = study->child(e);
      if (StateIndex(execution) != kTaggedImage) continue;
      const TStudyExecRec record = StudyExecRec(execution);
      tagged.append({record.IdStudy, record.ExecuNo});
    }
  }
  QFile status;
  QaCompareCounters counters;
  QTreeWidgetItem* currentStudyEntry = nullptr;
  int processed = 0;
  try {
    for (const auto& [idStudy, number] : tagged) {
      QTreeWidgetItem* node = FindExecutionNode(idStudy, number);
      // The node may have gone or its execution may have been opened since the list was made. Such
      // an entry is skipped and does not count in the report.
      if (!node || !IsClosedExecutionImage(ImageIndex(node))) continue;
      // 4.1 The window opens its execution now, so its result base is known.
      LastOpenedWindow = nullptr;
      StudyTreeView->setCurrentItem(node);
      EditStudyButtonClick();
      // EditStudyButtonClick works on the current item and leaves the new window in
      // LastOpenedWindow. That field was cleared beforehand, so null means that nothing opened and
      // cannot be mistaken for the window of the previous round.
      execwindow::TExecutionForm* window = LastOpenedWindow;
      if (!window) continue;
      window->OpenIfNotYetOpened();
      // 4.2-4.3
      const QString resultFile = window->QaResultBase + compare_tagged_detail::VersionNumberText() + ".out";
      // The report is created when the first window has opened, so a run that opens none leaves an
      // existing report untouched. The increment happens on each round, so the heading is written
      // once.
      if (processed++ == 0) {
        status.setFileName(execwindow::NativeFileName(statusName));
        if (!status.open(QIODevice::WriteOnly | QIODevice::Truncate))
          throw core::FileIoError(("Cannot write the report " + statusName).toStdString());
        ctd::Line(status, ctd::Blanks(30) + "Report of all tagged executions beeing compared");
        ctd::Line(status, ctd::Blanks(30) + QString(47, QLatin1Char('=')));
        ctd::Line(status);
      }
      // 4.4
      if (CompareTaggedExecution(compare, *window, status, resultFile, false, QString(), window->QaResultBase,
                                 currentStudyEntry, studyTitles, counters))
        StudyCommandNeighboursService()->FreeExecutionWindow(*window);
    }
    // 5.
    if (StudyTreeView->topLevelItemCount() > 0 && tagged.isEmpty())
      platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Information, platform::ui::MessageButtons::Ok, 1292);
    // Covers an empty list as well as one whose entries were all skipped. In both cases the status
    // file was never opened, so there is nothing to summarize.
    if (processed == 0) return;
    // 6.1
    WriteQaReport(status, counters.differences, false, counters.equal, counters.notCompared, counters.failed, chosen);
    status.close();
  } catch (const core::FileIoError& error) {
    platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok,
                                  QString::fromUtf8(error.what()));
    return;
  }
  // Set before the two endings part, because StatusReportButtonClick below takes no file name and
  // works even though the viewer has been released by then.
  TViewDiffForm::SetStatusReportFileName(statusName);
  if (counters.differences == 0) {
    // 6.2
    ReleaseCompareResults();
    // With no equal result either, everything failed or could not be compared, so the message is
    // left out and the status report speaks for itself.
    if (counters.equal > 0)
      platform::ui::ShowMessageText(platform::ui::MessageKind::Information, platform::ui::MessageButtons::Ok,
                                    "No difference encountered between output results of version " +
                                        core::GetVersionString() + " versus " + chosen + ".");
    TViewDiffForm::StatusReportButtonClick();
    return;
  }
  // 6.3
  LastCompareViewer->setWindowTitle(LastCompareViewer->toolTip() + " between version " + core::GetVersionString() +
                                    " and " + chosen);
  TViewDiffForm::SetDifferenceReportFileName(diffReport);
  LastCompareViewer->exec();
  // From here on CompareResultsExecutionClosed keeps the viewer in step with closed windows, since
  // it looks at this button as well as at the viewer.
  ViewLastCompareResultsButton->setEnabled(true);
}

// Returns true when the window may be closed, which is the case for equal results and for a
// missing stored file. The result file and base are taken by value because a solve below can
// replace them. An empty storedFile means that the earlier file is found from the result base and
// the chosen version.
bool TNavigatorForm::CompareTaggedExecution(execution::TCompareForm& compare, execwindow::TExecutionForm& window,
                                            QFile& status, QString resultFile, bool platformMode,
                                            const QString& storedFile, QString resultBase,
                                            QTreeWidgetItem*& currentStudyEntry, QStringList& studyTitles,
                                            QaCompareCounters& counters) {
  const QString chosen = compare.VersionListCB->currentText();
  const QString version = compare_tagged_detail::VersionNumberText();
  // 1-3.
  ctd::Line(status);
  WorkingDirectoryLines(status, platformMode);
  const QString studyTitle = window.toolTip();
  ctd::Line(status, "Study: " + studyTitle + " (" + window.StudyId + ")");
  ctd::Line(status, "Exec. title: " + window.GetExecutionTitle());
  ctd::Line(status, "Exec. no: " + QString::number(window.ExecutionNumber));
  ctd::Line(status);
  ctd::Line(status);
  if (platformMode) {
    ctd::Line(status, "Compare results of PC version " + chosen + " to UNIX version " + chosen);
    ctd::Line(status, QString(55, QLatin1Char('-')));
  } else {
    ctd::Line(status, "Compare results of version " + core::GetVersionString() + " to version " + chosen);
    ctd::Line(status, QString(47, QLatin1Char('-')));
  }
  ctd::Line(status);
  ctd::Line(status, QStringLiteral("List of events:"));
  ctd::Line(status);
  // 4. No current result yet: the execution is solved first.
  bool created = false;
  if (!core::FileExists(resultFile)) {
    window.OpenIfNotYetOpened();
    // The solve has to be finished when this call returns, because the existence of the result
    // file is tested right after it.
    window.ResultSpeedButtonClick(nullptr);
    // The base is read again from the window, as it may have changed or been filled in by the
    // solve. With a version number of 123 the file is the base followed by "123.out".
    resultFile = window.QaResultBase + version + ".out";
    resultBase = window.QaResultBase;
    created = true;
    ctd::Line(status, QStringLiteral("  - The calculation has been done first to create the result file"));
    ctd::Line(status, "   '" + resultFile + "'");
    ctd::Line(status);
  }
  QString statusLine;
  bool closeWindow = false;
  // A solve that wrote no result file for this execution counts as failed.
  if (!window.QaResultBase.isEmpty() && core::FileExists(resultFile)) {
    // 5.
    if (created) {
      ctd::Line(status, "  - The result file '" + resultFile + "' has been created successfuly!");
      ctd::Line(status);
    }
    // An outcome of -1 means that there is no stored file and 1 that differences were found. The
    // code takes other values as equal.
    const int outcome = compare.CompareWithVersion(resultBase, storedFile);
    // Builds the name for the report lines and the viewer when no file was given: a chosen version
    // "4.1" gives the result base followed by "41.out".
    const QString stored = storedFile.trimmed().isEmpty() ? resultBase + core::RemoveDecimalPoint(chosen) + ".out"
                                                          : storedFile;
    if (outcome == -1) {
      ctd::Line(status, "  - The compare result file '" + stored + "' not exists.");
      ctd::Line(status);
      statusLine = QStringLiteral("Status: No compare has been done, execution has been closed.");
      ++counters.notCompared;
      closeWindow = true;
    } else {
      ctd::Line(status, QStringLiteral("  - Both results file has been compared:"));
      ctd::Line(status);
      ctd::Line(status, ctd::Blanks(10) + resultFile);
      ctd::Line(status);
      ctd::Line(status, ctd::Blanks(17) + "versus");
      ctd::Line(status);
      ctd::Line(status, ctd::Blanks(10) + stored);
      ctd::Line(status);
      if (outcome == 1) {
        // The window stays open in this branch, since closeWindow is left false, and the viewer
        // entry made here refers to it.
        AddDifferenceEntry(window, compare.DifferenceCount(), stored, resultFile, currentStudyEntry, studyTitles);
        statusLine = QStringLiteral(
            "Status: Compare successful, execution stay opened because some differences has been found.");
        ++counters.differences;
      } else {
        statusLine =
            QStringLiteral("Status: Compare successful, execution has been closed because no difference was found.");
        ++counters.equal;
        closeWindow = true;
      }
    }
  } else {
    // 6.
    ctd::Line(status, QStringLiteral("  - The calculation has failed! Verify the error report comes with the execution form"));
    ctd::Line(status);
    statusLine = QStringLiteral(
        "Status: No compare has been done, execution stay opened because some problem has been encountered during "
        "calculation.");
    // Counted as failed and not as notCompared, because the summary adds the two itself and would
    // otherwise count this execution twice.
    ++counters.failed;
  }
  // 7.
  ctd::Line(status, statusLine);
  ctd::Line(status, QString(93, QLatin1Char('=')));
  return closeWindow;
}

// A study gets one top entry, made at its first difference, and studyTitles remembers which ones
// exist. A further execution goes under the entry made last, so this relies on the executions of a
// study arriving one after the other, as the tree order of the caller provides.
void TNavigatorForm::AddDifferenceEntry(execwindow::TExecutionForm& window, int inputDifferences,
                                        const QString& storedFile, const QString& resultFile,
                                        QTreeWidgetItem*& currentStudyEntry, QStringList& studyTitles) {
  QTreeWidget* tree = LastCompareViewer->StudyTreeView;
  const QString studyTitle = window.toolTip();
  if (!studyTitles.contains(studyTitle)) {
    auto* study = new QTreeWidgetItem(QStringList(studyTitle));
    const int at = currentStudyEntry ? tree->indexOfTopLevelItem(currentStudyEntry) + 1 : tree->topLevelItemCount();
    tree->insertTopLevelItem(at, study);
    currentStudyEntry = study;
    studyTitles << studyTitle;
  }
  QString text = "Exec. " + QString::number(window.ExecutionNumber) + " - " + window.GetExecutionTitle();
  // The window's two counters tell which report differs, and each adds its own remark. With 3
  // steady-state and 0 transient differences just the steady-state remark appears. The input data
  // is named, with the count from the compare form, when neither report differs.
  if (window.SteadyStateDifferenceCount > 0)
    text += " ( " + QString::number(window.SteadyStateDifferenceCount) + " diff. found into <Steady state report> )";
  if (window.TransientDifferenceCount > 0)
    text += " ( " + QString::number(window.TransientDifferenceCount) + " diff. found into <Transient report> )";
  if (window.SteadyStateDifferenceCount <= 0 && window.TransientDifferenceCount <= 0)
    text += " ( " + QString::number(inputDifferences) + " diff. found into <Input data> )";
  auto* entry = new QTreeWidgetItem(currentStudyEntry, QStringList(text));
  // The window pointer identifies the entry, and RemoveExecutionEntry is later given the same
  // pointer when that window closes.
  LastCompareViewer->AddExecutionEntry(entry, window.QaDifferenceLines(), storedFile, resultFile, &window);
}

// The totals overlap on purpose. With 4 equal, 2 different, 1 without a stored file and 1 failed,
// it prints 6 compared, 2 that could not be compared and 3 still open. The last figure must match
// the cases in which CompareTaggedExecution returns false.
void TNavigatorForm::WriteQaReport(QFile& status, int differences, bool platformMode, int equal, int notCompared,
                                   int failed, const QString& chosenVersion) {
  ctd::Line(status);
  ctd::Line(status);
  ctd::Line(status, ctd::Blanks(18) + "Quality assurance report");
  ctd::Line(status, ctd::Blanks(18) + QString(24, QLatin1Char('=')));
  ctd::Line(status);
  ctd::Line(status);
  WorkingDirectoryLines(status, platformMode);
  ctd::Line(status, "Total of executions compare with no differences in results: " + QString::number(equal));
  ctd::Line(status, "Total of executions compare with differences in results: " + QString::number(differences) +
                   (differences > 0 ? QStringLiteral("  <<=== Take a look on those executions") : QString()));
  ctd::Line(status, "Total of executions compare: " + QString::number(differences + equal));
  ctd::Line(status);
  ctd::Line(status, "Total of executions that calculation has failed: " + QString::number(failed));
  ctd::Line(status, "Total of executions cannot be compared: " + QString::number(notCompared + failed));
  ctd::Line(status);
  ctd::Line(status, "Total of executions stay opened: " + QString::number(differences + failed));
  ctd::Line(status);
  const QString current = core::GetVersionString();
  // "The same" needs at least one equal comparison and no difference. A run in which everything
  // failed or lacked a stored file therefore ends in the last branch and is not reported as equal.
  if (differences == 0 && equal > 0)
    ctd::Line(status, platformMode ? "Status:  All execution results compare for version " + chosenVersion + " are the same."
                              : "Status:  All execution results compare between version " + current + " and " +
                                    chosenVersion + " are the same.");
  else if (differences > 0)
    ctd::Line(status, platformMode ? "Status:  There's some execution results compare for version " + chosenVersion +
                                    " contained differences."
                              : "Status:  There's some execution results compare between version " + current +
                                    " and " + chosenVersion + " contained differences.");
  else
    ctd::Line(status, QStringLiteral("Status:  No execution results has been compared at all."));
  ctd::Line(status);
}

void TNavigatorForm::ViewLastCompareResultsButtonClick() {
  // Runs the same viewer object again, so its entries are those left after closed windows were
  // taken out. After a release the pointer is null and the click does nothing.
  if (LastCompareViewer) LastCompareViewer->exec();
}

void TNavigatorForm::ReleaseCompareResults() {
  // The viewer and its button go together, so the button cannot stay enabled for results that no
  // longer exist.
  LastCompareViewer.reset();
  ViewLastCompareResultsButton->setEnabled(false);
}

void TNavigatorForm::CompareResultsExecutionClosed(const QObject* window) {
  // Does nothing unless there is a viewer and its button is enabled. The pointer just serves to
  // find the entry and is not used to call into the closing window.
  if (!LastCompareViewer || !ViewLastCompareResultsButton->isEnabled()) return;
  if (LastCompareViewer->EntryCount() == 2)
    ReleaseCompareResults();
  else
    LastCompareViewer->RemoveExecutionEntry(window);
}

}  // namespace velcor::navigator
