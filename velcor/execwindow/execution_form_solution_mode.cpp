// The loading mode and transient switch of the Solution menu, the loading
// mode's correction to what the installation allows, whether a transient
// analysis is possible at all, and the execution and study titles.

#include "platform/ui/message_service.h"
#include <QTreeWidgetItem>

#include "velcor/core/current_engine.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/core/variant_items.h"
#include "velcor/core/variant_values.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execwindow/execution_caption.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/execution_window_dialogs.h"
#include "velcor/execwindow/execution_window_neighbours.h"

namespace velcor::execwindow {
namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

bool IsOracle() { return core::CurrentEngineKind() == core::EngineKind::Oracle; }

}  // namespace

void TExecutionForm::EquallyloadedClick() {
  if (Equallyloaded->isChecked()) return;
  SetLoadingMode(1);
}

void TExecutionForm::UnequallyloadedClick() {
  if (Unequallyloaded->isChecked()) return;
  SetLoadingMode(2);
}

void TExecutionForm::TemperatureClick() {
  if (Temperature->isChecked()) return;
  SetLoadingMode(kTemperatureMode);
}

void TExecutionForm::SetLoadingMode(int mode) {
  Equallyloaded->setChecked(mode == 1);
  Unequallyloaded->setChecked(mode == 2);
  Temperature->setChecked(mode == kTemperatureMode);
  if (Painter) Painter->SetUnequallyLoaded(mode == 2);
  Write(GeneralData, general::ModeCalc, mode);
  if (mode == kTemperatureMode) {
    DuctbankOptimizerSpeedButton->setVisible(false);
  } else {
    DuctbankOptimizerSpeedButton->setVisible(DuctbankSpeedButton->isChecked() && IsStandardDuctbank());
  }
  // Sensitivity data belongs to temperature mode, never to the Oracle backend.
  const bool sensitivity = mode == kTemperatureMode && !IsOracle();
  EditSensitivitydata->setEnabled(sensitivity);
  SensitivitySpeedButton->setEnabled(sensitivity);
  ExecutionWindowCompanions& companions = *ExecutionWindowCompanionsService();
  companions.RefreshToolbar();
  if (mode == 2 && HasSeveralReferenceCircuits()) SetReferenceCircuit(0);
  DisablePaint();
  companions.RefreshInstallationData(*this, InstallationDataRefresh::LoadingMode);
  EnablePaint();
  if (!IsOracle()) SetModified();
}

void TExecutionForm::CheckSteadyStateMode() {
  const int designs = CableDesignCount();
  const bool perPhase = HasMultipleCablesPerPhase();
  const bool uniform = HasUniformCableValues();
  const auto warn = [](int number) {
    platform::ui::ShowNumberedMessage(MessageKind::Warning, MessageButtons::Ok, number);
  };
  if (Equallyloaded->isChecked()) {
    if (MultipleDuctbanksSpeedButton->isChecked()) {
      warn(1439);
    } else if (designs >= 2) {
      warn(1133);
    } else if (perPhase) {
      warn(1391);
    } else if (designs == 1 && !uniform) {
      warn(1394);
    } else {
      return;
    }
    UnequallyloadedClick();
  } else if (Unequallyloaded->isChecked() && designs == 1 && !perPhase && uniform &&
             !MultipleDuctbanksSpeedButton->isChecked()) {
    warn(1348);
    EquallyloadedClick();
  }
}

void TExecutionForm::TransientAnalysisClick() {
  TransientAnalysis->setChecked(!TransientAnalysis->isChecked());
  const bool on = TransientAnalysis->isChecked();
  GeneralData[general::Transient] = on ? kFlagYes : kFlagNo;
  EditTransientdata->setEnabled(on);
  TransientSpeedButton->setEnabled(on);
  ExecutionWindowCompanions& companions = *ExecutionWindowCompanionsService();
  companions.RefreshToolbar();
  SetModified();
  companions.RefreshInstallationData(*this, InstallationDataRefresh::TransientSwitch);
}

bool TExecutionForm::IsTransientSupported() const {
  if (DuctbankSpeedButton->isChecked() || BackfillSpeedButton->isChecked()) return true;
  return !MultipleDuctbanksSpeedButton->isChecked() && !CabInAirSpeedButton->isChecked() &&
         FlagOf(general::MigFlag) == kFlagNo;
}

QString TExecutionForm::GetExecutionTitle() const {
  QString title = windowTitle();
  if (title.contains(QStringLiteral("Exec."))) {
    const int dash = title.indexOf(QLatin1Char('-'));
    if (dash >= 0) title.remove(0, dash + 2);
  }
  return CaptionWithoutStatusSuffix(title);
}

void TExecutionForm::EditExecutionTitleClick() {
  ExecutionTitleFields fields;
  fields.studyId = StudyId;
  fields.studyTitle = core::VelcorForm ? core::VelcorForm->StudyLabel->text() : toolTip();
  fields.executionNumber = Tag;
  fields.executionTitle = GetExecutionTitle();
  fields.executionDate = ExecutionDate;
  fields.comments = Comments;
  const QString keptCaption = windowTitle();
  const int suffixStart = StatusSuffixStart(keptCaption);
  const QString suffix = suffixStart >= 0 ? keptCaption.mid(suffixStart) : QString();
  const QString oldTitle = fields.executionTitle;
  if (!ExecutionWindowDialogsService()->AskExecutionTitles(this, ExecutionTitleUse::ChangeTitles, fields)) {
    setWindowTitle(keptCaption);
    return;
  }
  ExecutionDate = fields.executionDate;
  Comments = fields.comments;
  const QString newTitle = fields.executionTitle.trimmed();
  if (oldTitle.trimmed() != newTitle) {
    const QString prefix = keptCaption.contains(QStringLiteral("Exec."))
                               ? QStringLiteral("Exec. ") + QString::number(Tag) + QStringLiteral(" - ")
                               : QString();
    setWindowTitle(prefix + fields.executionTitle + suffix);
  }
  // The study title is the window's hint.
  const QString studyTitle = fields.studyTitle.trimmed();
  if (toolTip().trimmed() != studyTitle) {
    PreviousStudyTitle = toolTip();
    ExecutionWindowNeighboursService()->RenameOpenStudy(StudyId, studyTitle);
    if (!IsNew && TreeNode && TreeNode->parent())
      TreeNode->parent()->setText(0, QStringLiteral("(") + StudyId + QStringLiteral(") ") + studyTitle);
  }
  SetModified();
}

void TExecutionForm::ConnectSolutionCommands() {
  ConnectCheckedCommand(Equallyloaded, [this] { EquallyloadedClick(); });
  ConnectCheckedCommand(Unequallyloaded, [this] { UnequallyloadedClick(); });
  ConnectCheckedCommand(Temperature, [this] { TemperatureClick(); });
  ConnectCheckedCommand(TransientAnalysis, [this] { TransientAnalysisClick(); });
  connect(EditExecutionTitle, &QAction::triggered, this, &TExecutionForm::EditExecutionTitleClick);
}

}  // namespace velcor::execwindow
