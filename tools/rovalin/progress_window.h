#pragma once
// The small window that stays on screen while the optimiser runs. It has no
// behaviour: no title bar, no input, painted once when shown.

#include <QtWidgets/QDialog>

namespace rovalin {

class ProgressWindow : public QDialog {
 public:
  ProgressWindow();
};

}  // namespace rovalin
