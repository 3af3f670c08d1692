#include "app/ftplib/ftplib.h"

#include "app/core/curlerrors.h"
#include "app/core/curlwait.h"
#include "app/core/textfile.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QUrl>

#include <curl/curl.h>

#include <poll.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

size_t discardBody(char *, size_t size, size_t count, void *)
{
    return size * count;
}

struct Reply {
    int code = 0;
    QString text;
};

struct Connection {
    CURL *curl = nullptr;
    // Holds the control connection between operations (libcurl keeps connections in the multi handle's cache).
    CURLM *multi = nullptr;
    QString host;
    int port = 21;
    QByteArray user;
    QByteArray password;
    // Absolute remote folder, without trailing "/" except for the root.
    QString folder = QStringLiteral("/");
    bool busy = false;
    bool quitAfterTransfer = false;
    // The control connection's socket as the last operation left it.
    curl_socket_t controlSocket = CURL_SOCKET_BAD;
    // The last operation ended because it was cancelled.
    bool cancelled = false;
    bool active = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    QList<Reply> replies;
    int multiCode = 0;
    QString multiText;
    // Listed names that are not UTF-8, by absolute path as shown: they go back to the server in the bytes it listed.
    QHash<QString, QByteArray> rawNames;
    // A server that lists such names gets new names in the same older form, where it can hold them.
    bool singleByteNames = false;
    // Lines for the caller's log that no reply carries (a connection opened again).
    QStringList notices;
    // The next operation opens a new connection.
    bool freshConnection = false;

    ~Connection()
    {
        if (curl) {
            // The transfer that these pointed at is gone; closing only sends QUIT.
            curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 1L);
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discardBody);
            curl_easy_cleanup(curl);
        }
        if (multi)
            curl_multi_cleanup(multi);
        password.fill('\0');
    }
};

struct Transfer {
    Connection *connection = nullptr;
    const FtpNotify *notify = nullptr;
    qint64 total = 0;
    qint64 done = 0;
    bool upload = false;
    int lastNotifiedPercent = -1;
    // The wait that runs the transfer; its callbacks run on the wait's worker.
    CurlWait *wait = nullptr;
    // Upload source, with CR LF turned into LF for text mode (libcurl turns every LF into CR LF).
    QFile *source = nullptr;
    bool text = false;
    // Download target: a file or a buffer.
    QSaveFile *target = nullptr;
    QByteArray *buffer = nullptr;
    QString localError;
};

std::map<int, std::unique_ptr<Connection>> connections;
int nextHandle = 1;
int lastCode = 0;
QString lastMessage;
std::atomic<int> lastProgress{0};
std::atomic<qint64> lastDone{0};
std::atomic<qint64> lastTotal{0};
bool lastCancelled = false;
FtpLib::TransferEnd lastTransferEnd;
// The one operation running now, whatever its connection: a call from the event loop meanwhile is refused.
Connection *runningConnection = nullptr;
CurlWait *runningWait = nullptr;
int connectTimeoutSeconds = 30;
int replyTimeoutSeconds = 30;

constexpr long downloadBufferSize = 512 * 1024;
constexpr long uploadBufferSize = 128 * 1024;

bool curlReady()
{
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

void setStatus(int code, const QString &message)
{
    lastCode = code;
    lastMessage = message;
    lastCancelled = false;
}

void setStatus(const Reply &reply)
{
    setStatus(reply.code, reply.text);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// libcurl hands every line the server sends on the control connection to the header callback, and a few
// lines of its own for file information; only replies are kept, multi-line replies as one.
void takeReplyLine(Connection &c, QByteArray line)
{
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    const bool coded = line.size() >= 3 && isDigit(line[0]) && isDigit(line[1]) && isDigit(line[2])
        && (line.size() == 3 || line[3] == ' ' || line[3] == '-');
    const int code = coded ? line.left(3).toInt() : 0;
    const QString text = TextFile::decode(coded ? line.mid(4) : line);
    if (c.multiCode == 0) {
        if (!coded)
            return;
        if (line.size() > 3 && line[3] == '-') {
            c.multiCode = code;
            c.multiText = text;
        } else {
            c.replies.append({code, text});
        }
        return;
    }
    if (coded && code == c.multiCode && (line.size() == 3 || line[3] == ' ')) {
        c.replies.append({code, c.multiText + QStringLiteral("\r\n") + text});
        c.multiCode = 0;
        c.multiText.clear();
        return;
    }
    c.multiText += QStringLiteral("\r\n") + (coded && code == c.multiCode ? text : TextFile::decode(line));
}

size_t onHeader(char *data, size_t size, size_t count, void *user)
{
    takeReplyLine(*static_cast<Connection *>(user), QByteArray(data, qsizetype(size * count)));
    return size * count;
}

size_t onWrite(char *data, size_t size, size_t count, void *user)
{
    auto &t = *static_cast<Transfer *>(user);
    // One call of libcurl may read many buffers in a row: a cancel ends it here, not only between calls.
    if (t.wait && t.wait->cancelled())
        return 0;
    const qsizetype length = qsizetype(size * count);
    if (t.target) {
        if (t.target->write(data, length) != length) {
            t.localError = t.target->errorString();
            return 0;
        }
    } else if (t.buffer) {
        t.buffer->append(data, length);
    }
    t.done += length;
    return size * count;
}

size_t onRead(char *data, size_t size, size_t count, void *user)
{
    auto &t = *static_cast<Transfer *>(user);
    if (t.wait && t.wait->cancelled())
        return CURL_READFUNC_ABORT;
    const qint64 room = qint64(size * count);
    if (!t.text) {
        const qint64 n = t.source->read(data, room);
        if (n < 0) {
            t.localError = t.source->errorString();
            return CURL_READFUNC_ABORT;
        }
        t.done += n;
        return size_t(n);
    }
    // Text mode: every CR LF becomes LF in place, a run at a time (libcurl turns the LF into CR LF again). A CR that
    // ends the chunk looks at the next byte of the file to see whether an LF follows.
    const qint64 n = t.source->read(data, room);
    if (n < 0) {
        t.localError = t.source->errorString();
        return CURL_READFUNC_ABORT;
    }
    t.done += n;
    const char *src = data;
    const char *const end = data + n;
    char *out = data;
    while (src < end) {
        const char *cr = static_cast<const char *>(std::memchr(src, '\r', size_t(end - src)));
        const char *runEnd = cr ? cr : end;
        if (out != src)
            std::memmove(out, src, size_t(runEnd - src));
        out += runEnd - src;
        if (!cr)
            break;
        bool lineEnd = false;
        if (cr + 1 < end) {
            lineEnd = cr[1] == '\n';
        } else {
            char next = 0;
            const qint64 peeked = t.source->peek(&next, 1);
            if (peeked < 0) {
                t.localError = t.source->errorString();
                return CURL_READFUNC_ABORT;
            }
            lineEnd = peeked == 1 && next == '\n';
        }
        if (!lineEnd)
            *out++ = '\r';
        src = cr + 1;
    }
    // A chunk of a lone CR before an LF gives nothing; nothing would read as the file's end.
    if (out == data && n > 0)
        return onRead(data, size, count, user);
    return size_t(out - data);
}

int percentOf(qint64 done, qint64 total)
{
    if (total <= 0)
        return 0;
    return int(std::clamp<qint64>(done * 100 / total, 0, 100));
}

int onProgress(void *user, curl_off_t downloadTotal, curl_off_t downloadNow, curl_off_t, curl_off_t)
{
    // On the worker: the caller's notify runs on its own thread, asked for here at each percent step.
    auto &t = *static_cast<Transfer *>(user);
    if (t.wait && t.wait->cancelled())
        return 1;
    const qint64 total = t.upload || t.total > 0 ? t.total : qint64(downloadTotal);
    const qint64 done = t.upload ? t.done : qint64(downloadNow);
    const int percent = percentOf(done, total);
    lastProgress = percent;
    lastDone = done;
    lastTotal = total;
    if (percent != t.lastNotifiedPercent) {
        const bool first = t.lastNotifiedPercent < 0;
        t.lastNotifiedPercent = percent;
        // The first signal is seen while the transfer still runs, as a caller that cancels from it expects.
        if (t.wait && first)
            t.wait->pokeAndWait(200);
        else if (t.wait)
            t.wait->poke();
    }
    return 0;
}

/** A path as the server's bytes: each part that a listing showed in other bytes than UTF-8 gets those again.
 *  base is the absolute folder a relative path starts from. */
QByteArray serverBytes(const Connection &c, const QString &base, const QString &path)
{
    if (!c.singleByteNames)
        return path.toUtf8();
    QString shown = path.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : base;
    QByteArray out;
    const QStringList parts = path.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out += '/';
        const QString &part = parts.at(i);
        if (part.isEmpty())
            continue;
        shown = QDir::cleanPath((shown.endsWith(QLatin1Char('/')) ? shown : shown + QLatin1Char('/')) + part);
        const auto raw = c.rawNames.constFind(shown);
        if (raw != c.rawNames.cend()) {
            out += *raw;
            continue;
        }
        bool lossless = false;
        const QByteArray singleByte = c.singleByteNames ? TextFile::encodeWindows1252(part, &lossless) : QByteArray();
        out += lossless ? singleByte : part.toUtf8();
    }
    return out;
}

QString encodedPath(const Connection &c, const QString &absolutePath)
{
    // Every byte but the unreserved ones and "/" is encoded, so that libcurl neither tidies "../" away
    // nor reads ";type=" out of a name. The leading "/" becomes %2F: the path is absolute on the server.
    QString out = QStringLiteral("%2F");
    for (const char ch : serverBytes(c, QStringLiteral("/"), absolutePath.mid(1))) {
        const auto b = uchar(ch);
        const bool keep = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-'
            || b == '.' || b == '_' || b == '~' || b == '/';
        if (keep)
            out += QLatin1Char(char(b));
        else
            out += QStringLiteral("%%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

QString baseUrl(const Connection &c)
{
    const QString host = c.host.contains(QLatin1Char(':')) && !c.host.startsWith(QLatin1Char('['))
        ? QLatin1Char('[') + c.host + QLatin1Char(']')
        : c.host;
    return QStringLiteral("ftp://%1:%2/").arg(host).arg(c.port);
}

QString withTrailingSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString folderUrl(const Connection &c, const QString &folder)
{
    return baseUrl(c) + encodedPath(c, withTrailingSlash(folder));
}

// A name without folder lies in the tracked folder; an absolute one stands for itself.
QString absoluteRemotePath(const Connection &c, const QString &path)
{
    return path.startsWith(QLatin1Char('/')) ? path : withTrailingSlash(c.folder) + path;
}

QString fileUrl(const Connection &c, const QString &path)
{
    return baseUrl(c) + encodedPath(c, absoluteRemotePath(c, path));
}

void applyBaseOptions(Connection &c, const QString &url)
{
    CURL *h = c.curl;
    curl_easy_reset(h);
    curl_easy_setopt(h, CURLOPT_URL, url.toUtf8().constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(h, CURLOPT_USERNAME, c.user.constData());
    curl_easy_setopt(h, CURLOPT_PASSWORD, c.password.constData());
    curl_easy_setopt(h, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, long(connectTimeoutSeconds));
    curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(replyTimeoutSeconds));
    // A data connection that stalls ends the transfer after the reply timeout as well.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, long(replyTimeoutSeconds));
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_TCP_KEEPALIVE, 1L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, c.errorBuffer);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &c);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, discardBody);
    curl_easy_setopt(h, CURLOPT_BUFFERSIZE, downloadBufferSize);
    curl_easy_setopt(h, CURLOPT_UPLOAD_BUFFERSIZE, uploadBufferSize);
    if (c.active)
        curl_easy_setopt(h, CURLOPT_FTPPORT, "-");
    if (c.freshConnection)
        curl_easy_setopt(h, CURLOPT_FRESH_CONNECT, 1L);
}

void closeQuitConnections(const Connection *keep);

// Runs the prepared handle on a worker while the caller's event loop goes on; the transfer's notify runs on the
// calling thread meanwhile. Only this operation runs until it returns.
CURLcode performOnce(Connection &c, Transfer *t = nullptr)
{
    c.replies.clear();
    c.multiCode = 0;
    c.multiText.clear();
    c.errorBuffer[0] = '\0';
    CurlWait wait;
    if (t)
        t->wait = &wait;
    c.busy = true;
    runningConnection = &c;
    runningWait = &wait;
    const auto tick = [t, &wait] {
        if (t && t->notify && *t->notify && !wait.cancelled())
            (*t->notify)();
    };
    const CURLcode result = wait.perform(c.multi, c.curl, tick);
    c.cancelled = result != CURLE_OK && wait.cancelled();
    c.controlSocket = wait.activeSocket();
    runningWait = nullptr;
    if (t)
        t->wait = nullptr;
    // Connections quit meanwhile close now, while this one still counts as running.
    closeQuitConnections(&c);
    runningConnection = nullptr;
    c.busy = false;
    if (c.freshConnection) {
        c.freshConnection = false;
        curl_easy_setopt(c.curl, CURLOPT_FRESH_CONNECT, 0L);
    }
    return result;
}

// The connection broke off or went silent: the server refused nothing.
bool lineLost(CURLcode result)
{
    switch (result) {
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_PARTIAL_FILE:
    case CURLE_FTP_ACCEPT_TIMEOUT:
        return true;
    default:
        return false;
    }
}

// A held connection that the server closed while it waited for the next command (an idle timeout: 421, or the
// line simply gone) fails on its first command, before anything moved. The reply that says so, if any.
std::optional<Reply> closedWhileIdle(Connection &c, CURLcode result)
{
    if (result == CURLE_OK || result == CURLE_ABORTED_BY_CALLBACK)
        return std::nullopt;
    long connects = 0;
    curl_off_t sent = 0;
    curl_off_t received = 0;
    curl_easy_getinfo(c.curl, CURLINFO_NUM_CONNECTS, &connects);
    curl_easy_getinfo(c.curl, CURLINFO_SIZE_UPLOAD_T, &sent);
    curl_easy_getinfo(c.curl, CURLINFO_SIZE_DOWNLOAD_T, &received);
    if (connects != 0 || sent > 0 || received > 0)
        return std::nullopt;
    // Only the first command's reply tells of the idle close: a later 421 comes after commands that went through.
    if (!c.replies.isEmpty() && c.replies.first().code == 421)
        return c.replies.first();
    const bool lineGone = result == CURLE_GOT_NOTHING || result == CURLE_RECV_ERROR || result == CURLE_SEND_ERROR;
    if (c.replies.isEmpty() && lineGone)
        return Reply{0, QStringLiteral("Verbindung unterbrochen")};
    return std::nullopt;
}

// One operation; when the server had closed the held connection for idleness, libcurl opens it again with the stored
// account and the operation runs once more (restart puts its transfer back to the start). The log is told.
CURLcode perform(Connection &c, Transfer *t = nullptr, const std::function<void()> &restart = {})
{
    const CURLcode result = performOnce(c, t);
    // A cancelled operation is not run again.
    if (c.cancelled)
        return result;
    const std::optional<Reply> closed = closedWhileIdle(c, result);
    if (!closed)
        return result;
    const QString reason = closed->code > 0 ? QString::number(closed->code) + QLatin1Char(' ') + closed->text : closed->text;
    c.notices.append(QStringLiteral("Der Server hatte die Verbindung getrennt (%1). Sie wird neu aufgebaut und der "
                                    "Befehl wiederholt.")
                         .arg(reason.trimmed()));
    if (restart)
        restart();
    return performOnce(c, t);
}

// Failures that the server's last reply explains; for all others the code is 0 and the text German.
bool replyExplains(CURLcode result)
{
    switch (result) {
    case CURLE_LOGIN_DENIED:
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_REMOTE_DISK_FULL:
    case CURLE_REMOTE_FILE_EXISTS:
    case CURLE_UPLOAD_FAILED:
    case CURLE_QUOTE_ERROR:
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_FTP_COULDNT_SET_TYPE:
    case CURLE_FTP_COULDNT_USE_REST:
    case CURLE_FTP_WEIRD_PASS_REPLY:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
    case CURLE_FTP_PORT_FAILED:
    case CURLE_FTP_PRET_FAILED:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_BAD_DOWNLOAD_RESUME:
        return true;
    default:
        return false;
    }
}

QString curlFailureText(const Connection &c, CURLcode result)
{
    return CurlErrors::describe(int(result), QString::fromUtf8(c.errorBuffer), {c.host, c.port});
}

void reportFailure(const Connection &c, CURLcode result)
{
    if (c.cancelled) {
        setStatus(0, curlFailureText(c, CURLE_ABORTED_BY_CALLBACK));
        lastCancelled = true;
        return;
    }
    // A refusal that the server sent last (greeting, login, command) explains the failure better than libcurl's
    // code; an earlier one that libcurl went past (EPSV, SIZE) does not.
    if (!c.replies.isEmpty() && c.replies.last().code >= 400)
        setStatus(c.replies.last());
    else if (replyExplains(result) && !c.replies.isEmpty())
        setStatus(c.replies.last());
    else
        setStatus(0, curlFailureText(c, result));
}

void refuse(const QString &message)
{
    setStatus(0, message);
}

QString transferRunningText()
{
    return QStringLiteral("Es läuft gerade eine Übertragung. Bitte warten Sie, bis sie beendet ist.");
}

// The connection for an operation, or null with a German status when there is none or it is busy.
Connection *usable(int handle)
{
    const auto it = connections.find(handle);
    if (it == connections.end() || !it->second) {
        refuse(QStringLiteral("Keine Verbindung zum Server (ungültige Verbindungsnummer %1).").arg(handle));
        return nullptr;
    }
    if (it->second->busy) {
        refuse(QStringLiteral("Auf dieser Verbindung läuft gerade eine Übertragung. Bitte warten Sie, bis sie beendet ist."));
        return nullptr;
    }
    // An operation on another connection waits in the caller's event loop: no call may nest in it.
    if (runningConnection) {
        refuse(transferRunningText());
        return nullptr;
    }
    return it->second.get();
}

bool hasLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')) || text.contains(QChar(0));
}

struct QuoteList {
    curl_slist *list = nullptr;
    ~QuoteList() { curl_slist_free_all(list); }
    void add(const QByteArray &command) { list = curl_slist_append(list, ("*" + command).constData()); }
};

// Sends plain commands after libcurl has moved into the folder (and logged in again if it had to);
// gives their replies in order, or nothing (status set) when the connection failed.
std::optional<QList<Reply>> runCommands(Connection &c, const QString &folder, const QList<QByteArray> &commands)
{
    applyBaseOptions(c, folderUrl(c, folder));
    QuoteList quote;
    for (const QByteArray &command : commands)
        quote.add(command);
    curl_easy_setopt(c.curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(c.curl, CURLOPT_POSTQUOTE, quote.list);
    const CURLcode result = perform(c);
    if (result != CURLE_OK) {
        reportFailure(c, result);
        return std::nullopt;
    }
    if (c.replies.size() < commands.size()) {
        refuse(QStringLiteral("Der Server hat nicht auf jeden Befehl geantwortet."));
        return std::nullopt;
    }
    return c.replies.mid(c.replies.size() - commands.size());
}

// The folder of a 257 reply: the text between the first quote and its closing quote, "" standing for one quote.
std::optional<QString> folderOfPwdReply(const Reply &reply)
{
    if (reply.code != 257)
        return std::nullopt;
    const QString &t = reply.text;
    const qsizetype start = t.indexOf(QLatin1Char('"'));
    if (start < 0)
        return std::nullopt;
    QString folder;
    for (qsizetype i = start + 1; i < t.size(); ++i) {
        if (t[i] == QLatin1Char('"')) {
            if (i + 1 < t.size() && t[i + 1] == QLatin1Char('"')) {
                folder += QLatin1Char('"');
                ++i;
                continue;
            }
            if (!folder.startsWith(QLatin1Char('/')))
                return std::nullopt;
            return folder;
        }
        folder += t[i];
    }
    return std::nullopt;
}

bool isSuccess(int code)
{
    return code >= 200 && code < 300;
}

// CWD or CDUP with the tracked folder following the server's PWD answer; gives the reply code of the change.
int changeFolder(Connection &c, const QString &command, const QString &argument)
{
    // An absolute target is reached from the root, so a tracked folder that vanished cannot block the way out.
    const bool absolute = argument.startsWith(QLatin1Char('/'));
    const QString start = absolute ? QStringLiteral("/") : c.folder;
    const QByteArray line = argument.isEmpty() ? command.toUtf8()
                                               : command.toUtf8() + ' ' + serverBytes(c, start, argument);
    const auto replies = runCommands(c, start, {line, QByteArrayLiteral("PWD")});
    if (!replies)
        return 0;
    const Reply &change = replies->at(0);
    if (isSuccess(change.code)) {
        if (const auto folder = folderOfPwdReply(replies->at(1))) {
            c.folder = *folder;
        } else {
            const QString up = command == QLatin1String("CDUP") ? QStringLiteral("..") : argument;
            c.folder = QDir::cleanPath(absolute ? argument : withTrailingSlash(start) + up);
        }
    }
    setStatus(change);
    return change.code;
}

int oneCommand(int handle, const QString &verb, const QString &name)
{
    Connection *c = usable(handle);
    if (!c)
        return 0;
    if (name.isEmpty() || hasLineBreak(name)) {
        refuse(QStringLiteral("Ungültiger Name: \"%1\".").arg(name));
        return 0;
    }
    const auto replies = runCommands(*c, c->folder, {verb.toUtf8() + ' ' + serverBytes(*c, c->folder, name)});
    if (!replies)
        return 0;
    setStatus(replies->at(0));
    return isSuccess(replies->at(0).code) ? 1 : 0;
}

// The handles quit during an operation go once it is over. Closing may say goodbye to the server, so it runs on a
// worker as well; keep is the connection whose caller still holds it.
void closeQuitConnections(const Connection *keep)
{
    std::vector<std::unique_ptr<Connection>> closing;
    for (auto it = connections.begin(); it != connections.end();) {
        if (it->second && it->second->quitAfterTransfer && !it->second->busy && it->second.get() != keep) {
            closing.push_back(std::move(it->second));
            it = connections.erase(it);
        } else {
            ++it;
        }
    }
    if (!closing.empty())
        CurlWait().run([&closing] { closing.clear(); });
}

// After a transfer: the handles the caller quit meanwhile go now, its own included.
void finishTransfer()
{
    if (!runningConnection)
        closeQuitConnections(nullptr);
}

std::optional<QList<QByteArray>> listing(int handle)
{
    Connection *c = usable(handle);
    if (!c)
        return std::nullopt;
    QByteArray body;
    Transfer t;
    t.buffer = &body;
    applyBaseOptions(*c, folderUrl(*c, c->folder));
    curl_easy_setopt(c->curl, CURLOPT_WRITEFUNCTION, onWrite);
    curl_easy_setopt(c->curl, CURLOPT_WRITEDATA, &t);
    const CURLcode result = perform(*c, &t, [&body] { body.clear(); });
    if (result != CURLE_OK) {
        reportFailure(*c, result);
        return std::nullopt;
    }
    if (!c->replies.isEmpty())
        setStatus(c->replies.last());
    QList<QByteArray> lines = body.split('\n');
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

bool isDotEntry(const QString &line)
{
    const QString name = FTPFileParseName(line);
    return name == QLatin1String(".") || name == QLatin1String("..");
}

int listLines(int handle, QStringList &lines, bool folders, int capacity)
{
    lines.clear();
    const auto all = listing(handle);
    if (!all)
        return -1;
    Connection &c = *connections.at(handle);
    for (const QByteArray &raw : *all) {
        if (raw.trimmed().isEmpty() || raw.startsWith("total "))
            continue;
        const QString line = TextFile::decode(raw);
        const bool ascii = std::all_of(raw.cbegin(), raw.cend(), [](char ch) { return uchar(ch) < 0x80; });
        if (!ascii) {
            // The name as the user sees it stands for the bytes the server listed: on a server that also lists
            // single-byte names, a UTF-8 one must not be sent back in the single-byte form.
            const QByteArray rawName = FTPFileParseName(QString::fromLatin1(raw)).toLatin1();
            c.rawNames.insert(withTrailingSlash(c.folder) + FTPFileParseName(line), rawName);
            if (line != QString::fromUtf8(raw))
                c.singleByteNames = true;
        }
        if (line.startsWith(QLatin1Char('d')) != folders || isDotEntry(line))
            continue;
        if (lines.size() >= capacity)
            break;
        lines.append(line);
    }
    return int(lines.size()) - 1;
}

bool validMode(int mode)
{
    if (mode == FtpModeText || mode == FtpModeBinary)
        return true;
    refuse(QStringLiteral("Ungültige Übertragungsart %1 (1 = Text, 2 = Binär).").arg(mode));
    return false;
}

// Runs a prepared transfer with progress; true when it completed.
bool runTransfer(Connection &c, Transfer &t)
{
    lastProgress = 0;
    lastDone = 0;
    lastTotal = 0;
    t.connection = &c;
    curl_easy_setopt(c.curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c.curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(c.curl, CURLOPT_XFERINFODATA, &t);
    lastTransferEnd = {};
    const CURLcode result = perform(c, &t, [&t] {
        // Nothing had moved; the source is read from its start again.
        if (t.source)
            t.source->seek(0);
        if (t.buffer)
            t.buffer->clear();
        t.done = 0;
        t.lastNotifiedPercent = -1;
    });
    curl_off_t moved = 0;
    curl_easy_getinfo(c.curl, t.upload ? CURLINFO_SIZE_UPLOAD_T : CURLINFO_SIZE_DOWNLOAD_T, &moved);
    lastTransferEnd.bytes = qint64(moved);
    lastTransferEnd.cancelled = c.cancelled;
    // A refusal the server sent last (552 for a full disk) is no lost line, whatever libcurl made of it.
    const bool refused = !c.replies.isEmpty() && c.replies.last().code >= 400 && c.replies.last().code != 421
                         && c.replies.last().code != 426;
    lastTransferEnd.lineLost = !c.cancelled && t.localError.isEmpty() && !refused && lineLost(result);
    if (result != CURLE_OK) {
        if (!c.cancelled && !t.localError.isEmpty() && (result == CURLE_WRITE_ERROR || result == CURLE_READ_ERROR
                                        || result == CURLE_ABORTED_BY_CALLBACK))
            refuse(QStringLiteral("Fehler bei der lokalen Datei: %1").arg(t.localError));
        else
            reportFailure(c, result);
        return false;
    }
    lastProgress = 100;
    lastDone = t.done;
    if (t.notify && *t.notify) {
        // The last signal still belongs to the transfer: the handle stays busy for it.
        runningConnection = &c;
        c.busy = true;
        (*t.notify)();
        c.busy = false;
        runningConnection = nullptr;
    }
    // The transfer's own reply is the last one, whatever the callback was refused meanwhile.
    if (!c.replies.isEmpty())
        setStatus(c.replies.last());
    return true;
}

std::optional<QByteArray> download(int handle, const FtpNotify &notify, const QString &remoteName, int mode,
                                   QSaveFile *target)
{
    QByteArray bytes;
    Transfer t;
    t.notify = &notify;
    t.target = target;
    t.buffer = target ? nullptr : &bytes;
    Connection *c = usable(handle);
    if (!c)
        return std::nullopt;
    applyBaseOptions(*c, fileUrl(*c, remoteName));
    curl_easy_setopt(c->curl, CURLOPT_TRANSFERTEXT, mode == FtpModeText ? 1L : 0L);
    curl_easy_setopt(c->curl, CURLOPT_WRITEFUNCTION, onWrite);
    curl_easy_setopt(c->curl, CURLOPT_WRITEDATA, &t);
    const bool ok = runTransfer(*c, t);
    finishTransfer();
    if (!ok)
        return std::nullopt;
    return bytes;
}

bool badListedName(const QString &name)
{
    return name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".") || name == QLatin1String("..")
        || hasLineBreak(name);
}

QString badNameText(const QString &name)
{
    return QStringLiteral("Der Dateiname \"%1\" ist nicht zulässig: Er darf weder \"/\" enthalten noch \".\" oder \"..\" sein.")
        .arg(name);
}

} // namespace

int FTPConnect(const QString &host, const QString &user, const QString &password, int port)
{
    if (runningConnection) {
        refuse(transferRunningText());
        return 0;
    }
    closeQuitConnections(nullptr);
    lastProgress = 0;
    if (!curlReady()) {
        refuse(QStringLiteral("Die FTP-Bibliothek konnte nicht geladen werden."));
        return 0;
    }
    static const QString forbidden = QStringLiteral(" /\\@?#%");
    const QString name = host.trimmed();
    if (name.isEmpty() || std::any_of(name.begin(), name.end(), [](QChar ch) { return forbidden.contains(ch) || ch < QChar(32); })) {
        refuse(QStringLiteral("Ungültiger Servername: \"%1\".").arg(host));
        return 0;
    }
    if (port < 1 || port > 65535) {
        refuse(QStringLiteral("Ungültiger Port: %1.").arg(port));
        return 0;
    }
    if (hasLineBreak(user) || hasLineBreak(password)) {
        refuse(QStringLiteral("Benutzername und Passwort dürfen keinen Zeilenumbruch enthalten."));
        return 0;
    }
    auto c = std::make_unique<Connection>();
    c->curl = curl_easy_init();
    c->multi = curl_multi_init();
    if (!c->curl || !c->multi) {
        refuse(QStringLiteral("Die FTP-Bibliothek konnte nicht geladen werden."));
        return 0;
    }
    c->host = name;
    c->port = port;
    c->user = user.toUtf8();
    c->password = password.toUtf8();
    applyBaseOptions(*c, baseUrl(*c));
    QuoteList quote;
    quote.add(QByteArrayLiteral("PWD"));
    curl_easy_setopt(c->curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(c->curl, CURLOPT_POSTQUOTE, quote.list);
    const CURLcode result = performOnce(*c);
    if (result != CURLE_OK) {
        if (c->cancelled) {
            setStatus(0, QStringLiteral("Der Verbindungsaufbau wurde abgebrochen."));
            lastCancelled = true;
        } else {
            reportFailure(*c, result);
        }
        return 0;
    }
    if (!c->replies.isEmpty()) {
        if (const auto folder = folderOfPwdReply(c->replies.last()))
            c->folder = *folder;
    }
    const auto login = std::find_if(c->replies.cbegin(), c->replies.cend(), [](const Reply &r) { return r.code == 230; });
    if (login != c->replies.cend())
        setStatus(*login);
    else if (!c->replies.isEmpty())
        setStatus(c->replies.last());
    const int handle = nextHandle++;
    connections[handle] = std::move(c);
    return handle;
}

void FTPQuit(int handle)
{
    if (handle <= 0)
        return;
    const auto it = connections.find(handle);
    if (it == connections.end())
        return;
    if (it->second->busy || runningConnection) {
        // Closing talks to the server, which must not nest in the running operation; its own one stops.
        it->second->quitAfterTransfer = true;
        if (runningConnection == it->second.get() && runningWait)
            runningWait->cancel();
        return;
    }
    // The server's goodbye becomes the last reply, as every command's does. A line the server has closed (or is
    // closing: something waits to be read) is not opened again only to say goodbye; closing it is enough.
    std::unique_ptr<Connection> closing = std::move(it->second);
    connections.erase(it);
    Connection &c = *closing;
    CurlWait wait;
    c.busy = true;
    runningConnection = &c;
    runningWait = &wait;
    wait.run([&] {
        bool idle = false;
        if (c.controlSocket != CURL_SOCKET_BAD) {
            pollfd line{c.controlSocket, POLLIN, 0};
            idle = ::poll(&line, 1, 0) == 0;
        }
        c.replies.clear();
        if (idle) {
            applyBaseOptions(c, baseUrl(c));
            QuoteList quote;
            quote.add(QByteArrayLiteral("QUIT"));
            curl_easy_setopt(c.curl, CURLOPT_NOBODY, 1L);
            curl_easy_setopt(c.curl, CURLOPT_POSTQUOTE, quote.list);
            wait.drive(c.multi, c.curl);
            curl_easy_setopt(c.curl, CURLOPT_POSTQUOTE, nullptr);
        }
    });
    runningWait = nullptr;
    if (!c.replies.isEmpty() && c.replies.last().code == 221)
        setStatus(c.replies.last());
    // libcurl closes the connection (a QUIT to a line already closed goes nowhere).
    wait.run([&closing] { closing.reset(); });
    runningConnection = nullptr;
}

int FTPStatusCode()
{
    return lastCode;
}

QString FTPStatusMsg()
{
    return lastMessage;
}

int FTPSend(int handle, const QString &command)
{
    Connection *c = usable(handle);
    if (!c)
        return 0;
    if (hasLineBreak(command) || command.trimmed().isEmpty()) {
        refuse(QStringLiteral("Ungültiger Befehl: Er ist leer oder enthält einen Zeilenumbruch."));
        return 0;
    }
    const QString line = command.trimmed();
    const qsizetype blank = line.indexOf(QLatin1Char(' '));
    const QString verb = line.left(blank < 0 ? line.size() : blank).toUpper();
    const QString argument = blank < 0 ? QString() : line.mid(blank + 1);
    static const QStringList refused = {
        QStringLiteral("TYPE"), QStringLiteral("MODE"), QStringLiteral("STRU"), QStringLiteral("QUIT"),
        QStringLiteral("USER"), QStringLiteral("PASS"), QStringLiteral("ACCT"), QStringLiteral("REIN"),
        QStringLiteral("AUTH"), QStringLiteral("PBSZ"), QStringLiteral("PROT"), QStringLiteral("CCC"),
        QStringLiteral("PASV"), QStringLiteral("EPSV"), QStringLiteral("LPSV"), QStringLiteral("PORT"),
        QStringLiteral("EPRT"), QStringLiteral("LPRT"), QStringLiteral("REST"), QStringLiteral("ABOR"),
        QStringLiteral("RETR"), QStringLiteral("STOR"), QStringLiteral("STOU"), QStringLiteral("APPE"),
        QStringLiteral("LIST"), QStringLiteral("NLST"), QStringLiteral("MLSD"),
    };
    if (refused.contains(verb)) {
        refuse(QStringLiteral("Der Befehl %1 kann hier nicht gesendet werden.").arg(verb));
        return 0;
    }
    if (verb == QLatin1String("CWD") || verb == QLatin1String("XCWD"))
        return changeFolder(*c, QStringLiteral("CWD"), argument);
    if (verb == QLatin1String("CDUP") || verb == QLatin1String("XCUP"))
        return changeFolder(*c, QStringLiteral("CDUP"), QString());
    const auto replies = runCommands(*c, c->folder, {line.toUtf8()});
    if (!replies)
        return 0;
    setStatus(replies->at(0));
    return replies->at(0).code;
}

QString FTPCurDir(int handle)
{
    Connection *c = usable(handle);
    if (!c)
        return {};
    const auto replies = runCommands(*c, c->folder, {QByteArrayLiteral("PWD")});
    if (!replies)
        return {};
    setStatus(replies->at(0));
    const auto folder = folderOfPwdReply(replies->at(0));
    if (!folder)
        return {};
    c->folder = *folder;
    return *folder;
}

int FTPChangeDir(int handle, const QString &folder)
{
    Connection *c = usable(handle);
    if (!c)
        return 0;
    if (folder.isEmpty() || hasLineBreak(folder)) {
        refuse(QStringLiteral("Ungültiger Ordnername: \"%1\".").arg(folder));
        return 0;
    }
    return isSuccess(changeFolder(*c, QStringLiteral("CWD"), folder)) ? 1 : 0;
}

int FTPMakeDir(int handle, const QString &name)
{
    return oneCommand(handle, QStringLiteral("MKD"), name);
}

int FTPRemoveDir(int handle, const QString &name)
{
    return oneCommand(handle, QStringLiteral("RMD"), name);
}

int FTPFileDelete(int handle, const QString &name)
{
    return oneCommand(handle, QStringLiteral("DELE"), name);
}

int FTPFileRename(int handle, const QString &oldName, const QString &newName)
{
    return FtpLib::rename(handle, oldName, newName) == FtpLib::RenameResult::Renamed ? 1 : 0;
}

FtpLib::RenameResult FtpLib::rename(int handle, const QString &oldName, const QString &newName)
{
    Connection *c = usable(handle);
    if (!c)
        return RenameResult::Failed;
    if (oldName.isEmpty() || newName.isEmpty() || hasLineBreak(oldName) || hasLineBreak(newName)) {
        refuse(QStringLiteral("Ungültiger Name beim Umbenennen."));
        return RenameResult::Failed;
    }
    const auto replies = runCommands(*c, c->folder, {"RNFR " + serverBytes(*c, c->folder, oldName),
                                                     "RNTO " + serverBytes(*c, c->folder, newName)});
    if (!replies)
        return RenameResult::Failed;
    // A refused RNFR is the reply that explains the failure, not the RNTO refused after it.
    const Reply &from = replies->at(0);
    if (from.code != 350) {
        setStatus(from);
        return from.code >= 400 ? RenameResult::SourceRefused : RenameResult::Failed;
    }
    setStatus(replies->at(1));
    if (isSuccess(replies->at(1).code))
        return RenameResult::Renamed;
    return replies->at(1).code >= 400 ? RenameResult::TargetRefused : RenameResult::Failed;
}

int FTPFolderListEx(int handle, const QString &, QStringList &lines)
{
    return listLines(handle, lines, true, FtpFolderListCapacity);
}

int FTPFileListEx(int handle, const QString &, QStringList &lines)
{
    return listLines(handle, lines, false, FtpFileListCapacity);
}

QString FTPFileParseName(const QString &line)
{
    QString text = line;
    while (text.endsWith(QLatin1Char('\r')) || text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    qsizetype pos = 0;
    const qsizetype n = text.size();
    for (int field = 0; field < 8; ++field) {
        while (pos < n && text[pos] == QLatin1Char(' '))
            ++pos;
        while (pos < n && text[pos] != QLatin1Char(' '))
            ++pos;
    }
    // One blank follows the date; further blanks belong to the name.
    if (pos < n)
        ++pos;
    if (pos >= n) {
        // Fewer than nine fields: the last one.
        const QStringList fields = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        return fields.isEmpty() ? QString() : fields.last();
    }
    QString name = text.mid(pos);
    if (text.startsWith(QLatin1Char('l'))) {
        const qsizetype arrow = name.indexOf(QLatin1String(" -> "));
        if (arrow >= 0)
            name.truncate(arrow);
    }
    return name;
}

int FTPFileUpload(int handle, const FtpNotify &notify, const QString &, const QString &remotePath,
                  const QString &localPath, int mode)
{
    lastTransferEnd = {};
    Connection *c = usable(handle);
    if (!c || !validMode(mode))
        return 0;
    if (remotePath.isEmpty() || remotePath.endsWith(QLatin1Char('/')) || hasLineBreak(remotePath)) {
        refuse(QStringLiteral("Ungültiger Zielname auf dem Server: \"%1\".").arg(remotePath));
        return 0;
    }
    QFile source(localPath);
    if (!source.open(QIODevice::ReadOnly)) {
        refuse(QStringLiteral("Die lokale Datei \"%1\" kann nicht gelesen werden: %2").arg(localPath, source.errorString()));
        return 0;
    }
    Transfer t;
    t.notify = &notify;
    t.upload = true;
    t.source = &source;
    t.text = mode == FtpModeText;
    t.total = source.size();
    applyBaseOptions(*c, fileUrl(*c, remotePath));
    curl_easy_setopt(c->curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c->curl, CURLOPT_TRANSFERTEXT, t.text ? 1L : 0L);
    curl_easy_setopt(c->curl, CURLOPT_READFUNCTION, onRead);
    curl_easy_setopt(c->curl, CURLOPT_READDATA, &t);
    if (!t.text)
        curl_easy_setopt(c->curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(t.total));
    const bool ok = runTransfer(*c, t);
    finishTransfer();
    return ok ? 1 : 0;
}

int FTPFileDownload(int handle, const FtpNotify &notify, const QString &, const QString &remoteName,
                    const QString &localPath, int mode)
{
    lastTransferEnd = {};
    if (!usable(handle) || !validMode(mode))
        return 0;
    // A remote path may name a folder; names from listings are checked where they become local paths.
    if (remoteName.isEmpty() || remoteName.endsWith(QLatin1Char('/')) || hasLineBreak(remoteName)) {
        refuse(QStringLiteral("Ungültiger Dateiname: \"%1\".").arg(remoteName));
        return 0;
    }
    // The local file is replaced only by a complete download. Its sync to the disk and the removal of a broken one
    // take their time with a large file: they run on a worker too.
    auto target = std::make_unique<QSaveFile>(localPath);
    if (!target->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        refuse(QStringLiteral("Die lokale Datei \"%1\" kann nicht geschrieben werden: %2").arg(localPath, target->errorString()));
        return 0;
    }
    if (!download(handle, notify, remoteName, mode, target.get())) {
        CurlWait().run([&target] { target.reset(); });
        return 0;
    }
    bool committed = false;
    QString error;
    CurlWait().run([&] {
        committed = target->commit();
        error = target->errorString();
        target.reset();
    });
    if (!committed) {
        refuse(QStringLiteral("Die lokale Datei \"%1\" kann nicht geschrieben werden: %2").arg(localPath, error));
        return 0;
    }
    return 1;
}

QString FTPFileRead(int handle, const FtpNotify &notify, const QString &, const QString &remoteName, int mode)
{
    lastTransferEnd = {};
    if (!usable(handle) || !validMode(mode))
        return {};
    if (remoteName.isEmpty() || remoteName.endsWith(QLatin1Char('/')) || hasLineBreak(remoteName)) {
        refuse(QStringLiteral("Ungültiger Dateiname: \"%1\".").arg(remoteName));
        return {};
    }
    const auto bytes = download(handle, notify, remoteName, mode, nullptr);
    return bytes ? TextFile::decode(*bytes) : QString();
}

int FTPProgress()
{
    return lastProgress;
}

void FTPCancel()
{
    if (runningWait)
        runningWait->cancel();
}

namespace FtpLib {

QString localTarget(const QString &folder, const QString &listedName, QString *error)
{
    if (badListedName(listedName)) {
        if (error)
            *error = badNameText(listedName);
        return {};
    }
    return withTrailingSlash(folder) + listedName;
}

bool wasCancelled()
{
    return lastCancelled;
}

TransferBytes transferBytes()
{
    return {lastDone.load(), lastTotal.load()};
}

QString joinRemotePath(const QString &folderText, const QString &name)
{
    return QString(folderText).replace(QLatin1Char('\\'), QLatin1Char('/')) + name;
}

bool setActiveMode(int handle, bool active)
{
    const auto it = connections.find(handle);
    if (it == connections.end())
        return false;
    it->second->active = active;
    return true;
}

namespace {
// How the last SIZE ended, for remoteExists to tell a missing file from a question left unanswered.
CURLcode lastSizeResult = CURLE_OK;
} // namespace

std::optional<qint64> remoteSize(int handle, const QString &path)
{
    lastSizeResult = CURLE_FAILED_INIT;
    Connection *c = usable(handle);
    if (!c)
        return std::nullopt;
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')) || hasLineBreak(path)) {
        refuse(QStringLiteral("Ungültiger Dateiname: \"%1\".").arg(path));
        return std::nullopt;
    }
    // Without a body libcurl sends TYPE I and SIZE for the file: the size in bytes, whatever mode the last
    // transfer used.
    applyBaseOptions(*c, fileUrl(*c, path));
    curl_easy_setopt(c->curl, CURLOPT_NOBODY, 1L);
    const CURLcode result = perform(*c);
    lastSizeResult = result;
    for (auto it = c->replies.crbegin(); it != c->replies.crend(); ++it) {
        if (it->code != 213)
            continue;
        bool ok = false;
        const qint64 size = it->text.trimmed().toLongLong(&ok);
        if (ok && size >= 0) {
            setStatus(*it);
            return size;
        }
    }
    if (result != CURLE_OK)
        reportFailure(*c, result);
    else if (!c->replies.isEmpty())
        setStatus(c->replies.last());
    return std::nullopt;
}

std::optional<bool> remoteExists(int handle, const QString &folder, const QString &name, bool exactCase)
{
    Connection *c = usable(handle);
    if (!c)
        return std::nullopt;
    if (name.isEmpty() || hasLineBreak(name) || hasLineBreak(folder)) {
        refuse(QStringLiteral("Ungültiger Dateiname: \"%1\".").arg(name));
        return std::nullopt;
    }
    const QString where = folder.isEmpty() ? c->folder : absoluteRemotePath(*c, folder);
    QByteArray body;
    Transfer t;
    t.buffer = &body;
    applyBaseOptions(*c, folderUrl(*c, where));
    curl_easy_setopt(c->curl, CURLOPT_DIRLISTONLY, 1L);
    curl_easy_setopt(c->curl, CURLOPT_WRITEFUNCTION, onWrite);
    curl_easy_setopt(c->curl, CURLOPT_WRITEDATA, &t);
    const CURLcode listResult = perform(*c, &t, [&body] { body.clear(); });
    if (c->cancelled) {
        reportFailure(*c, listResult);
        return std::nullopt;
    }
    const bool listed = listResult == CURLE_OK;
    if (listed) {
        for (QByteArray line : body.split('\n')) {
            if (line.endsWith('\r'))
                line.chop(1);
            if (TextFile::decode(line) == name)
                return true;
        }
        if (exactCase)
            return false;
    }
    if (remoteSize(handle, withTrailingSlash(where) + name))
        return true;
    if (c->cancelled)
        return std::nullopt;
    // A listing without the name, or a server that says the file is not there, answers; a lost line does not.
    if (listed || lastSizeResult == CURLE_REMOTE_FILE_NOT_FOUND)
        return false;
    return std::nullopt;
}

TransferEnd lastTransfer()
{
    return lastTransferEnd;
}

bool useNewConnection(int handle)
{
    const auto it = connections.find(handle);
    if (it == connections.end() || !it->second)
        return false;
    it->second->freshConnection = true;
    return true;
}

QStringList takeNotices(int handle)
{
    const auto it = connections.find(handle);
    if (it == connections.end() || !it->second)
        return {};
    return std::exchange(it->second->notices, {});
}

void setTimeouts(int connectSeconds, int replySeconds)
{
    connectTimeoutSeconds = std::max(1, connectSeconds);
    replyTimeoutSeconds = std::max(1, replySeconds);
}

} // namespace FtpLib
