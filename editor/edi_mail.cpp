#include "editor/edi_mail.h"

#include "editor/editor1.h"

edi_mail::edi_mail(QWidget *parent)
    : htm_mail([] { return editor1::instance()->sevText1; }, QStringLiteral("edi_mail"), parent)
{
}
