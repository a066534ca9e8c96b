#pragma once
// A range message shown on each change of a numeric edit breaks into the
// typing: "0" on the way to "0.5" is below a minimum of 0.2, and the box takes
// the keys that follow. Such a check runs when the user leaves the edit after
// changing it (or on OK, by the dialog): it shows its own message and answers
// false to have the focus put back into the edit.

#include <functional>

class QLineEdit;

namespace velcor::core {

void CheckWhenLeft(QLineEdit* edit, std::function<bool()> check);

}  // namespace velcor::core
