#include "app/form1.h"

#include "app/ui/seam.h"
#include "app/widgets/sevtext.h"
#include "app/feed/feedfields.h"

#include <QLabel>
#include <QPushButton>

void Form1::wireFieldHelpers()
{
    connect(rssErscheinung, &sevText::ButtonClick, this, &Form1::rssErscheinung_ButtonClick);
    connect(usrErscheinung, &sevText::ButtonClick, this, &Form1::usrErscheinung_ButtonClick);
    connect(usrlast, &sevText::ButtonClick, this, &Form1::usrlast_ButtonClick);
    connect(rssGUID, &sevText::ButtonClick, this, &Form1::rssGUID_ButtonClick);
    connect(usrGUID, &sevText::ButtonClick, this, &Form1::usrGUID_ButtonClick);
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
}

void Form1::StampLastChange()
{
    usrlast->SetText(FeedFields::StampLastChangeText());
}

void Form1::rssErscheinung_ButtonClick()
{
    rssErscheinung->SetText(FeedFields::CurrentFeedDateText());
}

void Form1::usrErscheinung_ButtonClick()
{
    usrErscheinung->SetText(FeedFields::CurrentFeedDateText());
}

void Form1::usrlast_ButtonClick()
{
    usrlast->SetText(FeedFields::CurrentFeedDateText());
}

void Form1::rssGUID_ButtonClick()
{
    rssGUID->SetText(FeedFields::NewGuidBoxText());
}

void Form1::usrGUID_ButtonClick()
{
    usrGUID->SetText(FeedFields::NewGuidBoxText());
}

void Form1::Command1_Click()
{
    CommonDialog1.save = false;
    CommonDialog1.filter = QStringLiteral("alle Dateien (*.*)|*.*");
    const std::optional<QString> chosen = Seam::ui().file(CommonDialog1);
    if (!chosen)
        return;
    const qint64 size = FeedFields::FileSize(*chosen);
    if (size == -1) {
        Seam::message(QStringLiteral("Die Datei wurde nicht gefunden!"));
        return;
    }
    rssGroesse->SetText(QString::number(size));
    Label12->setText(dateiendung::FileExtension(*chosen));
    MimeTypeForExtension();
}

void Form1::MimeTypeForExtension()
{
    if (const std::optional<QString> type = FeedFields::MimeTypeForExtension(Label12->text()))
        rssMime->SetText(*type);
}
