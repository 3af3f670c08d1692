#include "app/noticewindow.h"

#include "app/controls.h"
#include "app/widgets/rolabel.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {
QFrame *makeLine(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    markControl(line, name, geometry);
    return line;
}
} // namespace

NoticeWindow::NoticeWindow(const QString &name, const QString &heading)
{
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("Hinweis"));
    setFixedSize(460, 300);

    roLabel1 = new roLabel(heading, this);
    markControl(roLabel1, QStringLiteral("roLabel1"), QRect(0, 0, 460, 34));
    QFont big = roLabel1->font();
    big.setPointSize(big.pointSize() + 3);
    big.setBold(true);
    roLabel1->setFont(big);

    Image1 = new QLabel(this);
    markControl(Image1, QStringLiteral("Image1"), QRect(14, 48, 48, 48));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));

    Label1 = makeLabel(this, QStringLiteral("Label1"), QString(), QRect(76, 46, 370, 22));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Line3D1 = makeLine(this, QStringLiteral("Line3D1"), QRect(76, 70, 370, 4));
    Label2 = makeLabel(this, QStringLiteral("Label2"), QString(), QRect(76, 80, 370, 20), true);
    Label3 = makeLabel(this, QStringLiteral("Label3"), QString(), QRect(76, 102, 370, 20), true);
    Label3->setFont(bold);
    Label4 = makeLabel(this, QStringLiteral("Label4"), QString(), QRect(76, 128, 370, 110), true);
    Line3D2 = makeLine(this, QStringLiteral("Line3D2"), QRect(10, 246, 440, 4));

    Command1 = new QPushButton(QStringLiteral("&Okay"), this);
    markControl(Command1, QStringLiteral("Command1"), QRect(340, 258, 106, 30));
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &NoticeWindow::Command1_Click);
}

void NoticeWindow::Command1_Click()
{
    close();
}
