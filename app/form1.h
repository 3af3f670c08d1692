#pragma once

#include "app/ui/sharedinstance.h"
#include "app/ui/seam.h"
#include "app/ui/takeover.h"
#include "app/core/textfile.h"

#include <QMainWindow>
#include <QPersistentModelIndex>
#include <QString>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class Coolbar;
class GradientPanel;
class Grid;
class OutBar;
class sevTabStrip;
class sevText;

/** The main window: channel properties, news items, the news list and the direct publish. */
class Form1 : public QMainWindow,
              public SharedInstance<Form1>,
              public DirectAccountTakeOver,
              public ChannelTakeOver,
              public DescriptionTakeOver
{
    Q_OBJECT
    friend class SharedInstance<Form1>;

public:
    /** Shows the main window modeless (loading it on first use). */
    static void showMain();

    // Tab strip and pages
    sevTabStrip *sevTabStrip1 = nullptr;

    // Page 1: channel properties
    sevText *usrTitel = nullptr;
    sevText *usrBeschreibung = nullptr;
    sevText *usrLink = nullptr;
    sevText *usrEmail = nullptr;
    sevText *usrName = nullptr;
    sevText *usrCopyright = nullptr;
    sevText *usrSprache = nullptr;
    sevText *usrErscheinung = nullptr;
    sevText *usrlast = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Image1[2] = {nullptr, nullptr};

    // Page 2: feed extensions
    sevText *rssISO = nullptr;
    sevText *usrGUID = nullptr;
    sevText *usrLogoURL = nullptr;
    sevText *usrLogoLink = nullptr;
    sevText *usrLogoTitel = nullptr;
    QLabel *Label7 = nullptr;

    // Page 3: news item
    sevText *rssTitel = nullptr;
    sevText *rssLink = nullptr;
    sevText *rssBeschreibung = nullptr;
    sevText *rssAutor = nullptr;
    sevText *rssEmail = nullptr;
    sevText *rssHomepage = nullptr;
    sevText *rssErscheinung = nullptr;
    sevText *rssGUID = nullptr;
    sevText *rssCopyright = nullptr;
    sevText *rssBeschreibung2 = nullptr;
    Coolbar *Coolbar1 = nullptr;
    QPushButton *Command8[2] = {nullptr, nullptr};
    QLabel *Label9 = nullptr;
    QLabel *Label4 = nullptr;

    // Page 4: category and enclosure
    sevText *rssKategorie = nullptr;
    sevText *rssAnhang = nullptr;
    sevText *rssGroesse = nullptr;
    sevText *rssMime = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QLabel *Label12 = nullptr;
    QLabel *Label10[2] = {nullptr, nullptr};

    // Navigation bar and its panels
    OutBar *OutBar1 = nullptr;
    GradientPanel *picObjects = nullptr;
    GradientPanel *picObjects2 = nullptr;
    Grid *Grid1 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label5 = nullptr;
    sevText *txtHostName = nullptr;
    sevText *txtUserName = nullptr;
    sevText *txtPassword = nullptr;
    sevText *txtPort = nullptr;
    sevText *txtVerzeichnis = nullptr;
    sevText *sevText1 = nullptr;
    sevText *sevText2 = nullptr;
    QPushButton *Command4 = nullptr;
    /** Takes the place of Command4 while a publish run waits on the server. */
    QPushButton *cmdPublishCancel = nullptr;
    QMenu *Command4Menu = nullptr;
    sevText *txtStatus = nullptr;

    // Main toolbar and menus
    Coolbar *Coolbar2 = nullptr;
    QMenu *dateimen = nullptr;
    QMenu *filetranfer = nullptr;
    QMenu *einstel = nullptr;
    QMenu *ext = nullptr;
    QMenu *infr = nullptr;
    QMenu *www = nullptr;
    QAction *dat[10] = {};
    QAction *ftpmen[4] = {};
    QAction *mnu_ein[2] = {};
    QAction *extr[6] = {};
    QAction *info[8] = {};
    QAction *wwwItems[4] = {};

    /** How the writers word their notice: "leer", "anzeigen", "speichern" or "veroeffentlichen". */
    QString RssMode;
    QString HtmlMode;

    /** Changes whenever the item boxes take another item (a selected row, a new item). */
    quint64 ShownItem = 0;
    /** The list row of the shown item; invalid for a new item not yet in the list. */
    QPersistentModelIndex ShownRow;
    /** The item the description editor was opened for, and its row once it has one. */
    quint64 EditorItem = 0;
    QPersistentModelIndex EditorRow;

    /** The 13 item boxes in field order. */
    sevText *itemBox(int column) const;

    // Frame
    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    void OutBar1_BeforeGroupChange(int group, int unused);
    void OutBar1_GroupChange(int group);
    void OutBar1_ItemClick(int group, int item);
    static void UnloadAllForms();

    // News list and news files
    void LoadNewsList();
    void ToggleDetailColumns();
    /** Writes every row to "\news.txt"; false (after a message) when the file could not be written. */
    bool SaveNewsList();
    void SaveNewsFileAs();
    void OpenNewsFile();

    // Channel properties and the direct-publish account
    void LoadFeedProperties();
    void SaveFeedProperties();
    void LoadDirectFtpSettings();
    void SaveDirectFtpSettings();

    // Take-overs from the profile, import and editor windows
    void takeOverDirectAccount(DirectFtpAccount &account) override;
    void takeOverChannel(const ChannelProperties &channel) override;
    QString shownTitle() const override;
    quint64 itemForEditor() override;
    Target takeOverDescriptionFor(quint64 item, const QString &html) override;
    void takeOverDescription(const QString &html) override;
    sevText *descriptionBox() override;

    // News item editing
    void Grid1_RowChange();
    void Grid1_DblClick();
    void Command8_Click(int index);
    void Coolbar2_ButtonClick(int position, const QString &key);
    void NewNewsItem();
    void rssBeschreibung_KeyPress(int *keyCode);
    void Coolbar1_ButtonClick(int position, const QString &key);

    // Feed field helpers
    void StampLastChange();
    void rssErscheinung_ButtonClick();
    void usrErscheinung_ButtonClick();
    void usrlast_ButtonClick();
    void rssGUID_ButtonClick();
    void usrGUID_ButtonClick();
    void Command1_Click();
    void MimeTypeForExtension();

    // Channel properties
    void rssISO_ListClick();
    void usrLogoURL_ButtonClick();

    // Writers
    void GenerateRssFeed();
    void SaveFeedAs();
    void GenerateHtmlPage();
    void SaveHtmlPageAs();
    void Coolbar2_ButtonMenuClick(int position, const QString &buttonKey, const QString &itemKey);

    // Direct publish
    void Command4_Click();
    void UploadHtmlPage();
    void Command4_MenuClick(const QString &key);
    void Command2_Click();

    // Menus
    void dat_Click(int index);
    void ftpmen_Click(int index);
    void mnu_ein_Click(int index);
    void extr_Click(int index);
    void info_Click(int index);
    void www_Click(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    Form1();
    void buildPages();
    void buildPanels();
    void buildMenus();
    void buildToolbar();
    void setUpDropDownLists();
    void setUpTabOrder();
    TextFile::WriteResult writeRows(const QString &path) const;

    // Each concern connects its own controls.
    void wireItemEditing();
    void wireFieldHelpers();
    void wireChannel();
    void wireWriters();
    void wirePublish();

    // Item editing state

    // Field helper state
    /** The open-file dialog of the "&Dateigröße" button. */
    Seam::FileRequest CommonDialog1;

    // Writer state
    /** Whether the last GenerateRssFeed or GenerateHtmlPage wrote its file. */
    bool m_lastWriteOk = false;

    // Direct publish state

    /** The one file dialog of the window; a setting a command does not set stays as the last use left it. */
    Seam::FileRequest Dialog1;

    QWidget *m_client = nullptr;
    bool m_loaded = false;
};
