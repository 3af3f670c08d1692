#include "app/core/curlerrors.h"

#include <curl/curl.h>

namespace CurlErrors {

QString sentence(int code, const Peer &peer)
{
    switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
        return QStringLiteral("Diese Art von Adresse wird nicht unterstützt.");
    case CURLE_FAILED_INIT:
        return QStringLiteral("Die Netzwerkbibliothek konnte nicht gestartet werden.");
    case CURLE_URL_MALFORMAT:
        return QStringLiteral("Die Adresse ist ungültig.");
    case CURLE_NOT_BUILT_IN:
        return QStringLiteral("Diese Funktion fehlt der Netzwerkbibliothek.");
    case CURLE_COULDNT_RESOLVE_PROXY:
        return QStringLiteral("Der Proxy-Server wurde nicht gefunden.");
    case CURLE_COULDNT_RESOLVE_HOST:
        return peer.host.isEmpty() ? QStringLiteral("Der Server wurde nicht gefunden.")
                                   : QStringLiteral("Der Server \"%1\" wurde nicht gefunden.").arg(peer.host);
    case CURLE_COULDNT_CONNECT:
        if (peer.host.isEmpty())
            return QStringLiteral("Keine Verbindung zum Server möglich.");
        if (peer.port > 0)
            return QStringLiteral("Keine Verbindung zum Server %1 (Port %2) möglich.").arg(peer.host).arg(peer.port);
        return QStringLiteral("Keine Verbindung zum Server %1 möglich.").arg(peer.host);
    case CURLE_WEIRD_SERVER_REPLY:
        return QStringLiteral("Der Server hat eine unverständliche Antwort gesendet.");
    case CURLE_REMOTE_ACCESS_DENIED:
        return QStringLiteral("Der Server verweigert den Zugriff.");
    case CURLE_FTP_ACCEPT_FAILED:
        return QStringLiteral("Der Server konnte im aktiven Modus keine Datenverbindung aufbauen.");
    case CURLE_FTP_WEIRD_PASS_REPLY:
        return QStringLiteral("Der Server hat das Passwort unverständlich beantwortet.");
    case CURLE_FTP_ACCEPT_TIMEOUT:
        return QStringLiteral("Der Server hat die Datenverbindung im aktiven Modus nicht rechtzeitig aufgebaut.");
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
        return QStringLiteral("Der Server hat den passiven Modus unverständlich beantwortet.");
    case CURLE_FTP_CANT_GET_HOST:
        return QStringLiteral("Die Datenverbindung zum Server konnte nicht aufgebaut werden.");
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
        return QStringLiteral("Die Übertragung über HTTP/2 ist gescheitert.");
    case CURLE_FTP_COULDNT_SET_TYPE:
        return QStringLiteral("Der Server hat den Übertragungsmodus abgelehnt.");
    case CURLE_PARTIAL_FILE:
        return QStringLiteral("Die Datei wurde nur zum Teil übertragen.");
    case CURLE_FTP_COULDNT_RETR_FILE:
        return QStringLiteral("Der Server konnte die Datei nicht senden.");
    case CURLE_QUOTE_ERROR:
        return QStringLiteral("Der Server hat einen Befehl abgelehnt.");
    case CURLE_HTTP_RETURNED_ERROR:
        return QStringLiteral("Der Server meldet einen Fehler.");
    case CURLE_WRITE_ERROR:
        return QStringLiteral("Die empfangenen Daten konnten nicht gespeichert werden.");
    case CURLE_UPLOAD_FAILED:
        return QStringLiteral("Der Server hat das Hochladen abgelehnt.");
    case CURLE_READ_ERROR:
        return QStringLiteral("Die lokale Datei konnte nicht gelesen werden.");
    case CURLE_OUT_OF_MEMORY:
        return QStringLiteral("Der Arbeitsspeicher reicht nicht aus.");
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("Zeitüberschreitung: Der Server antwortet nicht.");
    case CURLE_FTP_PORT_FAILED:
        return QStringLiteral("Der Server hat den aktiven Modus abgelehnt.");
    case CURLE_FTP_COULDNT_USE_REST:
    case CURLE_BAD_DOWNLOAD_RESUME:
        return QStringLiteral("Der Server kann eine abgebrochene Übertragung nicht fortsetzen.");
    case CURLE_RANGE_ERROR:
        return QStringLiteral("Der Server kann nur ganze Dateien senden.");
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("Die verschlüsselte Verbindung konnte nicht aufgebaut werden.");
    case CURLE_FILE_COULDNT_READ_FILE:
        return QStringLiteral("Die Datei konnte nicht gelesen werden.");
    case CURLE_ABORTED_BY_CALLBACK:
        return QStringLiteral("Die Übertragung wurde abgebrochen.");
    case CURLE_BAD_FUNCTION_ARGUMENT:
    case CURLE_UNKNOWN_OPTION:
    case CURLE_SETOPT_OPTION_SYNTAX:
    case CURLE_RECURSIVE_API_CALL:
        return QStringLiteral("Die Netzwerkbibliothek wurde falsch aufgerufen.");
    case CURLE_INTERFACE_FAILED:
        return QStringLiteral("Die Netzwerkschnittstelle kann nicht benutzt werden.");
    case CURLE_TOO_MANY_REDIRECTS:
        return QStringLiteral("Die Adresse wird zu oft weitergeleitet.");
    case CURLE_GOT_NOTHING:
        return QStringLiteral("Der Server hat die Verbindung ohne Antwort geschlossen.");
    case CURLE_SEND_ERROR:
        return peer.host.isEmpty() ? QStringLiteral("Beim Senden an den Server ist die Verbindung abgerissen.")
                                   : QStringLiteral("Beim Senden an den Server %1 ist die Verbindung abgerissen.").arg(peer.host);
    case CURLE_RECV_ERROR:
        return peer.host.isEmpty() ? QStringLiteral("Beim Empfangen vom Server ist die Verbindung abgerissen.")
                                   : QStringLiteral("Beim Empfangen vom Server %1 ist die Verbindung abgerissen.").arg(peer.host);
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_CIPHER:
        return QStringLiteral("Die Verschlüsselung kann nicht benutzt werden.");
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CLIENTCERT:
        return QStringLiteral("Das eigene Zertifikat wurde nicht angenommen.");
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
        return QStringLiteral("Das Zertifikat des Servers ist nicht vertrauenswürdig.");
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CRL_BADFILE:
        return QStringLiteral("Die Zertifikate zur Prüfung des Servers konnten nicht gelesen werden.");
    case CURLE_SSL_SHUTDOWN_FAILED:
        return QStringLiteral("Die verschlüsselte Verbindung wurde nicht ordentlich beendet.");
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("Der Server bietet keine verschlüsselte Verbindung an.");
    case CURLE_BAD_CONTENT_ENCODING:
        return QStringLiteral("Der Server sendet die Daten in einer unbekannten Kodierung.");
    case CURLE_FILESIZE_EXCEEDED:
        return QStringLiteral("Die Datei ist größer als erlaubt.");
    case CURLE_SEND_FAIL_REWIND:
        return QStringLiteral("Die Daten konnten nicht noch einmal gesendet werden.");
    case CURLE_LOGIN_DENIED:
    case CURLE_AUTH_ERROR:
        return QStringLiteral("Der Server hat den Benutzernamen oder das Passwort abgelehnt.");
    case CURLE_REMOTE_DISK_FULL:
        return QStringLiteral("Der Speicherplatz auf dem Server ist voll.");
    case CURLE_REMOTE_FILE_EXISTS:
        return QStringLiteral("Die Datei gibt es auf dem Server schon.");
    case CURLE_REMOTE_FILE_NOT_FOUND:
        return QStringLiteral("Die Datei oder der Ordner wurde auf dem Server nicht gefunden.");
    case CURLE_AGAIN:
        return QStringLiteral("Der Server ist gerade nicht bereit.");
    case CURLE_FTP_PRET_FAILED:
        return QStringLiteral("Der Server hat die Vorbereitung der Übertragung abgelehnt.");
    case CURLE_FTP_BAD_FILE_LIST:
        return QStringLiteral("Die Ordnerliste des Servers ist unverständlich.");
    case CURLE_CHUNK_FAILED:
        return QStringLiteral("Die Ordnerliste konnte nicht gelesen werden.");
    case CURLE_NO_CONNECTION_AVAILABLE:
        return QStringLiteral("Es ist keine Verbindung frei.");
    case CURLE_HTTP3:
    case CURLE_QUIC_CONNECT_ERROR:
        return QStringLiteral("Die Übertragung über HTTP/3 ist gescheitert.");
    case CURLE_PROXY:
        return QStringLiteral("Der Proxy-Server hat die Verbindung abgelehnt.");
    case CURLE_UNRECOVERABLE_POLL:
        return QStringLiteral("Die Verbindung kann nicht mehr überwacht werden.");
    default:
        return peer.host.isEmpty() ? QStringLiteral("Bei der Verbindung zum Server ist ein Fehler aufgetreten.")
                                   : QStringLiteral("Bei der Verbindung zum Server %1 ist ein Fehler aufgetreten.").arg(peer.host);
    }
}

QString describe(int code, const QString &detail, const Peer &peer)
{
    const QString text = sentence(code, peer);
    if (code == CURLE_ABORTED_BY_CALLBACK)
        return text;
    const QString reason = detail.trimmed().isEmpty() ? QString::fromUtf8(curl_easy_strerror(CURLcode(code))) : detail.trimmed();
    return text + QStringLiteral(" (Fehler %1: %2)").arg(code).arg(reason);
}

QString loginReply(int replyCode, const QString &replyText)
{
    QString text;
    switch (replyCode) {
    case 530:
        text = QStringLiteral("Der Server hat den Benutzernamen oder das Passwort abgelehnt.");
        break;
    case 421:
        text = QStringLiteral("Der Server nimmt zurzeit keine Verbindung an.");
        break;
    default:
        return replyText;
    }
    return replyText.trimmed().isEmpty() ? text : text + QStringLiteral(" (") + replyText.trimmed() + QLatin1Char(')');
}

} // namespace CurlErrors
