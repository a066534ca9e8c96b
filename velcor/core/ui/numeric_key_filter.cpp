#include "velcor/core/ui/numeric_key_filter.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/ui/message_service.h"

namespace velcor::core {
namespace {

constexpr char16_t kEnter = u'\r';
constexpr char16_t kEscape = 0x1B;

bool IsControl(QChar key) { return key.unicode() <= 27; }

}  // namespace

bool IsNumericKey(const QString& text, QChar key, bool wholeSelection) {
  if (key.isDigit() && key.unicode() < 128) return true;
  if (key == u'.') return wholeSelection || !text.contains(u'.');
  if (key == u'-') return wholeSelection || (!text.contains(u'-') && text.isEmpty());
  return IsControl(key);
}

NumericKeyFilter::NumericKeyFilter(QObject* owner, QAbstractButton* okButton, std::function<void()> ok,
                                   std::function<void()> cancel, NumericKeyRule rule)
    : QObject(owner), okButton_(okButton), ok_(std::move(ok)), cancel_(std::move(cancel)), rule_(rule) {}

void NumericKeyFilter::Install(QLineEdit* edit) { edit->installEventFilter(this); }

QChar NumericKeyFilter::KeyPress(QLineEdit& edit, QChar key) {
  if (rule_ != NumericKeyRule::EnterEscOnly) {
    if (key == u',') key = u'.';
    const bool tagged = rule_ == NumericKeyRule::TaggedIntegers || rule_ == NumericKeyRule::UnsignedTaggedIntegers;
    if (tagged && key == u'.' && edit.property("Tag").toInt() == 1) return {};
    if (rule_ == NumericKeyRule::UnsignedTaggedIntegers && key == u'-') return {};
  }
  if (key == kEnter) {
    if (okButton_ && okButton_->isEnabled()) ok_();
    return {};
  }
  if (key == kEscape) {
    cancel_();
    return {};
  }
  if (rule_ == NumericKeyRule::EnterEscOnly) return key;
  const bool wholeSelection = edit.text().size() == edit.selectedText().size();
  return IsNumericKey(edit.text(), key, wholeSelection) ? key : QChar();
}

bool NumericKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  auto* edit = qobject_cast<QLineEdit*>(watched);
  if (edit == nullptr || event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  const auto* press = static_cast<QKeyEvent*>(event);
  QChar key;
  if (press->key() == Qt::Key_Return || press->key() == Qt::Key_Enter) key = kEnter;
  else if (press->key() == Qt::Key_Escape) key = kEscape;
  else if (!press->text().isEmpty()) key = press->text().front();
  // Moving and editing keys (Backspace, the clipboard keys) go to the edit as they are.
  if (key.isNull() || (IsControl(key) && key != kEnter && key != kEscape)) return false;
  const QChar passed = KeyPress(*edit, key);
  if (!passed.isNull()) edit->insert(QString(passed));
  return true;
}

namespace {

bool SayInvalidValue(QLineEdit& edit) {
  platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok, 1030);
  edit.setFocus();
  return false;
}

}  // namespace

bool ReadEditNumber(QLineEdit& edit, double& value) {
  bool number = false;
  value = edit.text().trimmed().toDouble(&number);
  return number || SayInvalidValue(edit);
}

bool ReadEditInteger(QLineEdit& edit, int& value) {
  bool number = false;
  value = edit.text().trimmed().toInt(&number);
  return number || SayInvalidValue(edit);
}

}  // namespace velcor::core
