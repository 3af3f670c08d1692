#include "app/rss1.h"

namespace {
rss1 *g_rss1 = nullptr;
}

rss1 *rss1::instance()
{
    if (!g_rss1)
        g_rss1 = new rss1;
    return g_rss1;
}

bool rss1::exists() { return g_rss1 != nullptr; }

rss1::rss1()
    : NoticeWindow(QStringLiteral("rss1"), QStringLiteral("RSS-Newsfeed"))
{
}

rss1::~rss1()
{
    g_rss1 = nullptr;
}
