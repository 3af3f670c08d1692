#include "app/core/protectedpassword.h"

#include "app/core/settingsstore.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sodium.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace ProtectedPassword {

namespace {

const QString prefix = QStringLiteral("enc1:");

bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

QByteArray readKey()
{
    QFile file(keyPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray key = file.read(crypto_secretbox_KEYBYTES + 1);
    return key.size() == int(crypto_secretbox_KEYBYTES) ? key : QByteArray();
}

// Writes a fresh key beside the target with mode 0600 and renames it into place.
QByteArray createKey()
{
    const QString path = keyPath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return {};
    QByteArray key(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
    randombytes_buf(key.data(), size_t(key.size()));
    const QByteArray temp = QFile::encodeName(path + QStringLiteral(".new"));
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return {};
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    const bool written = ::write(fd, key.constData(), size_t(key.size())) == key.size();
    const bool closed = ::close(fd) == 0;
    const QByteArray target = QFile::encodeName(path);
    // A key that another process has just made wins; only an unusable one is replaced.
    const bool placed = written && closed
        && (QFile::exists(path) ? std::rename(temp.constData(), target.constData()) == 0
                                : ::link(temp.constData(), target.constData()) == 0);
    ::unlink(temp.constData());
    if (!placed)
        return readKey();
    return key;
}

QByteArray keyForWriting()
{
    QByteArray key = readKey();
    return key.isEmpty() ? createKey() : key;
}

const auto base64Options = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

} // namespace

QString keyPath()
{
    return SettingsStore::configFolder() + QStringLiteral("/key");
}

bool isProtected(const QString &stored)
{
    return stored.startsWith(prefix);
}

QString protect(const QString &password)
{
    if (password.isEmpty() || !sodiumReady())
        return {};
    const QByteArray key = keyForWriting();
    if (key.isEmpty())
        return {};
    const QByteArray clear = password.toUtf8();
    QByteArray box(int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + clear.size(), Qt::Uninitialized);
    auto *nonce = reinterpret_cast<unsigned char *>(box.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char *>(clear.constData()),
                          size_t(clear.size()), nonce, reinterpret_cast<const unsigned char *>(key.constData()));
    return prefix + QString::fromLatin1(box.toBase64(base64Options));
}

QString reveal(const QString &stored)
{
    if (!isProtected(stored))
        return stored;
    if (!sodiumReady())
        return {};
    const auto decoded = QByteArray::fromBase64Encoding(stored.mid(prefix.size()).toLatin1(),
                                                        base64Options | QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray key = readKey();
    const QByteArray &box = decoded.decoded;
    const int overhead = int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES);
    if (!decoded || key.isEmpty() || box.size() < overhead)
        return {};
    const auto *nonce = reinterpret_cast<const unsigned char *>(box.constData());
    QByteArray clear(box.size() - overhead, Qt::Uninitialized);
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(clear.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   size_t(box.size()) - crypto_secretbox_NONCEBYTES, nonce,
                                   reinterpret_cast<const unsigned char *>(key.constData()))
        != 0)
        return {};
    return QString::fromUtf8(clear);
}

} // namespace ProtectedPassword

namespace SettingsStore {

QString getPassword(const QString &section, const QString &key)
{
    return ProtectedPassword::reveal(get(section, key));
}

void setPassword(const QString &section, const QString &key, const QString &password)
{
    set(section, key, ProtectedPassword::protect(password));
}

} // namespace SettingsStore
