#include "editor/edi_bild.h"

#include "editor/editor1.h"

edi_bild::edi_bild(QWidget *parent)
    : htm_bild([] { return editor1::instance()->sevText1; }, QStringLiteral("edi_bild"), parent)
{
}
