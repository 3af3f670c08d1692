#include "app/ui/noticewindow.h"

#include "app/ui/controls.h"
#include "app/widgets/rolabel.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {
QFrame *makeLine(QWidget *parent, const QString &name)
{
    auto *line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}
} // namespace

NoticeWindow::NoticeWindow(const QString &name, const QString &heading)
{
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("Hinweis"));

    // The texts arrive after construction and vary in length: a layout gives each the height it needs.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 12);
    outer->setSpacing(0);

    roLabel1 = new roLabel(heading, this);
    roLabel1->setObjectName(QStringLiteral("roLabel1"));
    roLabel1->setMinimumHeight(34);
    setHeadingFont(roLabel1);
    outer->addWidget(roLabel1);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(14, 12, 14, 12);
    body->setSpacing(14);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(48, 48);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    body->addWidget(Image1, 0, Qt::AlignTop);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(6);
    auto label = [this, texts](const QString &labelName) {
        auto *l = new QLabel(this);
        l->setObjectName(labelName);
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        texts->addWidget(l);
        return l;
    };
    QFont bold = font();
    bold.setBold(true);
    Label1 = label(QStringLiteral("Label1"));
    Label1->setFont(bold);
    Line3D1 = makeLine(this, QStringLiteral("Line3D1"));
    texts->addWidget(Line3D1);
    Label2 = label(QStringLiteral("Label2"));
    Label3 = label(QStringLiteral("Label3"));
    Label3->setFont(bold);
    Label4 = label(QStringLiteral("Label4"));
    body->addLayout(texts, 1);
    outer->addLayout(body);

    Line3D2 = makeLine(this, QStringLiteral("Line3D2"));
    auto *lineRow = new QHBoxLayout;
    lineRow->setContentsMargins(10, 0, 10, 0);
    lineRow->addWidget(Line3D2);
    outer->addLayout(lineRow);

    Command1 = new QPushButton(QStringLiteral("&Okay"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setMinimumSize(106, 30);
    Command1->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(14, 12, 14, 0);
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    outer->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, &NoticeWindow::Command1_Click);
    setFixedWidth(kWidth);
}

void NoticeWindow::showEvent(QShowEvent *event)
{
    // As high as the texts need at this width, no higher.
    const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(kWidth) : layout()->totalSizeHint().height();
    setFixedSize(kWidth, qMax(height, layout()->totalMinimumSize().height()));
    QDialog::showEvent(event);
}

void NoticeWindow::Command1_Click()
{
    close();
}
