#pragma once

#include <QString>

/** Stored passwords: "enc1:" and the unpadded base64url of a secretbox nonce and ciphertext under a per-user key. */
namespace ProtectedPassword {

/** The protected form of a password; an empty password stays empty. Empty when no key can be made. */
QString protect(const QString &password);

/** The password of a stored value: a value without "enc1:" is clear text, one that cannot be decrypted is empty. */
QString reveal(const QString &stored);

bool isProtected(const QString &stored);

/** The per-user key file (below SettingsStore::configFolder()). */
QString keyPath();

} // namespace ProtectedPassword
