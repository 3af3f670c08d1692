#include "tools/auslesen.h"

#include "app/ui/busycursor.h"
#include "app/ui/controls.h"
#include "app/core/httpdownload.h"
#include "app/core/programfolder.h"
#include "app/form1.h"
#include "app/ui/seam.h"
#include "app/widgets/grid.h"
#include "app/widgets/sevtext.h"
#include "tools/toolheading.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>

namespace {

const QString kDownloadFile = QStringLiteral("\\feed\\herausgeber.dat");

struct ImportColumn {
    const char *key;
    const char *caption;
    int widthTwips;
};

constexpr ImportColumn kImportColumns[] = {
    {"rssaus_titel", "Titel", 3000},         {"rssaus_link", "Link", 1715},
    {"rssaus_beschreibung", "Beschreibung", 1715}, {"rssaus_autor", "Autor", 1715},
    {"rssaus_email", "E-Mail", 1715},        {"rssaus_homepage", "Homepage", 1715},
    {"rssaus_erscheinung", "Erscheinung", 1715}, {"rssaus_guid", "GUID", 1715},
    {"rssaus_copyright", "Copyright", 1715}, {"rssaus_anhang", "Anhang", 1715},
    {"rssaus_groesse", "Groesse", 1715},     {"rssaus_mime", "Mime", 1715},
    {"rssaus_kategorie", "Kategorie", 1715},
};

QLabel *boldLabel(QWidget *parent, const QString &name, const QString &text, const QRect &geometry, bool wrap = false)
{
    QLabel *label = makeLabel(parent, name, text, geometry, wrap);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

} // namespace

auslesen::auslesen()
{
    setObjectName(QStringLiteral("auslesen"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Closing this window is no return that reloads the main window's stored channel values:
    // what was taken over stays there as unsaved edits.
    setProperty(Seam::kSeamDialogProperty, true);
    setWindowTitle(QStringLiteral("RSS-Newsfeed Eigenschaften auslesen"));
    setFixedSize(640, 600);

    roLabel4 = makeToolHeading(this, QStringLiteral("Auslesen von Daten"), 640);
    Label1 = makeLabel(this, QStringLiteral("Label1"),
                       QStringLiteral("Sie haben hier die Möglichkeit, von einem bereits bestehenden RSS-Newsfeed, die "
                                      "Eigenschaften des Herausgebers abzurufen und in die Eingabemaske einzufügen. Dies "
                                      "kann dann sinnvoll sein, wenn Sie mehrere RSS-Newsfeeds angelegt haben. Laden Sie "
                                      "einfach die Nachrichten in das Programm ein und holen Sie sich die Herausgeberdaten "
                                      "aus einem bestehende RSS-Newsfeed."),
                       QRect(12, 42, 616, 84), true);
    pub_url = new sevText(this);
    markControl(pub_url, QStringLiteral("pub_url"), QRect(12, 132, 616, 26));
    pub_url->SetButtonVisible(true);
    pub_url->setAccessibleName(QStringLiteral("Adresse des Feeds"));
    pub_url->SetButtonToolTip(QStringLiteral("Feed laden"));

    Label2 = makeLabel(this, QStringLiteral("Label2"), QStringLiteral("Titel des Feeds:"), QRect(12, 168, 110, 20));
    herausg[0] = boldLabel(this, QStringLiteral("herausg"), QString(), QRect(126, 168, 502, 20));
    Label3 = makeLabel(this, QStringLiteral("Label3"), QStringLiteral("Beschreibung:"), QRect(12, 192, 110, 20));
    herausg[1] = boldLabel(this, QStringLiteral("herausg"), QString(), QRect(126, 192, 502, 40), true);
    for (int i = 0; i < 2; ++i)
        markControl(herausg[i], QStringLiteral("herausg"), i, herausg[i]->geometry());
    lblStatus = boldLabel(this, QStringLiteral("lblStatus"), QStringLiteral("Bitte warten..."), QRect(12, 236, 200, 20));

    Text1 = new sevText(this, true);
    markControl(Text1, QStringLiteral("Text1"), QRect(12, 260, 616, 120));
    Text1->setAccessibleName(QStringLiteral("Inhalt des Feeds"));
    Grid1 = new Grid(this);
    markControl(Grid1, QStringLiteral("Grid1"), QRect(12, 388, 616, 160));
    Grid1->setAccessibleName(QStringLiteral("Nachrichten des Feeds"));

    Command3 = new QPushButton(QStringLiteral("Command3"), this);
    markControl(Command3, QStringLiteral("Command3"), QRect(12, 558, 130, 30));
    Command1 = new QPushButton(QStringLiteral("&Daten übernehmen"), this);
    markControl(Command1, QStringLiteral("Command1"), QRect(358, 558, 150, 30));
    Command2 = new QPushButton(QStringLiteral("&Zurück"), this);
    markControl(Command2, QStringLiteral("Command2"), QRect(518, 558, 110, 30));

    connect(pub_url, &sevText::ButtonClick, this, &auslesen::pub_url_ButtonClick);
    // Enter in the address box loads the feed, as its button does (not the window's default button).
    connect(pub_url, &sevText::KeyPress, this, [this](int *keyCode) {
        if (*keyCode != 13)
            return;
        *keyCode = 0;
        pub_url->ClickButton();
    });
    connect(Command1, &QPushButton::clicked, this, &auslesen::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &auslesen::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &auslesen::Command3_Click);
    Form_Load();
}

void auslesen::Form_Load()
{
    pub_url->SetText(QStringLiteral("http://"));
    lblStatus->hide();
    Command1->setEnabled(false);
}

bool auslesen::FileDownload(const QString &address, const QString &targetPath, bool)
{
    // Nothing to drop beforehand: the download keeps no cached copy.
    BusyCursor busy;
    return HttpDownload::downloadToFile(address, targetPath).ok;
}

void auslesen::pub_url_ButtonClick()
{
    const QString target = ProgramFolder::file(kDownloadFile);
    lblStatus->show();
    QCoreApplication::processEvents();
    const bool downloaded = FileDownload(pub_url->Text(), target, true);
    lblStatus->hide();
    QCoreApplication::processEvents();
    if (!downloaded) {
        Seam::message(QStringLiteral("Fehler beim Download: Entweder existiert die URL nicht, oder Sie haben einen "
                                     "ungültigen Dateinamen angegeben!"),
                      Seam::Buttons::Ok, Seam::Icon::Critical);
        return;
    }
    QFile file(target);
    if (!file.open(QIODevice::ReadOnly)) {
        Seam::message(file.exists() ? QStringLiteral("Fehler: 75Fehler beim Zugriff auf Pfad/Datei")
                                    : QStringLiteral("Fehler: 53Datei nicht gefunden"));
        return;
    }
    Text1->SetText(FeedImport::decode(file.readAll()));
    ParseChannelHeader();
}

void auslesen::ParseChannelHeader()
{
    Command1->setEnabled(true);
    const FeedImport::ChannelReading reading = FeedImport::readChannel(Text1->Text());
    for (int field = 0; field < FeedImport::ChannelFieldCount; ++field) {
        if (reading.values[field])
            m_values[field] = *reading.values[field];
    }
    herausg[0]->setText(m_values[FeedImport::Title]);
    herausg[1]->setText(m_values[FeedImport::Description]);
    // A long title or description is cut at the label's edge; its tooltip shows it whole.
    for (QLabel *label : herausg)
        label->setToolTip(label->text());
}

void auslesen::Command1_Click()
{
    // A download file deleted by hand meanwhile is no obstacle.
    QFile::remove(ProgramFolder::file(kDownloadFile));
    Form1 *f = Form1::instance();
    f->usrTitel->SetText(herausg[0]->text());
    f->usrBeschreibung->SetText(herausg[1]->text());
    f->usrLink->SetText(m_values[FeedImport::Link]);
    f->usrEmail->SetText(m_values[FeedImport::ManagingEditor]);
    f->usrCopyright->SetText(m_values[FeedImport::Copyright]);
    f->usrSprache->SetText(m_values[FeedImport::Language]);
    f->usrErscheinung->SetText(m_values[FeedImport::PubDate]);
    f->usrlast->SetText(m_values[FeedImport::LastBuildDate]);
    f->usrLogoURL->SetText(m_values[FeedImport::LogoUrl]);
    close();
}

void auslesen::Command2_Click()
{
    close();
}

void auslesen::SetUpImportGrid()
{
    BusyCursor busy;
    Grid1->LockUpdate(true);
    // Set up once; a later listing replaces the rows.
    if (Grid1->ColumnCount() == 0) {
        for (const ImportColumn &c : kImportColumns)
            Grid1->AddColumn(QString::fromLatin1(c.key), QString::fromUtf8(c.caption), c.widthTwips, 0, true, 1);
        Grid1->SetAllowEdit(false);
    }
    Grid1->Clear();
    Grid1->LockUpdate(false);
    Grid1->Refresh();
    Grid1->SetRow(1);
    Grid1->Refresh();
    QDir().mkpath(ProgramFolder::file(QStringLiteral("\\report")));
}

void auslesen::Command3_Click()
{
    SetUpImportGrid();
    const QList<NewsItem> items = FeedImport::readItems(Text1->Text());
    QStringList rows;
    rows.reserve(items.size());
    for (const NewsItem &item : items)
        rows.append(item.rowText());
    Grid1->LockUpdate(true);
    Grid1->AddItems(rows);
    Grid1->LockUpdate(false);
    Grid1->Refresh();
}
