#pragma once

#include "editor/insertdialogs.h"

/** Inserts a link: <a href="address">title</a>. */
class htm_link : public InsertDialog
{
    Q_OBJECT
public:
    explicit htm_link(QWidget *parent = nullptr);

    /** The hidden label in which the tag is built. */
    QLabel *Label3 = nullptr;

    QString BuildTag() const override;

protected:
    htm_link(Target target, const QString &name, QWidget *parent);
};
