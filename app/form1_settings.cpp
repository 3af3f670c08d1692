#include "app/form1.h"

#include "app/ui/activationrule.h"

#include "app/widgets/sevtext.h"
#include "app/feed/channelproperties.h"
#include "app/ftplib/ftpaccounts.h"

#include <span>

namespace {

template <class Value>
struct BoxOf {
    sevText *Form1::*box;
    QString Value::*value;
};

// The stored channel values; usrlast is not stored.
const BoxOf<ChannelProperties> kFeedBoxes[] = {
    {&Form1::usrTitel, &ChannelProperties::usrTitel},         {&Form1::usrBeschreibung, &ChannelProperties::usrBeschreibung},
    {&Form1::usrLink, &ChannelProperties::usrLink},           {&Form1::usrEmail, &ChannelProperties::usrEmail},
    {&Form1::usrName, &ChannelProperties::usrName},           {&Form1::usrCopyright, &ChannelProperties::usrCopyright},
    {&Form1::usrSprache, &ChannelProperties::usrSprache},     {&Form1::usrErscheinung, &ChannelProperties::usrErscheinung},
    {&Form1::usrLogoURL, &ChannelProperties::usrLogoURL},     {&Form1::usrLogoLink, &ChannelProperties::usrLogoLink},
    {&Form1::usrLogoTitel, &ChannelProperties::usrLogoTitel}, {&Form1::usrGUID, &ChannelProperties::usrGUID},
    {&Form1::rssISO, &ChannelProperties::rssISO},
};

const BoxOf<DirectFtpAccount> kDirectBoxes[] = {
    {&Form1::txtHostName, &DirectFtpAccount::host},       {&Form1::txtUserName, &DirectFtpAccount::user},
    {&Form1::txtPassword, &DirectFtpAccount::password},   {&Form1::txtVerzeichnis, &DirectFtpAccount::folder},
    {&Form1::txtPort, &DirectFtpAccount::port},           {&Form1::sevText1, &DirectFtpAccount::feedName},
    {&Form1::sevText2, &DirectFtpAccount::pageName},
};

template <class Value, std::size_t N>
void loadBoxes(Form1 &f, const BoxOf<Value> (&boxes)[N], const Value &value)
{
    for (const BoxOf<Value> &b : boxes)
        ActivationRule::loadBox(f.*b.box, value.*b.value);
}

template <class Value, std::size_t N>
Value boxValues(const Form1 &f, const BoxOf<Value> (&boxes)[N])
{
    Value value;
    for (const BoxOf<Value> &b : boxes)
        value.*b.value = (f.*b.box)->Text();
    return value;
}

template <class Value, std::size_t N>
void markBoxesSaved(Form1 &f, const BoxOf<Value> (&boxes)[N])
{
    for (const BoxOf<Value> &b : boxes)
        ActivationRule::markSaved(f.*b.box);
}

} // namespace

void Form1::LoadFeedProperties()
{
    loadBoxes(*this, kFeedBoxes, ChannelProperties::load());
}

void Form1::SaveFeedProperties()
{
    boxValues(*this, kFeedBoxes).save();
    markBoxesSaved(*this, kFeedBoxes);
}

void Form1::LoadDirectFtpSettings()
{
    loadBoxes(*this, kDirectBoxes, DirectFtpAccount::load());
}

void Form1::takeOverDirectAccount(DirectFtpAccount &account)
{
    // A profile gives all but the page name, the last box.
    const std::span<const BoxOf<DirectFtpAccount>> profileBoxes = std::span(kDirectBoxes).first(std::size(kDirectBoxes) - 1);
    for (const BoxOf<DirectFtpAccount> &b : profileBoxes)
        (this->*b.box)->SetText(account.*b.value);
    // The account is stored as the boxes now hold it, so they count as stored.
    for (const BoxOf<DirectFtpAccount> &b : profileBoxes) {
        account.*b.value = (this->*b.box)->Text();
        ActivationRule::markSaved(this->*b.box);
    }
}

void Form1::SaveDirectFtpSettings()
{
    boxValues(*this, kDirectBoxes).save();
    markBoxesSaved(*this, kDirectBoxes);
}
