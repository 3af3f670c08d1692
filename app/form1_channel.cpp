#include "app/form1.h"

#include "app/callwebsite2.h"
#include "app/ui/seam.h"
#include "app/widgets/sevtext.h"

#include <QLabel>

#include <initializer_list>

namespace {
const QString kParagraphBreak = QStringLiteral("\r\n\r\n");

QString paragraphs(std::initializer_list<const char *> parts)
{
    QStringList texts;
    for (const char *part : parts)
        texts.append(QString::fromUtf8(part));
    return texts.join(kParagraphBreak);
}

struct FieldHelp {
    sevText *box;
    QLabel *label;
    QString text;
};

QList<FieldHelp> fieldHelpTexts(const Form1 &f)
{
    const QString dateFormat = QStringLiteral(
        "muss speziell formatiert sein, daher klicken Sie bitte auf den rechten Button neben dem Feld.");
    const QString dateDays = QStringLiteral("Die Wochentage sind in englischer Kurzform dargestellt.");
    const QString releaseDate = QStringLiteral("Das Erscheinungsdatum ") + dateFormat + kParagraphBreak + dateDays
        + kParagraphBreak
        + QStringLiteral("Sollte die Nachricht jedoch ein anderes Erscheinungsdatum tragen, dann gehen Sie in das Feld und "
                         "nehmen die Änderung manuell vor.");
    return {
        {f.usrTitel, f.Label2, paragraphs({"Geben Sie hier bitte den Titel Ihres Newsfeeds ein."})},
        {f.usrBeschreibung, f.Label2,
         paragraphs({"Bitte beschreiben Sie hier Ihren Newsfeed kurz und bündig.",
                     "Der Leser wird diese Beschreibung z. B. in einem Newsfeedarchiv oder Newsreader lesen können."})},
        {f.usrLink, f.Label2, paragraphs({"Tragen Sie hier den permanenten Link zu Ihrer Webseite ein."})},
        {f.usrEmail, f.Label2, paragraphs({"Tragen Sie hier Ihre permanente eMail-Adresse ein."})},
        {f.usrName, f.Label2,
         paragraphs({"Geben Sie hier den Namen des verantwortlichen Betreibers dieses Newsfeeds ein."})},
        {f.usrCopyright, f.Label2,
         paragraphs({"Tragen Sie hier die Firma oder die Webseite ein, unter dessen Copyright der gesamte Newsfeed steht."})},
        {f.usrSprache, f.Label2,
         paragraphs({"Geben Sie hier das Länderkürzel ein, in dessen Sprache der Newsfeed verfasst wird."})},
        {f.usrErscheinung, f.Label2, releaseDate},
        {f.usrlast, f.Label2,
         QStringLiteral("Das Datum der letzten Änderung ") + dateFormat + kParagraphBreak + dateDays + kParagraphBreak
             + paragraphs({"Sollte die Nachricht jedoch ein anderes Datum tragen, dann gehen Sie in das Feld und nehmen die "
                           "Änderung manuell vor.",
                           "Wenn Sie einen RSS-Feed erzeugen, wird hier automatisch das aktuelle Datum und die aktuelle Zeit "
                           "eingetragen."})},
        {f.rssISO, f.Label7,
         paragraphs({"Wählen Sie hier bitte die Kodierung des Zeichensatzes von Ihrem RSS-Newsfeed."})},
        {f.usrGUID, f.Label7,
         paragraphs({"Für jeden RSS-Feed wird eine einmalige GUID vergeben. Bitte klicken Sie auf den rechten Button neben "
                     "dem Eingabefeld um eine GUID zu generieren.",
                     "Bitte verändern Sie diese GUID nur, wenn Sie einen neuen RSS-Feed generieren."})},
        {f.usrLogoURL, f.Label7,
         paragraphs({"Geben Sie hier die URL zu Ihrer Grafikdatei an. Bitte verwenden Sie am Anfang den Tag \"http://\".",
                     "Die angegebene Grafikdatei wird von vielen Feedreadern zum Feednamen angezeigt."})},
        {f.usrLogoLink, f.Label7,
         paragraphs({"Geben Sie hier bitte die Internetadresse ein, auf welche der Leser geleitet werden soll, wenn er auf "
                     "die Grafik geklickt hat."})},
        {f.usrLogoTitel, f.Label7, paragraphs({"Geben Sie hier noch eine kurze Beschreibung zur Grafik ein."})},
        {f.rssTitel, f.Label9,
         paragraphs({"Tragen Sie hier bitte die Überschrift bzw. den Titel Ihrer neuen Nachricht ein.",
                     "Dieser Titel wird beim Übernehemen der Nachricht in der linken Nachrichtenliste erscheinen.",
                     "Später, in den generierten Feeds, wird diese Zeile als Schlagzeile angezeigt."})},
        {f.rssLink, f.Label9,
         paragraphs({"Hier wird ein Link eingesetzt, auf welchen der Leser später klicken kann um mehr über die Nachricht "
                     "zu erfahren. ",
                     "Z. B. schreiben Sie hier eine Nachricht über das Thema xy. Dieses Thema haben Sie aber auf Ihrer "
                     "Website vertieft, daher kann der Leser dann über den Link auf Ihre Website gelangen um die komplette "
                     "Nachricht oder das Thema zu lesen."})},
        {f.rssBeschreibung, f.Label9,
         paragraphs({"Bitte schreiben Sie hier Ihre Nachricht hinein.",
                     "Nutzen Sie den Editor um die Nachricht komfortabler zu schreiben. Der Editor verfügt auch über eine "
                     "Vorschau-Funktion.",
                     "Klicken Sie bitte in der Icon-Leiste über dem Textfeld auf den Button \"Editor\"."})},
        {f.rssAutor, f.Label9, paragraphs({"Geben Sie hier den Namen des Autors der Nachricht ein."})},
        {f.rssEmail, f.Label9,
         paragraphs({"Geben Sie hier die E-Mail Adresse des Autors ein.",
                     "Über diese Adresse können Leser Fragen an den Autor richten."})},
        {f.rssHomepage, f.Label9,
         paragraphs({"Geben Sie hier die Homepage des Autors an. Bitte verwenden Sie den Tag \"http://\".",
                     "Der Leser kann sich dann auf dieser angegebenen Homepage z. B. über den Autor informieren."})},
        {f.rssErscheinung, f.Label9, releaseDate},
        {f.rssGUID, f.Label9,
         paragraphs({"Eine GUID ist ein zufällig generierter Code, welcher immer individuell sein sollte.",
                     "Sie sollten jeder Ihrer Nachrichten eine neue GUID zuteilen.",
                     "Klicken Sie auf den rechten Button in diesem Feld um die GUID zu erstellen."})},
        {f.rssCopyright, f.Label9,
         paragraphs({"Geben Sie hier Ihr Copyright ein. Meist wird hier ein Firmenname, eine Website oder ein Name "
                     "eingetragen."})},
        {f.rssKategorie, f.Label10[0],
         paragraphs({"Sie haben hier die Möglichkeit Ihre Nachricht einer Kategorie zuzuteilen. Geben Sie entweder eine "
                     "Kategorie ein oder wählen Sie eine bereits angelegte Kategorie aus.",
                     "Im Dialog haben Sie auch die Möglichkeit neue Kategorien anzulegen bzw. zu löschen."})},
        {f.rssAnhang, f.Label10[0],
         paragraphs({"Nennen Sie hier den Link zu einer Datei, welche mit der Nachricht zu tun hat.",
                     "Beginnen Sie die Eingabe immer mit dem Tag \"http://\".",
                     "Drücken Sie in diesem Feld die Taste F10 um die Autovervollständigung zu bearbeiten."})},
        {f.rssGroesse, f.Label10[0],
         paragraphs({"Bitte geben Sie hier die Dateigröße in Bytes ein.",
                     "Wenn Sie die angegebene Datei auch auf Ihrem Rechner haben, dann können Sie die Dateigröße über den "
                     "rechten Button \"Dateigröße\" ermitten. Es öffnet sich der gewohnt \"Öffnen-Dialog\". Dort wählen Sie "
                     "anschließend die zu berechnende Datei aus. Der MIME-Type wird in der Regel automatisch erkannt. Falls "
                     "nicht, bitte im MIME-Feld suchen."})},
        {f.rssMime, f.Label10[0],
         paragraphs({"Wählen Sie hier den sog. MIME-Dateityp aus, falls er nicht automatisch bestimmt werden konnte. ",
                     "Klicken Sie auf den rechten Button in diesem Feld um eine Liste der Dateitypen zu öffnen."})},
    };
}

} // namespace

void Form1::wireChannel()
{
    connect(rssISO, &sevText::ListClick, this, &Form1::rssISO_ListClick);
    connect(usrLogoURL, &sevText::ButtonClick, this, &Form1::usrLogoURL_ButtonClick);
    for (const FieldHelp &help : fieldHelpTexts(*this)) {
        QLabel *label = help.label;
        connect(help.box, &sevText::GotFocus, label, [label, text = help.text] { label->setText(text); });
    }
}

void Form1::rssISO_ListClick()
{
    // The code column is the box's value.
    const int row = rssISO->ListIndex();
    if (row >= 0)
        rssISO->SetText(rssISO->ListItemText(row, rssISO->ListColumnCount() - 1));
}

void Form1::usrLogoURL_ButtonClick()
{
    CallWebsite2::OpenWebsite(usrLogoURL->Text());
}
