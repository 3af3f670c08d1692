#include "app/form1.h"

#include "app/widgets/sevtext.h"
#include "app/feed/channelproperties.h"

void Form1::takeOverChannel(const ChannelProperties &channel)
{
    usrTitel->SetText(channel.usrTitel);
    usrBeschreibung->SetText(channel.usrBeschreibung);
    usrLink->SetText(channel.usrLink);
    usrEmail->SetText(channel.usrEmail);
    usrCopyright->SetText(channel.usrCopyright);
    usrSprache->SetText(channel.usrSprache);
    usrErscheinung->SetText(channel.usrErscheinung);
    usrlast->SetText(channel.usrlast);
    usrLogoURL->SetText(channel.usrLogoURL);
}

QString Form1::shownTitle() const
{
    return rssTitel->Text();
}

bool Form1::showsItem(quint64 item) const
{
    return isVisible() && ShownItem == item;
}

void Form1::takeOverDescription(const QString &html)
{
    rssBeschreibung->SetText(html);
}

sevText *Form1::descriptionBox()
{
    return rssBeschreibung;
}

namespace MainWindow {

DirectAccountTakeOver *directAccount()
{
    return Form1::exists() ? Form1::instance() : nullptr;
}

ChannelTakeOver &channel()
{
    return *Form1::instance();
}

DescriptionTakeOver &description()
{
    return *Form1::instance();
}

DescriptionTakeOver *descriptionIfOpen()
{
    return Form1::exists() ? Form1::instance() : nullptr;
}

void show()
{
    Form1::showMain();
}

} // namespace MainWindow
