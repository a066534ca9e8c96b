/*
 * Lets the user choose which sections to solve, with which analyses and for which contingencies,
 * and edits the transient options on the way. The options window writes straight into the
 * transient data, so a backup is taken when the form is shown and copied back when it closes,
 * unless Solve was accepted. The restore_ flag carries that decision to done, through which the
 * closing routes pass. Enabling follows the check boxes: their toggled signals run the click
 * methods, which are also called directly wherever no signal would come. The getters read the
 * widgets, so they serve after closing too.
 */
#include "velcor/network/ui/solve_sections_form.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/message_service.h"
#include "velcor/network/ui/transient_options_form.h"

namespace velcor::network {

namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

// Used as tooltip and as the stem of the group title, to which the curve kind is appended.
const QString kTransientHint = QStringLiteral("Transient analysis");
// Position of "Highlighted" in the contingency group as constructed. After UseForNetworkMenus the
// same index means "Selected".
constexpr int kHighlightedItem = 1;

// The ten values of the options, force flags included.
void CopyOptions(const TTransientDataForLumera& from, TTransientDataForLumera& to) { to = from; }

}  // namespace

TSolveSectionsForm::TSolveSectionsForm(TTransientDataForLumera& transientData,
                                       std::function<bool()> maintenanceInProgress, QWidget* parent)
    : QDialog(parent),
      SolveSectionsRG(this, QStringLiteral("Solve for all sections"),
                      {QStringLiteral("Selected in the window"), QStringLiteral("Selected"),
                       QStringLiteral("In the window"), QStringLiteral("Loaded")}),
      NetworkContingencyRG(this, QString(),
                           {QStringLiteral("None"), QStringLiteral("Highlighted"), QStringLiteral("Selected")}),
      transientData_(transientData),
      maintenanceInProgress_(std::move(maintenanceInProgress)) {
  setObjectName(QStringLiteral("SolveSectionsForm"));
  setWindowTitle(QStringLiteral("Solve"));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  layout->addLayout(top);
  top->addWidget(SolveSectionsRG.Box);

  auto* runs = new QVBoxLayout;
  top->addLayout(runs);
  SteadyStateGroupBox = new QGroupBox(QStringLiteral("Steady state analysis"), this);
  auto* steady = new QVBoxLayout(SteadyStateGroupBox);
  SStateCurrentCheckBox = new QCheckBox(QStringLiteral("Design run"), SteadyStateGroupBox);
  NetworkDesignRunDataButton = new QPushButton(QStringLiteral("Data..."), SteadyStateGroupBox);
  SStateTempCheckBox = new QCheckBox(QStringLiteral("Temperature run"), SteadyStateGroupBox);
  auto* designRow = new QHBoxLayout;
  designRow->addWidget(SStateCurrentCheckBox);
  designRow->addWidget(NetworkDesignRunDataButton);
  steady->addLayout(designRow);
  steady->addWidget(SStateTempCheckBox);
  runs->addWidget(SteadyStateGroupBox);

  TransientGroupBox = new QGroupBox(kTransientHint, this);
  TransientGroupBox->setToolTip(kTransientHint);
  auto* transient = new QVBoxLayout(TransientGroupBox);
  NetworkTransientAnalysisCheckBox = new QCheckBox(QStringLiteral("Transient analysis"), TransientGroupBox);
  NetworkTransientOptionsButton = new QPushButton(QStringLiteral("Transient options..."), TransientGroupBox);
  // The two radio buttons need no button group: as children of the same parent, Qt makes them
  // exclude each other.
  NetworkTransientLoadCurvesRG = new QRadioButton(QStringLiteral("Load curves"), TransientGroupBox);
  NetworkTransientStepCurvesRG = new QRadioButton(QStringLiteral("Step curves"), TransientGroupBox);
  auto* transientRow = new QHBoxLayout;
  transientRow->addWidget(NetworkTransientAnalysisCheckBox);
  transientRow->addWidget(NetworkTransientOptionsButton);
  transient->addLayout(transientRow);
  auto* curves = new QHBoxLayout;
  curves->addWidget(NetworkTransientLoadCurvesRG);
  curves->addWidget(NetworkTransientStepCurvesRG);
  transient->addLayout(curves);
  runs->addWidget(TransientGroupBox);

  ContingencyGroupBox = new QGroupBox(QStringLiteral("Contingencies to solve"), this);
  auto* contingencies = new QVBoxLayout(ContingencyGroupBox);
  NetworkContingencyRG.Box->setFlat(true);
  // Adding the box to this layout also moves it into ContingencyGroupBox, so it is disabled
  // together with that group.
  contingencies->addWidget(NetworkContingencyRG.Box);
  runs->addWidget(ContingencyGroupBox);

  PrepareViewReportsCB = new QCheckBox(QStringLiteral("View reports"), this);
  MinimizeApplicationCB = new QCheckBox(QStringLiteral("Minimize application during solving"), this);
  layout->addWidget(PrepareViewReportsCB);
  layout->addWidget(MinimizeApplicationCB);
  auto* buttons = new QHBoxLayout;
  OkButton = new QPushButton(QStringLiteral("&Solve"), this);
  CancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
  OkButton->setDefault(true);
  buttons->addStretch();
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);
  layout->addLayout(buttons);

  connect(NetworkDesignRunDataButton, &QPushButton::clicked, this,
          &TSolveSectionsForm::NetworkDesignRunDataButtonClick);
  // The click steps run on every change of state, a preset included.
  connect(SStateCurrentCheckBox, &QCheckBox::toggled, this, &TSolveSectionsForm::SStateCurrentCheckBoxClick);
  connect(SStateTempCheckBox, &QCheckBox::toggled, this, &TSolveSectionsForm::SStateTempCheckBoxClick);
  connect(NetworkTransientAnalysisCheckBox, &QCheckBox::toggled, this,
          &TSolveSectionsForm::NetworkTransientAnalysisCheckBoxClick);
  connect(NetworkTransientOptionsButton, &QPushButton::clicked, this,
          &TSolveSectionsForm::NetworkTransientOptionsButtonClick);
  connect(NetworkTransientLoadCurvesRG, &QRadioButton::clicked, this,
          &TSolveSectionsForm::NetworkTransientLoadCurvesRGClick);
  connect(NetworkTransientStepCurvesRG, &QRadioButton::clicked, this,
          &TSolveSectionsForm::NetworkTransientStepCurvesRGClick);
  connect(OkButton, &QPushButton::clicked, this, &TSolveSectionsForm::OkButtonClick);
  connect(CancelButton, &QPushButton::clicked, this, &TSolveSectionsForm::CancelButtonClick);

  // The presets come after the connections, so the toggled handlers already run for them.
  SStateCurrentCheckBox->setChecked(true);
  SStateTempCheckBox->setChecked(true);
  NetworkTransientLoadCurvesRG->setChecked(true);
  PrepareViewReportsCB->setVisible(false);
  // The transient box starts unchecked and is not changed here, so no toggled signal comes; the
  // call disables the options button and the curve choices by hand.
  NetworkTransientAnalysisCheckBoxClick();
  UpdateContingencyEnabling();
}

int TSolveSectionsForm::GetSectionsScope() const { return SolveSectionsRG.ItemIndex(); }

// Contingencies apply to the temperature and transient runs only. With just the design run checked
// the answer is 0, "None", even if "Highlighted" is still marked in the disabled group.
int TSolveSectionsForm::GetContingencyScope() const {
  if (!SStateTempCheckBox->isChecked() && !NetworkTransientAnalysisCheckBox->isChecked()) return 0;
  return NetworkContingencyRG.ItemIndex();
}

bool TSolveSectionsForm::GetUseLoadCurves() const { return NetworkTransientLoadCurvesRG->isChecked(); }
bool TSolveSectionsForm::GetMinimizeApplication() const { return MinimizeApplicationCB->isChecked(); }

void TSolveSectionsForm::SetModeOfAnalysis(int mode) {
  // Any mode but 0 stands for load curves. The click method is called as well because setChecked
  // does not emit clicked, and the group title would otherwise keep the former curve kind.
  if (mode != 0) {
    NetworkTransientLoadCurvesRG->setChecked(true);
    NetworkTransientLoadCurvesRGClick();
  } else {
    NetworkTransientStepCurvesRG->setChecked(true);
    NetworkTransientStepCurvesRGClick();
  }
}

void TSolveSectionsForm::UseForNetworkMenus() {
  // "None" is chosen before the deletion, because removing the checked button would leave the
  // group without a choice and its index at -1.
  NetworkContingencyRG.SetItemIndex(0);
  PrepareViewReportsCB->setVisible(false);
  SolveSectionsRG.Box->setEnabled(false);
  // Leaves "None" at 0 and "Selected" at 1, so GetContingencyScope then returns 1 for "Selected"
  // instead of 2. Call this once per form: a second call would delete "Selected".
  NetworkContingencyRG.DeleteItem(kHighlightedItem);
}

void TSolveSectionsForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TSolveSectionsForm::FormShow() {
  // Closing counts as cancelling until OkButtonClick says otherwise.
  restore_ = true;
  // Taken on showing and not in the constructor, so changes made to the transient data before the
  // form opens are part of what a cancel returns to.
  CopyOptions(transientData_, backup_);
  SStateCurrentCheckBoxClick();
  SStateTempCheckBoxClick();
}

void TSolveSectionsForm::NetworkDesignRunDataButtonClick() {
  // The callback is optional; without one the button does nothing.
  if (designRunData_) designRunData_();
}

void TSolveSectionsForm::SStateCurrentCheckBoxClick() {
  NetworkDesignRunDataButton->setEnabled(SStateCurrentCheckBox->isChecked());
}

void TSolveSectionsForm::SStateTempCheckBoxClick() { UpdateContingencyEnabling(); }

// Shared by the temperature and transient boxes, since either of them is enough to make the
// contingency choice meaningful. Both handlers come here, so neither can disable the group while
// the other still needs it.
void TSolveSectionsForm::UpdateContingencyEnabling() {
  const bool enabled = NetworkTransientAnalysisCheckBox->isChecked() || SStateTempCheckBox->isChecked();
  ContingencyGroupBox->setEnabled(enabled);
  NetworkContingencyRG.Box->setEnabled(enabled);
}

// Disabling keeps the chosen curve kind, so it is back when the box is checked again.
void TSolveSectionsForm::NetworkTransientAnalysisCheckBoxClick() {
  const bool transient = NetworkTransientAnalysisCheckBox->isChecked();
  NetworkTransientOptionsButton->setEnabled(transient);
  NetworkTransientLoadCurvesRG->setEnabled(transient);
  NetworkTransientStepCurvesRG->setEnabled(transient);
  UpdateContingencyEnabling();
}

void TSolveSectionsForm::NetworkTransientLoadCurvesRGClick() {
  TransientGroupBox->setTitle(kTransientHint + QStringLiteral(" (Load curves)"));
}

void TSolveSectionsForm::NetworkTransientStepCurvesRGClick() {
  TransientGroupBox->setTitle(kTransientHint + QStringLiteral(" (Step curves)"));
}

void TSolveSectionsForm::NetworkTransientOptionsButtonClick() {
  TTransientOptionsForm options(this);
  TTransientDataForLumera& data = transientData_;
  // The window works on its own copy of the values; nothing returns to the transient data unless
  // it ends with 1.
  options.SetOption1Checked(data.GetOption1Checked());
  options.SetOption1ComponentType(data.GetOption1ComponentType());
  options.SetOption1TimeRequired(data.GetOption1TimeRequired());
  options.SetOption6Checked(data.GetOption6Checked());
  options.SetOption6ComponentType(data.GetOption6ComponentType());
  options.SetOption6RangeTimeFrom(data.GetOption6RangeTimeFrom());
  options.SetOption6RangeTimeTo(data.GetOption6RangeTimeTo());
  options.SetOption6ResolutionHours(data.GetOption6ResolutionHours());
  // A function set in OptionsWindowAnswerer gives the result in place of the modal window and can
  // change the options through the reference it receives.
  const int result = OptionsWindowAnswerer ? OptionsWindowAnswerer(options) : options.exec();
  if (result == 1) {
    data.SetOption1Checked(options.GetOption1Checked());
    // An option left unchecked stores only that fact: its former component type, times and force
    // flag stay as they were.
    if (options.GetOption1Checked()) {
      // The comparison must come before the setters below. With 24 stored and 48 entered as time
      // required the flag becomes true; once the new value was stored, both sides would be equal
      // and the change would go unnoticed.
      data.SetOption1ForceSolve(options.GetOption1ComponentType() != data.GetOption1ComponentType() ||
                                options.GetOption1TimeRequired() != data.GetOption1TimeRequired());
      data.SetOption1ComponentType(options.GetOption1ComponentType());
      data.SetOption1TimeRequired(options.GetOption1TimeRequired());
    }
    data.SetOption6Checked(options.GetOption6Checked());
    if (options.GetOption6Checked()) {
      // The same order for option 6, where a change in any of the four values sets the flag.
      data.SetOption6ForceSolve(options.GetOption6ComponentType() != data.GetOption6ComponentType() ||
                                options.GetOption6RangeTimeFrom() != data.GetOption6RangeTimeFrom() ||
                                options.GetOption6RangeTimeTo() != data.GetOption6RangeTimeTo() ||
                                options.GetOption6ResolutionHours() != data.GetOption6ResolutionHours());
      data.SetOption6ComponentType(options.GetOption6ComponentType());
      data.SetOption6RangeTimeFrom(options.GetOption6RangeTimeFrom());
      data.SetOption6RangeTimeTo(options.GetOption6RangeTimeTo());
      data.SetOption6ResolutionHours(options.GetOption6ResolutionHours());
    }
  }
  NetworkTransientAnalysisCheckBoxClick();
}

// Stops at the first problem, so the user sees one message at a time; each failure keeps the form
// open.
bool TSolveSectionsForm::ValidateSelection() {
  if (!SStateCurrentCheckBox->isChecked() && !SStateTempCheckBox->isChecked() &&
      !NetworkTransientAnalysisCheckBox->isChecked()) {
    platform::ui::ShowMessageText(MessageKind::Information, MessageButtons::Ok,
                                  QStringLiteral("There's no analysis selected! Choose at least one analysis to "
                                                 "solve please."));
    return false;
  }
  // A count of 3 shows that "Highlighted" has not been deleted, so index 1 really means it. A
  // disabled group is passed over, because its choice is not used by GetContingencyScope.
  if (NetworkContingencyRG.Count() == 3 && NetworkContingencyRG.Box->isEnabled() &&
      NetworkContingencyRG.ItemIndex() == kHighlightedItem && !contingencyListEnabled_) {
    platform::ui::ShowMessageText(MessageKind::Information, MessageButtons::Ok,
                                  QStringLiteral("The \"Highlighted\" option cannot be applied here because the "
                                                 "current analysis selected doesn't work with contingencies."));
    return false;
  }
  if (NetworkTransientAnalysisCheckBox->isChecked() && !transientData_.GetOption1Checked() &&
      !transientData_.GetOption6Checked()) {
    platform::ui::ShowMessageText(MessageKind::Information, MessageButtons::Ok,
                                  QStringLiteral("No transient analysis option has been selected for transient "
                                                 "calculation!"));
    // Opens the options at once so that one can be chosen. The result is false whatever is picked
    // there, and the user has to press Solve again.
    NetworkTransientOptionsButtonClick();
    return false;
  }
  return true;
}

void TSolveSectionsForm::OkButtonClick() {
  if (!ValidateSelection()) return;
  // Asked on each press of Solve, so a later try sees the state of that moment. An empty function
  // counts as no maintenance.
  if (maintenanceInProgress_ && maintenanceInProgress_()) {
    platform::ui::ShowMessageText(MessageKind::Warning, MessageButtons::Ok,
                                  QStringLiteral("WARNING! MAINTENANCE IN PROGRESS ON THE SERVER. Cannot solve until "
                                                 "maintenance ended. Please wait and try again in few minutes..."));
    return;
  }
  // Must precede done, which would otherwise copy the backup over the options just accepted.
  restore_ = false;
  done(1);
}

void TSolveSectionsForm::CancelButtonClick() {
  restore_ = true;
  done(2);
}

// Overridden because Esc and the window's close button reach it through QDialog::reject without
// passing CancelButtonClick, so they restore the options as well.
void TSolveSectionsForm::done(int result) {
  // Restored before the base class ends the dialog, so whoever reacts to its end already sees the
  // former values. Clearing the flag afterwards keeps a repeated call from copying the backup
  // again.
  if (restore_) CopyOptions(backup_, transientData_);
  restore_ = false;
  QDialog::done(result);
}

}  // namespace velcor::network
