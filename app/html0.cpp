#include "app/html0.h"

namespace {
html0 *g_html0 = nullptr;
}

html0 *html0::instance()
{
    if (!g_html0)
        g_html0 = new html0;
    return g_html0;
}

bool html0::exists() { return g_html0 != nullptr; }

html0::html0()
    : NoticeWindow(QStringLiteral("html0"), QStringLiteral("Nachrichten per HTML"))
{
}

html0::~html0()
{
    g_html0 = nullptr;
}
