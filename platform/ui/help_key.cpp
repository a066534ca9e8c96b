/*
 * Opens context help when F1 is pressed in any widget of the program. An event filter on the
 * application catches the key, walks up from the widget to the nearest help context and shows that
 * topic.
 */
#include "platform/ui/help_key.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/ui/help_window.h"

namespace platform::ui {
namespace {

constexpr char kHelpContextProperty[] = "helpContext";

bool IsPlainF1(const QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
  const auto* key = static_cast<const QKeyEvent*>(event);
  // The keypad flag is ignored, but Shift, Ctrl or Alt with F1 does not count.
  return key->key() == Qt::Key_F1 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace

void SetHelpContext(QWidget& window, int context) { window.setProperty(kHelpContextProperty, context); }

int HelpContextOf(const QWidget* widget) {
  for (; widget; widget = widget->parentWidget()) {
    // An unset property reads as 0, so zero means "ask the parent".
    const int context = widget->property(kHelpContextProperty).toInt();
    if (context != 0) return context;
  }
  return 0;
}

ProgramHelpKey::ProgramHelpKey(QString helpFile) : helpFile_(std::move(helpFile)) { qApp->installEventFilter(this); }

ProgramHelpKey::~ProgramHelpKey() { qApp->removeEventFilter(this); }

bool ProgramHelpKey::eventFilter(QObject* watched, QEvent* event) {
  if (!watched->isWidgetType() || !IsPlainF1(event)) return false;
  auto* widget = static_cast<QWidget*>(watched);
  const int context = HelpContextOf(widget);
  // Without a context the key goes on to the widget as usual.
  if (context == 0) return false;
  if (event->type() == QEvent::ShortcutOverride) {
    // Taken as a key press of the window, so no window's F1 shortcut runs instead.
    event->accept();
    return true;
  }
  ShowHelp(widget->window(), helpFile_, HelpCommand::DisplayContext, context);
  return true;
}

}  // namespace platform::ui
