#include "app/form1.h"

#include "app/ui/activationrule.h"
#include "app/ui/controls.h"
#include "app/ui/moddraw.h"
#include "app/ui/resize.h"
#include "app/ui/seam.h"
#include "app/ui/uienvironment.h"
#include "app/widgets/coolbar.h"
#include "app/widgets/grid.h"
#include "app/widgets/outbar.h"
#include "app/widgets/sevtabstrip.h"
#include "app/widgets/sevtext.h"
#include "app/core/programfolder.h"
#include "app/core/textfile.h"
#include "app/ftplib/ftplib.h"
#include "tools/rss_icon.h"
#include "tools/rss_verkn.h"
#include "tools/validierung.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

namespace {
const QString kCrLf = QStringLiteral("\r\n");

QString helpPage1()
{
    return QStringLiteral("Herzlich willkommen!") + kCrLf + kCrLf
        + QStringLiteral("Wenn Sie einen neuen RSS-Feed anlegen, dann müssen Sie die ersten zwei Tabs komplett ausfüllen. "
                         "Erst dann können Sie im dritten Reiter die Nachrichten verfassen.")
        + kCrLf + kCrLf
        + QStringLiteral("In der linken Menüleiste gibt es den Punkt \"Direkt-FTP\", hier können Sie Ihren RSS-Feed direkt "
                         "auf einen Server laden.")
        + kCrLf + kCrLf
        + QStringLiteral("Die Feed-Eigenschaften und die Daten des Direkt-FTPs können über den Menüpunkt \"Datei\" "
                         "gespeichert werden.")
        + kCrLf + kCrLf + QStringLiteral("RSS-Feeds, welche mit dieser Software erstellt werden, sind vom XML Aufbau validiert.");
}

QString helpPage2()
{
    return QStringLiteral("Hier haben Sie die Möglichkeit zu Ihrem Newsfeed eine entsprechende Grafik bzw. ein Logo einzublenden.")
        + kCrLf + kCrLf
        + QStringLiteral("Die Grafik bzw. das Logo wird dann von vielen Feedreadern oder auch im Browser zusammen mit dem "
                         "Feednamen angezeigt.");
}

QString helpPage3()
{
    return QStringLiteral("Hier werden die einzelnen Nachrichten verfasst.") + kCrLf + kCrLf
        + QStringLiteral("Bitte füllen Sie immer alle Felder aus. Bei manchen Eingabefeldern haben Sie auch die Möglichkeit "
                         "feste Einträge zu hinterlegen.")
        + kCrLf + kCrLf
        + QStringLiteral("Beim Schreiben der Nachricht können Sie den Editor zur Hilfe nehmen. Dieser verfügt über eine "
                         "Vorschaufunktion.");
}

QString helpPage4()
{
    return QStringLiteral("Zu jeder Nachricht haben Sie hier auch die Möglichkeit auf eine Datei zu verweisen, welche im "
                          "Nachrichtetext u. U. besprochen wurde.");
}

struct Encoding {
    const char *description;
    const char *code;
};
constexpr Encoding kEncodings[] = {
    {"8bit Unicode Transformation Format", "UTF-8"},
    {"Latin-1, Westeuropäisch", "ISO-8859-1"},
    {"Latin-2, Mitteleuropäisch", "ISO-8859-2"},
    {"Latin-3, Südeuropäisch", "ISO-8859-3"},
    {"Latin-4, Baltisch", "ISO-8859-4"},
    {"Kyrillisch", "ISO-8859-5"},
    {"Arabisch", "ISO-8859-6"},
    {"Griechisch", "ISO-8859-7"},
    {"Hebräisch", "ISO-8859-8"},
    {"Latin-5, Türkisch", "ISO-8859-9"},
    {"Latin-6, Nordisch", "ISO-8859-10"},
    {"Thai", "ISO-8859-11"},
    {"Latin-7, Baltisch", "ISO-8859-13"},
    {"Latin-8, Keltisch", "ISO-8859-14"},
    {"Latin-9, Westeuropäisch", "ISO-8859-15"},
    {"Latin-10, Südosteuropäisch", "ISO-8859-16"},
    {"American Standard Code", "us-ascii"},
};

struct PhraseListSpec {
    sevText *Form1::*box;
    const char *title;
    const char *file;
};
const PhraseListSpec kPhraseLists[] = {
    {&Form1::rssLink, "Feed-Link", "\\daten\\feed_link.dat"},
    {&Form1::rssAutor, "Autor", "\\daten\\autor.dat"},
    {&Form1::rssEmail, "E-Mail", "\\daten\\email.dat"},
    {&Form1::rssHomepage, "Homepage", "\\daten\\url.dat"},
    {&Form1::rssCopyright, "Copyright", "\\daten\\copyright.dat"},
    {&Form1::rssMime, "MIME-Dateityp", "\\daten\\mime.dat"},
    {&Form1::rssKategorie, "Kategorie", "\\daten\\kategorie.dat"},
    {&Form1::rssAnhang, "Links", "\\daten\\auto.dat"},
};

sevText *makeBox(QWidget *parent, const char *name, const QRect &geometry, bool multiLine = false)
{
    auto *box = new sevText(parent, multiLine);
    markControl(box, QString::fromLatin1(name), geometry);
    return box;
}

QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption, const QRect &geometry)
{
    auto *button = new QPushButton(caption, parent);
    markControl(button, name, geometry);
    return button;
}

constexpr int kLabelX = 12;
constexpr int kLabelW = 110;
constexpr int kBoxX = 128;
constexpr int kBoxW = 340;
constexpr int kRow = 30;
constexpr int kBoxH = 24;

} // namespace

void Form1::showMain()
{
    Form1 *f = instance();
    f->show();
    f->raise();
    f->activateWindow();
}

Form1::Form1()
{
    setObjectName(QStringLiteral("Form1"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Kuriando"));
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("Form1"));
    setCentralWidget(m_client);

    buildMenus();
    buildToolbar();

    OutBar1 = new OutBar(m_client);
    markControl(OutBar1, QStringLiteral("OutBar1"), QRect(4, 4, 210, 592));
    OutBar1->AddGroup(QStringLiteral("RSS 2.0 Feeds"), QStringLiteral("Ihre Nachrichten"),
                      QStringLiteral("Hier werden die Überschriften Ihrer Nachrichten angezeigt."));
    OutBar1->AddItem(1, QStringLiteral("Nachrichten anzeigen"));
    OutBar1->AddGroup(QStringLiteral("Direktes FTP"), QStringLiteral("RSS 2.0 -> Server"),
                      QStringLiteral("Hier können Sie Ihren RSS 2.0 Feed auf Ihren Server laden."));
    OutBar1->AddItem(2, QStringLiteral("Element 1"));
    OutBar1->AddGroup(QStringLiteral("Extras"));
    OutBar1->AddItem(3, QStringLiteral("Button für die Homepage"));
    OutBar1->AddItem(3, QStringLiteral("Feed Verknüpfung m. HP"));
    OutBar1->AddItem(3, QStringLiteral("Feedeigenschaften auslesen"));
    OutBar1->AddItem(3, QStringLiteral("Feed Validierung"));

    sevTabStrip1 = new sevTabStrip(m_client);
    markControl(sevTabStrip1, QStringLiteral("sevTabStrip1"), QRect(220, 4, 676, 592));
    buildPages();
    buildPanels();

    connect(OutBar1, &OutBar::BeforeGroupChange, this, &Form1::OutBar1_BeforeGroupChange);
    connect(OutBar1, &OutBar::GroupChange, this, &Form1::OutBar1_GroupChange);
    connect(OutBar1, &OutBar::ItemClick, this, &Form1::OutBar1_ItemClick);
    wireItemEditing();
    wireFieldHelpers();
    wireChannel();
    wireWriters();
    wirePublish();
    setUpTabOrder();

    m_client->setMinimumSize(300, 200);
    resize(900, 600 + menuBar()->sizeHint().height() + Coolbar2->sizeHint().height());
    Form_Load();
    new ActivationRule(this, [this] { Form_Activate(); });
}

void Form1::setUpTabOrder()
{
    // Down the navigation bar, each panel between the captions above and below it; the pages follow.
    QList<QWidget *> chain = {OutBar1->GroupButton(1), Grid1, OutBar1->GroupButton(2)};
    QWidget *arrow = Command4->findChild<QWidget *>(QStringLiteral("Command4DropDown"));
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (w == arrow || !picObjects2->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        chain.append(w);
        if (w == Command4 && arrow)
            chain.append(arrow);
    }
    chain.append(OutBar1->GroupButton(3));
    for (qsizetype i = 0; i + 1 < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i), chain.at(i + 1));
}

sevText *Form1::itemBox(int column) const
{
    sevText *const boxes[13] = {rssTitel,  rssLink,      rssBeschreibung, rssAutor,   rssEmail,
                                rssHomepage, rssErscheinung, rssGUID,      rssCopyright, rssAnhang,
                                rssGroesse, rssMime,       rssKategorie};
    return column >= 1 && column <= 13 ? boxes[column - 1] : nullptr;
}

void Form1::buildMenus()
{
    // The items are named after their array, which is not always the menu's own name.
    auto addItems = [this](QMenu *menu, const QString &arrayName, QAction **array, int size,
                           const QList<QPair<int, QString>> &items, void (Form1::*handler)(int)) {
        for (const auto &[index, caption] : items) {
            if (index >= size)
                continue;
            QAction *action = nullptr;
            if (caption == QLatin1String("-")) {
                action = menu->addSeparator();
            } else {
                QString text = caption;
                QFont font = menu->font();
                if (text.startsWith(QLatin1String("@B@I"))) {
                    text.remove(0, 4);
                    font.setBold(true);
                    font.setItalic(true);
                } else if (text.startsWith(QLatin1String("@B"))) {
                    text.remove(0, 2);
                    font.setBold(true);
                }
                action = menu->addAction(text);
                action->setFont(font);
                connect(action, &QAction::triggered, this, [this, handler, index] { (this->*handler)(index); });
            }
            action->setObjectName(arrayName + QStringLiteral("_") + QString::number(index));
            array[index] = action;
        }
    };

    dateimen = menuBar()->addMenu(QStringLiteral("&Datei"));
    dateimen->setObjectName(QStringLiteral("dateimen"));
    addItems(dateimen, QStringLiteral("dat"), dat, 10,
             {{0, QStringLiteral("Feed-Eigenschaften &speichern")},
              {1, QStringLiteral("&FTP-Daten speichern")},
              {2, QStringLiteral("-")},
              {3, QStringLiteral("Nachrichten &öffnen...")},
              {4, QStringLiteral("Nachrichten speichern &unter...")},
              {5, QStringLiteral("In neues Datenbankformat &umwandeln...")},
              {6, QStringLiteral("-")},
              {7, QStringLiteral("@B&Online-Update...")},
              {8, QStringLiteral("-")},
              {9, QStringLiteral("Programm &beenden...")}},
             &Form1::dat_Click);

    filetranfer = menuBar()->addMenu(QStringLiteral("&FTP"));
    filetranfer->setObjectName(QStringLiteral("filetranfer"));
    addItems(filetranfer, QStringLiteral("ftpmen"), ftpmen, 4,
             {{0, QStringLiteral("FTP-&Profile...")},
              {1, QStringLiteral("FTP Daten für Bilder-&Upload festlegen...")},
              {2, QStringLiteral("-")},
              {3, QStringLiteral("&Komplettes FTP aufrufen")}},
             &Form1::ftpmen_Click);

    einstel = menuBar()->addMenu(QStringLiteral("&Einstellungen"));
    einstel->setObjectName(QStringLiteral("einstel"));
    addItems(einstel, QStringLiteral("mnu_ein"), mnu_ein, 2,
             {{0, QStringLiteral("&Anzahl der Nachrichten")}, {1, QStringLiteral("Lokales Bilderverzeichnis bereinigen...")}},
             &Form1::mnu_ein_Click);

    ext = menuBar()->addMenu(QStringLiteral("E&xtras"));
    ext->setObjectName(QStringLiteral("ext"));
    addItems(ext, QStringLiteral("extr"), extr, 6,
             {{0, QStringLiteral("&Button für die Homepage")},
              {1, QStringLiteral("Feed Verknüpfung mit &Homepage")},
              {2, QStringLiteral("-")},
              {3, QStringLiteral("Feed-&Eigenschaften auslesen...")},
              {4, QStringLiteral("-")},
              {5, QStringLiteral("Feed &Validierung")}},
             &Form1::extr_Click);

    infr = menuBar()->addMenu(QStringLiteral("&Info"));
    infr->setObjectName(QStringLiteral("infr"));
    addItems(infr, QStringLiteral("info"), info, 8,
             {{0, QStringLiteral("&Hilfe")},
              {1, QStringLiteral("-")},
              {2, QStringLiteral("Unsere &RSS-Nachrichten aufrufen")}},
             &Form1::info_Click);
    www = new QMenu(QStringLiteral("&Besuchen Sie uns im WWW"), infr);
    www->setObjectName(QStringLiteral("www"));
    info[3] = infr->addMenu(www);
    info[3]->setObjectName(QStringLiteral("info_3"));
    addItems(www, QStringLiteral("www"), wwwItems, 4,
             {{0, QStringLiteral("&Kuriando")}, {2, QStringLiteral("-")}, {3, QStringLiteral("Besuchen Sie unser F&ORUM")}},
             &Form1::www_Click);
    addItems(infr, QStringLiteral("info"), info, 8, {{4, QStringLiteral("-")}, {7, QStringLiteral("@B@I&Copyright")}},
             &Form1::info_Click);
    info[0]->setShortcut(QKeySequence(Qt::Key_F1));
    info[0]->setShortcutContext(Qt::ApplicationShortcut);
}

void Form1::buildToolbar()
{
    Coolbar2 = new Coolbar(this);
    Coolbar2->setObjectName(QStringLiteral("Coolbar2"));
    Coolbar2->setAccessibleName(QStringLiteral("Nachrichten und Feed"));
    addToolBar(Qt::TopToolBarArea, Coolbar2);
    Coolbar2->AddButton(QStringLiteral("neu"), QString(), QStringLiteral("Neue Nachricht"), false,
                        UiEnvironment::themeIcon(QStringLiteral("document-new")), false);
    Coolbar2->AddButton(QStringLiteral("uber"), QString(), QStringLiteral("Nachricht übernehmen und speichern"), false,
                        UiEnvironment::themeIcon(QStringLiteral("list-add")), false);
    Coolbar2->AddSeparator();
    Coolbar2->AddButton(QStringLiteral("n_speichern"), QStringLiteral("Speichern"), QStringLiteral("Nachrichten speichern"),
                        false, UiEnvironment::themeIcon(QStringLiteral("document-save")));
    Coolbar2->AddButton(QStringLiteral("loesch"), QString(), QStringLiteral("Nachricht löschen"), false,
                        UiEnvironment::themeIcon(QStringLiteral("user-trash")), false);
    Coolbar2->AddSeparator();
    QAction *rss = Coolbar2->AddButton(QStringLiteral("rssmachen"), QStringLiteral("RSS 2.0 - Feed erzeugen"),
                                       QStringLiteral("RSS Datei erstellen"), false, UiEnvironment::programIcon());
    QFont bold = rss->font();
    bold.setBold(true);
    rss->setFont(bold);
    Coolbar2->AddMenuItem(QStringLiteral("rssmachen"), QStringLiteral("rssanzeigen"), QStringLiteral("RSS-Feed erzeugen und anzeigen"));
    Coolbar2->AddMenuItem(QStringLiteral("rssmachen"), QStringLiteral("rssspeichern"),
                          QStringLiteral("RSS-Feed erzeugen und separat speichern"));
    Coolbar2->AddMenuItem(QStringLiteral("rssmachen"), QStringLiteral("rssveroeffentlichen"),
                          QStringLiteral("RSS-Feed erzeugen und direkt per FTP veröffentlichen"));
    Coolbar2->AddSeparator();
    Coolbar2->AddButton(QStringLiteral("htmlmachen"), QStringLiteral("HTML erzeugen"), QStringLiteral("HTML-Datei erstellen"), false,
                        UiEnvironment::themeIcon(QStringLiteral("text-html")));
    Coolbar2->AddMenuItem(QStringLiteral("htmlmachen"), QStringLiteral("htmlanzeigen"), QStringLiteral("HTML erzeugen und anzeigen"));
    Coolbar2->AddMenuItem(QStringLiteral("htmlmachen"), QStringLiteral("htmlspeichern"),
                          QStringLiteral("HTML erzeugen und separat speichern"));
    Coolbar2->AddMenuItem(QStringLiteral("htmlmachen"), QStringLiteral("htmlveroeffentlichen"),
                          QStringLiteral("HTML erzeugen und direkt per FTP veröffentlichen"));
}

void Form1::buildPages()
{
    // Page 1: channel properties
    QWidget *p1 = sevTabStrip1->AddPage(QStringLiteral("&Feed-Eigenschaften"), QStringLiteral("Wichtig!"),
                                        QStringLiteral("Legen Sie hier den Herausgeber an."));
    int y = 12;
    auto row = [&](QWidget *page, const char *name, const QString &caption, int height = kBoxH, bool multi = false) {
        QLabel *label = makeLabel(page, QStringLiteral("lbl_") + QString::fromLatin1(name), caption,
                                  QRect(kLabelX, y + 3, kLabelW, 20));
        sevText *box = makeBox(page, name, QRect(kBoxX, y, kBoxW, height), multi);
        label->setBuddy(box);
        y += height + (kRow - kBoxH);
        return box;
    };
    usrTitel = row(p1, "usrTitel", QStringLiteral("Titel"));
    usrBeschreibung = row(p1, "usrBeschreibung", QStringLiteral("Beschreibung"), 70, true);
    usrLink = row(p1, "usrLink", QStringLiteral("Link"));
    usrEmail = row(p1, "usrEmail", QStringLiteral("E-Mail"));
    usrName = row(p1, "usrName", QStringLiteral("Name"));
    usrCopyright = row(p1, "usrCopyright", QStringLiteral("Copyright"));
    usrSprache = row(p1, "usrSprache", QStringLiteral("Sprache"));
    usrSprache->SetListButtonToolTip(QStringLiteral("Sprache auswählen"));
    usrErscheinung = row(p1, "usrErscheinung", QStringLiteral("Erschienen am"));
    usrErscheinung->SetButtonVisible(true);
    usrErscheinung->SetButtonToolTip(QStringLiteral("Datum einfügen"));
    usrlast = row(p1, "usrlast", QStringLiteral("Änderung am"));
    usrlast->SetButtonVisible(true);
    usrlast->SetButtonToolTip(QStringLiteral("Datum einfügen"));
    Label2 = makeLabel(p1, QStringLiteral("Label2"), QString(), QRect(484, 12, 180, 420), true);
    makeLabel(p1, QStringLiteral("lbl_StatusFTP"), QStringLiteral("Status FTP:"), QRect(kLabelX, y + 14, kLabelW, 20));
    for (int i = 0; i < 2; ++i) {
        Image1[i] = new QLabel(p1);
        markControl(Image1[i], QStringLiteral("Image1"), i, QRect(kBoxX, y + 8, 32, 32));
        Image1[i]->setPixmap(style()->standardIcon(i == 0 ? QStyle::SP_DialogNoButton : QStyle::SP_DialogYesButton)
                                 .pixmap(32, 32));
        Image1[i]->setToolTip(i == 0 ? QStringLiteral("Keine Verbindung") : QStringLiteral("Verbindung steht"));
    }

    // Page 2: feed extensions
    QWidget *p2 = sevTabStrip1->AddPage(QStringLiteral("Feed-Erweiterungen"));
    y = 12;
    rssISO = row(p2, "rssISO", QStringLiteral("Kodierung"));
    rssISO->SetListButtonToolTip(QStringLiteral("Kodierung auswählen"));
    usrGUID = row(p2, "usrGUID", QStringLiteral("Feed GUID"));
    usrGUID->SetButtonVisible(true);
    usrGUID->SetButtonToolTip(QStringLiteral("Neue GUID erzeugen"));
    usrLogoURL = row(p2, "usrLogoURL", QStringLiteral("Logo URL"));
    usrLogoURL->SetButtonVisible(true);
    usrLogoURL->SetButtonToolTip(QStringLiteral("Logo im Browser öffnen"));
    usrLogoLink = row(p2, "usrLogoLink", QStringLiteral("Link"));
    usrLogoTitel = row(p2, "usrLogoTitel", QStringLiteral("Logo Titel"));
    Label7 = makeLabel(p2, QStringLiteral("Label7"), QString(), QRect(484, 12, 180, 420), true);

    // Page 3: news item
    QWidget *p3 = sevTabStrip1->AddPage(QStringLiteral("Nachricht"));
    Coolbar1 = new Coolbar(p3);
    markControl(Coolbar1, QStringLiteral("Coolbar1"), QRect(kBoxX, 8, kBoxW, 30));
    Coolbar1->setAccessibleName(QStringLiteral("Beschreibung bearbeiten"));
    QFont styled = Coolbar1->font();
    styled.setBold(true);
    Coolbar1->AddButton(QStringLiteral("fett"), QStringLiteral("F"), QStringLiteral("Fett an/aus"), true)->setFont(styled);
    styled.setBold(false);
    styled.setItalic(true);
    Coolbar1->AddButton(QStringLiteral("kursiv"), QStringLiteral("K"), QStringLiteral("Kursiv an/aus"), true)->setFont(styled);
    styled.setItalic(false);
    styled.setUnderline(true);
    Coolbar1->AddButton(QStringLiteral("unterstr"), QStringLiteral("U"), QStringLiteral("Unterstrichen an/aus"), true)
        ->setFont(styled);
    Coolbar1->AddSeparator();
    addInsertTagButtons(Coolbar1);
    Coolbar1->AddSeparator();
    QAction *edi = Coolbar1->AddButton(QStringLiteral("edi"), QStringLiteral("Editor"),
                                       QStringLiteral("Falls Inhalt vorhanden, wird dieser in den Editor übernommen"), false,
                                       UiEnvironment::themeIcon(QStringLiteral("accessories-text-editor")));
    edi->setToolTip(QStringLiteral("<b>Editor aufrufen</b><br>Falls Inhalt vorhanden, wird dieser in den Editor übernommen"));
    y = 12;
    rssTitel = row(p3, "rssTitel", QStringLiteral("Titel"));
    y += 14;
    Coolbar1->move(kBoxX, y - 2);
    y += 30;
    // Tab reaches the description's toolbar between the title and the description, where it stands.
    QWidget *titleEnd = rssTitel->editor();
    for (QWidget *w = titleEnd->nextInFocusChain(); rssTitel->isAncestorOf(w); w = w->nextInFocusChain()) {
        if (w->focusPolicy() & Qt::TabFocus)
            titleEnd = w;
    }
    QWidget::setTabOrder(titleEnd, Coolbar1);
    rssBeschreibung = row(p3, "rssBeschreibung", QStringLiteral("Beschreibung"), 120, true);
    Coolbar1->setGeometry(kBoxX, rssBeschreibung->y() - 34, kBoxW, 30);
    rssBeschreibung2 = makeBox(p3, "rssBeschreibung2", rssBeschreibung->geometry(), true);
    rssLink = row(p3, "rssLink", QStringLiteral("Link"));
    rssAutor = row(p3, "rssAutor", QStringLiteral("Autor"));
    rssEmail = row(p3, "rssEmail", QStringLiteral("E-Mail"));
    rssHomepage = row(p3, "rssHomepage", QStringLiteral("Homepage"));
    rssErscheinung = row(p3, "rssErscheinung", QStringLiteral("Erscheinung"));
    rssErscheinung->SetButtonVisible(true);
    rssErscheinung->SetButtonToolTip(QStringLiteral("Datum einfügen"));
    rssGUID = row(p3, "rssGUID", QStringLiteral("GUID"));
    rssGUID->SetButtonVisible(true);
    rssGUID->SetButtonToolTip(QStringLiteral("Neue GUID erzeugen"));
    rssCopyright = row(p3, "rssCopyright", QStringLiteral("Copyright"));
    Command8[0] = makeButton(p3, QString(), QStringLiteral("Nachricht übernehmen"), QRect());
    markControl(Command8[0], QStringLiteral("Command8"), 0, QRect(kBoxX, y + 4, 180, 28));
    makeLabel(p3, QStringLiteral("lbl_Aktuell"), QStringLiteral("Aktuell ausgewählte Nachricht:"), QRect(kBoxX, y + 40, 190, 20));
    Label4 = makeLabel(p3, QStringLiteral("Label4"), QString(), QRect(kBoxX + 194, y + 40, 60, 20));
    Label9 = makeLabel(p3, QStringLiteral("Label9"), QString(), QRect(484, 12, 180, 420), true);

    // Page 4: category and enclosure
    QWidget *p4 = sevTabStrip1->AddPage(QStringLiteral("Kategorie / Dateianhang"), QStringLiteral("Hinweis"),
                                        QStringLiteral("Nur Ausfüllen, wenn Ihre News auf eine Datei verweisen."));
    y = 12;
    rssKategorie = row(p4, "rssKategorie", QStringLiteral("Kategorie"));
    y += 16;
    rssAnhang = row(p4, "rssAnhang", QStringLiteral("Anhang (URL)"));
    rssGroesse = row(p4, "rssGroesse", QStringLiteral("Größe (Bytes)"));
    rssMime = row(p4, "rssMime", QStringLiteral("MIME-Typ"));
    Label12 = makeLabel(p4, QStringLiteral("Label12"), QString(), QRect(kBoxX + kBoxW - 60, y, 60, 20));
    Command1 = makeButton(p4, QStringLiteral("Command1"), QStringLiteral("&Dateigröße"), QRect(kBoxX, y, 120, 28));
    Command2 = makeButton(p4, QStringLiteral("Command2"), QStringLiteral("&FTP-Modul öffnen"), QRect(kBoxX + 130, y, 140, 28));
    y += 40;
    Command8[1] = makeButton(p4, QString(), QStringLiteral("Nachricht übernehmen"), QRect());
    markControl(Command8[1], QStringLiteral("Command8"), 1, QRect(kBoxX, y, 180, 28));
    Label10[0] = makeLabel(p4, QString(), QString(), QRect(), true);
    markControl(Label10[0], QStringLiteral("Label10"), 0, QRect(484, 12, 180, 300));
    Label10[1] = makeLabel(p4, QString(),
                           QStringLiteral("Hinweis: Füllen Sie diese Felder nur aus, wenn Ihre Nachricht auf eine Datei verweist."),
                           QRect(), true);
    markControl(Label10[1], QStringLiteral("Label10"), 1, QRect(kLabelX, y + 50, 456, 40));
}

void Form1::buildPanels()
{
    picObjects = new GradientPanel(m_client);
    markControl(picObjects, QStringLiteral("picObjects"), QRect(4, 40, 210, 480));
    // The panels lie over the navigation bar's content area; its items there are no Tab stops.
    picObjects->setProperty("kuriandoCovers", QStringLiteral("OutBar1"));
    OutBar1->ItemButton(1, 1)->setFocusPolicy(Qt::NoFocus);
    Grid1 = new Grid(picObjects);
    markControl(Grid1, QStringLiteral("Grid1"), QRect(6, 6, 198, 420));
    Grid1->setAccessibleName(QStringLiteral("Nachrichten"));
    Label6 = makeLabel(picObjects, QStringLiteral("Label6"), QStringLiteral("Anzahl der News:"), QRect(8, 432, 110, 20));
    Label5 = makeLabel(picObjects, QStringLiteral("Label5"), QStringLiteral("1"), QRect(120, 432, 80, 20));

    picObjects2 = new GradientPanel(m_client);
    markControl(picObjects2, QStringLiteral("picObjects2"), QRect(4, 80, 210, 480));
    picObjects2->setProperty("kuriandoCovers", QStringLiteral("OutBar1"));
    OutBar1->ItemButton(2, 1)->setFocusPolicy(Qt::NoFocus);
    int y = 6;
    auto field = [&](const char *name, const QString &caption) {
        QLabel *label = makeLabel(picObjects2, QStringLiteral("lbl_") + QString::fromLatin1(name), caption, QRect(6, y, 196, 18));
        sevText *box = makeBox(picObjects2, name, QRect(6, y + 18, 196, 22));
        label->setBuddy(box);
        y += 44;
        return box;
    };
    txtHostName = field("txtHostName", QStringLiteral("Host Name/Adresse:"));
    txtUserName = field("txtUserName", QStringLiteral("Benutzername:"));
    txtPassword = field("txtPassword", QStringLiteral("Passwort:"));
    txtPassword->SetPasswordMode(true);
    txtPort = field("txtPort", QStringLiteral("Port:"));
    txtVerzeichnis = field("txtVerzeichnis", QStringLiteral("Serververzeichnis:"));
    makeLabel(picObjects2, QStringLiteral("lbl_Namen"), QStringLiteral("Name der hochzuladenen Dateien."), QRect(6, y, 196, 34),
              true);
    y += 34;
    sevText1 = field("sevText1", QStringLiteral("RSS-Feeds:"));
    sevText2 = field("sevText2", QStringLiteral("HTML-Datei:"));
    Command4 = makeButton(picObjects2, QStringLiteral("Command4"), QStringLiteral("&Feed übertragen"), QRect(6, y, 196, 28));
    Command4->setToolTip(QStringLiteral("FTP öffnen und Übertragung starten."));
    Command4Menu = new QMenu(Command4);
    Command4Menu->setObjectName(QStringLiteral("Command4Menu"));
    QAction *html = Command4Menu->addAction(QStringLiteral("HTML übertragen"));
    html->setObjectName(QStringLiteral("htmluebertragen"));
    html->setData(QStringLiteral("htmluebertragen"));
    Command4->setMenu(Command4Menu);
    cmdPublishCancel = makeButton(picObjects2, QStringLiteral("cmdPublishCancel"), QStringLiteral("&Abbrechen"),
                                  QRect(6, y, 196, 28));
    cmdPublishCancel->setToolTip(QStringLiteral("Die Übertragung abbrechen."));
    cmdPublishCancel->hide();
    y += 32;
    txtStatus = makeBox(picObjects2, "txtStatus", QRect(6, y, 196, 470 - y), true);
    txtStatus->SetReadOnly(true);
    txtStatus->setAccessibleName(QStringLiteral("Protokoll der Übertragung"));
    txtStatus->SetText(QStringLiteral("Status:"));
}

void Form1::Form_Load()
{
    picObjects->hide();
    picObjects2->hide();
    FTPQuit(0);
    if (QAction *b = Coolbar2->Buttons(2))
        b->setEnabled(false);
    rssBeschreibung2->hide();
    Image1[1]->hide();
    Image1[0]->show();
    Command8[0]->setEnabled(false);
    Command8[1]->setEnabled(false);
    for (GradientPanel *panel : {picObjects, picObjects2})
        modDraw::PaintGradient(panel, OutBar1->ColorFrom(), OutBar1->ColorTo(), 0);
    if (OutBar1->Group() == 1) {
        OutBar1->Refresh();
        OutBar1_GroupChange(1);
    }
    LoadNewsList();
    ToggleDetailColumns();
    setWindowTitle(QStringLiteral("Kuriando V" KURIANDO_VERSION));
    Label2->setText(helpPage1());
    Label7->setText(helpPage2());
    Label9->setText(helpPage3());
    Label10[0]->setText(helpPage4());
    m_loaded = true;
}

void Form1::setUpDropDownLists()
{
    rssISO->ClearList();
    rssISO->SetDropDownList(true);
    rssISO->AddListColumn(QString(), QStringLiteral("bezeichnung"), 2500);
    rssISO->AddListColumn(QString(), QStringLiteral("iso"), 1000);
    for (const Encoding &e : kEncodings)
        rssISO->AddListItem(QString::fromUtf8(e.description) + QLatin1Char('\t') + QString::fromLatin1(e.code));

    usrSprache->ClearList();
    usrSprache->SetDropDownList(true);
    usrSprache->AddListColumn(QString(), QStringLiteral("Sprache"), 2500);
    usrSprache->AddListColumn(QString(), QStringLiteral("ID"), 1000);
    // A missing or unreadable language list leaves the list empty.
    const TextFile::ReadResult languages = TextFile::read(ProgramFolder::file(QStringLiteral("\\daten\\sprache.dat")));
    if (languages) {
        for (QString line : TextFile::splitLines(*languages))
            usrSprache->AddListItem(line.replace(QLatin1Char(';'), QLatin1Char('\t')));
    }
}

void Form1::Form_Activate()
{
    if (OutBar1->Group() == 1) {
        OutBar1->Refresh();
        OutBar1_GroupChange(1);
    }
    for (const PhraseListSpec &spec : kPhraseLists) {
        sevText *box = this->*spec.box;
        box->SetPhraseListName(QString::fromUtf8(spec.title));
        box->SetPhraseListFile(ProgramFolder::file(QString::fromLatin1(spec.file)));
    }
    Label12->hide();
    setUpDropDownLists();
    LoadFeedProperties();
    LoadDirectFtpSettings();
    Label5->setText(QString::number(Grid1->RowCount()));
}

void Form1::Form_Resize()
{
    picObjects->hide();
    picObjects2->hide();
    if (OutBar1->Group() == 1) {
        OutBar1->Refresh();
        OutBar1_GroupChange(1);
    }
    resize::ResizeForm(m_client);
    // The bar keeps its header heights; its panel follows the bar's own measure again.
    if (OutBar1->Group() == 1)
        OutBar1_GroupChange(1);
}

void Form1::OutBar1_BeforeGroupChange(int group, int)
{
    if (group != 1)
        picObjects->hide();
    if (group != 2)
        picObjects2->hide();
}

void Form1::OutBar1_GroupChange(int group)
{
    QWidget *panel = group == 1 ? static_cast<QWidget *>(picObjects) : group == 2 ? picObjects2 : nullptr;
    if (!panel)
        return;
    const QRect area = OutBar1->GroupArea();
    panel->setGeometry(OutBar1->x() + area.left(), OutBar1->y() + area.top(), area.width(), area.height());
    panel->show();
    panel->raise();
}

void Form1::OutBar1_ItemClick(int group, int item)
{
    if (group == 1 && item == 1) {
        if (OutBar1->Group() == 1) {
            OutBar1->Refresh();
            OutBar1_GroupChange(1);
        }
    } else if (group == 3) {
        switch (item) {
        case 1: rss_icon::instance()->exec(); break;
        case 2: rss_verkn::instance()->exec(); break;
        case 3: Seam::message(QStringLiteral("Diese Funktion steht z. Zt. nicht zur Verfügung!")); break;
        case 4: validierung::instance()->exec(); break;
        default: break;
        }
    }
}

void Form1::UnloadAllForms()
{
    // Hidden windows too: a window the program keeps out of sight is still one of its windows.
    QList<QPointer<QWidget>> windows;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isWindow() && !qobject_cast<QMenu *>(w))
            windows.append(w);
    }
    for (const QPointer<QWidget> &w : windows) {
        if (w)
            w->close();
    }
}

void Form1::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    if (m_loaded)
        Form_Resize();
}

