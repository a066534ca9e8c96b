/*
 * Edits a copy of an execution window's peak-rating range and hands it back on OK.
 * SetExecutionForm must run before the dialog is shown, because FormShow fills the edits from the
 * copy taken there and remembers the starting texts. The change handlers compare against those
 * texts to enable OK and refresh the count of executions to be created. OkButtonClick validates,
 * rebuilds the whole list and passes it to the window; a cancel leaves the window's range as it
 * was.
 */
#include "velcor/dialogs/sensitivity_data_form.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/ui/message_service.h"
#include "velcor/core/number_format.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/ui/numeric_key_filter.h"
#include "velcor/core/units.h"
#include "velcor/core/variant_items.h"
#include "velcor/core/typed_numbers.h"
#include "velcor/dialogs/dialog_buttons.h"
#include "velcor/dialogs/dialog_frame.h"
#include "velcor/execwindow/execution_form.h"

namespace velcor::dialogs {
namespace {

// Contains the three keywords CheckData asks for, so an unchanged default title passes.
const QString kDefaultTitle = QStringLiteral("Peak ratings on ckt $ckt$ for cable id=$cabid$ at temp. $temp$");

// Width 5 and 1 decimal, without the leading blanks.
QString TemperatureText(const QVariant& item) { return QString::number(core::ItemAsFloat(item), 'f', 1); }

// Blanks around the number are ignored. On failure value becomes 0, so the result has to be tested
// unless the text was already validated. QString::toFloat reads the C locale, so the decimal sign
// is a point whatever the system setting.
bool ReadFloat(const QLineEdit& edit, float& value) {
  bool ok = false;
  value = edit.text().trimmed().toFloat(&ok);
  return ok;
}

void Refuse(QLineEdit& edit, const QString& text) {
  platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok, text);
  edit.setFocus();
}

}  // namespace

TSensitivityDataForm::TSensitivityDataForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("SensitivityDataForm"));
  setWindowTitle(QStringLiteral("Sensitivity analysis data"));
  WithoutCloseBox(*this);
  auto* column = new QVBoxLayout(this);
  auto* pages = new QTabWidget(this);
  auto* page = new QWidget(pages);
  pages->addTab(page, QStringLiteral("Peak Ratings"));
  column->addWidget(pages);
  auto* grid = new QGridLayout(page);
  // The edits start as children of the form; adding them to the grid moves them to the tab page.
  const auto edit = [this](const char* name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    return e;
  };
  CreateNewExecutionsCB = new QCheckBox(QStringLiteral("Create new executions"), page);
  CreateNewExecutionsCB->setObjectName(QStringLiteral("CreateNewExecutionsCB"));
  grid->addWidget(CreateNewExecutionsCB, 0, 0, 1, 3);
  InitialTempLabel = new QLabel(QStringLiteral("Normal temperature:"), page);
  InitialTempEdit = edit("InitialTempEdit");
  FinalTempLabel = new QLabel(QStringLiteral("Emergency temperature:"), page);
  FinalTempEdit = edit("FinalTempEdit");
  StepCB = new QCheckBox(QStringLiteral("Step value:"), page);
  StepCB->setObjectName(QStringLiteral("StepCB"));
  StepEdit = edit("StepEdit");
  StepUnitLabel = new QLabel(QStringLiteral("deg."), page);
  grid->addWidget(InitialTempLabel, 1, 0);
  grid->addWidget(InitialTempEdit, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("deg."), page), 1, 2);
  grid->addWidget(FinalTempLabel, 2, 0);
  grid->addWidget(FinalTempEdit, 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("deg."), page), 2, 2);
  grid->addWidget(StepCB, 3, 0);
  grid->addWidget(StepEdit, 3, 1);
  grid->addWidget(StepUnitLabel, 3, 2);
  grid->addWidget(new QLabel(QStringLiteral("Title:"), page), 4, 0);
  TitleEdit = edit("TitleEdit");
  grid->addWidget(TitleEdit, 4, 1, 1, 2);
  auto* keywords = new QGroupBox(QStringLiteral("Title keywords"), page);
  auto* keywordLines = new QVBoxLayout(keywords);
  for (const char* line : {"$ckt$ -> circuit no.", "$cabid$ -> cable id.", "$temp$ -> temp. value"})
    keywordLines->addWidget(new QLabel(QString::fromLatin1(line), keywords));
  grid->addWidget(keywords, 5, 0, 1, 3);
  auto* note = new QLabel(QStringLiteral("( YOU MUST SAVE TO CREATE THEM )"), page);
  note->setStyleSheet(QStringLiteral("color: red"));
  grid->addWidget(note, 6, 0, 1, 3);
  StatusLabel = new QLabel(this);
  StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
  column->addWidget(StatusLabel);
  column->addLayout(AddOkCancelButtons(this, OkButton, CancelButton, QStringLiteral("&Ok")));

  auto* numbers = new core::NumericKeyFilter(
      this, OkButton, [this] { OkButtonClick(); }, [this] { reject(); }, core::NumericKeyRule::RealsOnly);
  // The title is free text and needs a filter of its own with another rule, since the one for real
  // numbers would get in the way of its letters.
  auto* title = new core::NumericKeyFilter(
      this, OkButton, [this] { OkButtonClick(); }, [this] { reject(); }, core::NumericKeyRule::EnterEscOnly);
  for (QLineEdit* e : {InitialTempEdit, FinalTempEdit, StepEdit}) {
    numbers->Install(e);
    // textEdited reports typing only. The setText calls in FormShow and TemperatureCount therefore
    // don't come back into EditChange, which would otherwise re-enter itself through RefreshCount.
    connect(e, &QLineEdit::textEdited, this, &TSensitivityDataForm::EditChange);
  }
  title->Install(TitleEdit);
  connect(TitleEdit, &QLineEdit::textEdited, this, &TSensitivityDataForm::EditChange);
  // clicked, unlike toggled, stays silent when FormShow sets the boxes in code.
  connect(StepCB, &QCheckBox::clicked, this, [this] { StepCBClick(true); });
  connect(CreateNewExecutionsCB, &QCheckBox::clicked, this, [this] { CreateNewExecutionsCBClick(true); });
  connect(OkButton, &QPushButton::clicked, this, &TSensitivityDataForm::OkButtonClick);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// The window is kept by pointer and not owned, so it has to outlive its use here. The range is
// copied, which keeps unfinished input away from the window.
void TSensitivityDataForm::SetExecutionForm(execwindow::TExecutionForm& window) {
  Window = &window;
  PeakRatingsData = window.PeakRatingRange();
}

int TSensitivityDataForm::Circuits() const { return Window ? Window->CircuitCount() : 0; }

void TSensitivityDataForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TSensitivityDataForm::FormShow() {
  // OK stays off until a handler sees a difference from the starting values. The handlers only
  // switch it on, so undoing a change by hand doesn't disable it again before the next showing.
  OkButton->setEnabled(false);
  StartInitial = TemperatureText(PeakRatingsData.value(range::Start));
  StartFinal = TemperatureText(PeakRatingsData.value(range::End));
  StartStep = TemperatureText(PeakRatingsData.value(range::Step));
  InitialTempEdit->setText(StartInitial);
  FinalTempEdit->setText(StartFinal);
  StepEdit->setText(StartStep);
  CreateNewExecutionsCB->setChecked(core::ItemAsInteger(PeakRatingsData.value(range::CreateFlag)) != 0);
  // The step box has no stored flag: a stored step above 0 means checked, and OkButtonClick stores
  // 0 for an unchecked box.
  StartStepChecked = core::ItemAsFloat(PeakRatingsData.value(range::Step)) > 0.0;
  StepCB->setChecked(StartStepChecked);
  const QString title = core::ItemAsText(PeakRatingsData.value(range::TitleTemplate));
  // The fallback also becomes the starting text, so showing the default title doesn't count as a
  // change.
  StartTitle = title.isEmpty() ? kDefaultTitle : title;
  TitleEdit->setText(StartTitle);
  // Enabling comes first because ApplyStepBox sets the focus, and a disabled edit doesn't take it.
  EnableEdits();
  ApplyStepBox();
}

void TSensitivityDataForm::EnableEdits() {
  const bool on = CreateNewExecutionsCB->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{InitialTempEdit, FinalTempEdit, StepEdit, StepCB, TitleEdit})
    w->setEnabled(on);
  // The count is dropped along with the label, so an outdated number can't reappear when the box
  // is checked again.
  if (!on) StatusLabel->clear();
  StatusLabel->setVisible(on);
}

// The same two edits serve both readings: the two separate temperatures without a step, or the
// ends of a stepped range with one. Only the captions and the step edit change, and the typed
// numbers stay.
void TSensitivityDataForm::ApplyStepBox() {
  const bool step = StepCB->isChecked();
  StepEdit->setVisible(step);
  StepUnitLabel->setVisible(step);
  InitialTempLabel->setText(step ? QStringLiteral("Initial temperature:") : QStringLiteral("Normal temperature:"));
  FinalTempLabel->setText(step ? QStringLiteral("Final temperature:") : QStringLiteral("Emergency temperature:"));
  if (CreateNewExecutionsCB->isChecked()) (step ? StepEdit : InitialTempEdit)->setFocus();
}

void TSensitivityDataForm::StepCBClick(bool byUser) {
  if (StepCB->isChecked() != StartStepChecked) OkButton->setEnabled(true);
  ApplyStepBox();
  if (byUser) RefreshCount();
}

void TSensitivityDataForm::CreateNewExecutionsCBClick(bool byUser) {
  const bool on = CreateNewExecutionsCB->isChecked();
  // PeakRatingsData still holds the flag as loaded, since only OkButtonClick replaces the list, so
  // it serves as the starting value here.
  if (on != (core::ItemAsInteger(PeakRatingsData.value(range::CreateFlag)) != 0)) OkButton->setEnabled(true);
  EnableEdits();
  if (on) RefreshCount();
  if (on && byUser) InitialTempEdit->setFocus();
}

void TSensitivityDataForm::RefreshCount() {
  if (!CreateNewExecutionsCB->isChecked()) return;
  // One execution per circuit and temperature: 2 circuits with a normal and an emergency
  // temperature give 4.
  StatusLabel->setText(QStringLiteral("%1 more executions will be created in this study with these parameters")
                           .arg(Circuits() * TemperatureCount()));
}

// Counts from the edits as they stand and gives 0 for incomplete or unusable input without a
// message, so it can run on each keystroke. It can also rewrite the final temperature, an effect
// its callers have to reckon with.
int TSensitivityDataForm::TemperatureCount() {
  const bool step = StepCB->isChecked();
  if (!core::IsValueGiven(InitialTempEdit->text()) || !core::IsValueGiven(FinalTempEdit->text()) ||
      (step && !core::IsValueGiven(StepEdit->text())))
    return 0;
  float initial = 0.0f, final = 0.0f, s = 0.0f;
  if (!ReadFloat(*InitialTempEdit, initial) || !ReadFloat(*FinalTempEdit, final)) return 0;
  if (initial >= final) return 0;
  if (step && !ReadFloat(*StepEdit, s)) return 0;
  // With the step box off, s keeps its 0 and only the two end temperatures count, so 70 and 100
  // give 2.
  if (s == 0.0f) return 2;
  // A step wider than the range can't be taken even once: 70 to 80 with a step of 15 leaves 10 <
  // 15 and gives 0.
  if (s < 0.0f || final - initial < s) return 0;
  // The same list the save creates its executions from.
  const QList<float> temperatures = execwindow::TExecutionForm::PeakRatingTemperatures(initial, final, s);
  // When the steps don't land on the final temperature, the edit is pulled back to the last one
  // reached, so that the shown range matches the counted one.
  if (!temperatures.isEmpty() && temperatures.last() < final)
    FinalTempEdit->setText(core::FormatNumber(static_cast<double>(temperatures.last()), 2));
  return static_cast<int>(temperatures.size());
}

void TSensitivityDataForm::EditChange() {
  RefreshCount();
  for (QLineEdit* e : {InitialTempEdit, FinalTempEdit, StepEdit}) {
    float value = 0.0f;
    // Only the edit with the focus is tested, so typing in one field raises no message about
    // another. The early return leaves the OK button as it was.
    if (e->hasFocus() && core::IsTypedValueGiven(e->text()) && !ReadFloat(*e, value)) {
      platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok, 1030);
      return;
    }
  }
  // Texts are compared, not numbers: "90" against a starting "90.0" counts as a change. An edit
  // without a value doesn't.
  const auto differs = [](const QLineEdit& e, const QString& start) {
    return core::IsValueGiven(e.text()) && e.text().trimmed() != start;
  };
  if (differs(*InitialTempEdit, StartInitial) || differs(*FinalTempEdit, StartFinal) ||
      (StepCB->isChecked() && differs(*StepEdit, StartStep)) || TitleEdit->text() != StartTitle)
    OkButton->setEnabled(true);
}

// Stops at the first failure, so the user gets one message at a time. Unlike TemperatureCount it
// explains its refusals.
bool TSensitivityDataForm::CheckData() {
  double initial = 0.0, final = 0.0, step = 0.0;
  if (!core::ReadEditNumber(*InitialTempEdit, initial) || !core::ReadEditNumber(*FinalTempEdit, final)) return false;
  const bool stepped = StepCB->isChecked();
  if (stepped) {
    if (!core::ReadEditNumber(*StepEdit, step)) return false;
    if (step <= 0.0) {
      Refuse(*StepEdit, QStringLiteral("Invalid data entry! Please enter a value greater than zero please."));
      return false;
    }
  }
  // Has to precede the step test: for 100 to 90 with a step of 5 the difference of -10 is below 5
  // too, and the step would be blamed for a reversed range.
  if (initial >= final) {
    Refuse(*InitialTempEdit, QStringLiteral("Invalid data entry! The 'Initial\\Normal temperature' value should be less "
                                            "than the 'Final\\Emergency temperature'."));
    return false;
  }
  if (stepped && final - initial < step) {
    Refuse(*StepEdit, QStringLiteral("Invalid data entry! The 'step value' is too high. Decrease it please."));
    return false;
  }
  // The first keyword missing from the title is named and the rest wait for the next try.
  for (const char* keyword : {"$ckt$", "$cabid$", "$temp$"}) {
    if (TitleEdit->text().contains(QString::fromLatin1(keyword))) continue;
    Refuse(*TitleEdit, QStringLiteral("Invalid data entry! Keyword '%1' not found in the title. Use it please.")
                           .arg(QString::fromLatin1(keyword)));
    return false;
  }
  return true;
}

void TSensitivityDataForm::OkButtonClick() {
  if (!CheckData()) return;
  // Must come before the edits are read again, because TemperatureCount may lower the final
  // temperature and the stored range has to be the lowered one.
  const int count = Circuits() * TemperatureCount();
  float initial = 0.0f, final = 0.0f, step = 0.0f;
  // The results can be ignored because CheckData has already read these texts.
  ReadFloat(*InitialTempEdit, initial);
  ReadFloat(*FinalTempEdit, final);
  if (StepCB->isChecked()) ReadFloat(*StepEdit, step);
  // The list is positional: its order has to match the range indices FormShow reads by, with the
  // number of executions last.
  PeakRatingsData = QVariantList{static_cast<double>(initial), static_cast<double>(final), static_cast<double>(step),
                                 CreateNewExecutionsCB->isChecked(), TitleEdit->text(), count};
  if (Window) Window->SetPeakRatingRange(PeakRatingsData);
  accept();
}

}  // namespace velcor::dialogs
