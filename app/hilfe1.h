#pragma once

#include <QDialog>

class QPushButton;
class QTextBrowser;
class QUrl;

/** Help window: shows the installed help pages below "\hilfe\". */
class hilfe1 : public QDialog
{
    Q_OBJECT
public:
    static hilfe1 *instance();
    static bool exists();

    QTextBrowser *WebBrowser1 = nullptr;
    QPushButton *Command1 = nullptr;

    void Form_Resize();
    void Command1_Click();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    hilfe1();
    ~hilfe1() override;
    void Form_Load();
    void WebBrowser1_AnchorClicked(const QUrl &url);
};
