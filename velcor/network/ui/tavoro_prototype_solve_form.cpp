/*
 * Builds a solve dialog and keeps its layout in step with the chosen simulation method. A caller
 * sets values through the setters, shows the dialog and reads the getters back; the widgets hold
 * those values themselves, as text or checked state. Choosing a method shows or hides the groups,
 * and validation skips the optional fields that are hidden. The day count drives a hidden hour
 * range, computed differently for method 1003, so the method must be set before the extended
 * range. Solving closes the dialog after the input checks pass and no maintenance is running.
 */
#include "velcor/network/ui/tavoro_prototype_solve_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/field_named_messages.h"
#include "platform/ui/message_service.h"
#include "velcor/core/number_format.h"
#include "velcor/core/range_checks.h"
#include "velcor/core/units.h"
#include "velcor/network/thermal_history_days.h"
#include "velcor/network/ui/transient_options_form.h"

namespace velcor::network {
namespace {

// Method codes are this base plus the radio button id, so id 0 is 999 and id 4 is 1003.
constexpr int kFirstSolveMethod = 999;
constexpr int kSettingDecimals = 2;
// Dynamic property set by NewEdit and read in eventFilter to decide which characters an edit
// takes.
const char* const kIntegerEditProperty = "integerEdit";
const char* const kFieldNameProperty = "fieldName";
const QString kSolveInputMissing = QStringLiteral("Error! Input data missing. Revised please");

// An index without a button leaves the selection as it is. setChecked does not emit idClicked, so
// calling this from an idClicked handler cannot start a loop.
void SelectSolveComponent(QButtonGroup* group, int index) {
  if (QAbstractButton* button = group->button(index)) button->setChecked(true);
}

// Empty or unparsable text gives 0.0, so a getter built on this cannot tell a missing value from a
// zero; ValidateInput makes that distinction before the dialog closes with kSolveResult.
double EditNumber(const QLineEdit* edit) { return edit->text().trimmed().toDouble(); }

void ShowNumber(QLineEdit* edit, double value) { edit->setText(core::FormatNumber(value, kSettingDecimals)); }

// Tests the widget's own hidden flag. isVisible would also be false whenever a parent is not on
// screen, and the field would then drop out of the checks.
bool IsLaidOut(const QWidget* widget) { return !widget->isHidden(); }

void NameField(QWidget* field, const char* name) { field->setProperty(kFieldNameProperty, QString::fromLatin1(name)); }

// The tooltip doubles as the store of the default caption: the method handler changes the title
// for some methods and restores it from the tooltip for the others.
QGroupBox* HintedSolveGroup(const QString& hint, QWidget* parent) {
  auto* group = new QGroupBox(hint, parent);
  group->setToolTip(hint);
  return group;
}

}  // namespace

// Both functions are kept for the dialog's lifetime and called without a test for emptiness, so
// the caller must pass callable ones whose captures outlive the dialog.
TTavoroPrototypeSolveForm::TTavoroPrototypeSolveForm(std::function<bool()> isPostmortemDatabase,
                                                     std::function<bool()> isMaintenanceInProgress, QWidget* parent)
    : QDialog(parent),
      isPostmortemDatabase_(std::move(isPostmortemDatabase)),
      isMaintenanceInProgress_(std::move(isMaintenanceInProgress)) {
  setWindowTitle(QStringLiteral("TAVORO simulation that solving all analysis in one step"));
  auto* layout = new QVBoxLayout(this);
  // The dialog fits what the method shows.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  auto* conditions = new QGridLayout;
  TavoroAmbientEdit = NewEdit();
  TavoroNativeSoilEdit = NewEdit();
  conditions->addWidget(new QLabel(QStringLiteral("Ambient Temperature, degrees C"), this), 0, 0);
  conditions->addWidget(TavoroAmbientEdit, 0, 1);
  conditions->addWidget(new QLabel(QStringLiteral("Native soil thermal resistivity, C-M/W"), this), 1, 0);
  conditions->addWidget(TavoroNativeSoilEdit, 1, 1);
  layout->addLayout(conditions);
  NameField(TavoroAmbientEdit, "Ambient Temperature, degrees C");
  NameField(TavoroNativeSoilEdit, "Native soil thermal resistivity, C-M/W");

  TavoroPrototypeSimulationMethodBox = new QGroupBox(QStringLiteral("Select simulation method "), this);
  TavoroPrototypeSimulationMethodBox->setMinimumWidth(520);  // room for the caption
  auto* methods = new QVBoxLayout(TavoroPrototypeSimulationMethodBox);
  TavoroPrototypeSimulationMethodRG = new QButtonGroup(this);
  // Ids follow the order of the captions and are turned into method codes by adding 999, so
  // reordering or inserting a caption changes which method a button stands for.
  int id = 0;
  for (const char* caption :
       {"Rigorous approach - First event", "Rigorous approach - Cascade event", "Thermal history approach - First event",
        "Thermal history approach - Cascade event", "Continuous approach - First event"}) {
    auto* button = new QRadioButton(QString::fromLatin1(caption), TavoroPrototypeSimulationMethodBox);
    TavoroPrototypeSimulationMethodRG->addButton(button, id++);
    methods->addWidget(button);
  }
  // One button is checked from the start, so checkedId does not return -1 and GetSimulationMethod
  // gives a real code, 999 at first.
  TavoroPrototypeSimulationMethodRG->button(0)->setChecked(true);
  layout->addWidget(TavoroPrototypeSimulationMethodBox);

  auto* event = new QGridLayout;
  TimeOfEventLabel = new QLabel(QStringLiteral("Time of event:"), this);
  TimeOfEventCB = new QComboBox(this);
  // Items run from "00h00" to "23h00", so the index is the hour. SetEventTime needs exactly this
  // spelling to find an item.
  for (int hour = 0; hour < 24; ++hour) TimeOfEventCB->addItem(QStringLiteral("%1h00").arg(hour, 2, 10, QLatin1Char('0')));
  SolveThermalHistoryRB = new QRadioButton(QStringLiteral("Solve for stored thermal history"), this);
  SolveEventRB = new QRadioButton(QStringLiteral("Solve for event"), this);
  // These two radio buttons exclude each other because they share the dialog as parent; the method
  // buttons sit in their own box and are not affected.
  SolveThermalHistoryRB->setChecked(true);
  PNFLabel = new QLabel(QStringLiteral("Actual network peak load/Peak yearly network load ( PNF )=:"), this);
  PNFEdit = NewEdit();
  event->addWidget(SolveThermalHistoryRB, 0, 0);
  event->addWidget(SolveEventRB, 0, 1);
  event->addWidget(TimeOfEventLabel, 1, 0);
  event->addWidget(TimeOfEventCB, 1, 1);
  event->addWidget(PNFLabel, 2, 0);
  event->addWidget(PNFEdit, 2, 1);
  layout->addLayout(event);
  NameField(TimeOfEventCB, "Time of event");
  NameField(PNFEdit, "Actual network peak load/Peak yearly network load ( PNF )");
  for (QWidget* hidden : {static_cast<QWidget*>(SolveThermalHistoryRB), static_cast<QWidget*>(SolveEventRB),
                          static_cast<QWidget*>(PNFLabel), static_cast<QWidget*>(PNFEdit)})
    hidden->hide();

  ExtendedTimeGB = HintedSolveGroup(QStringLiteral("Extended-time Transient simulation"), this);
  auto* extended = new QVBoxLayout(ExtendedTimeGB);
  ExtendedTempTimeCompoRadioGroup = TTransientOptionsForm::AddComponentTypeGroup(ExtendedTimeGB, extended);
  auto* days = new QHBoxLayout;
  ExtendedHistoryTotDayEdit = NewEdit(true);
  days->addWidget(new QLabel(QStringLiteral("Accumulate thermal history for:"), ExtendedTimeGB));
  days->addWidget(ExtendedHistoryTotDayEdit);
  days->addWidget(new QLabel(QStringLiteral("day(s)"), ExtendedTimeGB));
  extended->addLayout(days);
  // This range is not typed in: the edits stay out of the layout, hidden and disabled, and serve
  // as storage for the hours worked out from the day count.
  ExtendedTempTimeRangt1Edit = NewEdit();
  ExtendedTempTimeRangt2Edit = NewEdit();
  for (QLineEdit* range : {ExtendedTempTimeRangt1Edit, ExtendedTempTimeRangt2Edit}) {
    range->setEnabled(false);
    range->hide();
  }
  auto* extendedResolution = new QHBoxLayout;
  ExtendedTempTimeRest1Edit = NewEdit();
  extendedResolution->addWidget(new QLabel(QStringLiteral("Resolution (Hrs)              :"), ExtendedTimeGB));
  extendedResolution->addWidget(ExtendedTempTimeRest1Edit);
  extended->addLayout(extendedResolution);
  NameField(ExtendedHistoryTotDayEdit, "Accumulate thermal history for");
  NameField(ExtendedTempTimeRangt1Edit, "Range of time (Hrs) from");
  NameField(ExtendedTempTimeRangt2Edit, "Range of time (Hrs) to");
  NameField(ExtendedTempTimeRest1Edit, "Resolution (Hrs)");
  layout->addWidget(ExtendedTimeGB);

  TavoroFinalGB = HintedSolveGroup(QStringLiteral("Reverse Ampacity and Tavoro Transient Simulation"), this);
  auto* final = new QVBoxLayout(TavoroFinalGB);
  TavoroTempTimeCompoRadioGroup = TTransientOptionsForm::AddComponentTypeGroup(TavoroFinalGB, final);
  auto* range = new QHBoxLayout;
  TavoroTempTimeRangt1Edit = NewEdit();
  TavoroTempTimeRangt2Edit = NewEdit();
  // The range is shown for information and cannot be typed over; the resolution below it stays
  // editable.
  TavoroTempTimeRangt1Edit->setEnabled(false);
  TavoroTempTimeRangt2Edit->setEnabled(false);
  range->addWidget(new QLabel(QStringLiteral("Range of time (Hrs) from:"), TavoroFinalGB));
  range->addWidget(TavoroTempTimeRangt1Edit);
  range->addWidget(new QLabel(QStringLiteral("to:"), TavoroFinalGB));
  range->addWidget(TavoroTempTimeRangt2Edit);
  final->addLayout(range);
  auto* finalResolution = new QHBoxLayout;
  TavoroTempTimeRest1Edit = NewEdit();
  finalResolution->addWidget(new QLabel(QStringLiteral("Resolution (Hrs)              :"), TavoroFinalGB));
  finalResolution->addWidget(TavoroTempTimeRest1Edit);
  final->addLayout(finalResolution);
  NameField(TavoroTempTimeRangt1Edit, "Range of time (Hrs) from");
  NameField(TavoroTempTimeRangt2Edit, "Range of time (Hrs) to");
  NameField(TavoroTempTimeRest1Edit, "Resolution (Hrs)");
  layout->addWidget(TavoroFinalGB);

  SimulatePostMortemCB = new QCheckBox(QStringLiteral("Simulate as Postmortem"), this);
  MinimizeApplicationCB = new QCheckBox(QStringLiteral("Minimize application during solving"), this);
  layout->addWidget(SimulatePostMortemCB);
  layout->addWidget(MinimizeApplicationCB);

  auto* buttons = new QHBoxLayout;
  OkButton = new QPushButton(QStringLiteral("&Solve"), this);
  CancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
  // Without this QDialog would let Return press one of the buttons by default. Return and Escape
  // in the edits are handled in eventFilter instead.
  OkButton->setAutoDefault(false);
  CancelButton->setAutoDefault(false);
  buttons->addStretch();
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);
  layout->addLayout(buttons);

  // idClicked and clicked fire on user clicks, not on setChecked, so code that changes a choice
  // has to call the matching handler itself to refresh the layout.
  connect(TavoroPrototypeSimulationMethodRG, &QButtonGroup::idClicked, this,
          [this] { TavoroPrototypeSimulationMethodRGClick(); });
  connect(SolveThermalHistoryRB, &QRadioButton::clicked, this, [this] { SolveThermalHistoryRBClick(); });
  connect(SolveEventRB, &QRadioButton::clicked, this, [this] { SolveEventRBClick(); });
  // textChanged fires for typing and for setText alike, so a setter that changes the day count
  // also rewrites both hidden range edits.
  connect(ExtendedHistoryTotDayEdit, &QLineEdit::textChanged, this, [this] { ExtendedHistoryTotDayEditChange(); });
  // The two component choices mirror each other.
  connect(ExtendedTempTimeCompoRadioGroup, &QButtonGroup::idClicked, this,
          [this](int index) { SelectSolveComponent(TavoroTempTimeCompoRadioGroup, index); });
  // Just user clicks are mirrored. The component setters change one group each, so a caller can
  // load two different types and they stay different until someone clicks.
  connect(TavoroTempTimeCompoRadioGroup, &QButtonGroup::idClicked, this,
          [this](int index) { SelectSolveComponent(ExtendedTempTimeCompoRadioGroup, index); });
  connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButtonClick(); });
}

// The filter installed here gives the edit its character check and its Return and Escape handling;
// an edit made without this method would lack them. A layout may later move the edit into a group
// box.
QLineEdit* TTavoroPrototypeSolveForm::NewEdit(bool integer) {
  auto* edit = new QLineEdit(this);
  edit->setProperty(kIntegerEditProperty, integer);
  edit->installEventFilter(this);
  return edit;
}

// --- The caller's values.
void TTavoroPrototypeSolveForm::SetSimulationMethod(int code) {
  // An unknown code finds no button and keeps the current method; the layout is refreshed either
  // way.
  if (QAbstractButton* button = TavoroPrototypeSimulationMethodRG->button(code - kFirstSolveMethod)) button->setChecked(true);
  TavoroPrototypeSimulationMethodRGClick();
}
int TTavoroPrototypeSolveForm::GetSimulationMethod() const {
  return kFirstSolveMethod + TavoroPrototypeSimulationMethodRG->checkedId();
}
// Any nonzero value means the event. The layout does not follow until FormShow or the method
// handler runs.
void TTavoroPrototypeSolveForm::SetSolveForEvent(int value) {
  (value != 0 ? SolveEventRB : SolveThermalHistoryRB)->setChecked(true);
}
int TTavoroPrototypeSolveForm::GetSolveForEvent() const { return SolveThermalHistoryRB->isChecked() ? 0 : 1; }
// Just 1 ticks the box; other values clear it. FormShow ticks it again for a postmortem database,
// whatever was set here.
void TTavoroPrototypeSolveForm::SetPostMortem(int value) { SimulatePostMortemCB->setChecked(value == 1); }
int TTavoroPrototypeSolveForm::GetPostMortem() const { return SimulatePostMortemCB->isChecked() ? 1 : 0; }
// The getter parses the displayed text, so a value comes back as it was formatted, not with the
// precision it was set with.
void TTavoroPrototypeSolveForm::SetAmbient(double value) { ShowNumber(TavoroAmbientEdit, value); }
double TTavoroPrototypeSolveForm::GetAmbient() const { return EditNumber(TavoroAmbientEdit); }
void TTavoroPrototypeSolveForm::SetNativeSoil(double value) { ShowNumber(TavoroNativeSoilEdit, value); }
double TTavoroPrototypeSolveForm::GetNativeSoil() const { return EditNumber(TavoroNativeSoilEdit); }
void TTavoroPrototypeSolveForm::SetPnfFactor(double value) { ShowNumber(PNFEdit, value); }
double TTavoroPrototypeSolveForm::GetPnfFactor() const { return EditNumber(PNFEdit); }
// Types count from 1 and button ids from 0, so type 1 selects id 0. A type without a button
// changes nothing.
void TTavoroPrototypeSolveForm::SetExtendedComponentType(int type) {
  SelectSolveComponent(ExtendedTempTimeCompoRadioGroup, type - 1);
}
int TTavoroPrototypeSolveForm::GetExtendedComponentType() const {
  return ExtendedTempTimeCompoRadioGroup->checkedId() + 1;
}
void TTavoroPrototypeSolveForm::SetTavoroComponentType(int type) {
  SelectSolveComponent(TavoroTempTimeCompoRadioGroup, type - 1);
}
int TTavoroPrototypeSolveForm::GetTavoroComponentType() const { return TavoroTempTimeCompoRadioGroup->checkedId() + 1; }
void TTavoroPrototypeSolveForm::SetEventTime(const QString& text) {
  // A text that is not in the list gives index -1, which clears the selection; ValidateInput then
  // refuses the empty time.
  TimeOfEventCB->setCurrentIndex(TimeOfEventCB->findText(text));
}
QString TTavoroPrototypeSolveForm::GetEventTime() const { return TimeOfEventCB->currentText(); }
int TTavoroPrototypeSolveForm::GetEventTimeIndex() const { return TimeOfEventCB->currentIndex(); }

void TTavoroPrototypeSolveForm::SetExtendedRangeTimeFrom(double hours) {
  // Call the setters in the order method, from, to. Up to method 1002 the day count comes from
  // this start, and when its text changes the handler rewrites both range edits: a count of 2
  // gives 48 to 72 hours.
  ShowNumber(ExtendedTempTimeRangt1Edit, hours);
  if (GetSimulationMethod() <= 1002)
    ExtendedHistoryTotDayEdit->setText(
        QString::number(ThermalHistoryDays(GetSimulationMethod(), hours, GetExtendedRangeTimeTo())));
}
double TTavoroPrototypeSolveForm::GetExtendedRangeTimeFrom() const { return EditNumber(ExtendedTempTimeRangt1Edit); }
void TTavoroPrototypeSolveForm::SetExtendedRangeTimeTo(double hours) {
  ShowNumber(ExtendedTempTimeRangt2Edit, hours);
  // A range end of zero or less resets the day count, and the handler then makes the range 0 to 0.
  // For 1003 the count is worked out again below, from the start as it stands after that reset.
  if (hours <= 0.0) ExtendedHistoryTotDayEdit->setText(QStringLiteral("0"));
  if (GetSimulationMethod() == 1003)
    ExtendedHistoryTotDayEdit->setText(QString::number(ThermalHistoryDays(1003, GetExtendedRangeTimeFrom(), hours)));
}
double TTavoroPrototypeSolveForm::GetExtendedRangeTimeTo() const { return EditNumber(ExtendedTempTimeRangt2Edit); }
void TTavoroPrototypeSolveForm::SetExtendedResolutionHours(double hours) { ShowNumber(ExtendedTempTimeRest1Edit, hours); }
double TTavoroPrototypeSolveForm::GetExtendedResolutionHours() const { return EditNumber(ExtendedTempTimeRest1Edit); }
// Unlike the extended range, these values are stored as given and touch no day count.
void TTavoroPrototypeSolveForm::SetTavoroRangeTimeFrom(double hours) { ShowNumber(TavoroTempTimeRangt1Edit, hours); }
double TTavoroPrototypeSolveForm::GetTavoroRangeTimeFrom() const { return EditNumber(TavoroTempTimeRangt1Edit); }
void TTavoroPrototypeSolveForm::SetTavoroRangeTimeTo(double hours) { ShowNumber(TavoroTempTimeRangt2Edit, hours); }
double TTavoroPrototypeSolveForm::GetTavoroRangeTimeTo() const { return EditNumber(TavoroTempTimeRangt2Edit); }
void TTavoroPrototypeSolveForm::SetTavoroResolutionHours(double hours) { ShowNumber(TavoroTempTimeRest1Edit, hours); }
double TTavoroPrototypeSolveForm::GetTavoroResolutionHours() const { return EditNumber(TavoroTempTimeRest1Edit); }

// --- Layout.
void TTavoroPrototypeSolveForm::showEvent(QShowEvent* event) {
  // A show event also arrives when the window is restored from minimized, so FormShow can run
  // several times for one use and must stay repeatable.
  QDialog::showEvent(event);
  FormShow();
}

void TTavoroPrototypeSolveForm::FormShow() {
  // In a postmortem database the choice is fixed: the box is ticked and locked, overriding what
  // SetPostMortem left.
  if (isPostmortemDatabase_()) {
    SimulatePostMortemCB->setChecked(true);
    SimulatePostMortemCB->setEnabled(false);
  }
  // Brings the layout in line with values the caller set before showing, since setChecked alone
  // does not run the click handlers.
  TavoroPrototypeSimulationMethodRGClick();
}

void TTavoroPrototypeSolveForm::TavoroPrototypeSimulationMethodRGClick() {
  const int index = TavoroPrototypeSimulationMethodRG->checkedId();
  // Undoes the shorter caption that index 4 sets further down.
  TavoroFinalGB->setTitle(TavoroFinalGB->toolTip());
  if (index == 2 || index == 3) {
    ExtendedTimeGB->setTitle(QStringLiteral("Stored thermal history simulation"));
    if (index == 3) {
      SolveThermalHistoryRB->hide();
      SolveEventRB->hide();
      // A cascade event has no stored history step, so the event choice is forced.
      // SolveEventRBClick shows the PNF fields, which is why they are hidden after it and not
      // before.
      SolveEventRB->setChecked(true);
      SolveEventRBClick();
      PNFLabel->hide();
      PNFEdit->hide();
    } else {
      SolveThermalHistoryRB->show();
      SolveEventRB->show();
      // Both choices are open for index 2, so the handler of the checked one lays out the rest.
      if (SolveThermalHistoryRB->isChecked())
        SolveThermalHistoryRBClick();
      else
        SolveEventRBClick();
    }
  } else {
    ExtendedTimeGB->setTitle(ExtendedTimeGB->toolTip());
    SolveThermalHistoryRB->hide();
    SolveEventRB->hide();
    TimeOfEventLabel->show();
    TimeOfEventCB->show();
    TavoroFinalGB->show();
    // Index 1 needs neither the PNF factor nor the thermal history; indexes 0 and 4 show both.
    if (index == 1) {
      PNFLabel->hide();
      PNFEdit->hide();
      ExtendedTimeGB->hide();
    } else {
      PNFLabel->show();
      PNFEdit->show();
      ExtendedTimeGB->show();
      if (index == 4) TavoroFinalGB->setTitle(QStringLiteral("Tavoro Transient Simulation"));
    }
  }
  // The box is hidden just for the stored thermal history, where OkButtonClick ticks it itself.
  SimulatePostMortemCB->setVisible(!(index == 2 && SolveThermalHistoryRB->isChecked()));
  // The same day count means another range under another method, and its text has not changed, so
  // textChanged would not fire. With 3 days, 1003 gives 48 to 72 hours and the others 72 to 96.
  if (IsLaidOut(ExtendedTimeGB)) ExtendedHistoryTotDayEditChange();
}

void TTavoroPrototypeSolveForm::SolveThermalHistoryRBClick() {
  // The handler also runs from direct calls, so it acts just when its own choice is the checked
  // one.
  if (!SolveThermalHistoryRB->isChecked()) return;
  TimeOfEventLabel->hide();
  TimeOfEventCB->hide();
  ExtendedTimeGB->show();
  TavoroFinalGB->hide();
  SimulatePostMortemCB->hide();
  PNFLabel->hide();
  PNFEdit->hide();
  ExtendedHistoryTotDayEditChange();
}

void TTavoroPrototypeSolveForm::SolveEventRBClick() {
  if (!SolveEventRB->isChecked()) return;
  TimeOfEventLabel->show();
  TimeOfEventCB->show();
  // Hiding the group also takes its day count and range out of ValidateInput.
  ExtendedTimeGB->hide();
  TavoroFinalGB->show();
  SimulatePostMortemCB->show();
  PNFLabel->show();
  PNFEdit->show();
}

void TTavoroPrototypeSolveForm::ExtendedHistoryTotDayEditChange() {
  const QString text = ExtendedHistoryTotDayEdit->text().trimmed();
  // Empty or non-integer text, as happens halfway through typing, leaves the last range in place;
  // ValidateInput refuses such text if the group is shown.
  if (text.isEmpty()) return;
  bool ok = false;
  const int days = text.toInt(&ok);
  if (!ok) return;
  const int hours = 24 * days;
  // With no days the range collapses to 0 to 0. Otherwise it spans 24 hours: for 1003 the last day
  // of the history, for the other methods the day after it. One day gives 0 to 24 or 24 to 48.
  int from = hours;
  int to = hours;
  if (days > 0) {
    if (GetSimulationMethod() == 1003)
      from = hours - 24;
    else
      to = hours + 24;
  }
  ExtendedTempTimeRangt1Edit->setText(QString::number(from) + QStringLiteral(".00"));
  ExtendedTempTimeRangt2Edit->setText(QString::number(to) + QStringLiteral(".00"));
}

// --- Keys and buttons.
bool TTavoroPrototypeSolveForm::eventFilter(QObject* watched, QEvent* event) {
  auto* edit = qobject_cast<QLineEdit*>(watched);
  // Anything but a key press in an edit goes to the base class, so combo boxes and buttons keep
  // their normal keys.
  if (!edit || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
    if (OkButton->isEnabled()) OkButtonClick();
    // Returning true consumes the key, so the dialog does not act on it a second time.
    return true;
  }
  if (key->key() == Qt::Key_Escape) {
    CancelButtonClick();
    return true;
  }
  // Keys without a printable character, such as arrows, Backspace and shortcuts, go on to the
  // edit. Pasted text therefore first meets a check in ValidateInput.
  if (key->text().isEmpty() || !key->text().front().isPrint()) return false;
  // Tells the character check that the new key replaces the whole content, so the old text need
  // not count against it.
  const bool wholeSelected = !edit->text().isEmpty() && edit->selectedText() == edit->text();
  const QChar allowed = TTransientOptionsForm::IsKeyAllowed(edit->text(), key->text().front(), wholeSelected,
                                                            edit->property(kIntegerEditProperty).toBool());
  // A null character means refused. The returned character is inserted rather than the typed one,
  // replacing any selection, and the event is consumed so the key does not appear twice.
  if (!allowed.isNull()) edit->insert(QString(allowed));
  return true;
}

// Uses the group's current title, so the message matches the screen: for method 1001 the prefix is
// "Stored thermal history simulation", not the default caption. Fields outside both groups get
// their bare name.
QString TTavoroPrototypeSolveForm::FieldName(const QWidget* field) const {
  const QString name = field->property(kFieldNameProperty).toString();
  // The two groups have fields of the same names.
  for (const QGroupBox* group : {ExtendedTimeGB, TavoroFinalGB})
    if (group->isAncestorOf(field)) return group->title() + QStringLiteral(", ") + name;
  return name;
}

// The constant false lets a check refuse and leave in one return statement.
bool TTavoroPrototypeSolveForm::Refuse(QWidget* field, const QString& message, bool named) {
  if (!message.isEmpty()) {
    const QString shown = named ? message : FieldName(field) + QStringLiteral(": ") + message;
    platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok, shown);
  }
  field->setFocus();
  return false;
}

bool TTavoroPrototypeSolveForm::CheckNamed(QWidget* field, const std::function<bool()>& check) {
  bool accepted = false;
  {
    // The inner block limits the object's life to the check itself, so it is gone before Refuse
    // runs.
    const platform::ui::FieldNamedMessages named(FieldName(field));
    accepted = check();
  }
  // The check has already reported the problem, so the empty message makes Refuse just set the
  // focus.
  return accepted || Refuse(field, {});
}

bool TTavoroPrototypeSolveForm::CheckTimeEdits(QLineEdit* from, QLineEdit* to, QLineEdit* resolution) {
  // All three fields must be filled before any is parsed, so a missing resolution is reported
  // ahead of a bad start time.
  for (QLineEdit* edit : {from, to, resolution})
    if (!core::IsValueGiven(edit->text().trimmed())) return Refuse(edit, kSolveInputMissing);
  // The range may start and end at 0, but the resolution must be at least 0.1 hours, which rules
  // out a zero step.
  const struct {
    QLineEdit* edit;
    double minimum;
  } checks[] = {{from, 0.0}, {to, 0.0}, {resolution, 0.1}};
  for (const auto& check : checks) {
    bool ok = false;
    const double value = check.edit->text().trimmed().toDouble(&ok);
    if (!ok) return Refuse(check.edit, QStringLiteral("'%1' is not a valid floating point value").arg(check.edit->text()));
    // The lambda captures by reference, which works because CheckNamed runs it at once and does
    // not keep it.
    if (!CheckNamed(check.edit, [&] { return core::CheckFloatRange(QStringLiteral("Hrs"), value, check.minimum, 9999.0); }))
      return false;
  }
  return true;
}

bool TTavoroPrototypeSolveForm::ValidateInput() {
  // 1-2.
  if (!CheckNamed(TavoroAmbientEdit, [this] { return CheckAmbientTemperature(*TavoroAmbientEdit); })) return false;
  // Checks run in screen order and stop at the first failure, so the user sees one message at a
  // time.
  if (!CheckNamed(TavoroNativeSoilEdit, [this] { return CheckNativeSoilResistivity(*TavoroNativeSoilEdit); }))
    return false;
  // 3.
  if (TimeOfEventCB->currentIndex() < 0) return Refuse(TimeOfEventCB, kSolveInputMissing);
  // 4.
  if (IsLaidOut(PNFEdit)) {
    // Cascade methods and the stored history hide this field, so leftover text in it cannot block
    // solving there.
    if (!core::IsValueGiven(PNFEdit->text().trimmed())) return Refuse(PNFEdit, kSolveInputMissing);
    bool ok = false;
    const double pnf = PNFEdit->text().trimmed().toDouble(&ok);
    if (!ok) return Refuse(PNFEdit, QStringLiteral("'%1' is not a valid floating point value").arg(PNFEdit->text()));
    // The value is a ratio of the actual to the yearly peak load, so 1.0 means they are equal.
    if (!CheckNamed(PNFEdit, [pnf] { return core::CheckFloatRange(QStringLiteral(" "), pnf, 0.5, 2.0); })) return false;
  }
  // 5-6.
  if (IsLaidOut(ExtendedTimeGB)) {
    bool ok = false;
    const int days = ExtendedHistoryTotDayEdit->text().trimmed().toInt(&ok);
    if (!ok)
      return Refuse(ExtendedHistoryTotDayEdit,
                    QStringLiteral("'%1' is not a valid integer value").arg(ExtendedHistoryTotDayEdit->text()));
    const int index = TavoroPrototypeSimulationMethodRG->checkedId();
    // Thermal history and continuous methods need at least one day, while the rigorous first event
    // accepts 0. The last argument is true because the text already says which number is meant.
    if (index >= 2 && days < 1)
      return Refuse(ExtendedHistoryTotDayEdit, QStringLiteral("Error! Number of day(s) should be greater than 0"), true);
    if (index < 2 && days < 0)
      return Refuse(ExtendedHistoryTotDayEdit,
                    QStringLiteral("Error! Number of day(s) should be greater or equal to 0"), true);
    // The 9999 hour limit also caps the day count: 415 days end at 9984 hours, but 416 would end
    // at 10008, except for 1003, where 416 days end at 9984.
    if (!CheckTimeEdits(ExtendedTempTimeRangt1Edit, ExtendedTempTimeRangt2Edit, ExtendedTempTimeRest1Edit))
      return false;
  }
  // 7.
  if (IsLaidOut(TavoroFinalGB) && !CheckTimeEdits(TavoroTempTimeRangt1Edit, TavoroTempTimeRangt2Edit, TavoroTempTimeRest1Edit))
    return false;
  return true;
}

void TTavoroPrototypeSolveForm::OkButtonClick() {
  // Input is checked first, so the server question is asked just for a complete form.
  if (!ValidateInput()) return;
  if (isMaintenanceInProgress_()) {
    platform::ui::ShowMessageText(
        platform::ui::MessageKind::Warning, platform::ui::MessageButtons::Ok,
        QStringLiteral("WARNING! MAINTENANCE IN PROGRESS ON THE SERVER. Cannot solve until maintenance ended. Please "
                       "wait and try again in few minutes..."));
    // The dialog stays open with its input, so the user can press the button again later.
    return;
  }
  // A stored thermal history is always simulated as post-mortem.
  if (GetSimulationMethod() == 1001 && SolveThermalHistoryRB->isChecked()) SimulatePostMortemCB->setChecked(true);
  // The tick above must come before this, because the caller reads GetPostMortem after the dialog
  // has closed.
  done(kSolveResult);
}

// Leaves without validating. The code is 2, not QDialog::Rejected, so a caller must compare with
// the result constants: a test for nonzero would take a cancel for a solve, and the rejected
// signal is not emitted.
void TTavoroPrototypeSolveForm::CancelButtonClick() { done(kCancelResult); }

}  // namespace velcor::network
