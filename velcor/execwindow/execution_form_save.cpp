// The save sequence of an execution window and the new executions made from
// an open one: Save As, the copy into a study and the peak-rating series.

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTextEdit>

#include "platform/os/paths.h"
#include "platform/ui/message_service.h"
#include "velcor/core/data/execution_counters.h"
#include "velcor/core/data/record_locks.h"
#include "velcor/core/editions.h"
#include "velcor/core/number_format.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/short_date_format.h"
#include "velcor/core/variant_items.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/core/words.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execution/engine_execution_tables.h"
#include "velcor/execution/installation_data.h"
#include "velcor/execution/ui/error_report_form.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/execution_window_companions.h"
#include "velcor/execwindow/execution_tree_updates.h"
#include "velcor/execwindow/historical_connect_command.h"
#include "velcor/execwindow/network_section_neighbours.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table_study.h"
#include "velcor/tables/study_tables_transaction.h"
#include "velcor/tables/table_kind.h"

namespace velcor::execwindow {
namespace {

using core::ItemAsFloat;
using core::ItemAsInteger;
using core::ItemAsText;

ExecutionWindowNeighbours& SavingNeighbours() { return *ExecutionWindowNeighboursService(); }

QString DataFolder() {
  return QString::fromStdString(platform::os::AddTrailingSeparator(SavingNeighbours().DataFolder().toStdString()));
}

QString QaBaseName(const TExecutionForm& form, int executionNumber) {
  return form.GetQaResultPrefix(QStringLiteral("s") + core::RemovePunctuation(form.StudyId) + QStringLiteral("_e") +
                                QString::number(executionNumber) + QStringLiteral("_"));
}

QString Versioned(const QString& base) { return base + QString::number(core::GetVersionNumber()); }

// The error-report window over the others while a peak-rating series logs
// into it, its Close button disabled; afterwards back to normal and hidden.
void HoldErrorReportOnTop(bool hold) {
  execution::TErrorReportForm* report = execution::ErrorReportForm;
  if (!report) return;
  if (hold) report->Memo->clear();
  report->setWindowFlag(Qt::WindowStaysOnTopHint, hold);
  report->MemoCloseButton->setEnabled(!hold);
  if (hold) {
    report->show();
    report->raise();
  } else {
    report->hide();
  }
}

// Why a section's save is refused: `stamp` is "user|time" of the change made meanwhile.
QString SectionChangedText(const QString& caption, const QString& stamp) {
  const QString user = stamp.section(QLatin1Char('|'), 0, 0);
  const QString time = stamp.section(QLatin1Char('|'), 1);
  return QStringLiteral("'%1' was changed on the server%2%3 after this window opened it (Modify Selected or another "
                        "program). Saving would undo that change, so nothing was saved: close this window without "
                        "saving and open the section again to see the change, then make yours.")
      .arg(caption, user.isEmpty() ? QString() : QStringLiteral(" by ") + user,
           time.isEmpty() ? QString() : QStringLiteral(" on ") + time);
}

// Replaces `to`, when it exists, by `from`.
void MoveOver(const QString& from, const QString& to) {
  QFile::remove(to);
  QFile::rename(from, to);
}

}  // namespace

void TExecutionForm::WriteExecutionRows() {
  // One transaction on Access and on the server.
  tables::StudyTablesTransaction transaction(SavingNeighbours().StudyEngine());
  WriteStudyRow();
  if (ItemAsInteger(GeneralData[general::ModeCalc]) == kTemperatureMode) WriteSensitivityRange();
  WriteCalcTypeRow();
  WriteStudyCableRows();
  WriteTransientRow();
  WriteLayerRows();
  transaction.Commit();
}

void TExecutionForm::SaveExecutionClick() {
  if (!ViewMode) SaveExecutionWithOptions();
}

bool TExecutionForm::SaveExecutionWithOptions() {
  if (isMinimized()) showNormal();
  const bool oracle = SavingNeighbours().StudyEngine().Study->GetKind() == tables::OracleKind;
  int option = 0;
  if (!oracle && !SavingNeighbours().AskSaveOption(option)) return false;
  SaveOption = oracle ? 0 : option;
  if (execution::ErrorReportForm) execution::ErrorReportForm->Memo->clear();
  const QVariant keptRange = GeneralData.value(general::SensitivityRanges);
  const bool saved = SaveExecution(true, false, false, false);
  if (!oracle) {
    // A re-open during the save must not lose the unsaved peak-rating settings.
    GeneralData[general::SensitivityRanges] = keptRange;
    if (saved && PeakRatingRange().value(range::CreateFlag).toBool() && SensitivitySpeedButton->isEnabled())
      CreatePeakRatingExecutions();
    // A connected execution's run folder follows what was saved.
    if (saved && ItemAsText(GeneralData.value(general::PexalCompatible)) == QLatin1String("Y") &&
        execution::HistoricalConnectionRefusal(GeneralData) == 0) {
      HistoricalConnection connection;
      RunSolve(false);
    }
  }
  return saved;
}

bool TExecutionForm::SaveExecution(bool openDialogs, bool partOfSaveAll, bool noTreeUpdate, bool creationMode) {
  const QString executionLine = QStringLiteral("Execution '%1'");
  if (creationMode) {
    AddLogLine(executionLine.arg(windowTitle()));
  } else {
    AddLogLine(executionLine.arg(toolTip()));
    AddLogLine(executionLine.arg(windowTitle()));
    int code = 0;
    if (!CheckExecutionData(code, openDialogs)) {
      AddLogLine(QStringLiteral("    --> Execution not saved due to incomplete data."));
      return false;
    }
  }
  const bool shared = SavingNeighbours().SharedDatabaseMode();
  const int numberBefore = ExecutionNumber;
  const int numberShown = NewExecutionNumber;
  if (IsCopy) {
    if (shared) {
      const int reserved = core::NextExecutionNumber(SavingNeighbours().DataFolder(), StudyId, NewExecutionNumber);
      if (reserved == 0) {
        platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Information, platform::ui::MessageButtons::Ok,
                                          1277);
        return false;
      }
      ExecutionNumber = reserved;
    } else {
      ExecutionNumber = NewExecutionNumber;
    }
  }

  tables::TDBBaseEngine& engine = SavingNeighbours().StudyEngine();
  const bool local = engine.Study->GetKind() != tables::OracleKind;
  // Rows another user wrote in a shared folder are read before ours are written.
  if (local) SavingNeighbours().ReopenStudyTablesChangedByOthers();
  if (!local && !creationMode && !IsNew && !IsCopy) {
    const QString change = SectionChangedSinceLoaded();
    if (!change.isEmpty()) {
      ExecutionNumber = numberBefore;
      const QString text = SectionChangedText(windowTitle(), change);
      AddLogLine(QStringLiteral("    --> ") + text);
      platform::ui::ShowMessageText(platform::ui::MessageKind::Warning, platform::ui::MessageButtons::Ok, text);
      return false;
    }
  }
  const QString caption = windowTitle();
  try {
    WriteExecutionRows();
  } catch (...) {
    // Nothing was stored (one transaction on the SQL backends): the window keeps its number.
    ExecutionNumber = numberBefore;
    throw;
  }
  if (shared && !creationMode && (IsNew || IsCopy)) {
    QString holder;
    core::LockRecord(LockFile, QStringLiteral("STUDYHED"), core::StudyRecordLockKey(StudyId, ExecutionNumber), holder,
                     SavingNeighbours().StudyRecordNumber());
    SetViewMode(false, SavingNeighbours().CurrentUserId());
    setWindowTitle(caption + QStringLiteral(" (locked by ") + SavingNeighbours().CurrentUserId() + QLatin1Char(')'));
  }
  // The window now holds the execution it was saved as: its close question,
  // title dialog and main-window lists name that number.
  if (IsCopy && !creationMode) Tag = ExecutionNumber;
  // Another user took the number the window showed while it was open.
  if (IsCopy && ExecutionNumber != numberShown) ShowNumberTaken(numberShown);
  if (creationMode) {
    AddLogLine(QStringLiteral("has been created successfully!!! (OPEN EXECUTION TO SOLVE IT)"));
  } else {
    AddLogLine(QStringLiteral("    --> Execution data has been successfully saved !!!"));
  }
  AddLogLine(QString());

  if (!creationMode && QFileInfo::exists(DataFolder() + QStringLiteral("compare.ok"))) {
    QaResultBase = DataFolder() + QaBaseName(*this, ExecutionNumber);
    const QString base = DataFolder() + Versioned(QaBaseName(*this, ExecutionNumber));
    if (QFileInfo::exists(base + QStringLiteral(".tmp"))) {
      MoveOver(base + QStringLiteral(".tmp"), base + QStringLiteral(".out"));
    } else if (QFileInfo::exists(base + QStringLiteral(".out")) && ResultSpeedButton->isEnabled()) {
      QFile::remove(base + QStringLiteral(".out"));
    }
  }
  // Save All marks the study table and reopens the tables once, after its last window.
  if (!partOfSaveAll) {
    engine.Study->MarkModified();
    if (local) SavingNeighbours().ReopenStudyTables();
  }
  if (local) {
    ExecutionTreeUpdatesService()->ExecutionSaved(*this, {IsNew, IsCopy, creationMode, !noTreeUpdate});
  } else {
    // The mark as the server keeps it: the next save compares with this one.
    if (SavingNeighbours().StudyLocation().LocateStudyExecution(StudyId, ExecutionNumber))
      LoadedSectionStamp = CurrentSectionStamp();
    NetworkSectionNeighboursService()->SectionSaved({StudyId, ExecutionNumber, AlteredOn,
                                                     SavingNeighbours().CurrentUserId(),
                                                     ItemAsText(GeneralData[general::ExternalHeat])});
  }

  const int option = SaveOption;
  SaveOption = 0;
  Modified = false;
  IsNew = false;
  IsCopy = false;
  PreviousStudyTitle.clear();
  if (option == 1 && !partOfSaveAll && local) {
    // The cables now come from the library: what was solved with the former ones goes.
    ClearResults();
    OpenExecution();
    ExecutionWindowCompanions& companions = *ExecutionWindowCompanionsService();
    if (companions.IsCompanionShown(*this, CompanionWindow::InstallationData))
      companions.RefreshInstallationData(*this, InstallationDataRefresh::CableList);
    else
      DrawingArea->Invalidate();
  }
  return true;
}

QString TExecutionForm::CurrentSectionStamp() {
  const execution::TableRow study(SavingNeighbours().StudyEngine().Study);
  return study.Text(QStringLiteral("USERID")).trimmed() + QLatin1Char('|') +
         study.Text(QStringLiteral("ALTERED_ON")).trimmed();
}

QString TExecutionForm::SectionChangedSinceLoaded() {
  // A window that never read the section's row has nothing to compare with;
  // a section gone from the server is the writer's to report.
  if (LoadedSectionStamp.isNull()) return {};
  if (!SavingNeighbours().StudyLocation().LocateStudyExecution(StudyId, ExecutionNumber)) return {};
  const QString stamp = CurrentSectionStamp();
  return stamp == LoadedSectionStamp ? QString() : stamp;
}

void TExecutionForm::ShowNumberTaken(int numberShown) {
  const QString shownPrefix = QStringLiteral("Exec. %1 - ").arg(numberShown);
  QString caption = windowTitle();
  if (caption.startsWith(shownPrefix)) {
    caption.replace(0, shownPrefix.size(), QStringLiteral("Exec. %1 - ").arg(ExecutionNumber));
    setWindowTitle(caption);
  }
  platform::ui::ShowMessageText(
      platform::ui::MessageKind::Information, platform::ui::MessageButtons::Ok,
      QStringLiteral("Execution number %1 was taken by another user meanwhile: this execution has been saved as "
                     "execution number %2.")
          .arg(numberShown)
          .arg(ExecutionNumber));
}

void TExecutionForm::SaveAsExecutionClick() {
  const int n = SavingNeighbours().NextFreeExecutionNumber(StudyId);
  ExecutionWindowNeighbours::NewExecutionAnswers answers;
  answers.studyId = StudyId;
  answers.studyTitle = toolTip();
  answers.executionTitle = GetExecutionTitle();
  answers.executionDate = core::ExecutionDateText(QDate::currentDate());
  answers.comments = Comments;
  answers.executionNumber = n;
  if (!SavingNeighbours().AskNewExecution(answers)) return;
  int code = 0;
  if (!CheckExecutionData(code, true)) return;

  ExecutionTreeUpdatesService()->SaveAsStarted(*this, answers.studyTitle);
  ExecutionDate = answers.executionDate;
  Comments = answers.comments;
  setWindowTitle(answers.executionTitle);
  IsCopy = true;
  NewExecutionNumber = n;

  if (QFileInfo::exists(DataFolder() + QStringLiteral("compare.ok"))) {
    const QString oldBase = DataFolder() + Versioned(QaBaseName(*this, ExecutionNumber));
    const QString newBase = DataFolder() + Versioned(QaBaseName(*this, n));
    QaResultBase = DataFolder() + QaBaseName(*this, n);
    if (QFileInfo::exists(oldBase + QStringLiteral(".tmp"))) {
      MoveOver(oldBase + QStringLiteral(".tmp"), newBase + QStringLiteral(".out"));
    } else if (QFileInfo::exists(oldBase + QStringLiteral(".out"))) {
      MoveOver(oldBase + QStringLiteral(".out"), newBase + QStringLiteral(".out"));
    }
  }
  if (answers.studyTitle.trimmed() != toolTip().trimmed()) {
    PreviousStudyTitle = toolTip();
    SavingNeighbours().RenameOpenStudy(StudyId, answers.studyTitle);
    // Windows of the study that the program does not reach through the main window.
    for (TExecutionForm* form : OpenExecutionForms()) {
      if (form->StudyId == StudyId) form->setToolTip(answers.studyTitle);
    }
    setToolTip(answers.studyTitle);
  }
  SaveExecution(false, false, false, false);
}

void TExecutionForm::CopyToStudy(const QString& studyId, int executionNumber) {
  ExecutionNumber = executionNumber;
  WriteToStudy(studyId);
}

bool TExecutionForm::WriteToStudy(const QString& studyId) {
  StudyId = studyId;
  WriteExecutionRows();
  Modified = false;
  IsNew = false;
  IsCopy = false;
  return true;
}

QList<float> TExecutionForm::PeakRatingTemperatures(float start, float end, float step) {
  if (step == 0.0f) step = end - start;
  QList<float> temperatures;
  // A step of 0 or one that moves away from the end would never reach it.
  if (step <= 0.0f) return {start};
  for (float t = start; t <= end; t += step) {
    temperatures.append(t);
    if (!(t + step > t)) break;  // a step too small to move the temperature
  }
  return temperatures;
}

void TExecutionForm::CreatePeakRatingExecutions() {
  QVariantList range = PeakRatingRange();
  const int planned = ItemAsInteger(range.value(range::ExecutionCount));
  const QString question =
      QStringLiteral("Total of %1 new executions will be created for PEAK RATINGS ANALYSIS.\n\nDo you want to proceed?")
          .arg(planned);
  if (platform::ui::ShowMessageText(platform::ui::MessageKind::Confirmation, platform::ui::MessageButtons::YesNo,
                                    question) != platform::ui::IdYes) {
    return;
  }
  WriteSensitivityRange();
  ExecutionTreeUpdatesService()->SwitchTagModeOn();
  const int rememberedNumber = ExecutionNumber;
  QTreeWidgetItem* rememberedNode = TreeNode;
  const QString rememberedCaption = windowTitle();
  HoldErrorReportOnTop(true);

  const QVariantList source = execution::CableTableOf(GeneralData);
  QVariantList work = source;
  GeneralData[general::ModeCalc] = 2;
  const QList<int> offsets = execution::CableOffsets(work);
  for (const int o : offsets) work[o + cable::RefFrac] = 9.0;

  const QList<float> temperatures = PeakRatingTemperatures(static_cast<float>(ItemAsFloat(range.value(range::Start))),
                                                           static_cast<float>(ItemAsFloat(range.value(range::End))),
                                                           static_cast<float>(ItemAsFloat(range.value(range::Step))));
  const QString titleTemplate = ItemAsText(range.value(range::TitleTemplate));
  QList<int> handled;
  int count = 0;
  for (const int i : offsets) {
    const int circuit = ItemAsInteger(work[i + cable::Circuit]);
    if (handled.contains(circuit)) continue;
    handled.append(circuit);
    for (const float t : temperatures) {
      QVariantList copy = work;
      IsCopy = true;
      NewExecutionNumber = SavingNeighbours().NextFreeExecutionNumber(StudyId);
      QString title = titleTemplate;
      const auto replaceFirst = [&title](const QString& placeholder, const QString& value) {
        const qsizetype at = title.indexOf(placeholder);
        if (at >= 0) title.replace(at, placeholder.size(), value);
      };
      replaceFirst(QStringLiteral("$ckt$"), QString::number(circuit));
      replaceFirst(QStringLiteral("$cabid$"), ItemAsText(work[i + cable::IdCab]).toUpper());
      replaceFirst(QStringLiteral("$temp$"), core::FormatNumber(static_cast<double>(t), 1));
      setWindowTitle(title);
      for (const int o : offsets) {
        if (ItemAsInteger(copy[o + cable::Circuit]) != circuit) continue;
        copy[o + cable::AmpTemp] = static_cast<double>(t);
        copy[o + cable::RefFrac] = 1.0;
      }
      GeneralData[general::CableTable] = copy;
      SaveExecution(false, false, false, true);
      ++count;
    }
  }
  GeneralData[general::CableTable] = source;
  GeneralData[general::ModeCalc] = kTemperatureMode;
  setWindowTitle(rememberedCaption);
  AddLogLine(QStringLiteral("%1 executions has been created successfuly!").arg(count));
  AddLogLine(QString());
  HoldErrorReportOnTop(false);
  ExecutionNumber = rememberedNumber;
  TreeNode = rememberedNode;
  range[range::CreateFlag] = false;
  SetPeakRatingRange(range);
  if (core::VelcorForm) core::VelcorForm->ShowNavigator();
}

}  // namespace velcor::execwindow
