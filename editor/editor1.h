#pragma once

#include "app/feed/sourcetext.h"
#include "app/ui/sharedinstance.h"

#include <QDialog>
#include <QString>

class Coolbar;
class QTextBrowser;
class sevTabStrip;
class sevText;

/**
 * The older source-text editor of an item's description: the HTML as plain text with each "<br />"
 * shown as a line break, a toolbar that inserts tags, a preview tab, and the take-over into the main
 * window's description box. A caller puts the description into sevText1 before showing the window.
 */
class editor1 : public QDialog, public SharedInstance<editor1>
{
    Q_OBJECT
    friend class SharedInstance<editor1>;

public:
    Coolbar *Coolbar1 = nullptr;
    sevTabStrip *sevTabStrip1 = nullptr;
    sevText *sevText1 = nullptr;
    QTextBrowser *WebBrowser1 = nullptr;

    void Form_Activate();
    void Form_Resize();
    void Coolbar1_ButtonClick(int position, const QString &key);
    void sevTabStrip1_Click();
    /** Writes the text back into the main window's description, every line break as "<br />", and closes. */
    void ApplyAndClose();

    static QString WebSaveColor(const QString &colorText);
    static QString VBColor2HTML(qint32 color);
    static QString RGB2HTML(qint16 red, qint16 green, qint16 blue);
    static QString StringReplace(const QString &text, const QString &find, const QString &replacement);

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    /** Escape does not close the editor: it would drop the edits. */
    void keyPressEvent(QKeyEvent *event) override;

private:
    editor1();
    void Form_Load();
    void insert(const QString &tag);
    /** A toggle's tags: the opening one when the click left it pressed, else the closing one. */
    void toggle(const QString &key, const char *opening, const char *closing);
    void chooseColour();
    void showPreview();
    /** The box's text as lines to edit (from HTML unless it holds lines already). */
    void showLines();
    /** The box's text as HTML. */
    QString boxHtml() const;

    bool m_loaded = false;
    SourceText::SourceLines m_source;
    bool m_boxHoldsLines = false;
};
