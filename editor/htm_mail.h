#pragma once

#include "editor/insertdialogs.h"

/** Inserts an e-mail link: <a href="mailto:address">title</a>. */
class htm_mail : public InsertDialog
{
    Q_OBJECT
public:
    explicit htm_mail(QWidget *parent = nullptr);

    /** The hidden label in which the tag is built. */
    QLabel *Label3 = nullptr;

    QString BuildTag() const override;

protected:
    htm_mail(Target target, const QString &name, QWidget *parent);
};
