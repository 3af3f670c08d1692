#include "app/ui/moddraw.h"

#include <QLinearGradient>
#include <QPainter>

GradientPanel::GradientPanel(QWidget *parent)
    : QWidget(parent)
{
}

void GradientPanel::SetGradient(const QColor &from, const QColor &to, int direction)
{
    m_from = from;
    m_to = to;
    m_direction = direction;
    m_has = true;
    update();
}

void GradientPanel::paintEvent(QPaintEvent *)
{
    if (!m_has)
        return;
    QPainter painter(this);
    const QRect r = rect();
    QLinearGradient gradient(0, 0, m_direction == 1 ? 0 : r.width(), m_direction == 1 ? r.height() : 0);
    gradient.setColorAt(0, m_from);
    gradient.setColorAt(1, m_to);
    painter.fillRect(r, gradient);
}

namespace modDraw {

void PaintGradient(GradientPanel *target, const QColor &from, const QColor &to, int direction)
{
    if (target)
        target->SetGradient(from, to, direction);
}

} // namespace modDraw
