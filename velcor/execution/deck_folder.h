#pragma once
// The deck folder: where the deck is written and the engines run. It is the
// program folder, or in a common installation ("COMMONEX.SRV" in the program
// folder) the user's own working folder below it, named by the user id.

#include <QtCore/QString>

namespace velcor::execution {

bool IsCommonInstallation();
// With one trailing separator. A user id that is not a plain folder name
// raises DeckFileError.
QString DeckFolder(const QString& userId);

}  // namespace velcor::execution
