#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

/*
 * FTP client library on libcurl. A handle > 0 is one logged-in connection held until FTPQuit.
 * FTPStatusCode/FTPStatusMsg give the last server reply of any handle; when no reply explains a
 * failure (no connection, timeout, cancel, local file, refused call) the code is 0 and the text German.
 * Each operation waits on a worker thread while the calling thread's event loop goes on, so that windows keep
 * painting and answering; one operation runs at a time: any other call from the event loop meanwhile is refused
 * (FTPProgress, FTPCancel, FTPStatusCode and FTPStatusMsg excepted; FTPQuit waits for the end). A transfer calls its
 * notify callback on the calling thread while it runs.
 */

/** Called on the calling thread while a transfer runs (at each percent step and every 50 ms). */
using FtpNotify = std::function<void()>;

enum FtpMode { FtpModeText = 1, FtpModeBinary = 2 };

/** Capacities of the folder and file line lists. */
constexpr int FtpFolderListCapacity = 5001;
constexpr int FtpFileListCapacity = 10001;

int FTPConnect(const QString &host, const QString &user, const QString &password, int port);
/** Closes the connection; a handle of 0 or less does nothing. During a transfer on it, cancels and closes after it. */
void FTPQuit(int handle);
int FTPStatusCode();
/** The text of the last reply without its code; after a 213 reply to "MDTM " the 14-digit time stamp alone. */
QString FTPStatusMsg();

/** Sends one command and returns the reply code, 0 when refused or unanswered. CWD and CDUP move the tracked folder;
 *  commands of the data connection and of the session (TYPE, PASV, RETR, LIST, USER, QUIT ...) are refused. */
int FTPSend(int handle, const QString &command);
/** The server's current folder, empty when it cannot be asked. */
QString FTPCurDir(int handle);
int FTPChangeDir(int handle, const QString &folder);
int FTPMakeDir(int handle, const QString &name);
int FTPRemoveDir(int handle, const QString &name);
int FTPFileDelete(int handle, const QString &name);
int FTPFileRename(int handle, const QString &oldName, const QString &newName);

/** Fills lines with the listing lines of the folders (at most FtpFolderListCapacity) of the current folder
 *  and returns the highest filled index, < 0 when there is none. */
int FTPFolderListEx(int handle, const QString &host, QStringList &lines);
/** The same for files (at most FtpFileListCapacity lines). */
int FTPFileListEx(int handle, const QString &host, QStringList &lines);
/** The name in a listing line: everything after the one blank behind the eighth field (the date), leading and
 *  inner blanks kept, without " -> target" of a link. Listed names go back to the server in the bytes it listed. */
QString FTPFileParseName(const QString &line);

/** Uploads localPath to remotePath (a name without folder lands in the current folder); mode 1 text, 2 binary. */
int FTPFileUpload(int handle, const FtpNotify &notify, const QString &host, const QString &remotePath,
                  const QString &localPath, int mode);
/** Downloads the remote file (a name without folder means the current remote folder) into localPath.
 *  An existing local file is replaced only when the download is complete. */
int FTPFileDownload(int handle, const FtpNotify &notify, const QString &host, const QString &remoteName,
                    const QString &localPath, int mode);
/** The whole remote file as text (UTF-8, else Windows-1252); empty when nothing was read. */
QString FTPFileRead(int handle, const FtpNotify &notify, const QString &host, const QString &remoteName, int mode);
/** Percent of the running (or the last) transfer, 0 to 100. */
int FTPProgress();
/** Stops the running operation (connect, listing, command or transfer) within a fraction of a second; it fails as a
 *  failure would leave it, FtpLib::wasCancelled() tells it apart. Without one it does nothing. */
void FTPCancel();

namespace FtpLib {

/** The local path for a name taken from a server listing, inside folder; empty with a German error for a name
 *  that is empty, holds "/", or is "." or "..". */
QString localTarget(const QString &folder, const QString &listedName, QString *error = nullptr);

/** true when the last status is that of an operation FTPCancel stopped. */
bool wasCancelled();

/** Bytes of the running (or the last) transfer so far, and its size; the size is 0 where the server gives none
 *  (a download in text mode). */
struct TransferBytes {
    qint64 done = 0;
    qint64 total = 0;
};
TransferBytes transferBytes();

/** The remote path of a folder text and a file name, joined with nothing between them. A "\" in the folder text is
 *  read as "/" (the Windows defaults "\html\" and "\"): on the server it never was a part of a name. */
QString joinRemotePath(const QString &folderText, const QString &name);

/** Active mode (the server connects back to us) for the connection's later transfers; passive is the default.
 *  false for an unknown handle. */
bool setActiveMode(int handle, bool active);

/** How a rename ended: the server refused its source (RNFR) or its target (RNTO), or no reply explains it. */
enum class RenameResult { Renamed, SourceRefused, TargetRefused, Failed };
/** FTPFileRename with the step that the server refused. */
RenameResult rename(int handle, const QString &oldName, const QString &newName);

/** The size in bytes of a remote file (SIZE), nothing when the server does not say (missing file, no SIZE). */
std::optional<qint64> remoteSize(int handle, const QString &path);

/** Whether the remote folder holds an entry of that name: its name listing (NLST) shows it, or the server tells
 *  the size of folder + name (SIZE also finds hidden files and, on a server that ignores case, the name written
 *  otherwise). exactCase asks the listing alone where it answers. false when the listing lacks the name or the
 *  server says there is no such file; nothing when a cancel stopped the check or no answer came (FTPStatusMsg says
 *  why). */
std::optional<bool> remoteExists(int handle, const QString &folder, const QString &name, bool exactCase = false);

/** How the last upload, download or read ended beyond its result: the bytes that went over its data connection and
 *  whether a cancel stopped it. */
struct TransferEnd {
    qint64 bytes = 0;
    bool cancelled = false;
    bool lineLost = false; // the connection broke off or went silent (no refusal of the server's, no local error)
};
TransferEnd lastTransfer();

/** The next operation on handle runs on a new connection, opened with the stored account and working in the same
 *  remote folder, in place of the held one. false for an unknown handle. */
bool useNewConnection(int handle);

/** Lines for the caller's log that no reply carries, gathered since the last call: an operation that found its
 *  connection closed by the server for idleness opened it again with the stored account and ran once more. */
QStringList takeNotices(int handle);

/** Connect and reply timeouts in seconds for connections opened afterwards (30 each unless set). */
void setTimeouts(int connectSeconds, int replySeconds);

} // namespace FtpLib
