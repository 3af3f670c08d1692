#pragma once

#include "app/ui/sharedinstance.h"

#include <QDialog>

class QLabel;
class QPushButton;
class roLabel;
class sevText;

/** Builds the link element that lets browsers find the feed from the homepage's head. */
class rss_verkn : public QDialog, public SharedInstance<rss_verkn>
{
    Q_OBJECT
    friend class SharedInstance<rss_verkn>;

public:
    roLabel *roLabel4 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label1 = nullptr;
    sevText *sevText1 = nullptr;
    QLabel *Label3 = nullptr;
    sevText *sevText2 = nullptr;
    QLabel *Label4 = nullptr;
    sevText *sevText3 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command1 = nullptr;

    void sevText2_KeyPress(int *keyCode);
    void Command2_Click();
    void Command1_Click();

private:
    rss_verkn();
    void Form_Load();
};
