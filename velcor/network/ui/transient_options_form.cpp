/*
 * Builds a dialog with a check box and a tab for each of six options, of which the first and the
 * sixth can be used. The opener's setters write into the widgets, showing the form arranges the
 * tabs from the ticked boxes, and the getters parse the widgets again, so no second copy of the
 * values exists. Keys typed in an edit pass through eventFilter, and a changed text enables Ok
 * through EditChange. Ok validates the ticked options and closes with result 1; Cancel, Escape and
 * the close box give 2.
 */
#include "velcor/network/ui/transient_options_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

#include "platform/ui/message_service.h"
#include "velcor/core/number_format.h"
#include "velcor/core/range_checks.h"

namespace velcor::network {

namespace {

// Pages and check boxes count from 0, so option n is at index n - 1.
constexpr int kOption1Page = 0;
constexpr int kOption6Page = 5;
constexpr int kIntegerEditTag = 1;
// Dynamic property that marks an edit for whole numbers; edits without it read as 0 and accept a
// decimal point.
const char* const kTagProperty = "editTag";
// The refusal text in ValidateOptions spells out the same 1000, so the two change together.
constexpr int kMaximumLoggedEntries = 1000;

const QStringList kOptionCaptions = {
    QStringLiteral("Option 1 - Solve for Ampacity Given Time and Temperature"),
    QStringLiteral("Option 2 - Solve for Temperature Given Time and Ampacity"),
    QStringLiteral("Option 3 - Solve for Time Given Ampacity and Temperature"),
    QStringLiteral("Option 4 - Ampacity as a Function of Temperature"),
    QStringLiteral("Option 5 - Ampacity as a Function of Time"),
    QStringLiteral("Option 6 - Temperature as a Function of Time"),
};

// Button ids run from 0 and types from 1; with no button checked, checkedId is -1 and the type
// comes out as 0.
int ComponentType(const QButtonGroup* group) { return group->checkedId() + 1; }

// A type without a button leaves the selection as it is: type 4 checks id 3, while type 0 looks
// for id -1 and finds nothing.
void SetComponentType(QButtonGroup* group, int type) {
  if (QAbstractButton* button = group->button(type - 1)) button->setChecked(true);
}

}  // namespace

// The group is a child of the box, so it is destroyed with the page that holds it. The ids are
// given explicitly because ComponentType and SetComponentType calculate with them, and Qt's
// automatic ids are negative.
QButtonGroup* TTransientOptionsForm::AddComponentTypeGroup(QWidget* parent, QBoxLayout* layout) {
  auto* box = new QGroupBox(QStringLiteral("Component Type"), parent);
  auto* row = new QHBoxLayout(box);
  auto* group = new QButtonGroup(box);
  int id = 0;
  for (const char* caption : {"Conductor", "Sheath", "Armour", "Exterior"}) {
    auto* button = new QRadioButton(QString::fromLatin1(caption), box);
    group->addButton(button, id++);
    row->addWidget(button);
  }
  group->button(0)->setChecked(true);
  layout->addWidget(box);
  return group;
}

TTransientOptionsForm::TTransientOptionsForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TransientOptionsForm"));
  setWindowTitle(QStringLiteral("Transient options"));
  auto* layout = new QVBoxLayout(this);
  // All six boxes are created, hidden ones included, so that an index means the same option here
  // and in the tabs.
  for (int i = 0; i < 6; ++i) {
    OptionCheckBoxes[i] = new QCheckBox(kOptionCaptions.at(i), this);
    layout->addWidget(OptionCheckBoxes[i]);
    OptionCheckBoxes[i]->setVisible(i == 0 || i == 5);
    // clicked fires for the user's presses but not for setChecked, so the setters can fill the
    // form without rearranging the tabs.
    connect(OptionCheckBoxes[i], &QCheckBox::clicked, this, [this, i] { OptionCheckBoxClick(i + 1); });
  }
  SolveAmpacityGivenTimeTempCB = OptionCheckBoxes[kOption1Page];
  TempAsFunctionTimeCB = OptionCheckBoxes[kOption6Page];

  PageControl1 = new QTabWidget(this);
  layout->addWidget(PageControl1);
  for (int i = 0; i < 6; ++i) {
    auto* page = new QWidget(PageControl1);
    auto* pageLayout = new QVBoxLayout(page);
    auto* data = new QGroupBox(QStringLiteral("Additionnal Data"), page);
    auto* form = new QFormLayout(data);
    pageLayout->addWidget(data);
    QButtonGroup* component = TTransientOptionsForm::AddComponentTypeGroup(page, pageLayout);
    // Just the groups and edits of options 1 and 6 are kept in members; those of the other pages
    // are reachable only through their parent widgets.
    if (i == kOption1Page) {
      ScaleSolveCompoRadioGroup = component;
      ScaleSolveTimeReqEdit = AddEdit(form, QStringLiteral("Time Required (Hrs):"));
    } else if (i == kOption6Page) {
      TempTimeCompoRadioGroup = component;
      TempTimeRangt1Edit = AddEdit(form, QStringLiteral("Range of time (Hrs) from:"));
      TempTimeRangt2Edit = AddEdit(form, QStringLiteral("to:"));
      TempTimeRest1Edit = AddEdit(form, QStringLiteral("Resolution (Hrs)              :"));
    } else if (i == 2 || i == 4) {
      // The hidden options 3 and 5 take whole numbers.
      AddEdit(form, QStringLiteral("Value:"))->setProperty(kTagProperty, kIntegerEditTag);
    }
    PageControl1->addTab(page, QStringLiteral("Option %1").arg(i + 1));
  }

  auto* buttons = new QHBoxLayout;
  SelectAllButton = new QPushButton(QStringLiteral("&Select all options"), this);
  ApplyButton = new QPushButton(QStringLiteral("&Ok"), this);
  CancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
  buttons->addWidget(SelectAllButton);
  buttons->addStretch();
  buttons->addWidget(ApplyButton);
  buttons->addWidget(CancelButton);
  layout->addLayout(buttons);
  connect(SelectAllButton, &QPushButton::clicked, this, &TTransientOptionsForm::SelectAllButtonClick);
  connect(ApplyButton, &QPushButton::clicked, this, &TTransientOptionsForm::ApplyButtonClick);
  connect(CancelButton, &QPushButton::clicked, this, &TTransientOptionsForm::CancelButtonClick);
  edited_ = false;
}

// Creates an edit with both hooks the form relies on: the event filter that screens its keys and
// the change signal that enables Ok. An edit added in another way would have neither.
QLineEdit* TTransientOptionsForm::AddEdit(QFormLayout* form, const QString& label) {
  auto* edit = new QLineEdit(form->parentWidget());
  form->addRow(label, edit);
  edit->installEventFilter(this);
  connect(edit, &QLineEdit::textChanged, this, &TTransientOptionsForm::EditChange);
  return edit;
}

bool TTransientOptionsForm::GetOption1Checked() const { return SolveAmpacityGivenTimeTempCB->isChecked(); }
void TTransientOptionsForm::SetOption1Checked(bool checked) { SolveAmpacityGivenTimeTempCB->setChecked(checked); }
int TTransientOptionsForm::GetOption1ComponentType() const { return ComponentType(ScaleSolveCompoRadioGroup); }
void TTransientOptionsForm::SetOption1ComponentType(int type) { SetComponentType(ScaleSolveCompoRadioGroup, type); }
double TTransientOptionsForm::GetOption1TimeRequired() const { return EditValue(ScaleSolveTimeReqEdit); }
void TTransientOptionsForm::SetOption1TimeRequired(double hours) {
  ScaleSolveTimeReqEdit->setText(core::FormatNumber(hours, 2));
}
bool TTransientOptionsForm::GetOption6Checked() const { return TempAsFunctionTimeCB->isChecked(); }
void TTransientOptionsForm::SetOption6Checked(bool checked) { TempAsFunctionTimeCB->setChecked(checked); }
int TTransientOptionsForm::GetOption6ComponentType() const { return ComponentType(TempTimeCompoRadioGroup); }
void TTransientOptionsForm::SetOption6ComponentType(int type) { SetComponentType(TempTimeCompoRadioGroup, type); }
double TTransientOptionsForm::GetOption6RangeTimeFrom() const { return EditValue(TempTimeRangt1Edit); }
void TTransientOptionsForm::SetOption6RangeTimeFrom(double hours) {
  TempTimeRangt1Edit->setText(core::FormatNumber(hours, 2));
}
double TTransientOptionsForm::GetOption6RangeTimeTo() const { return EditValue(TempTimeRangt2Edit); }
void TTransientOptionsForm::SetOption6RangeTimeTo(double hours) {
  TempTimeRangt2Edit->setText(core::FormatNumber(hours, 2));
}
double TTransientOptionsForm::GetOption6ResolutionHours() const { return EditValue(TempTimeRest1Edit); }
void TTransientOptionsForm::SetOption6ResolutionHours(double hours) {
  TempTimeRest1Edit->setText(core::FormatNumber(hours, 2));
}

// Empty or unreadable text gives 0, so the getters cannot tell it from a real 0; CheckEdit is what
// tells them apart. The parsing expects a decimal point whatever the locale.
double TTransientOptionsForm::EditValue(const QLineEdit* edit) { return edit->text().trimmed().toDouble(); }

void TTransientOptionsForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

// Rebuilds the tabs from the check boxes at each show, so options set since the last one are
// honoured. The flag keeps EditChange quiet meanwhile. Ok then follows edited_, which a text
// changed by a setter before the show also sets.
void TTransientOptionsForm::FormShow() {
  showing_ = true;
  for (int page = kOption1Page + 1; page < kOption6Page; ++page) PageControl1->setTabVisible(page, false);
  PageControl1->setTabVisible(kOption1Page, GetOption1Checked());
  PageControl1->setTabVisible(kOption6Page, GetOption6Checked());
  if (GetOption1Checked() || GetOption6Checked())
    ShowFirstOptionPage();
  else
    PageControl1->setVisible(false);
  showing_ = false;
  ApplyButton->setEnabled(edited_);
}

// `option` counts from 1. The page brought forward is the first ticked one, not necessarily the
// one just ticked: ticking option 6 while option 1 is ticked leaves page 1 in front.
void TTransientOptionsForm::OptionCheckBoxClick(int option) {
  PageControl1->setTabVisible(option - 1, OptionCheckBoxes[option - 1]->isChecked());
  ShowFirstOptionPage();
}

void TTransientOptionsForm::SelectAllButtonClick() {
  SetOption1Checked(true);
  SetOption6Checked(true);
  // Checking the boxes from code emits no clicked signal, so OptionCheckBoxClick does not run and
  // the tabs are shown here.
  PageControl1->setTabVisible(kOption1Page, true);
  PageControl1->setTabVisible(kOption6Page, true);
  ShowFirstOptionPage();
}

void TTransientOptionsForm::ShowFirstOptionPage() {
  PageControl1->setVisible(true);
  // Asks for the tab's own flag, which holds even if the form is not on screen yet. With neither
  // page left, the whole tab widget goes away.
  if (PageControl1->isTabVisible(kOption1Page))
    PageControl1->setCurrentIndex(kOption1Page);
  else if (PageControl1->isTabVisible(kOption6Page))
    PageControl1->setCurrentIndex(kOption6Page);
  else
    PageControl1->setVisible(false);
}

void TTransientOptionsForm::EditChange() {
  if (showing_) return;
  ApplyButton->setEnabled(true);
  edited_ = true;
}

// The comma becomes a point before anything else, so an integer edit refuses both. Codes up to 27
// pass as control characters. A second point is refused and a minus needs an empty edit, unless
// the whole text is selected and will be replaced: '-' after "12" is refused, but over a selected
// "12" it is accepted.
QChar TTransientOptionsForm::IsKeyAllowed(const QString& text, QChar key, bool wholeTextSelected, bool integerEdit) {
  if (key == QLatin1Char(',')) key = QLatin1Char('.');
  if (integerEdit && key == QLatin1Char('.')) return {};
  if (key.unicode() <= 27) return key;
  if (key.isDigit()) return key;
  if (key == QLatin1Char('.')) return (!text.contains(key) || wholeTextSelected) ? key : QChar();
  if (key == QLatin1Char('-'))
    return ((!text.contains(key) && text.isEmpty()) || wholeTextSelected) ? key : QChar();
  return {};
}

// Handles the key presses of the edits made by AddEdit. Returning true consumes the key, so the
// edit never sees it; returning false lets the edit process it as usual.
bool TTransientOptionsForm::eventFilter(QObject* watched, QEvent* event) {
  auto* edit = qobject_cast<QLineEdit*>(watched);
  if (!edit || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  // Enter is consumed even while Ok is disabled, so it cannot go on to the dialog and press a
  // default button.
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
    if (ApplyButton->isEnabled()) ApplyButtonClick();
    return true;
  }
  if (key->key() == Qt::Key_Escape) {
    CancelButtonClick();
    return true;
  }
  if (key->text().isEmpty() || !key->text().front().isPrint()) return false;  // navigation, deletion
  // An empty edit has to be excluded, because its selected text equals its text too.
  const bool wholeSelected = !edit->text().isEmpty() && edit->selectedText() == edit->text();
  const QChar allowed = IsKeyAllowed(edit->text(), key->text().front(), wholeSelected,
                                     edit->property(kTagProperty).toInt() == kIntegerEditTag);
  // The character is inserted here, not by the edit, because it may differ from the key pressed,
  // as with a comma. insert() replaces a selection, which is what lets IsKeyAllowed accept a point
  // or minus over fully selected text. A refused key is simply dropped.
  if (!allowed.isNull()) edit->insert(QString(allowed));
  return true;
}

bool TTransientOptionsForm::CheckEdit(int page, QLineEdit* edit, double minimum, double maximum) {
  bool ok = false;
  const double value = edit->text().trimmed().toDouble(&ok);
  // Returns false so that it can end the `||` below: it runs only when the range check fails, and
  // takes the user to the page and field at fault.
  const auto refuse = [&] {
    PageControl1->setCurrentIndex(page);
    edit->setFocus();
    return false;
  };
  if (!ok) {
    platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok,
                                  QStringLiteral("'%1' is not a valid floating point value").arg(edit->text()));
    return refuse();
  }
  return core::CheckFloatRange(QStringLiteral("Hrs"), value, minimum, maximum) || refuse();
}

// An option that is not ticked is not checked, whatever its edits hold. Checking stops at the
// first refusal, so one field at a time is reported.
bool TTransientOptionsForm::ValidateOptions() {
  if (GetOption1Checked() && !CheckEdit(kOption1Page, ScaleSolveTimeReqEdit, 0, 9999)) return false;
  if (!GetOption6Checked()) return true;
  if (!CheckEdit(kOption6Page, TempTimeRangt1Edit, 0, 9999) || !CheckEdit(kOption6Page, TempTimeRangt2Edit, 0, 9999) ||
      !CheckEdit(kOption6Page, TempTimeRest1Edit, 0.1, 9999))
    return false;
  // The division relies on the minimum resolution of 0.1 checked just above, which rules out zero.
  // From 0 to 999 at 1 hour gives 1000 entries and passes; from 0 to 1000 gives 1001 and is
  // refused.
  const double entries =
      std::trunc((GetOption6RangeTimeTo() - GetOption6RangeTimeFrom()) / GetOption6ResolutionHours()) + 1;
  if (entries <= kMaximumLoggedEntries) return true;
  PageControl1->setCurrentIndex(kOption6Page);
  TempTimeRangt2Edit->setFocus();
  platform::ui::ShowMessageText(
      platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok,
      QStringLiteral("Entry error! Transient will not run because the maximum of 1000 logged entries will be "
                     "exceeded. ([Range of time to] - [Range of time from])/[Resolution Hrs]+1 <= 1000)"));
  return false;
}

void TTransientOptionsForm::ApplyButtonClick() {
  // On a refusal the dialog stays open with the focus on the field concerned.
  if (ValidateOptions()) done(1);
}

// 2 differs from the 1 of Ok and also from 0, the result of a dialog that has not been closed. The
// overridden reject() ends here too.
void TTransientOptionsForm::CancelButtonClick() { done(2); }

}  // namespace velcor::network
