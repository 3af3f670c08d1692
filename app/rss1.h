#pragma once

#include "app/noticewindow.h"
#include "app/sharedinstance.h"

/** Notice after the RSS feed was written. */
class rss1 : public NoticeWindow, public SharedInstance<rss1>
{
    Q_OBJECT
    friend class SharedInstance<rss1>;

private:
    rss1();
};
