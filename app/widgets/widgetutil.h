#pragma once

#include <QKeyEvent>
#include <QString>

namespace WidgetUtil {

/** Widths given in twips become pixels at this rate. */
inline constexpr int TwipsPerPixel = 15;

/** The ASCII-like code of a key press (Enter 13, Escape 27, Backspace 8, Tab 9, else its character); 0 when none. */
inline int keyCode(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    default:
        break;
    }
    const QString text = event->text();
    return text.isEmpty() ? 0 : text.at(0).unicode();
}

/** A tooltip with an optional bold title above its text. */
inline QString toolTip(const QString &title, const QString &text)
{
    if (title.isEmpty())
        return text;
    if (text.isEmpty())
        return title;
    return QStringLiteral("<b>%1</b><br/>%2").arg(title.toHtmlEscaped(), text.toHtmlEscaped());
}

} // namespace WidgetUtil
