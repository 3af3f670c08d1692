#pragma once

#include "app/ui/sharedinstance.h"

#include <QDialog>

class QLabel;
class QMovie;
class QPushButton;
class roLabel;
class sevText;

/** Opens the two online validators in the browser with the feed's address. */
class validierung : public QDialog, public SharedInstance<validierung>
{
    Q_OBJECT
    friend class SharedInstance<validierung>;

public:
    roLabel *roLabel4 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *AniGif1 = nullptr;
    QLabel *Label2 = nullptr;
    sevText *sevText1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;

    void Command1_Click();
    void Command2_Click();

private:
    validierung();
    void Form_Load();

    QMovie *m_animation = nullptr;
};
