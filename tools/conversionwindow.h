#pragma once

#include <QDialog>
#include <QStyle>
#include <QString>

class QLabel;
class QPushButton;
class Grid;
class ProgressBar;
class roLabel;

/** What the two conversion windows share: the news-list grid, the progress bar and the conversion run. */
class ConversionWindow : public QDialog
{
    Q_OBJECT
public:
    roLabel *roLabel4 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    Grid *Grid1 = nullptr;
    ProgressBar *ProgressBar1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;

    bool running() const { return m_running; }

protected:
    explicit ConversionWindow(const QString &name, QWidget *parent = nullptr);
    /** The picture, the heading Label2, the text Label1 and the divider below them. */
    void buildHeader(QStyle::StandardPixmap picture, const QString &heading, const QString &text, int textHeight);
    /** Loads a file of the older layout into the grid in place of its rows (columns added once). False when it cannot be
     *  read. */
    bool loadLegacyFile(const QString &path);
    /** Rewrites the file from the grid's rows; the file is replaced only when every row is written. */
    bool convertInto(const QString &path);
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    bool m_running = false;
    QString m_unreadable;
};
