#pragma once

#include "app/ui/sharedinstance.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class roLabel;
class sevText;

/** Settings of the FTP account through which the description editor uploads its pictures (section Bilder_FTP). */
class ftp_bild_upl : public QDialog, public SharedInstance<ftp_bild_upl>
{
    Q_OBJECT
    friend class SharedInstance<ftp_bild_upl>;

public:
    roLabel *roLabel4 = nullptr;
    QLabel *Label1 = nullptr;
    QFrame *Line3D1 = nullptr;
    sevText *txtServer = nullptr;
    sevText *txtUser = nullptr;
    sevText *txtPasswort = nullptr;
    sevText *txtPassive = nullptr;
    sevText *txtTransfer = nullptr;
    sevText *txtServerPfad = nullptr;
    sevText *txtHTTPPfad = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;

    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void txtServerPfad_ButtonClick();
    void txtHTTPPfad_ButtonClick();

private:
    ftp_bild_upl();
};
