#include "editor/editor1.h"

#include "app/ui/controls.h"
#include "app/ui/resize.h"
#include "app/ui/seam.h"
#include "app/ui/takeover.h"
#include "app/ui/uienvironment.h"
#include "app/widgets/coolbar.h"
#include "app/widgets/sevtabstrip.h"
#include "app/widgets/sevtext.h"
#include "app/core/programfolder.h"
#include "app/core/textfile.h"
#include "app/feed/feedfields.h"
#include "app/feed/htmlcolor.h"
#include "app/feed/sourcetext.h"
#include "editor/edi_bild.h"
#include "editor/edi_link.h"
#include "editor/edi_mail.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QStyle>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString kPreviewFile = QStringLiteral("\\vorschau.html");

/** Shows the preview file as what it is: Windows-1252 without a declared character set. */
class PreviewBrowser : public QTextBrowser
{
public:
    using QTextBrowser::QTextBrowser;

    QVariant loadResource(int type, const QUrl &name) override
    {
        if (type == QTextDocument::HtmlResource && name.isLocalFile()) {
            QFile file(name.toLocalFile());
            if (!file.open(QIODevice::ReadOnly))
                return QVariant();
            return TextFile::decodeWindows1252(file.readAll());
        }
        return QTextBrowser::loadResource(type, name);
    }
};

struct ToggleTags {
    const char *key;
    /** nullptr: the font tag of a colour the user chooses. */
    const char *opening;
    const char *closing;
};

const ToggleTags kToggles[] = {
    {"fett", "<b>", "</b>"},
    {"kursiv", "<i>", "</i>"},
    {"unterstr", "<u>", "</u>"},
    {"farben", nullptr, "</font>"},
    {"links", "<p align=\"left\">", "</p>"},
    {"mitte", "<p align=\"center\">", "</p>"},
    {"rechts", "<p align=\"right\">", "</p>"},
    {"blocksatz", "<p align=\"justify\">", "</p>"},
};

} // namespace

editor1::editor1()
{
    setObjectName(QStringLiteral("editor1"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Editor"));
    resize(760, 520);

    Coolbar1 = new Coolbar(this);
    markControl(Coolbar1, QStringLiteral("Coolbar1"), QRect(0, 0, 760, 34));
    Coolbar1->setAccessibleName(QStringLiteral("HTML-Text bearbeiten"));
    // Format and alignment show their theme pictures alone, as in the WYSIWYG editor; the tooltips name them.
    const auto picture = [this](const char *key, const QString &caption, const QString &tip, const char *icon) {
        Coolbar1->AddButton(QString::fromLatin1(key), caption, tip, true, UiEnvironment::themeIcon(QString::fromLatin1(icon)),
                            false);
    };
    picture("fett", QStringLiteral("F"), QStringLiteral("Fett an/aus"), "format-text-bold");
    picture("kursiv", QStringLiteral("K"), QStringLiteral("Kursiv an/aus"), "format-text-italic");
    picture("unterstr", QStringLiteral("U"), QStringLiteral("Unterstrichen an/aus"), "format-text-underline");
    Coolbar1->AddButton(QStringLiteral("farben"), QStringLiteral("Farbe"), QStringLiteral("Schriftfarbe an/aus"), true);
    Coolbar1->AddSeparator();
    picture("links", QStringLiteral("Links"), QStringLiteral("Linksbündig an/aus"), "format-justify-left");
    picture("mitte", QStringLiteral("Mitte"), QStringLiteral("Zentriert an/aus"), "format-justify-center");
    picture("rechts", QStringLiteral("Rechts"), QStringLiteral("Rchtsbündig an/aus"), "format-justify-right");
    picture("blocksatz", QStringLiteral("Block"), QStringLiteral("Blocksatz an/aus"), "format-justify-fill");
    Coolbar1->AddSeparator();
    addInsertTagButtons(Coolbar1);
    Coolbar1->AddSeparator();
    Coolbar1->AddButton(QStringLiteral("kopieren"), QStringLiteral("Kopieren"),
                        QStringLiteral("Nachricht in die Zwischenablage kopieren"), false,
                        UiEnvironment::themeIcon(QStringLiteral("edit-copy")));
    Coolbar1->AddButton(QStringLiteral("einfuegen"), QStringLiteral("Einfügen"), QStringLiteral("Aus Zwischenablage einfügen"),
                        false, UiEnvironment::themeIcon(QStringLiteral("edit-paste")));
    Coolbar1->AddSeparator();
    Coolbar1->AddButton(QStringLiteral("schl"), QStringLiteral("Übernehmen"),
                        QStringLiteral("Text übernehmen und Fenster schließen"));

    sevTabStrip1 = new sevTabStrip(this);
    markControl(sevTabStrip1, QStringLiteral("sevTabStrip1"), QRect(6, 40, 748, 474));
    QWidget *source = sevTabStrip1->AddPage(QStringLiteral("&HTML-Text"));
    QWidget *preview = sevTabStrip1->AddPage(QStringLiteral("&Vorschau"));
    // The pages follow the tab strip; their boxes fill them.
    sevText1 = new sevText(source, true);
    sevText1->setObjectName(QStringLiteral("sevText1"));
    sevText1->setAccessibleName(QStringLiteral("HTML-Text"));
    auto *sourceLayout = new QVBoxLayout(source);
    sourceLayout->setContentsMargins(4, 4, 4, 4);
    sourceLayout->addWidget(sevText1);
    WebBrowser1 = new PreviewBrowser(preview);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setAccessibleName(QStringLiteral("Vorschau"));
    // A link in the preview is no reason to leave it.
    WebBrowser1->setOpenLinks(false);
    auto *previewLayout = new QVBoxLayout(preview);
    previewLayout->setContentsMargins(4, 4, 4, 4);
    previewLayout->addWidget(WebBrowser1);
    sevTabStrip1->SetSelectedItem(1);

    connect(Coolbar1, &Coolbar::ButtonClick, this, &editor1::Coolbar1_ButtonClick);
    connect(sevTabStrip1, &QTabWidget::currentChanged, this, &editor1::sevTabStrip1_Click);
    Form_Load();
}

void editor1::Form_Load()
{
    setWindowTitle(QStringLiteral("Editor   -   Titel der Nachricht: [") + MainWindow::description().shownTitle()
                   + QStringLiteral("]"));
    m_loaded = true;
}

void editor1::Form_Activate()
{
    showLines();
}

void editor1::showLines()
{
    // Lines already shown keep the source their breaks came from; a "<br />" typed since is a new break.
    const QString text = m_boxHoldsLines ? SourceText::BreaksToLines(sevText1->Text()) : m_source.toLines(sevText1->Text());
    m_boxHoldsLines = true;
    // Setting the text moves the caret; an activation that changes nothing leaves it where it is.
    if (text != sevText1->Text())
        sevText1->SetText(text);
}

QString editor1::boxHtml() const
{
    return m_boxHoldsLines ? m_source.toHtml(sevText1->Text()) : sevText1->Text();
}

void editor1::Form_Resize()
{
    resize::ResizeForm(this);
}

void editor1::Coolbar1_ButtonClick(int, const QString &key)
{
    for (const ToggleTags &t : kToggles) {
        if (key == QLatin1String(t.key)) {
            toggle(key, t.opening, t.closing);
            return;
        }
    }
    if (key == QLatin1String("bild")) {
        edi_bild dialog(this);
        dialog.exec();
    } else if (key == QLatin1String("internetlink")) {
        edi_link dialog(this);
        dialog.exec();
    } else if (key == QLatin1String("mail")) {
        edi_mail dialog(this);
        dialog.exec();
    } else if (key == QLatin1String("einfuegen")) {
        // An empty clipboard, or one without text, inserts "" and so removes a selection.
        sevText1->SetSelText(QGuiApplication::clipboard()->text());
    } else if (key == QLatin1String("kopieren")) {
        QClipboard *clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        clipboard->setText(sevText1->Text());
    } else if (key == QLatin1String("schl")) {
        ApplyAndClose();
    }
}

void editor1::toggle(const QString &key, const char *opening, const char *closing)
{
    QAction *button = Coolbar1->ButtonByKey(key);
    if (button->isChecked()) {
        if (opening)
            insert(QString::fromLatin1(opening));
        else
            chooseColour();
    }
    if (!button->isChecked())
        insert(QString::fromLatin1(closing));
}

void editor1::chooseColour()
{
    // A cancelled dialog inserts nothing and leaves the button pressed.
    const std::optional<QColor> colour = Seam::ui().color(QColor(Qt::black));
    if (!colour)
        return;
    const qint32 value = colour->red() + colour->green() * 256 + colour->blue() * 65536;
    const QString text = WebSaveColor(QStringLiteral("#") + VBColor2HTML(value));
    insert(QStringLiteral("<font color=\"") + text + QStringLiteral("\">"));
}

void editor1::insert(const QString &tag)
{
    sevText1->SetSelText(tag);
}

void editor1::sevTabStrip1_Click()
{
    if (sevTabStrip1->SelectedItem() == 1) {
        showLines();
    } else if (sevTabStrip1->SelectedItem() == 2) {
        sevText1->SetText(boxHtml());
        m_boxHoldsLines = false;
        showPreview();
    }
}

void editor1::showPreview()
{
    const QString path = ProgramFolder::file(kPreviewFile);
    const TextFile::WriteResult written = TextFile::writeBytes(path, SourceText::PreviewFileBytes(sevText1->Text()));
    if (!written) {
        WebBrowser1->clear();
        Seam::message(QStringLiteral("Die Vorschau konnte nicht angezeigt werden.\r") + written.error().message(), Seam::Buttons::Ok,
                      Seam::Icon::Warning);
        return;
    }
    const QUrl url = QUrl::fromLocalFile(path);
    // The browser loads an address it already shows only when asked to reload.
    if (WebBrowser1->source() == url)
        WebBrowser1->reload();
    else
        WebBrowser1->setSource(url);
}

void editor1::ApplyAndClose()
{
    sevText1->SetText(boxHtml());
    m_boxHoldsLines = false;
    MainWindow::description().takeOverDescription(sevText1->Text());
    close();
}

QString editor1::WebSaveColor(const QString &colorText)
{
    return HtmlColor::WebSaveColor(colorText);
}

QString editor1::VBColor2HTML(qint32 color)
{
    return HtmlColor::VBColor2HTML(color);
}

QString editor1::RGB2HTML(qint16 red, qint16 green, qint16 blue)
{
    return HtmlColor::RGB2HTML(red, green, blue);
}

QString editor1::StringReplace(const QString &text, const QString &find, const QString &replacement)
{
    return FeedFields::StringReplace(text, find, replacement);
}

bool editor1::event(QEvent *e)
{
    // Showing the window counts as its activation also where the platform activates no window.
    if ((e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) && m_loaded)
        Form_Activate();
    return QDialog::event(e);
}

void editor1::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void editor1::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    if (m_loaded)
        Form_Resize();
}
