#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;
class roLabel;
class sevText;

/**
 * The family of small modal dialogs that build one HTML tag from their boxes and insert it at the caret
 * of a text box (replacing a selection there).
 *
 * A dialog names its insert target through the Target it hands to its base: a function called at OK
 * that returns the box to insert into, or nullptr to insert nothing. htm_bild, htm_link and htm_mail pass
 * mainDescription(); a twin dialog that inserts elsewhere derives from one of them and passes its own
 * Target and objectName through the protected constructor, e.g.
 *     edi_link(QWidget *parent = nullptr)
 *         : htm_link([] { return editor1::instance()->sevText1; }, QStringLiteral("edi_link"), parent) {}
 * Each opening is a fresh instance: create it, exec() it, let it go out of scope.
 */
class InsertDialog : public QDialog
{
    Q_OBJECT
public:
    using Target = std::function<sevText *()>;

    roLabel *roLabel4 = nullptr;
    QLabel *Label1 = nullptr;
    sevText *sevText1 = nullptr;
    QLabel *Label2 = nullptr;
    sevText *sevText2 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;

    void Form_Load();
    void sevText1_Change();
    /** Builds the tag in the hidden label, inserts it into the target and closes. */
    void Command1_Click();
    /** Closes; nothing is inserted. */
    void Command2_Click();

    /** The tag built from the boxes as they stand. */
    virtual QString BuildTag() const = 0;

    /** The main window's description box (nullptr when there is no main window). */
    static Target mainDescription();

protected:
    /** caption is the window's and the heading's text; boxWidth leaves room beside the boxes when smaller. */
    InsertDialog(const QString &name, const QString &caption, Target target, int boxWidth, QWidget *parent);

    /** A caption label and a one-line box below the ones before. */
    sevText *addBox(QLabel *&label, const QString &labelName, const QString &caption, const QString &boxName);
    /** Puts the buttons below everything placed so far (at least at minTop), hides tagLabel and runs Form_Load.
     *  The last call of a dialog's constructor. */
    void finish(QLabel *tagLabel, int minTop = 0);
    /** A text for a double-quoted attribute value: a typed quote cannot end the value. */
    static QString attributeValue(const QString &text);

    static constexpr int kMargin = 14;
    static constexpr int kWidth = 440;

private:
    Target m_target;
    QLabel *m_tagLabel = nullptr;
    int m_boxWidth;
    int m_nextTop;
};
