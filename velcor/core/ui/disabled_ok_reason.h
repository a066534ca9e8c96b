#pragma once
// A dialog whose OK stays disabled until its entries are complete says why in
// a line in the button's row ("Enter an ID for the study."); the line is empty
// while OK is enabled.

#include <QObject>
#include <QString>
#include <functional>

class QAbstractButton;
class QLabel;

namespace velcor::core {

class DisabledOkReason : public QObject {
 public:
  // `reason` names what is missing while `ok` is disabled. The line goes into
  // the box layout that holds the button, into its free space.
  DisabledOkReason(QAbstractButton* ok, std::function<QString()> reason);

  // Asks for the reason again: after a change that may leave the button as it
  // was (disabling a disabled button sends no event), and when the dialog shows.
  void Refresh();
  // Refreshes on each `signal` of `sender`; watched after the dialog's own
  // handlers, it sees the button as they left it.
  template <class Sender, class Signal>
  void Watch(Sender* sender, Signal signal) {
    connect(sender, signal, this, &DisabledOkReason::Refresh);
  }

  QLabel* Line() const { return line_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QAbstractButton* ok_;
  std::function<QString()> reason_;
  QLabel* line_;
};

}  // namespace velcor::core
