#include "app/rss1.h"

rss1::rss1()
    : NoticeWindow(QStringLiteral("rss1"), QStringLiteral("RSS-Newsfeed"))
{
}

