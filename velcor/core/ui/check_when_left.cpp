#include "velcor/core/ui/check_when_left.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace velcor::core {
namespace {

class LeaveCheck : public QObject {
 public:
  LeaveCheck(QLineEdit* edit, std::function<bool()> check) : QObject(edit), edit_(edit), check_(std::move(check)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != edit_ || event->type() != QEvent::FocusOut) return false;
    // Another window coming to the front or a popup menu is no leaving of the
    // field; a text set by the program is no change of the user's. A button
    // pressed (OK checks every field, Cancel drops them, a button that shows
    // other data checks the field before it moves) answers for itself.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || !edit_->isModified()) return false;
    if (qobject_cast<QPushButton*>(QApplication::focusWidget())) return false;
    edit_->setModified(false);
    // The focus is on its way elsewhere: the message and the way back wait until it has arrived.
    QTimer::singleShot(0, edit_, [this] {
      if (edit_->isVisible() && !check_()) edit_->setFocus();
    });
    return false;
  }

 private:
  QLineEdit* edit_;
  std::function<bool()> check_;
};

}  // namespace

void CheckWhenLeft(QLineEdit* edit, std::function<bool()> check) {
  edit->installEventFilter(new LeaveCheck(edit, std::move(check)));
}

}  // namespace velcor::core
