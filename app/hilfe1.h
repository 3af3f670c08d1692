#pragma once

#include "app/ui/sharedinstance.h"

#include <QDialog>

class QPushButton;
class QTextBrowser;
class QUrl;

/** Help window: shows the installed help pages below "\hilfe\". */
class hilfe1 : public QDialog, public SharedInstance<hilfe1>
{
    Q_OBJECT
    friend class SharedInstance<hilfe1>;

public:
    QTextBrowser *WebBrowser1 = nullptr;
    QPushButton *Command1 = nullptr;

    void Form_Resize();
    void Command1_Click();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    hilfe1();
    void Form_Load();
    void WebBrowser1_AnchorClicked(const QUrl &url);
};
