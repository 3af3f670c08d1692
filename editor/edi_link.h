#pragma once

#include "editor/htm_link.h"

/** The link dialog of the source-text editor: inserts into editor1's box. */
class edi_link : public htm_link
{
    Q_OBJECT
public:
    explicit edi_link(QWidget *parent = nullptr);
};
