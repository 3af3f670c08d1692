#pragma once

#include "app/ui/sharedinstance.h"

#include <QDialog>

class QLabel;
class QPushButton;
class sevText;

/** The item-limit dialog: the maximum number of news items, "0" for no limit. */
class anzahl1 : public QDialog, public SharedInstance<anzahl1>
{
    Q_OBJECT
    friend class SharedInstance<anzahl1>;

public:
    QLabel *Label2 = nullptr;
    QLabel *Label1 = nullptr;
    sevText *rssAnzahl = nullptr;
    QPushButton *Command1 = nullptr;

    void Command1_Click();

private:
    anzahl1();
    void Form_Load();
};
