#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class Coolbar;
class HtmlEditEngine;
class QJsonObject;
class QWebEngineView;

/**
 * The WYSIWYG editing control of the description editor: a browser engine's editable page of the program's own
 * with a German toolbar. The page's content never runs a script, never loads anything from outside (only data:
 * and the pictures in ImageFolder) and never navigates. The page tells the control the fragment after every change,
 * so DocumentHTML is a plain read. Pictures inserted from files are kept in ImageFolder and uploaded by FTP on
 * request, their addresses then pointing to HttpPath. The browser engine is a module of its own, loaded when the first
 * control is made; without it the control says so and keeps the description as it was set.
 */
class HTMLed : public QWidget
{
    Q_OBJECT
public:
    /** Loads and starts the browser engine when it is the first. */
    explicit HTMLed(QWidget *parent = nullptr);
    ~HTMLed() override;

    Coolbar *Toolbar = nullptr;
    /** The engine's view; none when the engine's module could not be loaded. */
    QWebEngineView *View = nullptr;

    /** An unedited description comes back exactly as it was set; an edited one as the page's XHTML fragment. */
    QString DocumentHTML() const;
    /** Shows html; the page takes it over asynchronously (IsReady, Ready). */
    void SetDocumentHTML(const QString &html);
    /** The page shows the description last set and reports its changes. */
    bool IsReady() const { return m_ready; }

    QString ImageFolder() const { return m_imageFolder; }
    void SetImageFolder(const QString &folder);
    /** The control's language file: its texts are built in, so the name is only kept. */
    QString LanguageFile() const { return m_languageFile; }
    void SetLanguageFile(const QString &path) { m_languageFile = path; }
    /** Host name, optionally followed by ":port". */
    QString FtpServer() const { return m_ftpServer; }
    void SetFtpServer(const QString &server) { m_ftpServer = server; }
    QString FtpServerPath() const { return m_ftpServerPath; }
    void SetFtpServerPath(const QString &path) { m_ftpServerPath = path; }
    QString FtpUser() const { return m_ftpUser; }
    void SetFtpUser(const QString &user) { m_ftpUser = user; }
    void SetFtpPassword(const QString &password) { m_ftpPassword = password; }
    bool PassiveMode() const { return m_passive; }
    void SetPassiveMode(bool passive) { m_passive = passive; }
    QString HttpPath() const { return m_httpPath; }
    void SetHttpPath(const QString &path) { m_httpPath = path; }

    /** The number of pictures in ImageFolder that the description shows. */
    int PictureCount() const;
    /** Uploads those pictures in binary mode to FtpServerPath + name and points them to HttpPath + name;
     *  reports the outcome in a message box. */
    void UploadPictures();

    /** Copies a picture file into ImageFolder and shows it at the caret; false (after a message) when it cannot. */
    bool InsertPictureFile(const QString &path);

    void Toolbar_ButtonClick(int position, const QString &key);

signals:
    /** The page shows the description last set. */
    void Ready();
    /** The page reported the document after a change. */
    void DocumentChanged();
    /** The page has reported everything asked of it before "kuriando.report(token)". */
    void CaughtUp(int token);

private:
    void changed(int generation, bool edited, const QString &html, const QStringList &pictures);
    void showState(bool bold, bool italic, bool underline);
    void run(const QString &script);
    void insertLink();
    QStringList localPictures() const;
    QString localPictureOf(const QString &src) const;
    /** Points the pictures of the local files (keys) to their web addresses (values). */
    void repoint(const QJsonObject &addresses);

    std::unique_ptr<HtmlEditEngine> m_engine;
    int m_generation = 0;
    bool m_ready = false;
    bool m_edited = false;
    QString m_original;
    QString m_current;
    QStringList m_pictures;
    QString m_imageFolder;
    QString m_languageFile;
    QString m_ftpServer;
    QString m_ftpServerPath;
    QString m_ftpUser;
    QString m_ftpPassword;
    bool m_passive = true;
    QString m_httpPath;
};
