#include "editor/htm_mail.h"

#include "app/ui/controls.h"
#include "app/widgets/sevtext.h"

htm_mail::htm_mail(QWidget *parent)
    : htm_mail(mainDescription(), QStringLiteral("htm_mail"), parent)
{
}

// Laid out as htm_link: InsertDialog holds what the two share; captions and the tag differ.
htm_mail::htm_mail(Target target, const QString &name, QWidget *parent)
    : InsertDialog(name, QStringLiteral("E-Mail einfügen"), std::move(target), kWidth - 2 * kMargin, parent)
{
    sevText1 = addBox(Label1, QStringLiteral("Label1"), QStringLiteral("E-Mail Adresse"), QStringLiteral("sevText1"));
    sevText2 = addBox(Label2, QStringLiteral("Label2"), QStringLiteral("E-Mail Titel"), QStringLiteral("sevText2"));
    Label3 = makeLabel(this, QStringLiteral("Label3"), QString(), QRect(kMargin, 0, 10, 10));
    finish(Label3);
}

QString htm_mail::BuildTag() const
{
    return QStringLiteral("<a href=\"mailto:") + attributeValue(sevText1->Text()) + QStringLiteral("\">")
        + sevText2->Text() + QStringLiteral("</a>");
}
