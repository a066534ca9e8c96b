#include "libs/dormikal/user_ids.h"

#include "libs/dormikal/user_tables.h"

namespace dormikal {

bool IsValidUserId(const QString& id) {
  if (id.isEmpty() || id.size() > kUserIdWidth) return false;
  for (QChar c : id) {
    const char16_t u = c.unicode();
    const bool plain = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_' || u == '-';
    if (!plain) return false;
  }
  return true;
}

}  // namespace dormikal
