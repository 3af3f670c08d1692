#include "editor/htm_bild.h"

#include "app/ui/controls.h"
#include "app/ui/networkwait.h"
#include "app/widgets/sevtext.h"
#include "editor/bilddown.h"

#include <QGroupBox>
#include <QPushButton>

namespace {
constexpr int kBoxWidth = 250;
} // namespace

htm_bild::htm_bild(QWidget *parent)
    : htm_bild(mainDescription(), QStringLiteral("htm_bild"), parent)
{
}

htm_bild::htm_bild(Target target, const QString &name, QWidget *parent)
    : InsertDialog(name, QStringLiteral("Bild einfügen"), std::move(target), kBoxWidth, parent)
{
    sevText1 = addBox(Label1, QStringLiteral("Label1"), QStringLiteral("URL zum Bild"), QStringLiteral("sevText1"));
    sevText1->SetButtonVisible(true);
    sevText1->SetButtonToolTip(QStringLiteral("Vorschau des Bildes"));
    sevText1->SetText(QStringLiteral("http://"));
    sevText2 = addBox(Label2, QStringLiteral("Label2"), QStringLiteral("Titel"), QStringLiteral("sevText2"));
    sevText3 = addBox(Label3, QStringLiteral("Label3"), QStringLiteral("Zusätzliche Beschreibung"), QStringLiteral("sevText3"));
    Label4 = makeLabel(this, QStringLiteral("Label4"), QString(), QRect(kMargin, 0, 10, 10));

    const int frameLeft = kMargin + kBoxWidth + 12;
    const int frameTop = sevText1->y() - 22;
    const int frameHeight = sevText3->geometry().bottom() - frameTop + 1;
    Frames1 = new QGroupBox(QStringLiteral(" Bild "), this);
    markControl(Frames1, QStringLiteral("Frames1"), QRect(frameLeft, frameTop, kWidth - kMargin - frameLeft, frameHeight));
    Image1 = new QLabel(Frames1);
    markControl(Image1, QStringLiteral("Image1"), QRect(8, 22, Frames1->width() - 16, Frames1->height() - 30));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setWordWrap(true);
    cmdPreviewCancel = new QPushButton(QStringLiteral("&Abbrechen"), Frames1);
    markControl(cmdPreviewCancel, QStringLiteral("cmdPreviewCancel"),
                QRect((Frames1->width() - 100) / 2, Frames1->height() - 38, 100, 28));
    cmdPreviewCancel->setToolTip(QStringLiteral("Den Download des Bildes abbrechen."));
    cmdPreviewCancel->hide();

    connect(sevText1, &sevText::ButtonClick, this, &htm_bild::sevText1_ButtonClick);
    finish(Label4);
}

QString htm_bild::BuildTag() const
{
    return QStringLiteral("<img src=\"") + attributeValue(sevText1->Text()) + QStringLiteral("\" title=\"")
        + attributeValue(sevText2->Text()) + QStringLiteral("\" alt=\"") + attributeValue(sevText3->Text())
        + QStringLiteral("\">");
}

void htm_bild::sevText1_ButtonClick()
{
    if (NetworkWait::running(this))
        return;
    bool cancelled = false;
    bool closing = false;
    {
        // The dialog answers meanwhile; its commands wait, a close cancels the download and closes afterwards.
        NetworkWait wait(this, {sevText1, sevText2, sevText3, Command1, Command2}, {}, cmdPreviewCancel);
        Bilddown::LoadPictureFromUrl(Image1, sevText1->Text(), QString(), true,
                                     [&wait](qint64) { return !wait.cancelled(); });
        cancelled = wait.cancelled();
        closing = wait.closing();
    }
    if (cancelled && !closing)
        Image1->setText(QStringLiteral("Download abgebrochen."));
}
