#include "app/form1.h"

#include "app/anzahl1.h"
#include "app/callwebsite2.h"
#include "app/copyright1.h"
#include "app/hilfe1.h"
#include "app/ui/seam.h"
#include "app/shellexecut.h"
#include "app/core/picturefolder.h"
#include "app/core/programfolder.h"
#include "app/feed/addresses.h"
#include "editor/ftp_bild_upl.h"
#include "ftp/ftp1.h"
#include "ftp/ftpdaten1.h"
#include "tools/neues_format2.h"
#include "tools/rss_icon.h"
#include "tools/rss_verkn.h"
#include "tools/validierung.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
void runOnlineUpdate()
{
    const QString question = QStringLiteral("Um das Update-Modul nun aufzurufen, wird das Programm\r"
                                            "für diesen Vorgang kurz geschlossen.\r"
                                            "\r"
                                            "Wenn ein Update vorhanden ist, wird dieses direkt installiert\r"
                                            "und das Hauptprogramm wird anschließend wieder aufgerufen.\r"
                                            "\r"
                                            "Bitte sichern Sie zurvor Ihre eingegebenen Daten.\r"
                                            "\r"
                                            "Soll das Update-Modul nun aufgerufen werden?");
    if (Seam::message(question, Seam::Buttons::YesNo, Seam::Icon::Information, QStringLiteral("Online-Update"))
        != Seam::Button::Yes)
        return;
    Shellexecut::ShellExec(ProgramFolder::file(QStringLiteral("\\update")), 1, QStringLiteral("open"));
    // The program ends at once: no window is asked to close, nothing is saved.
    QCoreApplication::exit(0);
}

void runExit()
{
    if (Seam::message(QStringLiteral("Wollen Sie das Programm wirklich beenden?"), Seam::Buttons::YesNo,
                      Seam::Icon::Question, QStringLiteral("Programm beenden"))
        == Seam::Button::Yes)
        Form1::UnloadAllForms();
}

void cleanPictureFolder()
{
    const QString shown = PictureFolder::shownPath();
    const QString folder = shown.chopped(1);
    const QString title = QStringLiteral("Bereinigung");
    if (Seam::message(QStringLiteral("Im lokalen Bildverzeichnis:\r\r") + shown
                          + QStringLiteral("\r\rbefinden sich Bilder. \r\rWollen Sie das Verzeichnis bereinigen?"),
                      Seam::Buttons::YesNo, Seam::Icon::Question, title)
        != Seam::Button::Yes)
        return;

    const Expected<QStringList> removed = PictureFolder::clean(folder);
    if (!removed) {
        Seam::message(removed.error().message());
        return;
    }
    if (removed->isEmpty())
        Seam::message(QStringLiteral("Keine Datei vorhanden!"));
    Seam::message(QStringLiteral("Das Verzeichnis wurde bereinigt!"), Seam::Buttons::Ok, Seam::Icon::Information, title);
}
} // namespace

void Form1::dat_Click(int index)
{
    switch (index) {
    case 0: SaveFeedProperties(); break;
    case 1: SaveDirectFtpSettings(); break;
    case 3: OpenNewsFile(); break;
    case 4: SaveNewsFileAs(); break;
    case 5: neues_format2::instance()->exec(); break;
    case 7: runOnlineUpdate(); break;
    case 9: runExit(); break;
    default: break;
    }
}

void Form1::ftpmen_Click(int index)
{
    if (index == 0)
        ftpdaten1::openFromMainWindow();
    else if (index == 1)
        ftp_bild_upl::instance()->exec();
    else if (index == 3)
        ftp1::showClient();
}
void Form1::mnu_ein_Click(int index)
{
    switch (index) {
    case 0: anzahl1::instance()->exec(); break;
    case 1: cleanPictureFolder(); break;
    default: break;
    }
}

void Form1::extr_Click(int index)
{
    switch (index) {
    case 0: rss_icon::instance()->exec(); break;
    case 1: rss_verkn::instance()->exec(); break;
    case 3: Seam::message(QStringLiteral("Diese Funktion steht z. Zt. nicht zur Verfügung!")); break;
    case 5: validierung::instance()->exec(); break;
    default: break;
    }
}

void Form1::info_Click(int index)
{
    switch (index) {
    case 0: hilfe1::instance()->exec(); break;
    case 2: CallWebsite2::OpenWebsite(Addresses::ProgramNewsFeed); break;
    case 7: copyright1::instance()->exec(); break;
    default: break;
    }
}

void Form1::www_Click(int index)
{
    switch (index) {
    case 0: CallWebsite2::OpenWebsite(Addresses::ProgramHomePage); break;
    case 3: CallWebsite2::OpenWebsite(Addresses::ProgramForum); break;
    default: break;
    }
}
