/*
 * Turns passwords into salted hashes and checks typed passwords against them. Both entry points
 * start libsodium first and pass it the password as UTF-8, so the bytes checked later are the
 * bytes that were hashed.
 */
#include "libs/dormikal/stored_password.h"

#include <sodium.h>

#include <stdexcept>

namespace dormikal {
namespace {

void StartSodium() {
  // The static runs sodium_init once, even when threads race here. A second start elsewhere
  // returns 1, so just a negative result counts as failure.
  static const bool started = sodium_init() >= 0;
  if (!started) throw std::runtime_error("libsodium cannot start");
}

}  // namespace

QString MakeStoredPassword(const QString& plain) {
  StartSodium();
  const QByteArray bytes = plain.toUtf8();
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(hash, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                        crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    throw std::runtime_error("Not enough memory to store the password");
  return QString::fromLatin1(hash);
}

bool StoredPasswordMatches(const QString& stored, const QString& plain) {
  // The size counts the closing zero, so a real hash is shorter than it.
  if (stored.isEmpty() || stored.size() >= static_cast<qsizetype>(crypto_pwhash_STRBYTES)) return false;
  StartSodium();
  const QByteArray hash = stored.toLatin1();
  const QByteArray bytes = plain.toUtf8();
  return crypto_pwhash_str_verify(hash.constData(), bytes.constData(),
                                  static_cast<unsigned long long>(bytes.size())) == 0;
}

}  // namespace dormikal
