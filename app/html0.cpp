#include "app/html0.h"

html0::html0()
    : NoticeWindow(QStringLiteral("html0"), QStringLiteral("Nachrichten per HTML"))
{
}

