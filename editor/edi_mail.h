#pragma once

#include "editor/htm_mail.h"

/** The e-mail dialog of the source-text editor: inserts into editor1's box. */
class edi_mail : public htm_mail
{
    Q_OBJECT
public:
    explicit edi_mail(QWidget *parent = nullptr);
};
