#pragma once

#include "app/ui/controls.h"
#include "app/widgets/rolabel.h"

/** The gradient heading that the feed tools' windows carry across their top. */
inline roLabel *makeToolHeading(QWidget *window, const QString &text, int width)
{
    auto *heading = new roLabel(text, window);
    markControl(heading, QStringLiteral("roLabel4"), QRect(0, 0, width, 34));
    QFont big = heading->font();
    big.setPointSize(big.pointSize() + 3);
    big.setBold(true);
    heading->setFont(big);
    return heading;
}
