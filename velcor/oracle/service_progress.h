#pragma once
// How the data module's long services show their progress: the bar and the
// label of the window that called them, or nothing.

#include <QtCore/QString>

namespace velcor::oracle {

class TServiceProgress {
 public:
  virtual ~TServiceProgress() = default;
  // Position 0, step 1, up to the maximum.
  virtual void Reset(int maximum) = 0;
  virtual void Step() = 0;
  // The label made visible and painted at once, with the text unless it
  // is null (the label keeps its own).
  virtual void ShowLabel(const QString& text) = 0;
};

}  // namespace velcor::oracle
