/*
 * Runs the dialog that identifies studies and executions, with one set of edits serving several
 * modes. The caller sets the mode and fills the edits before showing it; FormShow then remembers
 * the shown values and adapts the panels. While the user types, the change handlers switch OK on
 * or off by mode, and WhyOkIsDisabled puts the missing condition into words. OkButtonClick checks
 * the study ID and the title before accepting, and every way out passes through done, which drops
 * the calendar. The mode flags are shared by all these steps, so a new condition for OK usually
 * has to go into both the handlers and WhyOkIsDisabled.
 */
#include "velcor/dialogs/new_study_exec_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/message_service.h"
#include "platform/ui/string_table.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/record_neighbours.h"
#include "velcor/core/short_date_format.h"
#include "velcor/core/ui/disabled_ok_reason.h"
#include "velcor/core/ui/numeric_key_filter.h"
#include "velcor/dialogs/calendar_dialog.h"
#include "velcor/dialogs/dialog_frame.h"
#include "velcor/tables/record_location.h"

namespace velcor::dialogs {
namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

constexpr int kStudyIdLength = 10;
constexpr int kTitleLength = 60;
constexpr int kStudyPanelOnlyHeight = 195;

// Text made up of blanks alone counts as not given.
bool Given(const QLineEdit* edit) { return !edit->text().trimmed().isEmpty(); }

QLineEdit* AddEdit(QWidget& parent, const char* name, int maxLength) {
  auto* edit = new QLineEdit(&parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setMaxLength(maxLength);
  return edit;
}

// Study-table rows marked deleted (the recycle bin) are visible while it lives.
class DeletedRowsShown {
 public:
  DeletedRowsShown() { core::RecordNeighboursService()->SetHideDeleted(false); }
  ~DeletedRowsShown() { core::RecordNeighboursService()->SetHideDeleted(true); }
  DeletedRowsShown(const DeletedRowsShown&) = delete;
  DeletedRowsShown& operator=(const DeletedRowsShown&) = delete;
};

}  // namespace

// Builds the widgets and connects them, with OK disabled. The mode is not known yet, so everything
// that depends on it waits for FormShow.
TNewStudyExecForm::TNewStudyExecForm(QWidget* owner, tables::TRecordLocation& studies)
    : QDialog(owner), studies_(studies) {
  setObjectName(QStringLiteral("NewStudyExecForm"));
  setWindowTitle(QStringLiteral("New Study..."));
  setToolTip(QStringLiteral("New Study as a Template..."));
  auto* column = new QVBoxLayout(this);

  auto* study = new QGroupBox(QStringLiteral("Study Identification"), this);
  StudyPanel = study;
  auto* studyGrid = new QGridLayout(study);
  IDLabel = new QLabel(QStringLiteral("ID:"), study);
  IDStudyEdit = AddEdit(*study, "IDStudyEdit", kStudyIdLength);
  IDStudyEdit->setToolTip(QStringLiteral("Unique ID to identify the study"));
  StudyTitleLabel = new QLabel(QStringLiteral("Title:"), study);
  StudyTitleEdit = AddEdit(*study, "StudyTitleEdit", kTitleLength);
  StudyTitleEdit->setToolTip(QStringLiteral("Title of the new study"));
  studyGrid->addWidget(IDLabel, 0, 0);
  studyGrid->addWidget(IDStudyEdit, 0, 1);
  studyGrid->addWidget(StudyTitleLabel, 1, 0);
  studyGrid->addWidget(StudyTitleEdit, 1, 1);
  column->addWidget(study);

  auto* execution = new QGroupBox(QStringLiteral("Execution Description"), this);
  ExecutionPanel = execution;
  auto* executionGrid = new QGridLayout(execution);
  executionGrid->addWidget(new QLabel(QStringLiteral("Execution No."), execution), 0, 0);
  ExecNoLabel = new QLabel(QStringLiteral("1"), execution);
  ExecNoLabel->setObjectName(QStringLiteral("ExecNoLabel"));
  executionGrid->addWidget(ExecNoLabel, 0, 1);
  executionGrid->addWidget(new QLabel(QStringLiteral("Date:"), execution), 1, 0);
  ExecDateEdit = AddEdit(*execution, "ExecDateEdit", kTitleLength);
  // The date changes only through the calendar.
  ExecDateEdit->setEnabled(false);
  executionGrid->addWidget(ExecDateEdit, 1, 1);
  auto* calendarRow = new QHBoxLayout;
  CalendarButton = AddButton(*execution, *calendarRow, "CalendarButton", QStringLiteral("Calendar..."));
  executionGrid->addLayout(calendarRow, 1, 2);
  executionGrid->addWidget(new QLabel(QStringLiteral("Execution Title:"), execution), 2, 0);
  ExecTitleEdit = AddEdit(*execution, "ExecTitleEdit", kTitleLength);
  executionGrid->addWidget(ExecTitleEdit, 2, 1, 1, 2);
  executionGrid->addWidget(new QLabel(QStringLiteral("Comments:"), execution), 3, 0);
  CommentsMemo = new QPlainTextEdit(execution);
  CommentsMemo->setObjectName(QStringLiteral("CommentsMemo"));
  executionGrid->addWidget(CommentsMemo, 3, 1, 1, 2);
  column->addWidget(execution);

  auto* bottom = new QHBoxLayout;
  CreateWhatIfAdditionCircuitsForPexalSystemCB =
      new QCheckBox(QStringLiteral("Create a what-if execution for the addition of circuits"), this);
  CreateWhatIfAdditionCircuitsForPexalSystemCB->setObjectName(
      QStringLiteral("CreateWhatIfAdditionCircuitsForPexalSystemCB"));
  CreateWhatIfAdditionCircuitsForPexalSystemCB->setVisible(false);
  bottom->addWidget(CreateWhatIfAdditionCircuitsForPexalSystemCB);
  bottom->addStretch(1);
  OkButton = AddButton(*this, *bottom, "OkButton", QStringLiteral("&OK"));
  OkButton->setEnabled(false);
  CancelButton = AddButton(*this, *bottom, "CancelButton", QStringLiteral("&Cancel"));
  column->addLayout(bottom);

  auto* keys = new core::NumericKeyFilter(
      this, OkButton, [this] { OkButtonClick(); }, [this] { CancelButtonClick(); },
      core::NumericKeyRule::EnterEscOnly);
  // The comments memo is left out, so this filter does not take the Enter key from its line
  // breaks.
  for (QLineEdit* edit : {IDStudyEdit, StudyTitleEdit, ExecTitleEdit}) keys->Install(edit);
  connect(IDStudyEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
    // The ID is typed in capitals.
    if (text != text.toUpper()) {
      // setText moves the caret to the end and emits textChanged again, this time in capitals.
      // That nested call reaches IDStudyEditChange, so the outer one only has to put the caret
      // back and return.
      const int caret = IDStudyEdit->cursorPosition();
      IDStudyEdit->setText(text.toUpper());
      IDStudyEdit->setCursorPosition(caret);
      return;
    }
    IDStudyEditChange();
  });
  connect(StudyTitleEdit, &QLineEdit::textChanged, this, &TNewStudyExecForm::StudyTitleEditChange);
  connect(ExecTitleEdit, &QLineEdit::textChanged, this, &TNewStudyExecForm::ExecTitleEditChange);
  connect(ExecDateEdit, &QLineEdit::textChanged, this, &TNewStudyExecForm::ExecDateEditChange);
  connect(CommentsMemo, &QPlainTextEdit::textChanged, this, &TNewStudyExecForm::CommentsMemoChange);
  connect(CalendarButton, &QPushButton::clicked, this, &TNewStudyExecForm::CalendarButtonClick);
  connect(OkButton, &QPushButton::clicked, this, &TNewStudyExecForm::OkButtonClick);
  connect(CancelButton, &QPushButton::clicked, this, &TNewStudyExecForm::CancelButtonClick);

  // Comes after the handlers are connected. Qt runs the slots of a signal in the order of their
  // connection, so the handlers have updated OK before any slot connected later runs.
  OkReason = new core::DisabledOkReason(OkButton, [this] { return WhyOkIsDisabled(); });
  for (QLineEdit* edit : {IDStudyEdit, StudyTitleEdit, ExecTitleEdit, ExecDateEdit})
    OkReason->Watch(edit, &QLineEdit::textChanged);
  OkReason->Watch(CommentsMemo, &QPlainTextEdit::textChanged);
}

// The tests run from the first field to the last, so the user is told of one thing at a time. A
// locked edit is passed over because the user cannot fill it. An empty answer means that there is
// no reason to give.
QString TNewStudyExecForm::WhyOkIsDisabled() const {
  if (IDStudyEdit->isEnabled() && !Given(IDStudyEdit)) return QStringLiteral("Enter an ID for the study.");
  if (studyIdOnlyMode_) return {};
  if (StudyTitleEdit->isEnabled() && !Given(StudyTitleEdit)) return QStringLiteral("Enter a title for the study.");
  // Once an ID and a title are there, the one thing that can still hold OK back in this mode is a
  // title equal to the suggested one.
  if (newStudyMode_) return QStringLiteral("Enter a title of its own for the new study.");
  if (!Given(ExecTitleEdit)) return QStringLiteral("Enter a title for the execution.");
  if (!executionMode_) return {};
  return titleChangeRequired_ ? platform::ui::StringTable::Text(1006)
                              : QStringLiteral("Change the title, the date or the comments.");
}

TNewStudyExecForm::~TNewStudyExecForm() = default;

// Clearing the execution mode matters: FormShow tests it first and would otherwise never reach the
// branch that disables the other fields.
void TNewStudyExecForm::SetStudyIdOnlyMode() {
  studyIdOnlyMode_ = true;
  executionMode_ = false;
}

// The enabled state of the ID edit is more than looks: WhyOkIsDisabled and ExecTitleEditChange
// read it to tell whether the ID is the user's to enter.
void TNewStudyExecForm::LockStudyId() {
  IDLabel->setEnabled(false);
  IDStudyEdit->setEnabled(false);
}

void TNewStudyExecForm::LockStudyIdAndTitle() {
  LockStudyId();
  StudyTitleLabel->setEnabled(false);
  StudyTitleEdit->setEnabled(false);
}

void TNewStudyExecForm::SetComments(const QString& text) {
  QStringList lines = text.split(QLatin1Char('\r'));
  // Starts at 1 because no CR comes before the first piece. "a\r\nb\rc" splits into "a", "\nb" and
  // "c", and dropping the LF leaves the three lines a, b and c.
  for (qsizetype i = 1; i < lines.size(); ++i)
    if (lines[i].startsWith(QLatin1Char('\n'))) lines[i].remove(0, 1);
  CommentsMemo->setPlainText(lines.join(QLatin1Char('\n')));
}

// Lines always come back with CR LF, even where a lone CR was stored. FormShow takes its
// comparison text through this method too, so that difference alone does not count as a change.
QString TNewStudyExecForm::GetComments() const {
  return CommentsMemo->toPlainText().split(QLatin1Char('\n')).join(QStringLiteral("\r\n"));
}

// The values to compare against are taken at this moment, so the mode, the title, the date and the
// comments must be set before the dialog is shown.
void TNewStudyExecForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TNewStudyExecForm::FormShow() {
  shownStudyId_ = IDStudyEdit->text();
  Calendar = std::make_unique<TCalendarForm>(this);
  if (executionMode_) {
    QString title = ExecTitleEdit->text();
    titlePrefix_.clear();
    const qsizetype dash = title.indexOf(QLatin1Char('-'));
    if (title.contains(QStringLiteral("Exec.")) && dash >= 0) {
      // The prefix takes the dash and the one character after it. "Exec. 3 - Peak load" has its
      // dash at 8, so the first 10 characters, "Exec. 3 - ", are kept aside and "Peak load" is
      // left to edit. OkButtonClick puts the prefix back. A title without "Exec." or without a
      // dash is edited whole.
      titlePrefix_ = title.left(dash + 2);
      title = title.mid(dash + 2);
    }
    shownDate_ = ExecDateEdit->text();
    shownComments_ = GetComments();
    // Must be set before the setText below, which can run ExecTitleEditChange at once; that
    // handler compares the edit with this value.
    shownTitle_ = title;
    ExecTitleEdit->setText(title);
    ExecTitleEdit->setFocus();
    // Filling the edits before the show may already have enabled OK, since the remembered values
    // were still empty. It is switched off last, so that only a change by the user enables it.
    OkButton->setEnabled(false);
  } else {
    if (studyIdOnlyMode_) {
      for (QWidget* w : {static_cast<QWidget*>(StudyTitleEdit), static_cast<QWidget*>(ExecTitleEdit),
                         static_cast<QWidget*>(ExecDateEdit), static_cast<QWidget*>(CommentsMemo),
                         static_cast<QWidget*>(CalendarButton)})
        w->setEnabled(false);
    } else if (newStudyMode_) {
      StudyTitleEdit->setToolTip(defaultStudyTitle_);
      // The suggestion itself does not enable OK, because StudyTitleEditChange asks for a title
      // that differs from it.
      StudyTitleEdit->setText(defaultStudyTitle_);
      ExecutionPanel->hide();
      resize(width(), kStudyPanelOnlyHeight);
      // The form's own tool tip serves as the window title in this mode.
      setWindowTitle(toolTip());
    } else {
      // A new execution starts with today's date. Outside execution mode ExecDateEditChange does
      // nothing, so filling in the date leaves OK alone.
      Calendar->SetDate(QDate::currentDate());
      ExecDateEdit->setText(core::ExecutionDateText(Calendar->Date()));
    }
    IDStudyEdit->setFocus();
  }
  CreateWhatIfAdditionCircuitsForPexalSystemCB->setVisible(whatIfOffered_);
  OkReason->Refresh();
}

bool TNewStudyExecForm::StudyFieldsGiven() const { return Given(IDStudyEdit) && Given(StudyTitleEdit); }

// Each mode has its own condition: the ID alone, the ID with a changed study title, or the ID, the
// study title and the execution title together.
void TNewStudyExecForm::IDStudyEditChange() {
  if (studyIdOnlyMode_) {
    OkButton->setEnabled(Given(IDStudyEdit));
  } else if (newStudyMode_) {
    StudyTitleEditChange();
  } else {
    OkButton->setEnabled(StudyFieldsGiven() && Given(ExecTitleEdit));
  }
}

void TNewStudyExecForm::StudyTitleEditChange() {
  if (newStudyMode_) {
    // Both titles are trimmed, so adding blanks to the suggested title does not make it a new one.
    OkButton->setEnabled(StudyFieldsGiven() && StudyTitleEdit->text().trimmed() != defaultStudyTitle_.trimmed());
  } else {
    OkButton->setEnabled(StudyFieldsGiven() && Given(ExecTitleEdit));
  }
}

// In execution mode a title that differs from the shown one enables OK: "Peak load" changed to
// "Peak load 2" does. Going back to the shown title leaves OK as it is, since the date or the
// comments may have enabled it. An empty title always disables it.
void TNewStudyExecForm::ExecTitleEditChange() {
  if (Given(ExecTitleEdit) && StudyFieldsGiven()) {
    if (!executionMode_ || ExecTitleEdit->text().trimmed() != shownTitle_.trimmed()) OkButton->setEnabled(true);
  } else if (!Given(ExecTitleEdit)) {
    OkButton->setEnabled(false);
  } else {
    // A locked ID is not the user's to give.
    OkButton->setEnabled(!IDStudyEdit->isEnabled());
  }
}

void TNewStudyExecForm::ExecDateEditChange() {
  if (executionMode_ && ExecDateEdit->text() != shownDate_) OkButton->setEnabled(true);
}

// Compares in the CR LF form that GetComments gives, the same form in which FormShow remembered
// the text. Undoing a change does not disable OK again.
void TNewStudyExecForm::CommentsMemoChange() {
  if (executionMode_ && GetComments() != shownComments_) OkButton->setEnabled(true);
}

void TNewStudyExecForm::CalendarButtonClick() {
  // The calendar exists only between FormShow and FormClose, hence the test for null. Setting the
  // text runs ExecDateEditChange, which can enable OK in execution mode.
  if (Calendar && Calendar->exec() == QDialog::Accepted) ExecDateEdit->setText(core::ExecutionDateText(Calendar->Date()));
}

// Answers true when the ID may be used; otherwise it shows the reason, returns the focus to the ID
// and answers false, which keeps the dialog open.
bool TNewStudyExecForm::ValidateStudyId() {
  const QString id = IDStudyEdit->text();
  // The study tree reads a study's ID between brackets.
  if (id.contains(QLatin1Char('(')) || id.contains(QLatin1Char(')'))) {
    platform::ui::ShowMessageText(MessageKind::Error, MessageButtons::Ok,
                                  QStringLiteral("A study ID cannot contain brackets."));
    IDStudyEdit->setFocus();
    return false;
  }
  bool found = false;
  {
    // The inner block ends the object's life right after the search, so deleted rows are hidden
    // again before a message box opens.
    DeletedRowsShown recycleBin;
    found = studies_.LocateStudy(core::LeftJustify(id.toUpper(), core::KeyWidth));
  }
  // In execution mode the unchanged ID finds its own study, which is no clash. In the other modes
  // any match is refused.
  if (!found || (executionMode_ && id == shownStudyId_)) return true;
  platform::ui::ShowNumberedMessage(MessageKind::Error, MessageButtons::Ok, 1110, id);
  IDStudyEdit->setFocus();
  return false;
}

void TNewStudyExecForm::OkButtonClick() {
  if (!ValidateStudyId()) return;
  // Enabling OK is not enough here: a new date or comment enables it too, so a required title
  // change is tested again before accepting.
  if (executionMode_ && titleChangeRequired_ && ExecTitleEdit->text().trimmed() == shownTitle_.trimmed()) {
    platform::ui::ShowNumberedMessage(MessageKind::Warning, MessageButtons::Ok, 1006);
    ExecTitleEdit->setFocus();
    return;
  }
  if (!studyIdOnlyMode_ && !newStudyMode_) {
    const QString title = ExecTitleEdit->text().trimmed();
    // The caller reads the edit after OK and so gets the full title, with the prefix that FormShow
    // took off. The flag is cleared only after this line, because it decides whether the prefix is
    // added.
    ExecTitleEdit->setText(executionMode_ ? titlePrefix_ + title : title);
    executionMode_ = false;
  }
  accept();
}

// QDialog sends both accept and reject through done, so the calendar is released either way.
// Cancelling also ends execution mode, while after OK the edits keep their text for the caller.
void TNewStudyExecForm::done(int result) {
  FormClose();
  if (result != QDialog::Accepted) executionMode_ = false;
  QDialog::done(result);
}

void TNewStudyExecForm::FormClose() { Calendar.reset(); }

}  // namespace velcor::dialogs
