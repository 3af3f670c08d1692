#pragma once

#include "app/ui/sharedinstance.h"
#include "tools/core/feedimport.h"

#include <QDialog>

class Grid;
class NetworkWait;
class QLabel;
class QPushButton;
class roLabel;
class sevText;

/** Reads a published feed's channel properties into the main window and lists its items. */
class auslesen : public QDialog, public SharedInstance<auslesen>
{
    Q_OBJECT
    friend class SharedInstance<auslesen>;

public:
    roLabel *roLabel4 = nullptr;
    QLabel *Label1 = nullptr;
    sevText *pub_url = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *herausg[2] = {};
    QLabel *lblStatus = nullptr;
    /** Beside lblStatus while the download waits. */
    QPushButton *cmdCancel = nullptr;
    sevText *Text1 = nullptr;
    Grid *Grid1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;

    /** Downloads the address into the file; true when the whole file arrived, else the reason is kept. */
    bool FileDownload(const QString &address, const QString &targetPath, bool dropCachedCopy);

    void pub_url_ButtonClick();
    void ParseChannelHeader();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void SetUpImportGrid();

private:
    auslesen();
    void Form_Load();

    void showFeedText(const QString &text);
    QString feedText() const;

    // The channel values found so far; title and description are the captions of herausg.
    QString m_values[FeedImport::ChannelFieldCount];
    // A long download is shown shortened; while the box holds what was shown, readings take the whole text.
    QString m_feedText;
    QString m_shownText;
    QString m_downloadError;
    NetworkWait *m_downloadWait = nullptr;
};
