#include "app/widgets/rolabel.h"

#include <QLinearGradient>
#include <QPainter>

roLabel::roLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent), m_from(QColor(0x3A, 0x6E, 0xA5)), m_to(QColor(0xD6, 0xE4, 0xF7))
{
    // The caption keeps off the band's left edge, which is the window's edge for a heading.
    setIndent(8);
}

void roLabel::SetColors(const QColor &from, const QColor &to)
{
    m_from = from;
    m_to = to;
    update();
}

void roLabel::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        QLinearGradient gradient(0, 0, width(), 0);
        gradient.setColorAt(0, m_from);
        gradient.setColorAt(1, m_to);
        painter.fillRect(rect(), gradient);
    }
    QLabel::paintEvent(event);
}
