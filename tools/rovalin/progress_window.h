#pragma once
// The small window that stays on screen while the optimiser runs: no title
// bar, above other windows, with how many configurations are rated so far
// and a Stop that ends the run (the engine stopped, the deck put back).

#include <QtWidgets/QDialog>

class QLabel;
class QPushButton;

namespace rovalin {

class ProgressWindow : public QDialog {
 public:
  ProgressWindow();

  // "Rated 120 000 of 262 080 configurations"; painted at once.
  void ShowProgress(long long rated, long long total);

  QLabel* Progress = nullptr;
  QPushButton* StopButton = nullptr;

 protected:
  // Escape does not hide it while the run goes on.
  void reject() override {}
};

}  // namespace rovalin
