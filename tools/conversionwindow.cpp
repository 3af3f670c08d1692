#include "tools/conversionwindow.h"

#include "app/ui/busycursor.h"
#include "app/ui/controls.h"
#include "app/ui/newsgrid.h"
#include "app/ui/seam.h"
#include "app/widgets/grid.h"
#include "app/widgets/progressbar.h"
#include "app/widgets/rolabel.h"
#include "app/core/pause.h"
#include "app/core/programfolder.h"
#include "app/feed/newsfile.h"
#include "tools/core/legacynewsfile.h"
#include "tools/core/newsconversion.h"

#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

ConversionWindow::ConversionWindow(const QString &name, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose);
    roLabel4 = makeHeading(this, QStringLiteral("Neues Format der Datenbank"), 640);
    Grid1 = new Grid(this);
    Grid1->setAccessibleName(QStringLiteral("Nachrichten"));
    ProgressBar1 = new ProgressBar(this);
    Command1 = new QPushButton(QStringLiteral("&Umwandeln"), this);
    Command2 = new QPushButton(QStringLiteral("&Abbrechen"), this);
}

void ConversionWindow::buildHeader(QStyle::StandardPixmap picture, const QString &heading, const QString &text,
                                   int textHeight)
{
    auto *image = new QLabel(this);
    markControl(image, QStringLiteral("Image1"), QRect(14, 48, 48, 48));
    image->setPixmap(style()->standardIcon(picture).pixmap(48, 48));
    Label2 = makeLabel(this, QStringLiteral("Label2"), heading, QRect(76, 46, 550, 22));
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    Label1 = makeLabel(this, QStringLiteral("Label1"), text, QRect(76, 70, 550, textHeight), true);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    markControl(line, QStringLiteral("Line1"), QRect(10, 74 + textHeight, 620, 4));
}

bool ConversionWindow::loadLegacyFile(const QString &path)
{
    BusyCursor busy;
    NewsFile::Utf8RowsResult file = LegacyNewsFile::read(path);
    const bool read = file.has_value();
    // A file that is there but cannot be read must not be rewritten from an empty list.
    m_unreadable = !read && file.error().cause() != Error::Cause::FileNotFound ? file.error().message() : QString();
    Grid1->LockUpdate(true);
    NewsGrid::setUpColumns(*Grid1);
    Grid1->Clear();
    NewsGrid::showRows(*Grid1, read ? std::move(file.value()) : QList<QByteArray>());
    QDir().mkpath(ProgramFolder::file(QStringLiteral("\\report")));
    return read;
}

bool ConversionWindow::convertInto(const QString &path)
{
    if (!m_unreadable.isEmpty()) {
        Seam::message(QStringLiteral("Die Datei \"%1\" wird nicht umgewandelt.\r").arg(path) + m_unreadable,
                      Seam::Buttons::Ok, Seam::Icon::Critical);
        return false;
    }
    m_running = true;
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    ProgressBar1->show();
    Result converted;
    {
        BusyCursor busy;
        converted = NewsConversion::write(
            path, Grid1->RowCount(), [this](int i) { return Grid1->RowText(i + 1); },
            [this](int percent) {
                ProgressBar1->SetValue(percent);
                Pausemachen::PauseSeconds(0.5f);
            });
    }
    Grid1->Refresh();
    m_running = false;
    Command2->setEnabled(true);
    if (!converted) {
        Command1->setEnabled(true);
        Seam::message(QStringLiteral("Die Datei \"%1\" konnte nicht umgewandelt werden.\r").arg(path)
                          + converted.error().message(),
                      Seam::Buttons::Ok, Seam::Icon::Critical);
    }
    return converted.has_value();
}

void ConversionWindow::closeEvent(QCloseEvent *event)
{
    // A conversion that runs finishes its file first.
    if (m_running)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void ConversionWindow::reject()
{
    if (!m_running)
        QDialog::reject();
}
