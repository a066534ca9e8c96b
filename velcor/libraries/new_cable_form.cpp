/*
 * Runs a modal-style entry dialog for a cable's ID, title and comments, in a new or an edit mode.
 * The caller picks the mode and fills the fields before showing it, because the show event records
 * the starting texts that later edits are compared with. Edits then switch the OK button through
 * the change handlers, and a click on OK looks the ID up among the stored cables before the dialog
 * is accepted. A taken ID leaves the dialog open.
 */
#include "velcor/libraries/new_cable_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QShowEvent>

#include "platform/ui/message_service.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/ui/disabled_ok_reason.h"
#include "velcor/libraries/cable_form_neighbours.h"

namespace velcor::libraries {

TNewCableForm::TNewCableForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("NewCableForm"));
  setWindowTitle(QStringLiteral("New cable..."));
  setFixedSize(440, 259);
  auto* grid = new QGridLayout(this);
  CableIdentificationLabel = new QLabel(QStringLiteral("Cable Identification"), this);
  grid->addWidget(CableIdentificationLabel, 0, 0, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("ID:"), this), 1, 0);
  IDCableEdit = new QLineEdit(this);
  IDCableEdit->setObjectName(QStringLiteral("IDCableEdit"));
  IDCableEdit->setMaxLength(10);
  IDCableEdit->setToolTip(QStringLiteral("Unique ID to identify the cable"));
  grid->addWidget(IDCableEdit, 2, 0);
  grid->addWidget(new QLabel(QStringLiteral("Title:"), this), 1, 1);
  CableTitleEdit = new QLineEdit(this);
  CableTitleEdit->setObjectName(QStringLiteral("CableTitleEdit"));
  CableTitleEdit->setMaxLength(60);
  CableTitleEdit->setToolTip(QStringLiteral("Title of the new study"));
  grid->addWidget(CableTitleEdit, 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("Comments:"), this), 3, 0, 1, 2);
  CommentsMemo = new QPlainTextEdit(this);
  CommentsMemo->setObjectName(QStringLiteral("CommentsMemo"));
  grid->addWidget(CommentsMemo, 4, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  OkButton = new QPushButton(QStringLiteral("&OK"), this);
  OkButton->setObjectName(QStringLiteral("OkButton"));
  OkButton->setDefault(true);
  OkButton->setEnabled(false);
  CancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);
  grid->addLayout(buttons, 5, 0, 1, 2);

  // textEdited fires for typing but not for setText, so filling the field from code does not touch
  // OK, and the upper-casing below does not call this handler again.
  connect(IDCableEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
    // Ids are upper case.
    if (text != text.toUpper()) {
      // setText moves the cursor to the end; putting it back lets the user go on typing in the
      // middle of an ID.
      const int cursor = IDCableEdit->cursorPosition();
      IDCableEdit->setText(text.toUpper());
      IDCableEdit->setCursorPosition(cursor);
    }
    IdOrTitleChange(false);
  });
  connect(CableTitleEdit, &QLineEdit::textEdited, this, [this] { IdOrTitleChange(true); });
  // Unlike textEdited, this signal also fires when SetComments fills the memo, before the starting
  // texts are recorded; FormShow disables OK again afterwards.
  connect(CommentsMemo, &QPlainTextEdit::textChanged, this, [this] { CommentsChange(); });
  connect(OkButton, &QPushButton::clicked, this, [this] { CheckCableId(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { reject(); });

  OkReason = new core::DisabledOkReason(OkButton, [this] { return WhyOkIsDisabled(); });
  // Qt calls slots in the order they were connected, so the handlers above have already set the
  // button when these watches react.
  OkReason->Watch(IDCableEdit, &QLineEdit::textEdited);
  OkReason->Watch(CableTitleEdit, &QLineEdit::textEdited);
  OkReason->Watch(CommentsMemo, &QPlainTextEdit::textChanged);
}

// Assumes OK is disabled and finds the first cause that fits. Empty fields come first; after that
// edit mode is waiting for a change, and new mode for a title, or for an ID when the title field
// is disabled.
QString TNewCableForm::WhyOkIsDisabled() const {
  if (IDCableEdit->text().trimmed().isEmpty()) return QStringLiteral("Enter an ID for the cable.");
  if (CableTitleEdit->text().trimmed().isEmpty()) return QStringLiteral("Enter a title for the cable.");
  if (EditMode) return QStringLiteral("Change the ID, the title or the comments.");
  if (CableTitleEdit->isEnabled()) return QStringLiteral("Enter a title of its own for the new cable.");
  return QStringLiteral("Enter an ID of its own for the new cable.");
}

// Cuts the text at each carriage return: "A\r\nB" gives "A", then continues at position 3 with
// "B". A text ending in CR LF keeps an empty last line.
void TNewCableForm::SetComments(const QString& comments) {
  CommentsMemo->clear();
  if (comments.isEmpty()) return;
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype cr = comments.indexOf(QLatin1Char('\r')); cr >= 0; cr = comments.indexOf(QLatin1Char('\r'), start)) {
    lines.append(comments.mid(start, cr - start));
    start = cr + 2;  // the carriage return and the character after it
  }
  lines.append(comments.mid(start));
  CommentsMemo->setPlainText(lines.join(QLatin1Char('\n')));
}

QString TNewCableForm::GetComments() const {
  return CommentsMemo->toPlainText().split(QLatin1Char('\n')).join(QStringLiteral("\r\n"));
}

void TNewCableForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for instance on restoring a minimised
  // window; recording the texts again then would lose the real starting point.
  if (!event->spontaneous()) FormShow();
}

void TNewCableForm::FormShow() {
  ShownTitle = CableTitleEdit->text();
  if (EditMode) {
    ShownId = IDCableEdit->text();
    // Taken through GetComments rather than from the caller's text, so that both sides of the
    // later comparison have the same line ends.
    ShownComments = GetComments();
  }
  if (IDCableEdit->isEnabled())
    IDCableEdit->setFocus();
  else
    CableTitleEdit->setFocus();
  OkButton->setEnabled(false);
  OkReason->Refresh();
}

void TNewCableForm::IdOrTitleChange(bool titleChanged) {
  if (IDCableEdit->text().trimmed().isEmpty() || CableTitleEdit->text().trimmed().isEmpty()) {
    OkButton->setEnabled(false);
    return;
  }
  if (EditMode) {
    OkButton->setEnabled(true);
  } else if (CableTitleEdit->text() != ShownTitle) {
    OkButton->setEnabled(true);
  } else if (!titleChanged) {
    // Reached in new mode when the ID was edited and the title is still the starting one. That is
    // enough only if the title field is disabled; otherwise the title has to change as well.
    OkButton->setEnabled(!CableTitleEdit->isEnabled());
  }
}

void TNewCableForm::CommentsChange() {
  // In new mode the comments have no say in OK. In edit mode, typing the starting text back
  // disables it again.
  if (EditMode) OkButton->setEnabled(GetComments() != ShownComments);
}

void TNewCableForm::CheckCableId() {
  // The service must already exist when OK is clicked, as its result is dereferenced at once.
  CableFormNeighbours& neighbours = *CableFormNeighboursService();
  // Rows marked deleted still hold their ids until the table is packed.
  neighbours.SetHideDeleted(false);
  const QString key = core::LeftJustify(IDCableEdit->text().toUpper(), core::KeyWidth);
  // In edit mode the lookup finds the cable being edited, so its unchanged ID has to count as
  // free.
  const bool free = !neighbours.LocateCable(key) || (EditMode && IDCableEdit->text() == ShownId);
  neighbours.SetHideDeleted(true);
  if (free) {
    accept();
    return;
  }
  platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok, 1218,
                                    IDCableEdit->text());
  IDCableEdit->setFocus();
}

}  // namespace velcor::libraries
