/*
 * Shows one of two groups of numeric settings, chosen by the Transient flag, and lets OK through
 * only after a change and a range check. The mode and then the values are set before showing,
 * because each setter ends in EditChange, which looks only at the edits of the current mode.
 * EditChange compares those edits with the start values stored on them and switches OK on or off.
 * OK then runs CheckData, which reads the same edits again and holds the dialog open until each is
 * in range. The getters read the edits' text directly.
 */
#include "velcor/dialogs/simulation_report_form.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/message_service.h"
#include "velcor/core/number_format.h"
#include "velcor/core/range_checks.h"
#include "velcor/core/ui/numeric_key_filter.h"
#include "velcor/core/units.h"
#include "velcor/core/typed_numbers.h"
#include "velcor/dialogs/dialog_frame.h"

namespace velcor::dialogs {
namespace {

// Name of the dynamic property that holds an edit's value as last set by SetFloat or SetInteger.
// Until one of them has run the property is missing and reads as 0.
const char* const kStartValue = "StartValue";
const QString kSteadyStateCaption = QStringLiteral("Simulation and report parameters for Steady State Analysis");
const QString kTransientCaption = QStringLiteral("Simulation parameters for Transient Analysis");

// Tag 1 marks a whole-number edit. An edit without the property gives 0 and so counts as a decimal
// one.
bool IsInteger(const QLineEdit& edit) { return edit.property("Tag").toInt() == 1; }

// A range of one edit as checked on OK; `units` empty for a whole number.
struct EditRange {
  // The limits are doubles for both kinds of edit. Whole limits such as 25 and 100 are exact in a
  // double, so the cast back to int in CheckData loses nothing.
  QLineEdit* edit;
  double minimum;
  double maximum;
  QString units;
};

}  // namespace

TSimulationReportForm::TSimulationReportForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("SimulationReportForm"));
  setWindowTitle(kSteadyStateCaption);
  WithoutCloseBox(*this);
  auto* column = new QVBoxLayout(this);
  // Adds one line of caption, edit and unit to a group's grid and returns the edit. An empty unit
  // leaves the third column without a label.
  const auto row = [this](QGroupBox* box, QGridLayout* grid, int line, const QString& caption, const char* name,
                          const QString& units) {
    grid->addWidget(new QLabel(caption, box), line, 0);
    auto* edit = new QLineEdit(box);
    edit->setObjectName(QString::fromLatin1(name));
    grid->addWidget(edit, line, 1);
    if (!units.isEmpty()) grid->addWidget(new QLabel(units, box), line, 2);
    return edit;
  };
  ConvergenceGroupBox = new QGroupBox(QStringLiteral("Convergence Tolerance"), this);
  auto* convergence = new QGridLayout(ConvergenceGroupBox);
  ConvergenceTemperatureEdit = row(ConvergenceGroupBox, convergence, 0, QStringLiteral("Temperature:"),
                                   "ConvergenceTemperatureEdit", QStringLiteral("degrees C"));
  ConvergenceAmpEdit =
      row(ConvergenceGroupBox, convergence, 1, QStringLiteral("Ampacity:"), "ConvergenceAmpEdit", QStringLiteral("Amp."));
  column->addWidget(ConvergenceGroupBox);
  IterationsGroupBox = new QGroupBox(QStringLiteral("Iterations"), this);
  auto* iterations = new QGridLayout(IterationsGroupBox);
  IterationsNbreEdit =
      row(IterationsGroupBox, iterations, 0, QStringLiteral("Number of iterations:"), "IterationsNbreEdit", {});
  IterationReportCB = new QCheckBox(QStringLiteral("Include iteration report"), IterationsGroupBox);
  IterationReportCB->setObjectName(QStringLiteral("IterationReportCB"));
  iterations->addWidget(IterationReportCB, 1, 0, 1, 2);
  column->addWidget(IterationsGroupBox);
  TransientSimulationParametersGroupBox = new QGroupBox(QStringLiteral("Transient simulation parameters"), this);
  TransientSimulationParametersGroupBox->setObjectName(QStringLiteral("TransientSimulationParametersGroupBox"));
  auto* transient = new QGridLayout(TransientSimulationParametersGroupBox);
  TransientToleranceEdit = row(TransientSimulationParametersGroupBox, transient, 0, QStringLiteral("Tolerance:"),
                               "TransientToleranceEdit", QStringLiteral("degrees C"));
  TransientStepEdit = row(TransientSimulationParametersGroupBox, transient, 1, QStringLiteral("Step:"),
                          "TransientStepEdit", QStringLiteral("degrees C"));
  TransientNumberOfIterationsEdit = row(TransientSimulationParametersGroupBox, transient, 2,
                                        QStringLiteral("Number of iterations:"), "TransientNumberOfIterationsEdit", {});
  column->addWidget(TransientSimulationParametersGroupBox);
  auto* bottom = new QHBoxLayout;
  DefaultsButton = AddButton(*this, *bottom, "DefaultsButton", QStringLiteral("&Defaults"));
  bottom->addStretch(1);
  OkButton = AddButton(*this, *bottom, "OkButton", QStringLiteral("&Ok"));
  CancelButton = AddButton(*this, *bottom, "CancelButton", QStringLiteral("&Cancel"));
  column->addLayout(bottom);

  // The filter is given the same two actions as the OK and Cancel buttons, so accepting through it
  // also goes through CheckData.
  auto* keys = new core::NumericKeyFilter(
      this, OkButton, [this] { OkButtonClick(); }, [this] { reject(); }, core::NumericKeyRule::TaggedIntegers);
  for (QLineEdit* e : {ConvergenceTemperatureEdit, ConvergenceAmpEdit, IterationsNbreEdit, TransientToleranceEdit,
                       TransientStepEdit, TransientNumberOfIterationsEdit}) {
    keys->Install(e);
    // textEdited is sent for the user's typing but not for setText, so code that fills an edit has
    // to call EditChange itself.
    connect(e, &QLineEdit::textEdited, this, &TSimulationReportForm::EditChange);
  }
  // IsInteger looks the tag up at each call. Without it EditChange would read these two edits as
  // decimals and accept a text such as 12.5 as a number.
  IterationsNbreEdit->setProperty("Tag", 1);
  TransientNumberOfIterationsEdit->setProperty("Tag", 1);
  // clicked is not sent by setChecked, so SetPrintLevel and the defaults do not switch OK on
  // through this connection. The box has no start value, so a click enables OK even when it
  // restores the first state.
  connect(IterationReportCB, &QCheckBox::clicked, OkButton, [this] { OkButton->setEnabled(true); });
  connect(DefaultsButton, &QPushButton::clicked, this, &TSimulationReportForm::DefaultsButtonClick);
  connect(OkButton, &QPushButton::clicked, this, &TSimulationReportForm::OkButtonClick);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TSimulationReportForm::SetFloat(QLineEdit& edit, float value) {
  edit.setText(core::FormatNumber(static_cast<double>(value), 1));
  // The start value has to be stored before EditChange runs, or the new text would be compared
  // with the previous start value.
  edit.setProperty(kStartValue, static_cast<double>(value));
  EditChange();
}

void TSimulationReportForm::SetInteger(QLineEdit& edit, int value) {
  edit.setText(QString::number(value));
  edit.setProperty(kStartValue, value);
  EditChange();
}

void TSimulationReportForm::SetTemperatureTolerance(float value) { SetFloat(*ConvergenceTemperatureEdit, value); }
// Text that is not a number gives 0 with no sign of an error, here and in the other numeric
// getters. After OK, CheckData has already read the edits of the current mode, but not those of
// the hidden one.
float TSimulationReportForm::GetTemperatureTolerance() const { return ConvergenceTemperatureEdit->text().toFloat(); }
void TSimulationReportForm::SetCurrentTolerance(float value) { SetFloat(*ConvergenceAmpEdit, value); }
float TSimulationReportForm::GetCurrentTolerance() const { return ConvergenceAmpEdit->text().toFloat(); }
void TSimulationReportForm::SetIterationCount(int value) { SetInteger(*IterationsNbreEdit, value); }
int TSimulationReportForm::GetIterationCount() const { return IterationsNbreEdit->text().toInt(); }
// A level other than 7 is not kept: setting 3 unticks the box, and GetPrintLevel then answers 6.
void TSimulationReportForm::SetPrintLevel(int level) { IterationReportCB->setChecked(level == 7); }
int TSimulationReportForm::GetPrintLevel() const { return IterationReportCB->isChecked() ? 7 : 6; }
void TSimulationReportForm::SetTransientTolerance(float value) { SetFloat(*TransientToleranceEdit, value); }
float TSimulationReportForm::GetTransientTolerance() const { return TransientToleranceEdit->text().toFloat(); }
void TSimulationReportForm::SetTransientStep(float value) { SetFloat(*TransientStepEdit, value); }
float TSimulationReportForm::GetTransientStep() const { return TransientStepEdit->text().toFloat(); }
void TSimulationReportForm::SetTransientIterationCount(int value) {
  SetInteger(*TransientNumberOfIterationsEdit, value);
}
int TSimulationReportForm::GetTransientIterationCount() const {
  return TransientNumberOfIterationsEdit->text().toInt();
}

void TSimulationReportForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

// Runs at each showing, so a mode switched while the dialog is hidden takes effect here. The size
// is adjusted after the groups are switched, so that it fits the visible ones.
void TSimulationReportForm::FormShow() {
  setWindowTitle(Transient ? kTransientCaption : kSteadyStateCaption);
  ConvergenceGroupBox->setVisible(!Transient);
  IterationsGroupBox->setVisible(!Transient);
  TransientSimulationParametersGroupBox->setVisible(Transient);
  adjustSize();
  // Comes last so that the dialog opens with OK off, whatever the setters left behind.
  OkButton->setEnabled(false);
}

// EditChange works through this list, so values in the hidden group neither enable OK nor raise a
// message.
QList<QLineEdit*> TSimulationReportForm::ShownEdits() const {
  if (Transient) return {TransientToleranceEdit, TransientStepEdit, TransientNumberOfIterationsEdit};
  return {ConvergenceTemperatureEdit, ConvergenceAmpEdit, IterationsNbreEdit};
}

// Starts from OK off and turns it on as soon as one shown edit differs from its start value.
// Ranges are not looked at here; that is left to CheckData.
void TSimulationReportForm::EditChange() {
  OkButton->setEnabled(false);
  for (QLineEdit* edit : ShownEdits()) {
    const QString text = edit->text().trimmed();
    if (!core::IsTypedValueGiven(text)) continue;
    bool number = false;
    const double value = IsInteger(*edit) ? text.toInt(&number) : text.toFloat(&number);
    // The loop visits the other shown edits too, so the focus test limits the message to the edit
    // being typed in. Filling the edits from code while none has the focus stays silent.
    if (!number) {
      if (edit->hasFocus())
        platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok, 1030);
      continue;
    }
    // The start value is narrowed to float because the text is read as float as well. A start of
    // 0.1f is stored as about 0.100000001; text 0.1 read as float gives the same value, while read
    // as double it would look changed.
    const double start = IsInteger(*edit) ? edit->property(kStartValue).toInt()
                                          : static_cast<float>(edit->property(kStartValue).toDouble());
    if (value != start) OkButton->setEnabled(true);
  }
}

// Fills only the group on show. The start values stay as they were, so defaults of 0.5, 5.0 and
// 100 over equal start values leave OK off. The numbers must stay within the limits in CheckData,
// where 100 is the upper limit for iterations.
void TSimulationReportForm::DefaultsButtonClick() {
  if (Transient) {
    TransientToleranceEdit->setText(QStringLiteral("0.5"));
    TransientStepEdit->setText(QStringLiteral("5.0"));
    TransientNumberOfIterationsEdit->setText(QStringLiteral("100"));
  } else {
    ConvergenceTemperatureEdit->setText(QStringLiteral("0.1"));
    ConvergenceAmpEdit->setText(QStringLiteral("1.0"));
    IterationsNbreEdit->setText(QStringLiteral("100"));
    IterationReportCB->setChecked(false);
  }
  EditChange();
}

// Checks the edits in their order on the screen and stops at the first failure, so at most one
// edit is reported per press of OK. The iteration minimum depends on the mode: 25 for transient,
// 10 for steady state.
bool TSimulationReportForm::CheckData() {
  const QList<EditRange> ranges =
      Transient ? QList<EditRange>{{TransientToleranceEdit, 0.1, 10.0, QStringLiteral("degrees")},
                                   {TransientStepEdit, 1.0, 10.0, QStringLiteral("degrees")},
                                   {TransientNumberOfIterationsEdit, 25, 100, {}}}
                : QList<EditRange>{{ConvergenceTemperatureEdit, 0.1, 5.0, QStringLiteral("degrees")},
                                   {ConvergenceAmpEdit, 1.0, 10.0, QStringLiteral("amps")},
                                   {IterationsNbreEdit, 10, 100, {}}};
  for (const EditRange& range : ranges) {
    bool inside = false;
    // An empty unit selects the whole-number check; an entry with a unit is read and checked as a
    // decimal.
    if (range.units.isEmpty()) {
      int value = 0;
      if (!core::ReadEditInteger(*range.edit, value)) return false;
      inside = core::CheckIntegerRange(value, static_cast<int>(range.minimum), static_cast<int>(range.maximum));
    } else {
      double value = 0.0;
      if (!core::ReadEditNumber(*range.edit, value)) return false;
      inside = core::CheckFloatRange(range.units, value, range.minimum, range.maximum);
    }
    // The focus goes to the edit that is out of range, ready for correction. A failed read has
    // already returned above without reaching this step.
    if (!inside) {
      range.edit->setFocus();
      return false;
    }
  }
  return true;
}

void TSimulationReportForm::OkButtonClick() {
  if (CheckData()) accept();
}

}  // namespace velcor::dialogs
