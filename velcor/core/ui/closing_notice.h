#pragma once
// The notice shown while the program frees its windows at the end: one panel
// reading "One moment please...", with no close box.

#include <QDialog>

class QLabel;

namespace velcor::core {

class TClosingVelcorForm : public QDialog {
 public:
  explicit TClosingVelcorForm(QWidget* owner = nullptr);
  QLabel* Panel;
};

}  // namespace velcor::core
