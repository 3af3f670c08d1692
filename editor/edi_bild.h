#pragma once

#include "editor/htm_bild.h"

/** The picture dialog of the source-text editor: inserts into editor1's box. */
class edi_bild : public htm_bild
{
    Q_OBJECT
public:
    explicit edi_bild(QWidget *parent = nullptr);
};
