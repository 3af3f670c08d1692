#pragma once

#include "app/noticewindow.h"

/** Notice after the RSS feed was written. */
class rss1 : public NoticeWindow
{
    Q_OBJECT
public:
    static rss1 *instance();
    static bool exists();

private:
    rss1();
    ~rss1() override;
};
