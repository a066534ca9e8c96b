/*
 * Edits a list of temperature percentages, added one at a time or generated from a minimum, a
 * maximum and a step. TempListBox is the working list that callers set and read as texts; the
 * hidden StoringTempListBox takes a copy of it when the window is shown. Apply, Cancel, Esc and
 * the title bar all close through done(), which puts that copy back unless ApplyButtonClick has
 * set applied_ first. One shared window is kept in DesignRunForm, so an applied list is still
 * there at the next showing.
 */
#include "velcor/network/ui/design_run_form.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "platform/ui/message_service.h"
#include "velcor/core/ui/numeric_key_filter.h"

namespace velcor::network {

TDesignRunForm* DesignRunForm = nullptr;

// A second call keeps the window already made, and its list with it. The window has no parent to
// delete it, so each creation needs a FreeDesignRunForm.
void CreateDesignRunForm() {
  if (!DesignRunForm) DesignRunForm = new TDesignRunForm;
}

// Clearing the pointer lets a later CreateDesignRunForm make a new window; without a window the
// call has no effect.
void FreeDesignRunForm() {
  delete DesignRunForm;
  DesignRunForm = nullptr;
}

namespace {

QLineEdit* Edit(QWidget* parent, const char* name, int left, int top) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setGeometry(left, top, 50, 24);
  edit->setProperty("Tag", 1);  // integers only
  return edit;
}

QLabel* Label(QWidget* parent, const char* text, int left, int top) {
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  label->move(left, top + 4);
  return label;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption, int left, int top) {
  auto* button = new QPushButton(QString::fromLatin1(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(left, top, 80, 26);
  return button;
}

// An entry without text other than blanks: message 1030 and the focus.
bool Blank(QLineEdit* edit) {
  // Trimming serves the test only: the entry keeps its blanks, and text that is not a number
  // passes.
  if (!edit->text().trimmed().isEmpty()) return false;
  platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok, 1030);
  edit->setFocus();
  return true;
}

}  // namespace

// Both entry methods share one area: the minimum and the single temperature sit on the same spot,
// and EntryMethodTempRGClick shows one set at a time. A label left out of stepLabels_ and
// singleLabels_ would stay visible under both methods.
TDesignRunForm::TDesignRunForm(QWidget* parent)
    : QDialog(parent),
      EntryMethodTempRG(this, QStringLiteral("Entry method"),
                        {"Enter % temperature with steps", "Enter single % temperature"}) {
  setObjectName(QStringLiteral("DesignRunForm"));
  setWindowTitle(QStringLiteral("Define all percentages temperatures for Design run"));
  resize(470, 330);
  (new QLabel(QStringLiteral("List of temperatures(%):"), this))->move(8, 6);
  TempListBox = new QListWidget(this);
  TempListBox->setObjectName(QStringLiteral("TempListBox"));
  TempListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
  TempListBox->setGeometry(8, 24, 120, 240);
  StoringTempListBox = new QListWidget(this);
  StoringTempListBox->setObjectName(QStringLiteral("StoringTempListBox"));
  StoringTempListBox->hide();
  AddButton = Button(this, "AddButton", ">", 136, 90);
  AddButton->setFixedWidth(40);
  RemoveButton = Button(this, "RemoveButton", "<", 136, 124);
  RemoveButton->setFixedWidth(40);
  EntryMethodTempRG.Box->setObjectName(QStringLiteral("EntryMethodTempRG"));
  EntryMethodTempRG.Box->setGeometry(184, 8, 278, 76);
  stepLabels_ << Label(this, "Minimum Temperature:", 190, 96) << Label(this, "Maximum Temperature:", 190, 126)
              << Label(this, "Step value:", 190, 156);
  MinTemperatureEdit = Edit(this, "MinTemperatureEdit", 350, 96);
  MaxTemperatureEdit = Edit(this, "MaxTemperatureEdit", 350, 126);
  StepEdit = Edit(this, "StepEdit", 350, 156);
  for (int top : {96, 126, 156}) stepLabels_ << Label(this, "%", 405, top);
  singleLabels_ << Label(this, "Temperature:", 190, 96) << Label(this, "%", 405, 96);
  SingleTemperatureEdit = Edit(this, "SingleTemperatureEdit", 350, 96);
  auto* note = new QLabel(QStringLiteral("All percentages with reference to max. cable design temperatures"), this);
  note->setGeometry(8, 270, 454, 18);
  ResetButton = Button(this, "ResetButton", "&Reset", 196, 296);
  ApplyButton = Button(this, "ApplyButton", "&Apply", 286, 296);
  CancelButton = Button(this, "CancelButton", "&Cancel", 376, 296);
  ApplyButton->setDefault(true);
  // Made before the loop below, which installs it on the four entries.
  keys_ = new core::NumericKeyFilter(
      this, ApplyButton, [this] { ApplyButtonClick(); }, [this] { CancelButtonClick(); });
  for (QLineEdit* edit : {MinTemperatureEdit, MaxTemperatureEdit, StepEdit, SingleTemperatureEdit})
    keys_->Install(edit);
  connect(AddButton, &QPushButton::clicked, this, [this] { AddButtonClick(); });
  connect(RemoveButton, &QPushButton::clicked, this, [this] { RemoveButtonClick(); });
  connect(ResetButton, &QPushButton::clicked, this, [this] { ResetButtonClick(); });
  connect(ApplyButton, &QPushButton::clicked, this, [this] { ApplyButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButtonClick(); });
  // clicked comes from the user's clicks, not from an index set in code; after such a change
  // EntryMethodTempRGClick has to be called directly, as showEvent does.
  for (QAbstractButton* button : EntryMethodTempRG.Box->findChildren<QAbstractButton*>())
    connect(button, &QAbstractButton::clicked, this, [this] { EntryMethodTempRGClick(); });
  // Last, because these two calls use the list, the entries and both label lists made above.
  ResetButtonClick();
  EntryMethodTempRGClick();
}

QStringList TDesignRunForm::Temperatures() const {
  QStringList texts;
  for (int i = 0; i < TempListBox->count(); ++i) texts << TempListBox->item(i)->text();
  return texts;
}

void TDesignRunForm::SetTemperatures(const QStringList& temperatures) {
  TempListBox->clear();
  TempListBox->addItems(temperatures);
}

// Takes the copy that done() restores, and clears applied_ so that an earlier Apply does not count
// for this showing.
void TDesignRunForm::showEvent(QShowEvent* event) {
  applied_ = false;
  StoringTempListBox->clear();
  StoringTempListBox->addItems(Temperatures());
  EntryMethodTempRGClick();
  QDialog::showEvent(event);
}

void TDesignRunForm::EntryMethodTempRGClick() {
  const bool steps = EntryMethodTempRG.ItemIndex() == 0;
  for (QWidget* widget : {static_cast<QWidget*>(MinTemperatureEdit), static_cast<QWidget*>(MaxTemperatureEdit),
                          static_cast<QWidget*>(StepEdit)})
    widget->setVisible(steps);
  for (QLabel* label : stepLabels_) label->setVisible(steps);
  SingleTemperatureEdit->setVisible(!steps);
  for (QLabel* label : singleLabels_) label->setVisible(!steps);
}

// New values go to the end of the list, with no sorting and no check for duplicates. The single
// method adds the text exactly as typed; the step method reads integers and writes them back as
// plain numbers.
void TDesignRunForm::AddButtonClick() {
  if (EntryMethodTempRG.ItemIndex() == 1) {
    if (Blank(SingleTemperatureEdit)) return;
    TempListBox->addItem(SingleTemperatureEdit->text());
    return;
  }
  for (QLineEdit* edit : {MinTemperatureEdit, MaxTemperatureEdit, StepEdit})
    if (Blank(edit)) return;
  int minimum = 0;
  int maximum = 0;
  int step = 0;
  // All three values must be read before anything is added, so a bad entry leaves the list as it
  // was.
  if (!core::ReadEditInteger(*MinTemperatureEdit, minimum) || !core::ReadEditInteger(*MaxTemperatureEdit, maximum) ||
      !core::ReadEditInteger(*StepEdit, step))
    return;
  // A step that never reaches the maximum is refused like an empty entry.
  if (step <= 0) {
    platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok, 1030);
    StepEdit->setFocus();
    return;
  }
  // The maximum is included only when a step lands on it: 50, 100 and 25 add 50, 75 and 100, while
  // 50, 100 and 20 add 50, 70 and 90. A minimum above the maximum adds nothing.
  for (int value = minimum; value <= maximum; value += step) TempListBox->addItem(QString::number(value));
}

// Deleting a QListWidgetItem also takes it out of its list. selectedItems() returns a separate
// list of pointers, so the deletions do not disturb the walk over it.
void TDesignRunForm::RemoveButtonClick() { qDeleteAll(TempListBox->selectedItems()); }

void TDesignRunForm::ResetButtonClick() {
  TempListBox->clear();
  TempListBox->addItem(QStringLiteral("100"));
}

// applied_ must be set before done(), which reads it to decide whether the edits stay.
void TDesignRunForm::ApplyButtonClick() {
  applied_ = true;
  done(1);
}

void TDesignRunForm::CancelButtonClick() {
  applied_ = false;
  done(2);
}

// Esc and the title bar arrive here through QDialog::reject() with applied_ still false, so they
// undo the edits just as Cancel does. The list is restored before the base call ends the dialog,
// so a caller reading Temperatures() afterwards gets the final list.
void TDesignRunForm::done(int result) {
  if (!applied_) {
    TempListBox->clear();
    for (int i = 0; i < StoringTempListBox->count(); ++i) TempListBox->addItem(StoringTempListBox->item(i)->text());
  }
  QDialog::done(result);
}

}  // namespace velcor::network
