#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class roLabel;

/** The writers' result notice: a heading bar, a picture, four labels, two lines and "&Okay". */
class NoticeWindow : public QDialog
{
    Q_OBJECT
public:
    roLabel *roLabel1 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QFrame *Line3D1 = nullptr;
    QFrame *Line3D2 = nullptr;
    QPushButton *Command1 = nullptr;

    void Command1_Click();

protected:
    NoticeWindow(const QString &name, const QString &heading);
    void showEvent(QShowEvent *event) override;

private:
    static constexpr int kWidth = 460;
};
