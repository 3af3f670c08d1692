#pragma once

#include "app/ui/sharedinstance.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class sevTabStrip;

/** About window: the program, its maker and the installation information. */
class copyright1 : public QDialog, public SharedInstance<copyright1>
{
    Q_OBJECT
    friend class SharedInstance<copyright1>;

public:
    sevTabStrip *sevTabStrip1 = nullptr;
    QPushButton *Command1 = nullptr;

    // Page "&Programm"
    QLabel *Label1 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Image1 = nullptr;

    // Page "&Hersteller"
    QLabel *Label8 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;

    // Page "&Infos"
    QLabel *Label9 = nullptr;
    QLineEdit *Label_Inst = nullptr;
    QLineEdit *Label_Programm = nullptr;
    QLineEdit *Label_Benutzer = nullptr;
    QLineEdit *Label_Firma = nullptr;
    QLineEdit *Label_Verzeichnis = nullptr;

    void Command1_Click();

private:
    copyright1();
    void Form_Load();
};
