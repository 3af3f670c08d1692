#pragma once

#include "editor/insertdialogs.h"

class QGroupBox;

/** Inserts a picture: <img src="address" title="title" alt="description">, with a preview of the address. */
class htm_bild : public InsertDialog
{
    Q_OBJECT
public:
    explicit htm_bild(QWidget *parent = nullptr);

    QLabel *Label3 = nullptr;
    sevText *sevText3 = nullptr;
    /** The hidden label in which the tag is built. */
    QLabel *Label4 = nullptr;
    QGroupBox *Frames1 = nullptr;
    /** The preview picture. */
    QLabel *Image1 = nullptr;
    /** Shown over the preview while its download waits. */
    QPushButton *cmdPreviewCancel = nullptr;

    QString BuildTag() const override;
    /** Shows the picture at the typed address. */
    void sevText1_ButtonClick();

protected:
    htm_bild(Target target, const QString &name, QWidget *parent);
};
