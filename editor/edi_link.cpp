#include "editor/edi_link.h"

#include "editor/editor1.h"

edi_link::edi_link(QWidget *parent)
    : htm_link([] { return editor1::instance()->sevText1; }, QStringLiteral("edi_link"), parent)
{
}
