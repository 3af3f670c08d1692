#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class Coolbar;
class QTextEdit;

/**
 * The WYSIWYG editing control of the description editor: a QTextEdit with a German toolbar. The description
 * goes in and out as an HTML fragment (DocumentHTML); pictures inserted from files are kept in ImageFolder and
 * uploaded by FTP on request, their addresses then pointing to HttpPath.
 */
class HTMLed : public QWidget
{
    Q_OBJECT
public:
    explicit HTMLed(QWidget *parent = nullptr);

    Coolbar *Toolbar = nullptr;
    QTextEdit *Edit = nullptr;

    /** An unedited description comes back exactly as it was set; an edited one as a clean fragment. */
    QString DocumentHTML() const;
    void SetDocumentHTML(const QString &html);

    QString ImageFolder() const { return m_imageFolder; }
    void SetImageFolder(const QString &folder) { m_imageFolder = folder; }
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

private:
    void showCharFormat();
    void toggleList(bool ordered);
    void insertLink();
    void setAlignment(Qt::Alignment alignment, bool clear);
    /** Local pictures of the document: the canonical paths of files directly inside ImageFolder. */
    QStringList localPictures() const;
    QString localPictureOf(const QString &src) const;
    void repointPicture(const QString &localPath, const QString &src);

    QString m_original;
    QStringList m_raw;
    QString m_imageFolder;
    QString m_languageFile;
    QString m_ftpServer;
    QString m_ftpServerPath;
    QString m_ftpUser;
    QString m_ftpPassword;
    bool m_passive = true;
    QString m_httpPath;
};
