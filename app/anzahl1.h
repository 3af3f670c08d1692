#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class sevText;

/** The item-limit dialog: the maximum number of news items, "0" for no limit. */
class anzahl1 : public QDialog
{
    Q_OBJECT
public:
    static anzahl1 *instance();
    static bool exists();

    QLabel *Label2 = nullptr;
    QLabel *Label1 = nullptr;
    sevText *rssAnzahl = nullptr;
    QPushButton *Command1 = nullptr;

    void Command1_Click();

private:
    anzahl1();
    ~anzahl1() override;
    void Form_Load();
};
