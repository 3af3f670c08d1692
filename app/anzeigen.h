#pragma once

#include <QDialog>

class QPushButton;
class sevText;

/** Code viewer: shows a written feed or page as read-only text. */
class anzeigen : public QDialog
{
    Q_OBJECT
public:
    static anzeigen *instance();
    static bool exists();

    sevText *sevText1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;

    void Command1_Click();
    void Command2_Click();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    anzeigen();
    ~anzeigen() override;
    void Form_Load();
};
