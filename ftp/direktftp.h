#pragma once

#include "app/ui/sharedinstance.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class sevText;

/** Test bench for the direct publish: connects with its own account and uploads the feed as "feed1.xml". */
class direktftp : public QDialog, public SharedInstance<direktftp>
{
    Q_OBJECT
    friend class SharedInstance<direktftp>;

public:
    sevText *txtHostName = nullptr;
    sevText *txtUserName = nullptr;
    sevText *txtPassword = nullptr;
    sevText *txtPort = nullptr;
    sevText *txtVerzeichnis = nullptr;
    sevText *txtStatus = nullptr;
    QPushButton *Command4 = nullptr;
    QPushButton *Command7 = nullptr;
    /** Takes the place of Command4 while a run waits on the server. */
    QPushButton *cmdCancel = nullptr;
    /** [1] shown while no connection is held, [0] while one is. */
    QLabel *Image1[2] = {nullptr, nullptr};

    void Command4_Click();
    void Command7_Click();

    /** The handle of the held connection, 0 when none. */
    int ConnectionHandle() const { return m_handle; }

private:
    direktftp();
    ~direktftp() override;
    void Form_Load();
    void AppendStatus(const QString &entry);
    void CloseConnection();

    QString m_host;
    int m_handle = 0;
};
