#pragma once

#include <QColor>
#include <QWidget>

#include <cstdint>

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

/** A QColor as a 0x00BBGGRR value. */
std::uint32_t ToColorValue(const QColor &color);
/** A 0x00BBGGRR value (or a 0x80 system colour) as a QColor; system colours come from the palette. */
QColor FromColorValue(std::uint32_t value);
/** Paints a two-colour gradient over the target's inner area: direction 0 left to right, 1 top to bottom. */
void PaintGradient(GradientPanel *target, std::uint32_t c1, std::uint32_t c2, int direction);

} // namespace modDraw
