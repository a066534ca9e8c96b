#include "libs/dormikal/user.h"

#include <utility>

#include "libs/dormikal/stored_password.h"

namespace dormikal {

TUser::TUser(QString name, QString userId, QString storedPassword, QString checkCode)
    : name_(std::move(name)),
      userId_(std::move(userId)),
      storedPassword_(std::move(storedPassword)),
      checkCode_(std::move(checkCode)) {}

QString TUser::SetPassword(const QString& plain) {
  return std::exchange(storedPassword_, MakeStoredPassword(plain));
}

bool TUser::PasswordMatches(const QString& plain) const { return StoredPasswordMatches(storedPassword_, plain); }

QString TUser::GetAccessRight(const QString& databaseName) const {
  if (rights_.empty()) return QStringLiteral("-1");
  for (auto it = rights_.rbegin(); it != rights_.rend(); ++it)
    if (it->DatabaseName == databaseName) return it->Level;
  return QStringLiteral("0");
}

void TUser::AddAccessRight(const QString& databaseName, const QString& level) {
  rights_.push_back({databaseName, level});
}

}  // namespace dormikal
