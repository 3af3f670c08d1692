#pragma once

#include <QColor>
#include <QWidget>

/** A panel that keeps the gradient painted on it across repaints. */
class GradientPanel : public QWidget
{
    Q_OBJECT
public:
    explicit GradientPanel(QWidget *parent = nullptr);
    void SetGradient(const QColor &from, const QColor &to, int direction);
    QColor GradientFrom() const { return m_from; }
    QColor GradientTo() const { return m_to; }
    bool HasGradient() const { return m_has; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_from;
    QColor m_to;
    int m_direction = 0;
    bool m_has = false;
};

namespace modDraw {

/** Paints a two-colour gradient over the target's inner area: direction 0 left to right, 1 top to bottom. */
void PaintGradient(GradientPanel *target, const QColor &from, const QColor &to, int direction);

} // namespace modDraw
