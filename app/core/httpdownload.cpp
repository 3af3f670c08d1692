#include "httpdownload.h"

#include "app/core/curlerrors.h"
#include "app/core/curlwait.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

#include <curl/curl.h>

#include <atomic>

namespace HttpDownload {

namespace {

Limits currentLimits;

bool curlReady()
{
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

struct Sink {
    QSaveFile *file = nullptr;
    qint64 maxBytes = 0;
    std::atomic<qint64> received{0};
    bool tooLarge = false;
    bool writeFailed = false;
    const CurlWait *wait = nullptr;
};

size_t writeBody(char *data, size_t size, size_t count, void *user)
{
    auto *sink = static_cast<Sink *>(user);
    const qint64 length = qint64(size * count);
    if (sink->wait && sink->wait->cancelled())
        return 0;
    if (sink->received + length > sink->maxBytes) {
        sink->tooLarge = true;
        return 0; // ends the transfer
    }
    if (sink->file->write(data, length) != length) {
        sink->writeFailed = true;
        return 0;
    }
    sink->received += length;
    return size * count;
}

QString megabytes(qint64 bytes)
{
    const qint64 mb = bytes / (1024 * 1024);
    if (mb >= 1 && bytes % (1024 * 1024) == 0)
        return QStringLiteral("%1 MB").arg(mb);
    return QStringLiteral("%1 Byte").arg(bytes);
}

Error writeError(const QSaveFile &file, const QString &targetPath)
{
    return Error(Error::causeOfFileError(file.error()), QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2")
                                                            .arg(QDir::toNativeSeparators(targetPath), file.errorString()));
}

Error curlError(CURLcode code, const QUrl &url, const Limits &limits, long status, const QString &detail = QString())
{
    switch (code) {
    case CURLE_HTTP_RETURNED_ERROR:
        return Error(Error::Cause::Server, QStringLiteral("Der Server meldet den Fehler %1 für die Adresse %2.")
                                               .arg(status)
                                               .arg(url.toDisplayString()));
    case CURLE_COULDNT_RESOLVE_HOST:
        return Error(Error::Cause::ConnectionFailed, QStringLiteral("Der Server %1 ist nicht bekannt.").arg(url.host()));
    case CURLE_COULDNT_CONNECT:
        return Error(Error::Cause::ConnectionFailed, QStringLiteral("Keine Verbindung zum Server %1 möglich.").arg(url.host()));
    case CURLE_OPERATION_TIMEDOUT:
        return Error(Error::Cause::ConnectionFailed,
                     QStringLiteral("Der Server %1 antwortet nicht oder sendet keine Daten mehr.").arg(url.host()));
    case CURLE_FILESIZE_EXCEEDED:
        return Error(Error::Cause::Refused,
                     QStringLiteral("Die Datei ist größer als %1 und wird nicht geladen.").arg(megabytes(limits.maxBytes)));
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_TOO_MANY_REDIRECTS:
        return Error(Error::Cause::Refused, QStringLiteral("Die Adresse %1 leitet zu einer Adresse weiter, die nicht geladen wird.")
                                                .arg(url.toDisplayString()));
    default:
        return Error(Error::Cause::Other, QStringLiteral("Der Download von %1 ist fehlgeschlagen: %2")
                                              .arg(url.toDisplayString(), CurlErrors::describe(int(code), detail, {url.host(), 0})));
    }
}

} // namespace

void setLimits(const Limits &limits)
{
    currentLimits = limits;
}

Limits limits()
{
    return currentLimits;
}

Result downloadToFile(const QString &address, const QString &targetPath, const Watch &watch)
{
    const Limits bounds = currentLimits;
    const QUrl url(address.trimmed());
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        return Error(Error::Cause::Refused,
                     QStringLiteral("Die Adresse \"%1\" ist keine gültige http- oder https-Adresse.").arg(address));
    }
    if (!curlReady())
        return Error(Error::Cause::Other, QStringLiteral("Der Download kann nicht gestartet werden."));

    QDir().mkpath(QFileInfo(targetPath).absolutePath());
    QSaveFile file(targetPath);
    if (!file.open(QIODevice::WriteOnly))
        return writeError(file, targetPath);

    CURL *curl = curl_easy_init();
    CURLM *multi = curl_multi_init();
    if (!curl || !multi) {
        curl_easy_cleanup(curl);
        curl_multi_cleanup(multi);
        file.cancelWriting();
        return Error(Error::Cause::Other, QStringLiteral("Der Download kann nicht gestartet werden."));
    }
    Sink sink;
    sink.file = &file;
    sink.maxBytes = bounds.maxBytes;
    const QByteArray encoded = url.toEncoded();
    curl_easy_setopt(curl, CURLOPT_URL, encoded.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    // Refused early when the server announces the size; the write callback bounds the rest.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(bounds.maxBytes));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(bounds.connectSeconds));
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(bounds.stallSeconds));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(bounds.totalSeconds));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Kuriando/" KURIANDO_VERSION);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);

    // The body is written on the worker; the caller's watch runs on its own thread and may end the wait.
    CurlWait wait;
    sink.wait = &wait;
    const CURLcode code = wait.perform(multi, curl, [&] {
        if (watch && !wait.cancelled() && !watch(sink.received.load()))
            wait.cancel();
    });
    // The watch sees the last count too, however short the download was.
    if (watch && !wait.cancelled() && code == CURLE_OK)
        watch(sink.received.load());
    long httpStatus = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &httpStatus);
    curl_easy_cleanup(curl);
    curl_multi_cleanup(multi);

    if (code != CURLE_OK) {
        const Error failure = wait.cancelled() ? Error(Error::Cause::Cancelled, QStringLiteral("Download abgebrochen."))
            : sink.tooLarge   ? curlError(CURLE_FILESIZE_EXCEEDED, url, bounds, httpStatus)
            : sink.writeFailed ? writeError(file, targetPath)
                               : curlError(code, url, bounds, httpStatus, QString::fromUtf8(errorBuffer));
        file.cancelWriting();
        return failure;
    }
    // The sync to the disk waits on the worker as well.
    bool committed = false;
    CurlWait().run([&] { committed = file.commit(); });
    if (!committed)
        return writeError(file, targetPath);
    return httpStatus;
}

} // namespace HttpDownload
