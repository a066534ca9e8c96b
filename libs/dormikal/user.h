#pragma once
// An account of the logon list: who the user is, the stored form of the
// password and the user's levels per database.

#include <QString>
#include <vector>

namespace dormikal {

// Password fields take at most this many characters.
inline constexpr int kPasswordLength = 15;

struct TUserDataRec {
  QString DatabaseName;
  QString Level;
};

class TUser {
 public:
  TUser(QString name, QString userId, QString storedPassword, QString checkCode);

  // Replaces the password with the stored form of `plain`; returns the previous stored form.
  QString SetPassword(const QString& plain);
  const QString& GetName() const { return name_; }
  const QString& GetUserId() const { return userId_; }
  // The stored (hashed) form, as the PASSWORD field keeps it.
  const QString& GetPassword() const { return storedPassword_; }
  bool PasswordMatches(const QString& plain) const;
  const QString& GetCheckCode() const { return checkCode_; }

  // "-1" without any rights; else the level of the last record of that
  // database (exact name), "0" when there is none.
  QString GetAccessRight(const QString& databaseName) const;
  void AddAccessRight(const QString& databaseName, const QString& level);

 private:
  QString name_;
  QString userId_;
  QString storedPassword_;
  QString checkCode_;
  std::vector<TUserDataRec> rights_;
};

}  // namespace dormikal
