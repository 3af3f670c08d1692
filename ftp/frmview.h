#pragma once

#include <QPlainTextEdit>
#include <QWidget>

/** Text viewer of the FTP client; every view opens a new one. */
class frmView : public QWidget
{
    Q_OBJECT
public:
    frmView();

    QPlainTextEdit *RichTextBox1 = nullptr;

    /** A new viewer showing the text, captioned with the file's path. */
    static frmView *open(const QString &caption, const QString &text);
    void Form_Resize();

protected:
    void resizeEvent(QResizeEvent *event) override;
};
