#pragma once
// The work of the administration tool's stand-in: it writes the user
// administration tables that the logon reads. Failures throw std::runtime_error
// (or the table engine's errors) with a text for the user.

#include <QString>

namespace dormikal::admin {

// Writes the five empty tables and the administrator's record (no password yet).
void CreateServer(const QString& folder, const QString& administratorName);
// Adds a user without a password; the id keeps its spelling.
void AddUser(const QString& folder, const QString& userId, const QString& userName);
// Adds the level of one database for a user under a program number (1 to 4).
void GrantRight(const QString& folder, int programNumber, const QString& userId, const QString& databaseName,
                const QString& level);
// Stores the password of a user, or of the administrator for the id "ADMINISTRATOR".
void SetPassword(const QString& folder, const QString& userId, const QString& password);

}  // namespace dormikal::admin
