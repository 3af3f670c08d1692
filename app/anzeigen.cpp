#include "app/anzeigen.h"

#include "app/callwebsite2.h"
#include "app/ui/controls.h"
#include "app/widgets/sevtext.h"
#include "app/core/programfolder.h"

#include <QPushButton>

anzeigen::anzeigen()
{
    setObjectName(QStringLiteral("anzeigen"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("RSS-Newsfeed im XML-Code"));
    resize(720, 520);
    sevText1 = new sevText(this, true);
    markControl(sevText1, QStringLiteral("sevText1"), QRect(8, 8, 704, 460));
    sevText1->SetFixedFont(true);
    sevText1->setAccessibleName(QStringLiteral("Code"));
    sevText1->SetReadOnly(true);
    sevText1->SetWordWrap(false);
    Command2 = new QPushButton(QStringLiteral("Im Browser anzeigen"), this);
    markControl(Command2, QStringLiteral("Command2"), QRect(446, 478, 150, 30));
    Command1 = new QPushButton(QStringLiteral("&Schließen"), this);
    markControl(Command1, QStringLiteral("Command1"), QRect(606, 478, 106, 30));
    connect(Command1, &QPushButton::clicked, this, &anzeigen::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &anzeigen::Command2_Click);
    Form_Load();
}

void anzeigen::Form_Load()
{
    Command2->hide();
}

void anzeigen::Command1_Click()
{
    close();
}

void anzeigen::Command2_Click()
{
    CallWebsite2::OpenWebsite(ProgramFolder::file(QStringLiteral("\\feed\\feed.html")));
}

void anzeigen::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The text fills the window; the buttons stay at its lower right.
    const int w = width();
    const int h = height();
    sevText1->setGeometry(8, 8, w - 16, h - 60);
    Command1->move(w - 114, h - 42);
    Command2->move(w - 274, h - 42);
}
