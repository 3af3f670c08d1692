#pragma once

#include "app/ftplib/ftplib.h"

#include <QString>

#include <functional>
#include <optional>

namespace FtpLib {

/** The server's reply that ended a failed upload: code 0 with a German text when the server did not answer. */
struct UploadFailure {
    int code = 0;
    QString message;
    bool cancelled = false; // FTPCancel stopped it
};

/** The last reply of the library, code and text read together (any later call replaces them). */
UploadFailure lastReply();

/**
 * Uploads localPath straight to remotePath and checks it by the server's SIZE: a shorter file is a failed upload.
 * An upload cut part way (bytes went, or fewer arrived than were sent) is tried once more on a new connection,
 * and log says so; when that fails too, the failure says that the server's file may now be incomplete, as it does
 * after a cancel that came part way. Nothing on success, the ending reply on failure.
 */
std::optional<UploadFailure> uploadDirect(int handle, const FtpNotify &notify, const QString &host,
                                          const QString &remotePath, const QString &localPath, int mode,
                                          const std::function<void(const QString &)> &log,
                                          const std::function<bool()> &cancelRequested = {});

/**
 * Uploads localPath so that remotePath is replaced only by a file that arrived whole: the file goes to a temporary
 * name in the same folder (".name.kuriando-neu"), its size on the server is checked, and it is renamed over the
 * target. Where the server renames but not over an existing file, the old file steps aside (".name.kuriando-alt")
 * and comes back if the new one cannot take its place. Only a server that refuses every rename, or the temporary
 * name itself, gets the file directly under its name (uploadDirect); log receives the German line that says so. What a cut-off
 * earlier run left beside the target is cleaned up first. Nothing on success, the ending reply on failure.
 * A cancel (FTPCancel, or cancelRequested saying yes) stops the run after the step it came in, marked cancelled,
 * and leaves the server as a failure there would; once the new file has taken the target's place it is done.
 */
std::optional<UploadFailure> uploadWhole(int handle, const FtpNotify &notify, const QString &host,
                                         const QString &remotePath, const QString &localPath, int mode,
                                         const std::function<void(const QString &)> &log,
                                         const std::function<bool()> &cancelRequested = {});

} // namespace FtpLib
