#pragma once

#include "app/noticewindow.h"

/** Notice after the HTML page was written. */
class html0 : public NoticeWindow
{
    Q_OBJECT
public:
    static html0 *instance();
    static bool exists();

private:
    html0();
    ~html0() override;
};
