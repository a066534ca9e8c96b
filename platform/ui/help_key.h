#pragma once
// F1 asks for the help of the window it is pressed in. A window names its
// topic by a context number of the help book; F1 in a window without one is
// left to that window's own keys (the main window's opens the contents).

#include <QObject>
#include <QString>

class QWidget;

namespace platform::ui {

// `window` and every widget inside it ask for `context` (0: none).
void SetHelpContext(QWidget& window, int context);
// The context of `widget` or of the nearest widget round it that has one; 0 when none.
int HelpContextOf(const QWidget* widget);

// While it lives, F1 in a window with a context opens that context of `helpFile`.
class ProgramHelpKey : public QObject {
 public:
  explicit ProgramHelpKey(QString helpFile);
  ~ProgramHelpKey() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString helpFile_;
};

}  // namespace platform::ui
