#pragma once

#include "app/ui/sharedinstance.h"

#include <QDialog>

class QPushButton;
class sevText;

/** Code viewer: shows a written feed or page as read-only text. */
class anzeigen : public QDialog, public SharedInstance<anzeigen>
{
    Q_OBJECT
    friend class SharedInstance<anzeigen>;

public:
    sevText *sevText1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;

    void Command1_Click();
    void Command2_Click();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    anzeigen();
    void Form_Load();
};
