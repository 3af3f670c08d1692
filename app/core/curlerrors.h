#pragma once

#include <QString>

/*
 * German texts for what libcurl reports. A German box shows the sentence first and libcurl's own code and text
 * after it in brackets, so that a user reads what happened and a helper still sees libcurl's reason.
 */
namespace CurlErrors {

/** The server a failure is about, for the sentences that name it (empty host: none named). */
struct Peer {
    QString host;
    int port = 0;
};

/** The German sentence for a libcurl result code (a CURLcode); a general sentence for a code without one. */
QString sentence(int code, const Peer &peer = {});

/**
 * The sentence followed by libcurl's code and text in brackets: "… unterbrochen. (Fehler 56: Recv failure: …)".
 * detail is libcurl's own description of this failure (its error buffer); when empty, its text for the code.
 * A cancel is no error: it reads as the sentence alone.
 */
QString describe(int code, const QString &detail, const Peer &peer = {});

/**
 * A server's refusal of a login (its reply code and text) as a German box shows it: a German sentence for the
 * code, the server's text after it in brackets. A reply without a sentence of its own comes back unchanged.
 */
QString loginReply(int replyCode, const QString &replyText);

} // namespace CurlErrors
