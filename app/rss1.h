#pragma once

#include "app/ui/noticewindow.h"
#include "app/ui/sharedinstance.h"

/** Notice after the RSS feed was written. */
class rss1 : public NoticeWindow, public SharedInstance<rss1>
{
    Q_OBJECT
    friend class SharedInstance<rss1>;

private:
    rss1();
};
