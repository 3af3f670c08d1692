#pragma once

#include "app/ftplib/ftpprofile.h"
#include "app/ui/sharedinstance.h"

#include <QDialog>
#include <QList>

#include <functional>

class Coolbar;
class Grid;
class roLabel;

/** The FTP profiles: stored accounts, edited in the grid, taken over into the direct publish or the FTP client. */
class ftpdaten1 : public QDialog, public SharedInstance<ftpdaten1>
{
    Q_OBJECT
    friend class SharedInstance<ftpdaten1>;

public:
    Coolbar *Coolbar1 = nullptr;
    Grid *Grid2 = nullptr;
    roLabel *roLabel4 = nullptr;

    /** From the main window's FTP menu: modal, without the take-over into the FTP client. */
    static void openFromMainWindow();
    /** From the FTP client: modeless, without the take-over into the direct publish. */
    static void openFromFtpClient();

    /** Receives a profile taken over into the FTP client; it fills the client's boxes only while that window is open. */
    using FtpClientTarget = std::function<void(const FtpProfile &)>;
    static void setFtpClientTarget(FtpClientTarget target);

    void SaveFtpProfiles();

    void Coolbar1_ButtonClick(int position, const QString &key);
    void Grid2_AfterAddRow(int row);
    void Grid2_AfterEditCell(int row, int column);
    void Grid2_BeforeDeleteRow(int row, bool *cancel);
    void Grid2_AfterDeleteRow(int row);
    void Grid2_KeyPress(int *keyCode);
    void Grid2_AddRowError(int number, const QString &text);
    void Grid2_SaveRowError(int number, const QString &text);
    void Grid2_DeleteRowError(int number, const QString &text);
    void Grid2_CellToolTip(int row, int column, QString *toolTip);
    void Grid2_CellQuery(int *row, int *column, QString *text);

    void done(int result) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    ftpdaten1();
    void Form_Load();
    /** Hands an open cell editor and a typed new row to the grid, so that nothing typed is lost. */
    void finishPendingEdits();
    FtpProfile rowProfile(int row) const;
    /** Asks before a profile goes; true when the user said yes. */
    bool confirmDelete(int row);
    void takeOverIntoDirectPublish();
    void takeOverIntoFtpClient();
    void layOut();

    /** The profiles as last accepted, row by row: the text a refused cell returns to and each stored password. */
    QList<FtpProfile> m_profiles;
    /** False while the file could not be read at the load: an empty grid must not replace it. */
    bool m_fileLoaded = false;
    static inline FtpClientTarget s_ftpClientTarget;
};
