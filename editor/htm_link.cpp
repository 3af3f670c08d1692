#include "editor/htm_link.h"

#include "app/ui/controls.h"
#include "app/widgets/sevtext.h"

htm_link::htm_link(QWidget *parent)
    : htm_link(mainDescription(), QStringLiteral("htm_link"), parent)
{
}

htm_link::htm_link(Target target, const QString &name, QWidget *parent)
    : InsertDialog(name, QStringLiteral("Link einfügen"), std::move(target), kWidth - 2 * kMargin, parent)
{
    sevText1 = addBox(Label1, QStringLiteral("Label1"), QStringLiteral("Link URL"), QStringLiteral("sevText1"));
    sevText2 = addBox(Label2, QStringLiteral("Label2"), QStringLiteral("Linktitel"), QStringLiteral("sevText2"));
    Label3 = makeLabel(this, QStringLiteral("Label3"), QString(), QRect(kMargin, 0, 10, 10));
    finish(Label3);
}

QString htm_link::BuildTag() const
{
    return QStringLiteral("<a href=\"") + attributeValue(sevText1->Text()) + QStringLiteral("\">") + sevText2->Text()
        + QStringLiteral("</a>");
}
