/*
 * Finds the widgets of a dialog by a numeric id, stored on each widget as a dynamic property, and
 * reads or changes their text, length limit, combo selection and check state. The functions that
 * take a dialog and an id go through FindControl and pass its result on, null included, so the
 * null tests sit in the code that receives the widget. Text is UTF-8 in std::string for callers
 * and QString for Qt.
 */
#include "libs/vessomir/dialog_controls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>
#include <QWidget>

namespace vessomir {
namespace {

constexpr const char* kControlIdProperty = "vessomirControlId";
constexpr int kLargestEditText = 32767;

// Tries the widget classes in turn and falls back to the window title for any other widget.
// `control` must not be null; GetWindowText checks that first.
QString TextOf(QWidget* control) {
  if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
  if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentText();
  if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
  if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) return plain->toPlainText();
  if (auto* rich = qobject_cast<QTextEdit*>(control)) return rich->toPlainText();
  return control->windowTitle();
}

}  // namespace

void SetControlId(QWidget* control, unsigned id) {
  if (control) control->setProperty(kControlIdProperty, QVariant::fromValue(id));
}

unsigned GetControlId(const QWidget* control) {
  // A widget without the property yields an invalid QVariant, which converts to 0.
  return control ? control->property(kControlIdProperty).toUInt() : 0;
}

QWidget* FindControl(WindowHandle dialog, unsigned id) {
  if (!IsWindow(dialog)) return nullptr;
  for (QWidget* child : dialog->findChildren<QWidget*>()) {
    const QVariant value = child->property(kControlIdProperty);
    // Without isValid() a search for id 0 would match the first child that was never given an id.
    // The search covers nested children too, and the first match wins if an id occurs twice.
    if (value.isValid() && value.toUInt() == id) return child;
  }
  return nullptr;
}

std::string GetControlText(WindowHandle dialog, unsigned id, int room) {
  return GetWindowText(FindControl(dialog, id), room);
}

void SetControlText(WindowHandle dialog, unsigned id, const std::string& text) {
  SetWindowText(FindControl(dialog, id), text);
}

std::string GetWindowText(QWidget* control, int room) {
  if (!control || room < 1) return {};
  std::string text = TextOf(control).toStdString();
  // `room` counts a terminating null as a C buffer would, so 40 keeps at most 39 bytes and 1 keeps
  // none. The cut counts UTF-8 bytes, not characters.
  if (text.size() > static_cast<std::size_t>(room - 1)) text.resize(static_cast<std::size_t>(room - 1));
  return text;
}

void SetWindowText(QWidget* control, const std::string& text) {
  if (!control) return;
  const QString value = QString::fromStdString(text);
  if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setText(value);
  else if (auto* combo = qobject_cast<QComboBox*>(control)) {
    // A combo box that is not editable keeps its text here; only a selection, as in
    // SelectComboString, changes it.
    if (combo->isEditable()) combo->setEditText(value);
  } else if (auto* label = qobject_cast<QLabel*>(control)) label->setText(value);
  else if (auto* button = qobject_cast<QAbstractButton*>(control)) button->setText(value);
  else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) plain->setPlainText(value);
  else if (auto* rich = qobject_cast<QTextEdit*>(control)) rich->setPlainText(value);
  else control->setWindowTitle(value);
}

void LimitControlText(WindowHandle dialog, unsigned id, int limit) {
  QWidget* control = FindControl(dialog, id);
  QLineEdit* edit = qobject_cast<QLineEdit*>(control);
  // lineEdit() is null for a combo box that is not editable, so the test below also skips that
  // case.
  if (auto* combo = qobject_cast<QComboBox*>(control)) edit = combo->lineEdit();
  if (edit) edit->setMaxLength(limit > 0 ? limit : kLargestEditText);
}

void SelectComboString(WindowHandle dialog, unsigned id, const std::string& text) {
  auto* combo = qobject_cast<QComboBox*>(FindControl(dialog, id));
  if (!combo) return;
  const QString prefix = QString::fromStdString(text);
  for (int item = 0; item < combo->count(); ++item) {
    // The first match in list order wins: "1" selects "10" if that stands before "1".
    if (combo->itemText(item).startsWith(prefix, Qt::CaseInsensitive)) {
      combo->setCurrentIndex(item);
      return;
    }
  }
}

bool IsControlChecked(WindowHandle dialog, unsigned id) {
  const auto* button = qobject_cast<QAbstractButton*>(FindControl(dialog, id));
  return button && button->isChecked();
}

void CheckControl(WindowHandle dialog, unsigned id, bool checked) {
  // Qt ignores setChecked on a button that is not checkable, so a plain push button stays
  // unchecked.
  if (auto* button = qobject_cast<QAbstractButton*>(FindControl(dialog, id))) button->setChecked(checked);
}

}  // namespace vessomir
