#pragma once

#include "app/ui/uienvironment.h"
#include "app/widgets/coolbar.h"
#include "app/widgets/rolabel.h"

#include <QLabel>
#include <QRect>
#include <QString>
#include <QWidget>

/** Marks a widget as one of its window's controls (the proportional resize moves only these). */
inline void markControl(QWidget *widget, const QString &name, const QRect &geometry)
{
    widget->setObjectName(name);
    widget->setProperty("kuriandoControl", true);
    widget->setGeometry(geometry);
}

/** The big bold font of the gradient headings across the windows' tops. */
inline void setHeadingFont(QWidget *heading)
{
    QFont big = heading->font();
    big.setPointSize(big.pointSize() + 3);
    big.setBold(true);
    heading->setFont(big);
}

/** The gradient heading a window carries across its top, as the control roLabel4. */
inline roLabel *makeHeading(QWidget *window, const QString &text, int width)
{
    auto *heading = new roLabel(text, window);
    markControl(heading, QStringLiteral("roLabel4"), QRect(0, 0, width, 34));
    setHeadingFont(heading);
    return heading;
}

/** A control array member: objectName "Name_Index", property "Index". */
inline void markControl(QWidget *widget, const QString &name, int index, const QRect &geometry)
{
    markControl(widget, name + QLatin1Char('_') + QString::number(index), geometry);
    widget->setProperty("Index", index);
}

/**
 * Gives a label the room its text needs at this machine's fonts: a word-wrapped label the height,
 * any other the width and height. Only ever grows the label.
 */
inline void fitLabelToText(QLabel *label)
{
    if (label->text().isEmpty())
        return;
    QSize size = label->size();
    if (label->wordWrap())
        size.setHeight(qMax(size.height(), label->heightForWidth(size.width())));
    else
        size = size.expandedTo(label->sizeHint());
    if (size != label->size())
        label->resize(size);
}

inline QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, const QRect &geometry,
                         bool wrap = false)
{
    auto *label = new QLabel(text, parent);
    // Labels show texts as typed (a feed title "<b>News</b>" is no markup here).
    label->setTextFormat(Qt::PlainText);
    markControl(label, name, geometry);
    label->setWordWrap(wrap);
    if (wrap)
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (geometry.isValid())
        fitLabelToText(label);
    return label;
}

/** The link, e-mail and picture buttons of a description toolbar (keys "internetlink", "mail", "bild"). */
inline void addInsertTagButtons(Coolbar *bar)
{
    bar->AddButton(QStringLiteral("internetlink"), QString(), QStringLiteral("Link einfügen"), false,
                   UiEnvironment::themeIcon(QStringLiteral("internet-web-browser")), false);
    bar->AddButton(QStringLiteral("mail"), QString(), QStringLiteral("E-Mail einfügen"), false,
                   UiEnvironment::themeIcon(QStringLiteral("mail-message-new")), false);
    bar->AddButton(QStringLiteral("bild"), QString(), QStringLiteral("Bild einfügen"), false,
                   UiEnvironment::themeIcon(QStringLiteral("image-x-generic")), false);
}

