#include "editor/editor2.h"

#include "app/ui/resize.h"
#include "app/ui/seam.h"
#include "app/ui/takeover.h"
#include "app/widgets/sevtext.h"
#include "app/core/programfolder.h"
#include "app/feed/feedfields.h"
#include "app/ftplib/ftpaccounts.h"
#include "editor/ftp_bild_upl.h"
#include "editor/htmled.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QVBoxLayout>

#include <optional>

namespace {

/** "True"/"False" (any case) or a number; nothing for any other text, as a failed conversion. */
std::optional<bool> toBoolean(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double number = t.toDouble(&ok);
    if (ok)
        return number != 0.0;
    return std::nullopt;
}

} // namespace

editor2::editor2()
{
    setObjectName(QStringLiteral("editor2"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Editor"));
    resize(820, 600);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    HTMLed1 = new HTMLed(central);
    layout->addWidget(HTMLed1);
    sevText1 = new sevText(central, true);
    sevText1->setObjectName(QStringLiteral("sevText1"));
    layout->addWidget(sevText1);
    setCentralWidget(central);

    edo = menuBar()->addMenu(QStringLiteral("&Editor"));
    edo->setObjectName(QStringLiteral("edo"));
    edischlueb = edo->addAction(QStringLiteral("Editor schließen und Eingabe &übernehmen"));
    edischlueb->setObjectName(QStringLiteral("edischlueb"));
    step1 = edo->addSeparator();
    step1->setObjectName(QStringLiteral("step1"));
    schl = edo->addAction(QStringLiteral("Editor &schließen"));
    schl->setObjectName(QStringLiteral("schl"));
    einst = menuBar()->addMenu(QStringLiteral("Ein&stellungen"));
    einst->setObjectName(QStringLiteral("einst"));
    ftp_upload_bilder = einst->addAction(QStringLiteral("FTP Daten für Bilder-Upload festlegen..."));
    ftp_upload_bilder->setObjectName(QStringLiteral("ftp_upload_bilder"));
    bi122 = menuBar()->addMenu(QStringLiteral("&Bilder"));
    bi122->setObjectName(QStringLiteral("bi122"));
    bilduploadennn = bi122->addAction(QStringLiteral("Bilder auf Server &uploaden"));
    bilduploadennn->setObjectName(QStringLiteral("bilduploadennn"));

    connect(edischlueb, &QAction::triggered, this, &editor2::edischlueb_Click);
    connect(schl, &QAction::triggered, this, &editor2::schl_Click);
    connect(ftp_upload_bilder, &QAction::triggered, this, &editor2::ftp_upload_bilder_Click);
    connect(bilduploadennn, &QAction::triggered, this, &editor2::bilduploadennn_Click);
    Form_Load();
}

void editor2::Form_Load()
{
    sevText1->hide();
    const DescriptionTakeOver *main = MainWindow::descriptionIfOpen();
    const QString title = main ? main->shownTitle() : QString();
    setWindowTitle(QStringLiteral("Editor   -   Titel der Nachricht: [") + title + QLatin1Char(']'));
    const ImageFtpSettings pictures = ImageFtpSettings::load();
    // The stored transfer type is not used: pictures always go in binary mode.
    HTMLed1->setVisible(true);
    HTMLed1->SetImageFolder(ProgramFolder::file(QStringLiteral("\\images")));
    HTMLed1->SetLanguageFile(ProgramFolder::file(QStringLiteral("\\language\\nBitHTML-German.xml")));
    HTMLed1->SetFtpServer(pictures.server);
    HTMLed1->SetFtpServerPath(pictures.serverPath);
    if (const auto passive = toBoolean(pictures.mode))
        HTMLed1->SetPassiveMode(*passive);
    HTMLed1->SetFtpPassword(pictures.password);
    HTMLed1->SetHttpPath(pictures.httpPath);
    HTMLed1->SetFtpUser(pictures.user);
}

void editor2::OpenDescription(const QString &html, quint64 item)
{
    m_item = item;
    m_openedHtml = html;
    HTMLed1->SetDocumentHTML(html);
    show();
    raise();
    activateWindow();
}

QString editor2::StringReplace(const QString &text, const QString &find, const QString &replacement)
{
    return FeedFields::StringReplace(text, find, replacement);
}

editor2::WriteBack editor2::writeBack()
{
    sevText1->SetText(HTMLed1->DocumentHTML());
    sevText1->SetText(StringReplace(sevText1->Text(), QStringLiteral("\r"), QString()));
    // Into the item the editor was opened for, wherever it is now, and never by bringing a closed main window back.
    DescriptionTakeOver *main = MainWindow::descriptionIfOpen();
    if (!main)
        return WriteBack::Done;
    switch (main->takeOverDescriptionFor(m_item, sevText1->Text())) {
    case DescriptionTakeOver::Target::Shown:
    case DescriptionTakeOver::Target::InList: return WriteBack::Done;
    case DescriptionTakeOver::Target::Refused: return WriteBack::Refused;
    case DescriptionTakeOver::Target::Gone: break;
    }
    return WriteBack::Gone;
}

namespace {
const QString kItemGone = QStringLiteral("Die Nachricht, für die der Editor geöffnet wurde, steht nicht mehr in der Liste.");
} // namespace

bool editor2::SaveDescriptionAndClose()
{
    const WriteBack written = writeBack();
    // An unedited description of an item that is gone loses nothing when the editor closes; a text its row
    // refused (the main window said why) stays in the editor.
    const bool gone = written == WriteBack::Gone && HTMLed1->DocumentHTML() != m_openedHtml;
    if (gone || written == WriteBack::Refused) {
        if (!m_closing) {
            if (gone)
                Seam::message(kItemGone + QStringLiteral("\rDer Text bleibt im Editor."), Seam::Buttons::Ok, Seam::Icon::Warning);
            return false;
        }
        const QString question = (gone ? kItemGone + QStringLiteral("\r") : QString())
            + QStringLiteral("Soll der Editor trotzdem geschlossen werden? Der Text geht dann verloren.");
        if (Seam::message(question, Seam::Buttons::YesNo, Seam::Icon::Warning, QString(), Seam::Button::No)
            != Seam::Button::Yes)
            return false;
    }
    if (!m_closing)
        close();
    return true;
}

void editor2::Form_QueryUnload()
{
    SaveDescriptionAndClose();
}

void editor2::closeEvent(QCloseEvent *event)
{
    m_closing = true;
    const bool closes = SaveDescriptionAndClose();
    m_closing = false;
    if (closes)
        event->accept();
    else
        event->ignore();
}

// A named handler of the window; HTMLed1 sits in a layout, which ResizeForm leaves to the layout.
void editor2::Form_Resize()
{
    resize::ResizeForm(this);
}

void editor2::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void editor2::edischlueb_Click()
{
    SaveDescriptionAndClose();
}

void editor2::schl_Click()
{
    close();
}

void editor2::ftp_upload_bilder_Click()
{
    ftp_bild_upl::instance()->exec();
}

void editor2::bilduploadennn_Click()
{
    if (HTMLed1->PictureCount() < 1) {
        Seam::message(QStringLiteral("Keine Bilder im lokalen Verzeichnis zum Uploaden vorhanden."), Seam::Buttons::Ok,
                      Seam::Icon::Information);
        return;
    }
    HTMLed1->UploadPictures();
}
