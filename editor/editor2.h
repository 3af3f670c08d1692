#pragma once

#include "app/ui/sharedinstance.h"

#include <QMainWindow>
#include <QString>

class HTMLed;
class QAction;
class QMenu;
class sevText;

/** The WYSIWYG editor of the main window's item description; every close hands the edited HTML back. */
class editor2 : public QMainWindow, public SharedInstance<editor2>
{
    Q_OBJECT
    friend class SharedInstance<editor2>;

public:
    HTMLed *HTMLed1 = nullptr;
    /** Hidden buffer through which the edited HTML goes back. */
    sevText *sevText1 = nullptr;

    QMenu *edo = nullptr;
    QAction *edischlueb = nullptr;
    QAction *step1 = nullptr;
    QAction *schl = nullptr;
    QMenu *einst = nullptr;
    QAction *ftp_upload_bilder = nullptr;
    QMenu *bi122 = nullptr;
    QAction *bilduploadennn = nullptr;

    /**
     * Shows the description of the main window's item `item` (its itemForEditor()) modeless;
     * an open editor drops its edits for it.
     */
    void OpenDescription(const QString &html, quint64 item);

    /** Writes the edited HTML, without CR, into the item it was opened for and closes; when that item is gone,
     *  says so and stays open (false). */
    bool SaveDescriptionAndClose();
    static QString StringReplace(const QString &text, const QString &find, const QString &replacement);

    void Form_Load();
    void Form_Resize();
    void Form_QueryUnload();
    void edischlueb_Click();
    void schl_Click();
    void ftp_upload_bilder_Click();
    void bilduploadennn_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    editor2();
    /** Gone when the item the editor was opened for is in neither the main window's boxes nor its list;
     *  Refused when its row refused the text (the main window said why). */
    enum class WriteBack { Done, Refused, Gone };
    WriteBack writeBack();

    quint64 m_item = 0;
    QString m_openedHtml;
    bool m_closing = false;
};
