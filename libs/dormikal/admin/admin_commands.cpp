#include "libs/dormikal/admin/admin_commands.h"

#include <stdexcept>

#include "libs/dormikal/data_module.h"
#include "libs/dormikal/stored_password.h"
#include "libs/dormikal/text_routines.h"
#include "libs/dormikal/user_ids.h"
#include "libs/dormikal/user_tables.h"
#include "platform/os/files.h"

namespace dormikal::admin {
namespace {

const QString kAdministratorId = QStringLiteral("ADMINISTRATOR");

void Refuse(const QString& text) { throw std::runtime_error(text.toStdString()); }

// Goes to the USERS record of the id (letter case ignored); false at the end of the table.
bool SeekUser(platform::xbase::Table& users, const QString& userId) {
  const QString wanted = userId.toUpper();
  for (users.Seek(wanted.toStdString()); !users.Eof(); users.Skip()) {
    const QString id = QString::fromStdString(users.GetFieldAsString("USERID")).toUpper();
    if (id == wanted) return true;
    if (!id.startsWith(wanted)) break;
  }
  return false;
}

void RequireServer(const QString& folder) {
  if (!platform::os::FileExists(PathInFolder(folder, QString::fromLatin1(kUsersFile)).toStdString()))
    Refuse(QStringLiteral("No user tables in %1").arg(folder));
}

}  // namespace

void CreateServer(const QString& folder, const QString& administratorName) {
  if (!platform::os::FolderExists(folder.toStdString())) Refuse(QStringLiteral("No folder %1").arg(folder));
  CreateUserTables(folder.toStdString());
  platform::xbase::Table admin;
  admin.Open(PathInFolder(folder, QString::fromLatin1(kAdminFile)).toStdString(), platform::xbase::OpenMode::Exclusive);
  admin.AppendBlank();
  admin.SetFieldAsString("NAME", administratorName.toStdString());
  admin.Post();
}

void AddUser(const QString& folder, const QString& userId, const QString& userName) {
  if (!IsValidUserId(userId) || userId.toUpper() == kAdministratorId)
    Refuse(QStringLiteral("A user ID is 1 to 15 letters, digits, \"_\" or \"-\", and not %1").arg(kAdministratorId));
  RequireServer(folder);
  TData data;
  data.OpenUsersTable(folder);
  if (SeekUser(data.UsersTable, userId)) Refuse(QStringLiteral("User %1 exists already").arg(userId.toUpper()));
  data.UsersTable.AppendBlank();
  data.UsersTable.SetFieldAsString("USERID", userId.toStdString());
  data.UsersTable.SetFieldAsString("USERNAME", userName.toStdString());
  data.UsersTable.Post();
}

void GrantRight(const QString& folder, int programNumber, const QString& userId, const QString& databaseName,
                const QString& level) {
  if (programNumber < 1 || programNumber > 4) Refuse(QStringLiteral("A program number is 1 to 4"));
  RequireServer(folder);
  TData data;
  data.OpenUsersTable(folder);
  if (!SeekUser(data.UsersTable, userId)) Refuse(QStringLiteral("No user %1").arg(userId.toUpper()));
  data.OpenAccessTable(folder);
  data.AccessTable.AppendBlank();
  data.AccessTable.SetFieldAsString("PROGID", QString::number(programNumber).toStdString());
  data.AccessTable.SetFieldAsString("USERID", userId.toStdString());
  data.AccessTable.SetFieldAsString("DBNAME", databaseName.toStdString());
  data.AccessTable.SetFieldAsString("ACCESS", level.toStdString());
  data.AccessTable.Post();
}

void SetPassword(const QString& folder, const QString& userId, const QString& password) {
  if (password.isEmpty() || password.size() > 15) Refuse(QStringLiteral("A password is 1 to 15 characters"));
  RequireServer(folder);
  TData data;
  if (userId.toUpper() == kAdministratorId) {
    data.OpenTables(folder);
    data.StoreAdministratorPassword(MakeStoredPassword(password));
    return;
  }
  data.OpenUsersTable(folder);
  if (!SeekUser(data.UsersTable, userId)) Refuse(QStringLiteral("No user %1").arg(userId.toUpper()));
  data.UsersTable.Edit();
  data.UsersTable.SetFieldAsString("PASSWORD", MakeStoredPassword(password).toStdString());
  data.UsersTable.Post();
}

}  // namespace dormikal::admin
