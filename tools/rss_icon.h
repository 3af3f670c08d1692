#pragma once

#include "app/ui/sharedinstance.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QToolButton;
class roLabel;
class sevText;

/** Builds the homepage snippet that shows a feed button linked to the feed. */
class rss_icon : public QDialog, public SharedInstance<rss_icon>
{
    Q_OBJECT
    friend class SharedInstance<rss_icon>;

public:
    roLabel *roLabel4 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label1 = nullptr;
    sevText *sevText2 = nullptr;
    QToolButton *Image1[3] = {};
    sevText *sevText1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command1 = nullptr;

    void Image1_Click(int index);
    void Command2_Click();
    void Command1_Click();

private:
    rss_icon();
    void Form_Load();
};
