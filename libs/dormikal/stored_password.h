#pragma once
// The stored form of a password: a salted libsodium hash (crypto_pwhash_str),
// checked by its verify call. Nothing gives the password back.

#include <QString>

namespace dormikal {

// Width of the PASSWORD fields that hold the stored form.
inline constexpr int kStoredPasswordWidth = 128;

// A fresh salted hash of the password; throws std::runtime_error when libsodium cannot make one.
QString MakeStoredPassword(const QString& plain);

// True when the password is the one the stored form was made from; false for an
// empty or damaged stored form.
bool StoredPasswordMatches(const QString& stored, const QString& plain);

}  // namespace dormikal
