#pragma once

#include "app/ui/noticewindow.h"
#include "app/ui/sharedinstance.h"

/** Notice after the HTML page was written. */
class html0 : public NoticeWindow, public SharedInstance<html0>
{
    Q_OBJECT
    friend class SharedInstance<html0>;

private:
    html0();
};
