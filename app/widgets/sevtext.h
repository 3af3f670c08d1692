#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class QTreeWidget;

/**
 * Text box, one-line or multi-line, with an optional button at its right edge, an optional
 * drop-down list with keyed columns and an optional phrase list kept in its own file.
 */
class sevText : public QWidget
{
    Q_OBJECT
public:
    explicit sevText(QWidget *parent = nullptr, bool multiLine = false);
    ~sevText() override;

    QString Text() const;
    void SetText(const QString &text);
    /** The selected text; setting it replaces the selection, or inserts at the caret. */
    QString SelText() const;
    void SetSelText(const QString &text);
    int SelStart() const;
    void SetSelStart(int position);
    void SetSelLength(int length);

    void SetReadOnly(bool readOnly);
    bool ReadOnly() const;
    /** Masks the text (password box). */
    void SetPasswordMode(bool masked);
    void SetFixedFont(bool fixed);
    void SetWordWrap(bool wrap);
    /** Loads a file's text (UTF-8, else Windows-1252) into the box; false when it cannot be read. */
    bool LoadFile(const QString &path);

    /** The button at the right edge; its click emits ButtonClick. */
    void SetButtonVisible(bool visible);
    bool ButtonVisible() const;
    void SetButtonCaption(const QString &caption);
    /** What the right-hand button does: its tooltip and the name a screen reader reads ("Datum einfügen"). */
    void SetButtonToolTip(const QString &text);
    /** The same for the arrow that drops the list down ("Sprache auswählen"). */
    void SetListButtonToolTip(const QString &text);
    /** Clicks the right-hand button as a user would. */
    void ClickButton();

    /** Asks for a path (a file dialog) or answers nothing when cancelled. */
    using FileChooser = std::function<std::optional<QString>()>;
    /** The box's own file dialog: when set, the button shows it and the chosen path becomes the text. */
    void SetFileDialog(FileChooser chooser);

    /** Drop-down list: a button shows the list; choosing a row sets the text to its last column and emits ListClick. */
    void SetDropDownList(bool enabled);
    void AddListColumn(const QString &caption, const QString &key, int widthTwips);
    void AddListItem(const QString &tabJoinedText);
    void ClearList();
    int ListCount() const;
    int ListColumnCount() const;
    /** The text of a list cell; row and column count from 0. */
    QString ListItemText(int row, int column) const;
    /** The chosen row, from 0; -1 when none. */
    int ListIndex() const;
    /** Chooses a row (from 0) as a user's click in the list would. */
    void SetListIndex(int index);
    /** Drops the list down as the arrow, F4 or Alt+Down does; a second call closes it. */
    void ShowList();
    bool ListShown() const;
    /** Closes the dropped-down list without a choice. */
    void CloseList();

    /** Phrase list: stored entries offered by the box, kept in their own file, one entry a line. */
    void SetPhraseListName(const QString &title);
    QString PhraseListName() const;
    void SetPhraseListFile(const QString &path);
    QString PhraseListFile() const;
    QStringList PhraseList() const;
    /** Adds the entry to the list and its file (no duplicates). */
    void AddPhrase(const QString &entry);
    void RemovePhrase(const QString &entry);
    /** Puts a stored entry into the box as the user's choice does. */
    void ChoosePhrase(int index);

    QWidget *editor() const;

signals:
    void Change();
    void ButtonClick();
    void ListClick(int index);
    /** The handler may set *keyCode to 0 to swallow the key (13 = Enter). */
    void KeyPress(int *keyCode);
    void GotFocus();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void chooseFromList(int index);
    void showPhraseMenu();
    void savePhrases() const;
    void ensureList();
    void updateButtons();
    /** The box is read by its own accessible name, else by the label whose buddy it is. */
    void nameEditor();

    QLineEdit *m_line = nullptr;
    QPlainTextEdit *m_multi = nullptr;
    QToolButton *m_button = nullptr;
    QToolButton *m_listButton = nullptr;
    QToolButton *m_phraseButton = nullptr;
    QWidget *m_popup = nullptr;
    QTreeWidget *m_list = nullptr;
    bool m_dropDown = false;
    int m_listIndex = -1;
    QStringList m_listKeys;
    QString m_phraseName;
    QString m_phraseFile;
    QStringList m_phrases;
    bool m_phraseFileUnreadable = false;
    FileChooser m_fileChooser;
};
