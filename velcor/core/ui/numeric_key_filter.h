#pragma once
// The key filter of the numeric edits of the data dialogs: the decimal comma
// becomes a point, characters that cannot belong to a number are dropped,
// and Enter and Esc act as the dialog's OK and Cancel. It only guards
// typing; a pasted text is converted and range-checked by the dialog.

#include <QObject>
#include <QString>
#include <functional>

class QAbstractButton;
class QLineEdit;

namespace velcor::core {

// True when `key` may be added to an edit whose whole text is `text`;
// `wholeSelection` is true when the selection covers the whole text (or the
// edit is empty), so the key replaces everything.
bool IsNumericKey(const QString& text, QChar key, bool wholeSelection);

// The dialog's own numeric key rules.
enum class NumericKeyRule {
  TaggedIntegers,  // an edit whose "Tag" property is 1 takes no decimal point
  RealsOnly,       // every edit is a real-number edit
  EnterEscOnly,    // no character is filtered; only Enter and Esc act
  UnsignedTaggedIntegers,  // as TaggedIntegers, and no edit takes a minus sign
};

class NumericKeyFilter : public QObject {
 public:
  // Enter runs `ok` while `okButton` is enabled (never without one); Esc
  // always runs `cancel`.
  NumericKeyFilter(QObject* owner, QAbstractButton* okButton, std::function<void()> ok,
                   std::function<void()> cancel, NumericKeyRule rule = NumericKeyRule::TaggedIntegers);

  void Install(QLineEdit* edit);
  void SetRule(NumericKeyRule rule) { rule_ = rule; }

  // The character `edit` receives for `key` (Enter is '\r', Esc 0x1B); a
  // null character drops it. Enter and Esc run their action and are dropped.
  QChar KeyPress(QLineEdit& edit, QChar key);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QAbstractButton* okButton_;
  std::function<void()> ok_;
  std::function<void()> cancel_;
  NumericKeyRule rule_;
};

// The number in a numeric edit. A text that is no number (also an empty
// one) shows message 1030 with the focus on the edit and gives false.
bool ReadEditNumber(QLineEdit& edit, double& value);
// The whole number in an integer edit, with the same message when it holds none.
bool ReadEditInteger(QLineEdit& edit, int& value);

}  // namespace velcor::core
