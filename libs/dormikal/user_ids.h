#pragma once
// User ids name files (the presence file, the standalone lock, record locks):
// only plain ids may log on.

#include <QString>

namespace dormikal {

// 1 to 15 letters, digits, "_" or "-".
bool IsValidUserId(const QString& id);

}  // namespace dormikal
