#pragma once
// A library form's edit shows its value and keeps the opening text as its hint.

class QLineEdit;
class QString;

namespace velcor::libraries {

void ShowWithHint(QLineEdit* edit, const QString& text);

}  // namespace velcor::libraries
