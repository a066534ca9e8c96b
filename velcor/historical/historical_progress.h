#pragma once
// The progress bar and label the long historical-load operations report to;
// either may be absent.

#include <QtCore/QString>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>

namespace velcor::historical {

class HistoricalProgress {
 public:
  HistoricalProgress(QProgressBar* bar, QLabel* label) : bar_(bar), label_(label) {
    if (bar_) bar_->setValue(bar_->minimum());
  }
  void Show(const QString& text) {
    if (label_) label_->setText(text);
  }
  void SetMaximum(int maximum) {
    if (bar_) bar_->setRange(0, maximum);
  }
  void Reset() {
    if (bar_) bar_->setValue(0);
  }
  void Step() {
    if (bar_) bar_->setValue(bar_->value() + 1);
  }

 private:
  QProgressBar* bar_;
  QLabel* label_;
};

}  // namespace velcor::historical
