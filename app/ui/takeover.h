#pragma once

#include <QString>
#include <QtGlobal>

class sevText;
struct ChannelProperties;
struct DirectFtpAccount;

/** The direct-publish account boxes, into which the profile window takes a profile over. */
class DirectAccountTakeOver
{
public:
    /** Shows the six values a profile gives (all but the page name); the boxes then count as stored,
     *  and account takes their texts as they now stand. */
    virtual void takeOverDirectAccount(DirectFtpAccount &account) = 0;

protected:
    ~DirectAccountTakeOver() = default;
};

/** The channel boxes, into which the import window takes a feed's channel over. */
class ChannelTakeOver
{
public:
    /** Fills the nine boxes a feed's channel gives: all but usrName, usrLogoLink, usrLogoTitel, usrGUID and rssISO. */
    virtual void takeOverChannel(const ChannelProperties &channel) = 0;

protected:
    ~ChannelTakeOver() = default;
};

/** The shown news item's description, which the editors and the insert dialogs edit. */
class DescriptionTakeOver
{
public:
    /** The shown item's title, for an editor's caption. */
    virtual QString shownTitle() const = 0;
    /** The shown item, for an editor that opens for it: the item stays the same wherever it moves in the list. */
    virtual quint64 itemForEditor() = 0;
    /** Where an editor's description went. */
    enum class Target { Shown, InList, Refused, Gone };
    /** Writes an editor's description into its item: into the boxes while the visible window shows it, else into
     *  the item's row of the list (which is saved then); Refused (after a message) when the row's check refuses
     *  the text, Gone when the item is in neither. */
    virtual Target takeOverDescriptionFor(quint64 item, const QString &html) = 0;
    /** Replaces the shown item's description. */
    virtual void takeOverDescription(const QString &html) = 0;
    /** The description box itself: the insert dialogs insert at its caret. */
    virtual sevText *descriptionBox() = 0;

protected:
    ~DescriptionTakeOver() = default;
};

/** The main window, which implements the take-overs; the windows that hand it results reach it here. */
namespace MainWindow {

/** nullptr while there is no main window. */
DirectAccountTakeOver *directAccount();
/** These two load the main window when there is none. */
ChannelTakeOver &channel();
DescriptionTakeOver &description();
/** nullptr while there is no main window. */
DescriptionTakeOver *descriptionIfOpen();
/** Shows the main window modeless, loading it first when there is none. */
void show();

} // namespace MainWindow
